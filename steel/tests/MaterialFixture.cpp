/*
 * Builds a small in-memory document around a steel material so that tests can edit it as a user
 * would. SetUp installs the global settings store, message sink and warning text before it builds
 * the record tree, and TearDown takes them out again. New materials come from the root's list
 * factory, and edits run through the document's undo list.
 */
#include "MaterialFixture.h"
#include "testsupport/KsTempConfigEnvironment.h"

#include "KsGlobals.h"
#include "KsStringTable.h"

#include <cstdlib>
#include <filesystem>

namespace {
// Settings of a test run go to a folder of their own, never to the user's.
[[maybe_unused]] auto* const g_materialConfig = ::testing::AddGlobalTestEnvironment(new KsTempConfigEnvironment("ks-steel-material"));

constexpr int undoWriteData = 27446;   // "Skrive data"
}

KS_IMPLEMENT_SERIAL(CMatTestRoot, CKjoringRecord, 510)

void CMatTestRoot::CreateSubLists()
{
    CKjoringRecord::CreateSubLists();
    AddChildList(&m_materials);
}

CKsRecord* CMatTestRoot::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    if (list != &m_materials)
        return CKjoringRecord::CreateListRecord(list, typeValue, fieldId);
    return new CStaalMatEuroRec;
}

CKsRecordList** CMatTestRoot::GetListRef(int listId)
{
    // Must stay the inverse of GetListId: 114 and m_materials stand for each other.
    return listId == listMaterial ? &m_pMaterials : CKjoringRecord::GetListRef(listId);
}

int CMatTestRoot::GetListId(CKsRecordList* list)
{
    return list == &m_materials ? listMaterial : CKjoringRecord::GetListId(list);
}

void MaterialTest::SetUp()
{
    KsSetUserSettingsStore(&limits);
    messageScope = std::make_unique<KsScopedMessageSink>(&messages);
    KsStringTable::SetProgramText(CMatTestDocument::thicknessWarningId,
                                  "Større godstykkelse enn EN1993 tillater. Du må bruke Ukjent stålsort for å kunne beregne.");
    root = new CMatTestRoot;
    doc.SetRootRecord(root);
    root->CreateSubLists();
    root->GetRecordInfo();
    // Building the tree is no user change, so each test starts unmodified.
    doc.SetModifiedFlag(false);
}

void MaterialTest::TearDown()
{
    g_DeletedRecords.DeleteAll();
    messageScope.reset();
    KsStringTable::ClearProgramTexts();
    // The store is a fixture member, so the global pointer must go before the fixture does.
    KsSetUserSettingsStore(nullptr);
    g_nOperationMode = ksModeNone;
}

CStaalMatEuroRec* MaterialTest::AddMaterial()
{
    // The null record leaves creation to CreateListRecord; the cast below relies on the type it
    // returns.
    KsPosition pos = root->m_materials.AddTail(nullptr);
    return static_cast<CStaalMatEuroRec*>(CKsRecordList::GetAt(pos));
}

CStaalMatEuroRec* MaterialTest::AddMaterialOfGrade(int grade)
{
    CStaalMatEuroRec* material = AddMaterial();
    // A raw SetFieldInt would leave the strengths alone; this edit with grade 3 brings f_y = 355.
    EditInt(material, CStaalMatKsRec::fieldGrade, grade);
    return material;
}

void MaterialTest::EditInt(CKsRecord* record, int id, int value)
{
    // A refused action leaves only this helper; the calling test runs on with the record
    // unchanged.
    ASSERT_TRUE(Undo()->BeginAction(undoWriteData));
    record->ChangeFieldInt(value, KsChange::checkBefore | KsChange::checkAfter, nullptr, id);
    Undo()->EndAction();
}

void MaterialTest::EditFloat(CKsRecord* record, int id, float value)
{
    ASSERT_TRUE(Undo()->BeginAction(undoWriteData));
    // Dependent values change inside the same action: E = 200000 with ν = 0.3 gives G = 76923, and
    // one undo restores both.
    record->ChangeFieldFloat(value, KsChange::checkBefore | KsChange::checkAfter, nullptr, id);
    Undo()->EndAction();
}
