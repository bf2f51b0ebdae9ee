// What a beam run refuses, and with which message, and what it must accept: input that no table
// would take (a file or a raw store may hold it), mechanisms, and short elements between loads
// that lie close together.

#include "BeamFixture.h"
#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KnuteOpplKBElem.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "StaBjeBerRec.h"
#include "StavAvsVariabRec.h"
#include "YtreFriRec.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {
constexpr double E = 210000.0;  // N/mm²
constexpr double I = 1e8;       // mm⁴
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr unsigned tableEdit = viewEdit | KsBeamChange::fromTable;
constexpr unsigned tableInsert = KsChange::fromView | KsBeamChange::fromTable;

class RunRefusalTest : public BeamTest {
public:
    void SetUp() override
    {
        BeamTest::SetUp();
        SetModulus(static_cast<float>(E));
        AddGeometry(static_cast<float>(I), 2e7f, 5000.0f);
    }
    // Two spans of 6000 mm under 10 kN/m in an ultimate and a characteristic combination.
    void TwoLoadedSpans()
    {
        AddSpans({6000.0f, 6000.0f});
        loadCase = AddLoadCase();
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
        AddCombinations();
    }
    void AddCombinations()
    {
        uls = AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        sls = AddCombination(KsCalcType::characteristic, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    }
    CStaBjeBerRec* Settings()
    {
        return dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
    }
    int Run()
    {
        sink.messages.clear();
        KsScopedMessageSink scope(&sink);
        return Settings()->Run();
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const auto& message : sink.messages)
            texts.push_back(message.text);
        return texts;
    }
    static std::vector<std::string> Texts(std::initializer_list<int> ids)
    {
        std::vector<std::string> texts;
        for (int id : ids)
            texts.push_back(KsStringTable::Load(id));
        return texts;
    }
    CKsRecord* Segment(int span, int i) { return Span(span)->GetList(KsList::segments)->GetRecord(i); }
    double StoredMoment(int span, float x)
    {
        float position = 0;
        auto* record = dynamic_cast<CTKombKBSnittRec*>(
            Span(span)->FindNearestSection(x)->FindSectionForces(uls, -1, position));
        return record ? record->GetFieldFloat(CTKombKBSnittRec::fieldMyMax) : NAN;
    }

    CLastKBRec* loadCase = nullptr;
    CKombKBRec* uls = nullptr;
    CKombKBRec* sls = nullptr;
    KsRecordingMessageSink sink;
};

// A root whose one step of the run answers false without a word, as a higher layer's hook or a
// failing step may.
class CFailingStepRoot : public CStatBjelkKsRec {
public:
    enum Step { copies, beginCombination, endCombination, extremes, displacements };
    explicit CFailingStepRoot(Step step) : m_step(step) {}
    bool CreateAnalysisCopies(bool secondOrder) override
    {
        return m_step != copies && CStatBjelkKsRec::CreateAnalysisCopies(secondOrder);
    }
    bool BeginCombinationAnalysis(CKombKopiKBRec* copy) override
    {
        return m_step != beginCombination && CStatBjelkKsRec::BeginCombinationAnalysis(copy);
    }
    bool EndCombinationAnalysis(CKsRecord* combination, CKombKopiKBRec* copy) override
    {
        return CStatBjelkKsRec::EndCombinationAnalysis(combination, copy) && m_step != endCombination;
    }
    bool ComputeExtremes() override { return CStatBjelkKsRec::ComputeExtremes() && m_step != extremes; }
    bool ComputeDisplacements() override { return CStatBjelkKsRec::ComputeDisplacements() && m_step != displacements; }

private:
    Step m_step;
};
}

// Input a table would refuse, stored as a file or a raw store leaves it: every run is refused
// with its message and nothing is analysed; no section is left at a position that is no number.
TEST_F(RunRefusalTest, BadInputIsRefusedWithItsMessage)
{
    struct Row {
        const char* name;
        std::function<void(RunRefusalTest&)> spoil;
        int message;
        std::string detail;   // after the message: a load outside its span is named
    } rows[] = {
        {"a new span left at length 0",
         [](RunRefusalTest& t) { t.root->GetList(KsList::spans)->AddTail(nullptr); }, 1818},
        {"a span of negative length",
         [](RunRefusalTest& t) { t.Span(1)->SetFieldFloat(-100.0f, CStavKsElem::fieldLength); }, 1818},
        {"a span of length NaN", [](RunRefusalTest& t) { t.Span(1)->SetFieldFloat(kNaN, CStavKsElem::fieldLength); }, 1853},
        {"a span of infinite length",
         [](RunRefusalTest& t) { t.Span(0)->SetFieldFloat(kInf, CStavKsElem::fieldLength); }, 1853},
        {"a span of 1e30 mm", [](RunRefusalTest& t) { t.Span(0)->SetFieldFloat(1e30f, CStavKsElem::fieldLength); }, 1853},
        {"a point load before its span",
         [](RunRefusalTest& t) { t.AddLoad(t.loadCase, CEnkLastKsRec::kindPoint, 1, 20.0f, -1000.0f); }, 1811,
         "\nPunktlast på felt 2 ved x = -1000 mm i lasttilfellet \"Navn på lasttilfelle\"; feltet er 6000 mm langt."},
        {"a moment load before its span",
         [](RunRefusalTest& t) { t.AddLoad(t.loadCase, CEnkLastKsRec::kindMoment, 0, 20.0f, -1.0f); }, 1811,
         "\nMomentlast på felt 1 ved x = -1 mm i lasttilfellet \"Navn på lasttilfelle\"; feltet er 6000 mm langt."},
        {"a point load at NaN",
         [](RunRefusalTest& t) { t.AddLoad(t.loadCase, CEnkLastKsRec::kindPoint, 0, 20.0f, kNaN); }, 1811,
         "\nPunktlast på felt 1 ved x = ? mm i lasttilfellet \"Navn på lasttilfelle\"; feltet er 6000 mm langt."},
        {"a load of NaN kN/m",
         [](RunRefusalTest& t) {
             t.loadCase->GetLoads()->GetRecord(0)->SetFieldFloat(kNaN, CEnkLastKsRec::fieldValue);
         },
         1853},
        {"a load of 1e30 kN", [](RunRefusalTest& t) { t.AddLoad(t.loadCase, CEnkLastKsRec::kindPoint, 0, 1e30f, 100.0f); },
         1853},
        {"a support of negative width",
         [](RunRefusalTest& t) { t.Node(1)->SetFieldFloat(-300.0f, CKnuteOpplKBElem::fieldWidth); }, 1853},
        {"a factor that is no number",
         [](RunRefusalTest& t) {
             t.uls->GetEntries()->GetRecord(0)->SetFieldFloat(kNaN, CEnkKombKsRec::fieldGammaMax);
         },
         1853},
        {"a segment of no length",
         [](RunRefusalTest& t) {
             CKsRecordList* segments = t.Span(0)->GetList(KsList::segments);
             segments->InsertAfterIndex(0, nullptr, tableInsert);
             t.Segment(0, 0)->SetFieldFloat(3000.0f, CStavAvsVariabRec::fieldX2);
             t.Segment(0, 1)->SetFieldFloat(3000.0f, CStavAvsVariabRec::fieldX1);
             t.Segment(0, 1)->SetFieldFloat(3000.0f, CStavAvsVariabRec::fieldX2);
         },
         1819},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        TwoLoadedSpans();
        row.spoil(*this);
        EXPECT_EQ(Run(), 0);
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages.front().text, KsStringTable::Load(row.message) + row.detail);
        EXPECT_EQ(root->GetList(KsList::elementCopies)->GetCount(), 0);
        for (int s = 0; s < root->GetList(KsList::spans)->GetCount(); ++s) {
            CKsRecordList* sections = Span(s)->GetList(KsList::sections);
            for (int i = 0; sections && i < sections->GetCount(); ++i)
                EXPECT_TRUE(std::isfinite(sections->GetRecord(i)->GetFieldFloat(CKsTverrElem::fieldPosition)));
        }
    }
}

// A bound typed into the segment table that would leave its segment without length, or the
// segments short of the span, is refused with the message, and the segments stay as they were.
TEST_F(RunRefusalTest, ATypedSegmentOfNoLengthIsRefusedWithTheMessage)
{
    TwoLoadedSpans();
    CKsRecordList* segments = Span(0)->GetList(KsList::segments);
    segments->InsertAfterIndex(0, nullptr, tableInsert);
    ASSERT_EQ(segments->GetCount(), 2);
    struct Row {
        int segment, field;
        float value;
    } rows[] = {
        {1, CStavAvsVariabRec::fieldX1, 6000.0f},  // x1 = x2 of the last segment
        {0, CStavAvsVariabRec::fieldX2, 0.0f},     // x2 = x1 of the first segment
        {1, CStavAvsVariabRec::fieldX2, 5000.0f},  // the last segment short of the span
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const float before = Segment(0, row.segment)->GetFieldFloat(row.field);
        sink.messages.clear();
        KsScopedMessageSink scope(&sink);
        Segment(0, row.segment)->ChangeFieldFloat(row.value, tableEdit, nullptr, row.field);
        EXPECT_EQ(Segment(0, row.segment)->GetFieldFloat(row.field), before);
        EXPECT_EQ(Shown(), Texts({1819}));
    }
    EXPECT_NE(Run(), 0);
}

// Loads a millimetre or a tenth of one apart make an element that short between long ones: a
// clamped span takes M_A = −Σ P·a·b²/L² and deflects, left of both loads,
// w(x) = Σ P·b²·x²·(3aL − 3ax − bx)/(6L³EI).
TEST_F(RunRefusalTest, ShortElementsBetweenLoadsAreAccepted)
{
    struct Row {
        float length, a1, a2;
    } rows[] = {{6000.0f, 3000.0f, 3001.0f}, {6000.0f, 3000.0f, 3000.1f}, {20000.0f, 10000.0f, 10000.1f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.a2);
        TearDown();
        SetUp();
        AddSpans({row.length});
        SetSupport(0, CKnuteOpplKBElem::fixed);
        SetSupport(1, CKnuteOpplKBElem::fixed);
        loadCase = AddLoadCase();
        AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 20.0f, row.a1);
        AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 20.0f, row.a2);
        AddCombinations();
        ASSERT_NE(Run(), 0);
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;

        const double L = row.length, P = 20000.0;
        double clamp = 0.0;
        for (double a : {double(row.a1), double(row.a2)})
            clamp += P * a * (L - a) * (L - a) / (L * L) / 1e6;  // kNm
        EXPECT_NEAR(StoredMoment(0, 0.0f), clamp, 1e-5 * clamp);
        CKsTverrElem* quarter = Span(0)->FindNearestSection(row.length / 4);
        const double x = quarter->GetFieldFloat(CKsTverrElem::fieldPosition);
        double w = 0.0;
        for (double a : {double(row.a1), double(row.a2)}) {
            const double b = L - a;
            w += P * b * b * x * x * (3 * a * L - 3 * a * x - b * x) / (6 * L * L * L * E * I);
        }
        auto* displacement = dynamic_cast<CTverrForskyKBRec*>(quarter->FindCombinationDisplacement(sls));
        ASSERT_NE(displacement, nullptr);
        EXPECT_NEAR(displacement->GetFieldFloat(1), -w, 1e-5 * w);
    }
}

// A span free to turn about its only support (a hinge at the end of the span before it, a
// cantilever end after it) passes the count of restraints but is a mechanism: first order
// names it singular, not buckling.
TEST_F(RunRefusalTest, AHingeMechanismIsSingularInFirstOrder)
{
    AddSpans({4000.0f, 3000.0f});
    SetSupport(0, CKnuteOpplKBElem::fixed);
    SetSupport(2, CKnuteOpplKBElem::cantilever);
    CKsRecordList* segments = Span(0)->GetList(KsList::segments);
    segments->GetRecord(segments->GetCount() - 1)->SetFieldInt(1, CStavAvsVariabRec::fieldHinge);
    loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    AddCombinations();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Shown(), Texts({1860}));
}

// Two axial loads at one element start are their sum: under second order a two-span beam with
// 2 × 500 kN pressed in at the start of its second span gives the same moments as one load of
// 1000 kN there.
TEST_F(RunRefusalTest, AxialLoadsAtOneElementStartAddUp)
{
    std::vector<double> moments[2];
    for (int split = 0; split < 2; ++split) {
        TearDown();
        SetUp();
        TwoLoadedSpans();
        SetSupport(1, CKnuteOpplKBElem::roller);
        SetSupport(2, CKnuteOpplKBElem::roller);
        for (int k = 0; k <= split; ++k)
            AddLoad(loadCase, CEnkLastKsRec::kindAxial, 1, split ? -500.0f : -1000.0f, 0.0f);
        Settings()->SetFieldInt(1, CStaBjeBerRec::fieldSecondOrder);
        ASSERT_NE(Run(), 0);
        for (float x : {1500.0f, 3000.0f, 6000.0f})
            moments[split].push_back(StoredMoment(0, x));
        for (float x : {1500.0f, 3000.0f})
            moments[split].push_back(StoredMoment(1, x));
    }
    for (std::size_t i = 0; i < moments[0].size(); ++i)
        EXPECT_NEAR(moments[1][i], moments[0][i], 1e-4 * std::abs(moments[0][i])) << i;
}

// A support type stored without its hook (as a file or the plain setter stores it) still frees
// what it frees: a roller so stored lets a 6000 mm beam-column under 10 kN/m take 1000 kN of
// compression, and second order amplifies its midspan moment to q·EI/P·(sec(kL/2) − 1) =
// 54.73 kNm (as when the type is typed), not the 45 kNm of a beam held at both ends.
TEST_F(RunRefusalTest, ASupportTypeStoredRawKeepsItsFreedomsInStep)
{
    AddSpans({6000.0f});
    Node(1)->SetFieldInt(CKnuteOpplKBElem::roller, CKnuteOpplKBElem::fieldSupportType);
    EXPECT_EQ(Node(1)->GetFreedom(CYtreFriRec::fieldFx), 0);
    loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindAxial, 0, -1000.0f, 6000.0f);
    AddCombinations();
    Settings()->SetFieldInt(1, CStaBjeBerRec::fieldSecondOrder);
    ASSERT_NE(Run(), 0);
    const double P = 1e6, L = 6000.0, q = 10.0;
    const double kHalf = std::sqrt(P / (E * I)) * L / 2.0;
    const double amplified = q * E * I / P * (1.0 / std::cos(kHalf) - 1.0) / 1e6;  // kNm
    EXPECT_NEAR(StoredMoment(0, 3000.0f), -amplified, 0.005 * amplified);
}

// Every step that ends a run unsuccessfully leaves a message, also when the step itself said
// nothing: the run answers without the state it failed to reach, and the user is told once.
TEST_F(RunRefusalTest, EveryFailedStepOfTheRunShowsAMessage)
{
    struct Row {
        const char* name;
        CFailingStepRoot::Step step;
        int state;  // the run's answer
    } rows[] = {
        {"analysis copies", CFailingStepRoot::copies, 0},
        {"hook before a combination", CFailingStepRoot::beginCombination, 0},
        {"hook after a combination", CFailingStepRoot::endCombination, 0},
        {"extremes", CFailingStepRoot::extremes, 0},
        {"span deflections", CFailingStepRoot::displacements, CStaBjeBerRec::staticsValid},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTovDocument failing;
        root = StartBeamDocument(failing, new CFailingStepRoot(row.step));
        SetModulus(static_cast<float>(E));
        AddGeometry(static_cast<float>(I), 2e7f, 5000.0f);
        TwoLoadedSpans();
        EXPECT_EQ(Run(), row.state);
        EXPECT_EQ(Shown(), Texts({1857}));
        g_DeletedRecords.DeleteAll();
    }
}
