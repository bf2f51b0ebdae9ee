// Flexural buckling of each member from the critical load of the whole line as it is built,
// through the program's calculation: every member's N_cr is the line's critical factor times its
// own compression, N_cr,i = α_cr·N_Ed,i (EN 1993-1-1 6.3.1.2, "for the relevant buckling mode"),
// and its N_b,Rd and N/N_b,Rd are EN's with that N_cr.
//
// α_cr of each line is found here from its characteristic equation: on each piece between joints
// w = A + Bx + C·sin kx + D·cos kx, k = √(α·N/EI), the joints' conditions (held, hinged, free,
// clamped; w, w', EI·w'' and the transverse force EI·w''' + N·w' continuous where nothing holds
// them) make a homogeneous system whose determinant vanishes at α_cr: its first sign change,
// bisected. Published constants, E = 210000 MPa, γ_M1 = 1.0: IPE 300 A = 53.81 cm², I_y = 8356 cm⁴,
// I_z = 603.8 cm⁴, curves a (y) and b (z); HE 200 B A = 78.08 cm², I_y = 5696 cm⁴, I_z = 2003 cm⁴,
// curves b and c. The program takes its own table's constants from the outline with its fillets:
// tolerance 0.5 % on forces and utilisations.

#include "BeamFixture.h"
#include "DesignRunFixture.h"
#include "VertraFixture.h"
#include "VertraModel.h"
#include "ColumnHand.h"
#include "CharacteristicEquation.h"
#include "CantileverCriticalMoment.h"

#include "CheckResults.h"
#include "KombStlBjRec.h"
#include "EnkLastKsRec.h"
#include "KnuteOpplStlBList.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsRecordList.h"
#include "LasterKBList.h"
#include "KsReportTables.h"
#include "KsPrinter.h"
#include "PrintedTextRuns.h"
#include "RecordingDevice.h"
#include "StaalMatKsRec.h"
#include "StaalMatEuroRec.h"
#include "StaalBjelkeKsRec.h"
#include "TGeomKsRec.h"
#include "YtreFriRec.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "DesignRun.h"
#include "KsStringTable.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsReportTables.h"
#include "StalGeomKBRec.h"
#include "StlProfil.h"
#include "StalTverrsnitt.h"
#include "StlUsymmIProfil.h"
#include "WeldedIRow.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "StavAvsVariabRec.h"
#include "StavKBList.h"
#include "YtreFriRec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
using vertratest::hand::Chi;
using namespace vertratest::line;
using vertratest::userEdit;
constexpr unsigned tableEdit = vertratest::userEdit | KsBeamChange::fromTable;
constexpr unsigned tableInsert = KsChange::fromView | KsBeamChange::fromTable;
using K = CKnuteOpplKBElem;
using R = CStalKapStavResult;
using RE = CStalKapStavResultEuro;

constexpr double pi = 3.14159265358979323846;
constexpr double e = 210000;   // MPa

struct Profile {
    const char* name;
    int table;
    double area, iy, iz, alphaY, alphaZ;   // mm², mm⁴; Table 6.2
};
const Profile ipe300{"IPE300", 4, 5381, 8356e4, 603.8e4, 0.21, 0.34};
const Profile heb200{"HE200B", 1, 7808, 5696e4, 2003e4, 0.34, 0.49};

// θ_cr of EN 1993-1-2 4.2.3.2 (γ_M,fi = 1.0): where N_fi reaches the smaller N_b,fi,t,Rd about y
// and z, λ̄_θ = λ̄·√(k_y,θ/k_E,θ) with λ̄ of the critical forces at 20 °C (kN), α = 0.65·√(235/f_y);
// by bisection to 0.01 °C.
double CriticalTemperature(double nfi, double npl, double fy, const double ncr[2])
{
    return vertratest::hand::CriticalTemperatureOf(nfi, [&](double theta) {
        return std::min(vertratest::hand::FireBucklingResistance(npl, std::sqrt(npl / ncr[0]), fy, theta),
                        vertratest::hand::FireBucklingResistance(npl, std::sqrt(npl / ncr[1]), fy, theta));
    });
}

// Published lateral-torsional constants (m⁴, m⁴, m⁶, m³) and the imperfection factor of the
// rolled profile's curve (6.3.2.3: IPE 300 h/b = 2, curve b; IPE 400 curve c).
struct LTConstants {
    double iz, it, iw, wpl, alphaLT;
};
const LTConstants ipe300LT{603.8e-8, 20.12e-8, 125.9e-9, 628.4e-6, 0.34};
const LTConstants ipe400LT{1318e-8, 51.08e-8, 490.0e-9, 1307e-6, 0.49};

// M_Ed/M_b,Rd of EN 1993-1-1 6.3.2.3 with W_pl,y (kN, m; f_y kN/m²): λ̄_LT,0 0.4, β 0.75, f of
// (6.58) 1 (k_c 1.0), γ_M1 1.0.
double LTUtilisation(double med, double mcr, const LTConstants& k, double fy)
{
    const double lambda = std::sqrt(k.wpl * fy / mcr);
    const double phi = 0.5 * (1 + k.alphaLT * (lambda - 0.4) + 0.75 * lambda * lambda);
    const double chi = 1 / (phi + std::sqrt(phi * phi - 0.75 * lambda * lambda));
    return med / (std::min({chi, 1.0, 1 / (lambda * lambda)}) * k.wpl * fy);
}

class LineBucklingTest : public vertratest::DesignRunFixture {
public:
    // Spans and supports by node, one profile on every span, the grade, annex 0, "Plastisk";
    // one load case in one ultimate combination at factor 1.0.
    void Build(const Profile& profile, int grade, const std::vector<float>& spans, const std::vector<int>& supports)
    {
        NewDocument(KsVertra::modelDesign);
        beam.root = root;
        for (float length : spans)
            beam.AppendSpan(length);
        for (std::size_t j = 0; j < supports.size(); ++j)
            beam.SetSupport(static_cast<int>(j), supports[j]);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(grade, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(profile.table, profile.name)));
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (std::size_t i = 0; i < spans.size(); ++i)
            members->AssignGeometry(beam.Span(static_cast<int>(i)), geometry);
        load = beam.AddLoadCase("Last");
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        // A fire combination of the same case at 0.4, 500 °C.
        fire = beam.AddCombination(KsCalcType::fire, {{load, CEnkKombKsRec::kindPermanent, 0.4f, 0.4f, 1.0f}});
        fire->ChangeFieldFloat(500.0f, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
        Set(CStaBjeBerRec::fieldDisplacements, 0);
        Set(CStalBjeBerRec::fieldDesign, 1);
        Set(CStaBjeBerRec::fieldPlanes, 1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
    }
    // An axial load of n kN at x (mm) along span i, along the beam's axis (a push back towards
    // the start for a positive n).
    void Push(int span, float n, float x) { beam.AddLoad(load, CEnkLastKsRec::kindAxial, span, -n, x); }
    // Node j held by nothing: "Egendefinert" with every freedom free.
    void Free(int j)
    {
        beam.SetSupport(j, K::userDefined);
        CKBYtreFriRec* freedoms = beam.Node(j)->GetFreedomRecord();
        ASSERT_NE(freedoms, nullptr);
        for (int i = 0; i < CYtreFriRec::freedomCount; ++i)
            freedoms->ChangeFieldInt(0, userEdit, nullptr, CYtreFriRec::fieldFx + i);
    }
    // A hinge in the vertical plane x (mm) along span i: the span in two segments, the first
    // released at its end.
    void HingeAt(int span, float x)
    {
        auto* segments = dynamic_cast<CStavAvsVariabList*>(beam.Span(span)->GetList(KsList::segments));
        ASSERT_NE(segments, nullptr);
        segments->InsertAfterIndex(0, nullptr, tableInsert);
        segments->GetSegment(0)->ChangeFieldFloat(x, tableEdit, nullptr, CStavAvsVariabRec::fieldX2);
        segments->GetSegment(0)->ChangeFieldInt(1, tableEdit, nullptr, CStavAvsVariabRec::fieldHinge);
    }
    void Calculate()
    {
        const int state = doc->OnCalculate();
        std::vector<std::string> texts;
        for (const auto& m : messages.messages)
            texts.push_back(m.text);
        ASSERT_TRUE(state & CStalBjUtsRec::designValid) << state << ::testing::PrintToString(texts);
    }
    // Span 0 in segments, each to its end x (mm) with its geometry, the last to the span's end.
    void Steps(const std::vector<std::pair<float, CKsRecord*>>& parts)
    {
        CKsRecordList* segments = beam.Span(0)->GetList(KsList::segments);
        ASSERT_EQ(segments->GetCount(), 1);
        float from = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            CKsRecord* segment = i == 0 ? segments->GetRecord(0) : CKsRecordList::GetAt(segments->AddTail(nullptr));
            segment->SetFieldFloat(from, CStavAvsVariabRec::fieldX1);
            segment->SetFieldFloat(parts[i].first, CStavAvsVariabRec::fieldX2);
            segment->SetFieldRecord(parts[i].second, CStavAvsVariabRec::fieldGeometry);
            segment->SetFieldRecord(parts[i].second, CStavAvsVariabRec::fieldEndGeometry);
            from = parts[i].first;
        }
    }
    CKsRecord* FirstGeometry()
    {
        return beam.Span(0)->GetList(KsList::segments)->GetRecord(0)->GetFieldRecord(CStavAvsVariabRec::fieldGeometry);
    }
    // A beam 6 m on forks of IPE 300 with its middle third IPE 400, q kN/m in the one ultimate
    // combination.
    void SteppedBeam(int grade, double q)
    {
        Build(ipe300, grade, {6000}, {K::pinned, K::roller});
        beam.AddLoad(load, CEnkLastKsRec::kindUniform, 0, static_cast<float>(q));
        List(KsList::combinations)->RemoveAtIndex(1);
        CKsRecord* ipe300Geometry = FirstGeometry();
        CKsRecord* ipe400Geometry = AddProfile(4, "IPE400");
        Steps({{1500, ipe300Geometry}, {4500, ipe400Geometry}, {6000, ipe300Geometry}});
    }
    // A geometry of the table's row besides the one Build gave every span.
    CKsRecord* AddProfile(int table, const char* name)
    {
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        EXPECT_TRUE(geometry->SetProfile(Row(table, name)));
        return geometry;
    }
    // A welded I with unequal flanges (m: depth, top flange, bottom flange, web) of a library of
    // built-up sections, its constants as that library computes them.
    CStalGeomKsRec* WeldedI(const std::string& name, float h, float bTop, float tTop, float bBottom, float tBottom,
                            float tw)
    {
        if (!library) {
            libraryDoc = std::make_unique<CTovDocument>();
            library = new CStalProfilKjoringRec;
            libraryDoc->SetRootRecord(library);
            library->CreateSubLists();
            KsOpenProfileLibraries::Add(library);
        }
        CStlUsymm_I_Profil* row = vertratest::WeldedIRow(library, name, h, bTop, tTop, bBottom, tBottom, tw);
        if (!row)
            return nullptr;
        auto* welded = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(welded);
        return welded->SetProfile(row) ? welded : nullptr;
    }
    void TearDown() override
    {
        if (library) {
            doc.reset();
            KsOpenProfileLibraries::Remove(library);
            libraryDoc.reset();
        }
        DesignRunFixture::TearDown();
    }
    CStalBjelkStavElem* Member(int i) { return dynamic_cast<CStalBjelkStavElem*>(beam.Span(i)); }
    // The M_cr a stepped beam's result shows: the governing profile's share of the beam's (1, or
    // `smaller` where the other profile governs), never above that share of the diagram the check
    // is given (`given`; 0.1 % for the float fields) and within 0.5 % below that of the exact
    // diagram (`elastic`). Returns it.
    static double ExpectShownShare(CKsRecord* result, double elastic, double given, double smaller)
    {
        const double shown = F(result, R::fieldMcr);
        const double share = std::fabs(shown - elastic) < std::fabs(shown - elastic * smaller) ? 1.0 : smaller;
        EXPECT_LE(shown, share * given * (1 + 0.001));
        EXPECT_GE(shown, share * elastic * (1 - 0.005));
        return shown;
    }

    static double F(CKsRecord* r, int id) { return r->GetFieldFloat(id); }

    CLastKBRec* load = nullptr;
    CKombKBRec* uls = nullptr;
    // Of built-up sections, where a test makes one.
    std::unique_ptr<CTovDocument> libraryDoc;
    CStalProfilKjoringRec* library = nullptr;
    CKombKBRec* fire = nullptr;
};

}  // namespace

// Lines the length rules did not foresee, each member checked over the whole line's critical load
// in both planes: N_cr,i = α·N_i, N/N_b,Rd of EN 1993-1-1 6.3.1 with it, the buckling length
// shown, π·√(EI/N_cr), and in a fire combination (0.4 times the load, 500 °C) θ_cr of EN 1993-1-2
// 4.2.3.2 with that N_cr (tolerance 2 °C). The EN figures of the hinged lines and the post by hand besides (the length
// rules read 0.884 where EN gives 0.919 and 1.039). The span between the overhangs buckles with
// them in one sine over 9 m (its rule: 6 m).
TEST_F(LineBucklingTest, EachMemberBucklesWithTheWholeLine)
{
    struct Checked {
        int member;
        double compression;   // kN
    };
    struct Case {
        const char* name;
        const Profile& profile;
        int grade;
        double fy;
        std::function<void(LineBucklingTest&)> build;
        Line vertical, horizontal;   // compressions in N
        std::vector<Checked> checked;
        double issue;                // EN's largest N/N_b,Rd of the first member checked; 0 where not given
    };
    const double iy3 = ipe300.iy, iz3 = ipe300.iz, iyB = heb200.iy, izB = heb200.iz;
    // Two spans 6 + 6 m held laterally every 1.5 m, 1000 kN through the line, a hinge h from the
    // middle support in the second span.
    auto hinged = [&](const char* name, float h, double issue) {
        const int lateralFrom = 4 + static_cast<int>(h / 1500);
        return Case{name, ipe300, 1, 235,
                    [h, lateralFrom](LineBucklingTest& t) {
                        std::vector<int> supports(9, K::lateral);
                        supports[0] = K::pinned;
                        supports[4] = supports[8] = K::roller;
                        t.Build(ipe300, 1, std::vector<float>(8, 1500), supports);
                        t.HingeAt(lateralFrom, h - 1500 * (lateralFrom - 4));
                        t.Push(7, 1000, 1500);
                    },
                    Line{{{6000, iy3, 1e6}, {h, iy3, 1e6}, {6000 - h, iy3, 1e6}},
                         {Joint::pinned, Joint::held, Joint::hinge, Joint::pinned}},
                    Line{std::vector<Piece>(8, Piece{1500, iz3, 1e6}),
                         {Joint::pinned, Joint::held, Joint::held, Joint::held, Joint::held, Joint::held, Joint::held,
                          Joint::held, Joint::pinned}},
                    {{lateralFrom, 1000}, {0, 1000}, {7, 1000}},
                    issue};
    };
    const Case cases[] = {
        hinged("hinge 1.2 m from the middle support", 1200, 0.919),
        hinged("hinge 2.0 m from the middle support", 2000, 1.039),
        {"HE 200 B 1.5 + 6 + 1.5 m, 300 kN through the line", heb200, 3, 355,
         [](LineBucklingTest& t) {
             t.Build(heb200, 3, {1500, 6000, 1500}, {K::cantilever, K::pinned, K::roller, K::cantilever});
             t.Push(2, 300, 1500);
             t.Push(0, -300, 0);
         },
         Line{{{1500, iyB, 3e5}, {6000, iyB, 3e5}, {1500, iyB, 3e5}}, {Joint::free, Joint::held, Joint::held, Joint::free}},
         Line{{{1500, izB, 3e5}, {6000, izB, 3e5}, {1500, izB, 3e5}}, {Joint::free, Joint::held, Joint::held, Joint::free}},
         {{1, 300}, {0, 300}, {2, 300}},
         0},
        {"column pinned at its base, held at 4 m, free at 6 m, 300 kN at the top and 200 kN at 4 m", heb200, 3, 355,
         [](LineBucklingTest& t) {
             t.Build(heb200, 3, {4000, 2000}, {K::pinned, K::roller, K::cantilever});
             t.Push(1, 300, 2000);
             t.Push(0, 200, 4000);
         },
         Line{{{4000, iyB, 5e5}, {2000, iyB, 3e5}}, {Joint::pinned, Joint::held, Joint::free}},
         Line{{{4000, izB, 5e5}, {2000, izB, 3e5}}, {Joint::pinned, Joint::held, Joint::free}},
         {{0, 500}, {1, 300}},
         0},
        {"built-in HE 200 B post 4 m, 400 kN", heb200, 3, 355,
         [](LineBucklingTest& t) {
             t.Build(heb200, 3, {4000}, {K::fixed, K::cantilever});
             t.Push(0, 400, 4000);
         },
         Line{{{4000, iyB, 4e5}}, {Joint::clamped, Joint::free}},
         Line{{{4000, izB, 4e5}}, {Joint::clamped, Joint::free}},
         {{0, 400}},
         0.779},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        row.build(*this);
        Calculate();
        const double alpha[2] = {CriticalFactor(row.vertical), CriticalFactor(row.horizontal)};
        const double npl = row.profile.area * row.fy / 1000;   // kN
        for (const Checked& c : row.checked) {
            SCOPED_TRACE("member " + std::to_string(c.member));
            CKsRecord* result = Member(c.member)->FindResult(uls);
            ASSERT_NE(result, nullptr);
            double largest = 0, ncrs[2] = {0, 0};
            for (int plane = 0; plane < 2; ++plane) {
                const bool aboutY = plane == 0;
                SCOPED_TRACE(aboutY ? "about y" : "about z");
                const double ncr = alpha[plane] * c.compression;   // kN
                ncrs[plane] = ncr;
                const double chi = Chi(std::sqrt(npl / ncr), aboutY ? row.profile.alphaY : row.profile.alphaZ);
                const double utilisation = c.compression / (chi * npl);
                largest = std::max(largest, utilisation);
                EXPECT_EQ(result->GetFieldInt(aboutY ? RE::fieldFlexuralY : RE::fieldFlexuralZ), 1);
                EXPECT_NEAR(F(result, aboutY ? RE::fieldNcrY : RE::fieldNcrZ), ncr, 0.005 * ncr);
                EXPECT_NEAR(F(result, aboutY ? 20 : 21), utilisation, 0.005 * utilisation);
                const double shown = pi * std::sqrt(e * (aboutY ? row.profile.iy : row.profile.iz) / (ncr * 1000));
                EXPECT_NEAR(Member(c.member)->GetFieldFloat(aboutY ? CStalStavKsElem::fieldLcrY
                                                                   : CStalStavKsElem::fieldLcrZ),
                            shown, 0.005 * shown);
            }
            // In fire E at the steel's temperature: the line's critical forces scale with k_E,θ,
            // and θ_cr is EN's with λ̄ of the forces at 20 °C.
            CKsRecord* hot = Member(c.member)->FindResult(fire);
            ASSERT_NE(hot, nullptr);
            const double theta = CriticalTemperature(0.4 * c.compression, npl, row.fy, ncrs);
            EXPECT_NEAR(F(hot, R::fieldCriticalTemperature), theta, 2.0) << "θ_cr";
            if (row.issue > 0 && &c == &row.checked.front()) {
                EXPECT_NEAR(largest, row.issue, 0.005 * row.issue) << "the issue's figure";
            }
        }
    }
}

// A pinned column 6 m of IPE 300 over 4 m and IPE 400 over the other 2 m, 250 kN, either way up:
// the line's N_cr about z of the stepped column (384.7 kN), and the check on the weaker profile
// with it, EN 1993-1-1 6.3.1 section by section ("Elastisk", no fire): N/N_b,z,Rd 0.794 in S235,
// both ways up (the last segment's profile read 0.654 with IPE 400 on top). In S355 the IPE 300's web is
// of class 4 in compression, so the check, on A_eff, reads at or above the gross section's 0.759
// (it read 0.424 and 0.837). IPE 400: I_z = 1318 cm⁴ (published).
TEST_F(LineBucklingTest, ASteppedColumnIsCheckedOnItsWeakerProfileUnderTheLinesCriticalForce)
{
    constexpr double push = 250, iz400 = 1318e4;
    struct Case {
        int grade;
        double fy, gross;
        bool weakFirst;
    };
    for (const Case& row : {Case{3, 355, 0.759, true}, Case{3, 355, 0.759, false}, Case{1, 235, 0.794, true},
                            Case{1, 235, 0.794, false}}) {
        SCOPED_TRACE(std::to_string(row.fy) + (row.weakFirst ? ", IPE 300 below" : ", IPE 400 below"));
        Build(ipe300, row.grade, {6000}, {K::pinned, K::roller});
        Push(0, static_cast<float>(push), 6000);
        List(KsList::combinations)->RemoveAtIndex(1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
        CKsRecord* weak = FirstGeometry();
        CKsRecord* strong = AddProfile(4, "IPE400");
        const float step = row.weakFirst ? 4000 : 2000;
        Steps({{step, row.weakFirst ? weak : strong}, {6000, row.weakFirst ? strong : weak}});
        Calculate();
        const Piece lower{step, row.weakFirst ? ipe300.iz : iz400, push * 1000};
        const Piece upper{6000 - step, row.weakFirst ? iz400 : ipe300.iz, push * 1000};
        const double ncr = CriticalFactor(Line{{lower, upper}, {Joint::pinned, Joint::through, Joint::pinned}}) * push;
        EXPECT_NEAR(ncr, 384.7, 0.5);
        const double npl = ipe300.area * row.fy / 1000;
        const double expected = push / (Chi(std::sqrt(npl / ncr), ipe300.alphaZ) * npl);
        EXPECT_NEAR(expected, row.gross, 0.001);
        CKsRecord* result = Member(0)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(F(result, RE::fieldNcrZ), ncr, 0.005 * ncr);
        if (row.fy < 300) {
            EXPECT_NEAR(F(result, 21), expected, 0.005 * expected);
        } else {
            EXPECT_GE(F(result, 21), expected * (1 - 0.005));
        }
    }
}

// The same column with its IPE 400 part the more compressed: 150 kN through the column and 250 kN
// more put in where the profile steps, so that the IPE 400 carries 400 kN and the IPE 300 150 kN
// (the axial support at the IPE 400's end), either way up (a mirror image). The line's critical
// factor α from the stepped column's characteristic equation; each profile is checked on its own
// sections with N_cr = α·N_Ed there (EN 1993-1-1 6.3.1, 6.3.4 (4)), "Elastisk", S235 (both profiles
// of class 3 at most in compression): about z α = 1.498, N/N_b,z,Rd 0.815, the larger of the two
// profiles' (the IPE 400's); about y likewise with I_y and curve a. One profile for the whole
// member, the weaker under the largest compression, reads 0.878 about z. (No fire combination: in
// fire the IPE 400's web is of class 4 in compression, which the fire check refuses.)
// IPE 400 (published): A = 84.46 cm², I_y = 23130 cm⁴, I_z = 1318 cm⁴, curves a (y) and b (z).
// Tolerance 0.5 %.
TEST_F(LineBucklingTest, EachProfileOfASteppedColumnIsCheckedUnderItsOwnShareOfTheCriticalForce)
{
    constexpr double through = 150, added = 250, fy = 235;
    const Profile ipe400{"IPE400", 4, 8446, 23130e4, 1318e4, 0.21, 0.34};
    for (const bool weakFirst : {true, false}) {
        SCOPED_TRACE(weakFirst ? "IPE 300 over 0-4 m, held axially at 6 m" : "IPE 400 over 0-2 m, held axially at 0");
        Build(ipe300, 1, {6000}, weakFirst ? std::vector<int>{K::roller, K::pinned} : std::vector<int>{K::pinned, K::roller});
        if (weakFirst) {
            Push(0, static_cast<float>(-through), 0);
            Push(0, static_cast<float>(-added), 4000);
        } else {
            Push(0, static_cast<float>(through), 6000);
            Push(0, static_cast<float>(added), 2000);
        }
        List(KsList::combinations)->RemoveAtIndex(1);
        Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
        CKsRecord* weak = FirstGeometry();
        CKsRecord* strong = AddProfile(4, "IPE400");
        Steps({{weakFirst ? 4000.0f : 2000.0f, weakFirst ? weak : strong}, {6000, weakFirst ? strong : weak}});
        Calculate();

        double alpha[2] = {0, 0};   // about y, about z
        for (int plane = 0; plane < 2; ++plane) {
            const Piece weakPart{4000, plane == 0 ? ipe300.iy : ipe300.iz, through * 1000};
            const Piece strongPart{2000, plane == 0 ? ipe400.iy : ipe400.iz, (through + added) * 1000};
            alpha[plane] = CriticalFactor(weakFirst ? Line{{weakPart, strongPart}, {Joint::pinned, Joint::through, Joint::pinned}}
                                                    : Line{{strongPart, weakPart}, {Joint::pinned, Joint::through, Joint::pinned}});
        }
        double expected[2] = {0, 0};
        for (const auto& [p, n] : {std::pair{ipe300, through}, std::pair{ipe400, through + added}}) {
            const double npl = p.area * fy / 1000, ncr[2] = {alpha[0] * n, alpha[1] * n};
            expected[0] = std::max(expected[0], n / (Chi(std::sqrt(npl / ncr[0]), p.alphaY) * npl));
            expected[1] = std::max(expected[1], n / (Chi(std::sqrt(npl / ncr[1]), p.alphaZ) * npl));
        }
        const double npl300 = ipe300.area * fy / 1000, ncrMember = alpha[1] * (through + added);
        const double oneProfile = (through + added) / (Chi(std::sqrt(npl300 / ncrMember), ipe300.alphaZ) * npl300);
        EXPECT_GT(oneProfile, 1.05 * expected[1]) << "the case tells the two apart";
        CKsRecord* result = Member(0)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(F(result, 20), expected[0], 0.005 * expected[0]);
        EXPECT_NEAR(F(result, 21), expected[1], 0.005 * expected[1]);
        EXPECT_NEAR(F(result, R::fieldMaxExpressionZ), expected[1], 0.005 * expected[1]);
        // The shown length is the member's, from the line's critical force on its largest
        // compression with the EI of the profile the geometry table shows.
        const double shown = pi * std::sqrt(e * ipe300.iz / (ncrMember * 1000));
        EXPECT_NEAR(Member(0)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), shown, 0.005 * shown);
    }
}

// "Øke tverrsnitt ved behov" on a stepped column: HE 240 B over 0-4.5 m and HE 200 B up to 7 m,
// pinned at both ends, 700 kN at the top and 200 kN more at the step, S235, "Elastisk",
// γ_M1 = 1.10. About z (α_cr from the stepped column's characteristic equation, EN 1993-1-1 6.3.1
// per profile with N_cr = α_cr·N_Ed there) the HE 200 B fails at 1.019 and the HE 240 B at 1.002:
// the profile that governs, the HE 200 B, steps to HE 220 B and the calculation runs again on
// the raised column, whose critical factor is its own (α_cr,z 1.905: 0.922 and 0.893). Raising the
// HE 240 B instead (the first failing position) would read 0.970 on an HE 260 B. The results
// shown are those of the column as it now is, and the lengths too.
// HE 240 B (published): A = 106.0 cm², I_y = 11260 cm⁴, I_z = 3923 cm⁴; HE 220 B A = 91.04 cm²,
// I_y = 8091 cm⁴, I_z = 2843 cm⁴; curves b (y) and c (z). Tolerance 0.5 %.
TEST_F(LineBucklingTest, TheRaiseOfASteppedColumnStepsItsGoverningProfileAndRunsAgainOnTheRaisedColumn)
{
    constexpr double top = 700, step = 200, fy = 235, gammaM1 = 1.10;
    const Profile heb240{"HE240B", 1, 10600, 11260e4, 3923e4, 0.34, 0.49};
    const Profile heb220{"HE220B", 1, 9104, 8091e4, 2843e4, 0.34, 0.49};
    Build(heb240, 1, {7000}, {K::pinned, K::roller});
    Push(0, static_cast<float>(top), 7000);
    Push(0, static_cast<float>(step), 4500);
    List(KsList::combinations)->RemoveAtIndex(1);
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
    root->GetMaterialRecord()->ChangeFieldFloat(static_cast<float>(gammaM1), userEdit, nullptr, CStaalMatEuroRec::fieldGammaM1);
    CKsRecord* lower = FirstGeometry();
    CKsRecord* upper = AddProfile(1, "HE200B");
    Steps({{4500, lower}, {7000, upper}});

    // Per profile, the larger utilisation about each axis of the column of these two profiles.
    auto byHand = [&](const Profile& above) {
        std::array<std::pair<double, double>, 2> worst{};   // (utilisation, α_cr) about y, z
        for (int plane = 0; plane < 2; ++plane) {
            const auto inertia = [plane](const Profile& p) { return plane == 0 ? p.iy : p.iz; };
            const double alpha = CriticalFactor(Line{{Piece{4500, inertia(heb240), (top + step) * 1000},
                                                      Piece{2500, inertia(above), top * 1000}},
                                                     {Joint::pinned, Joint::through, Joint::pinned}});
            worst[plane].second = alpha;
            for (const auto& [p, n] : {std::pair{heb240, top + step}, std::pair{above, top}}) {
                const double npl = p.area * fy / 1000;
                const double u = n / (Chi(std::sqrt(npl / (alpha * n)), plane == 0 ? p.alphaY : p.alphaZ) * npl / gammaM1);
                worst[plane].first = std::max(worst[plane].first, u);
            }
        }
        return worst;
    };
    const auto before = byHand(heb200);
    ASSERT_GT(before[1].first, 1.0) << "the column as typed fails about z";

    Set(CStalBjeBerRec::fieldIncrease, 1);
    Calculate();
    EXPECT_EQ(lower->GetFieldString(CTGeomKsRec::fieldName), "HE240B") << "the profile that holds better stays";
    EXPECT_EQ(upper->GetFieldString(CTGeomKsRec::fieldName), "HE220B");
    const auto after = byHand(heb220);
    EXPECT_NEAR(after[1].second, 1.905, 0.002);
    CKsRecord* result = Member(0)->FindResult(uls);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(F(result, 20), after[0].first, 0.005 * after[0].first);
    EXPECT_NEAR(F(result, 21), after[1].first, 0.005 * after[1].first);
    EXPECT_LE(F(result, 21), 1.0);
    // The critical force shown is the raised column's: α_cr,z times its largest compression.
    EXPECT_NEAR(F(result, RE::fieldNcrZ), after[1].second * (top + step), 0.005 * after[1].second * (top + step));
    const auto& raised = root->GetRaisedSections();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].from, "HE200B");
    EXPECT_EQ(raised[0].to, "HE220B");

    // The lengths shown are those of the profile of least area, now the HE 220 B, under the
    // column's largest compression, π·√(E·I/(α_cr·N_Ed,max)); the report's main geometry, whose
    // row names the HE 240 B of the first segment, says which profile they are for.
    for (int plane = 0; plane < 2; ++plane) {
        const double lcr = pi * std::sqrt(e * (plane == 0 ? heb220.iy : heb220.iz) / (after[plane].second * (top + step) * 1000));
        EXPECT_NEAR(Member(0)->GetFieldFloat(plane == 0 ? CStalStavKsElem::fieldLcrY : CStalStavKsElem::fieldLcrZ), lcr,
                    0.005 * lcr);
    }
    CKsPrintFile::SetIntermediateFileSetting(0, 0);
    CTovPrintFile file;
    ASSERT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
    {
        KsReportTables tables(file);
        dynamic_cast<CKnuteOpplStlBList*>(List(KsList::nodes))->PrintMainGeometry(tables, false);
    }
    file.Finish();
    std::string listing;
    ASSERT_TRUE(KsPrint::Dump(*file.Target(), listing));
    EXPECT_NE(listing.find("Felt 1 har flere profiler: Lcr,y og Lcr,z er knekklengdene til HE220B under feltets "
                           "største trykkraft."),
              std::string::npos)
        << listing;
}

// HE 260 B from 0 to 5 m under HE 220 B up to 8.4 m, pinned at both ends, S355, 1107 kN at the
// top and 351 kN more at the step (1.35·820 and 1.35·260), "Elastisk": both profiles fail about z
// (α_cr,z 0.936). With "Øke tverrsnitt ved behov" each step is decided on a run of the column as
// raised, and the raise ends at a set that holds from which neither profile can be a row lighter
// with the column still holding: γ_M1 1.0 HE 300 B / HE 240 B (0.973 / 0.986 about z; HE 280 B /
// HE 240 B 1.104, HE 300 B / HE 220 B 1.193), γ_M1 1.05 HE 300 B / HE 260 B (0.916 / 0.907,
// α_cr,z 1.621; HE 280 B / HE 260 B 1.062, HE 300 B / HE 240 B 1.035), also with the computed
// self-weight across the line (the newcomers' column); as one span of two segments and as two
// spans over a joint free in every direction. Held against runs of the sets typed without
// the raise: the set reached reads the raise's utilisations, each set a row lighter fails. By
// hand: α_cr of the two-part column from its characteristic equation in each plane, EN 1993-1-1
// 6.3.1 per profile with N_cr = α_cr·N_Ed there. Published: HE 220 B A = 91.04 cm², I_y =
// 8091 cm⁴, I_z = 2843 cm⁴; HE 240 B 106.0, 11260, 3923; HE 260 B 118.4, 14920, 5135; HE 280 B
// 131.4, 19270, 6595; HE 300 B 149.1, 25170, 8563; curves b (y), c (z); f_y 355. Tolerance 0.5 %.
TEST_F(LineBucklingTest, TheRaiseOfASteppedColumnEndsWhereNoProfileCanBeARowLighter)
{
    constexpr double top = 1107, step = 351, fy = 355;
    const std::map<std::string, Profile> profiles{
        {"HE220B", {"HE220B", 1, 9104, 8091e4, 2843e4, 0.34, 0.49}},
        {"HE240B", {"HE240B", 1, 10600, 11260e4, 3923e4, 0.34, 0.49}},
        {"HE260B", {"HE260B", 1, 11840, 14920e4, 5135e4, 0.34, 0.49}},
        {"HE280B", {"HE280B", 1, 13140, 19270e4, 6595e4, 0.34, 0.49}},
        {"HE300B", {"HE300B", 1, 14910, 25170e4, 8563e4, 0.34, 0.49}}};
    // Per plane, the larger utilisation of the two profiles.
    auto byHand = [&](const std::string& lower, const std::string& upper, double gammaM1) {
        std::array<double, 2> worst{};
        const Profile& below = profiles.at(lower);
        const Profile& above = profiles.at(upper);
        for (int plane = 0; plane < 2; ++plane) {
            const auto inertia = [plane](const Profile& p) { return plane == 0 ? p.iy : p.iz; };
            const double alpha = CriticalFactor(Line{{Piece{5000, inertia(below), (top + step) * 1000},
                                                      Piece{3400, inertia(above), top * 1000}},
                                                     {Joint::pinned, Joint::through, Joint::pinned}});
            for (const auto& [p, n] : {std::pair{below, top + step}, std::pair{above, top}}) {
                const double npl = p.area * fy / 1000;
                const double chi = Chi(std::sqrt(npl / (alpha * n)), plane == 0 ? p.alphaY : p.alphaZ);
                worst[plane] = std::max(worst[plane], n / (chi * npl / gammaM1));
            }
        }
        return worst;
    };
    struct Case {
        double gammaM1;
        const char *lower, *upper;                        // where the raise ends
        std::array<std::pair<const char*, const char*>, 2> lighter;   // each profile a row lighter
        bool selfWeight = false;   // the computed self-weight too, across the line (no hand values then)
    };
    const Case cases[] = {{1.0, "HE300B", "HE240B", {{{"HE280B", "HE240B"}, {"HE300B", "HE220B"}}}},
                          {1.05, "HE300B", "HE260B", {{{"HE280B", "HE260B"}, {"HE300B", "HE240B"}}}},
                          {1.05, "HE300B", "HE260B", {{{"HE280B", "HE260B"}, {"HE300B", "HE240B"}}}, true}};
    // As one span of two segments, or as two spans over a joint free in every direction.
    for (const Case& row : cases)
        for (bool twoSpans : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.gammaM1 << (row.selfWeight ? " with self-weight" : "")
                                            << (twoSpans ? ", two spans" : ", one span"));
            CKsRecord* lower = nullptr;
            CKsRecord* upper = nullptr;
            if (twoSpans) {
                Build(profiles.at("HE260B"), 3, {5000, 3400}, {K::pinned, K::userDefined, K::roller});
                CKBYtreFriRec* freedoms = beam.Node(1)->GetFreedomRecord();
                ASSERT_NE(freedoms, nullptr);
                for (int i = 0; i < CYtreFriRec::freedomCount; ++i)
                    freedoms->ChangeFieldInt(0, userEdit, nullptr, CYtreFriRec::fieldFx + i);
                Push(0, static_cast<float>(step), 5000);
                Push(1, static_cast<float>(top), 3400);
                lower = FirstGeometry();
                upper = AddProfile(1, "HE220B");
                dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(1), upper);
            } else {
                Build(profiles.at("HE260B"), 3, {8400}, {K::pinned, K::roller});
                Push(0, static_cast<float>(top), 8400);
                Push(0, static_cast<float>(step), 5000);
                lower = FirstGeometry();
                upper = AddProfile(1, "HE220B");
                Steps({{5000, lower}, {8400, upper}});
            }
            List(KsList::combinations)->RemoveAtIndex(1);
            Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
            root->GetMaterialRecord()->ChangeFieldFloat(static_cast<float>(row.gammaM1), userEdit, nullptr,
                                                        CStaalMatEuroRec::fieldGammaM1);
            if (row.selfWeight)
                ASSERT_TRUE(dynamic_cast<CLasterKBList*>(List(KsList::loadCases))->AddSelfWeightCase());
            ASSERT_GT(byHand("HE260B", "HE220B", row.gammaM1)[1], 1.0) << "the column as typed fails about z";
            // About y (0) or z (1), the largest utilisation of the line's members; whether all hold.
            const int members = twoSpans ? 2 : 1;
            auto largest = [&](int plane) {
                double worst = 0;
                for (int m = 0; m < members; ++m)
                    if (CKsRecord* result = Member(m)->FindResult(uls))
                        worst = std::max(worst, F(result, 20 + plane));
                    else
                        ADD_FAILURE() << "no result of member " << m;
                return worst;
            };
            auto holds = [&] { return Member(0)->Holds() && Member(members - 1)->Holds(); };

            Set(CStalBjeBerRec::fieldIncrease, 1);
            Calculate();
            EXPECT_EQ(lower->GetFieldString(CTGeomKsRec::fieldName), row.lower);
            EXPECT_EQ(upper->GetFieldString(CTGeomKsRec::fieldName), row.upper);
            const auto reached = byHand(row.lower, row.upper, row.gammaM1);
            const double raisedY = largest(0), raisedZ = largest(1);
            if (!row.selfWeight) {
                EXPECT_NEAR(raisedY, reached[0], 0.005 * reached[0]);
                EXPECT_NEAR(raisedZ, reached[1], 0.005 * reached[1]);
            }
            EXPECT_LE(raisedZ, 1.0);
            EXPECT_TRUE(holds());
            const auto raised = root->GetRaisedSections();
            ASSERT_EQ(raised.size(), 2u);
            EXPECT_EQ(raised[0].from + " " + raised[0].to, std::string("HE260B ") + row.lower);
            EXPECT_EQ(raised[1].from + " " + raised[1].to, std::string("HE220B ") + row.upper);

            // The same set typed and run without the raise reads the same; each set a row lighter
            // fails.
            Set(CStalBjeBerRec::fieldIncrease, 0);
            auto typed = [&](const char* below, const char* above) {
                EXPECT_TRUE(dynamic_cast<CStalGeomKsRec*>(lower)->SetProfile(Row(1, below)));
                EXPECT_TRUE(dynamic_cast<CStalGeomKsRec*>(upper)->SetProfile(Row(1, above)));
                root->RecomputeSelfWeight();
                Calculate();
            };
            typed(row.lower, row.upper);
            EXPECT_DOUBLE_EQ(largest(0), raisedY);
            EXPECT_DOUBLE_EQ(largest(1), raisedZ);
            for (const auto& [below, above] : row.lighter) {
                SCOPED_TRACE(std::string(below) + " / " + above);
                ASSERT_GT(byHand(below, above, row.gammaM1)[1], 1.0);
                typed(below, above);
                EXPECT_GT(largest(1), 1.0);
                EXPECT_FALSE(holds());
            }
        }
}

// A stepped column in fire: HE 200 B over 4 m and HE 300 B over 2 m, S235, 150 kN through the
// column and 250 kN more where the profile steps (the HE 300 B carries 400 kN), in the fixture's
// fire combination at 0.4 times the load. Every wall of both profiles is of class 1 in fire too.
// Each profile is checked on its own sections with N_cr = α·N_Ed there, α from the stepped
// column's characteristic equation in each plane: θ_cr of EN 1993-1-2 4.2.3.2 per profile
// (λ̄_θ from those critical forces at 20 °C), the member's the lower of the two (one profile, the
// weaker under the larger force, would read more than 10 °C lower); cold, N/N_b,Rd of
// EN 1993-1-1 6.3.1 per profile, the larger. HE 300 B (published): A = 149.1 cm², I_y = 25170 cm⁴,
// I_z = 8563 cm⁴, curves b (y) and c (z). Tolerances 0.5 % and 2 °C.
TEST_F(LineBucklingTest, EachProfileOfASteppedColumnSetsItsCriticalTemperature)
{
    constexpr double through = 150, added = 250, fy = 235;
    const Profile heb300{"HE300B", 1, 14910, 25170e4, 8563e4, 0.34, 0.49};
    Build(heb200, 1, {6000}, {K::roller, K::pinned});
    Push(0, static_cast<float>(-through), 0);
    Push(0, static_cast<float>(-added), 4000);
    Set(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodElastic);
    CKsRecord* weak = FirstGeometry();
    CKsRecord* strong = AddProfile(1, "HE300B");
    Steps({{4000.0f, weak}, {6000, strong}});
    Calculate();

    double alpha[2] = {0, 0};   // about y, about z
    for (int plane = 0; plane < 2; ++plane) {
        const Piece weakPart{4000, plane == 0 ? heb200.iy : heb200.iz, through * 1000};
        const Piece strongPart{2000, plane == 0 ? heb300.iy : heb300.iz, (through + added) * 1000};
        alpha[plane] = CriticalFactor(Line{{weakPart, strongPart}, {Joint::pinned, Joint::through, Joint::pinned}});
    }
    double cold = 0, theta = 1200;
    for (const auto& [p, n] : {std::pair{heb200, through}, std::pair{heb300, through + added}}) {
        const double npl = p.area * fy / 1000, ncr[2] = {alpha[0] * n, alpha[1] * n};
        cold = std::max({cold, n / (Chi(std::sqrt(npl / ncr[0]), p.alphaY) * npl),
                         n / (Chi(std::sqrt(npl / ncr[1]), p.alphaZ) * npl)});
        theta = std::min(theta, CriticalTemperature(0.4 * n, npl, fy, ncr));
    }
    // The weaker profile under the member's largest compression, as one profile for the whole
    // member would be checked.
    const double npl200 = heb200.area * fy / 1000, ncrMember[2] = {alpha[0] * (through + added), alpha[1] * (through + added)};
    EXPECT_LT(CriticalTemperature(0.4 * (through + added), npl200, fy, ncrMember), theta - 10) << "the case tells the two apart";
    CKsRecord* result = Member(0)->FindResult(uls);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(std::max(F(result, 20), F(result, 21)), cold, 0.005 * cold);
    CKsRecord* hot = Member(0)->FindResult(fire);
    ASSERT_NE(hot, nullptr);
    EXPECT_NEAR(F(hot, R::fieldCriticalTemperature), theta, 2.0) << "θ_cr";
}

// Lateral-torsional buckling of a stepped beam: 6 m on forks, IPE 300 over its outer 1.5 m at
// either end and IPE 400 between, S355, 15 kN/m at the centroid, the whole span its lateral-
// torsional length. EN 1993-1-1 6.3.2 by hand, each profile on its own sections with its own
// W_pl,y and an M_cr there of the beam's critical factor times its largest moment (0.75·M_max in
// the IPE 300, M_max in the IPE 400): 6.3.2.3, rolled, IPE 300 curve b (h/b = 2), IPE 400 curve c,
// λ̄_LT,0 0.4, β 0.75, f of (6.58) with the combination's k_c 1.0 (f = 1). The beam's own M_cr from
// Rayleigh-Ritz over cubic Hermite elements with each part's own constants
// (CantileverCriticalMoment.h; an upper bound of the exact value, so EN with it reads at or below
// EN with the exact one): under the parabola 182.9 kNm, under a uniform moment M_u = 148.5 kNm
// (the stiffer middle lifts the parabola's elastic C1 to 1.23). The C1 of the combination holds
// as for a beam of one profile: M_cr = min(C1·M_u, 182.9), the parabola's own value once C1
// reaches its elastic C1 (C1 1.0 as it comes, EN 0.487; 1.3 typed, EN 0.423; with k_c 0.94 of
// the parabola 0.416). The check reads EN with it, within 1 % (the table's constants with their
// fillets) and never below it by more than 0.5 %; the bound the check took before (a member of
// one profile under uniform moment times the least ratio of I_z, I_t, I_w, 90.4 kNm) lies below
// the beam's own value and read more than 5 % higher.
// Published: IPE 300 I_z 603.8 cm⁴, I_t 20.12 cm⁴, I_w 125.9·10³ cm⁶, W_pl,y 628.4 cm³; IPE 400
// I_z 1318 cm⁴, I_t 51.08 cm⁴, I_w 490.0·10³ cm⁶, W_pl,y 1307 cm³; E 210000, G 81000 MPa.
TEST_F(LineBucklingTest, ASteppedBeamBucklesLaterallyUnderItsOwnCriticalMoment)
{
    constexpr double q = 15, length = 6, fy = 355e3, g = 81e6, ek = 210e6;   // kN/m, m, kN/m²
    const LTConstants& c300 = ipe300LT;
    const LTConstants& c400 = ipe400LT;
    SteppedBeam(3, q);
    const auto utilisation = [&](double med, double mcr, const LTConstants& k) { return LTUtilisation(med, mcr, k, fy); };
    const auto moment = [&](double x) { return x * (length - x) / 2; };   // per kN/m
    const double mMax = moment(3), mStep = moment(1.5);
    auto byProfile = [&](double mcrOfMax) {
        return std::max(utilisation(q * mStep, mcrOfMax * mStep / mMax, c300), utilisation(q * mMax, mcrOfMax, c400));
    };
    auto uniformMoment = [&](const LTConstants& k) {
        return pi * pi * ek * k.iz / (length * length) *
               std::sqrt(k.iw / k.iz + length * length * g * k.it / (pi * pi * ek * k.iz));
    };
    const double r400 = std::min({c300.iz / c400.iz, c300.it / c400.it, c300.iw / c400.iw});
    const double bound = std::max(uniformMoment(c300), r400 * uniformMoment(c400));

    auto part = [&](double from, const LTConstants& k) { return cantileverlt::Part{from, ek * k.iz, g * k.it, ek * k.iw}; };
    cantileverlt::Beam stepped;
    stepped.length = length;
    stepped.forks = {0.0, length};
    stepped.parts = {part(0, c300), part(1.5, c400), part(4.5, c300)};
    const double elastic = cantileverlt::CriticalFactor(stepped, moment, 0.0) * mMax;
    const double uniform = cantileverlt::CriticalFactor(stepped, [](double) { return 1.0; }, 0.0);
    ASSERT_NEAR(elastic, 182.9, 0.1);
    EXPECT_LT(bound, 0.99 * uniform);
    ASSERT_LT(1.0 * uniform, elastic);
    ASSERT_GT(1.3 * uniform, elastic) << "1.3 reaches the stepped beam's elastic C1";

    for (const double c1 : {1.0, 1.3}) {
        SCOPED_TRACE(c1);
        if (c1 != 1.0)
            Member(0)->GetCapacityRecord(uls)->ChangeFieldFloat(static_cast<float>(c1), userEdit, nullptr,
                                                                CStaalKapStavRec::fieldC1);
        Calculate();
        const double mcr = std::min(c1 * uniform, elastic);
        const double en = byProfile(mcr);
        CKsRecord* result = Member(0)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(RE::fieldLateralTorsional), 1);
        const double read = F(result, R::fieldMaxExpressionLT);
        EXPECT_NEAR(read, en, 0.01 * en);
        EXPECT_GE(read, en * (1 - 0.005));
        EXPECT_LT(read, byProfile(bound) * (1 - 0.05));
        // The governing profile's M_cr: the beam's at the IPE 400's largest moment, or its share
        // at the IPE 300's.
        const double shown = F(result, R::fieldMcr);
        const double share = std::fabs(shown - mcr) < std::fabs(shown - mcr * mStep / mMax) ? 1.0 : mStep / mMax;
        EXPECT_NEAR(shown, share * mcr, 0.01 * share * mcr);
        EXPECT_LE(shown, share * mcr * (1 + 0.005));
    }
}

// A stepped beam with a mono-symmetric profile: 6 m on forks, IPE 400 over its outer 1.5 m at
// either end and between them a welded I with unequal flanges (h 500, top 250 × 16, bottom
// 180 × 12, web 8), S355, 15 kN/m down (the larger top flange compressed) and up (the smaller
// one), C1 5 so that the elastic value of the beam's own diagram is its M_cr. Against
// Rayleigh-Ritz over cubic Hermite elements with each part's I_z, I_T, I_w and z_j of the side
// compressed as the program holds them, the Wagner term λ∫m·z_j·φ'² included
// (CantileverCriticalMoment.h, an upper bound): the M_cr shown is the governing profile's share
// of the beam's, never above the value of the diagram the check is given (straight between the
// member's sections, every 0.3 m here, 0.2 % above the parabola's; 0.1 % for the float fields)
// and within 0.5 % below the parabola's. The larger flange compressed holds more than the
// smaller.
TEST_F(LineBucklingTest, ASteppedBeamWithAMonoSymmetricProfileTakesItsOwnCriticalMomentEitherWayUp)
{
    constexpr double q = 15, length = 6, g = 81e6, ek = 210e6;   // kN/m, m, kN/m²
    Build(ipe300, 3, {6000}, {K::pinned, K::roller});
    beam.AddLoad(load, CEnkLastKsRec::kindUniform, 0, static_cast<float>(q));
    List(KsList::combinations)->RemoveAtIndex(1);
    CLastKBRec* uplift = beam.AddLoadCase("Vind");
    beam.AddLoad(uplift, CEnkLastKsRec::kindUniform, 0, static_cast<float>(-q));
    CKombKBRec* upward =
        beam.AddCombination(KsCalcType::ultimate, {{uplift, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    auto* ipe400 = dynamic_cast<CStalGeomKsRec*>(AddProfile(4, "IPE400"));
    CStalGeomKsRec* welded = WeldedI("W500", 0.5f, 0.25f, 0.016f, 0.18f, 0.012f, 0.008f);
    ASSERT_NE(ipe400, nullptr);
    ASSERT_NE(welded, nullptr);
    Steps({{1500, ipe400}, {4500, welded}, {6000, ipe400}});
    for (CKombKBRec* combination : {uls, upward})
        Member(0)->GetCapacityRecord(combination)->ChangeFieldFloat(5.0f, userEdit, nullptr, CStaalKapStavRec::fieldC1);
    Calculate();

    const auto parabola = [&](double x) { return x * (length - x) / 2; };   // per kN/m, sagging
    const double mMax = parabola(3), mStep = parabola(1.5);
    std::vector<double> at;
    for (CStalTverrsnitt* section : Member(0)->GetSteelSections())
        at.push_back(section->GetPosition() / 1000.0);
    std::sort(at.begin(), at.end());
    const auto chords = [&](double x) {
        std::size_t i = 0;
        while (i + 2 < at.size() && x > at[i + 1])
            ++i;
        const double t = at[i + 1] > at[i] ? (x - at[i]) / (at[i + 1] - at[i]) : 0.0;
        return parabola(at[i]) + t * (parabola(at[i + 1]) - parabola(at[i]));
    };
    double shown[2] = {};
    for (int up = 0; up < 2; ++up) {
        SCOPED_TRACE(up ? "smaller flange compressed" : "larger flange compressed");
        const double sign = up ? -1.0 : 1.0;
        // z_j of the side compressed, in the parts' term for m of this sign.
        auto part = [&](double from, CStalGeomKsRec* p) {
            return cantileverlt::Part{from, ek * p->GetSecondMoment(CStlProfil::axisZ, 3, nullptr),
                                      g * p->GetTorsionConstant(), ek * p->GetWarpingConstant(),
                                      sign * p->GetMonosymmetryDistance(CStlProfil::axisY, !up)};
        };
        cantileverlt::Beam stepped;
        stepped.length = length;
        stepped.forks = {0.0, length};
        stepped.parts = {part(0, ipe400), part(1.5, welded), part(4.5, ipe400)};
        ASSERT_GT(std::fabs(stepped.parts[1].zj), 0.05);
        ASSERT_EQ(stepped.parts[0].zj, 0.0);
        const double elastic =
            cantileverlt::CriticalFactor(stepped, [&](double x) { return sign * parabola(x); }, 0.0) * mMax;
        const double given = cantileverlt::CriticalFactor(stepped, [&](double x) { return sign * chords(x); }, 0.0) * mMax;
        CKsRecord* result = Member(0)->FindResult(up ? upward : uls);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(RE::fieldLateralTorsional), 1);
        shown[up] = ExpectShownShare(result, elastic, given, mStep / mMax);
    }
    EXPECT_GT(shown[0], 1.05 * shown[1]);
}

// The stepped beam of the test before last (IPE 300, its middle third IPE 400, 6 m on forks,
// 15 kN/m S235) with the load 150 mm above and below the shear centre, C1 5 so that the elastic
// value of the beam's own diagram is its M_cr. Against Rayleigh-Ritz over cubic Hermite elements
// with each part's published constants and the load's height term ½λ∫q·z_g·φ²: the M_cr shown is
// the governing profile's share of the beam's, never above that of the diagram the check is given
// (straight between the sections, their loads at the kinks; 0.1 % for the float fields), within
// 0.5 % below the parabola's, and the load above the shear centre gives the lower one (by more
// than a fifth). The lateral-torsional utilisation is EN 6.3.2.3's with it, per profile, within 1 %.
TEST_F(LineBucklingTest, ASteppedBeamTakesItsLoadsHeightAboveOrBelowTheShearCentre)
{
    constexpr double q = 15, length = 6, fy = 235e3, g = 81e6, ek = 210e6;   // kN/m, m, kN/m²
    const LTConstants& c300 = ipe300LT;
    const LTConstants& c400 = ipe400LT;
    SteppedBeam(1, q);
    Member(0)->GetCapacityRecord(uls)->ChangeFieldFloat(5.0f, userEdit, nullptr, CStaalKapStavRec::fieldC1);
    const auto utilisation = [&](double med, double mcr, const LTConstants& k) { return LTUtilisation(med, mcr, k, fy); };
    const auto parabola = [&](double x) { return x * (length - x) / 2; };   // per kN/m
    const double mMax = parabola(3), mStep = parabola(1.5);
    std::vector<double> at;   // the member's sections, m, once calculated
    auto chord = [&](double x) {
        std::size_t i = 0;
        while (i + 2 < at.size() && x > at[i + 1])
            ++i;
        return i;
    };
    const auto chords = [&](double x) {
        const std::size_t i = chord(x);
        const double t = at[i + 1] > at[i] ? (x - at[i]) / (at[i + 1] - at[i]) : 0.0;
        return parabola(at[i]) + t * (parabola(at[i + 1]) - parabola(at[i]));
    };
    const auto chordSlope = [&](double x) {
        const std::size_t i = chord(x);
        return (parabola(at[i + 1]) - parabola(at[i])) / (at[i + 1] - at[i]);
    };
    auto part = [&](double from, const LTConstants& k) { return cantileverlt::Part{from, ek * k.iz, g * k.it, ek * k.iw}; };
    cantileverlt::Beam stepped;
    stepped.length = length;
    stepped.forks = {0.0, length};
    stepped.parts = {part(0, c300), part(1.5, c400), part(4.5, c300)};

    double shown[2] = {};
    for (int below = 0; below < 2; ++below) {
        const float zg = below ? -150.0f : 150.0f;
        SCOPED_TRACE(zg);
        Member(0)->GetCapacityRecord(uls)->ChangeFieldFloat(zg, userEdit, nullptr, CStaalKapStavRec::fieldZg);
        Calculate();
        at.clear();
        for (CStalTverrsnitt* section : Member(0)->GetSteelSections())
            at.push_back(section->GetPosition() / 1000.0);
        std::sort(at.begin(), at.end());
        ASSERT_GE(at.size(), 3u);
        stepped.loadHeight = zg / 1000.0;
        stepped.slope = [&](double x) { return length / 2 - x; };
        const double elastic = cantileverlt::CriticalFactor(stepped, parabola, 0.0) * mMax;
        stepped.slope = chordSlope;
        const double given = cantileverlt::CriticalFactor(stepped, chords, 0.0) * mMax;
        CKsRecord* result = Member(0)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetFieldInt(RE::fieldLateralTorsional), 1);
        shown[below] = ExpectShownShare(result, elastic, given, mStep / mMax);
        const double en = std::max(utilisation(q * mStep, elastic * mStep / mMax, c300), utilisation(q * mMax, elastic, c400));
        const double read = F(result, R::fieldMaxExpressionLT);
        EXPECT_NEAR(read, en, 0.01 * en);
        EXPECT_GE(read, en * (1 - 0.005));
    }
    EXPECT_LT(shown[0], 0.8 * shown[1]);
}

// A load at a node between two spans acts on the node, however it is typed: at x = 0 of the
// upper span or at x = L of the lower. Each member's forces are those inside it, so the two
// typings, and the line turned end for end (each load at its mirror place, a couple turning the
// other way), read alike, cold and in fire: N_Ed, N_cr about y and z, the flexural and
// interaction utilisations, the end and span moments with C_m,y, and θ_cr. The members'
// compressions by statics (kN, the axial support at the line's start): each N_Ed as the hand's
// sum of the loads above it. Each member is checked with N_cr = α_cr·N_Ed of the line's lowest
// mode (every member bends in it), α_cr from the line's characteristic equation, EN 1993-1-1
// 6.3.1 and EN 1993-1-2 4.2.3.2 by hand (HE 200 B S355, curves b and c; θ_cr within 2 °C).
TEST_F(LineBucklingTest, ALoadAtANodeBelongsToTheMemberOnTheSideWhereItActs)
{
    struct NodeLoad {
        int node;        // between span node − 1 and span node
        float push;      // kN along the axis, towards the start
        float couple;    // kNm
    };
    struct Case {
        const char* name;
        std::vector<float> spans;
        std::vector<int> supports;
        std::vector<NodeLoad> loads;   // at inner nodes
        float top;                     // kN at the line's end
        std::vector<double> compression;   // per member, kN
    };
    const Case cases[] = {
        {"HE 200 B 1.2 m below 8 m, a floor's 1420 kN between", {1200, 8000}, {K::pinned, K::roller, K::roller},
         {{1, 1420, 0}}, 380, {1800, 380}},
        {"three spans 5 + 5 + 5 m, 400 and 300 kN at the inner nodes", {5000, 5000, 5000},
         {K::pinned, K::roller, K::roller, K::roller}, {{1, 300, 0}, {2, 400, 0}}, 200, {900, 600, 200}},
        {"column 3.5 + 3.5 m, 500 kN at the middle", {3500, 3500}, {K::pinned, K::roller, K::roller}, {{1, 500, 0}},
         300, {800, 300}},
        {"two spans 4 + 4 m, 300 kN through and a couple of 40 kNm at the middle", {4000, 4000},
         {K::pinned, K::roller, K::roller}, {{1, 0, 40}}, 300, {300, 300}},
    };
    struct Read {
        double n, ncrY, ncrZ, uY, uZ, interactionY, interactionZ, m1, mSpan, m2, cmy, theta;
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const int count = static_cast<int>(row.spans.size());
        // typing 0: at x = 0 of the span after the node; 1: at x = L of the span before; 2 and 3:
        // the line turned end for end, typed either way.
        std::vector<std::vector<Read>> reads;
        for (int typing = 0; typing < 4; ++typing) {
            SCOPED_TRACE("typing " + std::to_string(typing));
            const bool mirrored = typing >= 2;
            const bool atStart = typing % 2 == 0;
            std::vector<float> spans = row.spans;
            std::vector<int> supports = row.supports;
            if (mirrored) {
                std::reverse(spans.begin(), spans.end());
                std::reverse(supports.begin(), supports.end());
            }
            Build(heb200, 3, spans, supports);
            // Turned, the axial support stands at the end: every push acts towards the end.
            const float sense = mirrored ? -1.0f : 1.0f;
            if (mirrored)
                Push(0, -row.top, 0);
            else
                Push(count - 1, row.top, spans.back());
            for (const NodeLoad& l : row.loads) {
                const int node = mirrored ? count - l.node : l.node;
                const int span = atStart ? node : node - 1;
                const float x = atStart ? 0.0f : spans[static_cast<std::size_t>(node - 1)];
                if (l.push != 0)
                    Push(span, sense * l.push, x);
                if (l.couple != 0)
                    beam.AddLoad(load, CEnkLastKsRec::kindMoment, span, sense * l.couple, x);
            }
            Calculate();
            std::vector<Read> read(static_cast<std::size_t>(count));
            for (int m = 0; m < count; ++m) {
                CStalBjelkStavElem* member = Member(mirrored ? count - 1 - m : m);
                CKsRecord* result = member->FindResult(uls);
                CKsRecord* hot = member->FindResult(fire);
                CStaalKapStavRec* capacity = member->GetCapacityRecord(uls);
                ASSERT_NE(result, nullptr);
                ASSERT_NE(hot, nullptr);
                ASSERT_NE(capacity, nullptr);
                using E = CStaalKapStavEuroRec;
                const double m1 = capacity->GetFieldFloat(E::fieldMyEnd1), m2 = capacity->GetFieldFloat(E::fieldMyEnd2);
                read[static_cast<std::size_t>(m)] = {-member->GetMostCompressiveN(capacity),
                                                     F(result, RE::fieldNcrY),
                                                     F(result, RE::fieldNcrZ),
                                                     F(result, 20),
                                                     F(result, 21),
                                                     F(result, R::fieldMaxExpressionY),
                                                     F(result, R::fieldMaxExpressionZ),
                                                     mirrored ? m2 : m1,
                                                     capacity->GetFieldFloat(E::fieldMySpan),
                                                     mirrored ? m1 : m2,
                                                     capacity->GetFieldFloat(E::fieldCmy),
                                                     F(hot, R::fieldCriticalTemperature)};
            }
            reads.push_back(read);
        }
        // Each member against the line's lowest mode by hand.
        double alpha[2] = {0, 0};
        for (int plane = 0; plane < 2; ++plane) {
            Line line;
            for (int m = 0; m < count; ++m)
                line.pieces.push_back({row.spans[static_cast<std::size_t>(m)], plane == 0 ? heb200.iy : heb200.iz,
                                       row.compression[static_cast<std::size_t>(m)] * 1000});
            line.joints.assign(static_cast<std::size_t>(count + 1), Joint::held);
            line.joints.front() = line.joints.back() = Joint::pinned;
            alpha[plane] = CriticalFactor(line);
        }
        const double npl = heb200.area * 355 / 1000;
        for (int m = 0; m < count; ++m) {
            SCOPED_TRACE("member " + std::to_string(m));
            const double n = row.compression[static_cast<std::size_t>(m)];
            const double ncr[2] = {alpha[0] * n, alpha[1] * n};
            const Read& first = reads[0][static_cast<std::size_t>(m)];
            EXPECT_NEAR(first.n, n, 0.001 * n);
            EXPECT_NEAR(first.ncrY, ncr[0], 0.005 * ncr[0]);
            EXPECT_NEAR(first.ncrZ, ncr[1], 0.005 * ncr[1]);
            const double uY = n / (Chi(std::sqrt(npl / ncr[0]), heb200.alphaY) * npl);
            const double uZ = n / (Chi(std::sqrt(npl / ncr[1]), heb200.alphaZ) * npl);
            EXPECT_NEAR(first.uY, uY, 0.005 * uY);
            EXPECT_NEAR(first.uZ, uZ, 0.005 * uZ);
            // Under compression alone (with the couple, bending enters θ_cr beside it).
            const bool couple =
                std::any_of(row.loads.begin(), row.loads.end(), [](const NodeLoad& l) { return l.couple != 0; });
            if (!couple) {
                EXPECT_NEAR(first.theta, CriticalTemperature(0.4 * n, npl, 355, ncr), 2.0) << "θ_cr";
            }
            for (std::size_t typing = 1; typing < reads.size(); ++typing) {
                SCOPED_TRACE("against typing " + std::to_string(typing));
                const Read& other = reads[typing][static_cast<std::size_t>(m)];
                const auto same = [](double a, double b) {
                    return std::fabs(a - b) <= 0.002 * std::max(std::fabs(a), 1.0);
                };
                EXPECT_PRED2(same, other.n, first.n);
                EXPECT_PRED2(same, other.ncrY, first.ncrY);
                EXPECT_PRED2(same, other.ncrZ, first.ncrZ);
                EXPECT_PRED2(same, other.uY, first.uY);
                EXPECT_PRED2(same, other.uZ, first.uZ);
                EXPECT_PRED2(same, other.interactionY, first.interactionY);
                EXPECT_PRED2(same, other.interactionZ, first.interactionZ);
                EXPECT_PRED2(same, other.m1, first.m1);
                EXPECT_PRED2(same, other.mSpan, first.mSpan);
                EXPECT_PRED2(same, other.m2, first.m2);
                EXPECT_PRED2(same, other.cmy, first.cmy);
                EXPECT_NEAR(other.theta, first.theta, 0.5) << "θ_cr";
            }
        }
    }
}

// A buckling length the user types stands, whatever its value, the member's own length included
// (the model may lack a flexible support or a brace that slips), through the run, save and open.
// HE 200 B S355, a column 3.5 + 3.5 m, 500 kN at its middle and 300 kN at its top: the upper
// member's L_cr,z typed 3500 and 3501 mm reads EN 1993-1-1 6.3.1 with that length (curve c). A
// length an older run stored (factor exactly 1), even the member's own, is the run's to replace:
// the line's, π·√(EI_z/(α_cr·N)) with α_cr from the line's characteristic equation.
TEST_F(LineBucklingTest, ATypedBucklingLengthStandsWhateverItsValue)
{
    constexpr float half = 3500;
    constexpr double top = 300, middle = 500, fy = 355;
    const double npl = heb200.area * fy / 1000;
    auto build = [&] {
        Build(heb200, 3, {half, half}, {K::pinned, K::roller, K::roller});
        List(KsList::combinations)->RemoveAtIndex(1);
        Push(1, static_cast<float>(top), half);
        Push(1, static_cast<float>(middle), 0);
    };
    auto en = [&](double length) {
        const double ncr = pi * pi * e * heb200.iz / (length * length) / 1000;   // kN
        return top / (Chi(std::sqrt(npl / ncr), heb200.alphaZ) * npl);
    };
    for (const float typed : {half, half + 1}) {
        SCOPED_TRACE(typed);
        build();
        Member(1)->ChangeFieldFloat(typed, userEdit, nullptr, CStalStavKsElem::fieldLcrZ);
        Calculate();
        EXPECT_FLOAT_EQ(Member(1)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), typed);
        EXPECT_NEAR(F(Member(1)->FindResult(uls), 21), en(typed), 0.005 * en(typed));
        uls = SaveAndOpen("typed.ksn");
        ASSERT_NE(uls, nullptr);
        Calculate();
        EXPECT_FLOAT_EQ(Member(1)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), typed) << "after save and open";
        EXPECT_NEAR(F(Member(1)->FindResult(uls), 21), en(typed), 0.005 * en(typed));
    }
    // As an older run stored it: the member's own length with the factor 1.
    build();
    Member(1)->SetFieldFloat(half, CStalStavKsElem::fieldLcrZ);
    Member(1)->SetFieldFloat(1.0f, CStavKsElem::fieldFactor2);
    Calculate();
    const double alpha = CriticalFactor(Line{{{half, heb200.iz, (top + middle) * 1000}, {half, heb200.iz, top * 1000}},
                                             {Joint::pinned, Joint::held, Joint::pinned}});
    const double line = pi * std::sqrt(e * heb200.iz / (alpha * top * 1000));
    EXPECT_GT(std::fabs(line - half), 0.05 * half) << "the case tells the two apart";
    EXPECT_NEAR(Member(1)->GetFieldFloat(CStalStavKsElem::fieldLcrZ), line, 0.005 * line);
}

// A strut of IPE 300 S235 over ten pinned spans, each 3 % longer than the last (6000·1.03^i mm),
// 1000 kN through every span, about y. Every member takes the line's lowest mode, N_cr = α_cr·N
// (EN 1993-1-1 5.2.2 (8)), α_cr from the line's characteristic equation, whatever its share of
// the mode: an independent finite-element analysis (Python, 16 cubic elements a span, K − α·K_G)
// gives the line's modes α = 3.1096, 3.9779, 4.6167 and the members' shares of the lowest mode's
// bending energy EI·∫w''² 0.000 0.000 0.001 0.002 0.008 0.025 0.070 0.164 0.304 0.426 (members 0-4
// bend in it by less than 1 %; they once took a higher mode). Every member reads at or above
// EN 1993-1-1 5.3.2 (11) with the imperfection in the shape of the lowest mode, checked per member
// on N/N_Rk + M/M_Rk with the second-order moment EI·η_init''/(α_cr − 1) (the same analysis; the
// members' load factors at failure give 0.7919 0.7930 0.7953 0.7997 0.8075 0.8202 0.8391 0.8627
// 0.8874 0.9037). Published: A = 53.81 cm², I_y = 8356 cm⁴, curve a. Tolerance 0.5 %.
TEST_F(LineBucklingTest, EveryMemberTakesTheLinesLowestModeWhateverItsShareOfIt)
{
    constexpr int count = 10;
    constexpr double push = 1000, fy = 235;
    const double imperfectionShape[count] = {0.7919, 0.7930, 0.7953, 0.7997, 0.8075,
                                             0.8202, 0.8391, 0.8627, 0.8874, 0.9037};
    std::vector<float> spans;
    for (int i = 0; i < count; ++i)
        spans.push_back(static_cast<float>(6000 * std::pow(1.03, i)));
    std::vector<int> supports(count + 1, K::roller);
    supports.front() = K::pinned;
    Build(ipe300, 1, spans, supports);
    List(KsList::combinations)->RemoveAtIndex(1);
    Set(CStaBjeBerRec::fieldPlanes, 0);
    Push(count - 1, static_cast<float>(push), spans.back());
    Calculate();
    Line line;
    for (float length : spans)
        line.pieces.push_back({length, ipe300.iy, push * 1000});
    line.joints.assign(count + 1, Joint::held);
    line.joints.front() = line.joints.back() = Joint::pinned;
    const double alpha = CriticalFactor(line);
    ASSERT_NEAR(alpha, 3.1096, 5e-4);
    const double npl = ipe300.area * fy / 1000, ncr = alpha * push;
    const double en = push / (Chi(std::sqrt(npl / ncr), ipe300.alphaY) * npl);
    for (int m = 0; m < count; ++m) {
        SCOPED_TRACE("member " + std::to_string(m));
        CKsRecord* result = Member(m)->FindResult(uls);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(F(result, RE::fieldNcrY), ncr, 0.005 * ncr);
        EXPECT_NEAR(F(result, 20), en, 0.005 * en);
        EXPECT_GE(F(result, 20), imperfectionShape[m] * (1 - 0.02)) << "EN 5.3.2 (11)";
    }
}

// A short heavy member at a column's base: HE 300 B S355 of L = 1.0 to 1.5 m under 2 500 kN on a
// clamped (or pinned) base, below HE 200 B S355 of 8 m under 380 kN (2 120 kN put in at the
// step, held laterally or by nothing), held at the top. The short member takes the line's lowest
// mode as every member does, N_cr = α_cr·2 500 kN with α_cr from the stepped line's
// characteristic equation in each plane (EN 1993-1-1 5.2.2 (8)), and reads EN 6.3.1 with it:
// smoothly over its lengths (0.703-0.707 about z), never below EN 5.3.2 (11) with the
// imperfection in the lowest mode's shape (an independent FE of the line: 0.663-0.665, clamped)
// by more than 2 %. Clamped below a held step it read 0.504 at 1.1 and 1.2 m and 0.545 at 1.3 m
// where its share of the lowest mode's bending, below 2 %, sent it to a higher mode.
// HE 300 B (published): A = 149.1 cm², I_y = 25170 cm⁴, I_z = 8563 cm⁴; both profiles curves b
// (y) and c (z); γ_M1 1.0. Tolerance 0.5 %.
TEST_F(LineBucklingTest, AShortHeavyMemberAtAColumnsBaseTakesTheLinesLowestModeAtEveryLength)
{
    constexpr double heavy = 2500, light = 380, fy = 355, upper = 8000;
    const Profile heb300{"HE300B", 1, 14910, 25170e4, 8563e4, 0.34, 0.49};
    for (const bool clamped : {true, false})
        for (const bool held : {true, false})
            for (const float length : {1000.0f, 1100.0f, 1200.0f, 1300.0f, 1400.0f, 1500.0f}) {
                SCOPED_TRACE(std::string(clamped ? "clamped base, " : "pinned base, ") +
                             (held ? "held step, " : "free step, ") + std::to_string(length) + " mm");
                Build(heb300, 3, {length, static_cast<float>(upper)}, {clamped ? K::fixed : K::pinned, K::roller, K::roller});
                if (!held)
                    Free(1);
                List(KsList::combinations)->RemoveAtIndex(1);
                dynamic_cast<CStavKBList*>(List(KsList::spans))->AssignGeometry(beam.Span(1), AddProfile(1, "HE200B"));
                Push(1, static_cast<float>(light), static_cast<float>(upper));
                Push(0, static_cast<float>(heavy - light), length);
                Calculate();
                CKsRecord* result = Member(0)->FindResult(uls);
                ASSERT_NE(result, nullptr);
                const double npl = heb300.area * fy / 1000;
                double largest = 0;
                for (int plane = 0; plane < 2; ++plane) {
                    SCOPED_TRACE(plane == 0 ? "about y" : "about z");
                    const double alpha = CriticalFactor(
                        Line{{{length, plane == 0 ? heb300.iy : heb300.iz, heavy * 1000},
                              {upper, plane == 0 ? heb200.iy : heb200.iz, light * 1000}},
                             {clamped ? Joint::clamped : Joint::pinned, held ? Joint::held : Joint::through, Joint::pinned}});
                    const double ncr = alpha * heavy;
                    const double en = heavy / (Chi(std::sqrt(npl / ncr), plane == 0 ? heb300.alphaY : heb300.alphaZ) * npl);
                    EXPECT_NEAR(F(result, plane == 0 ? RE::fieldNcrY : RE::fieldNcrZ), ncr, 0.005 * ncr);
                    EXPECT_NEAR(F(result, 20 + plane), en, 0.005 * en);
                    largest = std::max(largest, static_cast<double>(F(result, 20 + plane)));
                }
                EXPECT_GE(largest, 0.65) << "EN 5.3.2 (11) less 2 %";
            }
}

// Two members of one line alike in profile, length and force read alike, and one 1.5 % longer
// nearly so: a continuous IPE 200 S235 strut of five spans of 6 m, 100 kN in the first and 40 kN
// in the others, 3 kN/m down on every span, each support held in both planes. Each member's N_cr
// is α_cr times its own compression, α_cr from the line's characteristic equation in each plane,
// and its N/N_b,Rd EN 6.3.1 with it: spans 3 and 4 read N/N_b,y,Rd and N/N_b,z,Rd within 5 % of
// each other, and within 10 % where span 4 is 1.5 % longer (when a member took the lowest mode
// only where it bent in it by 2 %, span 4 took a higher one and read 0.549 against 0.986 about z). IPE 200 (published): A = 28.48 cm², I_y = 1943 cm⁴, I_z = 142.4 cm⁴;
// curves a (y) and b (z). Tolerance 0.5 %.
TEST_F(LineBucklingTest, MembersAlikeInOneLineReadAlike)
{
    const Profile ipe200{"IPE200", 4, 2848, 1943e4, 142.4e4, 0.21, 0.34};
    constexpr double first = 100, others = 40, q = 3, fy = 235;
    for (const float fourth : {6000.0f, 6090.0f}) {
        SCOPED_TRACE("span 4 of " + std::to_string(fourth) + " mm");
        const std::vector<float> spans{6000, 6000, 6000, fourth, 6000};
        Build(ipe200, 1, spans, {K::pinned, K::roller, K::roller, K::roller, K::roller, K::roller});
        List(KsList::combinations)->RemoveAtIndex(1);
        Push(4, static_cast<float>(others), 6000);
        Push(0, static_cast<float>(first - others), 6000);
        for (int i = 0; i < 5; ++i)
            beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, static_cast<float>(q));
        Calculate();
        const double npl = ipe200.area * fy / 1000;
        CKsRecord* third = Member(2)->FindResult(uls);
        CKsRecord* fourthResult = Member(3)->FindResult(uls);
        ASSERT_NE(third, nullptr);
        ASSERT_NE(fourthResult, nullptr);
        for (int plane = 0; plane < 2; ++plane) {
            SCOPED_TRACE(plane == 0 ? "about y" : "about z");
            Line line;
            for (std::size_t i = 0; i < spans.size(); ++i)
                line.pieces.push_back({spans[i], plane == 0 ? ipe200.iy : ipe200.iz, (i == 0 ? first : others) * 1000});
            line.joints.assign(spans.size() + 1, Joint::held);
            line.joints.front() = line.joints.back() = Joint::pinned;
            const double ncr = CriticalFactor(line) * others;
            const double en = others / (Chi(std::sqrt(npl / ncr), plane == 0 ? ipe200.alphaY : ipe200.alphaZ) * npl);
            for (CKsRecord* result : {third, fourthResult}) {
                EXPECT_NEAR(F(result, plane == 0 ? RE::fieldNcrY : RE::fieldNcrZ), ncr, 0.005 * ncr);
                EXPECT_NEAR(F(result, 20 + plane), en, 0.005 * en);
            }
        }
        // The interaction (6.61), (6.62) differs by the moments: span 4 ends on the support beside
        // the end span, whose moment is a third larger.
        const double within = fourth > 6000 ? 0.10 : 0.05;
        for (const int id : {20, 21})
            EXPECT_NEAR(F(fourthResult, id), F(third, id), within * F(third, id)) << "field " << id;
    }
}

// A buckling length past twice the member's own: the run says where it comes from, once, naming
// the span, the axis, the length and the factor N_cr = α_cr·N_Ed it was checked with; the report
// says the same lines under each combination's table, in its body text (not bold, not
// underlined), every sentence whole inside the page's frame. (a) HE 200 B S355, three spans 6 m,
// 1000 kN through the first two and 40 kN through the third, in the ultimate combination and in
// the fire combination at 0.4 times the load: the third member's N_cr = α_cr·40 kN with α_cr of
// the line's characteristic equation (about y and z), L_cr = π·√(EI/N_cr) well past 12 m; in fire
// the same length, from the line's factor under the fire combination's forces, α_cr/0.4. (b) A
// braced column held only at its ends: HE 200 B, three members of 2 m with nothing holding the
// nodes between, 300 kN at the top and a floor's 200 kN typed at the start of the upper member:
// every member carries the whole force above it (500, 500, 300 kN), the upper one's read inside
// it, and each note names the column's α_cr of its characteristic equation (a report once named
// a higher mode's factor, or one over another pattern's force). Two equal spans under one force
// say nothing.
TEST_F(LineBucklingTest, ALengthPastTwiceTheMembersOwnIsSaidToFollowFromTheLinesCriticalFactor)
{
    const std::string text = KsStringTable::Load(KsBeamDesign::msgLongBucklingLength);
    const std::string head = text.substr(0, text.find("%s"));
    auto said = [&] {
        std::vector<std::string> found;
        for (const std::string& t : Texts())
            if (t.rfind(head, 0) == 0)
                found.push_back(t);
        return found;
    };
    auto note = [](int span, char axis, double length, double alpha) {
        char line[120];
        std::snprintf(line, sizeof line, "felt %i om %c-aksen: %.0f mm, AlfaCr = %.2f", span, axis, length, alpha);
        std::string expected = line;
        std::replace(expected.begin(), expected.end(), '.', ',');
        return expected;
    };
    // The combination's part of the report as printed: its lines, each the runs on one baseline
    // in the font they were drawn in (weight, underline), and whether every run stands inside
    // the page's frame.
    struct Printed {
        std::string text;
        int weight = 0, underline = 0;
    };
    auto printed = [&](CKombKBRec* combination, bool& inside) {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        CTovPrintFile file;
        // The report's fonts and page, as the report sets them from the document's root.
        file.SetRunRecord(root);
        EXPECT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        {
            KsReportTables tables(file);
            dynamic_cast<CKombStlBjRec*>(combination)->Print(tables, true);
        }
        file.Finish();
        std::map<int, KsDeviceRect> frames;
        inside = true;
        for (const KsPrintedRun& run : KsReplayTextRuns(file, &frames)) {
            const auto frame = frames.find(run.page);
            const std::size_t last = run.text.find_last_not_of(' ');
            const int right = run.x + run.width * static_cast<int>(last + 1) / static_cast<int>(run.text.size());
            if (last != std::string::npos && (frame == frames.end() || right > frame->second.right))
                inside = false;
        }
        CKsPrinter printer;
        EXPECT_TRUE(printer.Open(file));
        RecordingDevice device;
        for (int page = 1; page < 100 && printer.PrintPage(device, {page, false}) == CKsPrinter::PageResult::printed;)
            ++page;
        std::vector<Printed> lines;
        int weight = 0, underline = 0, y = INT_MIN;
        for (const KsRecordedCall& call : device.Calls()) {
            if (call.name == "SelectFont") {
                weight = call.values[4];
                underline = call.values[6];
            } else if (call.name == "TextOut" && !call.text.empty()) {
                if (lines.empty() || call.values[1] != y)
                    lines.push_back({"", weight, underline});
                y = call.values[1];
                lines.back().text += call.text;
            }
        }
        for (Printed& line : lines)
            line.text.erase(line.text.find_last_not_of(' ') + 1);
        return lines;
    };
    // The note as printed: the head's lines joined read the head whole, and each of the run's
    // lines follows, all in the body's font.
    auto expectPrinted = [&](CKombKBRec* combination, const std::vector<std::string>& lines) {
        bool inside = false;
        const std::vector<Printed> all = printed(combination, inside);
        EXPECT_TRUE(inside) << "every run inside the page's frame";
        const auto from = std::find_if(all.begin(), all.end(),
                                       [&](const Printed& p) { return !p.text.empty() && head.rfind(p.text, 0) == 0; });
        std::string listed;
        for (const Printed& p : all)
            listed += p.text + " [" + std::to_string(p.weight) + "/" + std::to_string(p.underline) + "]\n";
        ASSERT_NE(from, all.end()) << "the note is printed\n" << listed;
        std::string read;
        auto at = from;
        for (; at != all.end() && read.size() < head.size(); ++at) {
            read += (read.empty() ? "" : " ") + at->text;
            EXPECT_EQ(at->weight, 400) << at->text;
            EXPECT_EQ(at->underline, 0) << at->text;
        }
        EXPECT_EQ(read, head);
        for (const std::string& line : lines) {
            ASSERT_NE(at, all.end()) << line;
            EXPECT_EQ(at->text, line);
            EXPECT_EQ(at->weight, 400) << at->text;
            EXPECT_EQ(at->underline, 0) << at->text;
            ++at;
        }
    };

    // (a) A light member of a stiff line, cold and in fire.
    Build(heb200, 3, {6000, 6000, 6000}, {K::pinned, K::roller, K::roller, K::roller});
    Push(2, 40, 6000);
    Push(2, 960, 0);
    Calculate();
    std::vector<std::string> notes = said();
    ASSERT_EQ(notes.size(), 1u) << ::testing::PrintToString(Texts());
    std::vector<std::string> cold, hot;
    for (int plane = 0; plane < 2; ++plane) {
        const double inertia = plane == 0 ? heb200.iy : heb200.iz;
        const double alpha = CriticalFactor(Line{{{6000, inertia, 1e6}, {6000, inertia, 1e6}, {6000, inertia, 4e4}},
                                                 {Joint::pinned, Joint::held, Joint::held, Joint::pinned}});
        const double length = pi * std::sqrt(e * inertia / (alpha * 4e4));
        ASSERT_GT(length, 12000);
        const float shown = Member(2)->GetFieldFloat(plane == 0 ? CStalStavKsElem::fieldLcrY : CStalStavKsElem::fieldLcrZ);
        EXPECT_NEAR(shown, length, 0.005 * length);
        cold.push_back(note(3, plane == 0 ? 'y' : 'z', shown, alpha));
        hot.push_back(note(3, plane == 0 ? 'y' : 'z', shown, alpha / 0.4));
    }
    // Under each combination's name, the lines its report prints.
    const std::string expected = head + "\n" + uls->GetFieldString(1) + ":\n" + cold[0] + "\n" + cold[1] + "\n" +
                                 fire->GetFieldString(1) + ":\n" + hot[0] + "\n" + hot[1];
    EXPECT_EQ(notes.front(), expected);
    expectPrinted(uls, cold);
    expectPrinted(fire, hot);

    // (b) A braced column held only at its ends: each member carries the whole force, the floor
    // load typed at the start of the upper member.
    Build(heb200, 3, {2000, 2000, 2000}, {K::pinned, K::roller, K::roller, K::roller});
    Free(1);
    Free(2);
    List(KsList::combinations)->RemoveAtIndex(1);
    Push(2, 300, 2000);
    Push(2, 200, 0);
    Calculate();
    notes = said();
    ASSERT_EQ(notes.size(), 1u) << ::testing::PrintToString(Texts());
    std::vector<std::string> lines;
    for (int span = 1; span <= 3; ++span)
        for (int plane = 0; plane < 2; ++plane) {
            const double inertia = plane == 0 ? heb200.iy : heb200.iz, compression = span < 3 ? 5e5 : 3e5;
            const double alpha = CriticalFactor(Line{{{2000, inertia, 5e5}, {2000, inertia, 5e5}, {2000, inertia, 3e5}},
                                                     {Joint::pinned, Joint::through, Joint::through, Joint::pinned}});
            const double length = pi * std::sqrt(e * inertia / (alpha * compression));
            ASSERT_GT(length, 4000);
            const float shown = Member(span - 1)->GetFieldFloat(plane == 0 ? CStalStavKsElem::fieldLcrY
                                                                          : CStalStavKsElem::fieldLcrZ);
            EXPECT_NEAR(shown, length, 0.005 * length);
            lines.push_back(note(span, plane == 0 ? 'y' : 'z', shown, alpha));
        }
    std::string one = head;
    for (const std::string& line : lines)
        one += "\n" + line;
    EXPECT_EQ(notes.front(), one);
    expectPrinted(uls, lines);

    Build(heb200, 3, {6000, 6000}, {K::pinned, K::roller, K::roller});
    Push(1, 500, 6000);
    Calculate();
    EXPECT_TRUE(said().empty()) << ::testing::PrintToString(Texts());
}
