#pragma once

// Test rows of the open section shapes (channel, angle, tee, double angle): a library root of one
// table whose row class a test chooses, in compute mode unless told, and a fixture with loads,
// materials and the classification of a row under a load.

#include "SectionFixture.h"
#include "StaalMatKsRec.h"

#include <functional>
#include <memory>

namespace sectiontest {

// A profile library's root with one table (kind and group as a test sets them) whose rows are
// made by newRow, computing their constants from their dimensions unless told.
class COsLibrary : public CTekKjoringRec, public KsProfileLibraryRoot {
    KS_DECLARE_SERIAL(COsLibrary)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    bool IsEditableByOrigin() override { return computesConstants; }

    CSecTable table;
    std::function<CKsRecord*()> newRow;
    bool computesConstants = true;
};

class OpenSectionTest : public SectionTest {
protected:
    void SetUp() override;

    // A new row of class T in a table of the kind and group; the caller sets its dimensions.
    template <class T>
    T* NewRow(int kind, int group)
    {
        rows->table.kind = kind;
        rows->table.group = group;
        rows->newRow = [] { return new T; };
        return static_cast<T*>(CKsRecordList::GetAt(rows->table.AddTail(nullptr)));
    }
    // A load of a new section of the design: N, Mz, My, Vz, Vy (kN, kNm), T (kNm).
    CStaalKapSnittRec* Load(float n, float mz, float my, float vz = 0, float vy = 0, float t = 0);
    // Grade 1 S235, 3 S355; E 210000 MPa.
    std::unique_ptr<CStaalMatKsRec> Material(int grade);
    // The row's elastic stresses for the load (gross section) and its class.
    int Classify(CStlProfil* row, CStaalKapSnittRec* load, CStaalMatKsRec* material);

    CSecDocument rowDoc;
    COsLibrary* rows = nullptr;
};

}  // namespace sectiontest
