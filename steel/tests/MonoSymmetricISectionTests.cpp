// The mono-symmetric I section: constants of a welded section worked by hand from its three
// rectangles, the plastic modulus about the equal-area axis wherever it lies, the shear centre,
// the monosymmetry distance and the flexural-torsional force, buckling curves, and sections of a
// rolled and a welded table through the member's cross-section check.

#include "EuroStavKontroll.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "SectionFixture.h"
#include "StaalMatEuroRec.h"
#include "StaalMatKsRec.h"
#include "StalEuroStavKsElem.h"
#include "StalGeomKsRec.h"
#include "StalTverrsnitt.h"
#include "StlUsymmIProfil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

using namespace sectiontest;

namespace {
constexpr double pi = std::numbers::pi;
using P = CStlUsymm_I_Profil;

// A profile library whose rows are mono-symmetric I sections and compute their constants.
class CMiLibrary : public CTekKjoringRec, public KsProfileLibraryRoot {
    KS_DECLARE_SERIAL(CMiLibrary)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override
    {
        AddChildList(&table);
        CTekKjoringRec::CreateSubLists();
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (list == &table)
            return new CStlUsymm_I_Profil;
        return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
    }
    bool IsEditableByOrigin() override { return true; }
    CSecTable table;
};
KS_IMPLEMENT_SERIAL(CMiLibrary, CTekKjoringRec, 510)

// Dimensions in mm of a row: h, top flange bo × tfo, bottom flange bu × tfu, web tw.
struct Dims {
    float h, bo, tfo, bu, tfu, tw;
};

void SetDims(P* row, const Dims& d)
{
    row->SetFieldFloat(d.h / 1000, P::fieldH);
    row->SetFieldFloat(d.bo / 1000, P::fieldBo);
    row->SetFieldFloat(d.tfo / 1000, P::fieldTfo);
    row->SetFieldFloat(d.bu / 1000, P::fieldBu);
    row->SetFieldFloat(d.tfu / 1000, P::fieldTfu);
    row->SetFieldFloat(d.tw / 1000, P::fieldTw);
    row->ComputeDerivedValues();
}

class MonoSymmetricITest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        rows = new CMiLibrary;
        rowDoc.SetRootRecord(rows);
        rows->CreateSubLists();
        rows->table.kind = 17;
        rows->table.group = 0;
        rows->table.rolled = false;
    }
    P* Row(const Dims& d)
    {
        auto* row = static_cast<P*>(CKsRecordList::GetAt(rows->table.AddTail(nullptr)));
        SetDims(row, d);
        return row;
    }
    CSecDocument rowDoc;
    CMiLibrary* rows = nullptr;
};

// Hand values of three rectangles, mm: area, centroid below the top, Iy, Iz, the shear centre
// below the top (tfo/2 + hs·Iu/(Io + Iu) with the flanges' own Iz), Iw = hs²·Io·Iu/(Io + Iu),
// IT of the plates without junctions, Wpz.
struct Hand {
    double a, cz, iy, iz, cs, iw, it, wpz;
};

Hand ByHand(const Dims& d)
{
    const double hw = d.h - d.tfo - d.tfu, hs = d.h - (d.tfo + d.tfu) / 2;
    const double ao = d.bo * d.tfo, au = d.bu * d.tfu, aw = hw * d.tw;
    Hand v{};
    v.a = ao + au + aw;
    v.cz = (ao * d.tfo / 2 + aw * (d.tfo + hw / 2) + au * (d.h - d.tfu / 2)) / v.a;
    v.iy = d.bo * std::pow(d.tfo, 3) / 12 + ao * std::pow(v.cz - d.tfo / 2, 2) + d.tw * std::pow(hw, 3) / 12 +
           aw * std::pow(d.tfo + hw / 2 - v.cz, 2) + d.bu * std::pow(d.tfu, 3) / 12 +
           au * std::pow(d.h - d.tfu / 2 - v.cz, 2);
    const double io = d.tfo * std::pow(d.bo, 3) / 12, iu = d.tfu * std::pow(d.bu, 3) / 12;
    v.iz = io + iu + hw * std::pow(d.tw, 3) / 12;
    v.cs = d.tfo / 2 + hs * iu / (io + iu);
    v.iw = hs * hs * io * iu / (io + iu);
    v.it = ((d.bo - 0.63 * d.tfo) * std::pow(d.tfo, 3) + (d.bu - 0.63 * d.tfu) * std::pow(d.tfu, 3) +
            hw * std::pow(d.tw, 3)) / 3;
    v.wpz = (d.tfo * d.bo * d.bo + d.tfu * d.bu * d.bu + hw * d.tw * d.tw) / 4;
    return v;
}

// W_pl about y by strips of 0.01 mm through the depth: the axis where the area above equals the
// area below, then Σ|z − z_pl|·dA.
double PlasticModulusByStrips(const Dims& d)
{
    const int n = static_cast<int>(d.h * 100);
    std::vector<double> width(n);
    for (int i = 0; i < n; ++i) {
        const double z = (i + 0.5) / 100;   // from the top
        width[i] = z < d.tfo ? d.bo : z > d.h - d.tfu ? d.bu : d.tw;
    }
    double total = 0;
    for (double w : width)
        total += w / 100;
    double above = 0, axis = 0;
    for (int i = 0; i < n && above < total / 2; ++i) {
        const double da = width[i] / 100;
        axis = i / 100.0 + std::min(1.0, (total / 2 - above) / da) / 100;
        above += da;
    }
    double w = 0;
    for (int i = 0; i < n; ++i)
        w += width[i] / 100 * std::fabs((i + 0.5) / 100 - axis);
    return w;
}

void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

// A welded mono-symmetric I 500 high, flanges 300×20 (top) and 200×15, web 10: A 136.5 cm²,
// cz 198.7 mm, Iy 57 010 cm⁴, cs 97.7 mm, Iw 1905·10³ cm⁶, each worked from the rectangles.
TEST_F(MonoSymmetricITest, WeldedConstantsFromThreeRectangles)
{
    const Dims d{500, 300, 20, 200, 15, 10};
    P* row = Row(d);
    const Hand v = ByHand(d);
    ExpectRelative(v.a / 100, 136.5, 5e-4, "A by hand");
    ExpectRelative(v.cz, 198.7, 5e-4, "cz by hand");
    ExpectRelative(v.iy / 1e4, 57010, 5e-4, "Iy by hand");
    ExpectRelative(v.cs, 97.7, 5e-4, "cs by hand");
    ExpectRelative(v.iw / 1e6, 1905e3, 5e-4, "Iw by hand");

    ExpectRelative(row->GetFieldFloat(P::fieldA) * 1e6, v.a, 1e-5, "A");
    ExpectRelative(row->GetFieldFloat(P::fieldMass), 7.85e-3 * v.a, 1e-5, "G");
    ExpectRelative(row->GetFieldFloat(P::fieldCz) * 1e3, v.cz, 1e-5, "cz");
    ExpectRelative(row->GetFieldFloat(P::fieldIy) * 1e12, v.iy, 1e-5, "Iy");
    ExpectRelative(row->GetFieldFloat(P::fieldIz) * 1e12, v.iz, 1e-5, "Iz");
    ExpectRelative(row->GetFieldFloat(P::fieldWy) * 1e9, v.iy / (d.h - v.cz), 1e-5, "Wy, bottom fibre");
    ExpectRelative(row->GetFieldFloat(P::fieldWy2) * 1e9, v.iy / v.cz, 1e-5, "Wy2, top fibre");
    ExpectRelative(row->GetFieldFloat(P::fieldWz) * 1e9, 2 * v.iz / 300, 1e-5, "Wz");
    ExpectRelative(row->GetFieldFloat(P::fieldCs) * 1e3, v.cs, 1e-5, "cs");
    ExpectRelative(row->GetFieldFloat(P::fieldIw) * 1e18, v.iw, 1e-5, "Iw");
    ExpectRelative(row->GetFieldFloat(P::fieldWpz) * 1e9, v.wpz, 1e-5, "Wpz");
    // Plastic axis by equal areas: A/2 = 6825 mm² > Ao = 6000, so 82.5 mm into the web.
    const double zp = 20 + (v.a / 2 - 6000) / 10;
    const double wpy = 6000 * (zp - 10) + 10 * std::pow(zp - 20, 2) / 2 + 10 * std::pow(485 - zp, 2) / 2 +
                       3000 * (492.5 - zp);
    ExpectRelative(row->GetFieldFloat(P::fieldWpy) * 1e9, wpy, 1e-5, "Wpy");
    ExpectRelative(wpy, PlasticModulusByStrips(d), 1e-4, "Wpy by strips");
    // Web area and the outer surface 2(h + bo + bu − tw) (r = 0).
    ExpectRelative(row->GetFieldFloat(P::fieldWebArea) * 1e6, 4650, 1e-5, "web area");
    ExpectRelative(row->GetFieldFloat(P::fieldSurface), 2 * (0.5 + 0.3 + 0.2 - 0.01), 1e-5, "surface");

    // The wider top flange puts the shear centre above the centroid.
    EXPECT_GT(row->GetShearCentreDistance(CStlProfil::axisY, true), 0);
    EXPECT_NEAR(row->GetShearCentreDistance(CStlProfil::axisY, true) * 1e3, v.cz - v.cs, 1e-3);
    EXPECT_NEAR(row->GetExtremeFibreDistance(CStlProfil::axisY) * 1e3, v.cz, 1e-3);
    EXPECT_NEAR(row->GetExtremeFibreDistance(CStlProfil::axisZ) * 1e3, 150, 1e-3);
    EXPECT_FALSE(row->IsSymmetricAbout(CStlProfil::axisY));
    EXPECT_TRUE(row->IsSymmetricAbout(CStlProfil::axisZ));
    // Class 3 about y takes the smaller modulus, the top fibre's.
    EXPECT_NEAR(row->GetSectionModulus(CStlProfil::axisY, 3, nullptr) * 1e9, v.iy / (d.h - v.cz), 1e-2 * v.iy / d.h);
}

// Flanges thicker than the web add the junction term (tw/tf)·0.145·D⁴, D = (tf² + tw²/4)/tf,
// once per junction; a flange not thicker than the web adds none.
TEST_F(MonoSymmetricITest, TorsionConstantJunctions)
{
    struct Case {
        Dims d;
        int junctions;
    };
    for (const Case& row : {Case{{500, 300, 20, 200, 15, 10}, 2}, Case{{500, 300, 20, 200, 10, 10}, 1},
                            Case{{500, 300, 8, 200, 8, 10}, 0}}) {
        SCOPED_TRACE(row.junctions);
        const Dims& d = row.d;
        double it = ByHand(d).it;
        for (double tf : {double(d.tfo), double(d.tfu)})
            if (tf > d.tw) {
                const double dj = (tf * tf + d.tw * d.tw / 4) / tf;
                it += d.tw / tf * 0.145 * std::pow(dj, 4);
            }
        ExpectRelative(Row(d)->GetTorsionConstant() * 1e12, it, 1e-5, "IT");
        if (row.junctions == 0)
            ExpectRelative(it, ByHand(d).it, 1e-12, "no junction term");
    }
}

// Equal flanges: the I's formulas without the root fillets, cz = cs = h/2, Wy = Wy2, zj = 0.
TEST_F(MonoSymmetricITest, EqualFlangesGiveTheDoublySymmetricFormulas)
{
    const double h = 400, b = 200, tf = 16, tw = 9, hw = h - 2 * tf, hf = h - tf;
    P* row = Row({400, 200, 16, 200, 16, 9});
    ExpectRelative(row->GetFieldFloat(P::fieldA) * 1e6, 2 * b * tf + hw * tw, 1e-5, "A");
    ExpectRelative(row->GetFieldFloat(P::fieldIy) * 1e12,
                   tw * std::pow(hw, 3) / 12 + b * std::pow(tf, 3) / 6 + b * tf * hf * hf / 2, 1e-5, "Iy");
    ExpectRelative(row->GetFieldFloat(P::fieldIz) * 1e12, hw * std::pow(tw, 3) / 12 + tf * std::pow(b, 3) / 6, 1e-5,
                   "Iz");
    ExpectRelative(row->GetFieldFloat(P::fieldIw) * 1e18, tf * std::pow(b, 3) * hf * hf / 24, 1e-5, "Iw");
    ExpectRelative(row->GetFieldFloat(P::fieldWpy) * 1e9, tw * hw * hw / 4 + b * tf * hf, 1e-5, "Wpy");
    ExpectRelative(row->GetFieldFloat(P::fieldWpz) * 1e9, tf * b * b / 2 + hw * tw * tw / 4, 1e-5, "Wpz");
    EXPECT_NEAR(row->GetFieldFloat(P::fieldCz), 0.2, 1e-6);
    EXPECT_NEAR(row->GetFieldFloat(P::fieldCs), 0.2, 1e-6);
    ExpectRelative(row->GetFieldFloat(P::fieldWy2), row->GetFieldFloat(P::fieldWy), 1e-5, "Wy = Wy2");
    EXPECT_NEAR(row->GetMonosymmetryDistance(CStlProfil::axisY, true), 0, 1e-7);
    EXPECT_NEAR(row->GetMonosymmetryDistance(CStlProfil::axisY, false), 0, 1e-7);
    EXPECT_NEAR(row->GetShearCentreDistance(CStlProfil::axisY, true), 0, 1e-7);
}

// ψ = Io/(Io + Iu) = 0.8 with the flag: zj = 0.4·hs·(2ψ − 1) = 0.24 hs; without it ψ = 0.2 and
// zj = 0.5·hs·(2ψ − 1) = −0.3 hs. bu = bo/∛4 with equal thicknesses gives ψ = 0.8.
TEST_F(MonoSymmetricITest, MonosymmetryDistance)
{
    const float bu = 300 / std::cbrt(4.0f);
    P* row = Row({500, 300, 15, bu, 15, 10});
    const double hs = 0.5 - 0.015;
    EXPECT_NEAR(row->GetMonosymmetryDistance(CStlProfil::axisY, true), 0.24 * hs, 1e-5);
    EXPECT_NEAR(row->GetMonosymmetryDistance(CStlProfil::axisY, false), -0.3 * hs, 1e-5);
}

// An I 500 high, flanges 400×30 and 100×10, web 8: half the area lies within the top flange, so
// the plastic axis is there, 20.85 mm below the top: 1458 cm³ (an axis held at the flange face
// would give 1491).
TEST_F(MonoSymmetricITest, PlasticAxisInsideAFlange)
{
    const Dims d{500, 400, 30, 100, 10, 8};
    P* row = Row(d);
    const double a = 400 * 30 + 100 * 10 + 8 * 460;
    const double zp = a / 2 / 400;
    EXPECT_LT(zp, 30);
    const double wpy = 400 * zp * zp / 2 + 400 * std::pow(30 - zp, 2) / 2 + 8 * 460 * (30 + 230 - zp) +
                       1000 * (495 - zp);
    ExpectRelative(wpy / 1e3, 1458, 5e-4, "by hand");
    ExpectRelative(PlasticModulusByStrips(d), wpy, 1e-4, "by strips");
    ExpectRelative(row->GetFieldFloat(P::fieldWpy) * 1e9, wpy, 1e-4, "Wpy");
}

// N_cr,TF: the smaller root of (1 − z0²/i0²)N² − (N_cr,z + N_T)N + N_cr,z·N_T = 0 with
// z0 = cz − cs, i0² = iy² + iz² + z0², N_cr,z = π²EIz/L², N_T = (G·IT + π²E·Iw/L²)/i0².
TEST_F(MonoSymmetricITest, FlexuralTorsionalCriticalForce)
{
    const Dims d{500, 300, 20, 200, 15, 10};
    P* row = Row(d);
    const double e = 210e3, g = 81e3, l = 6;   // MPa, m
    const double a = row->GetFieldFloat(P::fieldA), iy = row->GetFieldFloat(P::fieldIy);
    const double iz = row->GetFieldFloat(P::fieldIz), it = row->GetFieldFloat(P::fieldIT);
    const double iw = row->GetFieldFloat(P::fieldIw);
    const Hand v = ByHand(d);
    const double z0 = (v.cz - v.cs) / 1000;
    const double i0 = iy / a + iz / a + z0 * z0;
    const double ncrZ = pi * pi * e * iz / (l * l), ncrT = (g * it + pi * pi * e * iw / (l * l)) / i0;
    const double qa = 1 - z0 * z0 / i0, qb = -(ncrZ + ncrT), qc = ncrZ * ncrT;
    const double n = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
    EXPECT_LT(n, std::min(ncrZ, ncrT));
    ExpectRelative(row->GetTorsionalBucklingForce(e, g, l), n, 1e-4, "N_cr,TF");
    row->SetFieldFloat(0, P::fieldIw);
    EXPECT_EQ(row->GetTorsionalBucklingForce(e, g, l), 0.0f) << "no warping constant";
}

// Welded: b about y and c about z while both flanges are at most 40 mm thick, then c and d
// whichever flange is the thicker; a rolled table gives none.
TEST_F(MonoSymmetricITest, BucklingCurves)
{
    P* thin = Row({500, 300, 40, 200, 40, 10});
    EXPECT_EQ(thin->GetBucklingCurve(CStlProfil::axisY, 355), 2);
    EXPECT_EQ(thin->GetBucklingCurve(CStlProfil::axisZ, 355), 3);
    for (P* thick : {Row({500, 300, 41, 200, 15, 10}), Row({500, 300, 15, 200, 41, 10})}) {
        EXPECT_EQ(thick->GetBucklingCurve(CStlProfil::axisY, 355), 3);
        EXPECT_EQ(thick->GetBucklingCurve(CStlProfil::axisZ, 355), 4);
    }
    rows->table.rolled = true;
    EXPECT_EQ(thin->GetBucklingCurve(CStlProfil::axisY, 355), -1);
}
// A member of one mono-symmetric I row of a rolled or welded table under My and Vz (kNm, kN).
std::unique_ptr<CheckedMember> MonoIMember(const Dims& d, bool rolled, float my, float vz)
{
    return std::make_unique<CheckedMember>(
        [] { return new CStlUsymm_I_Profil; },
        [&](CSecTable& table) {
            table.kind = 17;
            table.group = 0;
            table.rolled = rolled;
        },
        [&](CStlProfil* row) { SetDims(static_cast<P*>(row), d); }, SecForces{0, my, 0, vz});
}

// A rolled (and a welded) row 500 high, flanges 300×20 and 200×15, web 10, under My = 200 kNm with
// Vz = 0 and 100 kN: class 1, finite stresses, M_pl,Rd = Wpl·f_y with Wpl by equal areas, and the
// shear area A − Ao − Au = hw·tw of EN 1993-1-1 6.2.6 (3) for the welded case in both tables:
// V_pl,Rd = hw·tw·f_y/√3 (6.18).
TEST(MonoSymmetricIMemberCheck, SectionsOfRolledAndWeldedTablesCarryShear)
{
    const Dims d{500, 300, 20, 200, 15, 10};
    const double wpy = 2490.56e-6, av = 0.465 * 0.01, fy = 355e3;   // m³, m², kPa
    for (bool rolled : {true, false})
        for (float vz : {0.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << (rolled ? "rolled" : "welded") << " Vz " << vz);
            auto member = MonoIMember(d, rolled, 200, vz);
            ExpectRelative(member->profile->GetShearArea(CStlProfil::axisZ, 1), av, 1e-5, "Av,z");
            ExpectRelative(member->profile->GetShearArea(CStlProfil::axisY, 1), 0.009, 1e-5, "Av,y");
            for (CStalKapTverrResult* result : member->sections) {
                EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 1);
                for (int field : {int(CStalKapTverrResult::fieldUtilisation), int(CStalKapTverrResult::fieldUVz),
                                  int(CStalKapTverrResultEuro::fieldMaxAbsNormalStress),
                                  int(CStalKapTverrResult::fieldComparisonStress)})
                    EXPECT_TRUE(std::isfinite(result->GetFieldFloat(field))) << field;
                if (vz > 0)
                    ExpectRelative(result->GetFieldFloat(CStalKapTverrResultEuro::fieldVzRd), av * fy / std::sqrt(3.0),
                                   5e-3, "V_pl,Rd");
                EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldUVz), vz / (av * fy / std::sqrt(3.0)), 5e-4);
                ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), 200 / (wpy * fy), 5e-3, "My/Mpl,Rd");
                EXPECT_LT(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), 1);
            }
        }
}
// A welded section 1000 high, flanges 300×20 and 200×15, web 6, under N = −500 kN: the web
// (c/t = 965/6 = 161 > 42ε) is class 4 and the flanges are not. EN 1993-1-5 (4.2) with ψ = 1,
// k_σ = 4 gives ρ; the web loses (1 − ρ)·c·tw from its middle (Table 4.1, b_e1 = b_e2 against each
// flange), the hole centred on the web between the flanges, t_fu + c/2 above the bottom face (the
// web's lengths taken from the flanges' mean thickness put it at h/2, 1 mm high): Aeff = A −
// (1 − ρ)c·tw, and the centroid moves by the hole's moment about it.
TEST(MonoSymmetricIMemberCheck, SlenderWebGivesTheEffectiveSection)
{
    const Dims d{1000, 300, 20, 200, 15, 6};
    auto member = std::make_unique<CheckedMember>(
        [] { return new CStlUsymm_I_Profil; },
        [](CSecTable& table) {
            table.kind = 17;
            table.group = 0;
            table.rolled = false;
        },
        [&](CStlProfil* row) { SetDims(static_cast<P*>(row), d); }, SecForces{-500});
    const Hand v = ByHand(d);
    const double eps = std::sqrt(235.0 / 355), c = 965, tw = 6;
    const double lambda = (c / tw) / (28.4 * eps * 2);
    const double rho = (lambda - 0.055 * 4) / (lambda * lambda);
    const double hole = (1 - rho) * c * tw;
    const double aeff = v.a - hole;
    const double fromBottom = d.h - v.cz;
    const double ez = (v.a * fromBottom - hole * (d.tfu + c / 2)) / aeff - fromBottom;
    EXPECT_LT(aeff, v.a);
    for (CStalKapTverrResult* result : member->sections) {
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldArea) * 1e6, aeff, 1e-4, "Aeff");
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * 1e3, ez, 0.05) << "ez";
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftY), 0, 1e-7);
        ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldUN), 500 / (aeff * 1e-6 * 355e3), 5e-3,
                       "N/(Aeff·fy)");
    }
}
// A welded section 400 high, top flange 300×8 (outstand c/t = 143/8 = 17.9 > 14ε: class 4), bottom
// 250×20 and web 14 (c/t = 372/14 = 26.6 ≤ 33ε), S355, under N = −1500 kN. By EN 1993-1-5 4.4
// (Table 4.2, ψ = 1, k_σ = 0.43) each outstand keeps ρ·c; under compression alone the tips' loss
// moves the centroid down by e_N, and N·e_N compresses the top flange. Under bending that
// compresses the top the same outstands are lost, so W_eff,min = I_eff/(h − z_eff) of that section;
// bending that compresses the bottom leaves the section whole (W_el,min gross). (6.44) divides
// M_y + N·e_N by the modulus of the section bent the way that sum bends it: with N alone, with a
// moment that adds to N·e_N, one that N·e_N outweighs (the sum still compresses the top) and one
// that outweighs it. Plates and parallel axes in the test; tolerance 0.2 %.
TEST(MonoSymmetricIMemberCheck, ClassFourShiftBendsTowardsTheFlangeItCompresses)
{
    const Dims d{400, 300, 8, 250, 20, 14};
    const double eps = std::sqrt(235.0 / 355), fy = 355, n = 1500e3;   // MPa, N
    const double c = (d.bo - d.tw) / 2;
    const double lambda = (c / d.tfo) / (28.4 * eps * std::sqrt(0.43));
    const double rho = (lambda - 0.188) / (lambda * lambda);
    ASSERT_LT(rho, 1.0);
    struct Plate {
        double b, t, z;   // width, thickness, centre above the bottom (mm)
    };
    const double hw = d.h - d.tfo - d.tfu;
    auto section = [&](double top) {
        return std::vector<Plate>{{top, d.tfo, d.h - d.tfo / 2}, {d.tw, hw, d.tfu + hw / 2}, {d.bu, d.tfu, d.tfu / 2}};
    };
    auto area = [](const std::vector<Plate>& ps) {
        double a = 0;
        for (const Plate& p : ps)
            a += p.b * p.t;
        return a;
    };
    auto centroid = [&](const std::vector<Plate>& ps) {
        double s = 0;
        for (const Plate& p : ps)
            s += p.b * p.t * p.z;
        return s / area(ps);
    };
    auto second = [&](const std::vector<Plate>& ps) {
        const double zc = centroid(ps);
        double i = 0;
        for (const Plate& p : ps)
            i += p.b * p.t * p.t * p.t / 12 + p.b * p.t * (p.z - zc) * (p.z - zc);
        return i;
    };
    const std::vector<Plate> gross = section(d.bo), reduced = section(d.bo - 2 * (1 - rho) * c);
    const double aeff = area(reduced), eN = centroid(reduced) - centroid(gross);   // mm, negative: down
    const double wTop = second(reduced) / (d.h - centroid(reduced));
    const double wGross = second(gross) / std::max(d.h - centroid(gross), centroid(gross));
    EXPECT_LT(wTop, 0.95 * wGross);
    const double shift = -n * eN * 1e-3;   // N·e_N in N·m, compressing the top
    for (double my : {0.0, 40e3, -10e3, -60e3}) {   // N·m, positive compressing the top
        SCOPED_TRACE(testing::Message() << "My " << my / 1e3 << " kNm");
        const double total = my + shift;
        const double w = total > 0 ? wTop : wGross;
        const double expected = n / (aeff * fy) + std::fabs(total) * 1e3 / (w * fy);
        auto member = std::make_unique<CheckedMember>(
            [] { return new CStlUsymm_I_Profil; }, [](CSecTable& table) { table.rolled = false; },
            [&](CStlProfil* row) { SetDims(static_cast<P*>(row), d); },
            SecForces{static_cast<float>(-n / 1e3), static_cast<float>(my / 1e3)});
        for (CStalKapTverrResult* result : member->sections) {
            EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
            EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * 1e3, eN, 0.02) << "e_N";
            ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), std::fabs(total) * 1e3 / (w * fy),
                           2e-3, "(M_y + N·e_N)/(W_eff,min·f_y)");
            ExpectRelative(result->GetFieldFloat(CStalKapTverrResultEuro::fieldUInteraction), expected, 2e-3,
                           "(6.44)");
        }
    }
}
// The class-4 plastic modulus about z (field 35) of the pass-0 widths counts the root fillets once:
// (tfo·bo² + tfu·bu²)/4 + hw·tw²/4 + (4 − π)r²·tw/2 + (10 − 3π)r³/3, the same section with
// r = 8 mm as above.
TEST(MonoSymmetricIMemberCheck, ClassFourPlasticModulusCountsTheFilletsOnce)
{
    const Dims d{1000, 300, 20, 200, 15, 6};
    const double r = 8;
    auto member = std::make_unique<CheckedMember>(
        [] { return new CStlUsymm_I_Profil; }, [](CSecTable& table) { table.rolled = false; },
        [&](CStlProfil* row) {
            row->SetFieldFloat(static_cast<float>(r / 1000), P::fieldR);
            SetDims(static_cast<P*>(row), d);
        },
        SecForces{-500});
    const double hw = 965, tw = 6;
    const double wpz = (20.0 * 300 * 300 + 15.0 * 200 * 200) / 4 + hw * tw * tw / 4 + (4 - pi) * r * r * tw / 2 +
                       (10 - 3 * pi) * r * r * r / 3;
    for (CStalKapTverrResult* result : member->sections) {
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        ExpectRelative(result->GetFieldFloat(CStalKapTverrResultEuro::fieldWplZ) * 1e9, wpz, 1e-4, "Wpl,z");
    }
}
// Flanges of class 2 (top c/t = 150/20 = 7.5 ≤ 10ε) and a web of class 3 in compression (c/t = 33,
// between 38ε and 42ε): EN 1993-1-1 5.5.2 (11) lets the section be class 2 with a web of 20ε·tw
// at each flange when it is compressed over its whole height (6.2.2.4):
// A = Ao + Au + 2·20ε·tw·tw.
TEST(MonoSymmetricIMemberCheck, ClassThreeWebBetweenClassTwoFlangesInCompression)
{
    const Dims d{365, 310, 20, 200, 15, 10};
    auto member = std::make_unique<CheckedMember>(
        [] { return new CStlUsymm_I_Profil; }, [](CSecTable& table) { table.rolled = false; },
        [&](CStlProfil* row) { SetDims(static_cast<P*>(row), d); }, SecForces{-500});
    const double eps = std::sqrt(235.0 / 355);
    const double aeff = 310 * 20 + 200 * 15 + 2 * 20 * eps * 10 * 10;
    EXPECT_LT(aeff, 310 * 20 + 200 * 15 + 330 * 10);
    for (CStalKapTverrResult* result : member->sections) {
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 2);
        EXPECT_TRUE(result->GetFieldInt(CStalKapTverrResultEuro::fieldOwnPlasticModuli));
        ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldArea) * 1e6, aeff, 1e-4,
                       "A with the effective web");
        ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldUN), 500 / (aeff * 1e-6 * 355e3), 5e-3,
                       "N/(A·fy)");
    }
}
}  // namespace

namespace {
// Flanges 300×20 (top) and 100×10, web 500×20 (h 530), class 1, S355, in compression N = −n·N_pl
// with My = ±m·M_pl,Rd, m such that the doubly symmetric I's rule (6.36), (1 − n)/(1 − 0.5a) with
// a = (A − 2·bo·tfo)/A, answers 0.950: the utilisation is |My| over the exact plastic M_N about the
// centroid (strip integration in the test, never taken above M_pl,Rd); with the smaller flange
// compressed that is more than (6.36) gave. Tolerance 0.2 %.
TEST(MonoSymmetricIMemberCheck, AxialForceWithBendingAgainstTheExactPlasticInteraction)
{
    const Dims d{530, 300, 20, 100, 10, 20};
    auto width = [&](double z) { return z > d.h - d.tfo ? d.bo : z < d.tfu ? d.bu : d.tw; };   // z up
    const double area = 17000e-6, fy = 355e3;                                                   // m², kPa
    const double wpl = StripPlasticMoment(width, d.h, 0, true) * 1e-9;
    for (double n : {0.3, 0.5})
        for (double sense : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << "n " << n << (sense > 0 ? ", top" : ", bottom") << " compressed");
            const double mn = StripPlasticMoment(width, d.h, n, sense > 0) * 1e-9;
            const double m = 0.950 * (1 - n) / (1 - 0.5 * (17000.0 - 2 * 6000) / 17000);
            const double expected = m * wpl / std::min(mn, wpl);
            if (sense < 0) {
                EXPECT_GT(expected, 0.960) << "the smaller flange compressed: more than (6.36)";
            }
            auto member = std::make_unique<CheckedMember>(
                [] { return new CStlUsymm_I_Profil; }, [](CSecTable& table) { table.rolled = false; },
                [&](CStlProfil* row) { SetDims(static_cast<P*>(row), d); },
                SecForces{static_cast<float>(-n * area * fy), static_cast<float>(sense * m * wpl * fy)});
            for (CStalKapTverrResult* result : member->sections) {
                EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 1);
                ExpectRelative(result->GetFieldFloat(CStalKapTverrResultEuro::fieldUInteraction), expected, 2e-3,
                               "N + My");
                ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), expected, 2e-3,
                               "section");
            }
        }
}
}  // namespace
