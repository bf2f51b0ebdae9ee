// The patch-loading resistance of a web (EN 1993-1-5 section 6), against hand calculations made
// to the standard from published section dimensions: IPE 300 (300 × 150 × 7.1 × 10.7 mm) and
// HEB 300 (300 × 300 × 11 × 19 mm), E 210000 MPa.

#include "PatchLoading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace KsPatchLoading;

namespace {
constexpr double e = 210000;
// A doubly symmetric I: h, b, tw, tf (mm) and f_y of its plates.
Section rolled(double h, double b, double tw, double tf, double fy) { return {h, tw, {b, tf, fy}, {b, tf, fy}}; }
Section ipe300(double fy = 235) { return rolled(300, 150, 7.1, 10.7, fy); }
Section heb300(double fy = 235) { return rolled(300, 300, 11, 19, fy); }

Load between(double ss, double a) { return {false, true, false, 0, a, ss}; }
}  // namespace

// IPE 300 S235, γM1 1.0, one flange, s_s 100, no stiffeners, F 300 kN, by hand:
// kF 6; m1 = 150/7.1 = 21.127; m2 = 0.02 (278.6/10.7)² = 13.559; ly = 100 + 2·10.7(1 + √34.686)
// = 247.43; Fcr = 0.9·6·E·7.1³/278.6 = 1456.8 kN; λF = √(247.43·7.1·235/Fcr) = 0.5323;
// χF = 0.5/λF = 0.9392; F_Rd = 235·247.43·0.9392·7.1 = 387.76 kN; 300/387.76 = 77.4 %.
TEST(PatchLoading, RolledIBeamLoadedInTheSpanAgainstHandCalculation)
{
    Result r;
    ASSERT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, {false, false, false, 0, 0, 100}, 300, r), Outcome::computed);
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

    ASSERT_EQ(ComputeResistance(ipe300(), {e, 235, 1.05}, {false, false, false, 0, 0, 100}, 300, r), Outcome::computed);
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
        {"end, c 0", ipe300(), 235, {true, false, false, 0, 0, 100}, 4.1536, 163.02, 261.87, 13.559},
        {"HEB 300, m2 dropped", heb300(), 235, {false, false, false, 0, 0, 100}, 6.0, 336.45, 869.72, 0.0},
        {"between stiffeners", ipe300(355), 355, between(100, 1000), 6.1552, 247.43, 482.72, 13.559},
        {"both flanges", ipe300(), 235, {false, false, true, 0, 0, 100}, 3.5, 247.43, 296.16, 13.559},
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
    ASSERT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, {true, false, false, 0, 0, 100}, 100, r), Outcome::computed);
    EXPECT_NEAR(r.le, 100.0, 1e-9) << "le limited to c + s_s";
    ASSERT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, {false, false, true, 0, 0, 100}, 100, r), Outcome::computed);
    EXPECT_NEAR(r.fcr, 849.8, 0.1);
    ASSERT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, between(100, 200), 100, r), Outcome::computed);
    EXPECT_NEAR(r.ly, 200.0, 1e-9) << "ly limited to the panel";
}

// A panel without a positive width fails as one narrower than the load (not a division by 0);
// s_s above hw counts as hw (EN 1993-1-5 6.3(1)); dimensions that give no resistance fail.
TEST(PatchLoading, UnsafeInputFailsOrIsLimited)
{
    Result r;
    r.fRd = -1;
    EXPECT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, between(100, 0), 100, r), Outcome::stiffenerSpacing);
    EXPECT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, between(103, 100), 100, r), Outcome::stiffenerSpacing);
    EXPECT_EQ(r.fRd, -1) << "nothing stored on failure";
    EXPECT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, between(102, 100), 100, r), Outcome::computed)
        << "2 mm wider is allowed";
    EXPECT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, {true, true, false, 0, 0, 100}, 100, r), Outcome::computed)
        << "stiffeners are not asked at the end";

    Result wide, atHw;
    ASSERT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, {false, false, false, 0, 0, 400}, 100, wide),
              Outcome::computed);
    ASSERT_EQ(ComputeResistance(ipe300(), {e, 235, 1.0}, {false, false, false, 0, 0, 278.6}, 100, atHw),
              Outcome::computed);
    EXPECT_NEAR(wide.fRd, atHw.fRd, 1e-9);

    EXPECT_EQ(ComputeResistance(rolled(20, 150, 7.1, 10.7, 235), {e, 235, 1.0}, {}, 100, r), Outcome::invalid);
    EXPECT_EQ(ComputeResistance(ipe300(0), {e, 0, 1.0}, {}, 100, r), Outcome::invalid);
    EXPECT_EQ(ComputeResistance(ipe300(), {e, 235, 0}, {}, 100, r), Outcome::invalid);
}

// A welded I with unequal flanges, S355 (f_y 355 in every plate of at most 40 mm), γM1 1.0:
// h 835, top flange 300 × 25, bottom flange 200 × 10, web 6; the web's own depth is
// hw = 835 − 25 − 10 = 800. A support reaction on the bottom flange, s_s 150, by hand to
// EN 1993-1-5 (6.3)-(6.12), tolerance 0.01 % (rounding of the hand values):
// - interior support (type a): kF 6, Fcr = 0.9·6·E·6³/800 = 306.18 kN, m1 = 200/6 = 33.333,
//   m2 = 0.02(800/10)² = 128, ly = 150 + 2·10(1 + √161.333) = 424.03, λF = √(ly·6·355/Fcr)
//   = 1.7175, χF = 0.29112, F_Rd = 355·424.03·0.29112·6 = 262.94 kN;
// - end support, c 0 (type c): kF = 2 + 6·150/800 = 3.125, Fcr 159.47 kN, le = kF·E·6²/(2·355·800)
//   = 41.593, ly = min(le + 10√(m1/2 + (le/10)² + m2), le + 10√(m1 + m2)) = 168.61, λF 1.5007,
//   F_Rd = 119.66 kN.
// The top flange with hw = h − 2·tf,top = 785 gave 320.31 and 136.94 kN: 21.8 % and 14.4 % above.
// A load on the top flange takes the top flange with hw 800: m1 50, m2 = 0.02(800/25)² = 20.48,
// ly = 150 + 50(1 + √70.48) = 619.76, F_Rd 317.88 kN (end: 135.20 kN).
TEST(PatchLoading, WeldedIWithUnequalFlangesTakesTheLoadedFlangeAndTheWebBetweenThem)
{
    const Section welded{835, 6, {300, 25, 355}, {200, 10, 355}};
    const Material s355{e, 355, 1.0};
    const double hw = 835 - 25 - 10;
    ASSERT_DOUBLE_EQ(welded.WebDepth(), hw);

    // The hand calculation of the interior support, step by step.
    const double tw = 6, tf = 10, b = 200, ss = 150;
    const double fcr = 0.9 * 6 * e * tw * tw * tw / hw;
    const double m1 = b / tw, m2 = 0.02 * (hw / tf) * (hw / tf);
    const double ly = ss + 2 * tf * (1 + std::sqrt(m1 + m2));
    const double lambda = std::sqrt(ly * tw * 355 / fcr);
    const double chi = 0.5 / lambda;
    const double fRd = 355 * ly * chi * tw / 1000;
    EXPECT_NEAR(fRd, 262.94, 0.01) << "the hand calculation as written above";

    struct Row {
        const char* name;
        Load load;
        double kF, m1, m2, ly, fcr, fRd, oldFRd;
    };
    Load bottomInSpan{false, false, false, 0, 0, ss, true};
    Load bottomAtEnd{true, false, false, 0, 0, ss, true};
    Load topInSpan{false, false, false, 0, 0, ss, false};
    Load topAtEnd{true, false, false, 0, 0, ss, false};
    const Row rows[] = {
        {"support reaction in the span", bottomInSpan, 6.0, m1, m2, ly, fcr / 1000, fRd, 320.31},
        {"support reaction at the end", bottomAtEnd, 3.125, 33.333, 128.0, 168.61, 159.47, 119.66, 136.94},
        {"load on the top flange", topInSpan, 6.0, 50.0, 20.48, 619.76, 306.18, 317.88, 0},
        {"load on the top flange at the end", topAtEnd, 3.125, 50.0, 20.48, 215.25, 159.47, 135.20, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Result r;
        ASSERT_EQ(ComputeResistance(welded, s355, row.load, 100, r), Outcome::computed);
        EXPECT_NEAR(r.kF, row.kF, 1e-4 * row.kF);
        EXPECT_NEAR(r.m1, row.m1, 1e-4 * row.m1);
        EXPECT_NEAR(r.m2, row.m2, 1e-4 * row.m2);
        EXPECT_NEAR(r.ly, row.ly, 1e-4 * row.ly);
        EXPECT_NEAR(r.fcr, row.fcr, 1e-4 * row.fcr);
        EXPECT_NEAR(r.fRd, row.fRd, 1e-4 * row.fRd);
        if (row.oldFRd > 0) {
            EXPECT_GT(row.oldFRd / r.fRd, 1.14) << "the top flange's values were unsafe by this much";
        }
    }

    // Both flanges loaded: the thin flange decides (kF 3.5).
    Result both, bottomOnly;
    ASSERT_EQ(ComputeResistance(welded, s355, {false, false, true, 0, 0, ss}, 100, both), Outcome::computed);
    EXPECT_NEAR(both.kF, 3.5, 1e-12);
    EXPECT_NEAR(both.m1, 33.333, 0.001);
    EXPECT_NEAR(both.ly, ly, 1e-4 * ly);
    // F_Rd = 0.5·√(355·ly·6·Fcr) with Fcr = 0.9·3.5·E·6³/800: 200.83 kN.
    EXPECT_NEAR(both.fRd, 0.5 * std::sqrt(355 * ly * tw * 0.9 * 3.5 * e * tw * tw * tw / hw) / 1000, 1e-6);
    EXPECT_NEAR(both.fRd, 200.83, 0.01);
}

// A flange of lower f_y than the web's gives a smaller m1 = f_yf·b_f / (f_yw·t_w) (EN 1993-1-5
// (6.8)): IPE 300 with f_yf 235 and f_yw 355, m1 = 235·150/(355·7.1) = 13.986.
TEST(PatchLoading, FlangeStrengthEntersM1)
{
    Section s = ipe300(235);
    Result r;
    ASSERT_EQ(ComputeResistance(s, {e, 355, 1.0}, {false, false, false, 0, 0, 100}, 100, r), Outcome::computed);
    EXPECT_NEAR(r.m1, 13.986, 0.001);
}

// EN 1993-1-5 7.2: η2 + 0.8·η1 ≤ 1.4 as a utilisation; 0.9 and 0.9 give 1.62/1.4 = 1.157.
TEST(PatchLoading, FlangeInteractionAgainstItsLimit)
{
    EXPECT_NEAR(FlangeInteraction(0.9, 0.9), 1.62 / 1.4, 1e-12);
    EXPECT_NEAR(FlangeInteraction(1.0, 0.5), 1.0, 1e-12);
    EXPECT_NEAR(FlangeInteraction(0.6, 1.0), 1.0, 1e-12);
}
