// How a combination sums its entries into the section, support and node records, how the
// extremes keep the first of equal values, how a span summary marks a hogging peak inside the
// span, and that an uncalculated combination is not summed.

#include "LastraFixture.h"

#include "EnkLastKsRec.h"
#include "KombKsRec.h"

#include <memory>

namespace lastra::test {
namespace {

struct Factors {
    float gammaMax, gammaMin, psi;
    int kind = CEnkKombKsRec::kindPermanent;
};

std::unique_ptr<CEnkKombKsRec> Entry(const Factors& f)
{
    auto entry = std::make_unique<CEnkKombKsRec>();
    entry->SetFieldFloat(f.gammaMax, CEnkKombKsRec::fieldGammaMax);
    entry->SetFieldFloat(f.gammaMin, CEnkKombKsRec::fieldGammaMin);
    entry->SetFieldFloat(f.psi, CEnkKombKsRec::fieldPsi);
    entry->SetFieldInt(f.kind, CEnkKombKsRec::fieldKind);
    return entry;
}

using Fields = std::vector<std::pair<int, float>>;

template <class R>
void ExpectFields(R& record, const Fields& expected)
{
    for (auto [id, value] : expected)
        EXPECT_NEAR(record.GetFieldFloat(id), value, 1e-5) << "field " << id;
}

// A load-case moment and shear at a section, summed with γmax·ψ where it makes a group more
// extreme and γmin·ψ where it makes it less.
TEST(SectionSum, LoadCaseEntersEachGroupWithItsFactor)
{
    struct Row {
        const char* what;
        float M, V;  // N·mm, N
        Factors factors;
        Fields expected;  // kN, kNm
    };
    const Row rows[] = {
        {"+10 kNm, 1.35 / 1.0", 10e6f, 5000.0f, {1.35f, 1.0f, 1.0f},
         {{2, 13.5f}, {3, 6.75f}, {5, 10.0f}, {6, 5.0f}, {8, 6.75f}, {9, 13.5f}, {11, 5.0f}, {12, 10.0f},
          {14, 10.0f}, {15, 5.0f}}},
        {"γmin 0", 10e6f, 5000.0f, {1.35f, 0.0f, 1.0f},
         {{2, 13.5f}, {3, 6.75f}, {5, 0.0f}, {6, 0.0f}, {8, 6.75f}, {9, 13.5f}, {11, 0.0f}, {12, 0.0f},
          {14, 0.0f}, {15, 0.0f}}},
        // A zero moment is not positive: the smallest-moment group takes it with γmax·ψ.
        {"zero moment", 0.0f, -2000.0f, {1.5f, 1.0f, 1.0f},
         {{2, 0.0f}, {3, -2.0f}, {5, 0.0f}, {6, -3.0f}, {8, -2.0f}, {9, 0.0f}, {11, -3.0f}, {12, 0.0f}}},
        {"ψ", -4e6f, 1000.0f, {1.5f, 1.0f, 0.5f},
         {{2, -2.0f}, {3, 0.5f}, {5, -3.0f}, {6, 0.75f}, {8, 0.75f}, {9, -3.0f}, {11, 0.5f}, {12, -2.0f},
          {14, -2.0f}, {15, 0.5f}}},
    };
    for (const Row& row : rows)
        for (int kind : {CEnkKombKsRec::kindPermanent, CEnkKombKsRec::kindVariable}) {
            SCOPED_TRACE(::testing::Message() << row.what << ", kind " << kind);
            CTLastKBSnittRec loadCase;
            loadCase.SetFieldFloat(row.M, CTLastKBSnittRec::fieldMoment);
            loadCase.SetFieldFloat(row.V, CTLastKBSnittRec::fieldShear);
            Factors f = row.factors;
            f.kind = kind;
            CTKombKBSnittRec sum;
            ASSERT_TRUE(sum.AccumulateLoadCaseEntry(&loadCase, Entry(f).get(), 0));
            ExpectFields(sum, row.expected);
        }
}

// A working combination adds each group with the entry's γmax·ψ or γmin·ψ by the sign of its
// key, or with 1 for a span-by-span entry.
TEST(SectionSum, CombinationEntersByTheSignOfItsKeys)
{
    CTKombKBSnittRec working;
    const Fields values{{2, -4}, {3, 1}, {5, 2}, {6, 3}, {8, 1}, {9, 2}, {11, -1}, {12, 5}, {14, 7}, {15, 8}};
    for (auto [id, v] : values)
        working.SetFieldFloat(v, id);
    {
        CTKombKBSnittRec sum;
        ASSERT_TRUE(sum.AccumulateCombinationEntry(&working, Entry({1.5f, 0.5f, 1.0f}).get(), 0));
        // Largest groups: a for a positive key, else c; smallest groups: c for a positive key.
        ExpectFields(sum, {{2, -2}, {3, 0.5f}, {5, 1}, {6, 1.5f}, {8, 1.5f}, {9, 3}, {11, -1.5f}, {12, 7.5f},
                           {14, 3.5f}, {15, 4}});
    }
    {
        CTKombKBSnittRec sum;
        ASSERT_TRUE(sum.AccumulateCombinationEntry(
            &working, Entry({1.5f, 0.0f, 1.0f, CEnkKombKsRec::kindVariableBySpan}).get(), 0));
        ExpectFields(sum, values);
    }
}

TEST(SupportSum, MomentAndForceGroupsTakeTheirOwnSigns)
{
    COpplLKreftKBRec loadCase;
    const float values[] = {-8e6f, 12000.0f, 0.0f, -8e6f, 0.0f};
    for (int id = 1; id <= 5; ++id)
        loadCase.SetFieldFloat(values[id - 1], id);
    COpplKKreftKBRec sum;
    ASSERT_TRUE(sum.AccumulateLoadCaseEntry(&loadCase, Entry({1.5f, 0.9f, 1.0f}).get(), 0));
    // M < 0: the smallest-moment group (6-10) with 1.5, the largest (1-5) with 0.9; R > 0: the
    // largest-force group (11-15) with 1.5, the smallest (16-20) with 0.9.
    ExpectFields(sum, {{1, -7.2f}, {2, 10.8f}, {4, -7.2f}, {6, -12}, {7, 18}, {9, -12}, {11, 18}, {12, -12},
                       {14, -12}, {16, 10.8f}, {17, -7.2f}, {19, -7.2f}, {3, 0}, {5, 0}});
}

TEST(NodeSum, RotationsAreNotConverted)
{
    CKnutLForskyKBRec loadCase;
    loadCase.SetFieldFloat(0.002f, 1);
    CKnutKForskyKBRec sum;
    ASSERT_TRUE(sum.AccumulateLoadCaseEntry(&loadCase, Entry({1.35f, 1.0f, 1.0f}).get(), 0));
    // θ > 0: pair (1, 2) with 1.35, (3, 4) with 1.0; w = 0 is not positive: (7, 8) with 1.35.
    ExpectFields(sum, {{1, 0.0027f}, {3, 0.002f}, {5, 0}, {6, 0.002f}, {7, 0}, {8, 0.0027f}});
}

// Of equal keys the first combination's group stays.
TEST(Extremes, EqualValuesKeepTheFirst)
{
    CTExtrKBSnittRec extremes;
    extremes.ResetResult();
    EXPECT_EQ(extremes.GetFieldFloat(2), -1e20f);
    EXPECT_EQ(extremes.GetFieldFloat(5), 1e20f);
    CTKombKBSnittRec first, second;
    first.SetFieldFloat(5.0f, 2), first.SetFieldFloat(1.0f, 3), first.SetFieldFloat(-3.0f, 5);
    second.SetFieldFloat(5.0f, 2), second.SetFieldFloat(2.0f, 3), second.SetFieldFloat(-3.0f, 5);
    second.SetFieldFloat(9.0f, 6);
    ASSERT_TRUE(extremes.MergeCombination(&first, 0));
    ASSERT_TRUE(extremes.MergeCombination(&second, 0));
    ExpectFields(extremes, {{2, 5}, {3, 1}, {5, -3}, {6, 0}});
}

// "**" when the hogging moment peaks inside the span above both ends' moments.
TEST(SpanSummary, MarksAHoggingPeakInsideTheSpan)
{
    struct Row {
        std::vector<float> h;  // largest stored moment by section
        const char* marker;
    };
    for (const Row& row : {Row{{0, 5, 3, 1}, "**"}, Row{{5, 3, 1, 4}, "  "}, Row{{6, 5, 3, 6}, "  "}}) {
        CFeltKreftKBRec summary;
        summary.ResetResult();
        const int n = static_cast<int>(row.h.size());
        for (int i = 0; i < n; ++i) {
            CTKombKBSnittRec section;
            section.SetFieldFloat(row.h[static_cast<std::size_t>(i)], CTKombKBSnittRec::fieldMaxMoment);
            section.SetFieldFloat(-float(i), CTKombKBSnittRec::fieldMinMoment);
            ASSERT_TRUE(summary.AddSection(&section, i, n, 100.0f * float(i), -1));
        }
        EXPECT_EQ(summary.GetMarker(), row.marker);
        EXPECT_EQ(summary.Value(CFeltKreftKBRec::fieldSpanMoment), -float(n - 1));
        EXPECT_EQ(summary.Value(CFeltKreftKBRec::fieldX), 100.0f * float(n - 1));
        EXPECT_EQ(summary.Value(CFeltKreftKBRec::fieldLeftMoment), row.h.front());
        EXPECT_EQ(summary.Value(CFeltKreftKBRec::fieldRightMoment), row.h.back());
    }
}

// Through the run: a combination of type −2 is not summed; permanent and variable-total entries
// of equal factors give the same sums.
class CombinationRunTest : public LastraTest {};

TEST_F(CombinationRunTest, UncalculatedCombinationStaysEmpty)
{
    MakeBeam({6000.0f, 6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    for (int span : {0, 1})
        AddLoad(g, CEnkLastKsRec::kindUniform, span, 10.0f);
    CKombKBRec* permanent = AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f}});
    CKombKBRec* variable = AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindVariable, 1.35f, 1.0f, 1.0f}});
    CKombKBRec* skipped = AddCombination(KsCalcType::notCalculated, {{g, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    ASSERT_EQ(Calculate(), 0x2);
    for (float x : {0.0f, 2400.0f, 6000.0f})
        for (int field = 2; field <= 15; ++field) {
            EXPECT_EQ(SectionValue(0, x, KsList::sectionCombination, permanent, field),
                      SectionValue(0, x, KsList::sectionCombination, variable, field));
            EXPECT_EQ(SectionValue(0, x, KsList::sectionCombination, skipped, field), 0.0f);
        }
    EXPECT_NEAR(SectionValue(0, 6000.0f, KsList::sectionCombination, permanent, 2), 60.75, 1e-3);
    EXPECT_EQ(SpanSummary(0, skipped)->Value(CFeltKreftKBRec::fieldSpanMoment), 0.0f);
    // 1.35 · 9qL²/128 at 3L/8, where the shear is zero.
    EXPECT_NEAR(SpanSummary(0, permanent)->Value(CFeltKreftKBRec::fieldSpanMoment), -1.35 * 9.0 * 10.0 * 36.0 / 128.0, 1e-3);
    // The ultimate extremes of the span: its summary at index 0.
    auto* extremes = dynamic_cast<CFeltKreftKBRec*>(Span(0)->GetList(KsList::spanForces)->GetRecord(0));
    ASSERT_NE(extremes, nullptr);
    EXPECT_NEAR(extremes->Value(CFeltKreftKBRec::fieldRightMoment), 60.75, 1e-3);
    EXPECT_NEAR(NodeExtreme(1, KsList::supportExtremes, 0, 11), 101.25, 1e-3);
}

}  // namespace
}  // namespace lastra::test
