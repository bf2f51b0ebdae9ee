// The tee: a built-up tee's constants from its two plates against hand values, the warping
// constant of two plates meeting at the shear centre, the tee rule of EN 1993-1-1 Table 5.2 on the
// full height, and a rolled tee that keeps its table's constants.

#include "CheckResults.h"
#include "OpenSectionFixture.h"
#include "StlTProfil.h"

#include <cmath>

using namespace sectiontest;

namespace {

constexpr int grade235 = 1;

class TeeTest : public OpenSectionTest {
protected:
    // Dimensions in m.
    CStlProfil_T* Row(float h, float b, float tf, float tw, bool rolled = false)
    {
        rows->table.rolled = rolled;
        auto* row = NewRow<CStlProfil_T>(15, 5);
        row->SetFieldFloat(h, CStlProfil_T::fieldH);
        row->SetFieldFloat(b, CStlProfil_T::fieldB);
        row->SetFieldFloat(tf, CStlProfil_T::fieldTf);
        row->SetFieldFloat(tw, CStlProfil_T::fieldTw);
        row->ComputeDerivedValues();
        return row;
    }
};

}  // namespace

// Tee 200 × 200 × 10 × 10 from its rectangles (mm): A = 190·10 + 200·10 = 3900; cz = (105·1900 +
// 5·2000)/3900 = 53.7 from the flange face; Iy 1547.6 cm⁴, Iz = 200³·10/12 + 10³·190/12 =
// 668.3 cm⁴, IT = ((200 − 0.63·10)·10³ + 10³·190)/3 = 12.79 cm⁴; Iw of two plates meeting at the
// shear centre, b³tf³/144 + tw³(h − tf/2)³/36 = 261.5 cm⁶. Within 0.1 %.
TEST_F(TeeTest, BuiltUpTeeFromItsPlates)
{
    CStlProfil_T* row = Row(0.2f, 0.2f, 0.01f, 0.01f);
    struct Value {
        const char* name;
        int field;
        double scale, expected;
    };
    const Value table[] = {
        {"A", CStlProfil_T::fieldA, 1e4, 39.0},       {"cz", CStlProfil_T::fieldCz, 1e3, 209500.0 / 3900},
        {"Iy", CStlProfil_T::fieldIy, 1e8, 1547.6},   {"Iz", CStlProfil_T::fieldIz, 1e8, 668.25},
        {"IT", CStlProfil_T::fieldIT, 1e8, 12.79},    {"Iw", CStlProfil_T::fieldIw, 1e12, 261.5},
        {"Wy", CStlProfil_T::fieldWy, 1e6, 1547.6 / (20 - 209500.0 / 39000)},
    };
    for (const Value& v : table) {
        SCOPED_TRACE(v.name);
        EXPECT_NEAR(row->GetFieldFloat(v.field) * v.scale, v.expected, v.expected * 1e-3);
    }
    EXPECT_EQ(row->GetFieldFloat(CStlProfil_T::fieldWpy), 0.0f);
    EXPECT_EQ(row->GetFieldFloat(CStlProfil_T::fieldWpz), 0.0f);
    // Thin plates warp hardly at all: with half the thicknesses Iw falls to an eighth.
    CStlProfil_T* thin = Row(0.2f, 0.2f, 0.005f, 0.005f);
    EXPECT_LT(thin->GetFieldFloat(CStlProfil_T::fieldIw), row->GetFieldFloat(CStlProfil_T::fieldIw) / 7.5f);
}

// The tee rule in compression, S235 (ε = 1): h/tw = 15 exactly is class 3, 16 class 4; the flange
// halves (b/2)/tf = 5 are class 1. In tension class 1.
TEST_F(TeeTest, TeeRuleOnTheFullHeight)
{
    auto s235 = Material(grade235);
    const float tw = 0.0078125f;   // h/tw exact in binary
    struct Case {
        const char* name;
        float h, n;
        int sectionClass;
    };
    const Case cases[] = {
        {"h/tw = 15", 15 * tw, -50, 3},
        {"h/tw = 16", 16 * tw, -50, 4},
        {"tension", 16 * tw, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStlProfil_T* row = Row(c.h, 0.1f, 0.01f, tw);
        EXPECT_EQ(Classify(row, Load(c.n, 0, 0), s235.get()), c.sectionClass);
    }
}

// A rolled tee keeps its table's constants; it only gets its shear area and surface.
TEST_F(TeeTest, RolledTeeKeepsItsTableConstants)
{
    CStlProfil_T* row = Row(0.2f, 0.2f, 0.01f, 0.01f, true);
    EXPECT_EQ(row->GetFieldFloat(CStlProfil_T::fieldA), 0.0f);
    EXPECT_NEAR(row->GetFieldFloat(CStlProfil_T::fieldWebArea), 0.002f, 1e-9f);
    int axis = 0;
    EXPECT_FALSE(row->GetStrongAxis(axis));
}
