// Lateral-torsional buckling of a member with a free end (a built-in cantilever, an overhang
// beyond the last support) through the program's calculation: by default it takes twice its
// length as its lateral-torsional length, with C1 = 1, and the M_cr and M_b,Rd its check uses stay
// at or below those of the elastic critical moment of the member, from the Rayleigh-Ritz
// solution of CantileverCriticalMoment.h with the published section constants (IPE 300: I_z =
// 603.8 cm⁴, I_t = 20.12 cm⁴, I_w = 125.9·10³ cm⁶, W_pl,y = 628.4 cm³; HE 200 B: I_z = 2003 cm⁴,
// I_t = 59.28 cm⁴, I_w = 171.1·10³ cm⁶, W_pl,y = 642.5 cm³) and E, G of the document's S355.

#include "CantileverCriticalMoment.h"
#include "BeamFixture.h"
#include "DesignRunFixture.h"
#include "VertraFixture.h"
#include "VertraModel.h"

#include "CapacityRecords.h"
#include "CheckResults.h"
#include "EnkLastKsRec.h"
#include "KnuteOpplStlBList.h"
#include "KombStlBjRec.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "KsReportTables.h"
#include "LasterKBList.h"
#include "StaalMatKsRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StavKBList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {
using vertratest::VertraTest;
using vertratest::userEdit;

constexpr double pi = 3.14159265358979323846;
constexpr int gradeS355 = 3;
constexpr double fy = 355e3;  // kN/m², t ≤ 40 mm

// The published constants (m⁴, m⁶, m³) and the height (m) of a rolled I-section.
struct Section {
    const char* name;
    int table;  // the shipped table's kind: 4 IPE, 1 HE B
    double iz, it, iw, wpl, h;
};
const Section ipe300{"IPE300", 4, 603.8e-8, 20.12e-8, 125.9e-9, 628.4e-6, 0.300};
const Section heb200{"HE200B", 1, 2003e-8, 59.28e-8, 171.1e-9, 642.5e-6, 0.200};

// M_cr = π²EI_z/L²·√(I_w/I_z + L²GI_t/(π²EI_z)) (kNm), C1 = 1, z_g = 0.
double UniformCritical(const Section& s, double e, double g, double l)
{
    return pi * pi * e * s.iz / (l * l) * std::sqrt(s.iw / s.iz + l * l * g * s.it / (pi * pi * e * s.iz));
}

// M_b,Rd = χ_LT·W_pl·f_y/γ_M1 (kNm) of EN 1993-1-1 (6.57) for a rolled I with h/b ≤ 2 (curve b,
// α_LT 0.34, λ̄_LT,0 0.4, β 0.75), γ_M1 = 1.0, k_c = 1 (f = 1).
double BucklingResistance(const Section& s, double mcr)
{
    const double lambda = std::sqrt(s.wpl * fy / mcr);
    if (lambda <= 0.4)
        return s.wpl * fy;
    const double phi = 0.5 * (1 + 0.34 * (lambda - 0.4) + 0.75 * lambda * lambda);
    const double chi = std::min({1.0, 1 / (phi + std::sqrt(phi * phi - 0.75 * lambda * lambda)), 1 / (lambda * lambda)});
    return chi * s.wpl * fy;
}

class CantileverTest : public vertratest::DesignRunFixture {
protected:

    // Spans typed in a view (each takes its length as its lateral-torsional length), the
    // supports by node, the section on every span, S355, annex 0, "Plastisk"; one load case in
    // one ultimate combination at factor 1.0.
    void Build(const Section& section, const std::vector<float>& spans, const std::vector<int>& supports)
    {
        for (float length : spans)
            beam.AppendSpan(length);
        for (std::size_t j = 0; j < supports.size(); ++j)
            beam.SetSupport(static_cast<int>(j), supports[j]);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(section.table, section.name)));
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (std::size_t i = 0; i < spans.size(); ++i)
            members->AssignGeometry(beam.Span(static_cast<int>(i)), geometry);
        load = beam.AddLoadCase("Nyttelast");
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        uls->SetFieldString("Brudd", CKombKsRec::fieldName);
        auto* settings = List(KsList::calcSettings)->GetRecord(0);
        settings->ChangeFieldInt(0, userEdit, nullptr, CStaBjeBerRec::fieldDisplacements);
        settings->ChangeFieldInt(1, userEdit, nullptr, CStalBjeBerRec::fieldDesign);
        settings->ChangeFieldInt(CStalBjeBerRec::methodPlastic, userEdit, nullptr, CStalBjeBerRec::fieldMethod);
    }
    void Calculate()
    {
        const int state = doc->OnCalculate();
        std::vector<std::string> texts;
        for (const auto& m : messages.messages)
            texts.push_back(m.text);
        ASSERT_TRUE(state & CStalBjUtsRec::designValid) << state << ::testing::PrintToString(texts);
    }
    CStalBjelkStavElem* Member(int i) { return dynamic_cast<CStalBjelkStavElem*>(beam.Span(i)); }
    CKsRecord* Result(int i) { return Member(i)->FindResult(uls); }
    double Mcr(int i) { return Result(i)->GetFieldFloat(CStalKapStavResult::fieldMcr); }
    double E() { return 1000.0 * root->GetMaterialRecord()->GetElasticModulus(false); }
    double G() { return 1000.0 * root->GetMaterialRecord()->GetShearModulus(false); }
    cantileverlt::Beam Line(const Section& s)
    {
        cantileverlt::Beam b;
        b.eiz = E() * s.iz;
        b.git = G() * s.it;
        b.eiw = E() * s.iw;
        return b;
    }

    // The listing of what the print writes into a report of its own.
    static std::string Listing(const std::function<void(KsPrintTables&)>& print)
    {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        CTovPrintFile file;
        EXPECT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        {
            KsReportTables tables(file);
            print(tables);
        }
        file.Finish();
        std::string listing;
        EXPECT_TRUE(KsPrint::Dump(*file.Target(), listing));
        return listing;
    }
    static void ExpectInOrder(const std::string& listing, const std::vector<std::string>& texts)
    {
        std::size_t last = 0;
        for (const std::string& t : texts) {
            SCOPED_TRACE(t);
            const std::size_t at = listing.find("\"" + t + "\"", last);
            ASSERT_NE(at, std::string::npos) << listing;
            last = at + 1;
        }
    }

    CLastKBRec* load = nullptr;
    CKombKBRec* uls = nullptr;
};

}  // namespace

// The elastic solution first, against closed forms (I_w = 0, the root free to warp, IPE 300's
// EI_z and GI_t over 3 m): under a uniform moment M_cr = (π/2L)·√(EI_z·GI_t), the fork-supported
// beam of twice the length; under a tip load at the shear centre P_cr = 4.013·√(EI_z·GI_t)/L²
// (Timoshenko and Gere, Theory of Elastic Stability, 2nd ed., 6.4). Then the mesh: 20 and 40
// elements per metre agree to 1e-5 on the built-in IPE 300 under a tip load on the top flange.
TEST(CantileverCriticalMoment, MatchesTheClosedFormsOfACantilever)
{
    cantileverlt::Beam b;
    b.eiz = 210e6 * ipe300.iz;
    b.git = 81e6 * ipe300.it;
    b.length = 3.0;
    b.builtIn = true;
    b.warpingHeld = false;
    const double root = std::sqrt(b.eiz * b.git);
    EXPECT_NEAR(cantileverlt::CriticalFactor(b, [](double) { return 1.0; }, 0.0), pi / (2 * 3.0) * root, 1e-6 * root);
    const double tipLoad = cantileverlt::CriticalFactor(b, [](double x) { return -(3.0 - x); }, 0.0);
    EXPECT_NEAR(tipLoad, 4.013 * root / 9.0, 2e-4 * tipLoad);

    b.eiw = 210e6 * ipe300.iw;
    b.warpingHeld = true;
    auto top = [&](int perMetre) {
        return cantileverlt::CriticalFactor(b, [](double x) { return -(3.0 - x); }, ipe300.h / 2, perMetre);
    };
    EXPECT_NEAR(top(20), top(40), 1e-5 * top(40));
}

// The four members of the issue, each through a run of its document. By default the free-end
// member takes L_LT = 2L (M_cr to the hand formula within 1 %, the table's constants with their
// fillets), is checked, and its M_cr and M_b,Rd stay at or below those of the built-in
// cantilever's elastic critical moment (warping held at the root, the load at the top flange,
// h/2 above the shear centre, where there is a tip load). At L_LT = L the check read 250.8 against
// 120.9 and 165.0 kNm for the 3 m IPE 300, and skipped the 1 m HE 200 B overhang (λ̄_LT 0.24).
// An overhang is held by the span behind it less than by a built-in root: the elastic value of the
// whole beam (forks at the supports) is lower, and the smaller M_cr of the two members meeting
// over the support, the same section, stays at or below it too.
TEST_F(CantileverTest, AFreeEndTakesTwiceItsLengthAndStaysAtOrBelowTheElasticValue)
{
    struct Row {
        const char* name;
        const Section& section;
        std::vector<float> spans;  // mm; the last is the free-end member
        bool builtIn;
        int loadKind;
        float value;               // kNm or kN at the tip
    };
    using K = CKnuteOpplKBElem;
    const Row rows[] = {
        {"3 m IPE 300 built in, tip moment", ipe300, {3000}, true, CEnkLastKsRec::kindMoment, 20},
        {"3 m IPE 300 built in, tip load", ipe300, {3000}, true, CEnkLastKsRec::kindPoint, 10},
        {"3 m IPE 300 overhang behind 3 m, tip load", ipe300, {3000, 3000}, false, CEnkLastKsRec::kindPoint, 10},
        {"1 m HE 200 B overhang behind 3 m, tip load", heb200, {3000, 1000}, false, CEnkLastKsRec::kindPoint, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        const int last = static_cast<int>(row.spans.size()) - 1;
        std::vector<int> supports(row.spans.size() + 1, K::pinned);
        if (row.builtIn)
            supports.front() = K::fixed;
        supports.back() = K::cantilever;
        Build(row.section, row.spans, supports);
        beam.AddLoad(load, row.loadKind, last, row.value, row.spans.back());
        Calculate();

        const double a = row.spans.back() / 1000.0;
        const bool moment = row.loadKind == CEnkLastKsRec::kindMoment;
        // The built-in cantilever of the member's own length: its root moment at buckling.
        cantileverlt::Beam cantilever = Line(row.section);
        cantilever.length = a;
        cantilever.builtIn = true;
        const double builtIn =
            moment ? cantileverlt::CriticalFactor(cantilever, [](double) { return 1.0; }, 0.0)
                   : a * cantileverlt::CriticalFactor(cantilever, [a](double x) { return -(a - x); }, row.section.h / 2);

        ASSERT_NE(Result(last), nullptr);
        EXPECT_EQ(Result(last)->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 1);
        const double mcr = Mcr(last);
        EXPECT_NEAR(mcr, UniformCritical(row.section, E(), G(), 2 * a), 0.01 * mcr);
        EXPECT_LE(mcr, builtIn);
        EXPECT_LE(Result(last)->GetFieldFloat(CStalKapStavResult::fieldMbRd), BucklingResistance(row.section, builtIn));
        if (row.builtIn)
            continue;
        const double s = row.spans.front() / 1000.0;
        // The span behind keeps its own length.
        EXPECT_NEAR(Mcr(0), UniformCritical(row.section, E(), G(), s), 0.01 * Mcr(0));
        cantileverlt::Beam whole = Line(row.section);
        whole.forks = {0.0, s};
        whole.length = s + a;
        const double system =
            a * cantileverlt::CriticalFactor(
                    whole, [&](double x) { return x < s ? -x * a / s : -(s + a - x); }, row.section.h / 2);
        EXPECT_LE(std::min(mcr, Mcr(0)), system);
    }
}

// A length the user types stands, 0 (braced) included; the stored field keeps what was typed or
// the member's own length, as files always held it. The report's main geometry shows the length
// the check took, the combination's factor table its C1.
TEST_F(CantileverTest, ATypedLengthStandsAndTheReportShowsTheLengthAndC1TheCheckUsed)
{
    using K = CKnuteOpplKBElem;
    Build(ipe300, {3000}, {K::fixed, K::cantilever});
    beam.AddLoad(load, CEnkLastKsRec::kindMoment, 0, 20, 3000);
    Calculate();
    EXPECT_FLOAT_EQ(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLLT), 3000.0f);
    EXPECT_NEAR(Mcr(0), UniformCritical(ipe300, E(), G(), 6.0), 0.01 * Mcr(0));
    auto* nodes = dynamic_cast<CKnuteOpplStlBList*>(List(KsList::nodes));
    ASSERT_NE(nodes, nullptr);
    auto mainGeometry = [&] { return Listing([&](KsPrintTables& file) { nodes->PrintMainGeometry(file, false); }); };
    // The flexural buckling lengths the run checked, a cantilever's 2L in both planes (the root
    // is built in): 6000.
    ExpectInOrder(mainGeometry(), {"Hovedgeometri", "L", "Llt", "Lcr,y", "Lcr,z", "3000", "6000", "6000", "6000",
                                   "Innspent"});
    auto* combinations = dynamic_cast<CKombinasjonerKBList*>(List(KsList::combinations));
    ASSERT_NE(combinations, nullptr);
    ExpectInOrder(Listing([&](KsPrintTables& file) { combinations->Print(file); }), {"Brudd", "C1", "1.00"});

    Member(0)->ChangeFieldFloat(4500, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    Calculate();
    EXPECT_NEAR(Mcr(0), UniformCritical(ipe300, E(), G(), 4.5), 0.01 * Mcr(0));
    ExpectInOrder(mainGeometry(), {"Hovedgeometri", "Llt", "3000", "4500"});

    Member(0)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    Calculate();
    EXPECT_EQ(Result(0)->GetFieldInt(CStalKapStavResultEuro::fieldLateralTorsional), 0);
    EXPECT_EQ(Result(0)->GetFieldFloat(CStalKapStavResult::fieldMaxExpressionLT), ksNotApplicable);
}
