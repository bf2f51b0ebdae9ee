/*
 * Gives the model tests a document in memory whose root keeps its lists in a map from list id to
 * list. CreateSubLists fills that map and the lookups in both directions read it, so it has to run
 * before a test appends records. The type of a new record is chosen from the id of its list, and
 * ids or lists the root does not know go on to the base class.
 */
#include "ModelFixture.h"
#include "testsupport/KsTempConfigEnvironment.h"

#include "KsModelIds.h"
#include "GenMatKsRec.h"
#include "KnuteKsElem.h"
#include "ResultRecords.h"
#include "StavKsElem.h"

#include <cstdlib>
#include <filesystem>

namespace {
// Settings of a test run go to a folder of their own, never to the user's.
[[maybe_unused]] auto* const g_tempConfig = ::testing::AddGlobalTestEnvironment(new KsTempConfigEnvironment("ks-statics"));

// CreateSubLists and CreateList both read this array. An id added here gets a list, but its record
// type still comes from the switch in CreateListRecord.
const int g_rootListIds[] = {KsList::spans, KsList::geometries, KsList::materials, KsList::nodes,
                             KsList::loadCases, KsList::combinations, KsList::loadCopies,
                             KsList::combinationCopies, KsList::elementCopies, KsList::nodeCopies};
}

KS_IMPLEMENT_SERIAL(CTestLoadCase, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CTestCombination, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CModelTestRoot, CTekKjoringRec, 510)

void CTestLoadCase::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddStringField(pDX, &m_name, 0, 0);
}

void CTestLoadCase::InsertLoadDiscontinuities(CStavKsElem* member, float tolerance)
{
    // Logged before the loop, so a load case without point loads still shows that it was asked.
    tolerances.push_back(tolerance);
    for (float x : pointLoads)
        member->InsertSectionsAround(x, tolerance, nullptr);
}

void CTestCombination::DescribeFields(CKsDataExchange* pDX)
{
    CKsRecord::DescribeFields(pDX);
    AddIntField(pDX, &m_type, 0, 0);
    AddStringField(pDX, &m_name, 1, 0);
}

void CModelTestRoot::CreateSubLists()
{
    CTekKjoringRec::CreateSubLists();
    for (int id : g_rootListIds) {
        CKsRecordList* list = CreateList(id);
        list->SetOwned(true);
        // Entered in the map before the list becomes a child, so GetListId already finds it by
        // then.
        m_lists[id] = list;
        AddChildList(list);
    }
}

// The second test is a range check, so it relies on the numeric order of the ids from sections to
// sectionDisplacementExtremes.
CKsRecordList* CModelTestRoot::CreateList(int listId)
{
    for (int id : g_rootListIds)
        if (id == listId)
            return new CKsRecordList;
    // The element child lists, which the beam's administrators make.
    if (listId >= KsList::sections && listId <= KsList::sectionDisplacementExtremes)
        return new CKsRecordList;
    return CTekKjoringRec::CreateList(listId);
}

CAppAdministrator* CModelTestRoot::GetAdministrator(int listId)
{
    // Calling an empty std::function throws, hence the test; without a hook there is no
    // administrator.
    return makeAdministrator ? makeAdministrator(listId) : nullptr;
}

CKsRecord* CModelTestRoot::CreateListRecord(CKsRecordList* list, int typeValue, int fieldId)
{
    switch (GetListId(list)) {
    case KsList::loadCases:
    case KsList::loadCopies:
        return new CTestLoadCase;
    case KsList::combinations:
    case KsList::combinationCopies:
        return new CTestCombination;
    case KsList::spans:
    case KsList::elementCopies:
        return new CStavKsElem;
    case KsList::nodes:
    case KsList::nodeCopies:
        // Append passes -1 unless told otherwise, so a plain node is the default and a support
        // needs type 1.
        return typeValue == 1 ? new CKnuteOpplElem : new CKnuteKsElem;
    case KsList::materials:
        return new CGenMatKsRec;
    case KsList::geometries:
        return new CTGeomKBRec;
    default:
        return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
    }
}

CKsRecordList** CModelTestRoot::GetListRef(int listId)
{
    auto it = m_lists.find(listId);
    // Hands out the address of the map's own slot; std::map keeps it valid when other lists are
    // added.
    return it != m_lists.end() ? &it->second : CTekKjoringRec::GetListRef(listId);
}

int CModelTestRoot::GetListId(CKsRecordList* list)
{
    for (const auto& [id, own] : m_lists)
        if (own == list)
            return id;
    return CTekKjoringRec::GetListId(list);
}

void ModelTest::SetUp()
{
    root = new CModelTestRoot;
    doc.SetRootRecord(root);
    // List() throws for an id missing from the map, so the lists must exist before the first
    // Append.
    root->CreateSubLists();
    root->GetRecordInfo();
    doc.SetModifiedFlag(false);
}

void ModelTest::TearDown()
{
    // Runs while doc still exists, since the fixture's members are destroyed after TearDown. The
    // globals outlive the test and are reset for the next one.
    g_DeletedRecords.DeleteAll();
    g_nOperationMode = ksModeNone;
    g_bNotifyChanges = true;
}

CTestLoadCase* ModelTest::AddLoadCase(const std::string& name)
{
    auto* loadCase = Append<CTestLoadCase>(KsList::loadCases);
    loadCase->SetFieldString(name, 0);
    return loadCase;
}

CTestCombination* ModelTest::AddCombination(int type, const std::string& name)
{
    auto* combination = Append<CTestCombination>(KsList::combinations);
    combination->SetFieldInt(type, 0);
    combination->SetFieldString(name, 1);
    return combination;
}

void DescribeRecord(std::ostringstream& out, CKsRecord* record)
{
    // The address makes a replaced record differ even when its values are equal. At the stream's
    // default six digits, 6000.001 prints as 6000.
    out << record << ':';
    for (int id : record->GetRecordInfo()->GetFieldIds()) {
        switch (record->GetFieldType(id)) {
        case ksTypeFloat: out << ' ' << record->GetFieldFloat(id); break;
        case ksTypeText: out << " '" << record->GetFieldString(id) << '\''; break;
        case ksTypeRecord: out << " @" << record->GetFieldRecord(id); break;
        case ksTypeByte:
        case ksTypeBool:
        case ksTypeInt:
        case ksTypeLong: out << ' ' << record->GetFieldInt(id); break;
        default: break;
        }
    }
    out << '\n';
}
