// The patch-loading resistance of a web (EN 1993-1-5 section 6), against hand calculations made
// to the standard from published section dimensions: IPE 300 (300 × 150 × 7.1 × 10.7 mm) and
// HEB 300 (300 × 300 × 11 × 19 mm), E 210000 MPa.

#include "PatchLoading.h"

#include <gtest/gtest.h>

#include <limits>

using namespace KsPatchLoading;

namespace {
const Section ipe300{300, 150, 7.1, 10.7};
const Section heb300{300, 300, 11, 19};
constexpr double e = 210000;

Load between(double ss, double a) { return {false, true, false, 0, a, ss}; }
}  // namespace

// IPE 300 S235, γM1 1.0, one flange, s_s 100, no stiffeners, F 300 kN, by hand:
// kF 6; m1 = 150/7.1 = 21.127; m2 = 0.02 (278.6/10.7)² = 13.559; ly = 100 + 2·10.7(1 + √34.686)
// = 247.43; Fcr = 0.9·6·E·7.1³/278.6 = 1456.8 kN; λF = √(247.43·7.1·235/Fcr) = 0.5323;
// χF = 0.5/λF = 0.9392; F_Rd = 235·247.43·0.9392·7.1 = 387.76 kN; 300/387.76 = 77.4 %.
TEST(PatchLoading, RolledIBeamLoadedInTheSpanAgainstHandCalculation)
{
    Result r;
    ASSERT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, {false, false, false, 0, 0, 100}, 300, r), Outcome::computed);
    EXPECT_NEAR(r.kF, 6.0, 1e-9);
    EXPECT_NEAR(r.m1, 21.127, 0.001);
    EXPECT_NEAR(r.m2, 13.559, 0.001);
    EXPECT_NEAR(r.ly, 247.43, 0.01);
    EXPECT_NEAR(r.fcr, 1456.8, 0.1);
    EXPECT_NEAR(r.lambdaF, 0.5323, 0.0001);
    EXPECT_NEAR(r.chiF, 0.9392, 0.0001);
    EXPECT_NEAR(r.fRd, 387.76, 0.01);
    EXPECT_NEAR(r.utilisation, 0.774, 0.0005);
    EXPECT_EQ(r.le, std::numeric_limits<float>::max()) << "le does not apply away from the end";

    ASSERT_EQ(ComputeResistance(ipe300, {e, 235, 1.05}, {false, false, false, 0, 0, 100}, 300, r), Outcome::computed);
    EXPECT_NEAR(r.fRd, 369.30, 0.01) << "387.76 / 1.05";
}

// F_Rd (kN) of further load situations, each by hand to EN 1993-1-5 (6.1)-(6.12):
// - at the member end, c 0: kF = 2 + 6·100/278.6 = 4.1536, le = 335.8 limited to c + s_s = 100,
//   ly = min(100 + 10.7√(m1/2 + (100/10.7)² + m2), 100 + 10.7√(m1 + m2)) = 163.02;
// - HEB 300: λF = 0.396 ≤ 0.5 with m2 = 3.80, so m2 = 0: ly = 100 + 38(1 + √27.27) = 336.45, χF 1;
// - IPE 300 S355 between stiffeners a 1000: kF = 6 + 2(278.6/1000)² = 6.1552;
// - both flanges, no stiffeners: kF 3.5, Fcr = 849.8 kN.
TEST(PatchLoading, LoadSituationsAgainstHandCalculations)
{
    struct Row {
        const char* name;
        Section section;
        double fy;
        Load load;
        double kF, ly, fRd, m2;
    };
    const Row rows[] = {
        {"end, c 0", ipe300, 235, {true, false, false, 0, 0, 100}, 4.1536, 163.02, 261.87, 13.559},
        {"HEB 300, m2 dropped", heb300, 235, {false, false, false, 0, 0, 100}, 6.0, 336.45, 869.72, 0.0},
        {"between stiffeners", ipe300, 355, between(100, 1000), 6.1552, 247.43, 482.72, 13.559},
        {"both flanges", ipe300, 235, {false, false, true, 0, 0, 100}, 3.5, 247.43, 296.16, 13.559},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Result r;
        ASSERT_EQ(ComputeResistance(row.section, {e, row.fy, 1.0}, row.load, 100, r), Outcome::computed);
        EXPECT_NEAR(r.kF, row.kF, 0.0001);
        EXPECT_NEAR(r.ly, row.ly, 0.01);
        EXPECT_NEAR(r.fRd, row.fRd, 0.01);
        EXPECT_NEAR(r.m2, row.m2, 0.001);
    }
    Result r;
    ASSERT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, {true, false, false, 0, 0, 100}, 100, r), Outcome::computed);
    EXPECT_NEAR(r.le, 100.0, 1e-9) << "le limited to c + s_s";
    ASSERT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, {false, false, true, 0, 0, 100}, 100, r), Outcome::computed);
    EXPECT_NEAR(r.fcr, 849.8, 0.1);
    ASSERT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, between(100, 200), 100, r), Outcome::computed);
    EXPECT_NEAR(r.ly, 200.0, 1e-9) << "ly limited to the panel";
}

// A panel without a positive width fails as one narrower than the load (not a division by 0);
// s_s above hw counts as hw (EN 1993-1-5 6.3(1)); dimensions that give no resistance fail.
TEST(PatchLoading, UnsafeInputFailsOrIsLimited)
{
    Result r;
    r.fRd = -1;
    EXPECT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, between(100, 0), 100, r), Outcome::stiffenerSpacing);
    EXPECT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, between(103, 100), 100, r), Outcome::stiffenerSpacing);
    EXPECT_EQ(r.fRd, -1) << "nothing stored on failure";
    EXPECT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, between(102, 100), 100, r), Outcome::computed)
        << "2 mm wider is allowed";
    EXPECT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, {true, true, false, 0, 0, 100}, 100, r), Outcome::computed)
        << "stiffeners are not asked at the end";

    Result wide, atHw;
    ASSERT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, {false, false, false, 0, 0, 400}, 100, wide), Outcome::computed);
    ASSERT_EQ(ComputeResistance(ipe300, {e, 235, 1.0}, {false, false, false, 0, 0, 278.6}, 100, atHw), Outcome::computed);
    EXPECT_NEAR(wide.fRd, atHw.fRd, 1e-9);

    EXPECT_EQ(ComputeResistance({20, 150, 7.1, 10.7}, {e, 235, 1.0}, {}, 100, r), Outcome::invalid);
    EXPECT_EQ(ComputeResistance(ipe300, {e, 0, 1.0}, {}, 100, r), Outcome::invalid);
    EXPECT_EQ(ComputeResistance(ipe300, {e, 235, 0}, {}, 100, r), Outcome::invalid);
}
