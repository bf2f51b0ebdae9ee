/*
 * Checks how record fields are stored, validated, shown as text, copied and refused, and what a
 * store does to undo, the calculation state, references and notifications. The SetField calls
 * store directly, while the ChangeField calls can also run the OnFieldChanged checks and then
 * notify. Many tests run a table of rows, and rows that share records depend on the order they
 * stand in. RecordFieldTest attaches a logging view to the document and offers helpers to append
 * records, count the items of the open undo action and read a field's text.
 */
#include "FrameworkFixture.h"

#include "KsExceptions.h"
#include "KsMessages.h"
#include "KsProgressHook.h"
#include "KsSpreadInfo.h"

#include <functional>
#include <limits>

// Field ids of the test classes below, clear of those of the fixture's records.
enum FieldTestField : int {
    cfNegByte = 40,     // byte shown negated
    cfResultInt = 41,   // int valid while state bit 0x4 is set, format "%03i"
    cfResultText = 42,  // text valid while state bit 0x4 is set
    cfTime = 43,        // time
    cfOwned = 44,       // owning reference
    cfKeepSome = 45,    // int whose change keeps state bits 0x5
};

// No adder declares a time field; the test declares one and then gives it the time type code.
class CFieldTestColInfoAccess : public CKsColInfo {
public:
    static void SetType(CKsColInfo* info, int type)
    {
        // C++ lets a derived class take a pointer to an inherited protected member only through
        // its own name; that pointer then works on any CKsColInfo object. The type is stored in 16
        // bits, so the code has to fit.
        info->*(&CFieldTestColInfoAccess::m_nType) = static_cast<std::uint16_t>(type);
    }
};

// The test record with the fields and hooks that the fixture's record lacks: a negated byte,
// calculated int and text fields, a time, an owning reference, a field whose change keeps some
// state bits, a resolver for stored indexes and a log of the validating protocol.
class CFieldTestRecord : public CTestRecord {
    KS_DECLARE_SERIAL(CFieldTestRecord)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CTestRecord::DescribeFields(pDX);
        AddByteField(pDX, &m_negByte, cfNegByte, KsField::negated);
        AddIntField(pDX, &m_resultInt, cfResultInt, 0, 0x4, "%03i");
        AddStringField(pDX, &m_resultText, cfResultText, 0, 0x4);
        // The byte offset of m_time within the record, since the field is declared by its position
        // in the object and not by a pointer.
        const int timePos = static_cast<int>(reinterpret_cast<char*>(&m_time) - reinterpret_cast<char*>(this));
        CFieldTestColInfoAccess::SetType(pDX->m_pRecordInfo->DeclareField(ksTypeText, cfTime, timePos, 0, 0),
                                         ksTypeTime);
        AddRecordField(pDX, &m_owned, cfOwned, KsField::owningRef);
        AddIntField(pDX, &m_keepSome, cfKeepSome, 0);
    }
    unsigned GetFieldStateMask(int id) override
    {
        // The mask is what survives of the calculation state: from 0x7 a change of cfKeepSome
        // leaves 0x7 & 0x5 = 0x5.
        return id == cfKeepSome ? 0x5u : CTestRecord::GetFieldStateMask(id);
    }
    CKsRecord* GetReferencedRecord(int id, int storedIndex) override
    {
        // Logged before the answer, so a test can also prove that no lookup took place. Index 2
        // resolves to resolveTo; any other index gives null.
        resolveCalls.push_back(id);
        return storedIndex == 2 ? resolveTo : nullptr;
    }
    bool OnFieldChanged(void* value, unsigned flags, CKsDataDestination* destination, int id) override
    {
        const bool before = flags & KsChange::checkBefore;
        // Reads the member and not the proposed value, so the before-check logs the old value and
        // the after-check the stored one.
        steps.push_back((before ? "before " : "after ") + std::to_string(m_int) + " " + std::to_string(flags));
        // Here value points to the new value before it is stored, so writing to it changes what
        // gets stored. The cast fits int fields, so set replaceWith only when changing such a
        // field. 0 means no replacement and therefore cannot itself be the replacement.
        if (before && replaceWith)
            *static_cast<std::int32_t*>(value) = replaceWith;
        // The base logs the flags in checkFlags and applies refuseBefore and refuseAfter.
        return CTestRecord::OnFieldChanged(value, flags, destination, id);
    }
    int AfterNotify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination, int fieldId,
                    int row) override
    {
        steps.push_back("notify " + std::to_string(m_int));
        return CTestRecord::AfterNotify(source, flags, destination, fieldId, row);
    }

    std::uint8_t m_negByte = 0;
    std::int32_t m_resultInt = 0;
    std::string m_resultText;
    KsTime m_time;
    CKsRecordPtr m_owned;
    std::int32_t m_keepSome = 0;

    CKsRecord* resolveTo = nullptr;
    std::vector<int> resolveCalls;
    std::int32_t replaceWith = 0;   // the before-check changes the value to this when set
    std::vector<std::string> steps;
};

// Two classes whose second fields differ in type.
class CFieldTestCopyA : public CKsRecord {
    KS_DECLARE_SERIAL(CFieldTestCopyA)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        AddIntField(pDX, &m_first, 1, 0);
        // The second field has the same id here as in CFieldTestCopyB, where it is a string, so
        // the two classes differ in the type at that position and not in ids or count.
        AddFloatField(pDX, &m_second, 2, 0);
        AddIntField(pDX, &m_third, 3, 0);
    }
    std::int32_t m_first = 0;
    float m_second = 0;
    std::int32_t m_third = 0;
};

class CFieldTestCopyB : public CKsRecord {
    KS_DECLARE_SERIAL(CFieldTestCopyB)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        AddIntField(pDX, &m_first, 1, 0);
        AddStringField(pDX, &m_second, 2, 0);
        AddIntField(pDX, &m_third, 3, 0);
    }
    std::int32_t m_first = 0;
    std::string m_second;
    std::int32_t m_third = 0;
};

KS_IMPLEMENT_SERIAL(CFieldTestRecord, CTestRecord, 510)
KS_IMPLEMENT_SERIAL(CFieldTestCopyA, CKsRecord, 510)
KS_IMPLEMENT_SERIAL(CFieldTestCopyB, CKsRecord, 510)

// A calculation window: counts the events it is given and presses Cancel on one of them.
class CFieldTestProgress : public KsCalcProgress {
public:
    void ProcessOneEvent() override
    {
        // Pressing Cancel only sets the global flag; the exception comes from the store that gave
        // the event. The default of -1 matches no count, so nothing is cancelled.
        if (++events == cancelOnEvent)
            g_bCalcCancelled = true;
    }
    void SetProgressText(const std::string&) override {}
    int events = 0;
    int cancelOnEvent = -1;
};

class RecordFieldTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        doc.AddView(&view);
    }
    void TearDown() override
    {
        // The view is a member of this class and is destroyed before the document, a member of the
        // base, so the document has to let go of it first.
        doc.RemoveView(&view);
        FrameworkTest::TearDown();
    }

    template <class T>
    T* Append(T* record)
    {
        // The list owns the record from here on. The pointer is returned with its own type, so
        // that tests can reach the members of the derived class.
        list->AddTail(record);
        return record;
    }
    // Counts the items of the action now being recorded, or 0 when there is none. The tests read
    // it before EndAction.
    int ItemCount() { return Undo()->GetCurrentAction() ? Undo()->GetCurrentAction()->GetItemCount() : 0; }
    std::string Text(CKsRecord* record, int id, unsigned formatFlags = 0, int idOffset = 0)
    {
        // If FormatField left the string untouched, this text would show up in the comparison
        // instead of passing for an empty result.
        std::string out = "unset";
        record->FormatField(out, id, formatFlags, idOffset);
        return out;
    }
    std::vector<KsViewMsg> ViewMessageIds() const
    {
        std::vector<KsViewMsg> ids;
        for (const auto& m : view.messages)
            ids.push_back(m.id);
        return ids;
    }

    LogView view;
};

// The 32-bit range is not symmetric: -kLargest is -2147483647, while kMostNegative is -2147483648
// and has no positive counterpart. The tests for negation and for text use both.
constexpr int kMostNegative = std::numeric_limits<std::int32_t>::min();
constexpr int kLargest = std::numeric_limits<std::int32_t>::max();
constexpr float kLargestFloat = std::numeric_limits<float>::max();

// Raw stores ---------------------------------------------------------------------------------------

using RecordFieldStoreTest = RecordFieldTest;

// Every type: an equal value records nothing, a change records one item that undo reverses,
// and nothing is recorded while undo is suspended.
TEST_F(RecordFieldStoreTest, ChangeRecordsOneUndoItemOfItsTypeOnlyWhileAnActionRecords)
{
    // A CFieldTestRecord is needed for the time row, as the fixture's record has no time field.
    // The two records below serve as old and new target in the reference row.
    CFieldTestRecord* r = Append(new CFieldTestRecord);
    CTestRecord* t1 = AddRecord();
    CTestRecord* t2 = AddRecord();
    const KsTime time1 = KsTime::FromLocal(2020, 1, 2, 3, 4, 5);
    const KsTime time2 = KsTime::FromLocal(2021, 6, 7, 8, 9, 10);
    struct Row {
        const char* name;
        std::function<void(CKsRecord*, bool)> store;   // false: the old value, true: the new one
        std::function<bool(CKsRecord*, bool)> holds;
    };
    // Each store is paired with a getter that accepts the field's type; bool and long fields are
    // read through GetFieldInt.
    const Row rows[] = {
        {"byte", [](CKsRecord* x, bool n) { x->SetFieldByte(n ? 4 : 3, tfByte); },
         [](CKsRecord* x, bool n) { return x->GetFieldByte(tfByte) == (n ? 4 : 3); }},
        {"bool", [](CKsRecord* x, bool n) { x->SetFieldBool(n ? 1 : 0, tfBool); },
         [](CKsRecord* x, bool n) { return x->GetFieldInt(tfBool) == (n ? 1 : 0); }},
        {"int", [](CKsRecord* x, bool n) { x->SetFieldInt(n ? 2 : 1, tfInt); },
         [](CKsRecord* x, bool n) { return x->GetFieldInt(tfInt) == (n ? 2 : 1); }},
        {"long", [](CKsRecord* x, bool n) { x->SetFieldLong(n ? 20 : 10, tfLong); },
         [](CKsRecord* x, bool n) { return x->GetFieldInt(tfLong) == (n ? 20 : 10); }},
        {"float", [](CKsRecord* x, bool n) { x->SetFieldFloat(n ? 2.5f : 1.5f, tfFloat); },
         [](CKsRecord* x, bool n) { return x->GetFieldFloat(tfFloat) == (n ? 2.5f : 1.5f); }},
        {"text", [](CKsRecord* x, bool n) { x->SetFieldString(n ? "B" : "A", tfText); },
         [](CKsRecord* x, bool n) { return x->GetFieldString(tfText) == (n ? "B" : "A"); }},
        {"time", [&](CKsRecord* x, bool n) { x->SetFieldTime(n ? time2 : time1, cfTime); },
         [&](CKsRecord* x, bool n) {
             KsTime t;
             x->GetFieldTime(t, cfTime);
             return t == (n ? time2 : time1);
         }},
        {"reference", [&](CKsRecord* x, bool n) { x->SetFieldRecord(n ? t2 : t1, tfRef); },
         [&](CKsRecord* x, bool n) { return x->GetFieldRecord(tfRef) == (n ? t2 : t1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts the old value in place before the action opens. It is therefore not recorded, and
        // the same store inside the action is one of an equal value.
        row.store(r, false);
        ASSERT_TRUE(Undo()->BeginAction(27446));
        row.store(r, false);
        EXPECT_EQ(ItemCount(), 0) << "equal value";
        row.store(r, true);
        EXPECT_EQ(ItemCount(), 1) << "changed value";
        {
            // The two stores go to the old value and back to the new one, so both are real changes
            // that would be recorded without the suspension. The field ends with the new value,
            // which the one recorded item expects when it is undone.
            KsUndoCounterScope suspended(Undo(), &CKsUndoList::m_nSuspendCount);
            row.store(r, false);
            row.store(r, true);
        }
        EXPECT_EQ(ItemCount(), 1) << "changes while suspended";
        EXPECT_TRUE(row.holds(r, true));
        Undo()->EndAction();
        Undo()->Undo();
        EXPECT_TRUE(row.holds(r, false)) << "after undo";
        Undo()->Redo();
        EXPECT_TRUE(row.holds(r, true)) << "after redo";
    }
}

TEST_F(RecordFieldStoreTest, BookkeepingMarksModifiedAndReducesTheCalculationStateOnlyForAChange)
{
    struct Row {
        const char* name;
        std::function<void()> store;
        bool notifyChanges;
        bool modified;
        int state;   // the calculation state after the store, from 0x7
    };
    CTestRecord* r = AddRecord();
    CFieldTestRecord* f = Append(new CFieldTestRecord);
    CTestKeepRecord* k = Append(new CTestKeepRecord);
    // The rows share their records, so each value has to differ from what an earlier row left.
    // With notifications off, 6 follows 5 and 1.5 follows 3.5, so both are real changes, yet
    // neither the modified flag nor the state moves. With them on, a changed input field takes the
    // state from 0x7 to 0, while a calculated field leaves it at 0x7.
    const Row rows[] = {
        {"changed input field", [&] { r->SetFieldInt(5, tfInt); }, true, true, 0},
        {"equal value", [&] { r->SetFieldInt(r->GetFieldInt(tfInt), tfInt); }, true, false, 0x7},
        {"equal text", [&] { r->SetFieldString(r->GetFieldString(tfText).c_str(), tfText); }, true, false, 0x7},
        {"equal reference", [&] { r->SetFieldRecord(r->GetFieldRecord(tfRef), tfRef); }, true, false, 0x7},
        {"calculated field", [&] { r->SetFieldFloat(3.5f, tfResult); }, true, true, 0x7},
        {"class that keeps the state", [&] { k->SetFieldInt(9, 1); }, true, true, 0x7},
        {"field whose change keeps bits 0x5", [&] { f->SetFieldInt(1, cfKeepSome); }, true, true, 0x5},
        {"notifications off", [&] { r->SetFieldInt(6, tfInt); }, false, false, 0x7},
        {"notifications off, calculated field", [&] { r->SetFieldFloat(1.5f, tfResult); }, false, false, 0x7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // State and modified flag are set again for each row, so a row shows the effect of its own
        // store alone.
        doc.SetCalcState(0x7);
        doc.SetModifiedFlag(false);
        g_bNotifyChanges = row.notifyChanges;
        row.store();
        // Switched off for the one store only; the next row begins by changing the document with
        // notifications on.
        g_bNotifyChanges = true;
        EXPECT_EQ(doc.IsModified(), row.modified);
        EXPECT_EQ(doc.GetCalcState(), row.state);
    }
}

// A calculation gives its window one event per store; after Cancel the next store throws with
// the value already stored.
TEST_F(RecordFieldStoreTest, StoreDuringACalculationProcessesOneEventAndThrowsAfterCancel)
{
    CTestRecord* r = AddRecord();
    CFieldTestProgress progress;
    SetCalcProgressWindow(&progress);
    // Takes the window away however the test ends. It is declared after progress and so destroyed
    // before it, which keeps the global from pointing to a dead object.
    struct Unregister {
        ~Unregister() { SetCalcProgressWindow(nullptr); }
    } unregister;

    r->SetFieldInt(1, tfInt);
    EXPECT_EQ(progress.events, 1);
    r->SetFieldInt(1, tfInt);
    EXPECT_EQ(progress.events, 2) << "an equal value is a store too";

    // The next event is the third, so Cancel is pressed during the store below and that same store
    // throws, after it has put 7 in the field.
    progress.cancelOnEvent = 3;
    EXPECT_THROW(r->SetFieldInt(7, tfInt), KsUserException);
    EXPECT_EQ(r->GetFieldInt(tfInt), 7);
    EXPECT_EQ(progress.events, 3);

    // The fourth event presses nothing; the exception comes from the flag still set by the third.
    // The value is stored before the throw, but AfterNotify is not reached.
    EXPECT_THROW(r->ChangeFieldFloat(2.5f, 0, nullptr, tfFloat), KsUserException);
    EXPECT_FLOAT_EQ(r->GetFieldFloat(tfFloat), 2.5f);
    EXPECT_EQ(r->afterNotifyCount, 0) << "the exception passes the notification by";
    EXPECT_EQ(progress.events, 4);
}

// Deleting records after Cancel was pressed (a cancelled run frees what it made): the records that
// referred to them are cleared by stores, and none of those pumps the window or throws, so every
// record is freed whole (the sanitizer build shows any leak).
TEST_F(RecordFieldStoreTest, DeletingRecordsAfterCancelNeverChecksForItNorThrows)
{
    CFieldTestProgress progress;
    SetCalcProgressWindow(&progress);
    struct Unregister {
        ~Unregister() { SetCalcProgressWindow(nullptr); }
    } unregister;
    CTestRecord* target = AddRecord();
    CTestRecord* referrer = AddRecord();
    // Builds a chain: loose refers to referrer, which refers to target. Deleting either of the two
    // listed records then has a reference to clear in a record that still exists.
    referrer->SetFieldRecord(target, tfRef);
    // In no list, so RemoveAll does not delete it, and its reference can be read after referrer is
    // gone.
    auto* loose = new CTestRecord;
    loose->SetFieldRecord(referrer, tfRef);
    g_bCalcCancelled = true;
    // Taken after the stores above, which gave the window events of their own. From here on the
    // count has to stand still.
    const int events = progress.events;
    EXPECT_NO_THROW(list->RemoveAtIndex(0));
    EXPECT_EQ(referrer->GetFieldRecord(tfRef), nullptr);
    EXPECT_NO_THROW(list->RemoveAll());
    EXPECT_EQ(loose->GetFieldRecord(tfRef), nullptr);
    EXPECT_NO_THROW(delete loose);
    EXPECT_EQ(progress.events, events);
    // The flag is global; left set, it would make a store in a later calculation throw.
    g_bCalcCancelled = false;
}

// Validating setters ------------------------------------------------------------------------------

using RecordFieldChangeTest = RecordFieldTest;

TEST_F(RecordFieldChangeTest, ChecksBeforeAndAfterTheStoreThenNotifies)
{
    CFieldTestRecord* r = Append(new CFieldTestRecord);
    r->replaceWith = 50;
    // 42 is proposed, but the before-check turns it into 50, so 42 is not stored at all. The
    // logged flags join the check bit and the int type bit: 0x0800 | 0x004 is 2052 and 0x1000 |
    // 0x004 is 4100.
    const int result = r->ChangeFieldInt(42, KsChange::checkBefore | KsChange::checkAfter, nullptr, tfInt);
    // The before-check sees the old value and may change the new one; the after-check sees it
    // stored; the notification comes last.
    const std::vector<std::string> expected = {
        "before 0 " + std::to_string(0x0800 | 0x004),
        "after 50 " + std::to_string(0x1000 | 0x004),
        "notify 50",
    };
    EXPECT_EQ(r->steps, expected);
    EXPECT_EQ(r->GetFieldInt(tfInt), 50);
    EXPECT_EQ(result, 1) << "stored";

    r->steps.clear();
    r->ChangeFieldInt(3, 0, nullptr, tfInt);
    EXPECT_EQ(r->steps, std::vector<std::string>{"notify 3"}) << "no checks unless asked";
}

TEST_F(RecordFieldChangeTest, EachSetterAddsTheTypeBitOfTheField)
{
    CFieldTestRecord* r = Append(new CFieldTestRecord);
    CTestRecord* target = AddRecord();
    struct Row {
        const char* name;
        std::function<void(unsigned)> change;
        unsigned typeBit;
    };
    // The type bit follows the declared type of the field and not the setter: ChangeFieldInt on
    // the bool field gives 0x002, on an int field 0x004.
    const Row rows[] = {
        {"byte", [&](unsigned fl) { r->ChangeFieldByte(1, fl, nullptr, tfByte); }, 0x001},
        {"bool through the int setter", [&](unsigned fl) { r->ChangeFieldInt(1, fl, nullptr, tfBool); }, 0x002},
        {"int", [&](unsigned fl) { r->ChangeFieldInt(1, fl, nullptr, tfInt); }, 0x004},
        {"long", [&](unsigned fl) { r->ChangeFieldLong(1, fl, nullptr, tfLong); }, 0x008},
        {"float", [&](unsigned fl) { r->ChangeFieldFloat(1, fl, nullptr, tfFloat); }, 0x010},
        {"text", [&](unsigned fl) { r->ChangeFieldString("x", fl, nullptr, tfText); }, 0x040},
        {"time", [&](unsigned fl) { r->ChangeFieldTime(KsTime{86400}, fl, nullptr, cfTime); }, 0x080},
        {"reference", [&](unsigned fl) { r->ChangeFieldRecord(target, fl, nullptr, tfRef); }, 0x100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        r->checkFlags.clear();
        // Both checks are asked for, so each setter has to leave two entries in checkFlags, first
        // the one with 0x0800 and then the one with 0x1000, both with the same type bit.
        row.change(KsChange::checkBefore | KsChange::checkAfter);
        EXPECT_EQ(r->checkFlags, (std::vector<unsigned>{0x0800u | row.typeBit, 0x1000u | row.typeBit}));
    }
}

// A refusal before the store: nothing stored, only the originating destination hears of the
// rejected change. A refusal after it: the value stays and nobody hears of it.
TEST_F(RecordFieldChangeTest, RefusedChecksOfAWatchedRecord)
{
    CTestRecord* r = AddRecord();
    std::vector<std::string> log;
    LogDestination origin(log, "origin"), table(log, "table");
    CKsSpreadInfo binding;
    binding.SetDestination(&table);
    binding.SetMainSource(r);
    // The record now has a watcher other than the origin, so the log can show whether a refused
    // change gets further than the view that made it.
    r->AddFieldWatch(tfInt, &binding, 0);
    const unsigned fromView = KsChange::fromView;
    ASSERT_TRUE(Undo()->BeginAction(27446));

    r->refuseBefore = true;
    r->notifyAnswer = 1;   // the answer is whether the value was stored, not what the receivers said
    // Refused before the store: the value stays 0, no undo item is made and AfterNotify is not
    // called. The origin is still told of the cell, but the watching table is not.
    EXPECT_EQ(r->ChangeFieldInt(42, KsChange::checkBefore | fromView, &origin, tfInt), 0);
    EXPECT_EQ(r->GetFieldInt(tfInt), 0);
    EXPECT_EQ(log, std::vector<std::string>{"origin:cell3"});
    EXPECT_EQ(r->afterNotifyCount, 0);
    EXPECT_EQ(ItemCount(), 0);

    r->refuseBefore = false;
    r->refuseAfter = true;
    log.clear();
    // Refused after the store: the answer is 0 although 42 stays in the field, and the undo item
    // for it stays in the action as well.
    EXPECT_EQ(r->ChangeFieldInt(42, KsChange::checkAfter | fromView, &origin, tfInt), 0);
    EXPECT_EQ(r->GetFieldInt(tfInt), 42);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(r->afterNotifyCount, 0);
    EXPECT_EQ(ItemCount(), 1);

    r->refuseAfter = false;
    // AfterNotify now answers 0, while the change below still gives 1, because the result reports
    // the store.
    r->notifyAnswer = 0;
    EXPECT_EQ(r->ChangeFieldInt(43, KsChange::checkBefore | KsChange::checkAfter | fromView, &origin, tfInt), 1);
    // The origin hears first, then the table through the binding, each once.
    EXPECT_EQ(log, (std::vector<std::string>{"origin:cell3", "table:cell3"}));
    EXPECT_EQ(r->afterNotifyCount, 1);
    Undo()->EndAction();
}

// A value from a view is negated for a field shown negated; the text form negates it back.
TEST_F(RecordFieldChangeTest, ValueFromAViewIsNegatedForANegatedField)
{
    CFieldTestRecord* r = Append(new CFieldTestRecord);
    const unsigned fromView = KsChange::fromView;
    struct Row {
        const char* name;
        std::function<void()> change;
        std::function<bool()> stored;
        int id;
        const char* text;
    };
    // Trace of the first row: 5 from the view is stored as -5, and the text negates it again to
    // "5"; from the model 5 is stored as it is and reads "-5". For a byte, 1 becomes 256 - 1 =
    // 255, which is not zero and so reads "Ja". The most negative int has no positive counterpart
    // in 32 bits and stays as it is both ways. The largest int is stored as -2147483647 and reads
    // "****".
    const Row rows[] = {
        {"int from a view", [&] { r->ChangeFieldInt(5, fromView, nullptr, tfNegInt); },
         [&] { return r->GetFieldInt(tfNegInt) == -5; }, tfNegInt, "5"},
        {"int from the model", [&] { r->ChangeFieldInt(5, 0, nullptr, tfNegInt); },
         [&] { return r->GetFieldInt(tfNegInt) == 5; }, tfNegInt, "-5"},
        {"most negative int stays", [&] { r->ChangeFieldInt(kMostNegative, fromView, nullptr, tfNegInt); },
         [&] { return r->GetFieldInt(tfNegInt) == kMostNegative; }, tfNegInt, "-2147483648"},
        {"largest int", [&] { r->ChangeFieldInt(kLargest, fromView, nullptr, tfNegInt); },
         [&] { return r->GetFieldInt(tfNegInt) == -kLargest; }, tfNegInt, "****"},
        {"field not negated", [&] { r->ChangeFieldInt(5, fromView, nullptr, tfInt); },
         [&] { return r->GetFieldInt(tfInt) == 5; }, tfInt, "5"},
        {"byte modulo 256", [&] { r->ChangeFieldByte(1, fromView, nullptr, cfNegByte); },
         [&] { return r->GetFieldByte(cfNegByte) == 255; }, cfNegByte, "Ja"},
        {"byte zero", [&] { r->ChangeFieldByte(0, fromView, nullptr, cfNegByte); },
         [&] { return r->GetFieldByte(cfNegByte) == 0; }, cfNegByte, "Nei"},
        {"float by sign", [&] { r->ChangeFieldFloat(2.5f, fromView, nullptr, tfNegFloat); },
         [&] { return r->GetFieldFloat(tfNegFloat) == -2.5f; }, tfNegFloat, "2,50"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        EXPECT_TRUE(row.stored());
        EXPECT_EQ(Text(r, row.id), row.text);
    }
}

// Text form ---------------------------------------------------------------------------------------

using RecordFieldFormatTest = RecordFieldTest;

TEST_F(RecordFieldFormatTest, TextOfEachTypeAndFlag)
{
    CTestRecord* r = AddRecord();                           // index 0
    CFieldTestRecord* f = Append(new CFieldTestRecord);     // index 1
    // The text of a reference counts from one, so a reference to this record at index 2 reads "3".
    CTestRecord* third = AddRecord();                       // index 2
    // No list owns this record, so the function does. One row lets r refer to it, and the last row
    // sets that reference to null again before the record is destroyed.
    auto orphan = std::make_unique<CTestRecord>();          // in no list
    const KsTime when = KsTime::FromLocal(2024, 3, 5, 14, 7, 9);
    // With state 0 the bits 0x2 and 0x4 are clear. The stored 3.5, 42 and "x" of the calculated
    // fields are then shown as a zero in the field's own format, "0,0" and "000", or as empty
    // text.
    ASSERT_EQ(doc.GetCalcState(), 0) << "calculated fields are not available";
    using F = CKsRecord;
    // With formatStringId the value is added to idOffset and the sum names a string: 27400 + 1
    // gives "Nei" and 27400 + 3 gives "mandag". A field declared with stringId holds the whole id
    // itself, as 27409 for "januar".
    struct Row {
        const char* name;
        CKsRecord* record;
        int id;
        std::function<void(CKsRecord*)> set;
        unsigned formatFlags;
        int idOffset;
        const char* text;
    };
    // The rows sit on the edges where the text changes. Int and long differ at -2147483647, which
    // reads "****" for an int but as a number for a long. For an int percentage the limits are
    // inclusive: 100 and -100 read as numbers, 101 and -101 as "> 100", and the largest int still
    // as "****". A float percentage is multiplied by 100 before formatting, so 0.4707 gives 47.07
    // and, with one decimal, "47,1 %".
    const Row rows[] = {
        {"int largest", r, tfInt, [](CKsRecord* x) { x->SetFieldInt(kLargest, tfInt); }, 0, 0, "****"},
        {"int -2147483647", r, tfInt, [](CKsRecord* x) { x->SetFieldInt(-kLargest, tfInt); }, 0, 0, "****"},
        {"int most negative", r, tfInt, [](CKsRecord* x) { x->SetFieldInt(kMostNegative, tfInt); }, 0, 0,
         "-2147483648"},
        {"int grouped", r, tfInt, [](CKsRecord* x) { x->SetFieldInt(1234567, tfInt); }, F::formatGroup, 0,
         "1 234 567"},
        {"long largest", r, tfLong, [](CKsRecord* x) { x->SetFieldLong(kLargest, tfLong); }, 0, 0, "****"},
        {"long -2147483647", r, tfLong, [](CKsRecord* x) { x->SetFieldLong(-kLargest, tfLong); }, 0, 0,
         "-2147483647"},
        {"percent 100", r, tfPercent, [](CKsRecord* x) { x->SetFieldInt(100, tfPercent); }, 0, 0, "100"},
        {"percent 101", r, tfPercent, [](CKsRecord* x) { x->SetFieldInt(101, tfPercent); }, 0, 0, "> 100"},
        {"percent -100", r, tfPercent, [](CKsRecord* x) { x->SetFieldInt(-100, tfPercent); }, 0, 0, "-100"},
        {"percent -101", r, tfPercent, [](CKsRecord* x) { x->SetFieldInt(-101, tfPercent); }, 0, 0, "> 100"},
        {"percent largest", r, tfPercent, [](CKsRecord* x) { x->SetFieldInt(kLargest, tfPercent); }, 0, 0, "****"},
        // A float percent field holds a ratio: 0.4707 is 47.07 per cent; the mark starts above 1.
        {"float percent 0.4707", r, tfPercentF, [](CKsRecord* x) { x->SetFieldFloat(0.4707f, tfPercentF); }, 0, 0,
         "47,1 %"},
        {"float percent 1", r, tfPercentF, [](CKsRecord* x) { x->SetFieldFloat(1.0f, tfPercentF); }, 0, 0,
         "100,0 %"},
        {"float percent 1.109", r, tfPercentF, [](CKsRecord* x) { x->SetFieldFloat(1.109f, tfPercentF); }, 0, 0,
         "> 100.0 %"},
        {"float percent -1.005", r, tfPercentF, [](CKsRecord* x) { x->SetFieldFloat(-1.005f, tfPercentF); }, 0, 0,
         "> 100.0 %"},
        {"float percent 2 (200 per cent)", r, tfPercentF, [](CKsRecord* x) { x->SetFieldFloat(2.0f, tfPercentF); },
         0, 0, "> 100.0 %"},
        {"float largest", r, tfFloat, [](CKsRecord* x) { x->SetFieldFloat(kLargestFloat, tfFloat); }, 0, 0, "****"},
        {"float most negative", r, tfFloat, [](CKsRecord* x) { x->SetFieldFloat(-kLargestFloat, tfFloat); }, 0, 0,
         "****"},
        {"float grouped", r, tfFloat, [](CKsRecord* x) { x->SetFieldFloat(1234567.5f, tfFloat); }, F::formatGroup, 0,
         "1 234 567,50"},
        {"float ungrouped", r, tfFloat, [](CKsRecord* x) { x->SetFieldFloat(1234567.5f, tfFloat); }, 0, 0,
         "1234567,50"},
        {"negated float", r, tfNegFloat, [](CKsRecord* x) { x->SetFieldFloat(-2.5f, tfNegFloat); }, 0, 0, "2,50"},
        // A value that rounds to zero reads without a sign, also negated for the view.
        {"negated zero", r, tfNegFloat, [](CKsRecord* x) { x->SetFieldFloat(0.0f, tfNegFloat); }, 0, 0, "0,00"},
        {"negated tiny", r, tfNegFloat, [](CKsRecord* x) { x->SetFieldFloat(0.001f, tfNegFloat); }, 0, 0, "0,00"},
        {"tiny negative", r, tfFloat, [](CKsRecord* x) { x->SetFieldFloat(-0.001f, tfFloat); }, 0, 0, "0,00"},
        {"small negative", r, tfFloat, [](CKsRecord* x) { x->SetFieldFloat(-0.01f, tfFloat); }, 0, 0, "-0,01"},
        {"bool 2", r, tfBool, [](CKsRecord* x) { x->SetFieldBool(2, tfBool); }, 0, 0, "Ja"},
        {"bool 0", r, tfBool, [](CKsRecord* x) { x->SetFieldBool(0, tfBool); }, 0, 0, "Nei"},
        {"byte 7 as a bool", r, tfByte, [](CKsRecord* x) { x->SetFieldByte(7, tfByte); }, 0, 0, "Ja"},
        {"byte 0 as a bool", r, tfByte, [](CKsRecord* x) { x->SetFieldByte(0, tfByte); }, 0, 0, "Nei"},
        {"byte plus id offset", r, tfByte, [](CKsRecord* x) { x->SetFieldByte(1, tfByte); }, F::formatStringId,
         27400, "Nei"},
        {"int plus id offset", r, tfInt, [](CKsRecord* x) { x->SetFieldInt(3, tfInt); }, F::formatStringId, 27400,
         "mandag"},
        {"string-id field", r, tfStringId, [](CKsRecord* x) { x->SetFieldInt(27409, tfStringId); }, 0, 0, "januar"},
        {"text", r, tfText, [](CKsRecord* x) { x->SetFieldString("Bjelke 1", tfText); }, 0, 0, "Bjelke 1"},
        {"unavailable float", r, tfResult, [](CKsRecord* x) { x->SetFieldFloat(3.5f, tfResult); }, 0, 0, "0,0"},
        {"unavailable int through its format", f, cfResultInt,
         [](CKsRecord* x) { x->SetFieldInt(42, cfResultInt); }, 0, 0, "000"},
        {"unavailable int plus id offset", f, cfResultInt, [](CKsRecord* x) { x->SetFieldInt(1, cfResultInt); },
         F::formatStringId, 27400, ""},
        {"unavailable text", f, cfResultText, [](CKsRecord* x) { x->SetFieldString("x", cfResultText); }, 0, 0, ""},
        {"short date", f, cfTime, [&](CKsRecord* x) { x->SetFieldTime(when, cfTime); }, F::formatShortDate, 0,
         "05.03.2024"},
        // The month name brings its own blank before the literal one.
        {"long date", f, cfTime, [&](CKsRecord* x) { x->SetFieldTime(when, cfTime); }, F::formatLongDate, 0,
         "5. mars  2024"},
        {"short date and time", f, cfTime, [&](CKsRecord* x) { x->SetFieldTime(when, cfTime); },
         F::formatShortDate | F::formatAppendTime, 0, "05.03.2024 14:07:09"},
        {"time alone", f, cfTime, [&](CKsRecord* x) { x->SetFieldTime(when, cfTime); }, F::formatAppendTime, 0,
         "14:07:09"},
        {"time without a form", f, cfTime, [&](CKsRecord* x) { x->SetFieldTime(when, cfTime); }, 0, 0, ""},
        {"reference to index 2", r, tfRef, [&](CKsRecord* x) { x->SetFieldRecord(third, tfRef); }, 0, 0, "3"},
        {"reference to a record in no list", r, tfRef, [&](CKsRecord* x) { x->SetFieldRecord(orphan.get(), tfRef); },
         0, 0, "1"},
        {"no reference", r, tfRef, [](CKsRecord* x) { x->SetFieldRecord(nullptr, tfRef); }, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows overwrite each other's values in the same few records, so each one stores its
        // own value right before its text is read.
        row.set(row.record);
        EXPECT_EQ(Text(row.record, row.id, row.formatFlags, row.idOffset), row.text);
    }
}

// The warning mark of a percent field and its text agree: a ratio above 1 is above 100 per cent.
// An int percent field is a check status (2 "not satisfied") and is marked above 1 as well.
TEST_F(RecordFieldFormatTest, PercentAbove100MarksWhatTheTextMarks)
{
    CTestRecord* r = AddRecord();
    for (auto [ratio, over] : {std::pair{0.4707f, false}, {1.0f, false}, {1.109f, true}, {-1.5f, false}}) {
        r->SetFieldFloat(ratio, tfPercentF);
        EXPECT_EQ(r->IsPercentOver100(tfPercentF), over) << ratio;
        // The text marks a ratio by its size whatever the sign, as the row with -1.005 above
        // shows, whereas IsPercentOver100 answers false for -1.5. The two are therefore compared
        // for positive ratios only.
        if (ratio > 0) {
            // Finding the text at position 0 means that it starts with "> 100"; the decimals and
            // the per cent sign after it do not matter here.
            EXPECT_EQ(Text(r, tfPercentF, 0, 0).rfind("> 100", 0) == 0, over) << ratio;
        }
    }
    for (auto [status, over] : {std::pair{0, false}, {1, false}, {2, true}}) {
        r->SetFieldInt(status, tfPercent);
        EXPECT_EQ(r->IsPercentOver100(tfPercent), over) << status;
    }
    r->SetFieldFloat(1.109f, tfFloat);
    EXPECT_FALSE(r->IsPercentOver100(tfFloat)) << "only percent fields are marked";
}

// Class replacement -------------------------------------------------------------------------------

using RecordFieldTypeTest = RecordFieldTest;

TEST_F(RecordFieldTypeTest, ClassFieldReplacesTheRecordAndMovesEverythingToTheNewOne)
{
    CTestRecord* old = AddRecord();
    CTestRecord* referrer = AddRecord();
    old->SetFieldInt(7, tfInt);
    old->SetFieldString("Knutepunkt", tfText);
    referrer->SetFieldRecord(old, tfRef);
    CKsSpreadInfo binding;
    binding.SetMainSource(old);
    binding.SetColumn(0, tfInt, -1, nullptr);   // a binding that shows a field follows the record
    old->AddFieldWatch(tfInt, &binding, 0);
    // The stores above are not under test, so what the view may have heard of them is dropped.
    view.messages.clear();

    // tfType is declared with selectsClass, so a new value here replaces the whole record. The
    // list's owner, CTestRoot, gives a CTestRecordB for the value 1, and its OnReplaced copies the
    // fields of the old record.
    old->ChangeFieldInt(1, 0, nullptr, tfType);

    auto* made = dynamic_cast<CTestRecordB*>(list->GetRecord(0));
    // Has to stop the test when it fails, since everything below goes through made.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->replacedFrom, old);
    // Copying fields skips the class field, so this value does not come from the copy in
    // OnReplaced; the replacement has to set it on the new record.
    EXPECT_EQ(made->GetFieldInt(tfType), 1);
    EXPECT_EQ(made->GetFieldInt(tfInt), 7);
    EXPECT_EQ(made->GetFieldString(tfText), "Knutepunkt");
    EXPECT_EQ(referrer->GetFieldRecord(tfRef), made);
    // One reference came over from the old record, and it is counted once.
    EXPECT_EQ(made->GetBackReferenceCount(), 1);
    EXPECT_EQ(binding.GetMainSource(), made);
    EXPECT_TRUE(made->IsWatchedBy(&binding));
    // The old record can still be read here: it has left the list but waits in g_DeletedRecords,
    // which TearDown empties.
    EXPECT_EQ(old->GetOwnerList(), nullptr);
    EXPECT_EQ(g_DeletedRecords.GetCount(), 1) << "no action records: deleted at idle time";
    // Stops the test on another count, because the lines below index the messages. The begin and
    // end messages come as a pair with the same wParam.
    ASSERT_EQ(view.messages.size(), 2u);
    EXPECT_EQ(view.messages[0].id, KsViewMsg::bulkChangeBegins);
    EXPECT_EQ(view.messages[0].wParam, 8u);
    EXPECT_EQ(view.messages[1].id, KsViewMsg::bulkChangeEnded);
    EXPECT_EQ(view.messages[1].wParam, 8u);
}

// With an action recording, the replacement item keeps the old record; undo puts that very
// object back with its references and bindings, redo the new one.
TEST_F(RecordFieldTypeTest, UndoOfAReplacementPutsTheOldRecordObjectBack)
{
    CTestRecord* old = AddRecord();
    CTestRecord* referrer = AddRecord();
    old->SetFieldInt(7, tfInt);
    referrer->SetFieldRecord(old, tfRef);
    CKsSpreadInfo binding;
    binding.SetMainSource(old);
    binding.SetColumn(0, tfInt, -1, nullptr);   // a binding that shows a field follows the record
    old->AddFieldWatch(tfInt, &binding, 0);

    ASSERT_TRUE(Undo()->BeginAction(27446));
    old->ChangeFieldInt(1, 0, nullptr, tfType);
    Undo()->EndAction();
    // Kept so that the redo below can be checked for bringing back this very object and not a
    // newly made one.
    CKsRecord* made = list->GetRecord(0);
    ASSERT_NE(made, old);
    EXPECT_EQ(g_DeletedRecords.GetCount(), 0);
    EXPECT_EQ(old->GetOwnerList(), nullptr);

    Undo()->Undo();
    EXPECT_EQ(list->GetRecord(0), old);
    EXPECT_EQ(old->GetOwnerList(), list);
    // The new type value went to the replacing record; the old object still has the 0 it had when
    // it left the list.
    EXPECT_EQ(old->GetFieldInt(tfType), 0);
    EXPECT_EQ(old->GetFieldInt(tfInt), 7);
    EXPECT_EQ(referrer->GetFieldRecord(tfRef), old);
    // Still 1: the reference that moves to the new record and back is not counted twice.
    EXPECT_EQ(old->GetBackReferenceCount(), 1);
    EXPECT_EQ(binding.GetMainSource(), old);

    Undo()->Redo();
    EXPECT_EQ(list->GetRecord(0), made);
    EXPECT_EQ(made->GetFieldInt(tfType), 1);
    EXPECT_EQ(made->GetFieldInt(tfInt), 7);
    EXPECT_EQ(referrer->GetFieldRecord(tfRef), made);
    EXPECT_EQ(binding.GetMainSource(), made);
}

TEST_F(RecordFieldTypeTest, NoReplacementForTheSameValueOrWithoutARecordOfTheNewClass)
{
    struct Row {
        const char* name;
        int value;
        bool offerNoRecord;
    };
    // The value 0 equals what a new record holds. The value 1 would need a CTestRecordB, which the
    // root withholds in the second row.
    const Row rows[] = {
        {"same value", 0, false},
        {"list offers no record", 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestRecord* r = AddRecord();
        // Records of earlier rows stay in the list, so the index grows from row to row and is read
        // instead of assumed.
        const int index = r->GetIndex();
        root->offerNoRecord = row.offerNoRecord;
        view.messages.clear();
        ASSERT_TRUE(Undo()->BeginAction(27446));
        r->ChangeFieldInt(row.value, 0, nullptr, tfType);
        EXPECT_EQ(ItemCount(), 0);
        Undo()->EndAction();
        root->offerNoRecord = false;
        EXPECT_EQ(list->GetRecord(index), r);
        // Without a record of the new class the type value is not stored either, so class and
        // field stay in agreement.
        EXPECT_EQ(r->GetFieldInt(tfType), 0);
        EXPECT_EQ(r->afterNotifyCount, 1);
        // The view is told of a bulk change even though nothing was replaced, so a receiver cannot
        // take this pair as proof of a replacement. AfterNotify is called once in both rows as
        // well.
        EXPECT_EQ(ViewMessageIds(),
                  (std::vector<KsViewMsg>{KsViewMsg::bulkChangeBegins, KsViewMsg::bulkChangeEnded}));
        EXPECT_EQ(g_DeletedRecords.GetCount(), 0);
    }
}

// References --------------------------------------------------------------------------------------

using RecordFieldReferenceTest = RecordFieldTest;

TEST_F(RecordFieldReferenceTest, SetFieldRecordKeepsBackReferencesInStep)
{
    CTestRecord* a = AddRecord();
    CTestRecord* b = AddRecord();
    CTestRecord* c = AddRecord();
    auto orphan = std::make_unique<CTestRecord>();
    // Being in no list, the record is given its document directly.
    orphan->SetDocument(&doc);

    // This record refers to c before a does, yet the search by list below gives a, because the
    // first referrer is in no list.
    orphan->SetFieldRecord(c, tfRef);
    a->SetFieldRecord(c, tfRef);
    EXPECT_EQ(c->GetBackReferenceCount(), 2);
    EXPECT_EQ(c->FindReferrer(a), a);
    EXPECT_EQ(c->FindReferrer(list), a) << "the first referrer held by the list";
    EXPECT_EQ(c->FindReferrer(orphan.get()), orphan.get());
    EXPECT_EQ(c->FindReferrer(b), nullptr);

    // Pointing a at another record lets go of c and registers with b in one store: the count of c
    // falls from 2 to 1 and that of b rises from 0 to 1.
    a->SetFieldRecord(b, tfRef);
    EXPECT_EQ(c->GetBackReferenceCount(), 1);
    EXPECT_EQ(b->GetBackReferenceCount(), 1);
    EXPECT_EQ(c->FindReferrer(list), nullptr);
    a->SetFieldRecord(nullptr, tfRef);
    EXPECT_EQ(b->GetBackReferenceCount(), 0);
    orphan.reset();
    EXPECT_EQ(c->GetBackReferenceCount(), 0) << "a deleted referrer lets go of its target";
}

TEST_F(RecordFieldReferenceTest, RemovingAReferencedRecordNullsTheReferencesAndUndoRestoresThem)
{
    for (bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "action recording" : "no action");
        // Both passes start from an empty list, so target is at index 0 in each.
        list->RemoveAll();
        CTestRecord* target = AddRecord();
        CTestRecord* a = AddRecord();
        CTestRecord* b = AddRecord();
        a->SetFieldRecord(target, tfRef);
        b->SetFieldRecord(target, tfRef);
        if (recording) {
            ASSERT_TRUE(Undo()->BeginAction(27458));
        }
        list->RemoveAtIndex(0);
        EXPECT_EQ(a->GetFieldRecord(tfRef), nullptr);
        EXPECT_EQ(b->GetFieldRecord(tfRef), nullptr);
        // Without an action nothing keeps the removed record, so target must not be used any more.
        // The checks below rely on the undo item holding it.
        if (!recording)
            continue;
        // One removal and the two cleared references of a and b make three items.
        EXPECT_EQ(ItemCount(), 3) << "the removal and one item per reference";
        Undo()->EndAction();
        Undo()->Undo();
        EXPECT_EQ(list->GetRecord(0), target);
        // Undo brings back the same object, so the references of a and b can be compared with the
        // old pointer, and both are counted on the target again.
        EXPECT_EQ(a->GetFieldRecord(tfRef), target);
        EXPECT_EQ(b->GetFieldRecord(tfRef), target);
        EXPECT_EQ(target->GetBackReferenceCount(), 2);
    }
}

TEST_F(RecordFieldReferenceTest, GetFieldRecordResolvesAStoredIndexExceptForAnOwningField)
{
    CFieldTestRecord* r = Append(new CFieldTestRecord);
    CTestRecord* target = AddRecord();
    r->resolveTo = target;

    // An index in m_nIndex marks a reference that is known by number but not linked yet. The
    // record's GetReferencedRecord has no answer for 5, so the getter gives null.
    r->m_ref.m_nIndex = 5;
    EXPECT_EQ(r->GetFieldRecord(tfRef), nullptr) << "unresolvable";

    r->m_ref.m_nIndex = 2;
    // The getter changes the record: it resolves index 2, links the target, sets the index to -1
    // and registers one back reference.
    EXPECT_EQ(r->GetFieldRecord(tfRef), target);
    EXPECT_EQ(r->m_ref.m_nIndex, -1) << "linked";
    EXPECT_EQ(target->GetBackReferenceCount(), 1);

    // The same index in an owning field is left alone: the getter gives null, the index stays 2,
    // and the target's count does not rise.
    r->m_owned.m_nIndex = 2;
    EXPECT_EQ(r->GetFieldRecord(cfOwned), nullptr);
    EXPECT_EQ(r->m_owned.m_nIndex, 2);
    EXPECT_EQ(target->GetBackReferenceCount(), 1);

    // Cleared so that an empty list after the next call proves that the linked target was used
    // without a lookup.
    r->resolveCalls.clear();
    EXPECT_EQ(r->GetFieldRecord(tfRef), target);
    EXPECT_TRUE(r->resolveCalls.empty()) << "a set target is not resolved again";
}

// Copy and compare --------------------------------------------------------------------------------

using RecordFieldCopyTest = RecordFieldTest;

TEST_F(RecordFieldCopyTest, CopyStopsAtTheFirstPositionOfAnotherType)
{
    auto* a = Append(new CFieldTestCopyA);
    auto* b = Append(new CFieldTestCopyB);
    a->SetFieldInt(11, 1);
    a->SetFieldFloat(2.5f, 2);
    a->SetFieldInt(33, 3);
    // The three stores above marked the document modified; the check after the copy needs it
    // unmodified.
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(Undo()->BeginAction(27446));

    // The first int is copied. At the second position a float meets a string and the copy stops
    // there, so the third int stays 0 although its type would match. With false as last argument
    // the values go straight into the members, past undo and the modified flag.
    b->CopyFieldsFrom(a, -1, false);
    EXPECT_EQ(b->GetFieldInt(1), 11);
    EXPECT_EQ(b->GetFieldString(2), "");
    EXPECT_EQ(b->GetFieldInt(3), 0);
    EXPECT_EQ(ItemCount(), 0) << "copied into the members";
    EXPECT_FALSE(doc.IsModified());
    Undo()->EndAction();

    EXPECT_FALSE(b->IsEqual(a, -1));
    // The second argument limits how many positions are compared; with 1 only the first int
    // counts, and it was copied.
    EXPECT_TRUE(b->IsEqual(a, 1));
}

TEST_F(RecordFieldCopyTest, CopyAndCompareSkipTheClassField)
{
    CTestRecord* target = AddRecord();
    CTestRecord* source = AddRecord();
    CTestRecord* copy = AddRecord();
    // A direct store of the class field sets the value and does not replace the record, so source
    // is still the same CTestRecord.
    source->SetFieldInt(1, tfType);
    source->SetFieldInt(5, tfInt);
    source->SetFieldString("Søyle", tfText);
    source->SetFieldFloat(4.25f, tfFloat);
    source->SetFieldRecord(target, tfRef);

    // With true as last argument each copied field also notifies, unlike the silent copy in the
    // test above.
    copy->CopyFieldsFrom(source, -1, true);
    EXPECT_EQ(copy->GetFieldInt(tfType), 0);
    EXPECT_EQ(copy->GetFieldInt(tfInt), 5);
    EXPECT_EQ(copy->GetFieldString(tfText), "Søyle");
    EXPECT_EQ(copy->GetFieldRecord(tfRef), target);
    EXPECT_EQ(target->GetBackReferenceCount(), 2);
    // The class field is the one that is not copied, hence one less than the number of fields.
    EXPECT_EQ(copy->afterNotifyCount, copy->GetFieldCount() - 1) << "one notification per copied field";

    // Equal although the class fields hold 0 and 1, since the comparison skips that field as the
    // copy does.
    EXPECT_TRUE(copy->IsEqual(source, -1));
    copy->SetFieldFloat(4.5f, tfFloat);
    EXPECT_FALSE(copy->IsEqual(source, -1));
    // The number is put back before the text is changed, so the next comparison can fail on the
    // text alone. The text is restored in the same way before the reference is cleared.
    copy->SetFieldFloat(4.25f, tfFloat);
    copy->SetFieldString("søyle", tfText);
    EXPECT_FALSE(copy->IsEqual(source, -1)) << "text compares byte-wise";
    copy->SetFieldString("Søyle", tfText);
    copy->SetFieldRecord(nullptr, tfRef);
    EXPECT_FALSE(copy->IsEqual(source, -1));

    auto* wider = new CTestRecordB;
    list->AddTail(wider);
    // CTestRecordB has the fields of CTestRecord at the same positions and m_extra after them, so
    // a copy from the narrower class fills the shared part.
    wider->CopyFieldsFrom(source, -1, false);
    EXPECT_FALSE(wider->IsEqual(source, -1)) << "different field counts";
    // A limit equal to the narrower record's field count leaves m_extra out; with -1 the differing
    // counts alone make the records unequal.
    EXPECT_TRUE(wider->IsEqual(source, source->GetFieldCount()));
}

// Field ids a class does not declare, and declared fields asked as another type ------------------

using RecordFieldRefusalTest = RecordFieldTest;

// Each typed getter and setter refuses an id the class does not declare, and a declared field
// asked as another type, with the not-supported exception: nothing is read or written beside the
// record's members, no undo item is made and the record keeps its values.
TEST_F(RecordFieldRefusalTest, UndeclaredIdOrOtherTypeIsRefusedByEveryGetterAndSetter)
{
    CTestRecord* r = AddRecord();
    CTestRecord* target = AddRecord();
    r->SetFieldInt(7, tfInt);
    r->SetFieldFloat(2.5f, tfFloat);
    r->SetFieldString("navn", tfText);
    // An action is open during the refusals, so a store that slipped through would show up as an
    // undo item.
    Undo()->BeginAction(27446);
    // The ids declared by CTestRecord run from 1 to 15, so 99 belongs to none of its fields.
    constexpr int undeclared = 99;
    struct Row {
        const char* name;
        int id;  // undeclared, or a declared field of another type than the access
        std::function<void(CKsRecord*, int)> access;
    } rows[] = {
        {"GetFieldByte", undeclared, [](CKsRecord* x, int id) { x->GetFieldByte(id); }},
        {"GetFieldInt", undeclared, [](CKsRecord* x, int id) { x->GetFieldInt(id); }},
        {"GetFieldFloat", undeclared, [](CKsRecord* x, int id) { x->GetFieldFloat(id); }},
        {"GetFieldDouble", undeclared, [](CKsRecord* x, int id) { x->GetFieldDouble(id); }},
        {"GetFieldTime", undeclared, [](CKsRecord* x, int id) { KsTime t; x->GetFieldTime(t, id); }},
        {"GetFieldString", undeclared, [](CKsRecord* x, int id) { x->GetFieldString(id); }},
        {"GetFieldRecord", undeclared, [](CKsRecord* x, int id) { x->GetFieldRecord(id); }},
        {"GetFieldAddress", undeclared, [](CKsRecord* x, int id) { x->GetFieldAddress(id); }},
        {"SetFieldByte", undeclared, [](CKsRecord* x, int id) { x->SetFieldByte(1, id); }},
        {"SetFieldBool", undeclared, [](CKsRecord* x, int id) { x->SetFieldBool(1, id); }},
        {"SetFieldInt", undeclared, [](CKsRecord* x, int id) { x->SetFieldInt(1, id); }},
        {"SetFieldLong", undeclared, [](CKsRecord* x, int id) { x->SetFieldLong(1, id); }},
        {"SetFieldFloat", undeclared, [](CKsRecord* x, int id) { x->SetFieldFloat(1.0f, id); }},
        {"SetFieldDouble", undeclared, [](CKsRecord* x, int id) { x->SetFieldDouble(1.0, id); }},
        {"SetFieldString", undeclared, [](CKsRecord* x, int id) { x->SetFieldString("x", id); }},
        {"SetFieldTime", undeclared, [](CKsRecord* x, int id) { x->SetFieldTime(KsTime{5}, id); }},
        {"SetFieldRecord", undeclared, [target](CKsRecord* x, int id) { x->SetFieldRecord(target, id); }},
        {"ChangeFieldByte", undeclared, [](CKsRecord* x, int id) { x->ChangeFieldByte(1, 0x1800, nullptr, id); }},
        {"ChangeFieldInt", undeclared, [](CKsRecord* x, int id) { x->ChangeFieldInt(1, 0x1800, nullptr, id); }},
        {"ChangeFieldLong", undeclared, [](CKsRecord* x, int id) { x->ChangeFieldLong(1, 0x1800, nullptr, id); }},
        {"ChangeFieldFloat", undeclared, [](CKsRecord* x, int id) { x->ChangeFieldFloat(1, 0x1800, nullptr, id); }},
        {"ChangeFieldDouble", undeclared, [](CKsRecord* x, int id) { x->ChangeFieldDouble(1, 0x1800, nullptr, id); }},
        {"ChangeFieldString", undeclared, [](CKsRecord* x, int id) { x->ChangeFieldString("x", 0x1800, nullptr, id); }},
        {"ChangeFieldTime", undeclared, [](CKsRecord* x, int id) { x->ChangeFieldTime(KsTime{5}, 0x1800, nullptr, id); }},
        {"ChangeFieldRecord", undeclared,
         [target](CKsRecord* x, int id) { x->ChangeFieldRecord(target, 0x1800, nullptr, id); }},
        // Declared, but of another type: a byte read would take one byte of an int, an int read
        // four bytes of a byte field, a text read a float as a string object.
        {"GetFieldByte of an int", tfInt, [](CKsRecord* x, int id) { x->GetFieldByte(id); }},
        {"GetFieldInt of a byte", tfByte, [](CKsRecord* x, int id) { x->GetFieldInt(id); }},
        {"GetFieldInt of a float", tfFloat, [](CKsRecord* x, int id) { x->GetFieldInt(id); }},
        {"GetFieldFloat of a text", tfText, [](CKsRecord* x, int id) { x->GetFieldFloat(id); }},
        {"GetFieldDouble of a float", tfFloat, [](CKsRecord* x, int id) { x->GetFieldDouble(id); }},
        {"GetFieldTime of an int", tfInt, [](CKsRecord* x, int id) { KsTime t; x->GetFieldTime(t, id); }},
        {"GetFieldRecord of an int", tfInt, [](CKsRecord* x, int id) { x->GetFieldRecord(id); }},
        {"SetFieldInt of a byte", tfByte, [](CKsRecord* x, int id) { x->SetFieldInt(1000, id); }},
        {"SetFieldDouble of a float", tfFloat, [](CKsRecord* x, int id) { x->SetFieldDouble(1.0, id); }},
        {"SetFieldString of an int", tfInt, [](CKsRecord* x, int id) { x->SetFieldString("x", id); }},
        {"SetFieldRecord of a text", tfText, [target](CKsRecord* x, int id) { x->SetFieldRecord(target, id); }},
        {"ChangeFieldFloat of an int", tfInt, [](CKsRecord* x, int id) { x->ChangeFieldFloat(1, 0x1800, nullptr, id); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The ChangeField rows pass 0x1800, which is checkBefore 0x0800 and checkAfter 0x1000
        // together. A setter that ran a check before refusing the field would leave an entry in
        // this list.
        r->checkFlags.clear();
        try {
            row.access(r, row.id);
            // Reached only when the access did not throw. It records a failure without leaving the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "not refused";
        } catch (const KsFieldIdException& e) {
            EXPECT_EQ(e.GetFieldId(), row.id);
            // The exception reports -1 for an id that is not declared, and the field's own type
            // when the access asked for another one.
            EXPECT_EQ(e.GetDeclaredType(), row.id == undeclared ? -1 : r->GetFieldType(row.id));
        }
        EXPECT_TRUE(r->checkFlags.empty()) << "no check hook hears of a refused field";
        EXPECT_EQ(ItemCount(), 0);
    }
    Undo()->EndAction();
    // The values stored before the refusals have to be unchanged.
    EXPECT_EQ(r->GetFieldInt(tfInt), 7);
    EXPECT_EQ(r->GetFieldFloat(tfFloat), 2.5f);
    EXPECT_EQ(r->GetFieldString(tfText), "navn");
    // One row tried to store 1000 as an int in this byte field; a store that got through would
    // have reached beyond the one byte.
    EXPECT_EQ(r->GetFieldByte(tfByte), 0);
    // The refused SetFieldRecord and ChangeFieldRecord calls left no back reference on the target
    // either.
    EXPECT_EQ(target->GetBackReferenceCount(), 0);
    // The refusal is the system's not-supported message wherever it is reported.
    try {
        // The exception is caught here as a std::exception and handed to ReportException, so the
        // text comes from the exception and not from this test.
        r->GetFieldFloat(undeclared);
    } catch (const std::exception& e) {
        ReportException(e);
    }
    // If nothing had been thrown, the sink would be empty and the test would stop here, before it
    // reads the first message.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Funksjon ikke supportert.");
}

// The accesses the field types allow: an int member serves bool, int and long fields, and the
// text of a byte or int field is its string-table entry.
TEST_F(RecordFieldRefusalTest, IntGetterServesBoolIntAndLongFields)
{
    CTestRecord* r = AddRecord();
    r->SetFieldBool(1, tfBool);
    r->SetFieldInt(-3, tfInt);
    // Close to the top of the 32-bit range, whose largest value is 2147483647, so a getter that
    // narrowed the value would be noticed.
    r->SetFieldLong(2000000000, tfLong);
    EXPECT_EQ(r->GetFieldInt(tfBool), 1);
    EXPECT_EQ(r->GetFieldInt(tfInt), -3);
    EXPECT_EQ(r->GetFieldInt(tfLong), 2000000000);
    // The field holds the id of a string, and GetFieldString looks that id up instead of writing
    // the number: 27400 gives "Ja".
    r->SetFieldInt(27400, tfStringId);
    EXPECT_EQ(r->GetFieldString(tfStringId), "Ja");
}
