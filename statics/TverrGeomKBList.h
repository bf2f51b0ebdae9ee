#pragma once

#include "KsRecordList.h"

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
    bool CanRemoveRecord(CKsRecord* record) override;
    // A request naming no type (-1, -1) makes the new-geometry type while one is set.
    CKsRecord* CreateListRecord(int typeValue, int fieldId) override;

    // -1 clears it.
    void SetNewGeometryType(int type) { m_nNewType = type; }
    int GetNewGeometryType() const { return m_nNewType; }
    // The first geometry whose type (field 1) is the type, or null.
    CKsRecord* FindByType(int type);
    // Model 0: type 0; model 2: type 3; other models ask the chooser (none or cancelled: null,
    // nothing added). Appended in one undo action "Sett inn".
    CKsRecord* AddNewGeometry(KsGeometryTypeChooser* chooser);

private:
    int m_nNewType = -1;
};
