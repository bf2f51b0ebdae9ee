#pragma once

#include "KsRecordList.h"

#include <string>

class KsArchive;
class KsPrintTables;

// Chooses the type of a new geometry where the model allows more than one; the beam editor's
// type dialog implements it. Answers false when the user cancels.
class KsGeometryTypeChooser {
public:
    virtual ~KsGeometryTypeChooser() = default;
    virtual bool ChooseGeometryType(int& type) = 0;
};

// The cross-section geometries of the beam (root list 112). Makes new geometries of a chosen
// type, finds one by type and lets a geometry in use go only when the span list lets it. Owns
// its geometries; the new-geometry type is transient.
class CTverrGeomKBList : public CKsRecordList {
    KS_DECLARE_SERIAL(CTverrGeomKBList)
public:
    static constexpr int idInsertAction = 27440;  // "Sett inn"
    static constexpr unsigned userViewCommand = 0x12000;

    bool IsCopyable() override { return true; }
    CKsChangeView* GetChangeView(int treeIndex, bool existingOnly) override;
    CTovTreeNode* CreateTreeNode(int treeKind) override;
    // The root's input check of the geometries.
    int GetCalcState() override;
    bool CanRemoveRecord(CKsRecord* record) override;
    // A request naming no type (-1, -1) makes the new-geometry type while one is set.
    CKsRecord* CreateListRecord(int typeValue, int fieldId) override;
    // An int32 count, then per geometry its int32 type and its rows.
    KsDataObject* CreateClipboardData() override;
    // All geometries replace the list's (one range removal); one geometry is appended. A read
    // error shows its message; what was appended stays.
    void Paste(KsDataObject* data) override;
    // Appends one geometry read from a one-geometry block (int32 type, rows); false on an error.
    bool PasteFromHandle(const std::string& block);
    // The one-geometry form of a geometry: int32 type, then its rows.
    static void WriteGeometry(KsArchive& ar, CKsRecord* geometry);

    // -1 clears it.
    void SetNewGeometryType(int type) { m_nNewType = type; }
    int GetNewGeometryType() const { return m_nNewType; }
    // The first geometry whose type (field 1) is the type, or null.
    CKsRecord* FindByType(int type);
    // Model 0: type 0; model 2: type 3; other models ask the chooser (none or cancelled: null,
    // nothing added). Appended in one undo action "Sett inn".
    virtual CKsRecord* AddNewGeometry(KsGeometryTypeChooser* chooser);
    // "Tverrsnittsgeometrier", then every geometry prints itself.
    void Print(KsPrintTables& file);

private:
    void PasteGeometry(KsArchive& ar);
    int m_nNewType = -1;
};
