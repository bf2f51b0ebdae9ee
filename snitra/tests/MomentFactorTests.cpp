// C1, C2, C3 and kc of the moment diagrams against the published tables (EN 1993-1-1 Table 6.6
// for kc; the C tables of ENV 1993-1-1 Annex F, F.1.1 and F.1.2, for C1 to C3).

#include "MomentFactors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KsMomentFactors;

// End moments with ratio ψ (type 1) at k = 1: C1 = 1.88 − 1.40ψ + 0.52ψ² ≤ 2.7, kc = 1/(1.33 − 0.33ψ).
TEST(MomentFactors, EndMomentsFollowPsi)
{
    struct Row {
        double psi, c1, c3, kc;
    };
    const Row rows[] = {{1, 1.0, 1.0, 1.0}, {0, 1.88, 0.94, 0.752}, {-1, 2.7, 0.0, 0.602}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.psi);
        CFactors c;
        ASSERT_TRUE(ComputeCFactors(1, row.psi, 1.0, c));
        EXPECT_NEAR(c.c1, row.c1, 0.001);
        EXPECT_NEAR(c.c2, 1.0, 1e-12);
        EXPECT_NEAR(c.c3, row.c3, 0.001);
        EXPECT_NEAR(c.kc, row.kc, 0.001);
    }
}

// The tabled values at k = 1 and k = 0.5 and the move between them: C1 = a − √(2(1 − k'))(a − b),
// C2, C3 = a − (2(1 − k'))^1.6 (a − b), k' = max(k, 0.5). C3 of types 2 and 4 as in Table F.1.2.
TEST(MomentFactors, TabledTypesAndTheMoveTowardsHalfLength)
{
    struct Row {
        int type;
        double k, c1, c2, c3;
    };
    const Row rows[] = {
        {2, 1.0, 1.13, 0.46, 0.53},
        {2, 0.5, 0.97, 0.30, 0.98},
        {2, 0.75, 1.13 - std::sqrt(0.5) * 0.16, 0.46 - std::pow(0.5, 1.6) * 0.16, 0.53 - std::pow(0.5, 1.6) * -0.45},
        {2, 0.3, 0.97, 0.30, 0.98},   // k' = 0.5
        {2, 1.4, 1.13, 0.46, 0.53},
        {3, 0.5, 0.71, 0.65, 1.07},
        {4, 1.0, 1.37, 0.55, 1.73},
        {4, 0.5, 1.07, 0.43, 3.05},
        {5, 1.0, 1.57, 1.27, 2.64},
        {6, 0.5, 1.01, 0.41, 1.89},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " k " << row.k);
        CFactors c;
        ASSERT_TRUE(ComputeCFactors(row.type, 0.3, row.k, c));
        EXPECT_NEAR(c.c1, row.c1, 1e-9);
        EXPECT_NEAR(c.c2, row.c2, 1e-9);
        EXPECT_NEAR(c.c3, row.c3, 1e-9);
    }
    CFactors c;
    ASSERT_TRUE(ComputeCFactors(2, 0, 0.75, c));
    EXPECT_NEAR(c.c1, 1.017, 0.0005);
    EXPECT_FALSE(ComputeCFactors(0, 1, 1, c));
    EXPECT_FALSE(ComputeCFactors(7, 1, 1, c));
    EXPECT_EQ(MomentCoefficient(1), 0.125);
    EXPECT_EQ(MomentCoefficient(10), 0.029);
    EXPECT_EQ(MomentCoefficient(11), 0.0);
}
