// The statics run of a continuous beam end to end: validation, every combination through its load
// patterns, first and second order, with the results handed to the model's sections and supports,
// checked against closed-form beam results.

#include "BeamFixture.h"
#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KnuteOpplKBElem.h"
#include "KombKBRec.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsGlobals.h"
#include "KsProgressHook.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "LastKBRec.h"
#include "SoylOpplKsElem.h"
#include "StaBjeBerRec.h"
#include "StatBjelkKsRec.h"
#include "StavAvsVariabRec.h"
#include "StavKsElem.h"
#include "YtreFriRec.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {
constexpr double E = 210000.0;  // N/mm²
constexpr double I = 1e8;       // mm⁴

class BeamAnalysisTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        SetModulus(static_cast<float>(E));
        AddGeometry(static_cast<float>(I), 2e7f, 5000.0f);
    }

    // One permanent case at factor 1.0 in an ultimate and a characteristic combination.
    void AddUnitCombinations(CLastKBRec* loadCase)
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
        KsScopedMessageSink scope(&sink);
        return Settings()->Run();
    }

    // Support forces of a combination: largest vertical force (kN) and largest and smallest
    // support moment My (kNm), as stored.
    COpplKKreftKBRec* SupportForces(int j, CKsRecord* combination)
    {
        return dynamic_cast<COpplKKreftKBRec*>(Node(j)->FindCombinationSupportForces(combination));
    }
    // The model section of the span nearest x (mm) and its force record of the combination.
    CTKombKBSnittRec* SectionForces(int span, float x, CKsRecord* combination)
    {
        CKsTverrElem* section = Span(span)->FindNearestSection(x);
        float position = 0;
        return section ? dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(combination, -1, position)) : nullptr;
    }
    CTverrForskyKBRec* SectionDisplacement(int span, float x, CKsRecord* combination)
    {
        CKsTverrElem* section = Span(span)->FindNearestSection(x);
        return section ? dynamic_cast<CTverrForskyKBRec*>(section->FindCombinationDisplacement(combination)) : nullptr;
    }
    // Every field of the input lists' records and their segments, loads, entries, supports'
    // freedoms and print choices.
    std::string Snapshot()
    {
        return DescribeLists({KsList::spans, KsList::nodes, KsList::loadCases, KsList::combinations, KsList::geometries,
                              KsList::materials, KsList::printSelection},
                             {KsList::list161, KsList::segments, KsList::singleLoads, KsList::combinationEntries,
                              KsList::printCombinations});
    }

    CKombKBRec* uls = nullptr;
    CKombKBRec* sls = nullptr;
    KsRecordingMessageSink sink;
};
}

// Two equal spans L = 6000 mm under q = 10 kN/m (beam tables for the continuous beam on three
// supports): A = C = 3qL/8 = 22.5 kN, B = 10qL/8 = 75.0 kN, M_B = −qL²/8 = −45.0 kNm; the largest
// deflection of each span qL⁴/(185EI) at 0.4215 L, and at midspan qL⁴/(192EI) = 3.214 mm.
TEST_F(BeamAnalysisTest, TwoEqualSpansMatchTheBeamTables)
{
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    AddUnitCombinations(loadCase);

    const int state = Run();
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_EQ(state, CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid);

    const double reactions[] = {22.5, 75.0, 22.5};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        COpplKKreftKBRec* forces = SupportForces(j, uls);
        ASSERT_NE(forces, nullptr);
        EXPECT_NEAR(forces->GetFieldFloat(3), reactions[j], 1e-3);
        EXPECT_NEAR(forces->GetFieldFloat(4), reactions[j], 1e-3);
    }
    // The support moment: both envelope values are the one pattern's.
    CTKombKBSnittRec* overB = SectionForces(0, 6000.0f, uls);
    ASSERT_NE(overB, nullptr);
    EXPECT_NEAR(std::abs(overB->GetFieldFloat(2)), 45.0, 1e-3);
    EXPECT_NEAR(overB->GetFieldFloat(2), overB->GetFieldFloat(3), 1e-6);

    const double q = 10.0, L = 6000.0;
    const double midspan = q * std::pow(L, 4) / (192.0 * E * I);  // 3.214 mm
    CTverrForskyKBRec* middle = SectionDisplacement(0, 3000.0f, sls);
    ASSERT_NE(middle, nullptr);
    EXPECT_NEAR(std::abs(middle->GetFieldFloat(1)), midspan, 1e-6 * midspan);
}

// Both planes: the same two spans carry 10 kN/m downwards and 4 kN/m sideways. Each plane is the
// beam on three supports of its own: M_B = qL²/8, 45.0 kNm vertical and 18.0 kNm horizontal, the
// moments at midspan qL²/16 under the load at L/2 (22.5 and 9.0 kNm), and the midspan
// deflections qL⁴/(192EI) with I and Iz (3.214 and 6.429 mm).
TEST_F(BeamAnalysisTest, BothPlanesCarryTheirOwnLoads)
{
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    for (int span = 0; span < 2; ++span) {
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, span, 10.0f);
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, span, 4.0f, 0.0f, CEnkLastKsRec::directionY);
    }
    AddUnitCombinations(loadCase);
    Settings()->SetFieldInt(1, CStaBjeBerRec::fieldPlanes);
    ASSERT_NE(Run(), 0);
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;

    struct Row {
        float x;
        double my, mz;  // kNm, magnitudes
    } rows[] = {{6000.0f, 45.0, 18.0}, {3000.0f, 22.5, 9.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        CTKombKBSnittRec* forces = SectionForces(0, row.x, uls);
        ASSERT_NE(forces, nullptr);
        EXPECT_NEAR(std::abs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMax)), row.my, 1e-3);
        EXPECT_NEAR(std::abs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMzMax)), row.mz, 1e-3);
    }
    CTverrForskyKBRec* middle = SectionDisplacement(0, 3000.0f, sls);
    ASSERT_NE(middle, nullptr);
    const double L = 6000.0;
    const struct {
        int plane;
        double q, inertia;
    } planes[] = {{2, 10.0, I}, {3, 4.0, 2e7}};
    for (const auto& plane : planes) {
        SCOPED_TRACE(plane.plane);
        const double w = plane.q * std::pow(L, 4) / (192.0 * E * plane.inertia);
        const double largest = middle->GetValue(CTverrForskyKBRec::typeLargest, 1, plane.plane);
        const double smallest = middle->GetValue(CTverrForskyKBRec::typeSmallest, 1, plane.plane);
        EXPECT_NEAR(std::max(std::abs(largest), std::abs(smallest)), w, 1e-6 * w);
    }
}

// A spring and a column hold the vertical plane, never the beam's turn about the vertical axis. One
// span of 6000 mm with 10 kN/m down and 4 kN/m sideways, "Fjær" of 3EI/L at A and "Søyle under" at B
// with a column of the same 3E_sI_s/L_s (pinned far end): vertically M_A = M_B = qL²/12 ·
// k/(k + 2EI/L) = qL²/20 = 18.0 kNm and 27.0 kNm at midspan (slope-deflection); horizontally a
// pinned span, 0 at the ends and qL²/8 = 18.0 kNm at midspan. The document is saved with its
// freedoms as an earlier version wrote them (rotation in the horizontal plane locked) and opened:
// the freedom records show their type's, without counting as an edit, and the run takes them.
TEST_F(BeamAnalysisTest, SpringAndColumnHoldTheVerticalPlaneOnly)
{
    constexpr double L = 6000.0, q = 10.0, qy = 4.0;
    AddSpans({static_cast<float>(L)});
    SetSupport(0, CKnuteOpplKBElem::spring);
    Node(0)->SetFieldFloat(static_cast<float>(3.0 * E * I / L), CKnuteOpplKBElem::fieldSpring);
    auto* column = dynamic_cast<CSoylOpplKsElem*>(
        CKsRecordList::GetAt(root->GetList(KsList::columnGeometries)->AddTail(nullptr)));
    ASSERT_NE(column, nullptr);
    column->SetFieldFloat(static_cast<float>(E), CSoylOpplKsElem::fieldModulus);
    column->SetFieldFloat(static_cast<float>(I), CSoylOpplKsElem::fieldI);
    column->SetFieldFloat(static_cast<float>(L), CSoylOpplKsElem::fieldLength);
    column->SetFieldFloat(0.0f, CSoylOpplKsElem::fieldFixity);
    SetSupport(1, CKnuteOpplKBElem::columnBelow);
    Node(1)->ChangeFieldRecord(column, viewEdit, nullptr, CKnuteOpplKBElem::fieldColumnBelow);
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, static_cast<float>(q));
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, static_cast<float>(qy), 0.0f, CEnkLastKsRec::directionY);
    AddUnitCombinations(loadCase);
    Settings()->SetFieldInt(1, CStaBjeBerRec::fieldPlanes);
    for (int j = 0; j < 2; ++j) {
        CKBYtreFriRec* freedoms = Node(j)->GetFreedomRecord();
        ASSERT_NE(freedoms, nullptr);
        EXPECT_EQ(freedoms->GetFieldString(CKBYtreFriRec::fieldDisplay), "X  X  X  X  _  _");
        freedoms->SetFieldInt(1, CYtreFriRec::fieldRz);
        freedoms->SetFieldString("X  X  X  X  X  _", CKBYtreFriRec::fieldDisplay);
    }

    char pattern[] = "/tmp/ks-planes-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/bjelke.ksn";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CTovDocument opened;
    auto* read = new CStatBjelkKsRec;
    opened.SetRootRecord(read);
    read->CreateSubLists();
    const bool ok = opened.OnOpenDocument(path);
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(ok);
    root = read;
    for (int j = 0; j < 2; ++j) {
        SCOPED_TRACE(j);
        CKBYtreFriRec* freedoms = Node(j)->GetFreedomRecord();
        ASSERT_NE(freedoms, nullptr);
        EXPECT_EQ(freedoms->GetFieldInt(CYtreFriRec::fieldRz), 0);
        EXPECT_EQ(freedoms->GetFieldString(CKBYtreFriRec::fieldDisplay), "X  X  X  X  _  _");
    }
    EXPECT_FALSE(opened.IsModified()) << "bringing the freedoms up to date is no edit";

    uls = dynamic_cast<CKombKBRec*>(root->GetList(KsList::combinations)->GetRecord(0));
    ASSERT_NE(Run(), 0);
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    const double k = 3.0 * E * I / L;
    const double end = q * L * L / 12.0 * k / (k + 2.0 * E * I / L) / 1e6;   // 18.0 kNm
    const struct {
        float x;
        double my, mz;   // kNm, magnitudes
    } rows[] = {{0.0f, end, 0.0}, {3000.0f, q * L * L / 8e6 - end, qy * L * L / 8e6}, {6000.0f, end, 0.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        CTKombKBSnittRec* forces = SectionForces(0, row.x, uls);
        ASSERT_NE(forces, nullptr);
        EXPECT_NEAR(std::abs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMax)), row.my, 1e-3);
        EXPECT_NEAR(std::abs(forces->GetFieldFloat(CTKombKBSnittRec::fieldMzMax)), row.mz, 1e-3);
    }
}

namespace {
// The stored vertical moment of a combination's section: fields 2 and 3 hold its largest and
// smallest value, equal when one pattern made them.
double StoredMoment(CTKombKBSnittRec* record) { return record ? record->GetFieldFloat(2) : NAN; }
}

// Stored signs: a hogging moment is positive and a sagging one negative (the tables show them
// negated), a downward deflection is negative, and a compressive axial force negative.

// Propped cantilever L = 5000 mm, fixed at A, pinned at B, q = 12 kN/m: R_A = 5qL/8 = 37.5 kN,
// R_B = 3qL/8 = 22.5 kN, M_A = −qL²/8 = −37.5 kNm; M(x) = R_B·(L − x) − q(L − x)²/2 from B, its
// largest sagging value 9qL²/128 = 21.09 kNm; w(x) = q x² (L − x)(3L − 2x) / (48EI) from A.
TEST_F(BeamAnalysisTest, ProppedCantileverMatchesTheClosedForms)
{
    AddSpans({5000.0f});
    SetSupport(0, CKnuteOpplKBElem::fixed);
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 12.0f);
    AddUnitCombinations(loadCase);
    ASSERT_NE(Run(), 0);
    ASSERT_TRUE(sink.messages.empty());

    EXPECT_NEAR(SupportForces(0, uls)->GetFieldFloat(3), 37.5, 1e-3);
    EXPECT_NEAR(SupportForces(1, uls)->GetFieldFloat(3), 22.5, 1e-3);
    EXPECT_NEAR(SupportForces(0, uls)->GetFieldFloat(1), 37.5, 1e-3);  // hogging, shown −37.5

    const double q = 12.0, L = 5000.0;
    CKsRecordList* sections = Span(0)->GetList(KsList::sections);
    ASSERT_GT(sections->GetCount(), 10);
    double largestSagging = 0.0;
    for (int i = 0; i < sections->GetCount(); ++i) {
        auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i));
        float x = 0;
        auto* forces = dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(uls, -1, x));
        const double b = (L - x) / 1000.0;                // m from B
        const double sagging = 22.5 * b - q * b * b / 2;  // kNm
        SCOPED_TRACE(x);
        EXPECT_NEAR(forces->GetFieldFloat(2), -sagging, 1e-3);
        EXPECT_NEAR(forces->GetFieldFloat(4), q * b - 22.5, 1e-3) << "shear";
        largestSagging = std::max(largestSagging, sagging);
        // Exact at every section (the supports' 0 within a millionth of the largest, qL⁴/(185EI)).
        const double w = q * x * x * (L - x) * (3 * L - 2 * x) / (48.0 * E * I);
        auto* displacement = dynamic_cast<CTverrForskyKBRec*>(section->FindCombinationDisplacement(sls));
        EXPECT_NEAR(displacement->GetFieldFloat(1), -w, 1e-6 * std::max(w, 1e-3 * q * std::pow(L, 4) / (185.0 * E * I)));
    }
    EXPECT_NEAR(largestSagging, 9.0 * q * 25.0 / 128.0, 0.1);

    // The one ultimate combination is its own envelope: the extremes of a section and the span
    // summary (largest sagging and where, the end moments and shears) take its values.
    float x = 0;
    auto* atRoot = dynamic_cast<CTExtrKBSnittRec*>(Span(0)->FindNearestSection(0.0f)->FindSectionForces(
        nullptr, KsCalcType::extremesUltimate, x));
    ASSERT_NE(atRoot, nullptr);
    EXPECT_NEAR(atRoot->GetFieldFloat(2), 37.5, 1e-3);
    EXPECT_NEAR(atRoot->GetFieldFloat(3), 37.5, 1e-3);
    auto* summary = dynamic_cast<CFeltKreftKBRec*>(Span(0)->GetList(KsList::spanForces)->GetRecord(0));
    ASSERT_NE(summary, nullptr);
    // The span's largest sagging moment where the shear is zero (3L/8 from B), not at a section.
    EXPECT_NEAR(summary->GetFieldFloat(2), -9.0 * q * 25.0 / 128.0, 1e-4);
    EXPECT_NEAR(summary->GetFieldFloat(1), 5000.0 * 5.0 / 8.0, 0.5);
    EXPECT_NEAR(summary->GetFieldFloat(3), 37.5, 1e-3);   // moment at A
    EXPECT_NEAR(summary->GetFieldFloat(4), 37.5, 1e-3);   // shear at A
    EXPECT_NEAR(summary->GetFieldFloat(5), 0.0, 1e-3);    // moment at B
    EXPECT_EQ(summary->GetFieldString(7), "  ");
}

// Three equal spans L = 4000 mm with P = 50 kN at each midspan (beam tables): end reactions
// 0.35P = 17.5 kN, inner 1.15P = 57.5 kN, support moments −0.15PL = −30 kNm, end-span moment
// under the load 0.175PL = 35 kNm.
TEST_F(BeamAnalysisTest, ThreeSpansWithPointLoadsMatchTheBeamTables)
{
    AddSpans({4000.0f, 4000.0f, 4000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    for (int i = 0; i < 3; ++i)
        AddLoad(loadCase, CEnkLastKsRec::kindPoint, i, 50.0f, 2000.0f);
    AddUnitCombinations(loadCase);
    ASSERT_NE(Run(), 0);

    const double reactions[] = {17.5, 57.5, 57.5, 17.5};
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(SupportForces(j, uls)->GetFieldFloat(3), reactions[j], 1e-3) << j;
    EXPECT_NEAR(StoredMoment(SectionForces(0, 4000.0f, uls)), 30.0, 1e-3);
    EXPECT_NEAR(StoredMoment(SectionForces(2, 0.0f, uls)), 30.0, 1e-3);
    // Under the loads the sections stand a fraction of a millimetre beside them: the moment at
    // the section's own position: 0.35P·x in the end span and −0.15PL + 0.5P·x in the middle one,
    // less P·(x − L/2) beyond the load.
    for (int span = 0; span < 2; ++span) {
        float x = 0;
        CTKombKBSnittRec* under = SectionForces(span, 2000.0f, uls);
        Span(span)->FindNearestSection(2000.0f)->FindSectionForces(uls, -1, x);
        const double beyond = x > 2000.0f ? 50.0 * (x - 2000.0) / 1000.0 : 0.0;
        const double expected = (span == 0 ? 17.5 * x / 1000.0 : -30.0 + 25.0 * x / 1000.0) - beyond;
        EXPECT_NEAR(x, 2000.0, 1.0);
        EXPECT_NEAR(StoredMoment(under), -expected, 1e-3) << span;
    }
}

// A run with the input unchanged keeps the sections of the last one, with the same results; a
// moved point load or a new length subdivides again: the sections then bracket the load where it
// is now, not where it was, and reach the new end.
TEST_F(BeamAnalysisTest, SectionsAreMadeAgainOnlyWhenTheirInputChanges)
{
    AddSpans({4000.0f, 4000.0f, 4000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    std::vector<CKsRecord*> loads;
    for (int i = 0; i < 3; ++i)
        loads.push_back(AddLoad(loadCase, CEnkLastKsRec::kindPoint, i, 50.0f, 2000.0f));
    AddUnitCombinations(loadCase);
    auto sections = [&](int span) {
        std::vector<std::pair<CKsRecord*, float>> out;
        CKsRecordList* list = Span(span)->GetList(KsList::sections);
        for (int i = 0; i < list->GetCount(); ++i)
            out.emplace_back(list->GetRecord(i), list->GetRecord(i)->GetFieldFloat(CKsTverrElem::fieldPosition));
        return out;
    };
    auto brackets = [&](int span, float x) {
        bool before = false, after = false;
        for (const auto& [record, position] : sections(span)) {
            before = before || (position < x && position >= x - 0.4f);
            after = after || (position > x && position <= x + 0.4f);
        }
        return before && after;
    };
    ASSERT_NE(Run(), 0);
    const auto first = sections(0);
    const float moment = StoredMoment(SectionForces(0, 4000.0f, uls));
    EXPECT_NEAR(moment, 30.0, 1e-3);

    ASSERT_NE(Run(), 0);
    EXPECT_EQ(sections(0), first);
    EXPECT_EQ(StoredMoment(SectionForces(0, 4000.0f, uls)), moment);
    EXPECT_NEAR(SupportForces(0, uls)->GetFieldFloat(3), 17.5, 1e-3);

    loads[0]->SetFieldFloat(1000.0f, CEnkLastKsRec::fieldX1);
    ASSERT_NE(Run(), 0);
    EXPECT_TRUE(brackets(0, 1000.0f));
    EXPECT_FALSE(brackets(0, 2000.0f));
    EXPECT_TRUE(brackets(1, 2000.0f));

    Span(2)->ChangeFieldFloat(5000.0f, KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView, nullptr,
                              CStavKsElem::fieldLength);
    ASSERT_NE(Run(), 0);
    EXPECT_FLOAT_EQ(sections(2).back().second, 5000.0f);
    EXPECT_TRUE(brackets(2, 2000.0f));
}

// Supports that are not simple: a rotational spring of 3EI/L at A of a 6000 mm span under
// 10 kN/m gives M_A = −qL²/16 = −22.5 kNm, all of it taken by the spring; a cantilever of
// 3000 mm with 20 kN at its tip gives −60 kNm at the root and a tip deflection PL³/(3EI); a hinge
// over the middle support of two 6000 mm spans leaves two simply supported spans (qL²/8 = 45 kNm,
// 5qL⁴/(384EI)).
TEST_F(BeamAnalysisTest, SpringCantileverAndHingeMatchTheClosedForms)
{
    {
        SCOPED_TRACE("spring");
        AddSpans({6000.0f});
        SetSupport(0, CKnuteOpplKBElem::spring);
        Node(0)->SetFieldFloat(static_cast<float>(3.0 * E * I / 6000.0), CKnuteOpplKBElem::fieldSpring);
        CLastKBRec* loadCase = AddLoadCase();
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
        AddUnitCombinations(loadCase);
        ASSERT_NE(Run(), 0);
        EXPECT_NEAR(StoredMoment(SectionForces(0, 0.0f, uls)), 22.5, 1e-2);
        EXPECT_NEAR(SupportForces(0, uls)->GetFieldFloat(1), 22.5, 1e-2);
        EXPECT_NEAR(SupportForces(0, uls)->GetFieldFloat(11), 22.5, 1e-2);  // into the spring
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("cantilever");
        AddSpans({3000.0f});
        SetSupport(0, CKnuteOpplKBElem::fixed);
        SetSupport(1, CKnuteOpplKBElem::cantilever);
        CLastKBRec* loadCase = AddLoadCase();
        AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 20.0f, 3000.0f);
        AddUnitCombinations(loadCase);
        ASSERT_NE(Run(), 0);
        EXPECT_NEAR(StoredMoment(SectionForces(0, 0.0f, uls)), 60.0, 1e-3);
        const double tip = 20000.0 * std::pow(3000.0, 3) / (3.0 * E * I);  // 8.571 mm
        auto* node = dynamic_cast<CKnutKForskyKBRec*>(Node(1)->FindCombinationDisplacement(sls));
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->GetFieldFloat(6), -tip, 1e-3 * tip);
        EXPECT_NEAR(SectionDisplacement(0, 3000.0f, sls)->GetFieldFloat(2), -tip, 1e-3 * tip);
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("hinge");
        AddSpans({6000.0f, 6000.0f});
        CKsRecordList* segments = Span(0)->GetList(KsList::segments);
        segments->GetRecord(segments->GetCount() - 1)->SetFieldInt(1, CStavAvsVariabRec::fieldHinge);
        CLastKBRec* loadCase = AddLoadCase();
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
        AddUnitCombinations(loadCase);
        ASSERT_NE(Run(), 0);
        const double w = 5.0 * 10.0 * std::pow(6000.0, 4) / (384.0 * E * I);  // 8.036 mm
        for (int span = 0; span < 2; ++span) {
            EXPECT_NEAR(StoredMoment(SectionForces(span, 3000.0f, uls)), -45.0, 1e-3) << span;
            EXPECT_NEAR(SectionDisplacement(span, 3000.0f, sls)->GetFieldFloat(1), -w, 1e-6 * w) << span;
        }
        EXPECT_NEAR(StoredMoment(SectionForces(0, 6000.0f, uls)), 0.0, 1e-3);
        EXPECT_NEAR(SupportForces(1, uls)->GetFieldFloat(3), 60.0, 1e-3);
    }
}

// Second order, initial curvature off: a simply supported 6000 mm beam-column under q = 10 kN/m
// and P = 1000 kN compression has the midspan moment q·EI/P·(sec(kL/2) − 1), k = √(P/EI)
// (Timoshenko & Gere), 54.73 kNm against 45.0 kNm in first order. Beyond its Euler load
// π²EI/L² = 5757 kN the run fails with the buckling message, and the input stays as it was.
TEST_F(BeamAnalysisTest, SecondOrderAmplifiesTheMomentAndRefusesBuckling)
{
    AddSpans({6000.0f});
    SetSupport(1, CKnuteOpplKBElem::roller);
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    CKsRecord* axial = AddLoad(loadCase, CEnkLastKsRec::kindAxial, 0, -1000.0f, 6000.0f);
    AddUnitCombinations(loadCase);

    const double P = 1e6, L = 6000.0, q = 10.0;
    const double kHalf = std::sqrt(P / (E * I)) * L / 2.0;
    const double amplified = q * E * I / P * (1.0 / std::cos(kHalf) - 1.0) / 1e6;  // kNm
    ASSERT_NEAR(amplified, 54.73, 0.01);

    ASSERT_NE(Run(), 0);
    EXPECT_NEAR(StoredMoment(SectionForces(0, 3000.0f, uls)), -45.0, 1e-3);
    EXPECT_NEAR(SectionForces(0, 3000.0f, uls)->GetFieldFloat(6), -1000.0, 1e-2);  // N

    Settings()->SetFieldInt(1, CStaBjeBerRec::fieldSecondOrder);
    EXPECT_EQ(Run(), CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid | CStaBjeBerRec::secondOrder);
    EXPECT_NEAR(StoredMoment(SectionForces(0, 3000.0f, uls)), -amplified, 0.005 * amplified);

    const double euler = std::numbers::pi * std::numbers::pi * E * I / (L * L);  // N
    axial->SetFieldFloat(static_cast<float>(-1.5 * euler / 1000.0), CEnkLastKsRec::fieldValue);
    const std::string before = Snapshot();
    sink.messages.clear();
    EXPECT_EQ(Run(), 0);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.front().text, KsStringTable::Load(1862));
    EXPECT_EQ(Snapshot(), before);
    for (int list : {KsList::loadCopies, KsList::combinationCopies, KsList::elementCopies, KsList::nodeCopies})
        EXPECT_EQ(root->GetList(list)->GetCount(), 0) << list;
    EXPECT_FALSE(root->IsBusy());
}

// Two span-wise imposed cases loaded on all three spans, each choice 1.5 or 0: 2³ · 2³ = 64
// patterns of one combination. The combination's entries and the load copies are as before, the
// envelope spans the patterns: over the first inner support the largest hogging comes from both
// cases on the two spans beside it, the smallest (a sagging moment) from both on the far span.
TEST_F(BeamAnalysisTest, SpanwiseCasesArePatternedAndLeaveTheCombinationAsItWas)
{
    AddSpans({5000.0f, 5000.0f, 5000.0f});
    CLastKBRec* first = AddLoadCase();
    CLastKBRec* second = AddLoadCase();
    for (int span = 0; span < 3; ++span) {
        AddLoad(first, CEnkLastKsRec::kindUniform, span, 10.0f);
        AddLoad(second, CEnkLastKsRec::kindPoint, span, 20.0f, 2500.0f);
    }
    uls = AddCombination(KsCalcType::ultimate, {{first, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f},
                                                {second, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    const std::string before = Snapshot();
    ASSERT_EQ(Run(), CStaBjeBerRec::staticsValid);
    EXPECT_EQ(root->GetPatternCounter(), 64);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(root->GetList(KsList::loadCopies)->GetCount(), 0);

    // Three equal spans, moment over B (coefficients of the beam tables, L = 5 m): uniform load on
    // spans 1 and 2 −0.1167·qL², on span 3 +0.0167·qL²; midspan point loads on spans 1 and 2
    // −0.175·PL, on span 3 +0.025·PL.
    const double q = 15.0, P = 30.0, L = 5.0;
    const double largest = 0.11667 * q * L * L + 0.175 * P * L;
    const double smallest = -(0.01667 * q * L * L + 0.025 * P * L);
    CTKombKBSnittRec* overB = SectionForces(0, 5000.0f, uls);
    EXPECT_NEAR(overB->GetFieldFloat(2), largest, 0.01);
    EXPECT_NEAR(overB->GetFieldFloat(3), smallest, 0.01);
}

namespace {
std::vector<std::string> Texts(std::initializer_list<int> ids)
{
    std::vector<std::string> texts;
    for (int id : ids)
        texts.push_back(KsStringTable::Load(id));
    return texts;
}
std::vector<std::string> Shown(const KsRecordingMessageSink& sink)
{
    std::vector<std::string> texts;
    for (const auto& message : sink.messages)
        texts.push_back(message.text);
    return texts;
}
}

// Each failed check shows its message once, in the order of the checks, and nothing is
// analysed; the calculation answers no valid results.
TEST_F(BeamAnalysisTest, ValidationShowsEveryFailedCheck)
{
    AddSpans({200.0f, 6000.0f});  // default support widths of 300 mm overlap on 200 mm
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    AddUnitCombinations(loadCase);
    CKsRecord* entry = uls->GetEntries()->GetRecord(0);
    entry->SetFieldRecord(nullptr, CEnkKombKsRec::fieldLoadCase);

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Shown(sink), Texts({1815, 1813}));
    EXPECT_EQ(root->GetList(KsList::elementCopies)->GetCount(), 0);

    sink.messages.clear();
    root->GetList(KsList::combinations)->RemoveAll();
    root->GetList(KsList::loadCases)->RemoveAll();
    EXPECT_FALSE(root->Validate(2, 0));
    EXPECT_TRUE(sink.messages.empty()) << "the silent form";
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Shown(sink), Texts({1815, 1803, 1804}));
}

// The run's own messages: no ultimate combination is only a warning; displacements without a
// serviceability combination, or without valid statics, are refused with the statics kept.
TEST_F(BeamAnalysisTest, RunWarnsOfMissingCombinationKinds)
{
    AddSpans({6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    sls = AddCombination(KsCalcType::characteristic, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    EXPECT_EQ(Run(), CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid);
    EXPECT_EQ(Shown(sink), Texts({1854}));

    sink.messages.clear();
    root->GetList(KsList::combinations)->RemoveAll();
    uls = AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    EXPECT_EQ(Run(), CStaBjeBerRec::staticsValid);
    EXPECT_EQ(Shown(sink), Texts({1855}));

    sink.messages.clear();
    sls = AddCombination(KsCalcType::characteristic, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldStatics);
    document.SetCalcState(0);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Shown(sink), Texts({1858}));
}

namespace {
// Stands in for the calculation dialog whose Cancel is pressed when a combination begins.
class CancelAtCombination : public KsCalcProgress {
public:
    void ProcessOneEvent() override {}
    void SetProgressText(const std::string& text) override
    {
        if (text.find("kombinasjon") != std::string::npos)
            throw KsUserException();
    }
};
}

// A cancel leaves the calculation through its exception: the working lists are empty and the
// root no longer busy, so the input can be edited and calculated again.
TEST_F(BeamAnalysisTest, CancelLeavesNoWorkingCopies)
{
    AddSpans({6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddUnitCombinations(loadCase);
    CancelAtCombination cancel;
    SetCalcProgressWindow(&cancel);
    EXPECT_THROW(root->Analyze(false, false, 0), KsUserException);
    SetCalcProgressWindow(nullptr);
    for (int list : {KsList::loadCopies, KsList::combinationCopies, KsList::elementCopies, KsList::nodeCopies})
        EXPECT_EQ(root->GetList(list)->GetCount(), 0) << list;
    EXPECT_FALSE(root->IsBusy());
    EXPECT_NE(Run(), 0);
}

// Supports that hold only the rotation about y pass the count of restraints but leave the beam
// free to move up and down: the bending system is singular, the run fails with the solver's
// message and the input stays as it was.
TEST_F(BeamAnalysisTest, MechanismFailsWithTheSingularMessage)
{
    AddSpans({6000.0f});
    for (int j = 0; j < 2; ++j) {
        SetSupport(j, CKnuteOpplKBElem::userDefined);
        CKBYtreFriRec* freedoms = Node(j)->GetFreedomRecord();
        freedoms->SetFieldInt(0, CYtreFriRec::fieldFz);
        freedoms->SetFieldInt(1, CYtreFriRec::fieldRy);
    }
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddUnitCombinations(loadCase);
    const std::string before = Snapshot();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Shown(sink), Texts({1860}));
    EXPECT_EQ(Snapshot(), before);
}

// A geometry stored without a second moment of area (past the input limits, as a read file may
// hold one) is named with the missing-geometry message; nothing is analysed or lost.
TEST_F(BeamAnalysisTest, AGeometryWithoutStiffnessIsNamed)
{
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddUnitCombinations(loadCase);
    root->GetList(KsList::geometries)->GetRecord(0)->SetFieldFloat(0.0f, CTGeomKsRec::fieldI);
    const std::string before = Snapshot();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Shown(sink), Texts({1807}));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(root->GetList(KsList::elementCopies)->GetCount(), 0);
}

// A file whose nodes and supports lack their extremes records (a file written by hand or by a
// program that stored none) gets them back when it is opened, and calculates: the reaction at
// the inner support of two equal spans under 10 kN/m is 10qL/8 = 75 kN in the extremes too.
TEST_F(BeamAnalysisTest, AFileWithoutNodeExtremesCalculates)
{
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    AddUnitCombinations(loadCase);
    for (int j = 0; j < 3; ++j)
        for (int list : {KsList::nodeExtremes, KsList::supportExtremes}) {
            ASSERT_NE(Node(j)->GetList(list), nullptr);
            Node(j)->GetList(list)->RemoveAll();
        }

    char pattern[] = "/tmp/ks-extremes-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/bjelke.ksn";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CTovDocument opened;
    auto* read = new CStatBjelkKsRec;
    opened.SetRootRecord(read);
    read->CreateSubLists();
    const bool ok = opened.OnOpenDocument(path);
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(ok);
    ASSERT_EQ(read->GetList(KsList::nodes)->GetCount(), 3);
    ASSERT_EQ(read->GetList(KsList::spans)->GetCount(), 2);

    auto* node = dynamic_cast<CKnuteOpplKBElem*>(read->GetList(KsList::nodes)->GetRecord(1));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetList(KsList::nodeExtremes)->GetCount(), 2);
    EXPECT_EQ(node->GetList(KsList::supportExtremes)->GetCount(), 2);
    EXPECT_FALSE(opened.IsModified()) << "restoring the records is no edit";

    auto* settings = dynamic_cast<CStaBjeBerRec*>(read->GetList(KsList::calcSettings)->GetRecord(0));
    int state = 0;
    {
        KsScopedMessageSink scope(&sink);
        state = settings->Run();
    }
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_EQ(state, CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid);
    auto* extremes = dynamic_cast<COpplExtKreftKBRec*>(node->GetList(KsList::supportExtremes)->GetRecord(0));
    ASSERT_NE(extremes, nullptr);
    EXPECT_NEAR(extremes->GetFieldFloat(3), 75.0, 1e-3);
}

// The largest sagging moment beside a point load, where the shear is zero between the section
// just past the load and the next one. A propped cantilever of 5400 mm (fixed at one end, on a
// roller at the other) under q = 20 kN/m and P = 32 kN at 2750 mm from the fixed end; the prop's
// reaction R = 3qL/8 + P·a²(3L − a)/(2L³) (beam tables), the moment at ξ from the prop
// R·ξ − qξ²/2 beyond the load, largest at ξ₀ = R/q with R²/(2q) (here 64.605 kNm, 2541.8 mm from
// the prop, 208 mm past the load). Either way round, so that the maximum lies on either side of
// the load. The sections alone read at least 0.1 % less; the run's value within 0.01 %.
TEST_F(BeamAnalysisTest, TheSpanMomentBesideAPointLoadIsFoundWhereTheShearIsZero)
{
    constexpr double L = 5.4, q = 20, P = 32, a = 2.75;   // m, kN/m, kN
    const double R = 3 * q * L / 8 + P * a * a * (3 * L - a) / (2 * L * L * L);
    const double xi0 = R / q, peak = R * R / (2 * q);
    ASSERT_LT(xi0, L - a) << "the maximum lies between the load and the prop";
    for (const bool fixedAtStart : {true, false}) {
        SCOPED_TRACE(fixedAtStart ? "fixed at the start" : "fixed at the end");
        if (!fixedAtStart) {
            TearDown();
            SetUp();
        }
        AddSpans({5400.0f});
        SetSupport(fixedAtStart ? 0 : 1, CKnuteOpplKBElem::fixed);
        SetSupport(fixedAtStart ? 1 : 0, CKnuteOpplKBElem::roller);
        CLastKBRec* loadCase = AddLoadCase();
        AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, static_cast<float>(q));
        AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, static_cast<float>(P), static_cast<float>(1000 * (fixedAtStart ? a : L - a)));
        AddUnitCombinations(loadCase);
        ASSERT_NE(Run(), 0);
        // x from the span's start (m) to ξ from the prop.
        auto xi = [&](double x) { return fixedAtStart ? L - x : x; };
        auto moment = [&](double x) {
            const double e = xi(x);
            return R * e - q * e * e / 2 - (e > L - a ? P * (e - (L - a)) : 0.0);
        };
        double atSections = 0;
        for (int i = 0; i < Span(0)->GetList(KsList::sections)->GetCount(); ++i)
            atSections = std::max(atSections, moment(Span(0)->GetSection(i)->GetPosition() / 1000));
        ASSERT_LT(atSections, peak * (1 - 0.001)) << "the sections alone miss the maximum";
        CKsRecord* summary = Span(0)->GetList(KsList::spanForces)->GetRecord(2);
        EXPECT_NEAR(-summary->GetFieldFloat(CFeltKreftKBRec::fieldSpanMoment), peak, 1e-4 * peak);
        const double x0 = fixedAtStart ? L - xi0 : xi0;
        EXPECT_NEAR(summary->GetFieldFloat(CFeltKreftKBRec::fieldMomentPosition), 1000 * x0, 2.0);
    }
}

// A file whose spans lack their span-force summaries (list 124) gets them back when it is
// opened, the two envelope records first and one per combination, without counting as an edit,
// and calculates: the largest span moment of two equal spans under 10 kN/m is 9qL²/128 =
// 25.3125 kNm at 3L/8 = 2250 mm from the end support.
TEST_F(BeamAnalysisTest, AFileWithoutSpanForceSummariesCalculates)
{
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    AddUnitCombinations(loadCase);
    // The first span lacks all of them, the second its combination records only.
    Span(0)->GetList(KsList::spanForces)->RemoveAll();
    CKsRecordList* second = Span(1)->GetList(KsList::spanForces);
    ASSERT_EQ(second->GetCount(), 4);
    second->RemoveAtIndex(3);
    second->RemoveAtIndex(2);

    char pattern[] = "/tmp/ks-span-forces-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/bjelke.ksn";
    ASSERT_TRUE(document.OnSaveDocument(path));
    CTovDocument opened;
    auto* read = new CStatBjelkKsRec;
    opened.SetRootRecord(read);
    read->CreateSubLists();
    const bool ok = opened.OnOpenDocument(path);
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(ok);
    CKsRecordList* spans = read->GetList(KsList::spans);
    ASSERT_EQ(spans->GetCount(), 2);
    CKsRecordList* combinations = read->GetList(KsList::combinations);
    ASSERT_EQ(combinations->GetCount(), 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        CKsRecordList* summaries = dynamic_cast<CStavKsElem*>(spans->GetRecord(k))->GetList(KsList::spanForces);
        ASSERT_EQ(summaries->GetCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(summaries->GetRecord(i)->GetFieldRecord(CKsResultRefRec::fieldSource),
                      i < 2 ? nullptr : combinations->GetRecord(i - 2))
                << i;
    }
    EXPECT_FALSE(opened.IsModified()) << "restoring the records is no edit";

    auto* settings = dynamic_cast<CStaBjeBerRec*>(read->GetList(KsList::calcSettings)->GetRecord(0));
    int state = 0;
    {
        KsScopedMessageSink scope(&sink);
        state = settings->Run();
    }
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_EQ(state, CStaBjeBerRec::staticsValid | CStaBjeBerRec::displacementsValid);
    CKsRecordList* summaries = dynamic_cast<CStavKsElem*>(spans->GetRecord(0))->GetList(KsList::spanForces);
    for (int i = 0; i < summaries->GetCount(); ++i) {
        SCOPED_TRACE(i);
        CKsRecord* summary = summaries->GetRecord(i);
        EXPECT_NEAR(summary->GetFieldFloat(CFeltKreftKBRec::fieldSpanMoment), -25.3125, 1e-4);
        EXPECT_NEAR(summary->GetFieldFloat(CFeltKreftKBRec::fieldMomentPosition), 2250.0, 0.5);
    }
}
