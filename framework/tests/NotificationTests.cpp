/*
 * Checks who hears of a change in a record or list and in what order, and how a data source keeps
 * its field watches, change views and detach state. The logging bindings, destinations, views and
 * records append short texts to one shared log, and a test compares that log with the expected
 * sequence. Tests that need a document use NotifyTest, whose Watch helper binds a table to a
 * source; the others work on bare data sources. Because setting up a test can also write to the
 * log, it is cleared right before the step under test.
 */
#include "FrameworkFixture.h"

#include "KsSpreadInfo.h"
#include "KsUpdateHints.h"

namespace {

using CNotifyLog = std::vector<std::string>;

// A binding that logs what reaches it (by name and column) and then behaves as the base does.
class CNotifyBinding : public CKsSpreadInfo {
public:
    CNotifyBinding(CNotifyLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnCellChanged(const CKsDataCell& cell, int column, CKsDataDestination* skip) override
    {
        // Logged before the base runs, so the binding's entry stands ahead of the one its
        // destination writes, as in "A:2" followed by "V:cell3".
        m_log.push_back(m_name + ":" + std::to_string(column));
        CKsSpreadInfo::OnCellChanged(cell, column, skip);
    }
    // If position and index name different records, "bad position" is added to the entry, and the
    // comparison with the expected log fails.
    void OnRowInserted(const CKsRecordRow& hint) override
    {
        // The position and the index must name the same record.
        bool agree = hint.m_pList->GetRecord(hint.m_nIndex) == CKsRecordList::GetAt(hint.m_Position);
        m_log.push_back(m_name + ":row " + std::to_string(hint.m_nIndex) + " how " + std::to_string(hint.m_nHow) +
                        (agree ? "" : " bad position"));
        CKsSpreadInfo::OnRowInserted(hint);
    }
    void OnRangeChanged(const CKsRecordRange& hint) override
    {
        // Written as first index plus count: removing two records from index 1 logs "range 1+2".
        m_log.push_back(m_name + ":range " + std::to_string(hint.m_nFirst) + "+" + std::to_string(hint.m_nCount));
        CKsSpreadInfo::OnRangeChanged(hint);
    }
    void OnSelectRange(const CKsSelectRange& hint) override
    {
        m_log.push_back(m_name + ":select " + std::to_string(hint.m_nFirst) + "+" + std::to_string(hint.m_nCount) +
                        " flags " + std::to_string(hint.m_nFlags));
        CKsSpreadInfo::OnSelectRange(hint);
    }
    void OnListChanged(CKsRecordList*, int flag) override
    {
        m_log.push_back(m_name + ":list " + std::to_string(flag));
    }

private:
    CNotifyLog& m_log;
    std::string m_name;
};

// A destination that also hears selections, which the shared one ignores.
class CNotifySelectDestination : public LogDestination {
public:
    CNotifySelectDestination(CNotifyLog& log, const std::string& name)
        : LogDestination(log, name), m_log(log), m_name(name) {}
    void OnSelectRange(const CKsSelectRange&) override { m_log.push_back(m_name + ":select"); }

private:
    // LogDestination keeps its log and name private, so this class holds its own pair for the
    // selection entry.
    CNotifyLog& m_log;
    std::string m_name;
};

// A tree link that logs its refreshes and counts its deletions.
class CNotifyChangeView : public CKsChangeView {
public:
    explicit CNotifyChangeView(CNotifyLog* log = nullptr, int* deletions = nullptr)
        : m_log(log), m_deletions(deletions) {}
    ~CNotifyChangeView() override
    {
        // Counts each run of the destructor, whoever causes it. A view on the stack counts as well
        // when its scope ends, so a test has to read the counter before that.
        if (m_deletions)
            ++*m_deletions;
    }
    void Refresh(bool flag) override
    {
        // Without a log the view stays silent but still refreshes through the base. The flag shows
        // in the text only when it is false.
        if (m_log)
            m_log->push_back(flag ? "refresh" : "refresh(false)");
        CKsChangeView::Refresh(flag);
    }

private:
    CNotifyLog* m_log;
    int* m_deletions;
};

// A test record that logs its AfterNotify and may ask for its change views to be refreshed.
class CNotifyRecord : public CTestRecord {
public:
    explicit CNotifyRecord(CNotifyLog& log) : m_log(log) {}
    // Decides whether a change of this record refreshes its change views; with false the log of a
    // change has no "refresh" before "after".
    bool RefreshViewsOnChange() override { return refreshViews; }
    int AfterNotify(CKsDataSource* source, unsigned flags, CKsDataDestination* destination, int fieldId,
                    int row) override
    {
        // The base call below also raises afterNotifyCount, so a test can check both the place in
        // the log and the number of calls.
        m_log.push_back("after");
        return CTestRecord::AfterNotify(source, flags, destination, fieldId, row);
    }
    bool refreshViews = true;

private:
    CNotifyLog& m_log;
};

// A bare data source that logs the detach protocol.
class CNotifySource : public CKsDataSource {
public:
    void DetachChildren() override { log.push_back("children"); }
    // The argument is kept in the text, so a test can tell a closing detach from an ordinary one.
    void OnDetach(bool closing) override { log.push_back(closing ? "detach closing" : "detach"); }
    CNotifyLog log;
};

// Gives the columns under which the binding watches the field, in list order and with duplicates
// kept. An id that nobody watches has no list at all (FindFieldWatches gives null), which comes
// out as an empty vector.
std::vector<int> columnsOf(const CKsDataSource& source, int fieldId, CKsSpreadInfo* binding)
{
    std::vector<int> columns;
    if (const auto* watches = source.FindFieldWatches(fieldId))
        for (const auto& entry : *watches)
            if (entry->m_pSpreadInfo == binding)
                columns.push_back(entry->m_nColumn);
    return columns;
}

// GetSpreadInfos gives null when no binding watches; this turns it into an empty vector, so that
// tests can compare by value in both cases.
std::vector<CKsSpreadInfo*> watchingTables(const CKsDataSource& source)
{
    const auto* tables = source.GetSpreadInfos();
    return tables ? *tables : std::vector<CKsSpreadInfo*>{};
}

} // namespace

// The bindings, views and records live as long as the fixture; the records leave the list before
// the views and bindings go, so neither side is left with a dangling pointer.
class NotifyTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        // The members of this class are destroyed before those of the base class, which include
        // the document with its list. The records therefore have to go here, while the views and
        // bindings they point to still exist.
        list->RemoveAll();
        FrameworkTest::TearDown();
    }

    CNotifyRecord* AddNotifyRecord()
    {
        // Made here rather than by the list, since CTestRoot would give a plain CTestRecord
        // without the log. The list owns it from AddTail on.
        auto* record = new CNotifyRecord(log);
        list->AddTail(record);
        return record;
    }

    // Binds to the source and watches the field, as a table showing that source does.
    void Watch(CKsSpreadInfo& binding, CKsDataSource* source, int fieldId, int column)
    {
        // SetMainSource carries the binding's watches over from its former source, so binding to
        // another source leaves none behind on the old one.
        binding.SetMainSource(source);
        source->AddFieldWatch(fieldId, &binding, column);
    }

    // Declared before the members that hold a reference to it, so it is constructed before them
    // and destroyed after them.
    CNotifyLog log;
    LogDestination view{log, "V"};   // the destination of the view that edits
    CNotifyChangeView changeView{&log};
    CNotifyBinding a{log, "A"}, b{log, "B"}, d{log, "D"}, s{log, "S"}, l{log, "L"};
};

using NotifyOrderTest = NotifyTest;
using NotifyListHintTest = NotifyTest;

// B, A (showing in the editing view) and D watch the int field in that order; S watches all
// fields; D watches all fields too, with another column.
TEST_F(NotifyOrderTest, DestinationThenFieldWatchersThenAllFieldWatchersThenViewsThenAfterNotify)
{
    struct Row {
        const char* name;
        unsigned flags;
        bool refuse;
        bool refreshViews;
        int fieldId;
        CNotifyLog expected;
        int afterNotifyCount;
    };
    // In the expected logs the number after "cell" is the field id (tfInt is 3, tfFloat is 5),
    // while the number after a binding's name is the column it watches with. D therefore appears
    // twice for one change of the int field: as 3 among the watchers of the field and as 5 among
    // those of all fields.
    const Row rows[] = {
        {"edit from a view: its destination first, skipped later", KsChange::fromView, false, true, tfInt,
         {"V:cell3", "B:1", "A:2", "D:3", "S:4", "D:5", "refresh", "after"}, 1},
        {"model change: the destination is just another watcher's", 0, false, true, tfInt,
         {"B:1", "A:2", "V:cell3", "D:3", "S:4", "D:5", "refresh", "after"}, 1},
        {"field watched by nobody by id: only the all-field watchers", KsChange::fromView, false, true, tfFloat,
         {"V:cell5", "S:4", "D:5", "refresh", "after"}, 1},
        {"no refresh wanted: change views untouched", 0, false, false, tfInt,
         {"B:1", "A:2", "V:cell3", "D:3", "S:4", "D:5", "after"}, 1},
        {"rejected from a view: only its destination hears", KsChange::fromView | KsChange::checkBefore, true,
         true, tfInt, {"V:cell3"}, 0},
        {"rejected model change: nobody hears", KsChange::checkBefore, true, true, tfInt, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNotifyRecord* r = AddNotifyRecord();
        r->refreshViews = row.refreshViews;
        // Takes effect only in the rows whose flags ask for checkBefore; without that flag the
        // hook is not asked.
        r->refuseBefore = row.refuse;
        r->SetChangeView(&changeView, 0);
        // The view can now be reached in two ways, as the destination passed with the change and
        // through A. The rows tell which of the two is used.
        a.SetDestination(&view);
        Watch(b, r, tfInt, 1);
        Watch(a, r, tfInt, 2);
        Watch(d, r, tfInt, 3);
        Watch(s, r, CKsDataSource::allFields, 4);
        Watch(d, r, CKsDataSource::allFields, 5);
        // Removing the previous row's record tells A's destination that its source is gone, which
        // is logged as "V:gone". Only what the change itself causes may be compared.
        log.clear();

        // The setter has to match the field's declared type, since access as another type is
        // refused with an exception.
        if (row.fieldId == tfInt)
            r->ChangeFieldInt(7, row.flags, &view, tfInt);
        else
            r->ChangeFieldFloat(7.0f, row.flags, &view, tfFloat);

        EXPECT_EQ(log, row.expected);
        EXPECT_EQ(r->afterNotifyCount, row.afterNotifyCount);
        // Takes the record and its watches away, so the next row binds to a new record from a
        // clean start.
        list->RemoveAll();
    }
}

// L watches the list, not the record, and still hears of the change in a record of that list, with
// its own column 9. The record has no change view here, so no "refresh" stands between the
// bindings and "after".
TEST_F(NotifyOrderTest, OwnerListWatchersHearBeforeTheRecordsOwn)
{
    CNotifyRecord* r = AddNotifyRecord();
    Watch(l, list, tfInt, 9);
    Watch(a, r, tfInt, 1);
    log.clear();

    r->ChangeFieldInt(7, 0, nullptr, tfInt);

    EXPECT_EQ(log, (CNotifyLog{"L:9", "A:1", "after"}));
}

// The value stays 0 and the editing destination hears nothing, yet AfterNotify is called once.
// This differs from the watched record in the rejected rows above, where the destination hears the
// change and AfterNotify is not called.
TEST_F(NotifyOrderTest, RejectedChangeWithoutWatchersStillReachesAfterNotify)
{
    CTestRecord* r = AddRecord();
    r->refuseBefore = true;
    r->ChangeFieldInt(7, KsChange::fromView | KsChange::checkBefore, &view, tfInt);
    EXPECT_EQ(r->GetFieldInt(tfInt), 0);
    EXPECT_EQ(r->afterNotifyCount, 1);
    EXPECT_TRUE(log.empty());
}

// Which field a binding watches does not matter for these hints. Starting from two records,
// AddTail lands at index 2 (how 1), InsertAtIndex at 1 (how 2) and AddHead at 0 (how 0). Each
// operation tells both bindings the row or range first and then the list change, with flag 1 for
// an insertion and 0 for a removal. Five records less one and less two leave two.
TEST_F(NotifyListHintTest, InsertionsAndRemovalsReachEveryWatchingBinding)
{
    AddRecord();
    AddRecord();
    Watch(a, list, tfInt, 1);
    Watch(b, list, tfText, 1);
    log.clear();

    list->AddTail(nullptr);
    list->InsertAtIndex(1, nullptr);
    list->AddHead(nullptr);
    EXPECT_EQ(log, (CNotifyLog{"A:row 2 how 1", "B:row 2 how 1", "A:list 1", "B:list 1",
                               "A:row 1 how 2", "B:row 1 how 2", "A:list 1", "B:list 1",
                               "A:row 0 how 0", "B:row 0 how 0", "A:list 1", "B:list 1"}));
    log.clear();

    list->RemoveAtIndex(1);
    list->RemoveRangeAt(1, 2);
    EXPECT_EQ(log, (CNotifyLog{"A:range 1+1", "B:range 1+1", "A:list 0", "B:list 0",
                               "A:range 1+2", "B:range 1+2", "A:list 0", "B:list 0"}));
    EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(NotifyListHintTest, NoHintsWhileNotificationIsOff)
{
    AddRecord();
    Watch(a, list, tfInt, 1);
    log.clear();
    // Turns off the hints but not the list operations: one record plus one added less one removed
    // leaves one.
    g_bNotifyChanges = false;
    list->AddTail(nullptr);
    list->RemoveAtIndex(0);
    g_bNotifyChanges = true;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list->GetCount(), 1);
}

TEST_F(NotifyListHintTest, SelectionGoesToEveryBindingButTheOneThatAsked)
{
    AddRecord();
    AddRecord();
    AddRecord();
    CNotifySelectDestination bView(log, "BV");
    b.SetDestination(&bView);
    Watch(a, list, tfInt, 1);
    Watch(b, list, tfInt, 1);
    Watch(s, list, CKsDataSource::allFields, 1);
    log.clear();

    // The last argument names the binding that asked, so A is left out. The flags value 5 is 1 +
    // 4. S is reached although it watches all fields rather than one.
    list->SelectRange(1, 2, true, false, true, &a);

    // bit 0 select, bit 2 the second option
    EXPECT_EQ(log, (CNotifyLog{"B:select 1+2 flags 5", "BV:select", "S:select 1+2 flags 5"}));
    // bView ends with this function, but b lives on until after TearDown has removed the records;
    // b must not keep a pointer to it.
    b.SetDestination(nullptr);
}

// Watch bookkeeping ---------------------------------------------------------------------------------

TEST(WatchTest, WatchTwiceAppendsTwiceButWatchOnceKeepsOnePair)
{
    CKsDataSource source;
    CKsSpreadInfo a, b;
    source.AddFieldWatch(3, &a, 1);
    source.AddFieldWatch(3, &a, 1);
    EXPECT_EQ(columnsOf(source, 3, &a), (std::vector<int>{1, 1}));
    // A pair is a binding and its column. Column 1 is already there for a, so nothing is added;
    // column 2 makes a new pair. The duplicates made by AddFieldWatch stay.
    source.AddFieldWatchOnce(3, &a, 1);
    source.AddFieldWatchOnce(3, &a, 2);
    source.AddFieldWatchOnce(4, &b, 1);
    EXPECT_EQ(columnsOf(source, 3, &a), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(columnsOf(source, 4, &b), (std::vector<int>{1}));
    // A binding stands in the table once, in the order of first watching, however many watches it
    // has.
    EXPECT_EQ(watchingTables(source), (std::vector<CKsSpreadInfo*>{&a, &b}));
    EXPECT_EQ(source.FindFieldWatches(5), nullptr);
}

TEST(WatchTest, RemovingTheLastWatchDropsTheBindingAndFinallyTheMap)
{
    CKsDataSource source;
    CKsSpreadInfo a, b;
    source.AddFieldWatch(3, &a, 1);
    source.AddFieldWatch(3, &b, 2);
    source.AddFieldWatch(3, &a, 3);
    source.AddFieldWatch(4, &a, 4);

    struct Step {
        const char* name;
        int fieldId;
        CKsSpreadInfo* binding;
        std::vector<int> field3Columns;   // of both bindings, in list order
        bool field4Listed;
        std::vector<CKsSpreadInfo*> tables;
        bool hasMap;
    };
    // The steps run in order on one source, and each expects what the earlier ones left. At the
    // start field 3 has the columns 1 and 3 of a and 2 of b, and field 4 has column 4 of a. The
    // first step takes 1 and 3 together, but a stays in the tables because of field 4.
    const Step steps[] = {
        {"every entry of the binding goes, it still watches field 4", 3, &a, {2}, true, {&a, &b}, true},
        {"unwatched pair: nothing happens", 5, &b, {2}, true, {&a, &b}, true},
        {"its last watch: the binding leaves the tables", 4, &a, {2}, false, {&b}, true},
        {"the last id: the map goes", 3, &b, {}, false, {}, false},
        {"nothing left: nothing happens", 3, &b, {}, false, {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        source.RemoveFieldWatch(step.fieldId, step.binding);
        std::vector<int> columns;
        // Read directly instead of through columnsOf, which would show the entries of one binding
        // only.
        if (const auto* watches = source.FindFieldWatches(3))
            for (const auto& entry : *watches)
                columns.push_back(entry->m_nColumn);
        EXPECT_EQ(columns, step.field3Columns);
        EXPECT_EQ(source.FindFieldWatches(4) != nullptr, step.field4Listed);
        EXPECT_EQ(watchingTables(source), step.tables);
        // An emptied table is given back as null, not as an empty vector.
        EXPECT_EQ(source.GetSpreadInfos() != nullptr, !step.tables.empty());
        EXPECT_EQ(source.HasFieldWatches(), step.hasMap);
    }
}

TEST(WatchTest, MovingWatchesTakesEveryEntryOfTheBindingOnly)
{
    CKsDataSource from, to;
    CKsSpreadInfo a, b;
    a.SetMainSource(&from);
    from.AddFieldWatch(3, &a, 1);
    from.AddFieldWatch(3, &b, 2);
    from.AddFieldWatch(3, &a, 1);
    from.AddFieldWatch(CKsDataSource::allFields, &a, 5);

    // Changing the main source moves a's three entries: the two equal ones of field 3, still as
    // two, and the one for all fields. The list for all fields had no other entry, so it is gone
    // from the old source.
    a.SetMainSource(&to);

    EXPECT_EQ(columnsOf(to, 3, &a), (std::vector<int>{1, 1}));
    EXPECT_EQ(columnsOf(to, CKsDataSource::allFields, &a), (std::vector<int>{5}));
    EXPECT_EQ(watchingTables(to), (std::vector<CKsSpreadInfo*>{&a}));
    EXPECT_EQ(columnsOf(from, 3, &b), (std::vector<int>{2}));
    EXPECT_FALSE(from.IsWatchedBy(&a));
    EXPECT_EQ(from.FindFieldWatches(CKsDataSource::allFields), nullptr);
    EXPECT_EQ(watchingTables(from), (std::vector<CKsSpreadInfo*>{&b}));

    from.RemoveSpreadInfoWatches(&b);
    EXPECT_FALSE(from.HasFieldWatches());
    EXPECT_EQ(from.GetSpreadInfos(), nullptr);
}

TEST(WatchTest, DisconnectTellsEveryBindingAndLeavesNoPointer)
{
    CNotifyLog log;
    LogDestination aView(log, "a"), bView(log, "b");
    CKsDataSource source, other;
    CKsSpreadInfo a, b;   // a shows the source; b shows another and watches the source on the side
    a.SetDestination(&aView);
    b.SetDestination(&bView);
    a.SetMainSource(&source);
    b.SetMainSource(&other);
    source.AddFieldWatch(3, &a, 1);
    source.AddFieldWatch(3, &b, 1);
    source.AddFieldWatch(4, &a, 2);

    // Binding a watches two fields but is told once. Binding b is told because it watches this
    // source, yet it keeps its own main source.
    source.DisconnectSpreadInfos();

    EXPECT_EQ(log, (CNotifyLog{"a:gone", "b:gone"}));
    EXPECT_EQ(a.GetMainSource(), nullptr);
    EXPECT_EQ(b.GetMainSource(), &other);
    EXPECT_FALSE(source.HasFieldWatches());
    EXPECT_EQ(source.GetSpreadInfos(), nullptr);
}

TEST_F(NotifyTest, DestroyingARecordTellsItsBindings)
{
    CTestRecord* r = AddRecord();
    LogDestination aView(log, "a");
    a.SetDestination(&aView);
    Watch(a, r, tfInt, 1);
    log.clear();

    // No undo action is recording that could keep the removed record, so it is destroyed here and
    // its binding hears of it at once.
    list->RemoveAtIndex(0);

    EXPECT_EQ(log, (CNotifyLog{"a:gone"}));
    EXPECT_EQ(a.GetMainSource(), nullptr);
    // aView ends with this function while a lives on in the fixture.
    a.SetDestination(nullptr);
}

// Change views ------------------------------------------------------------------------------------

TEST(ChangeViewTest, GetChangeViewGrowsOnlyWhenAskedFor)
{
    CKsDataSource source;
    CKsChangeView* first = source.GetChangeView(0, false);
    CKsChangeView* second = source.GetChangeView(1, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    struct Row {
        const char* name;
        int index;
        bool existingOnly;
        bool expectView;
        int countAfter;
    };
    // The rows share one source that starts with two views, so their order matters. Asking for
    // index 5 fills slots 2 to 4 with null and puts a view in 5, which makes a count of 6; the
    // rows after it find slot 3 empty and then fill it.
    const Row rows[] = {
        {"existing only, beyond the end", 5, true, false, 2},
        {"existing only, at the end", 2, true, false, 2},
        {"existing only, a view there", 1, true, true, 2},
        {"beyond the end: null slots, then a new view", 5, false, true, 6},
        {"existing only, an empty slot", 3, true, false, 6},
        {"an empty slot gets a new view", 3, false, true, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsChangeView* view = source.GetChangeView(row.index, row.existingOnly);
        EXPECT_EQ(view != nullptr, row.expectView);
        EXPECT_EQ(source.GetChangeViewCount(), row.countAfter);
        if (view) {
            EXPECT_EQ(view->GetDataSource(), &source);
            EXPECT_EQ(source.IndexOfChangeView(view), row.index);
        }
    }
    EXPECT_EQ(source.GetChangeView(0, true), first);
    EXPECT_EQ(source.GetChangeView(1, false), second);
    EXPECT_EQ(source.GetChangeView(2, true), nullptr);
    EXPECT_EQ(source.GetChangeView(4, true), nullptr);
    // A source that is destroyed unbinds its views without deleting them, so the views that
    // GetChangeView made are deleted here by passing true.
    source.RemoveAllChangeViews(true);
    EXPECT_EQ(source.GetChangeView(5, true), nullptr);
}

TEST(ChangeViewTest, SetRemoveAndMoveKeepTheIndex)
{
    int deletions = 0;
    CNotifyChangeView v, w, x, y;
    CKsDataSource source, target;

    // On the empty source, index -1 takes slot 0. Index 3 then leaves slots 1 and 2 null, and
    // index 4 brings the count to 5.
    source.SetChangeView(&v, -1);
    source.SetChangeView(&w, 3);
    source.SetChangeView(&x, 4);
    EXPECT_EQ(source.GetChangeViewCount(), 5);
    EXPECT_EQ(source.IndexOfChangeView(&v), 0);
    EXPECT_EQ(source.GetChangeView(1, true), nullptr);
    EXPECT_EQ(source.GetChangeView(2, true), nullptr);
    EXPECT_EQ(source.IndexOfChangeView(&w), 3);
    EXPECT_EQ(source.IndexOfChangeView(&x), 4);
    EXPECT_EQ(w.GetDataSource(), &source);

    source.SetChangeView(&y, 0);   // the earlier view there is left alone
    EXPECT_EQ(source.IndexOfChangeView(&y), 0);
    EXPECT_EQ(source.IndexOfChangeView(&v), -1);
    EXPECT_EQ(v.GetDataSource(), &source);

    EXPECT_TRUE(source.RemoveChangeView(&x, false));
    EXPECT_EQ(x.GetDataSource(), nullptr);
    EXPECT_EQ(source.GetChangeView(4, true), nullptr);
    EXPECT_FALSE(source.RemoveChangeView(&x, false));
    // The only view here made with new, because removal with true deletes it. The others are on
    // the stack and have to be removed with false.
    auto* doomed = new CNotifyChangeView(nullptr, &deletions);
    source.SetChangeView(doomed, 1);
    EXPECT_TRUE(source.RemoveChangeView(doomed, true));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(source.GetChangeView(1, true), nullptr);

    target.SetChangeView(&x, 1);
    // Moved views keep their slots: y goes to 0 and w to 3. Slot 1 of the source is null since the
    // deletion above, and x, already in slot 1 of the target, stays there.
    source.MoveChangeViews(&target);
    EXPECT_EQ(target.IndexOfChangeView(&x), 1);
    EXPECT_EQ(target.IndexOfChangeView(&y), 0);
    EXPECT_EQ(target.IndexOfChangeView(&w), 3);
    EXPECT_EQ(y.GetDataSource(), &target);
    EXPECT_EQ(w.GetDataSource(), &target);
    EXPECT_EQ(source.IndexOfChangeView(&y), -1);
    EXPECT_EQ(source.IndexOfChangeView(&w), -1);
    target.RemoveAllChangeViews(false);
    EXPECT_EQ(y.GetDataSource(), nullptr);
    EXPECT_EQ(w.GetDataSource(), nullptr);
}

TEST(ChangeViewTest, DestroyingTheSourceUnbindsWithoutDeleting)
{
    int deletions = 0;
    CNotifyChangeView v(nullptr, &deletions), w(nullptr, &deletions);
    {
        CKsDataSource source;
        source.SetChangeView(&v, 0);
        // Leaves slot 1 null, so the destructor of the source also meets an empty slot.
        source.SetChangeView(&w, 2);
    }
    // The source is gone, but v and w still exist, so a count of 0 shows that the source did not
    // delete them.
    EXPECT_EQ(v.GetDataSource(), nullptr);
    EXPECT_EQ(w.GetDataSource(), nullptr);
    EXPECT_EQ(deletions, 0);
}

// Detach ------------------------------------------------------------------------------------------

TEST(DetachTest, DetachRunsOnceAndTellsWhetherTheDocumentCloses)
{
    struct Row {
        const char* name;
        int mode;
        CNotifyLog expected;
    };
    const Row rows[] = {
        {"no operation", ksModeNone, {"children", "detach"}},
        {"reading", ksModeReading, {"children", "detach"}},
        {"saving", ksModeSaving, {"children", "detach"}},
        {"closing", ksModeClosing, {"children", "detach closing"}},
        {"undoing", ksModeUndoing, {"children", "detach closing"}},
        {"save command", ksModeSaveCommand, {"children", "detach"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNotifySource source;
        g_nOperationMode = row.mode;
        source.Detach();
        // The second call finds the source already detached and adds nothing to the log.
        source.Detach();
        // The mode is global and these tests have no fixture to reset it, so it is put back before
        // the source is destroyed.
        g_nOperationMode = ksModeNone;
        EXPECT_EQ(source.log, row.expected);
        EXPECT_TRUE(source.IsDetached());
    }
}

TEST(DetachTest, AttachClearsTheFlagsUnlessBeingReplaced)
{
    CNotifySource source;
    source.SetSourceFlag(CKsDataSource::flagDying, true);
    source.Detach();
    // Clears both the dying and the detached flag, which is why the next Detach runs its steps
    // again and the log holds them twice.
    source.OnAttach(false);
    EXPECT_EQ(source.GetSourceFlags(), 0);
    source.Detach();
    EXPECT_EQ(source.log, (CNotifyLog{"children", "detach", "children", "detach"}));

    source.SetSourceFlag(CKsDataSource::flagReplacing, true);
    // The detached flag from the second Detach and the replacing flag set above both outlast this
    // attach.
    source.OnAttach(true);
    EXPECT_EQ(source.GetSourceFlags(), CKsDataSource::flagDetached | CKsDataSource::flagReplacing);
}
