// The load kinds' fixed-end rows on an interior span and on either cantilever, and their section
// contributions, against the closed forms (span 6000 mm; N, N·mm; end moments ccw +, forces up +).

#include "LastraFixture.h"

#include "EnkLastKsRec.h"
#include "LastraAnalysis.h"

#include <algorithm>
#include <cmath>

namespace lastra::test {
namespace {

constexpr float L = 6000.0f;
constexpr int interior = 1 + 256 * 1;
constexpr int rightCantilever = 6 + 256 * 0;  // start supported, end free
constexpr int leftCantilever = 0 + 256 * 1;

struct Load {
    int kind;
    float value, x1, extent, value2;
};
constexpr Load uniform{CEnkLastKsRec::kindUniform, 10.0f, 0, 0, 0};
constexpr Load point{CEnkLastKsRec::kindPoint, 30.0f, 2000.0f, 0, 0};
constexpr Load pointAtStart{CEnkLastKsRec::kindPoint, 30.0f, 0.0f, 0, 0};
constexpr Load momentAtMidspan{CEnkLastKsRec::kindMoment, 12.0f, 3000.0f, 0, 0};
constexpr Load fullTrapezoid{CEnkLastKsRec::kindTrapezoid, 10.0f, 0.0f, 6000.0f, 10.0f};
constexpr Load triangle{CEnkLastKsRec::kindTrapezoid, 0.0f, 0.0f, 6000.0f, 10.0f};
constexpr Load partial{CEnkLastKsRec::kindTrapezoid, 0.0f, 1500.0f, 3000.0f, 10.0f};

class LoadFormulaTest : public LastraTest {
protected:
    CEnkLastKsRec* Make(const Load& load)
    {
        if (!loadCase) {
            MakeBeam({L});
            loadCase = AddLoadCase("P");
        }
        auto* made = dynamic_cast<CEnkLastKsRec*>(AddLoad(loadCase, load.kind, 0, load.value, load.x1));
        made->SetFieldFloat(load.extent, CEnkLastKsRec::fieldExtent);
        made->SetFieldFloat(load.value2, CEnkLastKsRec::fieldValue2);
        return made;
    }
    CLastKBRec* loadCase = nullptr;
};

TEST_F(LoadFormulaTest, FixedEndRowsByKindAndSupportCase)
{
    struct Row {
        const char* what;
        Load load;
        int word;
        double MA, RA, MB, RB;
    };
    const Row rows[] = {
        // q: ±qL²/12, qL/2; cantilevers qL²/2 and qL at the support.
        {"uniform", uniform, interior, 3e7, 30000, -3e7, 30000},
        {"uniform", uniform, rightCantilever, 1.8e8, 60000, 0, 0},
        {"uniform", uniform, leftCantilever, 0, 0, -1.8e8, 60000},
        // P at a = L/3: Pa(L − a)²/L², P(1 + 2ξ)(1 − ξ)²; −Pa²(L − a)/L², Pξ²(3 − 2ξ).
        {"point", point, interior, 30000.0 * 2000 * 4000 * 4000 / 36e6, 30000.0 * 5 / 3 * 4 / 9,
         -30000.0 * 2000 * 2000 * 4000 / 36e6, 30000.0 / 9 * 7 / 3},
        {"point", point, rightCantilever, 30000.0 * 2000, 30000, 0, 0},
        {"point", point, leftCantilever, 0, 0, -30000.0 * 4000, 30000},
        {"point at the start", pointAtStart, interior, 0, 30000, 0, 0},
        // M0 at midspan: M0/4 at both ends, ±1.5·M0/L; a cantilever takes −M0.
        {"moment", momentAtMidspan, interior, 3e6, 3000, 3e6, -3000},
        {"moment", momentAtMidspan, rightCantilever, -12e6, 0, 0, 0},
        {"moment", momentAtMidspan, leftCantilever, 0, 0, -12e6, 0},
        // A full trapezoid of equal ends is the uniform load; a triangle p2L²/30, −p2L²/20.
        {"trapezoid", fullTrapezoid, interior, 3e7, 30000, -3e7, 30000},
        {"triangle", triangle, interior, 1.2e7, 9000, -1.8e7, 21000},
        // 0 to 10 on 1500..4500: W 15000 at 3500, S_A = W·3500, S_B = W·2500.
        {"partial", partial, rightCantilever, 15000.0 * 3500, 15000, 0, 0},
        {"partial", partial, leftCantilever, 0, 0, -15000.0 * 2500, 15000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.what << " " << row.word);
        CKsMatrise E(2, 3);
        AddFixedEndRows(Make(row.load), row.word, L, E);
        const double expected[2][2] = {{row.MA, row.RA}, {row.MB, row.RB}};
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c)
                EXPECT_NEAR(E.At(r, c), expected[r][c], std::max(1e-3, std::fabs(expected[r][c]) * 1e-6)) << r << c;
            EXPECT_EQ(E.At(r, 2), 0.0);
        }
    }
}

TEST_F(LoadFormulaTest, SectionContributions)
{
    struct Row {
        const char* what;
        Load load;
        float x;
        double moment, shear;
    };
    const Row rows[] = {
        {"uniform", uniform, 3000.0f, 10.0 * 3000 * 3000 / 2, -30000},
        // Nothing at the load itself; 1 mm beyond it 1 mm·P.
        {"point at the load", point, 2000.0f, 0, 0},
        {"point beyond", point, 2001.0f, 30000.0, -30000},
        {"moment at the load", momentAtMidspan, 3000.0f, 0, 0},
        {"moment beyond", momentAtMidspan, 4000.0f, 12e6, 0},
        // Inside: u = 1500, w = 5: w·u²/6, −w·u/2; beyond: the whole load about x.
        {"partial inside", partial, 3000.0f, 5.0 * 1500 * 1500 / 6, -5.0 * 1500 / 2},
        {"partial beyond", partial, 5000.0f, 15000.0 * 1500, -15000},
        {"partial before", partial, 1000.0f, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        double moment = -1, shear = -1;
        SectionContribution(Make(row.load), L, row.x, moment, shear);
        EXPECT_NEAR(moment, row.moment, std::max(1e-3, std::fabs(row.moment) * 1e-6));
        EXPECT_NEAR(shear, row.shear, 1e-3);
    }
}

}  // namespace
}  // namespace lastra::test
