// The envelopes of first-order combinations formed from unit responses, against the enumeration
// that analyses every load pattern on its own: random beams (spans, supports, springs, hinges,
// every load kind, span-wise variable cases, both annexes' factors), each run three ways on the
// same document: every pattern analysed (the reference), every pattern shown to a hook with its
// superposed values, and no pattern enumerated at all.

#include "BeamFixture.h"
#include "DisplacementResultRecords.h"
#include "EnkLastKsRec.h"
#include "ForceResultRecords.h"
#include "KnuteKopiKBElem.h"
#include "KnuteOpplKBElem.h"
#include "KombKopiKBRec.h"
#include "KombinasjonerKBList.h"
#include "KsTverrElem.h"
#include "KsUserInterface.h"
#include "LastKopiKBRec.h"
#include "StaBjeBerRec.h"
#include "StavAvsVariabRec.h"
#include "StavKopiKBElem.h"
#include "TekNasjonal.h"
#include "TverrsnittKopiKBElem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
// A value of the model's records of a combination at the end of its analysis; key groups values of one
// kind for their tolerance; item and largest name, for an accompanying value, the pattern value
// whose extreme it accompanies (item -1: a plain value).
struct SnapshotValue {
    double value;
    int key;
    int item = -1;
    bool largest = true;
};

enum Mode { reference, hook, closedForm };

// Per section copy, the load copy's force fields 1 to 8 and displacement fields 2 to 7; per node
// copy its displacement fields 1 to 5 and support-force fields 1 to 8.
constexpr std::size_t sectionItems = 14;
constexpr std::size_t nodeItems = 13;

// What the run showed a root: per calculated combination its records' values at the end, and
// (when patterns are recorded) every pattern's values of the load copy in the enumeration's order.
struct CombinationRecord {
    std::vector<SnapshotValue> values;
    std::vector<std::vector<double>> patterns;
    std::vector<bool> permanentOnly;
    std::size_t nodeBase = 0;  // the first node item of a pattern's values

    // The kind of a pattern value: its place within its section's or node's items.
    std::size_t KindOf(std::size_t item) const
    {
        return item < nodeBase ? item % sectionItems : 100 + (item - nodeBase) % nodeItems;
    }
    // Per kind the largest magnitude over every pattern: the size of the terms its values sum.
    std::map<std::size_t, double> KindScales() const
    {
        std::map<std::size_t, double> scales;
        for (const std::vector<double>& values : patterns)
            for (std::size_t i = 0; i < values.size(); ++i)
                scales[KindOf(i)] = std::max(scales[KindOf(i)], std::fabs(values[i]));
        return scales;
    }
};


class CEnvelopeRecordingRoot : public CStatBjelkKsRec {
public:
    bool AnalyzesEveryPattern() override { return mode == reference; }
    bool WantsLoadPatterns(CKombKopiKBRec*) override { return mode == hook || (mode == reference && recordPatterns); }
    bool EnvelopePattern(CKombKopiKBRec* copy, CLastKopiKBRec* loads, bool permanentOnly) override
    {
        ++patternCalls;
        if (recordPatterns) {
            if (!FillPatternRecords(sectionForcesOnly))
                return false;
            CombinationRecord& record = combinations.back();
            record.patterns.push_back(PatternValues(loads));
            record.nodeBase = static_cast<std::size_t>(SectionCount()) * sectionItems;
            record.permanentOnly.push_back(permanentOnly);
        }
        return CStatBjelkKsRec::EnvelopePattern(copy, loads, permanentOnly);
    }
    bool BeginCombinationAnalysis(CKombKopiKBRec* copy) override
    {
        combinations.emplace_back();
        return CStatBjelkKsRec::BeginCombinationAnalysis(copy);
    }
    bool EndCombinationAnalysis(CKsRecord* combination, CKombKopiKBRec* copy) override
    {
        const bool ended = CStatBjelkKsRec::EndCombinationAnalysis(combination, copy);
        Snapshot(combination, combinations.back().values);
        return ended;
    }

    Mode mode = reference;
    bool recordPatterns = false;
    // A hook that asks for the sections' forces alone.
    bool sectionForcesOnly = false;
    long long patternCalls = 0;
    std::vector<CombinationRecord> combinations;

private:
    template <class Op>
    void ForEachSection(Op op)
    {
        CKsRecordList* elements = GetList(KsList::elementCopies);
        int s = 0;
        for (int k = 0; k < elements->GetCount(); ++k) {
            CKsRecordList* sections = dynamic_cast<CStavKsElem*>(elements->GetRecord(k))->GetList(KsList::sections);
            for (int i = 0; i < sections->GetCount(); ++i)
                op(dynamic_cast<CTverrsnittKopiKBElem*>(sections->GetRecord(i)), s++);
        }
    }
    template <class Op>
    void ForEachNode(Op op)
    {
        CKsRecordList* nodes = GetList(KsList::nodeCopies);
        for (int j = 0; j < nodes->GetCount(); ++j)
            op(dynamic_cast<CKnuteKopiKBElem*>(nodes->GetRecord(j)), j);
    }
    int SectionCount()
    {
        int count = 0;
        ForEachSection([&](CTverrsnittKopiKBElem*, int) { ++count; });
        return count;
    }

    std::vector<double> PatternValues(CLastKopiKBRec* loads)
    {
        std::vector<double> values;
        ForEachSection([&](CTverrsnittKopiKBElem* section, int) {
            float position = 0;
            CKsRecord* forces = section->FindLoadCaseForces(loads, position);
            for (int f = 1; f <= 8; ++f)
                values.push_back(forces->GetFieldFloat(f));
            CKsRecord* displacement = section->FindLoadCopyDisplacement(loads);
            for (int f = 2; f <= 7; ++f)
                values.push_back(displacement->GetFieldFloat(f));
        });
        ForEachNode([&](CKnuteKopiKBElem* node, int) {
            CKsRecord* displacement = node->FindLoadCaseDisplacement(loads);
            for (int f = 1; f <= 5; ++f)
                values.push_back(displacement->GetFieldFloat(f));
            CKsRecord* support = node->FindLoadCaseSupportForces(loads);
            for (int f = 1; f <= 8; ++f)
                values.push_back(support->GetFieldFloat(f));
        });
        return values;
    }

    // The model's records of the combination as the run handed them over, reached through the
    // analysis copies that stand for a model section or support, so that each value keeps the
    // pattern item it is the extreme of.
    void Snapshot(CKsRecord* combination, std::vector<SnapshotValue>& out)
    {
        // The pattern value each envelope field takes its extreme of (field 1-based in the
        // load copy's record).
        static const int forceOf[] = {1, 2, 4, 5, 6, 8};
        ForEachSection([&](CTverrsnittKopiKBElem* copy, int s) {
            CKsTverrElem* section = copy->GetSource();
            if (!section)
                return;
            float position = 0;
            auto* forces = dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(combination, -1, position));
            for (int f = 2; f <= 19; ++f)
                out.push_back({forces->GetFieldFloat(f), 100 + (f < 14 ? (f - 2) / 2 : f - 14)});
            for (int f = 2; f <= 13; ++f) {
                const int item = s * static_cast<int>(sectionItems) + forceOf[(f - 2) / 2] - 1;
                CTilhLastKBSnittRec* values = forces->GetAccompanying(f);
                for (int c = 1; c <= 8; ++c)
                    out.push_back({values->GetFieldFloat(c), 200 + c, item, f % 2 == 0});
            }
            if (auto* displacement = dynamic_cast<CTverrForskyKBRec*>(section->FindCombinationDisplacement(combination)))
                for (int f = 1; f <= 18; ++f)
                    out.push_back({displacement->GetFieldFloat(f), 300 + f});
        });
        const int nodeBase = SectionCount() * static_cast<int>(sectionItems);
        static const int supportOf[] = {1, 2, 6, 7, 8};
        ForEachNode([&](CKnuteKopiKBElem* copy, int j) {
            CKnuteOpplKBElem* node = copy->GetSource();
            if (!node)
                return;
            if (CKsRecord* displacement = node->FindCombinationDisplacement(combination))
                for (int f = 1; f <= 15; ++f)
                    out.push_back({displacement->GetFieldFloat(f), 400 + (f - 1) / 3});
            auto* support = dynamic_cast<COpplKKreftKBRec*>(node->FindCombinationSupportForces(combination));
            for (int f = 1; f <= 16; ++f)
                out.push_back({support->GetFieldFloat(f), 500 + (f - 1) / 2});
            for (int f = 1; f <= 10; ++f) {
                const int item = nodeBase + j * static_cast<int>(nodeItems) + 5 + supportOf[(f - 1) / 2] - 1;
                CKsRecord* values = support->GetAccompanying(f);
                for (int c = 1; c <= 8; ++c)
                    out.push_back({values->GetFieldFloat(c), 600 + c, item, f % 2 == 1});
            }
        });
    }
};

// The tolerance of each kind of value: a millionth part of the largest magnitude of its kind,
// about the precision a float keeps.
std::map<int, double> Tolerances(const std::vector<CombinationRecord>& runs)
{
    std::map<int, double> largest;
    for (const CombinationRecord& run : runs)
        for (const SnapshotValue& v : run.values)
            largest[v.key] = std::max(largest[v.key], std::fabs(v.value));
    for (auto& [key, value] : largest)
        value = 2e-5 * value + 1e-6;
    return largest;
}

// Whether the accompanying values of the item's extreme are one pattern's: every pattern whose
// value of the item comes within the tolerance of the extreme has the same values of the record
// the extreme belongs to (the section's forces or the node's support forces), within theirs.
// Patterns that tie exactly, because an entry has no part in the item, are broken by the
// enumeration's order; near ties are not the superposition's to reproduce.
bool AccompanyingDefined(const CombinationRecord& patterns, const std::map<std::size_t, double>& scales,
                         std::size_t item, bool largest)
{
    const std::size_t first = item < patterns.nodeBase ? item - item % sectionItems
                                                       : item - (item - patterns.nodeBase) % nodeItems + 5;
    const std::size_t count = 8;
    auto tolerance = [&](std::size_t i) { return 2e-5 * scales.at(patterns.KindOf(i)) + 1e-3; };
    double best = largest ? -HUGE_VAL : HUGE_VAL;
    for (const std::vector<double>& values : patterns.patterns)
        best = largest ? std::max(best, values[item]) : std::min(best, values[item]);
    const std::vector<double>* chosen = nullptr;
    for (const std::vector<double>& values : patterns.patterns) {
        if (std::fabs(values[item] - best) > tolerance(item))
            continue;
        if (!chosen) {
            chosen = &values;
            continue;
        }
        for (std::size_t i = first; i < first + count; ++i)
            if (std::fabs(values[i] - (*chosen)[i]) > tolerance(i))
                return false;
    }
    return true;
}

// A beam document of its own whose root records what the run shows it.
class EnvelopeBeam : public BeamModel {
public:
    EnvelopeBeam()
    {
        recording = new CEnvelopeRecordingRoot;
        root = StartBeamDocument(document, recording);
        SetModulus(210000.0f);
        AddGeometry(8356e4f, 604e4f, 5380.0f);
    }
    // Records removed by the runs wait for idle time; they go while their document still exists.
    ~EnvelopeBeam()
    {
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    EnvelopeBeam(const EnvelopeBeam&) = delete;
    EnvelopeBeam& operator=(const EnvelopeBeam&) = delete;

    CStaBjeBerRec* Settings()
    {
        return dynamic_cast<CStaBjeBerRec*>(root->GetList(KsList::calcSettings)->GetRecord(0));
    }
    int Run(Mode mode, bool recordPatterns)
    {
        recording->mode = mode;
        recording->recordPatterns = recordPatterns;
        recording->patternCalls = 0;
        recording->combinations.clear();
        KsScopedMessageSink scope(&sink);
        return Settings()->Run();
    }

    // A beam of the seed: spans, supports, springs, a hinge, a permanent case with loads of every
    // kind and 1 to 3 span-wise variable cases, combinations generated to the annex. At most
    // mostSpans spans, of which the span-wise cases load at most mostLoaded between them.
    void BuildRandomBeam(unsigned seed, int mostSpans = 8, int mostLoaded = 7)
    {
        std::mt19937 rng(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
        auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
        const int spans = pick(2, mostSpans);
        for (int i = 0; i < spans; ++i)
            AppendSpan(500.0f * static_cast<float>(pick(6, 16)));
        root->SetNationalAnnex(seed % 2 ? TekAnnex::norwegian : TekAnnex::recommended, 0);
        const bool bothPlanes = chance(0.5);
        Settings()->SetFieldInt(bothPlanes ? 1 : 0, CStaBjeBerRec::fieldPlanes);

        SetSupport(0, chance(0.5) ? CKnuteOpplKBElem::fixed : CKnuteOpplKBElem::pinned);
        for (int j = 1; j < spans; ++j) {
            const int type = pick(0, 3);
            SetSupport(j, type == 0 ? CKnuteOpplKBElem::spring : type == 1 ? CKnuteOpplKBElem::pinned
                                                                           : CKnuteOpplKBElem::roller);
            if (type == 0)
                Node(j)->SetFieldFloat(1e9f * static_cast<float>(pick(1, 100)), CKnuteOpplKBElem::fieldSpring);
        }
        const bool cantilever = Node(0)->GetSupportType() == CKnuteOpplKBElem::fixed && chance(0.3);
        SetSupport(spans, cantilever ? CKnuteOpplKBElem::cantilever
                                     : chance(0.5) ? CKnuteOpplKBElem::roller : CKnuteOpplKBElem::fixed);
        // A hinge over an interior support: the spans on either side carry on as simple ones.
        if (spans > 2 && !cantilever && chance(0.5)) {
            CKsRecordList* segments = Span(pick(0, spans - 2))->GetList(KsList::segments);
            segments->GetRecord(segments->GetCount() - 1)->SetFieldInt(1, CStavAvsVariabRec::fieldHinge);
        }

        auto length = [&](int span) { return Span(span)->GetFieldFloat(CStavKsElem::fieldLength); };
        auto addLoad = [&](CLastKBRec* loadCase, int span, int kind) {
            const float L = length(span);
            const float x = L * static_cast<float>(pick(1, 9)) / 10.0f;
            const float value = static_cast<float>(pick(1, 20));
            const int direction = bothPlanes && chance(0.3) ? CEnkLastKsRec::directionY : 0;
            switch (kind) {
            case CEnkLastKsRec::kindUniform:
                AddLoad(loadCase, kind, span, value, 0.0f, direction);
                break;
            case CEnkLastKsRec::kindTrapezoid: {
                CKsRecord* load = AddLoad(loadCase, kind, span, value, x, direction);
                load->SetFieldFloat((L - x) * static_cast<float>(pick(2, 10)) / 10.0f, CEnkLastKsRec::fieldExtent);
                load->SetFieldFloat(static_cast<float>(pick(-10, 20)), CEnkLastKsRec::fieldValue2);
                break;
            }
            case CEnkLastKsRec::kindAxial:
                AddLoad(loadCase, kind, span, static_cast<float>(pick(-100, 100)), x);
                break;
            default:  // point and moment
                AddLoad(loadCase, kind, span, chance(0.3) ? -value : value, x, direction);
                break;
            }
        };
        static const int kinds[] = {CEnkLastKsRec::kindUniform, CEnkLastKsRec::kindPoint, CEnkLastKsRec::kindMoment,
                                    CEnkLastKsRec::kindTrapezoid, CEnkLastKsRec::kindAxial};

        CLastKBRec* permanent = AddLoadCase("G");
        permanent->SetFieldInt(TekLoadCategory::selfWeight, CLastKBRec::fieldCategory);
        for (int span = 0; span < spans; ++span) {
            addLoad(permanent, span, CEnkLastKsRec::kindUniform);
            if (chance(0.5))
                addLoad(permanent, span, kinds[pick(1, 4)]);
        }
        // The span-wise cases load at most 7 spans between them, so the reference stays quick.
        spanwise = AddRandomSpanwiseCases(*this, rng, spans, mostLoaded, [&](CLastKBRec* loadCase, int span) {
            addLoad(loadCase, span, kinds[pick(0, 4)]);
            if (chance(0.3))
                addLoad(loadCase, span, kinds[pick(0, 3)]);
        });
        auto* combinations = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
        combinations->GenerateUlsCombinations();
        combinations->GenerateSlsCombinations();
        MakeEntriesSpanwise(combinations, spanwise);
    }

    // A strut of the seed: held along the beam only at its first support, pushed at its far end in
    // the permanent case by 20 to 80 kN, with transverse loads so small that the bow of the initial
    // curvature (N·L/200) stays above, near and below their moments span by span and pattern by
    // pattern; 1 to 3 span-wise variable cases, some of them with loads that point up. At most
    // mostSpans spans, of which the span-wise cases load at most mostLoaded between them.
    void BuildRandomStrut(unsigned seed, int mostSpans = 6, int mostLoaded = 7)
    {
        std::mt19937 rng(seed);
        auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
        auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
        const int spans = pick(2, mostSpans);
        for (int i = 0; i < spans; ++i)
            AppendSpan(500.0f * static_cast<float>(pick(8, 14)));
        root->SetNationalAnnex(seed % 2 ? TekAnnex::norwegian : TekAnnex::recommended, 0);
        const bool bothPlanes = chance(0.5);
        Settings()->SetFieldInt(bothPlanes ? 1 : 0, CStaBjeBerRec::fieldPlanes);
        SetSupport(0, chance(0.5) ? CKnuteOpplKBElem::fixed : CKnuteOpplKBElem::pinned);
        for (int j = 1; j <= spans; ++j) {
            const bool spring = j < spans && chance(0.25);
            SetSupport(j, spring ? CKnuteOpplKBElem::spring : CKnuteOpplKBElem::roller);
            if (spring)
                Node(j)->SetFieldFloat(1e9f * static_cast<float>(pick(1, 100)), CKnuteOpplKBElem::fieldSpring);
        }
        auto length = [&](int span) { return Span(span)->GetFieldFloat(CStavKsElem::fieldLength); };
        auto addLoad = [&](CLastKBRec* loadCase, int span, int kind) {
            const float L = length(span);
            const float x = L * static_cast<float>(pick(1, 9)) / 10.0f;
            const float sign = chance(0.2) ? -1.0f : 1.0f;
            const int direction = bothPlanes && chance(0.3) ? CEnkLastKsRec::directionY : 0;
            switch (kind) {
            case CEnkLastKsRec::kindUniform:
                AddLoad(loadCase, kind, span, sign * 0.05f * static_cast<float>(pick(1, 40)), 0.0f, direction);
                break;
            case CEnkLastKsRec::kindPoint:
                AddLoad(loadCase, kind, span, sign * 0.2f * static_cast<float>(pick(1, 20)), x, direction);
                break;
            default:  // a moment, kNm
                AddLoad(loadCase, kind, span, sign * 0.2f * static_cast<float>(pick(1, 10)), x, direction);
                break;
            }
        };
        static const int kinds[] = {CEnkLastKsRec::kindUniform, CEnkLastKsRec::kindPoint, CEnkLastKsRec::kindMoment};
        CLastKBRec* permanent = AddLoadCase("G");
        permanent->SetFieldInt(TekLoadCategory::selfWeight, CLastKBRec::fieldCategory);
        for (int span = 0; span < spans; ++span)
            if (chance(0.7))
                addLoad(permanent, span, kinds[pick(0, 2)]);
        AddLoad(permanent, CEnkLastKsRec::kindAxial, spans - 1, -static_cast<float>(pick(20, 80)), length(spans - 1));
        spanwise = AddRandomSpanwiseCases(*this, rng, spans, mostLoaded, [&](CLastKBRec* loadCase, int span) {
            addLoad(loadCase, span, kinds[pick(0, 2)]);
            if (chance(0.3))
                addLoad(loadCase, span, kinds[pick(0, 2)]);
        });
        auto* combinations = dynamic_cast<CKombinasjonerKBList*>(root->GetList(KsList::combinations));
        combinations->GenerateUlsCombinations();
        combinations->GenerateSlsCombinations();
        MakeEntriesSpanwise(combinations, spanwise);
    }

    CTovDocument document;
    CEnvelopeRecordingRoot* recording = nullptr;
    KsRecordingMessageSink sink;
    std::vector<CLastKBRec*> spanwise;
};

// Compares two runs' records value by value; accompanying values only where the reference's
// extreme is clear of every other pattern. Adds the accompanying values compared to the count.
void ExpectSameEnvelopes(const std::vector<CombinationRecord>& expected, const std::vector<CombinationRecord>& actual,
                         const char* what, int& accompanyingCompared)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(actual.size(), expected.size());
    const std::map<int, double> tolerance = Tolerances(expected);
    int compared = 0, accompanying = 0;
    for (std::size_t c = 0; c < expected.size(); ++c) {
        const CombinationRecord& reference = expected[c];
        ASSERT_EQ(actual[c].values.size(), reference.values.size()) << c;
        const std::map<std::size_t, double> scales = reference.KindScales();
        int failures = 0;
        for (std::size_t i = 0; i < reference.values.size() && failures < 10; ++i) {
            const SnapshotValue& want = reference.values[i];
            const SnapshotValue& got = actual[c].values[i];
            if (want.item >= 0) {
                if (!AccompanyingDefined(reference, scales, static_cast<std::size_t>(want.item), want.largest))
                    continue;
                ++accompanying;
            }
            ++compared;
            if (std::fabs(got.value - want.value) > tolerance.at(want.key)) {
                ++failures;
                ADD_FAILURE() << "combination " << c << ", value " << i << " (kind " << want.key << ", item "
                              << want.item << "): " << got.value << " against " << want.value;
            }
        }
    }
    EXPECT_GT(compared, 0);
    accompanyingCompared += accompanying;
}

// The seed's beam run three ways: every pattern analysed, every pattern shown to a hook with its
// superposed values, and no pattern enumerated; the runs' records compared. Answers whether the
// last run enumerated no pattern. A pattern's values are compared within a part in 10 000 of their
// kind's largest magnitude plus floor: a kind that nearly vanishes keeps the rounding of the terms
// that cancel in it (under second order, of the axial forces, some 100 kN).
bool ExpectSuperposedAsEnumerated(EnvelopeBeam& beam, double floor, int& hookedAccompanying,
                                  int& closedFormAccompanying)
{
    CEnvelopeRecordingRoot* recording = beam.recording;
    auto Run = [&](Mode mode, bool recordPatterns) { return beam.Run(mode, recordPatterns); };
    CStatBjelkKsRec* root = beam.root;
    const KsRecordingMessageSink& sink = beam.sink;

    const int state = Run(reference, true);
    EXPECT_NE(state, 0) << (sink.messages.empty() ? "" : sink.messages.front().text);
    if (state == 0)
        return false;
    const std::vector<CombinationRecord> enumerated = recording->combinations;
    const int patterns = root->GetPatternCounter();
    const long long calls = recording->patternCalls;

    // A hook sees every pattern, in the same order, with the superposed values.
    EXPECT_EQ(Run(hook, true), state);
    EXPECT_EQ(root->GetPatternCounter(), patterns);
    EXPECT_EQ(recording->patternCalls, calls);
    const std::vector<CombinationRecord> hooked = recording->combinations;
    EXPECT_EQ(hooked.size(), enumerated.size());
    if (hooked.size() != enumerated.size())
        return false;
    for (std::size_t c = 0; c < enumerated.size(); ++c) {
        EXPECT_EQ(hooked[c].patterns.size(), enumerated[c].patterns.size()) << c;
        if (hooked[c].patterns.size() != enumerated[c].patterns.size())
            return false;
        EXPECT_EQ(hooked[c].permanentOnly, enumerated[c].permanentOnly) << c;
        // Per kind of value, a part in 10 000 of its largest magnitude over the patterns: the float
        // sums of the solved pattern keep no more.
        const std::map<std::size_t, double> scales = enumerated[c].KindScales();
        double worst = 0;
        for (std::size_t p = 0; p < enumerated[c].patterns.size(); ++p)
            for (std::size_t i = 0; i < enumerated[c].patterns[p].size(); ++i)
                worst = std::max(worst, std::fabs(hooked[c].patterns[p][i] - enumerated[c].patterns[p][i]) /
                                            (scales.at(enumerated[c].KindOf(i)) + floor));
        EXPECT_LT(worst, 1e-4) << "combination " << c;
    }
    ExpectSameEnvelopes(enumerated, hooked, "patterns shown to a hook", hookedAccompanying);

    // A hook that asks for the sections' forces alone sees each pattern's forces as the one that
    // asks for everything, to the bit.
    recording->sectionForcesOnly = true;
    EXPECT_EQ(Run(hook, true), state);
    recording->sectionForcesOnly = false;
    const std::vector<CombinationRecord>& forces = recording->combinations;
    EXPECT_EQ(forces.size(), hooked.size());
    for (std::size_t c = 0; c < std::min(forces.size(), hooked.size()); ++c) {
        EXPECT_EQ(forces[c].patterns.size(), hooked[c].patterns.size()) << c;
        if (forces[c].patterns.size() != hooked[c].patterns.size())
            continue;
        int differing = 0;
        for (std::size_t p = 0; p < hooked[c].patterns.size(); ++p)
            for (std::size_t i = 0; i < hooked[c].nodeBase; ++i)
                if (i % sectionItems < 8 && forces[c].patterns[p][i] != hooked[c].patterns[p][i])
                    ++differing;
        EXPECT_EQ(differing, 0) << "combination " << c;
    }

    // No hook: the extremes without enumerating, the same count reported.
    EXPECT_EQ(Run(closedForm, false), state);
    EXPECT_EQ(root->GetPatternCounter(), patterns);
    ExpectSameEnvelopes(enumerated, recording->combinations, "no enumeration", closedFormAccompanying);
    return recording->patternCalls == 0;
}
}

TEST(PatternEnvelopeTest, SuperposedEnvelopesEqualTheEnumeration)
{
    // A beam may have no extreme clear of every other pattern at its sections; the seeds together
    // have many.
    int hookedAccompanying = 0, closedFormAccompanying = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EnvelopeBeam beam;
        beam.BuildRandomBeam(seed);
        EXPECT_TRUE(ExpectSuperposedAsEnumerated(beam, 1e-3, hookedAccompanying, closedFormAccompanying));
    }
    EXPECT_GT(hookedAccompanying, 1000);
    EXPECT_GT(closedFormAccompanying, 1000);
}

// Second order: the patterns of equal axial forces superposed over their group's stiffness, against
// solving every pattern. The random beams' axial loads, in the permanent case and in span-wise
// ones, make one group or several; a beam with too many is solved pattern by pattern.
TEST(PatternEnvelopeTest, SecondOrderSuperposedEqualsSolvingEveryPattern)
{
    int hookedAccompanying = 0, closedFormAccompanying = 0, superposed = 0;
    for (unsigned seed = 11; seed <= 22; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EnvelopeBeam beam;
        beam.BuildRandomBeam(seed);
        beam.Settings()->SetFieldInt(1, CStaBjeBerRec::fieldSecondOrder);
        beam.Settings()->SetFieldInt(0, CStaBjeBerRec::fieldInitialCurvature);
        superposed += ExpectSuperposedAsEnumerated(beam, 0.1, hookedAccompanying, closedFormAccompanying) ? 1 : 0;
    }
    EXPECT_GE(superposed, 6);
    EXPECT_GT(hookedAccompanying, 1000);
    EXPECT_GT(closedFormAccompanying, 1000);
}

// Second order with initial curvature: each compressed stretch's bow to either side is one more
// choice of the patterns, so the patterns of one set of held axial choices are superposed from
// each entry's response and each bow's. Against solving every pattern with every side of its bows:
// beams and struts of 2 to 4 spans, so that the reference keeps its patterns' values in memory. A
// node's force that the reference solves as rounding dust (some 1e-5 kN) the superposed bows
// cancel: the floor of the tolerance is 0.5 in the values' units.
TEST(PatternEnvelopeTest, InitialCurvatureSuperposedEqualsSolvingEveryPattern)
{
    int hookedAccompanying = 0, closedFormAccompanying = 0, superposed = 0;
    for (unsigned seed = 31; seed <= 46; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EnvelopeBeam beam;
        if (seed % 3 == 0)
            beam.BuildRandomBeam(seed, 4, 4);
        else
            beam.BuildRandomStrut(seed, 4, 4);
        beam.Settings()->SetFieldInt(1, CStaBjeBerRec::fieldSecondOrder);
        beam.Settings()->SetFieldInt(1, CStaBjeBerRec::fieldInitialCurvature);
        superposed += ExpectSuperposedAsEnumerated(beam, 0.5, hookedAccompanying, closedFormAccompanying) ? 1 : 0;
    }
    EXPECT_GE(superposed, 5);
    EXPECT_GT(hookedAccompanying, 1000);
    EXPECT_GT(closedFormAccompanying, 1000);
}

// Four 6 m spans of the IPE 300 above with hinges over the inner supports, each a pinned strut,
// pushed by P = 400 kN at the far end in G (γ_G 1.35 or 1.0, so N = 540 or 400 kN through every
// span), g = 0.5 kN/m and q = 1 kN/m span by span at 1.5 or 0: 32 patterns, each with the four
// spans' bows to either side: 512. The bow of L/200 (the beam layer's own, without a steel
// member's curve) is added to each span's loads as its equivalent uniform load ±8·N·(L/200)/L² =
// ±N/(25·L), whether Q loads the span or not. A pinned strut under a uniform load q and the push N
// (Timoshenko and Gere, Theory of Elastic Stability, 1.11): M_mid = q/k²·(sec(kL/2) − 1), k² =
// N/EI, EI = 210000·8356e4 N·mm². Most sagging with N = 540 kN and q = 2.175 + 3.6 kN/m: 29.367
// kNm; most hogging with N = 540 kN, g alone and the bow upward, q = 0.675 − 3.6 kN/m: −14.874
// kNm. A bow taken as a minimum in place of the loads would leave out the loads' own share, and
// one that follows the loads would leave out the hogging.
TEST(PatternEnvelopeTest, PinnedStrutsWithInitialCurvatureMatchTheSecantFormula)
{
    EnvelopeBeam beam;
    beam.AddSpans({6000.0f, 6000.0f, 6000.0f, 6000.0f});
    beam.SetSupport(0, CKnuteOpplKBElem::pinned);
    for (int j = 1; j <= 4; ++j)
        beam.SetSupport(j, CKnuteOpplKBElem::roller);
    for (int span = 0; span < 3; ++span) {
        CKsRecordList* segments = beam.Span(span)->GetList(KsList::segments);
        segments->GetRecord(segments->GetCount() - 1)->SetFieldInt(1, CStavAvsVariabRec::fieldHinge);
    }
    CLastKBRec* g = beam.AddLoadCase("G");
    CLastKBRec* q = beam.AddLoadCase("Q");
    for (int span = 0; span < 4; ++span) {
        beam.AddLoad(g, CEnkLastKsRec::kindUniform, span, 0.5f);
        beam.AddLoad(q, CEnkLastKsRec::kindUniform, span, 1.0f);
    }
    beam.AddLoad(g, CEnkLastKsRec::kindAxial, 3, -400.0f, 6000.0f);
    CKombKBRec* uls = beam.AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                            {q, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
    beam.Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    beam.Settings()->SetFieldInt(1, CStaBjeBerRec::fieldSecondOrder);
    beam.Settings()->SetFieldInt(1, CStaBjeBerRec::fieldInitialCurvature);
    auto secant = [](double n, double load) {
        const double k2 = n / (210000.0 * 8356e4), half = 3000.0 * std::sqrt(k2);
        return load / k2 * (1.0 / std::cos(half) - 1.0) / 1e6;  // kNm
    };
    const double largest = secant(540e3, 1.35 * 0.5 + 1.5 * 1.0 + 540e3 / (25.0 * 6000.0)),
                 hogging = secant(540e3, 1.35 * 0.5 - 540e3 / (25.0 * 6000.0));
    for (Mode mode : {reference, closedForm}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(beam.Run(mode, false), CStaBjeBerRec::staticsValid | CStaBjeBerRec::secondOrder);
        EXPECT_EQ(beam.root->GetPatternCounter(), 512);
        EXPECT_EQ(beam.recording->patternCalls, mode == reference ? 512 : 0);
        for (int span = 0; span < 4; ++span) {
            SCOPED_TRACE(span);
            float position = 0;
            auto* mid = dynamic_cast<CTKombKBSnittRec*>(
                beam.Span(span)->FindNearestSection(3000.0f)->FindSectionForces(uls, -1, position));
            ASSERT_NE(mid, nullptr);
            // Sagging is negative. The section integration's angle loads between sections: within 0.1 %.
            EXPECT_NEAR(-mid->GetFieldFloat(CTKombKBSnittRec::fieldMyMin), largest, 1e-3 * largest);
            EXPECT_NEAR(-mid->GetFieldFloat(CTKombKBSnittRec::fieldMyMax), hogging, -1e-3 * hogging);
        }
    }
}

// Two spans of 6 m, g = 5 kN/m at γ_G 1.35 or 1.0 and q = 10 kN/m span-wise at 1.5 or 0 (beam
// tables of the continuous beam on three supports): R_A largest with q on span 1 only,
// 1.35·0.375·gL + 1.5·0.4375·qL = 54.5625 kN; R_B largest with q on both, 1.25·(1.35g + 1.5q)·L =
// 163.125 kN; M_B smallest −(1.35g + 1.5q)·L²/8 = −97.875 kNm, with it the shear left of B,
// −0.625·(1.35g + 1.5q)·L = −81.5625 kN, and no axial force.
TEST(PatternEnvelopeTest, TwoSpanEnvelopeMatchesTheBeamTables)
{
    EnvelopeBeam beam;
    auto AddSpans = [&](std::initializer_list<float> lengths) { beam.AddSpans(lengths); };
    auto AddLoadCase = [&](const std::string& name) { return beam.AddLoadCase(name); };
    auto AddLoad = [&](CLastKBRec* loadCase, int kind, int span, float value) {
        return beam.AddLoad(loadCase, kind, span, value);
    };
    auto Run = [&](Mode mode, bool recordPatterns) { return beam.Run(mode, recordPatterns); };
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    CLastKBRec* q = AddLoadCase("Q");
    for (int span = 0; span < 2; ++span) {
        AddLoad(g, CEnkLastKsRec::kindUniform, span, 5.0f);
        AddLoad(q, CEnkLastKsRec::kindUniform, span, 10.0f);
    }
    CKombKBRec* uls = beam.AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                            {q, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
    beam.Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    for (Mode mode : {reference, hook, closedForm}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(Run(mode, false), CStaBjeBerRec::staticsValid);
        EXPECT_EQ(beam.root->GetPatternCounter(), 8);
        auto* a = dynamic_cast<COpplKKreftKBRec*>(beam.Node(0)->FindCombinationSupportForces(uls));
        auto* b = dynamic_cast<COpplKKreftKBRec*>(beam.Node(1)->FindCombinationSupportForces(uls));
        EXPECT_NEAR(a->GetFieldFloat(3), 54.5625, 1e-3);
        EXPECT_NEAR(b->GetFieldFloat(3), 163.125, 1e-3);
        CKsTverrElem* section = beam.Span(0)->FindNearestSection(6000.0f);
        float position = 0;
        auto* overB = dynamic_cast<CTKombKBSnittRec*>(section->FindSectionForces(uls, -1, position));
        EXPECT_NEAR(overB->GetFieldFloat(CTKombKBSnittRec::fieldMyMax), 97.875, 1e-3);
        CTilhLastKBSnittRec* with = overB->GetAccompanying(CTKombKBSnittRec::fieldMyMax);
        EXPECT_NEAR(with->GetFieldFloat(CTLastKBSnittRec::fieldMy), 97.875, 1e-3);
        EXPECT_NEAR(std::fabs(with->GetFieldFloat(CTLastKBSnittRec::fieldVz)), 81.5625, 1e-3);
        EXPECT_EQ(with->GetFieldFloat(CTLastKBSnittRec::fieldN), 0.0f);
    }
}
