// The hat section: constants of a welded section worked by hand from its four rectangles, the
// plastic modulus about the equal-area axis, the torsion of its cell, and sections of a rolled and
// a welded table through the member's cross-section check, one of them class 4.

#include "SectionFixture.h"
#include "StaalMatKsRec.h"
#include "StlHattProfil.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace sectiontest;

namespace {
using H = CStlProfil_HATT;

// mm: h, top flange bo × tfo, bottom flange bu × tfu, webs tw.
struct Dims {
    float h, bo, tfo, bu, tfu, tw;
};

void SetDims(CStlProfil* row, const Dims& d)
{
    row->SetFieldFloat(d.h / 1000, H::fieldH);
    row->SetFieldFloat(d.bo / 1000, H::fieldBo);
    row->SetFieldFloat(d.tfo / 1000, H::fieldTfo);
    row->SetFieldFloat(d.bu / 1000, H::fieldBu);
    row->SetFieldFloat(d.tfu / 1000, H::fieldTfu);
    row->SetFieldFloat(d.tw / 1000, H::fieldTw);
    row->ComputeDerivedValues();
}

// A member of one hat row of a welded or rolled table under the given forces.
std::unique_ptr<CheckedMember> HatMember(const Dims& d, bool rolled, SecForces forces)
{
    return std::make_unique<CheckedMember>(
        [] { return new CStlProfil_HATT; },
        [&](CSecTable& table) {
            table.kind = 19;
            table.group = 6;
            table.rolled = rolled;
        },
        [&](CStlProfil* row) { SetDims(row, d); }, forces);
}

void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

// W_pl about y by strips of 0.01 mm through the depth (widths: bo, two webs, bu).
double PlasticModulusByStrips(const Dims& d)
{
    const int n = static_cast<int>(d.h * 100);
    std::vector<double> width(n);
    for (int i = 0; i < n; ++i) {
        const double z = (i + 0.5) / 100;
        width[i] = z < d.tfo ? d.bo : z > d.h - d.tfu ? d.bu : 2 * d.tw;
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

// A welded hat 300 high, top flange 400×15, bottom 200×10, webs 10 (mm): by hand from the four
// rectangles; the closed cell's IT = 4(d·hs)²/(2hs/tw + bu/tfu + bo/tfo); Wpy about the axis that
// halves the area, 52.5 mm below the top (A/2 = 6750 mm² > Ao = 6000): 1333 cm³, not the 1397 of
// the centroidal axis.
TEST(HatSection, WeldedConstantsFromFourRectangles)
{
    const Dims d{300, 400, 15, 200, 10, 10};
    CheckedMember member([] { return new CStlProfil_HATT; }, [](CSecTable& table) { table.rolled = false; },
                         [&](CStlProfil* row) { SetDims(row, d); }, SecForces{});
    CStlProfil* row = member.profile;
    const double hw = 275, hs = 287.5, dd = 190, ao = 6000, au = 2000, aw = 2 * hw * 10;
    const double a = ao + au + aw;
    const double cz = (ao * 7.5 + aw * (15 + hw / 2) + au * 295) / a;
    const double iy = 400 * std::pow(15, 3) / 12 + ao * std::pow(cz - 7.5, 2) + 2 * 10 * std::pow(hw, 3) / 12 +
                      aw * std::pow(15 + hw / 2 - cz, 2) + 200 * std::pow(10, 3) / 12 + au * std::pow(295 - cz, 2);
    const double io = 15 * std::pow(400, 3) / 12, iu = 10 * std::pow(200, 3) / 12;
    const double iz = io + iu + 2 * hw * std::pow(10, 3) / 12 + aw * dd * dd / 4;
    const double cs = 7.5 + hs * iu / (io + iu);
    const double it = 4 * std::pow(dd * hs, 2) / (2 * hs / 10 + 200.0 / 10 + 400.0 / 15);
    const double zp = 15 + (a / 2 - ao) / 20;
    const double wpy = ao * (zp - 7.5) + 20 * std::pow(zp - 15, 2) / 2 + 20 * std::pow(290 - zp, 2) / 2 + au * (295 - zp);
    ExpectRelative(wpy / 1e3, 1333, 5e-4, "Wpy by hand");
    ExpectRelative(PlasticModulusByStrips(d), wpy, 1e-4, "Wpy by strips");
    ExpectRelative(row->GetFieldFloat(H::fieldA) * 1e6, a, 1e-5, "A");
    ExpectRelative(row->GetFieldFloat(H::fieldCz) * 1e3, cz, 1e-5, "cz");
    ExpectRelative(row->GetFieldFloat(H::fieldIy) * 1e12, iy, 1e-5, "Iy");
    ExpectRelative(row->GetFieldFloat(H::fieldIz) * 1e12, iz, 1e-5, "Iz");
    ExpectRelative(row->GetFieldFloat(H::fieldWy) * 1e9, iy / (300 - cz), 1e-5, "Wy");
    ExpectRelative(row->GetFieldFloat(H::fieldWy2) * 1e9, iy / cz, 1e-5, "Wy2");
    ExpectRelative(row->GetFieldFloat(H::fieldCs) * 1e3, cs, 1e-5, "cs");
    ExpectRelative(row->GetFieldFloat(H::fieldIT) * 1e12, it, 1e-5, "IT");
    ExpectRelative(row->GetFieldFloat(H::fieldWpz) * 1e9, (400.0 * 400 * 15 + 200.0 * 200 * 10) / 4 + aw * dd / 2,
                   1e-5, "Wpz");
    ExpectRelative(row->GetFieldFloat(H::fieldWpy) * 1e9, wpy, 1e-4, "Wpy");
    EXPECT_EQ(row->GetBucklingCurve(CStlProfil::axisY, 355), 2) << "bo/tfo = 26.7, h/tw = 30: b";
}

// A rolled and a welded hat 300 high, flanges 400×15 and 200×10, webs 10, under My = 100 kNm with
// Vz = 0 and 100 kN: class 1, finite stresses, and the shear area of the welded case in both
// tables, 2·tw·hw (6.2.6): V_pl,Rd = 2·tw·hw·f_y/√3; M_pl,Rd = Wpl·f_y with Wpl by equal areas.
TEST(HatSectionMemberCheck, SectionsOfRolledAndWeldedTablesCarryShear)
{
    const Dims d{300, 400, 15, 200, 10, 10};
    const double av = 2 * 0.01 * 0.275, fy = 355e3, wpy = 1333.125e-6;
    for (bool rolled : {true, false})
        for (float vz : {0.0f, 100.0f}) {
            SCOPED_TRACE(testing::Message() << (rolled ? "rolled" : "welded") << " Vz " << vz);
            auto member = HatMember(d, rolled, SecForces{0, 100, 0, vz});
            ExpectRelative(member->profile->GetShearArea(CStlProfil::axisZ, 1), av, 1e-5, "Av,z");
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
                ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldUMy), 100 / (wpy * fy), 5e-3, "My/Mpl,Rd");
            }
        }
}

// A welded hat 300 high, top flange 200×4 (the narrower), bottom 300×10, webs 10, under
// N = −300 kN: the top plate between the webs (c/t = 180/4 = 45 > 42ε) is class 4, all else not.
// EN 1993-1-5 (4.2), ψ = 1, k_σ = 4: its middle (1 − ρ)c·tfo is lost, centred under the top;
// Aeff = A − (1 − ρ)c·tfo, the centroid moves down by that part's moment over Aeff.
TEST(HatSectionMemberCheck, SlenderTopPlateGivesTheEffectiveSection)
{
    const Dims d{300, 200, 4, 300, 10, 10};
    auto member = HatMember(d, false, SecForces{-300});
    CStlProfil* row = member->profile;
    const double a = 200 * 4 + 300 * 10 + 2 * 286 * 10;
    ExpectRelative(row->GetFieldFloat(H::fieldA) * 1e6, a, 1e-5, "A");
    const double cz = row->GetFieldFloat(H::fieldCz) * 1e3;
    const double eps = std::sqrt(235.0 / 355), c = 180, t = 4;
    const double lambda = (c / t) / (28.4 * eps * 2);
    const double rho = (lambda - 0.055 * 4) / (lambda * lambda);
    const double hole = (1 - rho) * c * t;
    const double aeff = a - hole;
    const double ez = -hole * (cz - 2) / aeff;   // the hole's centre 2 mm below the top, cz − 2 above the centroid
    EXPECT_LT(aeff, a);
    for (CStalKapTverrResult* result : member->sections) {
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldArea) * 1e6, aeff, 1e-4, "Aeff");
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * 1e3, ez, 0.02) << "ez";
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftY), 0, 1e-7);
        ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldUN), 300 / (aeff * 1e-6 * 355e3), 5e-3,
                       "N/(Aeff·fy)");
    }
}

// Equal flanges: cz = cs = h/2, no monosymmetry, and the points under the flanges lie inside the
// cell.
TEST(HatSection, EqualFlangesAreSymmetric)
{
    const Dims d{300, 200, 12, 200, 12, 8};
    CheckedMember member([] { return new CStlProfil_HATT; }, [](CSecTable& table) { table.rolled = false; },
                         [&](CStlProfil* row) { SetDims(row, d); }, SecForces{0, 0, 0, 0, 0});
    CStlProfil* row = member.profile;
    EXPECT_NEAR(row->GetFieldFloat(H::fieldCz), 0.15, 1e-6);
    EXPECT_NEAR(row->GetFieldFloat(H::fieldCs), 0.15, 1e-6);
    EXPECT_NEAR(row->GetMonosymmetryDistance(CStlProfil::axisY, true), 0, 1e-6);
    EXPECT_NEAR(row->GetStressPointY(1), 0.1 - 0.008, 1e-7) << "inside the cell";
}
// A welded hat 300 high with a wide thin top flange 500×8 (outstands c/t = 150/8 = 18.8 > 14ε),
// bottom 200×10, webs 10, under N = −300 kN: each outstand keeps ρ·c from its web (EN 1993-1-5
// Table 4.2, ψ = 1, k_σ = 0.43, ρ = (λp − 0.188)/λp²), the rest is lost at the tips:
// Aeff = A − 2(1 − ρ)c·tfo, the centroid moves down by those parts' moment over Aeff.
TEST(HatSectionMemberCheck, SlenderOutstandsLoseTheirTips)
{
    const Dims d{300, 500, 8, 200, 10, 10};
    auto member = HatMember(d, false, SecForces{-300});
    const double a = 500 * 8 + 200 * 10 + 2 * 282 * 10;
    ExpectRelative(member->profile->GetFieldFloat(H::fieldA) * 1e6, a, 1e-5, "A");
    const double cz = member->profile->GetFieldFloat(H::fieldCz) * 1e3;
    const double eps = std::sqrt(235.0 / 355), c = 150, t = 8;
    const double lambda = (c / t) / (28.4 * eps * std::sqrt(0.43));
    const double rho = (lambda - 0.188) / (lambda * lambda);
    const double lost = 2 * (1 - rho) * c * t;
    const double aeff = a - lost;
    const double ez = -lost * (cz - 4) / aeff;
    for (CStalKapTverrResult* result : member->sections) {
        EXPECT_EQ(result->GetFieldInt(CStalKapTverrResult::fieldClass), 4);
        ExpectRelative(result->GetFieldFloat(CStalKapTverrResult::fieldArea) * 1e6, aeff, 1e-4, "Aeff");
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftZ) * 1e3, ez, 0.02) << "ez";
        EXPECT_NEAR(result->GetFieldFloat(CStalKapTverrResult::fieldShiftY), 0, 1e-7);
    }
}
}  // namespace

namespace {
// The hat 300 high, top flange 400×15, bottom 200×10, webs 10, class 1 or 2, S355, in compression
// N = −n·N_pl with My = ±0.7 M_pl,Rd: |My| over the exact plastic M_N about the centroid (strip
// integration in the test, never above M_pl,Rd), where the box rule (6.39) was up to 5 % high.
// Tolerance 0.2 %.
TEST(HatSectionMemberCheck, AxialForceWithBendingAgainstTheExactPlasticInteraction)
{
    const Dims d{300, 400, 15, 200, 10, 10};
    auto width = [&](double z) { return z > d.h - d.tfo ? d.bo : z < d.tfu ? d.bu : 2 * d.tw; };   // z up
    const double area = (400 * 15 + 200 * 10 + 2 * 10 * 275) * 1e-6, fy = 355e3;
    const double wpl = StripPlasticMoment(width, d.h, 0, true) * 1e-9;
    for (double n : {0.2, 0.5})
        for (double sense : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << "n " << n << (sense > 0 ? ", top" : ", bottom") << " compressed");
            const double mn = StripPlasticMoment(width, d.h, n, sense > 0) * 1e-9;
            const double expected = 0.7 * wpl / std::min(mn, wpl);
            auto member = HatMember(d, false,
                                    SecForces{static_cast<float>(-n * area * fy), static_cast<float>(sense * 0.7 * wpl * fy)});
            for (CStalKapTverrResult* result : member->sections) {
                EXPECT_LE(result->GetFieldInt(CStalKapTverrResult::fieldClass), 2);
                ExpectRelative(result->GetFieldFloat(CStalKapTverrResultEuro::fieldUInteraction), expected, 2e-3,
                               "N + My");
            }
        }
}
}  // namespace
