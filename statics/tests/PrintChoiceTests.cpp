// The print choices of the beam document: one span choice per span and one choice per combination,
// kept in step with the user's spans and combinations, undone with them, and never touched by a
// run's copies.

#include "BeamFixture.h"
#include "KombKBRec.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsUndo.h"
#include "PrintChoiceRecords.h"
#include "StatBjelkKsRec.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr int idAction = 27446;  // "Skrive data"

class PrintChoiceTest : public BeamTest {
protected:
    // The base fixture must run first because `root` is used right after it. A failed assertion
    // here ends the set-up, and googletest then skips the test body, so the tests can use `print`
    // without checking it.
    void SetUp() override
    {
        BeamTest::SetUp();
        print = root->GetPrintSelection();
        ASSERT_NE(print, nullptr);
        AddGeometry();
        // The spans get indexes 0 to 2, and the tests count on exactly three. They are appended
        // after the print record is fetched, so its choices have to arrive by following the span
        // list.
        for (int i = 0; i < 3; ++i)
            Spans()->AddTail(nullptr);
    }
    CKsRecordList* Spans() { return root->GetList(KsList::spans); }
    // Passing null makes the list create the record itself. `AddTail` returns a position, which
    // `GetAt` turns into the record. Tests compare the returned pointer, not the name, to tell
    // combinations apart.
    CKombKBRec* AddCombination(const std::string& name)
    {
        CKsRecordList* combinations = root->GetList(KsList::combinations);
        auto* combination = dynamic_cast<CKombKBRec*>(CKsRecordList::GetAt(combinations->AddTail(nullptr)));
        combination->SetFieldString(name, CKombKsRec::fieldName);
        return combination;
    }
    // The chosen flags of a list of span choices, as 0/1.
    static std::vector<int> Flags(CKsRecordList* choices)
    {
        // A null list gives an empty vector, so a missing list shows up as a failed comparison
        // instead of a crash.
        std::vector<int> flags;
        for (int i = 0; choices && i < choices->GetCount(); ++i)
            flags.push_back(choices->GetRecord(i)->GetFieldInt(CFeltValgRec::fieldPrintSections));
        return flags;
    }
    // The result follows the order of the choices, not of the combination list, so comparing it
    // with expected pointers checks order, count and reference at once.
    std::vector<CKsRecord*> ChosenCombinations()
    {
        std::vector<CKsRecord*> combinations;
        for (int i = 0; i < print->GetCombinationChoices()->GetCount(); ++i)
            combinations.push_back(print->GetCombinationChoice(i)->GetCombination());
        return combinations;
    }

    CStaBjeUtsRec* print = nullptr;
};
}

TEST_F(PrintChoiceTest, RootMakesThePrintRecordAndTheMaterialOfTheBeam)
{
    ASSERT_EQ(root->GetList(KsList::printSelection)->GetCount(), 1);
    EXPECT_EQ(print->GetSpanChoices()->GetCount(), 3) << "one choice per span appended";
    EXPECT_EQ(print->GetCombinationChoices()->GetCount(), 0);
    // Looks the owner up the other way: from the record to its list, and from the list back to its
    // id in the root.
    EXPECT_EQ(root->GetListId(print->GetOwnerList()), KsList::printSelection);
}

// Choice i must stay with span i whatever is inserted or removed before it, in the print record's
// own list and in every combination's list alike.
TEST_F(PrintChoiceTest, SpanChoicesFollowTheSpansInEveryList)
{
    // Both combinations are added after the spans, so their choices must be filled from spans that
    // already exist.
    CKombKBRec* first = AddCombination("K1");
    CKombKBRec* second = AddCombination("K2");
    ASSERT_EQ(print->GetCombinationChoices()->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        CKsRecordList* spanChoices = print->GetCombinationChoice(i)->GetSpanChoices();
        ASSERT_EQ(spanChoices->GetCount(), 3) << "a new combination's choice has one per span";
        // Span 2 is marked, to be found again after the edits.
        spanChoices->GetRecord(2)->SetFieldBool(1, CFeltValgRec::fieldPrintSections);
    }
    // The print record's own choices start chosen: its span 2 is cleared, to be found again.
    EXPECT_EQ(Flags(print->GetSpanChoices()), (std::vector<int>{1, 1, 1}));
    // The mark has to differ from the starting value to be traceable: own choices start at 1, so
    // span 2 gets 0, while the combinations' choices start at 0 and get 1.
    print->GetSpanChoices()->GetRecord(2)->SetFieldBool(0, CFeltValgRec::fieldPrintSections);
    EXPECT_EQ(ChosenCombinations(), (std::vector<CKsRecord*>{first, second}));

    // The rows build on each other, each starting from the lists the previous one left. Own flags
    // begin as 1,1,0 and combined flags as 0,0,1. Inserting at 1 gives 1,1,1,0 and 0,1,0,1, so the
    // mark of the old span 2 has moved to index 3.
    struct Row {
        const char* name;
        bool insert;
        int index;
        std::vector<int> own;       // the print record's span choices
        std::vector<int> combined;  // each combination's span choices
    } rows[] = {
        // An inserted choice starts chosen in every list, an appended one only in the print
        // record's own (the envelopes).
        {"inserted before span 1", true, 1, {1, 1, 1, 0}, {0, 1, 0, 1}},
        {"appended", true, -1, {1, 1, 1, 0, 1}, {0, 1, 0, 1, 0}},
        {"span 0 removed", false, 0, {1, 1, 0, 1}, {1, 0, 1, 0}},
        {"last span removed", false, 3, {1, 1, 0}, {1, 0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Index -1 with `insert` set means append; removal rows use their index as it stands.
        if (row.insert && row.index >= 0)
            Spans()->InsertAtIndex(row.index, nullptr);
        else if (row.insert)
            Spans()->AddTail(nullptr);
        else
            Spans()->RemoveAtIndex(row.index);
        EXPECT_EQ(Flags(print->GetSpanChoices()), row.own);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Flags(print->GetCombinationChoice(i)->GetSpanChoices()), row.combined) << "combination " << i;
        EXPECT_EQ(static_cast<int>(row.own.size()), Spans()->GetCount());
    }
}

TEST_F(PrintChoiceTest, CombinationChoicesComeAndGoWithTheirCombinationsAndUndo)
{
    CKsUndoList* undo = document.GetUndoList();
    ASSERT_NE(undo, nullptr);
    CKombKBRec* first = AddCombination("K1");
    CKombKBRec* second = AddCombination("K2");
    CKsRecordList* combinations = root->GetList(KsList::combinations);

    // The removal of the combination and of its choice must fall within one action, since a single
    // `Undo` below is expected to bring both back.
    undo->BeginAction(idAction);
    combinations->RemoveAtIndex(0);
    undo->EndAction();
    EXPECT_EQ(ChosenCombinations(), (std::vector<CKsRecord*>{second}));

    undo->Undo();
    ASSERT_EQ(combinations->GetCount(), 2);
    // Undo returns the same object, not a new one with equal contents, so pointers held from
    // before the removal match again.
    EXPECT_EQ(combinations->GetRecord(0), first);
    EXPECT_EQ(ChosenCombinations(), (std::vector<CKsRecord*>{first, second}))
        << "the removed choice comes back in its place by its own undo item, referring to its combination";
    EXPECT_EQ(print->GetCombinationChoice(1)->GetSpanChoices()->GetCount(), 3);

    // With a null combination the index alone picks the choice. The combination list is not
    // changed by this, as the count of 2 at the end shows.
    root->RemoveCombinationResults(nullptr, 0);
    EXPECT_EQ(ChosenCombinations(), (std::vector<CKsRecord*>{second})) << "by index";

    root->ClearCombinationResults();
    EXPECT_EQ(print->GetCombinationChoices()->GetCount(), 0);
    EXPECT_EQ(combinations->GetCount(), 2) << "the combinations themselves stay";
    // This global outlives the fixture, so it is emptied here to keep removed records from
    // carrying over into the next test.
    g_DeletedRecords.DeleteAll();
}

TEST_F(PrintChoiceTest, SpanRemovalIsUndoneWithItsChoices)
{
    AddCombination("K1");
    // Only the removed span is marked, so 0,1,0 must become 0,0 and then 0,1,0 again. A fresh
    // choice in place of the restored one would lose the mark or add a fourth entry.
    print->GetCombinationChoice(0)->GetSpanChoices()->GetRecord(1)->SetFieldBool(1, CFeltValgRec::fieldPrintSections);
    CKsUndoList* undo = document.GetUndoList();
    undo->BeginAction(idAction);
    Spans()->RemoveAtIndex(1);
    undo->EndAction();
    EXPECT_EQ(Flags(print->GetCombinationChoice(0)->GetSpanChoices()), (std::vector<int>{0, 0}));

    undo->Undo();
    EXPECT_EQ(Spans()->GetCount(), 3);
    EXPECT_EQ(Flags(print->GetSpanChoices()), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Flags(print->GetCombinationChoice(0)->GetSpanChoices()), (std::vector<int>{0, 1, 0}))
        << "no choice added twice by the span's return";
    g_DeletedRecords.DeleteAll();
}

TEST_F(PrintChoiceTest, RunCopiesAndReplacedSpansLeaveTheChoicesAlone)
{
    AddCombination("K1");
    root->GetList(KsList::elementCopies)->AddTail(nullptr);
    root->GetList(KsList::combinationCopies)->AddTail(nullptr);
    CKsRecord* copy = root->GetList(KsList::combinationCopies)->GetRecord(0);
    // The record comes from the list of copies, so adding and removing results for it must leave
    // the single real choice in place.
    root->AddCombinationResults(copy, -1);
    root->RemoveCombinationResults(copy, -1);
    EXPECT_EQ(print->GetSpanChoices()->GetCount(), 3);
    ASSERT_EQ(print->GetCombinationChoices()->GetCount(), 1);
    EXPECT_EQ(print->GetCombinationChoice(0)->GetSpanChoices()->GetCount(), 3);

    // Emptying the copy lists must not be taken for removal of the user's own spans and
    // combinations.
    root->GetList(KsList::elementCopies)->RemoveAll();
    root->GetList(KsList::combinationCopies)->RemoveAll();
    EXPECT_EQ(print->GetSpanChoices()->GetCount(), 3);
    EXPECT_EQ(print->GetCombinationChoices()->GetCount(), 1);
}

// Files up to version 610 have no span choices: a combination's choice gets one per span when it
// is read, and only then.
TEST_F(PrintChoiceTest, ChoicesOfOldFilesGetTheirSpanChoicesWhenRead)
{
    AddCombination("K1");
    CKombValgRec* choice = print->GetCombinationChoice(0);
    CKsRecordList* spanChoices = choice->GetSpanChoices();
    // Filling needs both an old file and reading mode: the last row has the old version but is
    // undoing, so it stays empty. Going 610, 611, 610 also shows that the flag follows the current
    // version and does not stick.
    struct Row {
        const char* name;
        int fileVersion;
        int mode;
        bool flagged;
        int afterAttach;
    } rows[] = {
        {"version 610 read", 610, ksModeReading, true, 3},
        {"version 611 read", 611, ksModeReading, false, 0},
        {"version 610, undo", 610, ksModeUndoing, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document.SetFileVersion(row.fileVersion);
        // Reset for each row, so a flag set by an earlier version cannot be mistaken for this
        // one's.
        int loadFlags = 0;
        ASSERT_TRUE(choice->CheckVersion(loadFlags));
        EXPECT_EQ((loadFlags & CKombValgRec::loadWithoutSpanChoices) != 0, row.flagged);
        EXPECT_EQ(choice->IsChildStored(spanChoices), !row.flagged);
        // The choice already has three entries from its creation, or from the previous row, and
        // must be empty for the fill to be seen.
        spanChoices->RemoveAll();
        g_nOperationMode = row.mode;
        // The second call guards against filling twice: the first row must end with 3 entries, not
        // 6. The global mode is set only around these calls, so later list edits do not run as if
        // reading or undoing.
        choice->OnAttach(true);
        choice->OnAttach(true);
        g_nOperationMode = ksModeNone;
        EXPECT_EQ(spanChoices->GetCount(), row.afterAttach) << "filled once, to one per span";
    }
    // The limit is taken from the running program, so the check still holds when its version
    // number is raised.
    document.SetFileVersion(KsProgramInfo::Running().version + 1);
    int loadFlags = 0;
    EXPECT_FALSE(choice->CheckVersion(loadFlags)) << "a newer program's file is refused";
}
