#pragma once

#include "KsSpreadInfo.h"
#include "StaalMatEuroRec.h"

class KsPrintTables;


// The steel material of a design document (the one record of root list 114): the Eurocode
// material with this program's formats, defaults and limits, its form, its clipboard form and
// its print.
class CStaalMatKBRec : public CStaalMatEuroRec {
    KS_DECLARE_SERIAL(CStaalMatKBRec)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    // Whatever the index: the material's form, the beam drawn with its input, the material format.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // A stored density: the self-weight loads follow, unless a run is busy.
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override;
    // One row of the material's layout under "TOVW StalBjelk_EU Materialdata for stål".
    KsDataObject* CreateClipboardData() override;
    // The row is read whole into a material of its own first; only a readable one overwrites this
    // material, in one undo action. An unreadable one changes nothing and shows the message once.
    void Paste(KsDataObject* data) override;
    bool PasteMaterial(const KsDataObject* data);
    // Complete as the run record's input check of the materials finds it.
    int GetDataStatus(CKsChangeView* view) override;
    // One numbered group: the grade by its text, the strengths, the partial factors, then E, G,
    // density, Poisson's ratio and the expansion coefficient.
    void Print(KsPrintTables& file);

};

// The material's columns: 0 fy, 1 γM0, 2 E, 3 G, 4 ρ, 5 grade, 6 fu, 7 γM1, 8 γM2, 9 fy,red,
// 10 fu,red, 11 ν, 12 α, 13 γM,fi. Always bound to the document's material.
class CStalMatBjelInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStalMatBjelInfo)
public:
    static constexpr int columnCount = 14;
    static constexpr int fields[columnCount] = {3, 4, 1, 5, 2, 6, 7, 9, 10, 11, 12, 13, 14, 15};
    void SetMaterial(CKsRecord* material);

private:
    bool m_bColumns = false;
};
