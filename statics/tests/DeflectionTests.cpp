// Deflections of a run against the closed forms of the elastic line, at every section and for
// every load kind, in first and in second order without axial force.

#include "BeamFixture.h"
#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KnuteOpplKBElem.h"
#include "KsMessages.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "StaBjeBerRec.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr double E = 210000.0;  // N/mm²
constexpr double I = 1e8;       // mm⁴

// The elastic line of one span, EI·w'''' = q (w and loads downward), by Macaulay's brackets:
// EI·w = C0 + C1·x + C2·x²/2 + C3·x³/6 + F(x), F the loads' particular part, the constants from
// the end conditions (pinned: w = w'' = 0; fixed: w = w' = 0).
class ElasticLine {
public:
    explicit ElasticLine(double length) : m_L(length) {}
    // A load rising linearly from qa at a to qb at b (N/mm).
    void Linear(double a, double b, double qa, double qb)
    {
        const double s = (qb - qa) / (b - a);
        m_parts.push_back([=](double x, int d) {
            return qa * Bracket(x - a, 4, d) / 24.0 + s * Bracket(x - a, 5, d) / 120.0 -
                   qb * Bracket(x - b, 4, d) / 24.0 - s * Bracket(x - b, 5, d) / 120.0;
        });
    }
    // A couple C at a (N·mm), anticlockwise: the sagging moment drops by C there.
    void Couple(double a, double C)
    {
        m_parts.push_back([=](double x, int d) { return C * Bracket(x - a, 2, d) / 2.0; });
    }
    // Deflection (mm, downward) with the start pinned or fixed and the end pinned.
    double At(double x, bool fixedStart) const
    {
        const double F = Particular(m_L, 0), F2 = Particular(m_L, 2), L = m_L;
        double c1 = 0, c2 = 0, c3 = 0;
        if (fixedStart) {
            c3 = 3.0 * (F - F2 * L * L / 2.0) / (L * L * L);
            c2 = -F2 - c3 * L;
        } else {
            c3 = -F2 / L;
            c1 = -(F + c3 * L * L * L / 6.0) / L;
        }
        return (c1 * x + c2 * x * x / 2.0 + c3 * x * x * x / 6.0 + Particular(x, 0)) / (E * I);
    }

private:
    // The d-th derivative of <u>^n.
    static double Bracket(double u, int n, int d)
    {
        if (u <= 0.0 || d > n)
            return 0.0;
        double factor = 1.0;
        for (int k = 0; k < d; ++k)
            factor *= n - k;
        return factor * std::pow(u, n - d);
    }
    double Particular(double x, int d) const
    {
        double sum = 0.0;
        for (const auto& part : m_parts)
            sum += part(x, d);
        return sum;
    }
    double m_L;
    std::vector<std::function<double(double, int)>> m_parts;
};

class DeflectionTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        SetModulus(static_cast<float>(E));
        AddGeometry(static_cast<float>(I), 2e7f, 5000.0f);
    }
    void AddCharacteristic(CLastKBRec* loadCase)
    {
        AddCombination(KsCalcType::ultimate, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        sls = AddCombination(KsCalcType::characteristic, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    }
    int Run(bool secondOrder)
    {
        auto* settings = dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
        settings->SetFieldInt(secondOrder ? 1 : 0, CStaBjeBerRec::fieldSecondOrder);
        KsScopedMessageSink scope(&sink);
        return settings->Run();
    }
    // Every section of the span: its position and its stored deflection (mm, downward negative).
    std::vector<std::pair<double, double>> Deflections(int span)
    {
        std::vector<std::pair<double, double>> rows;
        CKsRecordList* sections = Span(span)->GetList(KsList::sections);
        for (int i = 0; i < sections->GetCount(); ++i) {
            auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i));
            auto* record = dynamic_cast<CTverrForskyKBRec*>(section->FindCombinationDisplacement(sls));
            if (record)
                rows.emplace_back(section->GetFieldFloat(CKsTverrElem::fieldPosition), record->GetFieldFloat(1));
        }
        return rows;
    }
    // Each section's deflection within 1e-6 of the closed form, relative to the larger of the
    // two and a millionth of the span's largest (at the supports both are 0).
    void ExpectDeflections(int span, const std::function<double(double)>& closedForm)
    {
        const auto rows = Deflections(span);
        ASSERT_GT(rows.size(), 10u);
        double largest = 0;
        for (const auto& [x, w] : rows)
            largest = std::max(largest, std::abs(closedForm(x)));
        for (const auto& [x, w] : rows) {
            const double expected = -closedForm(x);
            EXPECT_NEAR(w, expected, 1e-6 * std::max(std::abs(expected), 1e-3 * largest)) << "x = " << x;
        }
    }
    // The deflection of the section nearest x.
    double DeflectionAt(int span, float x)
    {
        auto* section = Span(span)->FindNearestSection(x);
        auto* record = dynamic_cast<CTverrForskyKBRec*>(section->FindCombinationDisplacement(sls));
        return record ? record->GetFieldFloat(1) : NAN;
    }

    CKombKBRec* sls = nullptr;
    KsRecordingMessageSink sink;
};
}

// Two equal spans L = 6000 mm under q = 10 kN/m: w(x) = q·x·(L³ − 3L·x² + 2x³)/(48EI) from the
// end support, 3.214 mm at midspan; the same in second order, which without axial force cuts
// the spans into more elements. The sections at 0.25 L, 0.5 L and 0.9 L in particular.
TEST_F(DeflectionTest, TwoEqualSpansUnderAUniformLoadAreExact)
{
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 10.0f);
    AddCharacteristic(loadCase);
    const double q = 10.0, L = 6000.0;
    const auto w = [&](double x) { return q * x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / (48.0 * E * I); };
    for (bool secondOrder : {false, true}) {
        SCOPED_TRACE(secondOrder ? "second order" : "first order");
        ASSERT_NE(Run(secondOrder), 0);
        ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
        ExpectDeflections(0, w);
        ExpectDeflections(1, [&](double x) { return w(L - x); });
        for (double share : {0.25, 0.5, 0.9}) {
            const double x = share * L;
            EXPECT_NEAR(DeflectionAt(0, static_cast<float>(x)), -w(x), 1e-6 * w(x)) << share;
        }
    }
}

// A propped cantilever of 5000 mm (fixed at A, pinned at B) under a trapezoidal load rising from
// 2 to 8 kN/m over 1100 to 3900 mm, whose ends lie between sections; and a simply supported span
// of 6000 mm under a couple of 30 kNm at 2000 mm (the span is cut there).
TEST_F(DeflectionTest, TrapezoidalLoadAndCoupleAreExact)
{
    AddSpans({5000.0f});
    SetSupport(0, CKnuteOpplKBElem::fixed);
    CLastKBRec* loadCase = AddLoadCase();
    CKsRecord* trapezoid = AddLoad(loadCase, CEnkLastKsRec::kindTrapezoid, 0, 2.0f, 1100.0f);
    trapezoid->SetFieldFloat(2800.0f, CEnkLastKsRec::fieldExtent);
    trapezoid->SetFieldFloat(8.0f, CEnkLastKsRec::fieldValue2);
    AddCharacteristic(loadCase);
    ElasticLine line(5000.0);
    line.Linear(1100.0, 3900.0, 2.0, 8.0);
    for (bool secondOrder : {false, true}) {
        SCOPED_TRACE(secondOrder ? "second order" : "first order");
        ASSERT_NE(Run(secondOrder), 0);
        ExpectDeflections(0, [&](double x) { return line.At(x, true); });
    }

    TearDown();
    SetUp();
    AddSpans({6000.0f});
    CLastKBRec* couples = AddLoadCase();
    AddLoad(couples, CEnkLastKsRec::kindMoment, 0, 30.0f, 2000.0f);
    AddCharacteristic(couples);
    ElasticLine coupleLine(6000.0);
    coupleLine.Couple(2000.0, 30e6);
    for (bool secondOrder : {false, true}) {
        SCOPED_TRACE(secondOrder ? "second order" : "first order");
        ASSERT_NE(Run(secondOrder), 0);
        ExpectDeflections(0, [&](double x) { return coupleLine.At(x, false); });
    }
}

// The largest moment of a span lies where the shear is zero, mostly between two sections: a
// simply supported span of 4500 mm under 10 kN/m reports qL²/8 = 25.3125 kNm at 2250 mm in its
// summary (stored sagging negative), whatever sections it has; the sections keep their own.
TEST_F(DeflectionTest, SpanMaximumLiesWhereTheShearIsZero)
{
    AddSpans({4500.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddCharacteristic(loadCase);
    ASSERT_NE(Run(false), 0);
    CKsRecordList* summaries = Span(0)->GetList(KsList::spanForces);
    ASSERT_GE(summaries->GetCount(), 3);
    for (int i = 0; i < summaries->GetCount(); ++i) {
        SCOPED_TRACE(i);
        auto* summary = dynamic_cast<CFeltKreftKBRec*>(summaries->GetRecord(i));
        ASSERT_NE(summary, nullptr);
        EXPECT_NEAR(summary->GetFieldFloat(CFeltKreftKBRec::fieldSpanMoment), -25.3125, 1e-4);
        EXPECT_NEAR(summary->GetFieldFloat(CFeltKreftKBRec::fieldMomentPosition), 2250.0, 0.5);
    }
    // The sections' own moments: q·x·(L − x)/2 at each.
    CKsRecordList* sections = Span(0)->GetList(KsList::sections);
    for (int i = 0; i < sections->GetCount(); ++i) {
        auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i));
        float x = 0;
        auto* forces = dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(sls, -1, x));
        ASSERT_NE(forces, nullptr);
        EXPECT_NEAR(forces->GetFieldFloat(CTKombKBSnittRec::fieldMyMin), -10.0 * x * (4500.0 - x) / 2e6, 1e-4) << x;
    }
}

// The largest deflection of a span lies where the rotation is zero, mostly between two sections;
// the span summary reports it with its position (field 3, stored downward negative, and field 7),
// for the combination and over all of them, in first and in second order. Against the closed
// forms (q = 10 kN/m, L = 6000 mm):
// - a propped cantilever (fixed at the start): w = q·ξ·(L³ − 3L·ξ² + 2ξ³)/(48EI) with ξ from the
//   pinned end, zero rotation at ξ = L·(1 + √33)/16, qL⁴/(184.63EI) (the handbook's qL⁴/185EI);
// - a simply supported span: 5qL⁴/(384EI) at L/2;
// - two equal spans, 10 kN/m permanent on both and 10 kN/m variable span by span: the first
//   span's largest deflection comes from the pattern that loads it alone (q1 = 20, q2 = 10), w =
//   q1·x·(L³ − 2L·x² + x³)/(24EI) − m·x·(L² − x²)/(6EI·L) with the support moment m = (q1 + q2)L²/16;
//   the second span mirrors it;
// - the propped cantilever of 5000 mm under the trapezoid 2 to 8 kN/m over 1100 to 3900 mm, whose
//   deflection line between two sections is a quintic.
TEST_F(DeflectionTest, SpanDeflectionLiesWhereTheRotationIsZero)
{
    const double q = 10.0, L = 6000.0, EI = E * I;
    // The point of zero slope of w on (0, length) by bisection.
    auto extreme = [&](const std::function<double(double)>& w, double length) {
        auto slope = [&](double x) { return (w(x + 1e-3) - w(x - 1e-3)) / 2e-3; };
        double lo = 1.0, hi = length - 1.0;
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (slope(mid) > 0) == (slope(lo) > 0) ? lo = mid : hi = mid;
        }
        return 0.5 * (lo + hi);
    };
    const auto propped = [&](double xi) { return q * xi * (L * L * L - 3 * L * xi * xi + 2 * xi * xi * xi) / (48 * EI); };
    const double q1 = 20.0, q2 = 10.0, m = (q1 + q2) * L * L / 16.0;
    const auto patterned = [&](double x) {
        return q1 * x * (L * L * L - 2 * L * x * x + x * x * x) / (24 * EI) - m * x * (L * L - x * x) / (6 * EI * L);
    };
    const double proppedAt = L * (1 + std::sqrt(33.0)) / 16.0;
    EXPECT_NEAR(extreme(propped, L), proppedAt, 1e-6 * L) << "the closed form's own zero";
    EXPECT_NEAR(propped(proppedAt), q * L * L * L * L / (184.63 * EI), 1e-4 * propped(proppedAt));
    const double patternedAt = extreme(patterned, L);
    ElasticLine line(5000.0);
    line.Linear(1100.0, 3900.0, 2.0, 8.0);
    const auto trapezoid = [&](double x) { return line.At(x, true); };
    const double trapezoidAt = extreme(trapezoid, 5000.0);

    struct Row {
        const char* name;
        int spans;
        bool fixedStart;
        bool spanWise;
        bool trapezoid;
        int span;
        double position;  // mm from the span start
        double deflection;
    } rows[] = {
        {"propped cantilever", 1, true, false, false, 0, L - proppedAt, propped(proppedAt)},
        {"simply supported", 1, false, false, false, 0, L / 2, 5 * q * L * L * L * L / (384 * EI)},
        {"two spans, first", 2, false, true, false, 0, patternedAt, patterned(patternedAt)},
        {"two spans, second", 2, false, true, false, 1, L - patternedAt, patterned(patternedAt)},
        {"trapezoid", 1, true, false, true, 0, trapezoidAt, trapezoid(trapezoidAt)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        if (row.trapezoid)
            AddSpans({5000.0f});
        else if (row.spans == 1)
            AddSpans({6000.0f});
        else
            AddSpans({6000.0f, 6000.0f});
        if (row.fixedStart)
            SetSupport(0, CKnuteOpplKBElem::fixed);
        CLastKBRec* permanent = AddLoadCase();
        for (int k = 0; k < row.spans && !row.trapezoid; ++k)
            AddLoad(permanent, CEnkLastKsRec::kindUniform, k, 10.0f);
        if (row.trapezoid) {
            CKsRecord* load = AddLoad(permanent, CEnkLastKsRec::kindTrapezoid, 0, 2.0f, 1100.0f);
            load->SetFieldFloat(2800.0f, CEnkLastKsRec::fieldExtent);
            load->SetFieldFloat(8.0f, CEnkLastKsRec::fieldValue2);
        }
        if (row.spanWise) {
            CLastKBRec* variable = AddLoadCase();
            for (int k = 0; k < row.spans; ++k)
                AddLoad(variable, CEnkLastKsRec::kindUniform, k, 10.0f);
            const std::vector<BeamEntry> entries = {{permanent, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f},
                                                    {variable, CEnkKombKsRec::kindVariableBySpan, 1.0f, 0.0f, 1.0f}};
            AddCombination(KsCalcType::ultimate, entries);
            sls = AddCombination(KsCalcType::characteristic, entries);
        } else {
            AddCharacteristic(permanent);
        }
        for (bool secondOrder : {false, true}) {
            SCOPED_TRACE(secondOrder ? "second order" : "first order");
            ASSERT_NE(Run(secondOrder), 0);
            ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
            CKsRecordList* summaries = Span(row.span)->GetList(KsList::spanDisplacement);
            ASSERT_EQ(summaries->GetCount(), 2);  // over all, and the one combination
            for (int i = 0; i < 2; ++i) {
                SCOPED_TRACE(i);
                CKsRecord* summary = summaries->GetRecord(i);
                EXPECT_NEAR(summary->GetFieldFloat(CForskyFeltKBRec::fieldLargestDownward), -row.deflection,
                            1e-6 * row.deflection);
                EXPECT_NEAR(summary->GetFieldFloat(CForskyFeltKBRec::fieldDownwardPosition), row.position,
                            1e-6 * row.position);
            }
        }
    }
}

// A file of the older form, whose span summaries lack the position and whose sections' records
// lack the deflection line of their extremes, opens with those fields at 0 and everything else
// as saved, and calculates them again. The older form is made from a saved file: its two classes
// back at their former schema and the new fields' values (marked) taken out.
TEST_F(DeflectionTest, AFileOfTheOlderFormOpensWithoutTheDeflectionLine)
{
    AddSpans({6000.0f});
    CLastKBRec* loadCase = AddLoadCase();
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddCharacteristic(loadCase);
    ASSERT_NE(Run(false), 0);
    const double largest = 5 * 10.0 * std::pow(6000.0, 4) / (384 * E * I);

    // Marks no other value of the file holds, one per new field.
    auto mark = [](int k) { return std::bit_cast<float>(0x5EC7A110u + static_cast<unsigned>(k)); };
    CKsRecordList* summaries = Span(0)->GetList(KsList::spanDisplacement);
    for (int i = 0; i < summaries->GetCount(); ++i)
        summaries->GetRecord(i)->SetFieldFloat(mark(0), CForskyFeltKBRec::fieldDownwardPosition);
    CKsRecordList* sections = Span(0)->GetList(KsList::sections);
    for (int i = 0; i < sections->GetCount(); ++i)
        if (auto* record = dynamic_cast<CKsTverrElem*>(sections->GetRecord(i))->FindCombinationDisplacement(sls))
            for (int id = CTverrForskyKBRec::fieldLargestSlope; id <= CTverrForskyKBRec::fieldSmallestCurvature; ++id)
                record->SetFieldFloat(mark(id), id);

    char pattern[] = "/tmp/ks-older-form-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/bjelke.ksn";
    ASSERT_TRUE(document.OnSaveDocument(path));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto olderSchema = [&](const std::string& name) {
        // The class tag: schema, name length, name.
        const std::string tag = std::string(1, static_cast<char>(name.size())) + '\0' + name;
        const std::size_t at = bytes.find(tag);
        ASSERT_NE(at, std::string::npos) << name;
        ASSERT_EQ(static_cast<unsigned char>(bytes[at - 2]) | static_cast<unsigned char>(bytes[at - 1]) << 8, 511);
        bytes[at - 2] = static_cast<char>(510 & 0xFF);
    };
    olderSchema("CForskyFeltKBRec");
    olderSchema("CTverrForskyKBRec");
    int removed = 0;
    for (int k : {0, 19, 20, 21, 22}) {
        const float value = mark(k);
        const std::string marked(reinterpret_cast<const char*>(&value), sizeof value);
        for (std::size_t at; (at = bytes.find(marked)) != std::string::npos; ++removed)
            bytes.erase(at, marked.size());
    }
    EXPECT_EQ(removed, summaries->GetCount() + 4 * sections->GetCount());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    CTovDocument opened;
    auto* read = new CStatBjelkKsRec;
    opened.SetRootRecord(read);
    read->CreateSubLists();
    const bool ok = opened.OnOpenDocument(path);
    std::filesystem::remove_all(pattern);
    ASSERT_TRUE(ok);
    auto* span = dynamic_cast<CStavKsElem*>(read->GetList(KsList::spans)->GetRecord(0));
    ASSERT_NE(span, nullptr);
    CKsRecordList* readSummaries = span->GetList(KsList::spanDisplacement);
    ASSERT_EQ(readSummaries->GetCount(), summaries->GetCount());
    for (int i = 0; i < readSummaries->GetCount(); ++i) {
        EXPECT_EQ(readSummaries->GetRecord(i)->GetFieldFloat(CForskyFeltKBRec::fieldDownwardPosition), 0.0f);
        EXPECT_NEAR(readSummaries->GetRecord(i)->GetFieldFloat(CForskyFeltKBRec::fieldLargestDownward), -largest,
                    1e-6 * largest);
    }
    CKsRecordList* readSections = span->GetList(KsList::sections);
    ASSERT_EQ(readSections->GetCount(), sections->GetCount());
    auto* middle = dynamic_cast<CKsTverrElem*>(span->FindNearestSection(3000.0f));
    ASSERT_NE(middle, nullptr);
    ASSERT_EQ(middle->GetList(KsList::sectionDisplacement)->GetCount(), 1);
    CKsRecord* record = middle->GetList(KsList::sectionDisplacement)->GetRecord(0);
    EXPECT_NEAR(record->GetFieldFloat(CTverrForskyKBRec::fieldMinVertical), -largest, 1e-6 * largest);
    for (int id = CTverrForskyKBRec::fieldLargestSlope; id <= CTverrForskyKBRec::fieldSmallestCurvature; ++id)
        EXPECT_EQ(record->GetFieldFloat(id), 0.0f) << id;

    auto* settings = dynamic_cast<CStaBjeBerRec*>(read->GetList(KsList::calcSettings)->GetRecord(0));
    {
        KsScopedMessageSink scope(&sink);
        ASSERT_NE(settings->Run(), 0);
    }
    ASSERT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_NEAR(readSummaries->GetRecord(0)->GetFieldFloat(CForskyFeltKBRec::fieldDownwardPosition), 3000.0, 1e-3);
}
