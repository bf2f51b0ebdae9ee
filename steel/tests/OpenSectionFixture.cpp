/*
 * Supplies open-section tests with rows from a factory the test chooses, and with loads that each
 * sit on a new section. Classification runs in two steps: the row fills the load's result with
 * stress points, then reads them back to find its class.
 */
#include "OpenSectionFixture.h"

namespace sectiontest {

KS_IMPLEMENT_SERIAL(COsLibrary, CTekKjoringRec, 510)

void COsLibrary::CreateSubLists()
{
    AddChildList(&table);
    CTekKjoringRec::CreateSubLists();
}

CKsRecord* COsLibrary::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    // Without a factory, or for another list, the base class picks the record.
    if (list == &table && newRow)
        return newRow();
    return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
}

void OpenSectionTest::SetUp()
{
    SectionTest::SetUp();
    rows = new COsLibrary;
    rowDoc.SetRootRecord(rows);
    rows->CreateSubLists();
}

CStaalKapSnittRec* OpenSectionTest::Load(float n, float mz, float my, float vz, float vy, float t)
{
    CSecSection* section = design->AddSection();
    auto* load = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)));
    // Order must match the consecutive field ids from fieldN: vz, index 3, lands in fieldN + 3.
    const float forces[] = {n, mz, my, vz, vy, t};
    for (int i = 0; i < 6; ++i)
        load->SetFieldFloat(forces[i], CStaalKapSnittRec::fieldN + i);
    return load;
}

std::unique_ptr<CStaalMatKsRec> OpenSectionTest::Material(int grade)
{
    auto material = std::make_unique<CStaalMatKsRec>();
    material->SetFieldInt(grade, CStaalMatKsRec::fieldGrade);
    material->SetFieldFloat(210000, CStaalMatKsRec::fieldE);
    return material;
}

int OpenSectionTest::Classify(CStlProfil* row, CStaalKapSnittRec* load, CStaalMatKsRec* material)
{
    CStalKapTverrResult* result = load->GetResult();
    // A failed fill is reported but does not stop the classification below.
    EXPECT_TRUE(row->FillStressPoints(load, result, 3));
    return row->ClassifySection(result->GetStressPoints(), result, material);
}

}  // namespace sectiontest
