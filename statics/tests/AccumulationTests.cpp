/*
 * Checks that factored load-case results add up in sections and supports, and that replacing a
 * member asks for no new result records. Small record classes hold one float each, and an
 * administrator hands out the fitting class for each list, so the sums can be followed by hand.
 * The first test sets up load cases and combinations before the elements, writes known values,
 * resets, accumulates and compares. The second installs a counting administrator instead and
 * watches how many records are requested.
 */
#include "AppAdministrator.h"
#include "KnuteKsElem.h"
#include "KsModelIds.h"
#include "KsTverrElem.h"
#include "ModelFixture.h"
#include "ResultRecords.h"
#include "StavKsElem.h"

#include <cmath>

namespace {

// Result records with one value each, adding up as the derived records do: target += factor ·
// source. Reset sets 0.
class CValueSectionLoad : public CTLastSnittRec {
public:
    void ResetResult() override { value = 0; }
    float value = 0;
};

class CValueNodeLoad : public CKnutLForskyRec {
public:
    void ResetResult() override { value = 0; }
    float value = 0;
};
class CValueSupportLoad : public COpplLKreftRec {
public:
    void ResetResult() override { value = 0; }
    float value = 0;
};

// Base is the combination record, LoadRec the load-case type in the interface and LoadValue the
// class expected behind it. A null source or one of another class fails the cast and gives false,
// with the sum unchanged.
template <class Base, class LoadRec, class LoadValue>
class CSummingRec : public Base {
public:
    void ResetResult() override { value = 0; }
    bool AccumulateCombination(Base* source, float factor, int) override
    {
        auto* from = dynamic_cast<CSummingRec*>(source);
        // The comma expression yields true whatever the sum is, so a total of 0 is not taken for a
        // failure.
        return from && (value += factor * from->value, true);
    }
    bool AccumulateLoadCase(LoadRec* source, int, float factor, int) override
    {
        auto* from = dynamic_cast<LoadValue*>(source);
        return from && (value += factor * from->value, true);
    }
    float value = 0;
};
using CSectionSum = CSummingRec<CTKombSnittRec, CTLastSnittRec, CValueSectionLoad>;
using CNodeSum = CSummingRec<CKnutKForskyRec, CKnutLForskyRec, CValueNodeLoad>;
using CSupportSum = CSummingRec<COpplKKreftRec, COpplLKreftRec, CValueSupportLoad>;

class CValueAdministrator : public CAppAdministrator {
public:
    CKsRecord* CreateListRecord(int listId, int, int) override
    {
        switch (listId) {
        case KsList::sectionLoadCase: return new CValueSectionLoad;
        case KsList::sectionCombination: return new CSectionSum;
        case KsList::nodeLoadCase: return new CValueNodeLoad;
        case KsList::nodeCombination: return new CNodeSum;
        case KsList::supportLoadCase: return new CValueSupportLoad;
        case KsList::supportCombination: return new CSupportSum;
        default: return nullptr;
        }
    }
};

// The cast gives null for a record of another class, so T has to be the class that
// CreateListRecord makes for the same listId.
template <class T>
T* Find(CKsRecord* element, int listId, CKsRecord* source)
{
    return dynamic_cast<T*>(KsResultList::Find(*element->GetListRef(listId), source));
}

class AccumulationTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The id is ignored, so the same kind of administrator serves whichever list asks. The
        // replacement test overwrites this with its own function before it adds anything.
        root->makeAdministrator = [](int) { return new CValueAdministrator; };
    }
};

// Simply supported span L = 6 m under g = 5 kN/m and q = 3 kN/m (N/mm): M(x) = w·x·(L − x)/2,
// R = w·L/2. Combination 1.35·G + 1.5·Q: w = 1.35·5 + 1.5·3 = 11.25 N/mm, so M(L/2) =
// 11.25·6000²/8 = 50.625e6 N·mm and R = 11.25·6000/2 = 33750 N; node settlement 1.35·2.0 +
// 1.5·1.2 = 4.5 mm. Hand sums; tolerance 1e-6 relative (float sums).
TEST_F(AccumulationTest, CombinationAddsTheFactoredLoadCases)
{
    CTestLoadCase* g = AddLoadCase("G");
    CTestLoadCase* q = AddLoadCase("Q");
    CTestCombination* uls = AddCombination(0, "1.35 G + 1.5 Q");
    CTestCombination* copy = AddCombination(0, "1.0 x BRUDD");
    CTestCombination* off = AddCombination(-2, "IKKE");
    auto* member = Append<CStavKsElem>(KsList::spans);
    auto* support = Append<CKnuteOpplElem>(KsList::nodes, 1);
    const float L = 6000;  // mm
    member->SetFieldFloat(L, CStavKsElem::fieldLength);
    member->Subdivide(0);
    CKsRecordList* sections = member->GetList(KsList::sections);
    for (int i = 0; i < sections->GetCount(); ++i) {
        CKsRecord* section = sections->GetRecord(i);
        float x = section->GetFieldFloat(CKsTverrElem::fieldPosition);
        Find<CValueSectionLoad>(section, KsList::sectionLoadCase, g)->value = 5.0f * x * (L - x) / 2;
        Find<CValueSectionLoad>(section, KsList::sectionLoadCase, q)->value = 3.0f * x * (L - x) / 2;
        // A leftover that the reset has to clear; otherwise the later sums would come out 99 too
        // high.
        Find<CSectionSum>(section, KsList::sectionCombination, uls)->value = 99;  // stale
    }
    Find<CValueNodeLoad>(support, KsList::nodeLoadCase, g)->value = 2.0f;  // mm
    Find<CValueNodeLoad>(support, KsList::nodeLoadCase, q)->value = 1.2f;
    Find<CValueSupportLoad>(support, KsList::supportLoadCase, g)->value = 5.0f * L / 2;  // N
    Find<CValueSupportLoad>(support, KsList::supportLoadCase, q)->value = 3.0f * L / 2;
    Find<CNodeSum>(support, KsList::nodeCombination, uls)->value = 99;
    Find<CSupportSum>(support, KsList::supportCombination, uls)->value = 99;

    // Reset once, before both load cases. A reset between them would drop the share of G.
    member->ResetCombinationResults(uls, -1);
    support->ResetCombinationResult(uls, -1);
    EXPECT_TRUE(member->AccumulateLoadCase(uls, g, 0, 1.35f, 0));
    EXPECT_TRUE(member->AccumulateLoadCase(uls, q, 0, 1.5f, 0));
    EXPECT_TRUE(support->AccumulateLoadCase(uls, g, 0, 1.35f, 0));
    EXPECT_TRUE(support->AccumulateLoadCase(uls, q, 0, 1.5f, 0));
    // Runs after uls is complete, since it takes the finished sum: 0 + 1.0 · 33750 for the support
    // force. The records of copy are not reset and rely on their initial 0.
    EXPECT_TRUE(member->AccumulateCombination(copy, uls, 1.0f, 0));
    EXPECT_TRUE(support->AccumulateCombination(copy, uls, 1.0f, 0));

    // The absolute part 1e-3 matters where the expected value is 0, as at x = 0, since the
    // relative part vanishes there.
    auto near = [](float actual, double expected) { EXPECT_NEAR(actual, expected, 1e-6 * std::fabs(expected) + 1e-3); };
    for (int i = 0; i < sections->GetCount(); ++i) {
        SCOPED_TRACE(i);
        CKsRecord* section = sections->GetRecord(i);
        double x = section->GetFieldFloat(CKsTverrElem::fieldPosition);
        near(Find<CSectionSum>(section, KsList::sectionCombination, uls)->value, 11.25 * x * (L - x) / 2);
        near(Find<CSectionSum>(section, KsList::sectionCombination, copy)->value, 11.25 * x * (L - x) / 2);
    }
    // Expects record 10 to lie at midspan: 11.25 · 3000 · 3000 / 2 = 50.625e6. A different
    // subdivision would move it and break this line.
    near(Find<CSectionSum>(sections->GetRecord(10), KsList::sectionCombination, uls)->value, 50.625e6);
    near(Find<CSupportSum>(support, KsList::supportCombination, uls)->value, 33750);
    near(Find<CSupportSum>(support, KsList::supportCombination, copy)->value, 33750);
    near(Find<CNodeSum>(support, KsList::nodeCombination, uls)->value, 4.5);

    // A combination that is not calculated has no section records: the run is told to stop.
    EXPECT_FALSE(member->AccumulateLoadCase(off, g, 0, 1.35f, 0));
    // A null combination is likewise answered with false.
    EXPECT_FALSE(support->AccumulateLoadCase(nullptr, g, 0, 1.35f, 0));
}

TEST_F(AccumulationTest, ReplacingAMemberAddsNoResultsAndKeepsItsOwn)
{
    // Counts the requests for end-force and span-force records and supplies none itself. The count
    // lives in the test and is reached by pointer, so several administrators can add to the same
    // number.
    struct CountingAdministrator : CAppAdministrator {
        explicit CountingAdministrator(int* made) : made(made) {}
        CKsRecord* CreateListRecord(int listId, int, int) override
        {
            if (listId == KsList::endForces || listId == KsList::spanForces)
                ++*made;
            return nullptr;
        }
        int* made;
    };
    int made = 0;
    root->makeAdministrator = [&made](int id) -> CAppAdministrator* {
        // Only the list of spans gets the counter; other ids get no administrator.
        return id == KsList::spans ? new CountingAdministrator(&made) : nullptr;
    };
    AddLoadCase("G");
    AddLoadCase("Q");
    AddCombination(0, "BRUDD");
    auto* member = Append<CStavKsElem>(KsList::spans);
    EXPECT_EQ(made, 2 + 3);  // two end-force records; two envelopes and one span-force record
    // Kept as a pointer to show later that the very same record moved over, not an equal one.
    CKsRecord* endForces = member->GetList(KsList::endForces)->GetRecord(1);

    // Set back after construction so that only requests caused by the replacement are counted.
    made = 0;
    auto* replacement = new CStavKsElem;
    root->List(KsList::spans)->ReplaceRecord(member, replacement, 0, 0, CStavKsElem::fieldKind);
    delete member;  // without an undo list the replaced record is the caller's
    EXPECT_EQ(made, 0);
    // Stops the test on a wrong count, before the next line reads record 1.
    ASSERT_EQ(replacement->GetList(KsList::endForces)->GetCount(), 2);
    EXPECT_EQ(replacement->GetList(KsList::endForces)->GetRecord(1), endForces);
    EXPECT_EQ(replacement->GetList(KsList::spanForces)->GetCount(), 3);
}

}
