// Fixed-end and section forces of the load kinds against beam-table closed forms.

#include "JevnLastKBRec.h"
#include "KombKsRec.h"
#include "MomentLastKBRec.h"
#include "NormalLastKBRec.h"
#include "PunktLastKBRec.h"
#include "TrapesLastKBRec.h"

#include "KsGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
using Load = CEnkLastKsRec;

template <class T>
std::unique_ptr<T> MakeLoad(int direction, float x1, float extent, float value, float value2 = 0)
{
    auto load = std::make_unique<T>();
    load->GetRecordInfo();
    load->ApplyDefaults();
    load->SetFieldInt(direction, Load::fieldDirection);
    load->SetFieldFloat(x1, Load::fieldX1);
    load->SetFieldFloat(extent, Load::fieldExtent);
    load->SetFieldFloat(value, Load::fieldValue);
    load->SetFieldFloat(value2, Load::fieldValue2);
    return load;
}

// Relative tolerance for float inputs carried through double arithmetic.
constexpr double relTol = 1e-6;
void ExpectNear(double expected, double actual, const char* what)
{
    EXPECT_NEAR(actual, expected, relTol * std::max(1.0, std::fabs(expected))) << what;
}

struct EndCase {
    const char* name;
    std::unique_ptr<Load> (*make)();
    float length;  // mm
    // Beam-table values, clockwise-positive end moments (hogging negative) and upward reactions.
    double MA, VA, MB, VB;
};

// Closed forms of a clamped-clamped beam (e.g. Roark, Table 8.1; any beam table): uniform q:
// MA = −qL²/12, MB = +qL²/12 in the clockwise convention, V = qL/2; point P at a: MA = −Pab²/L²,
// MB = +Pa²b/L², VA = Pb²(3a + b)/L³, VB = Pa²(a + 3b)/L³; moment M0 at a: MA = −M0·b(2a − b)/L²,
// MB = −M0·a(2b − a)/L², VA = 6M0ab/L³ = −VB. The record's table holds −MA at the start and −MB
// at the end (start moment positive anticlockwise, end moment positive clockwise).
const EndCase g_endCases[] = {
    {"uniform 5 kN/m on 5000", [] { return std::unique_ptr<Load>(MakeLoad<CJevnLastKBRec>(2, 0, 0, 5)); }, 5000,
     -5.0 * 5000 * 5000 / 12, 5.0 * 5000 / 2, 5.0 * 5000 * 5000 / 12, 5.0 * 5000 / 2},
    {"uniform with an unused start of 3000 covers the whole span",
     [] { return std::unique_ptr<Load>(MakeLoad<CJevnLastKBRec>(2, 3000, 0, 5)); }, 5000,
     -5.0 * 5000 * 5000 / 12, 12500, 5.0 * 5000 * 5000 / 12, 12500},
    {"point 10 kN at 2000 on 5000", [] { return std::unique_ptr<Load>(MakeLoad<CPunktLastKBRec>(2, 2000, 0, 10)); },
     5000, -1e4 * 2000 * 3000.0 * 3000 / 25e6, 1e4 * 9e6 * (6000 + 3000) / 1.25e11,
     1e4 * 4e6 * 3000 / 25e6, 1e4 * 4e6 * (2000 + 9000) / 1.25e11},
    {"point at the element start carries all in the start shear",
     [] { return std::unique_ptr<Load>(MakeLoad<CPunktLastKBRec>(2, 0, 0, 10)); }, 5000, 0, 1e4, 0, 0},
    {"moment 10 kNm at 2000 on 5000 about Y",
     [] { return std::unique_ptr<Load>(MakeLoad<CMomentLastKBRec>(3, 2000, 0, 10)); }, 5000,
     -1e7 * 3000 * (4000 - 3000) / 25e6, 6 * 1e7 * 2000 * 3000 / 1.25e11, -1e7 * 2000 * (6000 - 2000) / 25e6,
     -6 * 1e7 * 2000 * 3000 / 1.25e11},
};

TEST(LoadKindFixedEnd, VerticalPlaneMatchesBeamTables)
{
    for (const EndCase& row : g_endCases) {
        SCOPED_TRACE(row.name);
        auto load = row.make();
        CKsMatrise table;
        load->ComputeFixedEndTable(row.length, table);
        ASSERT_EQ(table.GetRows(), 2);
        ASSERT_EQ(table.GetColumns(), 7);
        ExpectNear(-row.MA, table.At(0, Load::colVerticalMoment), "start moment");
        ExpectNear(row.VA, table.At(0, Load::colVerticalShear), "start shear");
        ExpectNear(-row.MB, table.At(1, Load::colVerticalMoment), "end moment");
        ExpectNear(row.VB, table.At(1, Load::colVerticalShear), "end shear");
        for (int c : {2, 3, 4, 5, 6})
            EXPECT_EQ(table.At(0, c), 0.0) << c;
    }
}

// Trapezoid 2 → 7 kN/m on [1000, 3000] of 5000: the integrals of the beam-table influence lines
// by hand (Simpson's rule is exact for these cubics in x times a linear q), giving start
// (5.84e6 N·mm, 5296 N), end (−4.69333e6, 3704); the reactions sum to the resultant 9000 N.
TEST(LoadKindFixedEnd, TrapezoidMatchesTheIntegralsAndItsResultant)
{
    auto load = MakeLoad<CTrapesLastKBRec>(2, 1000, 2000, 2, 7);
    CKsMatrise table;
    load->ComputeFixedEndTable(5000, table);
    ExpectNear(5.84e6, table.At(0, 0), "start moment");
    ExpectNear(5296, table.At(0, 1), "start shear");
    ExpectNear(-4693333.333, table.At(1, 0), "end moment");
    ExpectNear(3704, table.At(1, 1), "end shear");
    // A full-length trapezoid with q1 = q2 is the uniform load: qL²/12 and qL/2.
    auto uniform = MakeLoad<CTrapesLastKBRec>(2, 0, 6000, 4, 4);
    uniform->ComputeFixedEndTable(6000, table);
    ExpectNear(4.0 * 36e6 / 12, table.At(0, 0), "start moment");
    ExpectNear(12000, table.At(1, 1), "end shear");
    // No extent: no load.
    auto empty = MakeLoad<CTrapesLastKBRec>(2, 1000, 0, 5, 5);
    empty->ComputeFixedEndTable(6000, table);
    EXPECT_EQ(table.At(0, 0), 0.0);
    EXPECT_EQ(table.At(0, 1), 0.0);
}

TEST(LoadKindFixedEnd, HorizontalPlaneKeepsMomentsAndNegatesShears)
{
    auto uniform = MakeLoad<CJevnLastKBRec>(3, 0, 0, 5);
    CKsMatrise table;
    uniform->ComputeFixedEndTable(5000, table);
    ExpectNear(1.0416667e7, table.At(0, 4), "start moment");
    ExpectNear(-12500, table.At(0, 5), "start shear");
    ExpectNear(-12500, table.At(1, 5), "end shear");
    EXPECT_EQ(table.At(0, 0), 0.0);
    auto moment = MakeLoad<CMomentLastKBRec>(2, 2000, 0, 10);  // about Z: horizontal plane
    moment->ComputeFixedEndTable(5000, table);
    ExpectNear(1.2e6, table.At(0, 4), "start moment");
    ExpectNear(-2880, table.At(0, 5), "start shear");
    ExpectNear(3.2e6, table.At(1, 4), "end moment");
    ExpectNear(2880, table.At(1, 5), "end shear");
    // A transverse load along X has no plane: nothing.
    auto along = MakeLoad<CPunktLastKBRec>(1, 2000, 0, 10);
    along->ComputeFixedEndTable(5000, table);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(table.At(0, c), 0.0) << c;
}

TEST(LoadKindFixedEnd, AxialLoadActsOnlyAtAnElementEnd)
{
    CKsMatrise table;
    auto atStart = MakeLoad<CNormalLastKBRec>(1, 0, 0, 20);
    atStart->ComputeFixedEndTable(4000, table);
    EXPECT_EQ(table.At(0, Load::colAxial), -20000.0);
    EXPECT_EQ(table.At(1, Load::colAxial), 0.0);
    auto atEnd = MakeLoad<CNormalLastKBRec>(1, 4000, 0, 20);
    atEnd->ComputeFixedEndTable(4000, table);
    EXPECT_EQ(table.At(1, Load::colAxial), -20000.0);
    auto inner = MakeLoad<CNormalLastKBRec>(1, 1500, 0, 20);
    inner->ComputeFixedEndTable(4000, table);
    EXPECT_EQ(table.At(0, Load::colAxial), 0.0);
    EXPECT_EQ(table.At(1, Load::colAxial), 0.0);
    CKsMatrise row;
    inner->ComputeSectionRow(4000, 1500, row);
    EXPECT_EQ(row.At(0, Load::colAxial), 0.0) << "a section at the load does not include it";
    inner->ComputeSectionRow(4000, 1600, row);
    EXPECT_EQ(row.At(0, Load::colAxial), -20000.0);
}

// Simply supported span, reactions R_A = qL/2 (start shear), no end moment: the section's moment
// is −(R_A·x) + the load's row, stored with hogging positive, so −M_stored = q·x·(L − x)/2.
TEST(LoadKindSection, UniformGivesTheParabolaOfASimplySupportedSpan)
{
    const double q = 8, L = 6000;
    for (float start : {0.0f, 3000.0f}) {
        SCOPED_TRACE(start);
        auto load = MakeLoad<CJevnLastKBRec>(2, start, 0, float(q));
        CKsMatrise row;
        for (double x : {0.0, 1000.0, 3000.0, 4500.0, 6000.0}) {
            load->ComputeSectionRow(float(L), float(x), row);
            const double stored = -(q * L / 2) * x + row.At(0, 0);
            ExpectNear(q * x * (L - x) / 2, -stored, "moment");
            ExpectNear(q * L / 2 - q * x, q * L / 2 + row.At(0, 1), "shear");
        }
    }
}

TEST(LoadKindSection, ConcentratedLoadsCountOnlyBeyondTheirPosition)
{
    CKsMatrise row;
    auto point = MakeLoad<CPunktLastKBRec>(2, 2000, 0, 10);
    point->ComputeSectionRow(5000, 2000, row);
    EXPECT_EQ(row.At(0, 0), 0.0);
    point->ComputeSectionRow(5000, 3000, row);
    ExpectNear(1e4 * 1000, row.At(0, 0), "P(x − a)");
    ExpectNear(-1e4, row.At(0, 1), "−P");
    auto moment = MakeLoad<CMomentLastKBRec>(3, 2000, 0, 10);
    moment->ComputeSectionRow(5000, 2500, row);
    ExpectNear(1e7, row.At(0, 0), "M");
    EXPECT_EQ(row.At(0, 1), 0.0);
}

// Trapezoid 2 → 7 kN/m from 1000 over 2000: at x = 2000 the part 2 → 4.5 on 1000 mm, resultant
// 3250 N at its centroid 1000·(2 + 9)/(3·6.5) from the start: moment 3250 × 435.897 = 1.41667e6.
// A load 5 → −5 has a zero resultant: its moment stays finite (a couple).
TEST(LoadKindSection, TrapezoidPartUpToTheSection)
{
    CKsMatrise row;
    auto load = MakeLoad<CTrapesLastKBRec>(2, 1000, 2000, 2, 7);
    load->ComputeSectionRow(5000, 2000, row);
    ExpectNear(1416666.667, row.At(0, 0), "moment");
    ExpectNear(-3250, row.At(0, 1), "shear");
    auto couple = MakeLoad<CTrapesLastKBRec>(2, 0, 2000, 5, -5);
    couple->ComputeSectionRow(5000, 3000, row);
    ASSERT_TRUE(std::isfinite(row.At(0, 0)));
    // Down 2500 N at 333.3, up 2500 N at 1666.7: about x = 3000, 2500 × 1333.3 = +3.33333e6 N·mm.
    ExpectNear(3333333.333, row.At(0, 0), "moment of the couple");
    EXPECT_NEAR(row.At(0, 1), 0.0, 1e-9);
}

struct Replacement {
    const char* name;
    int oldKind, oldDirection;
    std::unique_ptr<Load> (*make)();
    int expectedDirection;
};

TEST(LoadKindReplacement, DirectionFollowsThePlane)
{
    const Replacement rows[] = {
        {"moment about Y into a point load", Load::kindMoment, 3,
         [] { return std::unique_ptr<Load>(MakeLoad<CPunktLastKBRec>(2, 0, 0, 0)); }, 2},
        {"vertical point into a moment", Load::kindPoint, 2,
         [] { return std::unique_ptr<Load>(MakeLoad<CMomentLastKBRec>(3, 0, 0, 0)); }, 3},
        {"axial into a uniform load", Load::kindAxial, 1,
         [] { return std::unique_ptr<Load>(MakeLoad<CJevnLastKBRec>(2, 0, 0, 0)); }, 2},
        {"horizontal point into a trapezoid", Load::kindPoint, 3,
         [] { return std::unique_ptr<Load>(MakeLoad<CTrapesLastKBRec>(2, 0, 0, 0)); }, 3},
        {"point into an axial load", Load::kindPoint, 2,
         [] { return std::unique_ptr<Load>(MakeLoad<CNormalLastKBRec>(1, 0, 0, 0)); }, 1},
    };
    for (const Replacement& row : rows) {
        SCOPED_TRACE(row.name);
        auto old = MakeLoad<CEnkLastKsRec>(row.oldDirection, 1200, 800, 4.5f, 3);
        old->SetFieldInt(row.oldKind, Load::fieldKind);
        auto load = row.make();
        const int kind = load->GetKind();
        load->OnReplaced(old.get());
        EXPECT_EQ(load->GetDirection(), row.expectedDirection);
        EXPECT_EQ(load->GetKind(), kind);
        EXPECT_EQ(load->GetValue(), 4.5f);
    }
}

// The kind of an entry sets its smallest factor; EN 1990 Table A1.2(B): γ_G = 1.35 / 1.00,
// γ_Q = 1.50 / 0.
TEST(CombinationEntry, KindSetsTheSmallestFactorAndCheckCatchesContradictions)
{
    CEnkKombKsRec entry;
    entry.GetRecordInfo();
    entry.ApplyDefaults();
    entry.SetFieldFloat(1.5f, CEnkKombKsRec::fieldGammaMax);
    entry.SetFieldFloat(0.7f, CEnkKombKsRec::fieldPsi);
    entry.ChangeFieldInt(CEnkKombKsRec::kindVariable, KsChange::checkAfter, nullptr, CEnkKombKsRec::fieldKind);
    EXPECT_EQ(entry.GetFieldFloat(CEnkKombKsRec::fieldGammaMin), 0.0f);
    EXPECT_EQ(entry.GetFieldFloat(CEnkKombKsRec::fieldPsi), 0.7f);
    entry.ChangeFieldInt(CEnkKombKsRec::kindPermanent, KsChange::checkAfter, nullptr, CEnkKombKsRec::fieldKind);
    EXPECT_EQ(entry.GetFieldFloat(CEnkKombKsRec::fieldGammaMin), 1.0f);
    EXPECT_EQ(entry.GetFieldFloat(CEnkKombKsRec::fieldPsi), 1.0f);
    EXPECT_EQ(entry.Check(), CEnkKombKsRec::noLoadCase);
    entry.SetFieldFloat(1.0f, CEnkKombKsRec::fieldGammaMax);
    entry.SetFieldFloat(1.35f, CEnkKombKsRec::fieldGammaMin);
    float factor = 0;
    int kind = -1;
    EXPECT_EQ(entry.GetEntry(factor, kind), nullptr);
    EXPECT_EQ(factor, 1.0f);
    EXPECT_EQ(kind, CEnkKombKsRec::kindPermanent);
}
}
