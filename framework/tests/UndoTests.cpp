/*
 * Checks how the undo list, the document's modified flag and calculation state, and the lifetime
 * of records behave together when edits are committed, undone, redone, aborted or dropped. Tests
 * put records into the fixture's list, call Settle to get a known baseline, and then make changes
 * inside or outside an action. Many feed a table of steps to Run, which performs each operation
 * and compares both stacks and the document with the row. A static log of destroyed record names,
 * shared by the whole program run, shows whether a record is still held by the history or really
 * gone. The deletion cases near the end use plain function pointers and receive their records
 * through a struct.
 */
#include "FrameworkFixture.h"

#include "KsExceptions.h"
#include "KsProgressHook.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {
// Action names from the string table.
constexpr int kWrite = 27446;    // "Skrive data"
constexpr int kInsert = 27440;   // "Sett inn"
constexpr int kPaste = 27455;    // "Lim inn"
constexpr int kCut = 27458;      // "Klipp ut"
// The calculation state every test starts from; a change of the long field keeps bit 0x1 of it,
// any other change of an input field or of the list keeps nothing.
constexpr int kCalcAll = 0x3;
}

// A test record that logs its destruction under its name.
class CUndoTestRecord : public CTestRecord {
    KS_DECLARE_SERIAL(CUndoTestRecord)
    KS_DECLARE_RECORD_INFO()
public:
    explicit CUndoTestRecord(std::string name = {}) : m_name(std::move(name)) {}
    // The name is copied into the log, so it can still be read after the record is gone. This is
    // how the tests tell a record held by an action from a deleted one without touching freed
    // memory.
    ~CUndoTestRecord() override { Destroyed().push_back(m_name); }
    unsigned GetFieldStateMask(int id) override
    {
        // From the settled 0x3, an edit of tfLong leaves 0x1, and a later edit of tfInt leaves 0.
        // Having two different results lets the step tables tell which action's state was
        // restored.
        return id == tfLong ? 0x1u : CTestRecord::GetFieldStateMask(id);
    }
    static std::vector<std::string>& Destroyed()
    {
        // A function-local static outlives each test, so names logged during one test's teardown
        // are still here when the next begins. SetUp and Settle empty it for that reason.
        static std::vector<std::string> names;
        return names;
    }
    std::string m_name;
};

// A record that owns a child list of its own and makes its records, named "<name>.1", "<name>.2"...
class CUndoTestParent : public CUndoTestRecord {
    KS_DECLARE_SERIAL(CUndoTestParent)
    KS_DECLARE_RECORD_INFO()
public:
    explicit CUndoTestParent(std::string name = {}) : CUndoTestRecord(std::move(name)) {}
    // Children() takes the front of the child lists, so this list is added before the base class
    // gets its turn.
    void CreateSubLists() override
    {
        auto* children = new CKsRecordList;
        // The list owns its records, so deleting the parent deletes the children too; the tests
        // then find "P.1" and "P.2" in the log beside "P".
        children->SetOwned(true);
        AddChildList(children);
        CUndoTestRecord::CreateSubLists();
    }
    CKsRecord* CreateListRecord(CKsRecordList*, int, int) override
    {
        // The counter is raised before use and never lowered: the first child of "P" is "P.1", and
        // the name of a removed child is not given out again.
        return new CUndoTestRecord(m_name + "." + std::to_string(++m_nMade));
    }
    // Null until CreateSubLists has added the list.
    CKsRecordList* Children() const
    {
        const auto* lists = GetChildLists();
        return lists && !lists->empty() ? lists->front() : nullptr;
    }
    // The null argument has the list obtain its new record from CreateListRecord, and the returned
    // position is turned into the record. Children() is not checked here, so the parent must have
    // its child list already; the tests put the parent into the document's list first.
    CKsRecord* AddChild() { return CKsRecordList::GetAt(Children()->AddTail(nullptr)); }

private:
    int m_nMade = 0;
};

KS_IMPLEMENT_SERIAL(CUndoTestRecord, CTestRecord, 510)
KS_IMPLEMENT_SERIAL(CUndoTestParent, CUndoTestRecord, 510)

class UndoTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        doc.AddView(&view);
        // Clears what the previous test's teardown may have logged after its last check.
        CUndoTestRecord::Destroyed().clear();
    }
    void TearDown() override
    {
        // The view is a member of this fixture, so it is taken off the document while both still
        // exist and before the base class tears down.
        doc.RemoveView(&view);
        FrameworkTest::TearDown();
    }

    // The list takes the record; tests keep the raw pointer for checks and must not delete it.
    // With no action open nothing here is recorded, so setup leaves the history empty.
    template <class T = CUndoTestRecord>
    T* Add(const char* name)
    {
        auto* record = new T(name);
        list->AddTail(record);
        return record;
    }
    // Once the records are in place: unmodified, fully calculated, nothing heard or destroyed.
    void Settle()
    {
        doc.SetModifiedFlag(false);
        doc.SetCalcState(kCalcAll);
        // The messages are cleared after the two setters, so that anything these send to the view
        // is not counted as part of the test.
        view.messages.clear();
        CUndoTestRecord::Destroyed().clear();
    }
    // A failed ASSERT_TRUE returns from this function alone: the change is then not made and
    // EndAction is not called, but the calling test goes on.
    void Commit(int nameId, const std::function<void()>& change)
    {
        ASSERT_TRUE(Undo()->BeginAction(nameId));
        change();
        Undo()->EndAction();
    }
    // The record must be in the list, since IndexOf gives -1 for one that is not. Whether the
    // record dies here or is held for undo depends on whether an action is open and recording.
    void RemoveNow(CKsRecord* record) { list->RemoveAtIndex(list->IndexOf(record)); }
    // Returns a sorted copy, so the order of destruction is not tested and expected names must be
    // written in ascending order, as in "P", "P.1", "P.2".
    static std::vector<std::string> Destroyed()
    {
        std::vector<std::string> names = CUndoTestRecord::Destroyed();
        std::sort(names.begin(), names.end());
        return names;
    }

    // One row of a step table: the operation, then what the undo list and the document show.
    // undoName and redoName are the name ids of the newest action of each stack, 0 when the
    // stack is empty (nothing to undo or redo).
    struct Step {
        const char* name;
        // Rows build on each other: an operation starts from what the row before it left.
        std::function<void()> act;
        // True when an action should still be open after the operation. An open action is on
        // neither stack, so undoName then still names the one committed before it.
        bool open;
        int undoName;
        int redoName;
        bool modified;
        int calcState;
        // Extra checks for this row, run after the common ones; a row may leave it out.
        std::function<void()> check = {};
    };
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            // Puts the row's name into each failure message, as all rows share the same
            // expectations below.
            SCOPED_TRACE(step.name);
            step.act();
            EXPECT_EQ(Undo()->GetCurrentAction() != nullptr, step.open);
            // The id serves two checks: a nonzero one demands that undo is possible, and 0 demands
            // both that it is not and that the list reports id 0.
            EXPECT_EQ(Undo()->CanUndo(), step.undoName != 0);
            EXPECT_EQ(Undo()->GetUndoNameId(), step.undoName);
            EXPECT_EQ(Undo()->CanRedo(), step.redoName != 0);
            EXPECT_EQ(Undo()->GetRedoNameId(), step.redoName);
            EXPECT_EQ(doc.IsModified(), step.modified);
            EXPECT_EQ(doc.GetCalcState(), step.calcState);
            if (step.check)
                step.check();
        }
    }

    LogView view;
};

using Names = std::vector<std::string>;

// Stacks and document state ------------------------------------------------------------------------

using UndoStackTest = UndoTest;

// An undo gives back the state noted when its action began, a redo the state of when the action
// was committed; the views hear the restored calculation state.
TEST_F(UndoStackTest, UndoAndRedoGiveBackTheDocumentStateOfTheirAction)
{
    CUndoTestRecord* r = Add("r");
    Settle();
    // Expects the last two messages to be the calculation state followed by a refresh. The size is
    // asserted first because size() - 2 is unsigned and would wrap round with fewer than two
    // messages.
    auto lastHeard = [&](int state) {
        ASSERT_GE(view.messages.size(), 2u);
        const LogView::Message& calc = view.messages[view.messages.size() - 2];
        const LogView::Message& refresh = view.messages.back();
        EXPECT_EQ(calc.id, KsViewMsg::calcStateChanged);
        EXPECT_EQ(calc.wParam, static_cast<std::uintptr_t>(state));
        EXPECT_EQ(refresh.id, KsViewMsg::refresh);
        EXPECT_EQ(refresh.wParam, 1u);
    };
    // The calculation state goes 0x3, then 0x1 after A, then 0 after B. Undoing B returns to 0x1,
    // the state when B began, and undoing A to 0x3 and unmodified. The document stays modified
    // after the undo of B because A had already changed it. The redos give the committed states
    // 0x1 and 0 again.
    Run({
        {"start", [] {}, false, 0, 0, false, kCalcAll},
        {"A keeps bit 0x1", [&] { Commit(kWrite, [&] { r->SetFieldLong(7, tfLong); }); },
         false, kWrite, 0, true, 0x1},
        {"B keeps nothing", [&] { Commit(kInsert, [&] { r->SetFieldInt(5, tfInt); }); },
         false, kInsert, 0, true, 0},
        {"undo B", [&] { Undo()->Undo(); }, false, kWrite, kInsert, true, 0x1,
         [&] {
             EXPECT_EQ(r->GetFieldInt(tfInt), 0);
             EXPECT_EQ(r->GetFieldInt(tfLong), 7);
             lastHeard(0x1);
         }},
        {"undo A", [&] { Undo()->Undo(); }, false, 0, kWrite, false, kCalcAll,
         [&] {
             EXPECT_EQ(r->GetFieldInt(tfLong), 0);
             lastHeard(kCalcAll);
         }},
        {"redo A", [&] { Undo()->Redo(); }, false, kWrite, kInsert, true, 0x1,
         [&] { EXPECT_EQ(r->GetFieldInt(tfLong), 7); }},
        {"redo B", [&] { Undo()->Redo(); }, false, kInsert, 0, true, 0,
         [&] { EXPECT_EQ(r->GetFieldInt(tfInt), 5); }},
    });
}

// Actions that recorded nothing leave both stacks as they were; a raw store without an open
// action changes the value and records nothing.
TEST_F(UndoStackTest, OnlyAnActionThatRecordedSomethingIsKept)
{
    CUndoTestRecord* r = Add("r");
    Settle();
    Run({
        {"A", [&] { Commit(kWrite, [&] { r->SetFieldInt(1, tfInt); }); }, false, kWrite, 0, true, 0},
        {"empty action", [&] { Commit(kInsert, [] {}); }, false, kWrite, 0, true, 0},
        {"action storing equal values",
         [&] {
             // Storing 1 over 1, and the text the field already holds, adds no items, so the ended
             // action is discarded and kPaste never shows up as a name.
             Commit(kPaste, [&] {
                 r->SetFieldInt(1, tfInt);
                 r->SetFieldString("Navn", tfText);
             });
         },
         false, kWrite, 0, true, 0},
        {"undo undoes A", [&] { Undo()->Undo(); }, false, 0, kWrite, false, kCalcAll,
         [&] { EXPECT_EQ(r->GetFieldInt(tfInt), 0); }},
        {"empty action after the undo", [&] { Commit(kCut, [] {}); }, false, 0, kWrite, false, kCalcAll},
        {"raw store without an action", [&] { r->SetFieldFloat(2.5f, tfFloat); }, false, 0, kWrite, true, 0,
         [&] {
             EXPECT_FLOAT_EQ(r->GetFieldFloat(tfFloat), 2.5f);
             // The count would be 2 if the float store had been recorded. It also shows that items
             // on the redo stack are counted.
             EXPECT_EQ(CKsUndoItem::CountRefs(r), 1) << "only the undone A names the record";
         }},
        {"redo", [&] { Undo()->Redo(); }, false, kWrite, 0, true, 0,
         [&] {
             EXPECT_EQ(r->GetFieldInt(tfInt), 1);
             // No item knows of the raw store, so the redo of A sets the integer back to 1 and
             // leaves 2.5 alone.
             EXPECT_FLOAT_EQ(r->GetFieldFloat(tfFloat), 2.5f);
         }},
    });
}

// Nested operations raise the lock after their own BeginAction: their begin and end calls join
// the open action, and an undo asked for meanwhile leaves that action alone.
TEST_F(UndoStackTest, LockedBeginAndEndJoinTheActionAlreadyOpen)
{
    CUndoTestRecord* r = Add("r");
    Settle();
    // The lock has to last over several rows, so it lives in an optional outside them: emplace
    // raises the counter in one row and reset lowers it in a later one.
    std::optional<KsUndoCounterScope> lock;
    auto openAction = [&] {
        ASSERT_NE(Undo()->GetCurrentAction(), nullptr);
        EXPECT_EQ(Undo()->GetCurrentAction()->GetNameId(), kWrite);
        // Two items, the integer store made before the lock and the float store made under it,
        // prove that the locked begin opened no action of its own.
        EXPECT_EQ(Undo()->GetCurrentAction()->GetItemCount(), 2);
    };
    Run({
        {"P", [&] { Commit(kPaste, [&] { r->SetFieldLong(3, tfLong); }); }, false, kPaste, 0, true, 0x1},
        {"begin A",
         [&] {
             EXPECT_TRUE(Undo()->BeginAction(kWrite));
             r->SetFieldInt(1, tfInt);
         },
         true, kPaste, 0, true, 0},
        {"locked begin and end",
         [&] {
             // The scope is given a pointer to the counter member it raises, so the same type
             // serves for locking here and for suspending in the deletion tests.
             lock.emplace(Undo(), &CKsUndoList::m_nLockCount);
             // The false result tells a nested operation that it did not open the action; kInsert
             // is dropped and the name stays kWrite.
             EXPECT_FALSE(Undo()->BeginAction(kInsert));
             r->SetFieldFloat(2.5f, tfFloat);
             Undo()->EndAction();
         },
         true, kPaste, 0, true, 0, openAction},
        {"undo while locked", [&] { Undo()->Undo(); }, true, kPaste, 0, true, 0,
         [&] {
             openAction();
             EXPECT_EQ(r->GetFieldInt(tfLong), 3);
             EXPECT_EQ(r->GetFieldInt(tfInt), 1);
         }},
        {"unlocked end commits A",
         [&] {
             // The lock must go first: an EndAction made while it is held leaves the action open,
             // as the earlier row shows.
             lock.reset();
             Undo()->EndAction();
         },
         false, kWrite, 0, true, 0},
        {"undo A reverses both changes", [&] { Undo()->Undo(); }, false, kPaste, kWrite, true, 0x1,
         [&] {
             // Both values go back in one undo, the float to its initial 1.5, while the long value
             // 3 stays because it belongs to the earlier action P.
             EXPECT_EQ(r->GetFieldInt(tfInt), 0);
             EXPECT_FLOAT_EQ(r->GetFieldFloat(tfFloat), 1.5f);
             EXPECT_EQ(r->GetFieldInt(tfLong), 3);
         }},
    });
}

// The depth limit: the oldest action goes with the record it removed, and nothing that the
// record's teardown changes is recorded.
TEST_F(UndoStackTest, HundredAndFirstActionDropsTheOldestWithTheRecordItRemoved)
{
    auto* p = Add<CUndoTestParent>("P");
    CKsRecord* child = p->AddChild();
    p->AddChild();
    CUndoTestRecord* t = Add("t");
    CUndoTestRecord* s = Add("s");
    CUndoTestRecord* u = Add("u");
    // Gives t a back reference from P, whose release is checked once P is destroyed.
    p->SetFieldRecord(t, tfRef);
    u->SetFieldRecord(child, tfRef);   // a link into the children, which the removal keeps
    Settle();

    Commit(kCut, [&] { RemoveNow(p); });
    // The removal is action 1 and this loop makes 99 more, which brings the stack to exactly 100
    // with nothing dropped yet.
    for (int k = 2; k <= 100; ++k)
        Commit(kWrite, [&] { s->SetFieldInt(k, tfInt); });
    ASSERT_EQ(Undo()->GetUndoCount(), 100);
    // The removal is still on the stack, so P and its children are alive and the link from u still
    // points to a living record.
    EXPECT_TRUE(Destroyed().empty());
    EXPECT_EQ(u->GetFieldRecord(tfRef), child);

    // Action 101 pushes out the removal, the last holder of P. P and both children are destroyed,
    // P's link to t is released, and the link from u is set to null so that it does not dangle.
    Commit(kInsert, [&] { s->SetFieldInt(101, tfInt); });
    EXPECT_EQ(Undo()->GetUndoCount(), 100);
    EXPECT_EQ(Undo()->GetUndoNameId(), kInsert);
    EXPECT_EQ(Destroyed(), (Names{"P", "P.1", "P.2"}));
    EXPECT_EQ(t->GetBackReferenceCount(), 0);
    EXPECT_EQ(u->GetFieldRecord(tfRef), nullptr);
    EXPECT_EQ(CKsUndoItem::CountRefs(u), 0) << "the released link was recorded";

    // These undo actions 101 down to 2, taking the field from 101 through 100 and so on back to 0.
    // The list began with four records and stays at three, as the removal of P is no longer there
    // to undo.
    for (int k = 0; k < 100; ++k)
        Undo()->Undo();
    EXPECT_FALSE(Undo()->CanUndo());
    EXPECT_EQ(Undo()->GetRedoCount(), 100);
    EXPECT_EQ(s->GetFieldInt(tfInt), 0);
    EXPECT_EQ(list->GetCount(), 3) << "the dropped removal came back";
}

// A new action after undos drops the redo stack and the records its items held, even when one
// undone action names a record that an older undone one owns.
TEST_F(UndoStackTest, NewActionAfterUndoDropsTheRedoStackAndItsRecords)
{
    CUndoTestRecord* s = Add("s");
    Settle();
    // Set inside the first step and captured by reference, so the later rows see the record made
    // there.
    CUndoTestParent* p = nullptr;
    Run({
        {"X inserts P",
         [&] {
             Commit(kInsert, [&] {
                 p = new CUndoTestParent("P");
                 list->AddTail(p);
             });
         },
         false, kInsert, 0, true, 0},
        {"Y edits P and gives it a child",
         [&] {
             Commit(kWrite, [&] {
                 p->SetFieldInt(5, tfInt);
                 p->AddChild();
             });
         },
         false, kWrite, 0, true, 0},
        {"undo Y", [&] { Undo()->Undo(); }, false, kInsert, kWrite, true, 0,
         [&] {
             EXPECT_EQ(p->Children()->GetCount(), 0);
             EXPECT_TRUE(Destroyed().empty()) << "the child is held for redo";
         }},
        {"undo X", [&] { Undo()->Undo(); }, false, 0, kInsert, false, kCalcAll,
         [&] {
             EXPECT_EQ(list->GetCount(), 1);
             EXPECT_TRUE(Destroyed().empty()) << "P is held for redo";
         }},
        {"Z", [&] { Commit(kPaste, [&] { s->SetFieldInt(1, tfInt); }); }, false, kPaste, 0, true, 0,
         [&] {
             // Y's items name P while X's insertion owns it, so dropping both actions must destroy
             // P and its child once each, whichever goes first.
             EXPECT_EQ(Destroyed(), (Names{"P", "P.1"}));
             EXPECT_EQ(Undo()->GetUndoCount(), 1);
             EXPECT_EQ(Undo()->GetRedoCount(), 0);
         }},
        {"undo Z", [&] { Undo()->Undo(); }, false, 0, kPaste, false, kCalcAll,
         [&] { EXPECT_EQ(s->GetFieldInt(tfInt), 0); }},
    });
}

// Removed and inserted records ------------------------------------------------------------------

using UndoRecordTest = UndoTest;

// Compares pointers as well as values: undo must return the very same record, child list and
// children, not equal copies, because other records and other items refer to them by address.
TEST_F(UndoRecordTest, UndoingARemovalPutsTheSameRecordBackWhole)
{
    Add("a");
    auto* p = Add<CUndoTestParent>("P");
    CUndoTestRecord* c = Add("c");
    CUndoTestRecord* d = Add("d");
    CKsRecordList* children = p->Children();
    CKsRecord* c1 = p->AddChild();
    CKsRecord* c2 = p->AddChild();
    c1->SetFieldInt(11, tfInt);
    c2->SetFieldString("to", tfText);
    p->SetFieldInt(7, tfInt);
    p->SetFieldString("Bjelke", tfText);
    p->SetFieldRecord(c, tfRef);
    d->SetFieldRecord(p, tfRef);
    Settle();

    // P can still be read here because the action holds it. With P out of the list, c moves up to
    // index 1, and the link from d to P is null for as long as P is out.
    auto out = [&] {
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->IndexOf(p), -1);
        EXPECT_EQ(p->GetOwnerList(), nullptr);
        EXPECT_EQ(list->GetRecord(1), c);
        EXPECT_EQ(d->GetFieldRecord(tfRef), nullptr);
        EXPECT_TRUE(Destroyed().empty());
    };
    auto backWhole = [&] {
        EXPECT_EQ(list->GetCount(), 4);
        EXPECT_EQ(list->GetRecord(1), p);
        EXPECT_EQ(p->GetOwnerList(), list);
        EXPECT_EQ(p->GetFieldInt(tfInt), 7);
        EXPECT_EQ(p->GetFieldString(tfText), "Bjelke");
        EXPECT_EQ(p->GetFieldRecord(tfRef), c);
        EXPECT_EQ(d->GetFieldRecord(tfRef), p);
        EXPECT_EQ(p->Children(), children);
        EXPECT_EQ(children->GetOwnerRecord(), p);
        // Asserted, not just expected, since the two lines after it read children 0 and 1.
        ASSERT_EQ(children->GetCount(), 2);
        EXPECT_EQ(children->GetRecord(0), c1);
        EXPECT_EQ(children->GetRecord(1), c2);
        EXPECT_EQ(c1->GetFieldInt(tfInt), 11);
        EXPECT_EQ(c2->GetFieldString(tfText), "to");
        EXPECT_TRUE(Destroyed().empty());
    };
    // The second undo runs the same checks as the first, so a redo that lost part of the record or
    // of its links would show up here.
    Run({
        {"remove P", [&] { Commit(kCut, [&] { list->RemoveAtIndex(1); }); }, false, kCut, 0, true, 0, out},
        {"undo", [&] { Undo()->Undo(); }, false, 0, kCut, false, kCalcAll, backWhole},
        {"redo", [&] { Undo()->Redo(); }, false, kCut, 0, true, 0, out},
        {"undo again", [&] { Undo()->Undo(); }, false, 0, kCut, false, kCalcAll, backWhole},
    });
}

TEST_F(UndoRecordTest, UndoingAnInsertionTakesTheRecordOutAndRedoBringsTheSameOneBack)
{
    CUndoTestRecord* a = Add("a");
    CUndoTestRecord* b = Add("b");
    Settle();
    // Made outside the action; what the action records is the insertion and the edit after it.
    // Once inserted, the record belongs to the list or to the history, whichever has it at the
    // time.
    auto* n = new CUndoTestRecord("n");
    // Used after the commit and after the redo, so the redo has to bring back the value 9 along
    // with the record and its place between a and b.
    auto in = [&] {
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetRecord(1), n);
        EXPECT_EQ(n->GetOwnerList(), list);
        EXPECT_EQ(n->GetFieldInt(tfInt), 9);
    };
    Run({
        {"insert n at 1 and edit it",
         [&] {
             Commit(kInsert, [&] {
                 list->InsertAtIndex(1, n);
                 n->SetFieldInt(9, tfInt);
             });
         },
         false, kInsert, 0, true, 0, in},
        {"undo", [&] { Undo()->Undo(); }, false, 0, kInsert, false, kCalcAll,
         [&] {
             EXPECT_EQ(list->GetCount(), 2);
             EXPECT_EQ(list->GetRecord(0), a);
             EXPECT_EQ(list->GetRecord(1), b);
             // No list has the record now, yet it is not destroyed: the undone action keeps it for
             // the redo.
             EXPECT_EQ(n->GetOwnerList(), nullptr);
             EXPECT_TRUE(Destroyed().empty());
         }},
        {"redo", [&] { Undo()->Redo(); }, false, kInsert, 0, true, 0, in},
    });
}

// Rollback ----------------------------------------------------------------------------------------

using UndoActionTest = UndoTest;

// An aborted action goes to neither stack. The document returns to the state when B began, 0x1 and
// still modified because of A, and the inserted record is destroyed at once, as no redo will need
// it.
TEST_F(UndoActionTest, AbortRollsTheOpenActionBack)
{
    CUndoTestRecord* s = Add("s");
    Settle();
    Run({
        {"A", [&] { Commit(kWrite, [&] { s->SetFieldLong(3, tfLong); }); }, false, kWrite, 0, true, 0x1},
        {"B changes a field and inserts a record",
         [&] {
             ASSERT_TRUE(Undo()->BeginAction(kInsert));
             s->SetFieldInt(4, tfInt);
             list->AddTail(new CUndoTestRecord("n"));
         },
         true, kWrite, 0, true, 0},
        {"abort", [&] { Undo()->AbortAction(); }, false, kWrite, 0, true, 0x1,
         [&] {
             EXPECT_EQ(s->GetFieldInt(tfInt), 0);
             EXPECT_EQ(s->GetFieldInt(tfLong), 3);
             EXPECT_EQ(list->GetCount(), 1);
             EXPECT_EQ(Destroyed(), Names{"n"});
             EXPECT_EQ(Undo()->GetState(), CKsUndoList::idle);
         }},
        {"undo A", [&] { Undo()->Undo(); }, false, 0, kWrite, false, kCalcAll,
         [&] { EXPECT_EQ(s->GetFieldInt(tfLong), 0); }},
    });
}

TEST_F(UndoActionTest, ScopeEndsTheActionOrRollsItBackWhenAnExceptionLeavesIt)
{
    CUndoTestRecord* s = Add("s");
    Settle();
    Run({
        {"scope ends normally",
         [&] {
             // The scope begins the action when constructed and ends it when destroyed, so the
             // step needs no EndAction.
             KsUndoActionScope scope(Undo(), kWrite);
             s->SetFieldLong(3, tfLong);
         },
         false, kWrite, 0, true, 0x1},
        {"an exception leaves the scope",
         [&] {
             try {
                 KsUndoActionScope scope(Undo(), kInsert);
                 s->SetFieldInt(4, tfInt);
                 list->AddTail(new CUndoTestRecord("n"));
                 // Unwinding destroys the scope before the handler runs, so the rollback is
                 // complete by the time the exception is caught.
                 throw std::runtime_error("command failed");
             } catch (const std::runtime_error&) {
             }
         },
         false, kWrite, 0, true, 0x1,
         [&] {
             EXPECT_EQ(s->GetFieldInt(tfInt), 0);
             EXPECT_EQ(s->GetFieldInt(tfLong), 3);
             EXPECT_EQ(Destroyed(), Names{"n"});
         }},
    });
}

// A rollback while an exception unwinds may itself fail (here every store throws, as in a
// cancelled calculation): the scope's destructor must not throw then, the first exception goes
// on and the undo list is left idle, without the half-rolled-back history.
TEST_F(UndoActionTest, RollbackThatFailsWhileUnwindingNeverThrowsFromTheScope)
{
    // A progress window that does nothing; it has to be installed, together with the cancel flag,
    // for the store below to throw.
    struct Cancelled : KsCalcProgress {
        void ProcessOneEvent() override {}
        void SetProgressText(const std::string&) override {}
    } cancelled;
    CUndoTestRecord* s = Add("s");
    Settle();
    bool caught = false;
    try {
        KsUndoActionScope scope(Undo(), kWrite);
        // This store succeeds and is recorded, which gives the rollback something to reverse. The
        // later store of 5 throws, and reversing this one throws again inside the scope's
        // destructor. An exception leaving a destructor during unwinding would end the program
        // through std::terminate.
        s->SetFieldInt(4, tfInt);
        SetCalcProgressWindow(&cancelled);
        g_bCalcCancelled = true;
        s->SetFieldInt(5, tfInt);
    } catch (const KsUserException&) {
        caught = true;
    }
    // Stores work again from here, which the Commit below needs. The window is a local object, so
    // it must also be taken out before the test returns.
    SetCalcProgressWindow(nullptr);
    EXPECT_TRUE(caught) << "the store's own exception leaves the command";
    EXPECT_EQ(Undo()->GetState(), CKsUndoList::idle);
    // The action was only partly reversible, so it is not kept for undo.
    EXPECT_FALSE(Undo()->CanUndo());
    // The list works on.
    Commit(kWrite, [&] { s->SetFieldInt(6, tfInt); });
    Undo()->Undo();
    // The failed rollback left 4 in the field; the new action changes 4 to 6 and its undo returns
    // to 4, not to 0.
    EXPECT_EQ(s->GetFieldInt(tfInt), 4) << "where the failed rollback stopped";
}

// A command that ended by an exception without a scope leaves its action open: undo and redo
// roll it back first, and it never reaches either stack.
TEST_F(UndoActionTest, UndoAndRedoRollBackAnActionLeftOpen)
{
    CUndoTestRecord* s = Add("s");
    Settle();
    // Catches its own exception but does not end the action, which stays open for the next row.
    // The value also names the inserted record, so 4 gives "n4" and 6 gives "n6" in the log.
    auto failingCommand = [&](int nameId, int value) {
        try {
            ASSERT_TRUE(Undo()->BeginAction(nameId));
            s->SetFieldInt(value, tfInt);
            list->AddTail(new CUndoTestRecord("n" + std::to_string(value)));
            throw std::runtime_error("command failed");
        } catch (const std::runtime_error&) {
        }
    };
    // One call does two things. Undo first rolls back B, taking the calculation state from 0 to
    // 0x1, and then undoes A, giving 0x3. Redo likewise removes C before it applies A. C can be
    // rolled back with the redo stack intact because an action that is merely open has not yet
    // dropped it.
    Run({
        {"A", [&] { Commit(kWrite, [&] { s->SetFieldLong(3, tfLong); }); }, false, kWrite, 0, true, 0x1},
        {"B fails", [&] { failingCommand(kInsert, 4); }, true, kWrite, 0, true, 0},
        {"undo", [&] { Undo()->Undo(); }, false, 0, kWrite, false, kCalcAll,
         [&] {
             EXPECT_EQ(s->GetFieldInt(tfInt), 0);
             EXPECT_EQ(s->GetFieldInt(tfLong), 0);
             EXPECT_EQ(list->GetCount(), 1);
             EXPECT_EQ(Destroyed(), Names{"n4"});
             // The count is 1, for A alone; the rolled-back B is not offered for redo.
             EXPECT_EQ(Undo()->GetRedoCount(), 1);
         }},
        {"C fails", [&] { failingCommand(kPaste, 6); }, true, 0, kWrite, true, 0},
        {"redo", [&] { Undo()->Redo(); }, false, kWrite, 0, true, 0x1,
         [&] {
             EXPECT_EQ(s->GetFieldInt(tfInt), 0);
             EXPECT_EQ(s->GetFieldInt(tfLong), 3);
             EXPECT_EQ(list->GetCount(), 1);
             EXPECT_EQ(Destroyed(), (Names{"n4", "n6"}));
             EXPECT_EQ(Undo()->GetUndoCount(), 1);
         }},
    });
}

// Deletion at once of what the history names ---------------------------------------------------

// The records of a case: r is edited, s refers to t1, P owns a child list.
struct UndoWorld {
    // The case table holds plain function pointers, which cannot capture, so all that the cases
    // touch is passed in through this struct. The pointers own nothing, and a record's pointer
    // must not be used once the case has deleted it.
    CKsUndoList* undo;
    CKsRecordList* list;
    CUndoTestRecord* r;
    CUndoTestRecord* s;
    CUndoTestRecord* t1;
    CUndoTestRecord* t2;
    CUndoTestParent* p;

    void Commit(int nameId, const std::function<void()>& change)
    {
        ASSERT_TRUE(undo->BeginAction(nameId));
        change();
        undo->EndAction();
    }
    void RemoveNow(CKsRecord* record) { list->RemoveAtIndex(list->IndexOf(record)); }
};

struct UndoDeletionCase {
    const char* name;
    void (*arrange)(UndoWorld&);   // makes the history
    void (*remove)(UndoWorld&);    // deletes a record at once
    // In ascending order, to match the sorted log.
    Names destroyed;
    int undoName;                  // after the deletion; 0 and 0 when the history went
    int redoName;
    // May stay null; the test looks at it only when an action is left to undo.
    void (*afterUndo)(UndoWorld&) = nullptr;   // when an action is left to undo
};

void EditR(UndoWorld& w)
{
    w.Commit(kWrite, [&] { w.r->SetFieldInt(5, tfInt); });
}

// The item must remember t1, the target to return to on undo. Deleting t1 therefore costs the
// history, while deleting the present target t2 does not.
void MoveReferenceToT2(UndoWorld& w)
{
    w.Commit(kWrite, [&] { w.s->SetFieldRecord(w.t2, tfRef); });
}

// Five cases lose the whole history because an item, on either stack, names the deleted record or
// its child list and would be left with a dangling pointer. In the other two no item names what is
// deleted, so the edit stays and can still be undone.
const UndoDeletionCase kDeletionCases[] = {
    {"EditedRecordRemovedWithoutAction", EditR, [](UndoWorld& w) { w.RemoveNow(w.r); }, {"r"}, 0, 0},
    {"EditedRecordRemovedWhileSuspendedInAnOpenAction", EditR,
     [](UndoWorld& w) {
         // The action is opened before recording is suspended, so this checks that suspension wins
         // over an open action: the removal is not recorded and r is destroyed at once.
         ASSERT_TRUE(w.undo->BeginAction(kCut));
         {
             // The inner block ends the suspension before EndAction is called. Ending must also
             // work although the deletion has meanwhile discarded the history.
             KsUndoCounterScope suspended(w.undo, &CKsUndoList::m_nSuspendCount);
             w.RemoveNow(w.r);
         }
         w.undo->EndAction();
     },
     {"r"}, 0, 0},
    {"RecordEditedInAnUndoneAction",
     [](UndoWorld& w) {
         // The edit now sits on the redo stack, so a search of the undo stack alone would miss it.
         EditR(w);
         w.undo->Undo();
     },
     [](UndoWorld& w) { w.RemoveNow(w.r); }, {"r"}, 0, 0},
    {"FormerTargetOfAReference", MoveReferenceToT2, [](UndoWorld& w) { w.RemoveNow(w.t1); }, {"t1"}, 0, 0},
    {"PresentTargetOfAReference", MoveReferenceToT2, [](UndoWorld& w) { w.RemoveNow(w.t2); }, {"t2"}, kWrite, 0,
     [](UndoWorld& w) { EXPECT_EQ(w.s->GetFieldRecord(tfRef), w.t1); }},
    {"RecordWhoseChildListAnInsertionNames",
     [](UndoWorld& w) { w.Commit(kInsert, [&] { w.p->AddChild(); }); },
     [](UndoWorld& w) { w.RemoveNow(w.p); }, {"P", "P.1"}, 0, 0},
    {"TemporaryRowThatNoItemNames", EditR,
     [](UndoWorld& w) {
         // Added and removed with no action open, as a passing row would be, so it leaves no item
         // behind and the edit of r survives.
         auto* temporary = new CUndoTestRecord("tmp");
         w.list->AddTail(temporary);
         w.RemoveNow(temporary);
     },
     {"tmp"}, kWrite, 0, [](UndoWorld& w) { EXPECT_EQ(w.r->GetFieldInt(tfInt), 0); }},
};

class UndoDeletionTest : public UndoTest, public ::testing::WithParamInterface<UndoDeletionCase> {
protected:
    void SetUp() override
    {
        UndoTest::SetUp();
        // A braced list is evaluated from left to right, so the records enter the list in the
        // order r, s, t1, t2, P.
        w = {Undo(), list, Add("r"), Add("s"), Add("t1"), Add("t2"), Add<CUndoTestParent>("P")};
        // Set with no action open, so no item names t1 until a case moves the reference.
        w.s->SetFieldRecord(w.t1, tfRef);
        Settle();
    }
    UndoWorld w{};
};

TEST_P(UndoDeletionTest, HistoryGoesOnlyWhenAnItemNamesWhatIsDeleted)
{
    const UndoDeletionCase& c = GetParam();
    c.arrange(w);
    c.remove(w);
    EXPECT_EQ(Destroyed(), c.destroyed);
    EXPECT_EQ(Undo()->GetCurrentAction(), nullptr);
    EXPECT_EQ(Undo()->GetUndoNameId(), c.undoName);
    EXPECT_EQ(Undo()->GetRedoNameId(), c.redoName);
    // True in the cases that keep an action; where the history went, there is nothing to undo and
    // the test moves on to recording again.
    if (Undo()->CanUndo()) {
        Undo()->Undo();
        if (c.afterUndo)
            c.afterUndo(w);
    }
    // Either way the list goes on recording.
    w.Commit(kPaste, [&] { w.s->SetFieldLong(9, tfLong); });
    EXPECT_EQ(Undo()->GetUndoNameId(), kPaste);
    Undo()->Undo();
    // No case touches tfLong, so its value before this last action is 0 whatever was arranged or
    // deleted.
    EXPECT_EQ(w.s->GetFieldInt(tfLong), 0);
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Undo, UndoDeletionTest, ::testing::ValuesIn(kDeletionCases),
                         [](const ::testing::TestParamInfo<UndoDeletionCase>& info) { return info.param.name; });

// A record that an undo step deletes at once (undo suspended: nothing holds it for redo).
class UndoStepDeletionTest : public UndoTest {
protected:
    // W edits s; X inserts P, and edits it too when asked. Then, without an action, P gets two
    // children and a link to t, and s a link to P's first child.
    void Arrange(bool editInX)
    {
        s = Add("s");
        t = Add("t");
        Settle();
        // W lies below X on the stack and shows afterwards whether the rest of the history
        // survived the undo of X.
        Commit(kWrite, [&] { s->SetFieldLong(3, tfLong); });
        Commit(kInsert, [&] {
            p = new CUndoTestParent("P");
            list->AddTail(p);
            if (editInX)
                p->SetFieldInt(5, tfInt);
        });
        // With no action open, the children and links are not recorded. Undoing X therefore cannot
        // reverse them through items; P itself must release them as it is deleted.
        CKsRecord* child = p->AddChild();
        p->AddChild();
        p->SetFieldRecord(t, tfRef);
        s->SetFieldRecord(child, tfRef);
    }
    void UndoSuspended()
    {
        // Suspended for this single undo: the step takes P out of the list but makes nothing for
        // redo, so no one is left to hold P.
        KsUndoCounterScope suspended(Undo(), &CKsUndoList::m_nSuspendCount);
        Undo()->Undo();
    }
    void ExpectPGoneWithChildrenAndLinks()
    {
        EXPECT_EQ(Destroyed(), (Names{"P", "P.1", "P.2"}));
        // Only s and t remain. The link from P to t and the link from s to P's first child must
        // both be released, one leading out of the deleted records and one leading in.
        EXPECT_EQ(list->GetCount(), 2);
        EXPECT_EQ(t->GetBackReferenceCount(), 0);
        EXPECT_EQ(s->GetFieldRecord(tfRef), nullptr);
    }
    CUndoTestRecord* s = nullptr;
    CUndoTestRecord* t = nullptr;
    CUndoTestParent* p = nullptr;
};

// X holds just the insertion, which the step itself uses up. Nothing left on the stacks names P,
// so W is kept and its undo still works.
TEST_F(UndoStepDeletionTest, RecordReleasesItsChildrenAndLinksAndTheHistoryStays)
{
    Arrange(false);
    UndoSuspended();
    ExpectPGoneWithChildrenAndLinks();
    EXPECT_EQ(Undo()->GetUndoNameId(), kWrite);
    EXPECT_FALSE(Undo()->CanRedo()) << "a suspended step records nothing to redo";
    Undo()->Undo();
    EXPECT_EQ(s->GetFieldInt(tfLong), 0);
}

// The undone action itself names P: the history goes, but only once the step is over.
TEST_F(UndoStepDeletionTest, HistoryNamingTheRecordGoesWhenTheStepIsOver)
{
    // The edit adds an item that names P to the action being undone. Discarding the history in the
    // middle of the step would remove the action the step is still working on, so it has to wait.
    Arrange(true);
    UndoSuspended();
    ExpectPGoneWithChildrenAndLinks();
    EXPECT_FALSE(Undo()->CanUndo());
    EXPECT_FALSE(Undo()->CanRedo());
    EXPECT_EQ(Undo()->GetCurrentAction(), nullptr);
    EXPECT_EQ(Undo()->GetState(), CKsUndoList::idle);
    // W went with the rest of the history but was not undone, so its value 3 stays in the field.
    EXPECT_EQ(s->GetFieldInt(tfLong), 3);
}
