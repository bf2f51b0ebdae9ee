#pragma once

#include <sstream>

// A document whose root, derived from the technical run record, makes the model's lists the way
// the continuous-beam root does, with stand-in load cases and combinations.

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsLoadDiscontinuities.h"
#include "KsRecord.h"
#include "KsRecordList.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "TGeomKsRec.h"
#include "TekKjoringRec.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Stands in for the load case: a name, and point loads that bracket themselves with sections.
class CTestLoadCase : public CKsRecord, public KsLoadDiscontinuities {
    KS_DECLARE_SERIAL(CTestLoadCase)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    void InsertLoadDiscontinuities(CStavKsElem* member, float tolerance) override;
    std::string m_name;
    std::vector<float> pointLoads;  // mm from the member start
    std::vector<float> tolerances;  // as asked, mm
};

// Stands in for the combination: its calculation type in field 0, as the combination has it.
class CTestCombination : public CKsRecord {
    KS_DECLARE_SERIAL(CTestCombination)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override;
    std::int32_t m_type = 0;
    std::string m_name;
};

class CModelTestRoot : public CTekKjoringRec, public KsGeometryRootHooks {
    KS_DECLARE_SERIAL(CModelTestRoot)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override;
    CKsRecordList* CreateList(int listId) override;
    CAppAdministrator* GetAdministrator(int listId) override;
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override;
    CKsRecordList** GetListRef(int listId) override;
    int GetListId(CKsRecordList* list) override;

    void OnGeometryAreaChanged(CTGeomKsRec* geometry) override { areaChanged.push_back(geometry); }

    CKsRecordList* List(int listId) { return m_lists.at(listId); }
    std::vector<CTGeomKsRec*> areaChanged;
    // Test hook: the administrators handed to the elements.
    std::function<CAppAdministrator*(int listId)> makeAdministrator;

private:
    std::map<int, CKsRecordList*> m_lists;
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CTestLoadCase* AddLoadCase(const std::string& name);
    CTestCombination* AddCombination(int type, const std::string& name);
    template <class T>
    T* Append(int listId, int typeValue = -1)
    {
        CKsRecordList* list = root->List(listId);
        KsPosition pos = list->AddTail(list->CreateListRecord(typeValue, -1));
        return dynamic_cast<T*>(CKsRecordList::GetAt(pos));
    }

    CTovDocument doc;
    CModelTestRoot* root = nullptr;
};

// One line per record: its address and every field value, for comparing snapshots of a model.
void DescribeRecord(std::ostringstream& out, CKsRecord* record);

