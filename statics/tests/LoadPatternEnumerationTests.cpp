// Enumeration of the load patterns of a combination on its working copies: the factor set of
// every pattern, the permanent-only mark, and span-wise load cases expanded and removed again.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KnuteKsElem.h"
#include "KombKBRec.h"
#include "KombKopiKBRec.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsRecordList.h"
#include "LastKopiKBRec.h"
#include "LoadPatterns.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
using Load = CEnkLastKsRec;
using Entry = CEnkKombKsRec;
constexpr float spanLength = 6000.0f;  // mm, three equal spans

struct EntrySpec {
    int loadCase;  // index into the test's load cases
    int kind;
    float gammaMax, gammaMin, psi;
};

// One factor per slot; a slot is a load case on a span (0 when the pattern leaves it out).
using Pattern = std::vector<double>;

class LoadPatternEnumerationTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        CKsRecordList* nodes = root->GetList(KsList::nodeCopies);
        CKsRecordList* elements = root->GetList(KsList::elementCopies);
        // One element copy per span, as a run without inner sections makes them.
        CKsRecord* previous = nullptr;
        for (int i = 0; i <= 3; ++i) {
            CKsRecord* node = CKsRecordList::GetAt(nodes->AddTail(new CKnuteOpplElem));
            node->SetFieldFloat(spanLength * static_cast<float>(i), CKnuteKsElem::fieldX);
            if (previous) {
                spans.push_back(AppendSpan(spanLength));
                auto* element = dynamic_cast<CStavKsElem*>(CKsRecordList::GetAt(elements->AddTail(new CStavKsElem)));
                element->SetFieldFloat(spanLength, CStavKsElem::fieldLength);
                element->SetFieldRecord(previous, CStavKsElem::fieldStartNode);
                element->SetFieldRecord(node, CStavKsElem::fieldEndNode);
                elementIndex[element] = i - 1;
            }
            previous = node;
        }
        CKsRecordList* copies = root->GetList(KsList::loadCopies);
        loads = dynamic_cast<CLastKopiKBRec*>(CKsRecordList::GetAt(copies->AddTail(nullptr)));
        ASSERT_NE(loads, nullptr);
    }

    // A load case with one load of the kind and value 1 on each of the given spans.
    CLastKBRec* AddCase(int kind, const std::vector<int>& onSpans)
    {
        CLastKBRec* loadCase = AddLoadCase();
        for (int i : onSpans)
            AddLoad(loadCase, kind, i, 1.0f, kind == Load::kindPoint ? spanLength / 2 : 0.0f);
        return loadCase;
    }
    CKombKopiKBRec* MakeCopy(const std::vector<CLastKBRec*>& cases, const std::vector<EntrySpec>& specs)
    {
        CKsRecordList* combinations = root->GetList(KsList::combinations);
        auto* combination = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(combinations->AddTail(nullptr)));
        for (const EntrySpec& spec : specs)
            AddEntry(combination,
                     {cases[static_cast<std::size_t>(spec.loadCase)], spec.kind, spec.gammaMax, spec.gammaMin, spec.psi});
        CKsRecordList* copies = root->GetList(KsList::combinationCopies);
        auto* copy = dynamic_cast<CKombKopiKBRec*>(CKsRecordList::GetAt(copies->AddTail(nullptr)));
        EXPECT_NE(copy, nullptr) << "the root makes combination copies of their own class";
        if (copy) {
            EXPECT_TRUE(copy->CopyFrom(combination, loads, 0));
        }
        return copy;
    }
    // The factor per slot read back from the load copy: slot = span, plus 3 for point loads.
    Pattern Read(CLastKopiKBRec& copy)
    {
        Pattern factors(6, 0.0);
        CKsRecordList* list = copy.GetLoads();
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* load = dynamic_cast<Load*>(list->GetRecord(i));
            const int slot = elementIndex.at(load->GetSpan()) + (load->GetKind() == Load::kindPoint ? 3 : 0);
            EXPECT_EQ(factors[static_cast<std::size_t>(slot)], 0.0) << "slot " << slot << " loaded twice";
            factors[static_cast<std::size_t>(slot)] = load->GetValue();
        }
        return factors;
    }

    CLastKopiKBRec* loads = nullptr;
    std::vector<CStavKsElem*> spans;
    std::map<CKsRecord*, int> elementIndex;
};

// Factors rounded to 1e-4 so that patterns compare as sets.
std::vector<long> Key(const Pattern& factors)
{
    std::vector<long> key;
    for (double f : factors)
        key.push_back(std::lround(f * 1e4));
    return key;
}

// Every combination of one of the given values per slot.
std::set<std::vector<long>> Product(const std::vector<std::vector<double>>& perSlot)
{
    std::set<std::vector<long>> keys{{}};
    for (const std::vector<double>& values : perSlot) {
        std::set<std::vector<long>> longer;
        for (const std::vector<long>& key : keys)
            for (double v : values) {
                std::vector<long> k = key;
                k.push_back(std::lround(v * 1e4));
                longer.insert(k);
            }
        keys = longer;
    }
    return keys;
}

struct Snapshot {
    std::vector<CKsRecord*> entries, loadCopies;
    std::vector<std::array<double, 4>> entryFields;
    CKsRecord* ownCase = nullptr;
};

Snapshot Take(CKombKopiKBRec* copy, CStatBjelkKsRec* root)
{
    Snapshot s;
    CKsRecordList* entries = copy->GetEntries();
    for (int i = 0; i < entries->GetCount(); ++i) {
        CKsRecord* e = entries->GetRecord(i);
        s.entries.push_back(e);
        s.entryFields.push_back({static_cast<double>(e->GetFieldInt(Entry::fieldKind)), e->GetFieldFloat(Entry::fieldGammaMax),
                                 e->GetFieldFloat(Entry::fieldGammaMin), e->GetFieldFloat(Entry::fieldPsi)});
    }
    if (entries->GetCount() > 0)
        s.ownCase = entries->GetRecord(0)->GetFieldRecord(Entry::fieldLoadCase);
    CKsRecordList* copies = root->GetList(KsList::loadCopies);
    for (int i = 0; i < copies->GetCount(); ++i)
        s.loadCopies.push_back(copies->GetRecord(i));
    return s;
}

void ExpectSame(const Snapshot& before, const Snapshot& after)
{
    EXPECT_EQ(after.entries, before.entries) << "the copy's entries";
    EXPECT_EQ(after.entryFields, before.entryFields);
    EXPECT_EQ(after.ownCase, before.ownCase) << "the copy's own entry still holds the run's load copy";
    EXPECT_EQ(after.loadCopies, before.loadCopies) << "the load copies of the run";
}
}

TEST_F(LoadPatternEnumerationTest, CopyTakesTheTypeAndOneEntryOfTheRunsLoadCopy)
{
    CLastKBRec* g = AddCase(Load::kindUniform, {0});
    CKombKopiKBRec* copy = MakeCopy({g}, {{0, Entry::kindPermanent, 1.35f, 1.0f, 1.0f}});
    ASSERT_NE(copy, nullptr);
    copy->GetSource()->SetFieldInt(2, CKombKsRec::fieldType);
    ASSERT_TRUE(copy->CopyFrom(copy->GetSource(), loads, 0));
    EXPECT_EQ(copy->GetType(), 2);
    EXPECT_TRUE(copy->IsWorkingCopy());
    CKsRecordList* entries = copy->GetEntries();
    ASSERT_EQ(entries->GetCount(), 2) << "one entry per CopyFrom";
    CKsRecord* own = entries->GetRecord(0);
    EXPECT_EQ(own->GetFieldRecord(Entry::fieldLoadCase), loads);
    EXPECT_EQ(own->GetFieldInt(Entry::fieldKind), Entry::kindPermanent);
    EXPECT_FLOAT_EQ(own->GetFieldFloat(Entry::fieldGammaMax), 1.0f);
    EXPECT_FLOAT_EQ(own->GetFieldFloat(Entry::fieldGammaMin), 1.0f);
    EXPECT_FLOAT_EQ(own->GetFieldFloat(Entry::fieldPsi), 1.0f);
}

// Without span-wise entries: one load case per span, so a pattern reads back as (span 1, span 2,
// span 3). The patterns are the product of the entries' choices; permanent-only are those where
// every permanent entry stands at its favourable product or 0 and every variable one at 0.
TEST_F(LoadPatternEnumerationTest, PatternsAreTheProductOfTheChoices)
{
    const int P = Entry::kindPermanent, V = Entry::kindVariable;
    struct Row {
        const char* name;
        std::vector<EntrySpec> entries;
        std::vector<std::vector<double>> choices;  // per span, by hand
        std::set<std::vector<long>> permanentOnly;
    } rows[] = {
        {"G 1.35/1.0 and Q 1.5/0",
         {{0, P, 1.35f, 1.0f, 1.0f}, {1, V, 1.5f, 0.0f, 1.0f}},
         {{1.35, 1.0}, {1.5, 0.0}, {0.0}},
         Product({{1.0}, {0.0}, {0.0}})},
        {"G 1.5/-0.5 with zero, Q 1.5/0 with psi 0.7, G 1.0/1.0",
         {{0, P, 1.5f, -0.5f, 1.0f}, {1, V, 1.5f, 0.0f, 0.7f}, {2, P, 1.0f, 1.0f, 1.0f}},
         {{1.5, -0.5, 0.0}, {1.05, 0.0}, {1.0}},
         Product({{-0.5, 0.0}, {0.0}, {1.0}})},
        {"Q with psi 0: one pattern, without loads", {{1, V, 1.5f, 0.0f, 0.0f}}, {{0.0}, {0.0}, {0.0}},
         Product({{0.0}, {0.0}, {0.0}})},
        {"SLS G 1.0/1.0 only: one pattern, permanent-only", {{0, P, 1.0f, 1.0f, 1.0f}}, {{1.0}, {0.0}, {0.0}},
         Product({{1.0}, {0.0}, {0.0}})},
        {"variable at 1.5/0.9: none permanent-only", {{1, V, 1.5f, 0.9f, 1.0f}}, {{0.0}, {1.5, 0.9}, {0.0}}, {}},
    };
    std::vector<CLastKBRec*> cases = {AddCase(Load::kindUniform, {0}), AddCase(Load::kindUniform, {1}),
                                      AddCase(Load::kindUniform, {2})};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKombKopiKBRec* copy = MakeCopy(cases, row.entries);
        ASSERT_NE(copy, nullptr);
        std::vector<std::vector<long>> seen;
        std::set<std::vector<long>> marked;
        LoadPatternRun run{root, loads, false, false, {}};
        run.onPattern = [&](CKombKopiKBRec& c, CLastKopiKBRec& l, bool permanentOnly) {
            EXPECT_EQ(&c, copy);
            Pattern factors = Read(l);
            factors.resize(3);
            seen.push_back(Key(factors));
            if (permanentOnly)
                marked.insert(Key(factors));
            return true;
        };
        EXPECT_TRUE(EnumerateLoadPatterns(copy, run));
        const std::set<std::vector<long>> expected = Product(row.choices);
        EXPECT_EQ(seen.size(), expected.size()) << "one call per pattern";
        EXPECT_EQ(std::set<std::vector<long>>(seen.begin(), seen.end()), expected);
        EXPECT_EQ(marked, row.permanentOnly);
        EXPECT_EQ(loads->GetLoads()->GetCount(), 0) << "the load copy is empty after the run";
    }
}

// Two span-wise cases loaded on all three spans (A uniform, B point loads, value 1, so a pattern
// reads back as its six factors): 2^6 = 64 patterns, every combination of the two products per
// span and case; the per-span entries stand behind the copy's own entry while the patterns run,
// and the copy and the run's load copies are as before afterwards.
TEST_F(LoadPatternEnumerationTest, SpanwiseCasesArePatternedPerSpanAndRemovedAgain)
{
    const int S = Entry::kindVariableBySpan;
    struct Row {
        const char* name;
        float gammaMax, gammaMin;
        std::size_t permanentOnly;
    } rows[] = {
        {"favourable factor 0: one pattern without loads is permanent-only", 1.5f, 0.0f, 1},
        {"favourable 0.9: both factors present in every pattern, none permanent-only", 1.5f, 0.9f, 0},
    };
    std::vector<CLastKBRec*> cases = {AddCase(Load::kindUniform, {0, 1, 2}), AddCase(Load::kindPoint, {0, 1, 2})};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKombKopiKBRec* copy = MakeCopy(
            cases, {{0, S, row.gammaMax, row.gammaMin, 1.0f}, {1, S, row.gammaMax, row.gammaMin, 1.0f}});
        ASSERT_NE(copy, nullptr);
        const Snapshot before = Take(copy, root);
        ASSERT_EQ(before.entries.size(), 1u);
        std::vector<std::vector<long>> seen;
        std::size_t marked = 0;
        LoadPatternRun run{root, loads, false, false, {}};
        run.onPattern = [&](CKombKopiKBRec& c, CLastKopiKBRec& l, bool permanentOnly) {
            CKsRecordList* entries = c.GetEntries();
            EXPECT_EQ(entries->GetCount(), 7) << "own entry and three per span-wise case";
            EXPECT_EQ(entries->GetRecord(0), before.entries[0]);
            EXPECT_EQ(root->GetList(KsList::loadCopies)->GetCount(), 7) << "the run's and six per-span copies";
            seen.push_back(Key(Read(l)));
            marked += permanentOnly ? 1 : 0;
            return true;
        };
        EXPECT_TRUE(EnumerateLoadPatterns(copy, run));
        const std::vector<double> two = {row.gammaMax, row.gammaMin};
        const std::set<std::vector<long>> expected = Product({two, two, two, two, two, two});
        ASSERT_EQ(expected.size(), 64u);
        EXPECT_EQ(seen.size(), 64u);
        EXPECT_EQ(std::set<std::vector<long>>(seen.begin(), seen.end()), expected);
        EXPECT_EQ(marked, row.permanentOnly);
        ExpectSame(before, Take(copy, root));
        EXPECT_EQ(loads->GetLoads()->GetCount(), 0);
    }
}

// A span-wise case loaded on spans 1 and 3 only, next to a case without loads: two per-span
// entries, the unloaded case none; removing them from where they began leaves the entries before.
TEST_F(LoadPatternEnumerationTest, ExpansionReportsWhereItsEntriesBegin)
{
    CLastKBRec* partial = AddCase(Load::kindUniform, {0, 2});
    CLastKBRec* empty = AddCase(Load::kindUniform, {});
    CKombKopiKBRec* copy = MakeCopy({partial, empty}, {{0, Entry::kindVariableBySpan, 1.5f, 0.0f, 0.7f}});
    ASSERT_NE(copy, nullptr);
    CKsRecordList* entries = copy->GetEntries();
    CKsRecordList* copies = root->GetList(KsList::loadCopies);
    auto* source = dynamic_cast<Entry*>(copy->GetSource()->GetEntries()->GetRecord(0));
    const Snapshot before = Take(copy, root);

    int first = -1, count = -1;
    ASSERT_TRUE(ExpandSpanwiseEntry(root, entries, source, first, count));
    EXPECT_EQ(first, 1);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(entries->GetCount(), 3);
    EXPECT_EQ(copies->GetCount(), 3) << "no empty copy is left behind";
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        CKsRecord* e = entries->GetRecord(i);
        EXPECT_EQ(e->GetFieldInt(Entry::fieldKind), Entry::kindVariable);
        EXPECT_FLOAT_EQ(e->GetFieldFloat(Entry::fieldGammaMax), 1.5f);
        EXPECT_FLOAT_EQ(e->GetFieldFloat(Entry::fieldGammaMin), 0.0f);
        EXPECT_FLOAT_EQ(e->GetFieldFloat(Entry::fieldPsi), 0.7f);
        auto* perSpan = dynamic_cast<CLastKopiKBRec*>(e->GetFieldRecord(Entry::fieldLoadCase));
        ASSERT_NE(perSpan, nullptr);
        ASSERT_EQ(perSpan->GetLoads()->GetCount(), 1);
        auto* load = dynamic_cast<Load*>(perSpan->GetLoads()->GetRecord(0));
        EXPECT_EQ(load->GetSpan(), spans[i == 1 ? 0u : 2u]);
    }

    source->SetFieldRecord(empty, Entry::fieldLoadCase);
    int firstEmpty = -1, countEmpty = -1;
    EXPECT_TRUE(ExpandSpanwiseEntry(root, entries, source, firstEmpty, countEmpty));
    EXPECT_EQ(countEmpty, 0);
    EXPECT_EQ(entries->GetCount(), 3);

    EXPECT_TRUE(RemoveExpandedEntries(root, entries, first, count));
    ExpectSame(before, Take(copy, root));
}
