#pragma once

#include "ColumnLayouts.h"
#include "KombKBRec.h"
#include "KombinasjonerKBList.h"

#include <cstdint>

class KsArchive;

// The load combinations of a design document (root list 119). In the design model the whole
// list and single steel combinations travel with their member factor tables; a paste is one undo
// action that a payload cut short leaves undone, with its message once.
class CKombinDimensKBList : public CKombinasjonerKBList {
    KS_DECLARE_SERIAL(CKombinDimensKBList)
public:
    // The beam layer's view, with the steel formats in the design model.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // "Enkeltkombinasjoner" in the design-results tree lists the combinations (change view 2).
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // In the design model the whole list as "TOVW StalBjelk Alle stålkombinasjoner".
    KsDataObject* CreateClipboardData() override;
    // The beam formats as the beam layer pastes them. In the design model: all steel combinations
    // replace the list's, one is appended; an unreadable payload changes nothing.
    void Paste(KsDataObject* data) override;
    // Appends one steel combination read from the block; false (after the message) when the block
    // could not be read, and then nothing changed.
    bool PasteOneFromHandle(const std::string& block);

private:
    bool IsDesignModel();
    // Runs read inside one "Lim inn" action; a read error undoes what it did and shows the
    // paste message.
    template <class Read>
    bool PasteInOneAction(const std::string& block, Read read);
};

// One steel load combination: the beam layer's combination with the steel temperature of a fire
// combination (field 3, °C). Only ultimate (type 0) and fire (type 8) combinations are designed;
// only they carry a member factor table.
class CKombStlBjRec : public CKombKBRec {
    KS_DECLARE_SERIAL(CKombStlBjRec)
    KS_DECLARE_RECORD_INFO()
public:
    enum Field : int { fieldTemperature = 3 };
    // Files before this program version lack the temperature.
    static constexpr int temperatureVersion = 613;

    void DescribeFields(CKsDataExchange* pDX) override;
    bool CheckVersion(int& loadFlags) override;
    bool IsFieldStored(int id) override;
    // 0 the input (the steel form and formats); 2 the design results and 7 to 12 the checks of a
    // designed combination only; others as the beam's.
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    // 2 the combination's node in the design tree, 7 to 12 plain items; others the beam's.
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // A designed combination as "TOVW StalBjelk En stålkombinasjon"; any other as the beam's.
    KsDataObject* CreateClipboardData() override;
    // The beam format as the beam layer; the steel one, in the design model, appended at the end.
    void Paste(KsDataObject* data) override;

    // The row (type, name, temperature), the entries, and for a designed combination the factor
    // table's rows, one per member in list order.
    void WriteClipboardRecord(KsArchive& ar);
    void ReadClipboardRecord(KsArchive& ar);
    // The beam's print; a designed combination adds its member factor table with its column
    // heads, a fire combination its temperature.
    void Print(KsPrintTables& file, bool first) override;

    // Type 0 or 8.
    static bool IsDesigned(int type);
    bool IsDesigned() { return IsDesigned(GetFieldInt(fieldType)); }
    float GetTemperature() { return GetFieldFloat(fieldTemperature); }

private:
    float m_fTemperature = 20;
};

// The column layout of one steel combination: 0 the type, 1 the name, 2 the temperature.
class CKombStlBjInfo : public CKombKBInfo {
    KS_DECLARE_DYNAMIC(CKombStlBjInfo)
public:
    void Bind(KsObject* owner, CKsRecord* combination);

private:
    bool m_bTemperature = false;
};

// The member factor table of one combination: a row per member (list 111), columns 0-3 C1, C2,
// C3 and z_g (fields 5-8) of the member's capacity record of the combination.
class CStalBjelkCFaktInfo : public CKsSpreadInfo {
    KS_DECLARE_DYNAMIC(CStalBjelkCFaktInfo)
public:
    static constexpr int columnCount = 4;
    void SetCombination(CKsRecord* root, CKsRecord* combination);
    CKsRecord* GetCombination() const { return m_pCombination; }
    CKsRecord* GetSubRecord(int column, CKsRecord* rowRecord) override;

private:
    CKsRecord* m_pCombination = nullptr;
    bool m_bColumns = false;
};
