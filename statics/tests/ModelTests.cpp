/*
 * Checks how members, nodes and sections keep their result records in step with the load cases and
 * combinations, and how a member derives its sections, length and material. Each test builds a
 * small model through the fixture's root, changes it through the elements' own methods and then
 * reads the child lists back. Order matters in the tests that count results: load cases and
 * combinations come first, because an element gets its results when it is appended.
 */
#include "GenMatKsRec.h"
#include "KnuteKsElem.h"
#include "KsModelIds.h"
#include "KsTverrElem.h"
#include "ModelFixture.h"
#include "ResultRecords.h"
#include "StavKsElem.h"

#include <cmath>

namespace {

class ModelElementTest : public ModelTest {
protected:
    int Count(CKsRecord* element, int listId)
    {
        // Answers -1 when the element has no such list, so an expected 0 also proves that the list
        // exists and is empty.
        CKsRecordList** slot = element->GetListRef(listId);
        return slot && *slot ? (*slot)->GetCount() : -1;
    }
};

TEST_F(ModelElementTest, NewElementsGetOneResultPerLoadCaseAndCombination)
{
    AddLoadCase("G");
    AddLoadCase("Q");
    AddLoadCase("S");
    CTestCombination* uls = AddCombination(0, "BRUDD");
    AddCombination(1, "KAR");
    auto* member = Append<CStavKsElem>(KsList::spans);
    auto* node = Append<CKnuteKsElem>(KsList::nodes);
    auto* support = Append<CKnuteOpplElem>(KsList::nodes, 1);
    // Append casts dynamically, so a null here means that the list made a record of another type.
    ASSERT_TRUE(member && node && support);

    EXPECT_EQ(Count(member, KsList::endForces), 3);
    EXPECT_EQ(Count(member, KsList::spanForces), 4);  // two envelopes, then one per combination
    EXPECT_EQ(member->GetList(KsList::spanForces)->GetRecord(0)->GetFieldRecord(0), nullptr);
    // The envelopes at 0 and 1 come before the combinations, so the first combination is found at
    // index 2.
    EXPECT_EQ(member->GetList(KsList::spanForces)->GetRecord(2)->GetFieldRecord(0), uls);
    EXPECT_EQ(Count(node, KsList::nodeLoadCase), 3);
    EXPECT_EQ(Count(node, KsList::nodeCombination), 2);
    EXPECT_EQ(Count(node, KsList::nodeExtremes), 2);
    EXPECT_EQ(Count(support, KsList::supportLoadCase), 3);
    EXPECT_EQ(Count(support, KsList::supportCombination), 2);
    EXPECT_EQ(Count(support, KsList::supportExtremes), 2);

    // Only the member's result for Q goes; the load case stays in the root's list. The result for
    // S therefore moves from index 2 to 1, while S itself is still at index 2 of the root.
    member->RemoveLoadCaseResults(root->List(KsList::loadCases)->GetRecord(1), -1);
    ASSERT_EQ(Count(member, KsList::endForces), 2);
    EXPECT_EQ(member->GetList(KsList::endForces)->GetRecord(1)->GetFieldRecord(0),
              root->List(KsList::loadCases)->GetRecord(2));
}

TEST_F(ModelElementTest, AttachKeepsNoResultsWhileReadingUndoingOrForCopies)
{
    // With one load case and one combination present, an ordinary element would get results, so
    // the zeros below come from the mode or the list.
    AddLoadCase("G");
    AddCombination(0, "BRUDD");
    {
        KsOperationModeScope reading(ksModeReading);
        auto* member = Append<CStavKsElem>(KsList::spans);
        EXPECT_EQ(Count(member, KsList::endForces), 0);
    }
    {
        KsOperationModeScope undoing(ksModeUndoing);
        auto* node = Append<CKnuteKsElem>(KsList::nodes);
        EXPECT_EQ(Count(node, KsList::nodeLoadCase), 0);
    }
    // Appended outside both mode scopes, so here it is the copy lists alone that keep the results
    // away.
    auto* copy = Append<CStavKsElem>(KsList::elementCopies);
    auto* nodeCopy = Append<CKnuteKsElem>(KsList::nodeCopies);
    EXPECT_EQ(Count(copy, KsList::endForces), 0);
    EXPECT_EQ(Count(nodeCopy, KsList::nodeLoadCase), 0);
    EXPECT_EQ(Count(nodeCopy, KsList::nodeCombination), 0);
    // A section made in a copy keeps none either.
    copy->SetFieldFloat(6000, CStavKsElem::fieldLength);
    copy->Subdivide(0);
    auto* section = dynamic_cast<CKsTverrElem*>(copy->GetList(KsList::sections)->GetRecord(0));
    ASSERT_TRUE(section);
    EXPECT_EQ(Count(section, KsList::sectionLoadCase), 0);
}

TEST_F(ModelElementTest, SectionsFollowCombinationTypes)
{
    AddLoadCase("G");
    AddLoadCase("Q");
    AddCombination(0, "BRUDD");
    CTestCombination* sls = AddCombination(1, "KAR");
    AddCombination(-2, "IKKE");
    auto* member = Append<CStavKsElem>(KsList::spans);
    member->SetFieldFloat(6000, CStavKsElem::fieldLength);
    member->Subdivide(0);
    // Spacing 0 gives 21 sections 300 mm apart, so index 3 is an inner section at 900 mm.
    auto* section = dynamic_cast<CKsTverrElem*>(member->GetList(KsList::sections)->GetRecord(3));
    ASSERT_TRUE(section);
    EXPECT_EQ(Count(section, KsList::sectionLoadCase), 2);
    // Three combinations but two results: the one of type -2 gets none. Only type 1 has a
    // displacement.
    EXPECT_EQ(Count(section, KsList::sectionCombination), 2);
    EXPECT_EQ(Count(section, KsList::sectionDisplacement), 1);
    ASSERT_EQ(Count(section, KsList::sectionExtremes), 2);
    EXPECT_EQ(section->GetList(KsList::sectionExtremes)->GetRecord(1)->GetFieldInt(1), 1);
    EXPECT_EQ(Count(section, KsList::sectionDisplacementExtremes), 1);

    // The same section is read after each step, so its lists must change in place. Type 0 drops
    // the displacement result, type 2 brings it back, and removing the combination leaves only the
    // result of BRUDD.
    member->RetypeCombinationResults(sls, 0);
    EXPECT_EQ(Count(section, KsList::sectionDisplacement), 0);
    member->RetypeCombinationResults(sls, 2);
    EXPECT_EQ(Count(section, KsList::sectionDisplacement), 1);
    member->RemoveCombinationResults(sls, -1);
    EXPECT_EQ(Count(section, KsList::sectionCombination), 1);
    EXPECT_EQ(Count(section, KsList::sectionDisplacement), 0);
}

TEST_F(ModelElementTest, SubdivideGivesSectionsInIncreasingPosition)
{
    // The hand values follow n = trunc(6000 / spacing + 1). For 2500 mm that is 3.4, cut to 3;
    // made even it gives m = 2, so 3 sections at 0, 3000 and 6000 mm. For 100 mm, 61 is clamped to
    // 21, so m = 20.
    struct Row {
        const char* name;
        float spacing;
        int sections;  // m + 1, m = n or n - 1 made even; positions k·L/m (hand values)
    } rows[] = {
        {"spacing 0: twentieths", 0, 21},
        {"2000: n = 4", 2000, 5},
        {"2500: n = trunc(3.4) = 3", 2500, 3},
        {"100: n clamped to 21", 100, 21},
    };
    auto* member = Append<CStavKsElem>(KsList::spans);
    member->SetFieldFloat(6000, CStavKsElem::fieldLength);
    // All rows use the same member, so the exact count also shows that Subdivide replaces the
    // earlier sections instead of adding to them.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        member->Subdivide(row.spacing);
        CKsRecordList* sections = member->GetList(KsList::sections);
        ASSERT_EQ(sections->GetCount(), row.sections);
        float step = 6000.0f / (row.sections - 1);
        for (int i = 0; i < row.sections; ++i)
            EXPECT_NEAR(sections->GetRecord(i)->GetFieldFloat(0), step * i, 1e-3);  // mm
    }
    // The last row left sections every 300 mm, so 3010 falls between 3000 and 3300 and must be
    // placed there, not at the end. Equal neighbours are allowed.
    member->InsertSection(3010, nullptr);
    CKsRecordList* sections = member->GetList(KsList::sections);
    for (int i = 1; i < sections->GetCount(); ++i)
        EXPECT_LE(sections->GetRecord(i - 1)->GetFieldFloat(0), sections->GetRecord(i)->GetFieldFloat(0));
}

TEST_F(ModelElementTest, LengthFollowsTheNodes)
{
    auto* a = Append<CKnuteKsElem>(KsList::nodes);
    auto* b = Append<CKnuteKsElem>(KsList::nodes);
    auto* member = Append<CStavKsElem>(KsList::spans);
    // Node a stays at the origin and b is placed before either is tied to the member, so the
    // length has to come from setting the end nodes.
    b->SetFieldFloat(3000, 0);
    b->SetFieldFloat(4000, 2);
    member->ChangeFieldRecord(a, KsChange::checkAfter | KsChange::fromView, nullptr, CStavKsElem::fieldStartNode);
    member->ChangeFieldRecord(b, KsChange::checkAfter | KsChange::fromView, nullptr, CStavKsElem::fieldEndNode);
    EXPECT_FLOAT_EQ(member->GetFieldFloat(CStavKsElem::fieldLength), 5000);  // 3-4-5 triangle, mm

    // Moves a node already in use. The member must follow without being asked: the length becomes
    // about 7211 mm.
    b->ChangeFieldFloat(6000, KsChange::checkAfter | KsChange::fromView, nullptr, 0);
    EXPECT_FLOAT_EQ(member->GetFieldFloat(CStavKsElem::fieldLength), std::sqrt(6000.f * 6000 + 4000.f * 4000));

    // Both ends are now node a, a distance of zero. The update is refused and the last length is
    // kept.
    member->ChangeFieldRecord(a, KsChange::checkAfter | KsChange::fromView, nullptr, CStavKsElem::fieldEndNode);
    EXPECT_FALSE(member->UpdateLengthFromNodes());
    EXPECT_FLOAT_EQ(member->GetFieldFloat(CStavKsElem::fieldLength), std::sqrt(6000.f * 6000 + 4000.f * 4000));
}

TEST_F(ModelElementTest, MaterialMinusOneIsTheFirstMaterial)
{
    auto* member = Append<CStavKsElem>(KsList::spans);
    // Points at the record pointer inside the member, so the test can write an index directly,
    // without naming a record.
    auto* m = static_cast<CKsRecordPtr*>(member->GetFieldAddress(CStavKsElem::fieldMaterial));
    EXPECT_EQ(member->GetMaterial(), nullptr);  // empty list
    auto* first = Append<CGenMatKsRec>(KsList::materials);
    auto* second = Append<CGenMatKsRec>(KsList::materials);
    m->m_nIndex = -1;
    EXPECT_EQ(member->GetMaterial(), first);
    // The record is cleared before the index is written, so that index 1, counted from zero, is
    // what names the second material.
    member->SetFieldRecord(nullptr, CStavKsElem::fieldMaterial);
    m->m_nIndex = 1;
    EXPECT_EQ(member->GetMaterial(), second);
    EXPECT_FLOAT_EQ(second->GetModulus(), 20000);  // default, MPa
}

}
