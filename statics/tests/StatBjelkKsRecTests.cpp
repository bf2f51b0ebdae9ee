// The continuous-beam root record: its lists, the national annex, the file and the analysis
// copies.

#include "Administrators.h"
#include "GenMatKsRec.h"
#include "KnuteKsElem.h"
#include "KsModelIds.h"
#include "KsTverrElem.h"
#include "ModelFixture.h"
#include "StatBjelkKsRec.h"
#include "StatikkObject.h"
#include "StavKsElem.h"
#include "KsUserInterface.h"
#include "TekNasjonal.h"

#include <filesystem>
#include <memory>

namespace {
// The ids stand in the order in which the root holds its lists as children, after two earlier
// lists. The save test walks the same table to compare record counts, so an id added to the root
// belongs here at its own place.
const int g_expectedRootLists[] = {1211, 1212, 114, 112, 111, 115, 1235, 117, 119, 1261, 1262, 1263, 1264};

// Builds a document as File New does, with the root attached before its sublists are made and
// before the document is told that it is new. Model id and annex are left to the caller: a root
// straight from here still answers with the recommended factors, which the save test relies on.
std::unique_ptr<CTovDocument> NewBeamDocument()
{
    auto document = std::make_unique<CTovDocument>();
    // Handed to the document on the next line and not deleted here.
    auto* root = new CStatBjelkKsRec;
    document->SetRootRecord(root);
    root->CreateSubLists();
    root->GetRecordInfo();
    root->ApplyDefaults();
    document->OnNewDocument();
    return document;
}

// The pointer is borrowed from the document and must not be used after the document is gone.
CStatBjelkKsRec* RootOf(CTovDocument& document) { return AsStatBjelkKsRec(document.GetRootRecord()); }

// Without a record the list makes one of its own kind. The position AddTail returns is read back
// through GetAt, and the cast gives nullptr when the record is not a T, so callers that depend on
// the type assert the result.
template <class T>
T* AppendTo(CKsRecordList* list, CKsRecord* record = nullptr)
{
    return dynamic_cast<T*>(CKsRecordList::GetAt(list->AddTail(record)));
}

// γ_sup of the permanent load in an ultimate combination with a dominant load.
float PermanentGamma(CStatBjelkKsRec* root)
{
    // Zero is far from both expected factors, so a failed lookup also shows up in the comparison
    // of the caller.
    float sup = 0, inf = 0;
    EXPECT_TRUE(root->GetPartialFactors(TekCombination::ultimate, TekLoadCategory::selfWeight, 1, sup, inf));
    return sup;
}

// EN 1990 Table A1.2(B), eq. 6.10b: ξ·γ_G,sup = 0.85 × 1.35 = 1.1475 with the recommended values,
// 0.89 × 1.35 = 1.2015 with the Norwegian annex (NA.A1.2(B)). Float arithmetic: tolerance 1e-6.
constexpr float gammaRecommended = 1.1475f;
// The two sets differ by 1.2015 − 1.1475 = 0.054, far more than the tolerance, so one can't pass
// for the other.
constexpr float gammaNorwegian = 1.2015f;
// Neighbouring floats just above 1 are about 1.2e-7 apart, so this allows some eight steps of
// rounding.
constexpr float gammaTolerance = 1e-6f;

// Gives each test a new beam document with the Norwegian annex, and puts back the process-wide
// state that a test may change. The members are destroyed after TearDown, so the document is still
// alive while the globals are reset.
class BeamRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Documents of the beam-and-column program, version 623.
        KsProgramInfo& program = KsProgramInfo::Running();
        // Copied before the first assignment below, because program refers to the shared object
        // itself.
        savedProgram = program;
        program.moduleId = 23;
        program.standard = 2;
        program.version = 623;
        program.acceptsModule = nullptr;
        // Made after the program info is set, so the document is created under the module and
        // version above.
        document = NewBeamDocument();
        root = RootOf(*document);
        // After this the root has one material and one node, the state from which the tests count.
        root->SetModelId(0);
        // Differs from the recommended set of a fresh root, so a test can tell whether the annex
        // was really carried over or switched.
        root->SetNationalAnnex(TekAnnex::norwegian, 0);
    }
    // Runs also when an assertion has ended the test early, so a changed mode or a switched-off
    // notification doesn't reach the next test.
    void TearDown() override
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
        g_bNotifyChanges = true;
        KsProgramInfo::Running() = savedProgram;
    }
    // Gives nullptr for an id the root doesn't hold, as for 113 below.
    CKsRecordList* List(int id) { return root->GetList(id); }

    std::unique_ptr<CTovDocument> document;
    // Borrowed from document, which must outlive it.
    CStatBjelkKsRec* root = nullptr;
    KsProgramInfo savedProgram;
};
}

TEST_F(BeamRootTest, RootListsExistWithTheirIdsInFileOrder)
{
    // Thirteen ids are expected, so the root has 2 + 13 = 15 children and the first id of the
    // table is child number 2.
    const std::vector<CKsRecordList*>* children = root->GetChildLists();
    ASSERT_NE(children, nullptr);
    // The run record's fonts and blank lines come first.
    ASSERT_EQ(children->size(), 2 + std::size(g_expectedRootLists));
    for (std::size_t i = 0; i < std::size(g_expectedRootLists); ++i) {
        const int id = g_expectedRootLists[i];
        SCOPED_TRACE(id);
        CKsRecordList* list = List(id);
        ASSERT_NE(list, nullptr);
        // Position, id lookup and reverse lookup must agree on the same list object, not merely on
        // equal ids.
        EXPECT_EQ((*children)[2 + i], list);
        EXPECT_EQ(root->GetListId(list), id);
        EXPECT_TRUE(list->IsOwned());
        EXPECT_EQ(list->GetOwnerRecord(), root);
    }
    EXPECT_EQ(root->GetList(113), nullptr) << "a list of the spans, not of the root";
    // The checked cast must refuse a child list and return the root unchanged.
    EXPECT_EQ(AsStatBjelkKsRec(List(111)), nullptr);
    EXPECT_EQ(AsStatBjelkKsRec(root), root);
}

TEST_F(BeamRootTest, ListFactoryMakesTheModelsListsAndNoOthers)
{
    struct Row {
        const char* name;
        int id;
        bool made;
    } rows[] = {
        {"single loads", 118, true}, {"copy loads", 151, true},      {"combination entries", 120, true},
        {"support results", 137, true}, {"print combinations", 1214, true}, {"accompanying values", 1266, true},
        {"sections belong to the span administrator", 113, false},
        {"segments belong to the span administrator", 121, false},
        {"unknown", 999, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The created list is not attached to the root here, so the test takes it over and deletes
        // it after each row.
        std::unique_ptr<CKsRecordList> list(root->CreateList(row.id));
        EXPECT_EQ(list != nullptr, row.made);
    }
}

TEST_F(BeamRootTest, FileNewMakesMaterialAndFirstNodeAndKeepsExistingNodes)
{
    EXPECT_EQ(root->GetModelId(), 0);
    ASSERT_EQ(List(KsList::materials)->GetCount(), 1);
    EXPECT_NE(dynamic_cast<CGenMatKsRec*>(List(KsList::materials)->GetRecord(0)), nullptr);
    ASSERT_EQ(List(KsList::nodes)->GetCount(), 1);
    // With the first node this makes two. Changing the model id must then leave two: a third would
    // mean that the first node was made again, one that the nodes were replaced.
    AppendTo<CKnuteKsElem>(List(KsList::nodes));
    root->SetModelId(3);
    EXPECT_EQ(root->GetModelId(), 3);
    EXPECT_EQ(List(KsList::nodes)->GetCount(), 2);
    EXPECT_EQ(List(KsList::materials)->GetCount(), 1);
}

TEST_F(BeamRootTest, NationalAnnexChoosesTheFactorSet)
{
    // Name and factors are checked separately because they need not follow each other: the Swedish
    // row has its own text but the recommended 1.1475.
    struct Row {
        const char* name;
        int code;
        unsigned flags;
        float gamma;
        const char* standard;
    } rows[] = {
        {"recommended, File New", TekAnnex::recommended, 0, gammaRecommended,
         "Eurocode EN 1990 uten nasjonale tillegg"},
        {"Norwegian, File New", TekAnnex::norwegian, 0, gammaNorwegian,
         "Norsk Standard NS-EN 1993 og NS-EN 1990 med nasjonale tillegg."},
        {"Swedish text, recommended factors", TekAnnex::swedish, 0, gammaRecommended,
         "Svensk Standard SBN-EN 1990 med svensk nasjonalt tillegg NA:2007"},
        {"recommended, typed in a view", TekAnnex::recommended, KsChange::checkAfter | KsChange::fromView,
         gammaRecommended, "Eurocode EN 1990 uten nasjonale tillegg"},
        {"Norwegian, stored without a view", TekAnnex::norwegian, KsChange::checkAfter, gammaNorwegian,
         "Norsk Standard NS-EN 1993 og NS-EN 1990 med nasjonale tillegg."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Start from the other set, so that every row has to switch.
        root->SetNationalAnnex(row.code == TekAnnex::norwegian ? TekAnnex::recommended : TekAnnex::norwegian, 0);
        root->SetNationalAnnex(row.code, row.flags);
        EXPECT_EQ(root->GetNationalAnnex(), row.code);
        EXPECT_NEAR(PermanentGamma(root), row.gamma, gammaTolerance);
        std::string standard;
        root->GetStandardName(standard);
        EXPECT_EQ(standard, row.standard);
    }
}

TEST_F(BeamRootTest, ViewEditOfTheAnnexFieldSwitchesTheSet)
{
    // Goes through the general field edit instead of SetNationalAnnex. SetUp left the Norwegian
    // set, so the first edit must bring 1.1475 and the second must bring 1.2015 back.
    root->ChangeFieldInt(TekAnnex::recommended, KsChange::checkAfter | KsChange::fromView, nullptr,
                         CStatBjelkKsRec::fieldNationalAnnex);
    EXPECT_NEAR(PermanentGamma(root), gammaRecommended, gammaTolerance);
    root->ChangeFieldInt(TekAnnex::norwegian, KsChange::checkAfter | KsChange::fromView, nullptr,
                         CStatBjelkKsRec::fieldNationalAnnex);
    EXPECT_NEAR(PermanentGamma(root), gammaNorwegian, gammaTolerance);
}

TEST_F(BeamRootTest, SavedDocumentReadsBackWithItsListsAndWorkingListsEmpty)
{
    auto* geometry = AppendTo<CTGeomKBRec>(List(KsList::geometries));
    ASSERT_NE(geometry, nullptr);
    // The span brings its end node.
    auto* span = AppendTo<CStavKsElem>(List(KsList::spans));
    ASSERT_NE(span, nullptr);
    span->SetFieldFloat(5000.0f, CStavKsElem::fieldLength);
    root->SetFieldInt(2, CStatBjelkKsRec::fieldSetting);
    // Records are put into working lists so that the emptying by the save can be seen.
    AppendTo<CTestLoadCase>(List(KsList::loadCopies), new CTestLoadCase);
    AppendTo<CStavKsElem>(List(KsList::elementCopies), new CStavKsElem);
    AppendTo<CKnuteKsElem>(List(KsList::nodeCopies), new CKnuteOpplElem);

    // mkdtemp writes the unique name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/ks-beamroot-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/bjelke.ksn";
    ASSERT_TRUE(document->OnSaveDocument(path));
    for (int id : {KsList::loadCopies, KsList::combinationCopies, KsList::elementCopies, KsList::nodeCopies})
        EXPECT_EQ(List(id)->GetCount(), 0) << "working list " << id << " emptied by the save";

    auto copy = NewBeamDocument();
    CStatBjelkKsRec* read = RootOf(*copy);
    ASSERT_NEAR(PermanentGamma(read), gammaRecommended, gammaTolerance) << "a fresh root starts recommended";
    KsRecordingMessageSink messages;
    // The sink is a local object, so it is unregistered right after the open, before an assertion
    // can leave the function.
    KsSetMessageSink(&messages);
    const bool opened = copy->OnOpenDocument(path);
    KsSetMessageSink(nullptr);
    // Removed before the result is asserted, so a failed open doesn't leave the directory behind.
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(opened) << (messages.messages.empty() ? "" : messages.messages[0].text);

    for (int id : g_expectedRootLists) {
        SCOPED_TRACE(id);
        ASSERT_NE(read->GetList(id), nullptr);
        // The original is counted after its save has emptied the working lists.
        EXPECT_EQ(read->GetList(id)->GetCount(), List(id)->GetCount());
    }
    // One node from the new model and one brought by the span.
    EXPECT_EQ(read->GetList(KsList::nodes)->GetCount(), 2);
    EXPECT_EQ(read->GetList(KsList::spans)->GetCount(), 1);
    EXPECT_EQ(read->GetFieldInt(CStatBjelkKsRec::fieldSetting), 2);
    EXPECT_EQ(read->GetNationalAnnex(), TekAnnex::norwegian);
    EXPECT_NEAR(PermanentGamma(read), gammaNorwegian, gammaTolerance) << "the set follows the read field";
    auto* readSpan = dynamic_cast<CStavKsElem*>(read->GetList(KsList::spans)->GetRecord(0));
    ASSERT_NE(readSpan, nullptr);
    EXPECT_EQ(readSpan->GetFieldFloat(CStavKsElem::fieldLength), 5000.0f);
    // The material reference must be resolved to the record in the document that was read, not to
    // one in the saved document.
    EXPECT_EQ(readSpan->GetFieldRecord(CStavKsElem::fieldMaterial), read->GetList(KsList::materials)->GetRecord(0));
}

namespace {
// Answers no when asked whether the module file may be opened, which must be enough to make the
// open fail.
class RefusingDocument : public CTovDocument {
public:
    bool CanOpenModuleFile() override { return false; }
};
}

TEST_F(BeamRootTest, DocumentThatRefusesTheModuleReadsNothing)
{
    char pattern[] = "/tmp/ks-beamroot-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/bjelke.ksn";
    ASSERT_TRUE(document->OnSaveDocument(path));
    RefusingDocument refusing;
    // Gets its lists but no defaults and no File New, so its material list starts empty and a
    // count of zero afterwards shows that nothing was read. The saved file does hold a material.
    auto* fresh = new CStatBjelkKsRec;
    refusing.SetRootRecord(fresh);
    fresh->CreateSubLists();
    EXPECT_FALSE(refusing.OnOpenDocument(path));
    std::filesystem::remove_all(pattern);
    EXPECT_EQ(fresh->GetList(KsList::materials)->GetCount(), 0);
}

TEST_F(BeamRootTest, AdministratorsAnswerForTheirElementKinds)
{
    struct Row {
        const char* name;
        int listId;
        // nullptr means that the root has no administrator for the list.
        const KsRuntimeClass* expected;
    } rows[] = {
        {"spans", KsList::spans, KS_RUNTIME_CLASS(CAppAdmKBStav)},
        {"element copies", KsList::elementCopies, KS_RUNTIME_CLASS(CAppAdmKBStav)},
        {"sections", KsList::sections, KS_RUNTIME_CLASS(CAppAdmKBTverr)},
        {"nodes", KsList::nodes, nullptr},
        {"geometries", KsList::geometries, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<CAppAdministrator> administrator(root->GetAdministrator(row.listId));
        if (!row.expected) {
            EXPECT_EQ(administrator, nullptr);
            // There is no administrator to look into in these rows.
            continue;
        }
        ASSERT_NE(administrator, nullptr);
        // The class descriptors are compared by address, so the administrator must report exactly
        // the expected class.
        EXPECT_EQ(administrator->GetRuntimeClass(), row.expected);
    }
}

TEST_F(BeamRootTest, NewSpanGetsDefaultGeometryMaterialStaticsAndNumberedSectionExtremes)
{
    AppendTo<CTGeomKBRec>(List(KsList::geometries));
    auto* chosen = AppendTo<CTGeomKBRec>(List(KsList::geometries));
    // Set before the span is appended, because the span picks its geometry on entering the list.
    // The default is the second of two, so taking the first one would fail.
    chosen->SetDefault(true);
    auto* span = AppendTo<CStavKsElem>(List(KsList::spans));
    ASSERT_NE(span, nullptr);
    EXPECT_TRUE(span->IsPrismatic());
    EXPECT_EQ(span->GetGeometryAt(0, false), chosen);
    EXPECT_EQ(span->GetFieldRecord(CStavKsElem::fieldMaterial), List(KsList::materials)->GetRecord(0));
    EXPECT_NE(span->GetStatikkStav(), nullptr);
    EXPECT_NE(dynamic_cast<CTverrKBList*>(span->GetList(KsList::sections)), nullptr);

    span->SetFieldFloat(4000.0f, CStavKsElem::fieldLength);
    // The length has to be set first, since the subdivision works on it: 4000 mm in steps of 1000
    // mm must give more than the two end sections.
    span->Subdivide(1000.0f);
    ASSERT_GT(span->GetList(KsList::sections)->GetCount(), 2);
    for (int i = 0; i < span->GetList(KsList::sections)->GetCount(); ++i) {
        SCOPED_TRACE(i);
        CKsTverrElem* section = span->GetSection(i);
        CKsRecordList* extremes = section->GetList(KsList::sectionExtremes);
        // Asserted because records 0 and 1 are read next. Their order is fixed: ultimate first,
        // then serviceability.
        ASSERT_EQ(extremes->GetCount(), 2);
        EXPECT_EQ(extremes->GetRecord(0)->GetFieldInt(1), KsCalcType::extremesUltimate);
        EXPECT_EQ(extremes->GetRecord(1)->GetFieldInt(1), KsCalcType::extremesServiceability);
        EXPECT_NE(section->GetStatikkTverr(), nullptr);
        EXPECT_EQ(section->GetList(KsList::statics)->GetCount(), 1);
    }
}

TEST_F(BeamRootTest, SpanLengthFromAViewMovesTheFollowingNodes)
{
    // Two spans of 5000 and 3000 mm on three nodes: abscissae 0, 5000, 8000; the first span
    // made 6000 mm long moves them to 6000 and 9000 (running sums of the lengths).
    struct Row {
        const char* name;
        // The origin of the edit decides: a view or a paste moves the nodes, while checkAfter
        // alone leaves them where they were.
        unsigned flags;
        float second, third;
    } rows[] = {
        {"typed in a view", KsChange::checkAfter | KsChange::fromView, 6000.0f, 9000.0f},
        {"pasted", KsChange::checkAfter | KsChange::pasted, 6000.0f, 9000.0f},
        {"stored by the program", KsChange::checkAfter, 5000.0f, 8000.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new document for each row, because the edit changes lengths and positions that the
        // next row expects untouched.
        auto fresh = NewBeamDocument();
        CStatBjelkKsRec* beam = RootOf(*fresh);
        beam->SetModelId(0);
        CKsRecordList* nodes = beam->GetList(KsList::nodes);
        CKsRecordList* spans = beam->GetList(KsList::spans);
        // Each appended span brings its end node.
        for (float length : {5000.0f, 3000.0f})
            AppendTo<CStavKsElem>(spans)->SetFieldFloat(length, CStavKsElem::fieldLength);
        // The first node plus one end node for each of the two spans.
        ASSERT_EQ(nodes->GetCount(), 3);
        auto* first = dynamic_cast<CStavKsElem*>(spans->GetRecord(0));
        // Places the nodes at 0, 5000 and 8000 from the stored lengths, so the row that must not
        // move them has a known start.
        ASSERT_TRUE(beam->UpdateNodePositions(first, 0, nullptr));
        ASSERT_EQ(nodes->GetRecord(2)->GetFieldFloat(CKnuteKsElem::fieldX), 8000.0f);

        first->ChangeFieldFloat(6000.0f, row.flags, nullptr, CStavKsElem::fieldLength);
        EXPECT_EQ(nodes->GetRecord(0)->GetFieldFloat(CKnuteKsElem::fieldX), 0.0f);
        EXPECT_EQ(nodes->GetRecord(1)->GetFieldFloat(CKnuteKsElem::fieldX), row.second);
        EXPECT_EQ(nodes->GetRecord(2)->GetFieldFloat(CKnuteKsElem::fieldX), row.third);
        EXPECT_EQ(spans->GetRecord(1)->GetFieldFloat(CStavKsElem::fieldLength), 3000.0f)
            << "the following span keeps its length";
        EXPECT_EQ(beam->GetNextSpan(first), spans->GetRecord(1));
        // The last span has no follower, and the answer is nullptr.
        EXPECT_EQ(beam->GetNextSpan(dynamic_cast<CStavKsElem*>(spans->GetRecord(1))), nullptr);
        // Emptied for each row while that row's document still exists.
        g_DeletedRecords.DeleteAll();
    }
}

TEST_F(BeamRootTest, AnalysisCopiesNeverRunTheModelsBookkeeping)
{
    // Load case and combination come before the span and the node, so that these find them when
    // they enter their lists.
    auto* loadCase = AppendTo<CTestLoadCase>(List(KsList::loadCases), new CTestLoadCase);
    auto* combination = AppendTo<CTestCombination>(List(KsList::combinations), new CTestCombination);
    auto* span = AppendTo<CStavKsElem>(List(KsList::spans));
    auto* node = AppendTo<CKnuteKsElem>(List(KsList::nodes));
    auto* spanCopy = AppendTo<CStavKsElem>(List(KsList::elementCopies), new CStavKsElem);
    // The copy is of another class than the model node but still passes the cast to CKnuteKsElem.
    auto* nodeCopy = AppendTo<CKnuteKsElem>(List(KsList::nodeCopies), new CKnuteOpplElem);
    ASSERT_TRUE(span && node && spanCopy && nodeCopy && combination);

    EXPECT_EQ(span->GetList(KsList::endForces)->GetCount(), 1) << "a model span takes the load case";
    EXPECT_EQ(node->GetList(KsList::nodeLoadCase)->GetCount(), 1);
    EXPECT_EQ(spanCopy->GetList(KsList::endForces)->GetCount(), 0) << "an element copy does not";
    EXPECT_EQ(nodeCopy->GetList(KsList::nodeLoadCase)->GetCount(), 0);
    EXPECT_EQ(nodeCopy->GetList(KsList::nodeCombination)->GetCount(), 0);

    // A model load case reaches only the model; a load copy only the copies.
    root->AddLoadCaseResults(loadCase, -1);
    // The same load case was already counted once when the span was appended, so the call adds a
    // result beside the old one: 1 becomes 2.
    EXPECT_EQ(span->GetList(KsList::endForces)->GetCount(), 2);
    EXPECT_EQ(spanCopy->GetList(KsList::endForces)->GetCount(), 0);
    EXPECT_EQ(nodeCopy->GetList(KsList::nodeLoadCase)->GetCount(), 0);

    auto* loadCopy = AppendTo<CTestLoadCase>(List(KsList::loadCopies), new CTestLoadCase);
    // The two cases have the same class; the list that holds them makes the difference.
    EXPECT_TRUE(root->IsCalculationCopy(loadCopy));
    EXPECT_FALSE(root->IsCalculationCopy(loadCase));
    root->AddLoadCaseResults(loadCopy, -1);
    EXPECT_EQ(span->GetList(KsList::endForces)->GetCount(), 2);
    EXPECT_EQ(node->GetList(KsList::nodeLoadCase)->GetCount(), 2);
    // Exactly one, so appending the load copy added nothing by itself and the call above added the
    // result.
    EXPECT_EQ(spanCopy->GetList(KsList::endForces)->GetCount(), 1);
    EXPECT_EQ(nodeCopy->GetList(KsList::nodeLoadCase)->GetCount(), 1);

    // The model span goes from 2 to 0 while the element copy keeps its one result.
    root->ClearLoadCaseResults();
    EXPECT_EQ(span->GetList(KsList::endForces)->GetCount(), 0);
    EXPECT_EQ(spanCopy->GetList(KsList::endForces)->GetCount(), 1) << "clearing is the model's only";
}
