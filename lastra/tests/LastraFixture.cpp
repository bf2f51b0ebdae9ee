#include "LastraFixture.h"

#include "KsStringTable.h"
#include "LastraAnalysis.h"
#include "StavKsElem.h"

#include <cmath>

namespace lastra::test {

int CalcDocument::RunCalculation()
{
    auto* root = dynamic_cast<CStatBjelkKsRec*>(GetRootRecord());
    CKsRecordList* list = root ? root->GetList(KsList::calcSettings) : nullptr;
    auto* settings = list && list->GetCount() > 0 ? dynamic_cast<CStaBjeBerRec*>(list->GetRecord(0)) : nullptr;
    const int state = settings ? settings->Run() : 0;
    SetCalcState(state);
    return state;
}

void LastraTest::SetUp()
{
    savedModule = KsProgramInfo::Running().moduleId;
    KsProgramInfo::Running().moduleId = programId;
    Install();
    previousSink = KsGetMessageSink();
    KsSetMessageSink(&sink);
    root = StartBeamDocument(*doc);
}

void LastraTest::Restart()
{
    g_DeletedRecords.DeleteAll();
    doc = std::make_unique<CalcDocument>();
    root = StartBeamDocument(*doc);
}

void LastraTest::TearDown()
{
    g_DeletedRecords.DeleteAll();
    doc.reset();
    KsSetMessageSink(previousSink);
    g_DeletedRecords.DeleteAll();
    g_nOperationMode = ksModeNone;
    Uninstall();
    KsProgramInfo::Running().moduleId = savedModule;
}

void LastraTest::MakeBeam(std::initializer_list<float> lengths)
{
    SetModulus(modulus);
    AddGeometry(secondMoment, 1e7f, 5000.0f);
    AddSpans(lengths);
}

CKsTverrElem* LastraTest::SectionAt(int span, float x)
{
    CKsRecordList* sections = Span(span)->GetList(KsList::sections);
    for (int i = 0; sections && i < sections->GetCount(); ++i) {
        auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i));
        if (section && std::fabs(section->GetPosition() - x) < 0.01f)
            return section;
    }
    ADD_FAILURE() << "no section at " << x << " of span " << span;
    return nullptr;
}

float LastraTest::SectionValue(int span, float x, int listId, CKsRecord* source, int field)
{
    CKsTverrElem* section = SectionAt(span, x);
    CKsRecordList** list = section ? section->GetListRef(listId) : nullptr;
    CKsRecord* record = list ? KsResultList::Find(*list, source) : nullptr;
    if (!record) {
        ADD_FAILURE() << "no record in list " << listId;
        return NAN;
    }
    return record->GetFieldFloat(field);
}

float LastraTest::NodeValue(int node, int listId, CKsRecord* source, int field)
{
    CKsRecordList** list = Node(node)->GetListRef(listId);
    CKsRecord* record = list ? KsResultList::Find(*list, source) : nullptr;
    if (!record) {
        ADD_FAILURE() << "no record in list " << listId << " of node " << node;
        return NAN;
    }
    return record->GetFieldFloat(field);
}

float LastraTest::NodeExtreme(int node, int listId, int index, int field)
{
    CKsRecordList** list = Node(node)->GetListRef(listId);
    if (!list || !*list || (*list)->GetCount() <= index) {
        ADD_FAILURE() << "no extremes in list " << listId;
        return NAN;
    }
    return (*list)->GetRecord(index)->GetFieldFloat(field);
}

CFeltKreftKBRec* LastraTest::SpanSummary(int span, CKsRecord* combination)
{
    return dynamic_cast<CFeltKreftKBRec*>(KsResultList::Find(Span(span)->GetList(KsList::spanForces), combination));
}

CStaBjeBerRec* LastraTest::Settings()
{
    return dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
}

std::vector<int> LastraTest::ShownIds()
{
    std::vector<int> ids;
    for (const auto& message : sink.messages) {
        int found = -1;
        for (int id : {1800, 1801, 1802, 1803, 1804, 1805, 1806, 1807, 1808, 1809, 1810, 1811, 1812, 1813, 1814,
                       1815, 1818, 1853, 1854, 1855, 1858, 1860, 1861, 5171})
            // A message that names what it concerns does so on the lines after its own.
            if (const std::string text = KsStringTable::Load(id);
                message.text == text || message.text.rfind(text + "\n", 0) == 0)
                found = id;
        ids.push_back(found);
    }
    return ids;
}

}  // namespace lastra::test
