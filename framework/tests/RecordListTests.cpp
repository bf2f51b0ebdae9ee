/*
 * Exercises CKsRecordList from the outside: index lookup and its cached position, insertion,
 * removal, sorting, search, replacement with undo, and the end of a list. Small subclasses at the
 * top log calls or change an answer and otherwise fall back on the base class, so the list under
 * test runs its normal path. The fixture adds a logging view to the document and offers helpers
 * that fill a list or make one that a test may destroy. Expected results come from plain walks
 * along the position links, because an index lookup would move the very cache being examined. Many
 * tests run a table of rows and rebuild the list for each row, so that state from one row does not
 * reach the next.
 */
#include "FrameworkFixture.h"

#include "KsSpreadInfo.h"
#include "KsUpdateHints.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>

// A test record that may refuse to leave its list, remembers the list it was attached to, logs
// how it was attached, may keep some calculation-state bits, and reports what its destructor
// still sees of its former list.
class CListTestRecord : public CTestRecord {
public:
    // Runs before the base class destructors, so the record is still whole when it asks its former
    // list about itself. The list must be able to answer IndexOf and GetCount at this point, even
    // when it is itself being destroyed.
    ~CListTestRecord() override
    {
        if (seenAtDeath && former)
            seenAtDeath->push_back({former->IndexOf(this), former->GetCount()});
    }
    // A set refuse flag decides alone; otherwise the base class still has its say and may also
    // answer no.
    bool CanRemoveFromList(int index, unsigned flags, CKsDataDestination* destination) override
    {
        return !refuse && CTestRecord::CanRemoveFromList(index, flags, destination);
    }
    // Relies on the list having set the owner before it calls OnAttach; former would stay null
    // otherwise. The pointer is copied here because GetOwnerList no longer names the list once the
    // record has left it.
    void OnAttach(bool reading) override
    {
        attached.push_back(reading);
        former = GetOwnerList();
        CTestRecord::OnAttach(reading);
    }
    // Only the question about the record as a whole, id -1, is overridden. A keepMask of 0 is a
    // real answer, keep no bits, which is why "not set" is negative; single fields still get the
    // base class answer.
    unsigned GetFieldStateMask(int id) override
    {
        return id == -1 && keepMask >= 0 ? static_cast<unsigned>(keepMask) : CTestRecord::GetFieldStateMask(id);
    }

    bool refuse = false;
    int keepMask = -1;   // the bits the record as a whole keeps; -1: as its list says
    // Gets one entry per OnAttach call, so comparing it with a one-element vector also proves that
    // the record was attached exactly once.
    std::vector<bool> attached;
    // Not owned and never cleared. It may be followed only while that list still exists, which
    // includes the time the list spends deleting its own records.
    CKsRecordList* former = nullptr;
    std::vector<std::pair<int, int>>* seenAtDeath = nullptr;   // (IndexOf, count) of the former list
};

// A class without an input field: its only field is a calculated result.
class CListTestResultRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CListTestResultRecord)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override { AddFloatField(pDX, &m_result, 1, 0, 0x2, "%.1f"); }
    float m_result = 0;
};

KS_IMPLEMENT_SERIAL(CListTestResultRecord, CKsRecord, 510)

// A record whose child list asks it for records, logging each request.
class CListTestOwner : public CTestRoot {
public:
    struct Request {
        CKsRecordList* list;
        int typeValue;
        int fieldId;
    };
    // The request is logged before the decision, so a refused request is counted too. With
    // offerNone set the list gets null and has to give up the insertion.
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        requests.push_back({list, typeValue, fieldId});
        return offerNone ? nullptr : CTestRoot::CreateListRecord(list, typeValue, fieldId);
    }
    std::vector<Request> requests;
    bool offerNone = false;
};

// A list that logs its removal notifications.
class CListTestList : public CKsRecordList {
public:
    // Logs the range as the list reports it, then lets the base class do its part so that bindings
    // are still served.
    void OnRemoved(int first, int count, unsigned flags, CKsDataDestination* destination) override
    {
        removed.push_back({first, count});
        CKsRecordList::OnRemoved(first, count, flags, destination);
    }
    std::vector<std::pair<int, int>> removed;
};

// A binding that counts order changes and replacements of its main source by another class.
class CListTestBinding : public CKsSpreadInfo {
public:
    // Counts first and then passes the call on, so the binding behaves as an ordinary one. Neither
    // counter is reset, so a test with several calls compares running totals.
    void OnOrderChanged(CKsRecordList* list) override
    {
        ++orderChanges;
        CKsSpreadInfo::OnOrderChanged(list);
    }
    void OnMainSourceReplaced(CKsRecord* newRecord, CKsRecordList* list) override
    {
        ++sourceReplaced;
        CKsSpreadInfo::OnMainSourceReplaced(newRecord, list);
    }
    int orderChanges = 0;
    int sourceReplaced = 0;
};

namespace {

// Takes a snapshot of the record pointers in list order. The records stay owned by the list, so
// the pointers of removed records must not be followed afterwards.
std::vector<CKsRecord*> Contents(const CKsRecordList& list)
{
    std::vector<CKsRecord*> records;
    for (KsPosition pos = list.GetHeadPosition(); pos; pos = pos->next)
        records.push_back(CKsRecordList::GetAt(pos));
    return records;
}

// The position of an index by a plain walk from the head, leaving the list's cache alone.
KsPosition Walk(const CKsRecordList& list, int index)
{
    // An index past the end runs into null and gives null. A negative index never enters the loop
    // and gives the head, unlike FindIndex, which finds nothing there; callers therefore pass
    // indexes from 0.
    KsPosition pos = list.GetHeadPosition();
    while (pos && index-- > 0)
        pos = pos->next;
    return pos;
}

// After Fill the int field equals the original index, so this reads as the list of survivors:
// removing records 1 and 2 of four gives {0, 3}.
std::vector<int> IntsOf(const CKsRecordList& list)
{
    std::vector<int> values;
    for (CKsRecord* record : Contents(list))
        values.push_back(record->GetFieldInt(tfInt));
    return values;
}

// Makes the binding show the source and also registers it as a watcher of the int field. The
// removal tests depend on this: an unwatched list does not report a range taken from its middle.
void Watch(CKsSpreadInfo& binding, CKsDataSource* source)
{
    binding.SetMainSource(source);
    source->AddFieldWatch(tfInt, &binding, 0);
}

} // namespace

class RecordListTest : public FrameworkTest {
protected:
    // The base class must be set up first, and the view joins the document before any test body
    // runs.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        doc.AddView(&view);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the view is a member of this fixture, so the document must let
        // go of it before the base class tears down.
        doc.RemoveView(&view);
        FrameworkTest::TearDown();
    }

    // Appends count records whose int field holds 0, 1, 2, ...
    std::vector<CKsRecord*> Fill(CKsRecordList& l, int count)
    {
        // The returned pointers are for comparison and field access; the list owns the records and
        // deletes them on removal.
        std::vector<CKsRecord*> made;
        for (int i = 0; i < count; ++i) {
            auto* record = new CTestRecord;
            l.AddTail(record);
            // Set after AddTail, so the number stands whatever the insertion itself writes into
            // the fields.
            record->SetFieldInt(i, tfInt);
            made.push_back(record);
        }
        return made;
    }

    // An owned child list of the root that a test may destroy.
    CKsRecordList* AddOwnedList()
    {
        // Marked as owned before it is handed to the root, so that RemoveChildList destroys the
        // list together with its records. A test must not touch the pointer after that call.
        auto* owned = new CKsRecordList;
        owned->SetOwned(true);
        root->AddChildList(owned);
        return owned;
    }

    // Collects the messages that the document sends to its views. Tests clear it just before the
    // call they measure, since filling a list may send messages as well.
    LogView view;
};

// Index cache ---------------------------------------------------------------------------------------

using RecordListCacheTest = RecordListTest;

TEST_F(RecordListCacheTest, LastIndexFromAHeadCacheIsReachedFromTheTail)
{
    std::vector<CKsRecord*> records = Fill(*list, 6);
    // Puts the cache at the head, as far as possible from the index asked for next: index 5 of six
    // records is five steps from the cache but is the tail itself.
    ASSERT_EQ(list->FindIndex(0), list->GetHeadPosition());
    ASSERT_EQ(list->GetCachedIndex(), 0);

    EXPECT_EQ(list->FindIndex(5), list->GetTailPosition());
    EXPECT_EQ(list->GetCachedPosition(), list->GetTailPosition());
    EXPECT_EQ(list->GetCachedIndex(), 5);

    // Nothing found leaves the cache where it was.
    EXPECT_EQ(list->FindIndex(6), nullptr);
    EXPECT_EQ(list->FindIndex(-1), nullptr);
    EXPECT_EQ(list->GetCachedIndex(), 5);
    // One step back from the cached index 5. It would give the wrong record if the failed lookups
    // above had disturbed the position and its index.
    EXPECT_EQ(list->GetRecord(4), records[4]);
}

TEST_F(RecordListCacheTest, RemovalMovesTheCacheToTheHeadOrLowersIt)
{
    struct Row {
        const char* name;
        int cachedAt;      // the index looked up before the removal
        int removeAt;      // removed through its position, so the cache is not moved first
        int cachedIndex;   // afterwards
        int cachedRecord;  // the original index of the record the cache names afterwards
    };
    // Example for "below the cache": the cache stands on record 3, record 1 goes, so record 3 now
    // has index 2 and the cache must say 2 while still naming record 3. When the cached record
    // itself goes, the cache cannot keep its position and falls back to index 0.
    const Row rows[] = {
        {"the cached record: back to the head", 2, 2, 0, 0},
        {"the cached record at the tail", 4, 4, 0, 0},
        {"below the cache: one lower", 3, 1, 2, 3},
        {"the head below the cache", 3, 0, 2, 3},
        {"above the cache: unchanged", 1, 3, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list->RemoveAll();
        std::vector<CKsRecord*> records = Fill(*list, 5);
        // Sets the cache to a known place, whatever filling the list left in it.
        list->FindIndex(row.cachedAt);
        // Walk finds the position without an index lookup. FindIndex would move the cache to
        // removeAt first, and then every row would test the removal of the cached record.
        list->RemoveAt(Walk(*list, row.removeAt), 0, nullptr);
        EXPECT_EQ(list->GetCachedIndex(), row.cachedIndex);
        // Must hold before GetAt follows the position on the next line, so a failure ends the test
        // here.
        ASSERT_NE(list->GetCachedPosition(), nullptr);
        EXPECT_EQ(CKsRecordList::GetAt(list->GetCachedPosition()), records[row.cachedRecord]);
    }
    list->RemoveAll();
    // An empty list and a cache at the head both report index 0; only the position tells them
    // apart.
    EXPECT_EQ(list->GetCachedPosition(), nullptr) << "an empty list caches nothing";
    EXPECT_EQ(list->GetCachedIndex(), 0);
}

// Random insertions, removals, sorts and accesses against a vector: after every step the list
// holds what the vector holds, the cache names the record at its index, and every index lookup
// finds what a plain walk finds. Watched, insertions also move the cache.
TEST_F(RecordListCacheTest, IndexAccessAgreesWithAPlainWalkAfterEveryStep)
{
    // Two modes times three seeds give six runs of 400 steps. The seeds are fixed so that a
    // failing step comes up again in the next run with the same standard library.
    for (bool watched : {false, true}) {
        for (unsigned seed : {11u, 23u, 37u}) {
            SCOPED_TRACE(std::string(watched ? "watched" : "not watched") + ", seed " + std::to_string(seed));
            list->RemoveAll();
            // Lives inside the loop, so a binding that watches the list is gone before the next
            // run starts.
            CKsSpreadInfo binding;
            if (watched)
                Watch(binding, list);
            std::mt19937 rng(seed);
            auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
            std::vector<CKsRecord*> model;
            // Gives the new record a sort key from 0 to 4. With so few values equal keys are
            // frequent, and the sort steps then also check that ties keep their order.
            auto made = [&](KsPosition pos) {
                CKsRecord* record = CKsRecordList::GetAt(pos);
                record->SetFieldInt(pick(0, 4), tfInt);
                return record;
            };
            for (int step = 0; step < 400; ++step) {
                const int n = static_cast<int>(model.size());
                // Operations 0 to 5 insert, 6 to 9 remove, 10 reads a run of indexes and 11 sorts.
                int op = pick(0, 11);
                // With 25 records an insertion 0 to 5 becomes 6 to 11, that is a removal, a run or
                // a sort. The list therefore never grows beyond 25.
                if (n > 24 && op < 6)
                    op += 6;   // keep the list short enough to reach every walk
                // Operations from 4 on, apart from 6, pick an index from 0 to n - 1, which is an
                // invalid range when n is 0. Operations 0 to 3 work on an empty list and are left
                // as they are.
                if (n == 0 && op >= 4)
                    op = 1;
                std::string what;
                switch (op) {
                case 0:
                    what = "AddHead";
                    model.insert(model.begin(), made(list->AddHead(nullptr)));
                    break;
                case 1:
                    what = "AddTail";
                    model.push_back(made(list->AddTail(nullptr)));
                    break;
                case 2: {
                    // Reaches one step outside the list at both ends. A negative index goes to the
                    // head and one past the end to the tail: with n = 3, index 4 becomes min(4, 3)
                    // = 3, the end of the vector.
                    int i = pick(-1, n + 1);
                    what = "InsertAtIndex " + std::to_string(i);
                    KsPosition pos = list->InsertAtIndex(i, nullptr);
                    model.insert(model.begin() + (i < 0 ? 0 : std::min(i, n)), made(pos));
                    break;
                }
                case 3: {
                    int i = pick(-1, n + 1);
                    what = "InsertAfterIndex " + std::to_string(i);
                    KsPosition pos = list->InsertAfterIndex(i, nullptr);
                    // The new record comes one place after i, limited to the end: with n = 3,
                    // index 1 gives 2 and index 4 gives min(5, 3) = 3. Index -1 means the head.
                    model.insert(model.begin() + (i < 0 ? 0 : std::min(i + 1, n)), made(pos));
                    break;
                }
                case 4: {
                    int i = pick(0, n - 1);
                    what = "InsertBefore " + std::to_string(i);
                    // The position comes from Walk, so the list has to correct a cache that still
                    // stands where an earlier step left it, before or after the insertion point.
                    model.insert(model.begin() + i, made(list->InsertBefore(Walk(*list, i), nullptr)));
                    break;
                }
                case 5: {
                    int i = pick(0, n - 1);
                    what = "InsertAfter " + std::to_string(i);
                    model.insert(model.begin() + i + 1, made(list->InsertAfter(Walk(*list, i), nullptr)));
                    break;
                }
                case 6: {
                    // Both -1 and n lie outside the list. The removal must then do nothing, which
                    // is why the model is changed only for a valid index.
                    int i = pick(-1, n);
                    what = "RemoveAtIndex " + std::to_string(i);
                    list->RemoveAtIndex(i);
                    if (i >= 0 && i < n)
                        model.erase(model.begin() + i);
                    break;
                }
                case 7: {
                    // i is initialised before count, so count can be limited to what is left from
                    // i on. The range never passes the end here; a count that is too large is
                    // covered by the range removal test.
                    int i = pick(0, n - 1), count = pick(1, n - i);
                    what = "RemoveRangeAt " + std::to_string(i) + "+" + std::to_string(count);
                    list->RemoveRangeAt(i, count);
                    model.erase(model.begin() + i, model.begin() + i + count);
                    break;
                }
                case 8: {
                    int i = pick(0, n - 1);
                    what = "RemoveAt position " + std::to_string(i);
                    // Same effect as removal by index, but without an index lookup that would
                    // first bring the cache to the record.
                    list->RemoveAt(Walk(*list, i), 0, nullptr);
                    model.erase(model.begin() + i);
                    break;
                }
                case 9: {
                    int i = pick(0, n - 1), count = pick(1, n - i);
                    what = "RemoveRange position " + std::to_string(i) + "+" + std::to_string(count);
                    list->RemoveRange(Walk(*list, i), count, 0, nullptr);
                    model.erase(model.begin() + i, model.begin() + i + count);
                    break;
                }
                case 10: {
                    // A sequential run either way, as a table scrolls.
                    int from = pick(0, n - 1), to = pick(0, n - 1);
                    what = "run " + std::to_string(from) + ".." + std::to_string(to);
                    // Stops before to, so 2..5 reads 2, 3 and 4, and equal ends read nothing.
                    // Neighbouring lookups one after the other test a cache that moves a single
                    // step in either direction.
                    for (int i = from; i != to; i += (to > from ? 1 : -1))
                        ASSERT_EQ(list->GetRecord(i), model[i]) << "step " << step << ": " << what << " at " << i;
                    break;
                }
                default: {
                    const bool ascending = pick(0, 1) == 1;
                    what = ascending ? "Sort ascending" : "Sort descending";
                    list->Sort(tfInt, ascending);
                    // Both directions use a strict comparison in a stable sort, so records with
                    // equal keys keep their present order either way. Turning an ascending result
                    // around would reverse the ties and disagree with the list.
                    std::stable_sort(model.begin(), model.end(), [&](CKsRecord* a, CKsRecord* b) {
                        return ascending ? a->GetFieldInt(tfInt) < b->GetFieldInt(tfInt)
                                         : a->GetFieldInt(tfInt) > b->GetFieldInt(tfInt);
                    });
                    break;
                }
                }
                const int size = static_cast<int>(model.size());
                // Compared through a plain walk, which leaves the cache as the operation left it.
                // It is an assertion because later steps mean nothing once list and model differ.
                ASSERT_EQ(Contents(*list), model) << "step " << step << ": " << what;
                // The first round examines the cache as the operation left it, the later rounds as
                // the lookup just before left it.
                for (int k = 0; k < 4; ++k) {
                    if (KsPosition cached = list->GetCachedPosition()) {
                        const int at = list->GetCachedIndex();
                        // Checked before model is indexed with it on the next line.
                        ASSERT_TRUE(at >= 0 && at < size) << "step " << step << ": " << what << ", cached " << at;
                        ASSERT_EQ(CKsRecordList::GetAt(cached), model[at]) << "step " << step << ": " << what;
                    }
                    // Covers one index before the list and one after it, where GetRecord must give
                    // null. For an empty list both possible picks are such indexes.
                    const int i = pick(-1, size);
                    ASSERT_EQ(list->GetRecord(i), i >= 0 && i < size ? model[i] : nullptr)
                        << "step " << step << ": " << what << ", then index " << i;
                }
            }
        }
    }
}

// Insertion -----------------------------------------------------------------------------------------

using RecordListInsertTest = RecordListTest;

TEST_F(RecordListInsertTest, NullRecordIsMadeByTheOwnerWithMinusOneMinusOne)
{
    auto* owner = new CListTestOwner;
    list->AddTail(owner);
    CKsRecordList& children = owner->m_list;
    // The same list seen through its base class, whose index-based insertion calls must end in the
    // same request to the owner.
    CKsDataSource& source = children;
    struct Row {
        const char* name;
        std::function<KsPosition()> insert;
        int at;
    };
    // The expected index assumes the three records put in by Fill. For example,
    // InsertAfterIndex(0) gives 1, while InsertAt(1, false) places the record after index 1 and
    // gives 2.
    const Row rows[] = {
        {"AddHead", [&] { return children.AddHead(nullptr); }, 0},
        {"AddTail", [&] { return children.AddTail(nullptr); }, 3},
        {"InsertBefore", [&] { return children.InsertBefore(Walk(children, 1), nullptr); }, 1},
        {"InsertAfter", [&] { return children.InsertAfter(Walk(children, 1), nullptr); }, 2},
        {"InsertAtIndex", [&] { return children.InsertAtIndex(2, nullptr); }, 2},
        {"InsertAfterIndex", [&] { return children.InsertAfterIndex(0, nullptr); }, 1},
        {"data source, before an index", [&] { return source.InsertAt(1, true, 0, nullptr); }, 1},
        {"data source, after an index", [&] { return source.InsertAt(1, false, 0, nullptr); }, 2},
        {"data source, at the head", [&] { return source.Add(false, 0, nullptr); }, 0},
        {"data source, at the tail", [&] { return source.Add(true, 0, nullptr); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        children.RemoveAll();
        Fill(children, 3);
        // Cleared after filling, so that the one request expected below can only come from the
        // insertion of this row.
        owner->requests.clear();
        KsPosition made = row.insert();
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(owner->requests.size(), 1u);
        EXPECT_EQ(owner->requests[0].list, &children);
        EXPECT_EQ(owner->requests[0].typeValue, -1);
        EXPECT_EQ(owner->requests[0].fieldId, -1);
        EXPECT_EQ(children.GetCount(), 4);
        EXPECT_EQ(children.GetIndexOfPosition(made), row.at);
        EXPECT_EQ(CKsRecordList::GetAt(made)->GetOwnerList(), &children);
        EXPECT_FLOAT_EQ(CKsRecordList::GetAt(made)->GetFieldFloat(tfFloat), 1.5f) << "defaults applied";
    }

    // The list still holds the four records of the last row. A refused request must leave that
    // count alone and return a null position instead of adding an empty entry.
    owner->offerNone = true;
    EXPECT_EQ(children.AddTail(nullptr), nullptr) << "the owner has no record to give";
    EXPECT_EQ(children.GetCount(), 4);
}

TEST_F(RecordListInsertTest, InsertRecordAtPutsARecordBackWithoutDefaultsOrSubLists)
{
    struct Row {
        const char* name;
        int index;
        int mode;
        int at;
        bool reading;   // what OnAttach is told
    };
    // With three records, index 3 and index 9 both end at the tail and -1 at the head, so a record
    // can be put back even when its old index no longer fits. Only the undo mode makes OnAttach
    // report reading.
    const Row rows[] = {
        {"inside the list", 1, ksModeNone, 1, false},
        {"at the count: the tail", 3, ksModeNone, 3, false},
        {"past the end: the tail", 9, ksModeNone, 3, false},
        {"negative: the head", -1, ksModeNone, 0, false},
        {"during an undo step", 1, ksModeUndoing, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list->RemoveAll();
        Fill(*list, 3);
        auto* record = new CListTestRecord;
        record->SetDocument(&doc);
        // Differs from the 1.5 that a record gets when defaults are applied, so a surviving 9.0
        // shows that they were not.
        record->m_float = 9.0f;
        record->m_text = "Gammel";
        {
            // The mode applies only inside these braces, so the checks below run in the normal
            // mode again.
            KsOperationModeScope mode(row.mode);
            list->InsertRecordAt(row.index, record, 0, nullptr);
        }
        EXPECT_EQ(list->GetCount(), 4);
        EXPECT_EQ(list->IndexOf(record), row.at);
        EXPECT_EQ(record->GetOwnerList(), list);
        EXPECT_FLOAT_EQ(record->m_float, 9.0f) << "no defaults";
        EXPECT_EQ(record->m_text, "Gammel");
        EXPECT_FALSE(record->IsInitialised()) << "no sub-lists made";
        EXPECT_EQ(record->attached, std::vector<bool>{row.reading});
    }
}

// After every insertion and before every removal the document is marked modified and keeps only
// the calculation-state bits that the record as a whole keeps.
TEST_F(RecordListInsertTest, MembershipChangeMarksModifiedAndReducesTheCalculationState)
{
    struct Row {
        const char* name;
        std::function<CKsRecord*()> make;
        bool notifyChanges;
        bool modified;
        int state;   // after the insertion and after the removal, from 0x7
    };
    // The state after a change is the old state masked with the bits the record keeps: 0x7 & 0x5 =
    // 0x5, and a record that keeps none leaves 0. With notifications off neither the state nor the
    // modified flag may move.
    const Row rows[] = {
        {"record of a plain list: every result goes stale", [] { return new CTestRecord; }, true, true, 0},
        {"record that keeps bits 0x5",
         [] {
             auto* record = new CListTestRecord;
             record->keepMask = 0x5;
             return record;
         },
         true, true, 0x5},
        {"class that keeps the calculation state", [] { return new CTestKeepRecord; }, true, true, 0x7},
        {"class without an input field", [] { return new CListTestResultRecord; }, true, true, 0x7},
        {"notifications off", [] { return new CTestRecord; }, false, false, 0x7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Nobody owns the record until AddTail. After the removal further down it is deleted and
        // must not be used again.
        CKsRecord* record = row.make();

        doc.SetCalcState(0x7);
        doc.SetModifiedFlag(false);
        g_bNotifyChanges = row.notifyChanges;
        list->AddTail(record);
        // A global switch, so it is turned on again right after the call and before the checks;
        // left off, it would silence the rest of this test and the tests after it.
        g_bNotifyChanges = true;
        EXPECT_EQ(doc.IsModified(), row.modified) << "insertion";
        EXPECT_EQ(doc.GetCalcState(), row.state) << "insertion";

        // The insertion has changed both values, so they are reset to let the removal be judged on
        // its own.
        doc.SetCalcState(0x7);
        doc.SetModifiedFlag(false);
        g_bNotifyChanges = row.notifyChanges;
        list->RemoveAtIndex(list->IndexOf(record));
        g_bNotifyChanges = true;
        EXPECT_EQ(doc.IsModified(), row.modified) << "removal";
        EXPECT_EQ(doc.GetCalcState(), row.state) << "removal";
    }
}

// Removal -------------------------------------------------------------------------------------------

using RecordListRemoveTest = RecordListTest;

TEST_F(RecordListRemoveTest, RangeRemovalTellsOnceForTheRange)
{
    struct Row {
        const char* name;
        int first;
        int count;
        bool watched;
        std::vector<std::pair<int, int>> removed;   // OnRemoved (first, count) calls
        std::vector<int> left;
    };
    // The third and fourth rows show that a range is reported once, with its size, and not record
    // by record. A count of 9 on four records is reported as 4, the number really removed.
    const Row rows[] = {
        {"the whole list from the head", 0, 4, false, {{0, 4}}, {}},
        {"more than the list from the head", 0, 9, false, {{0, 4}}, {}},
        {"part of the list from the head", 0, 2, false, {{0, 2}}, {2, 3}},
        {"from the middle, watched", 1, 2, true, {{1, 2}}, {0, 3}},
        {"from the middle, unwatched: nobody to tell", 1, 2, false, {}, {0, 3}},
        {"a single record", 2, 1, false, {{2, 1}}, {0, 1, 3}},
    };
    CListTestList l;
    root->AddChildList(&l);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        l.RemoveAll();
        Fill(l, 4);
        // A new binding per row, because the unwatched row that follows the watched one needs a
        // list that nobody watches.
        CKsSpreadInfo binding;
        if (row.watched)
            Watch(binding, &l);
        // Emptying the list at the start of the row may be logged too, so the log is cleared last.
        l.removed.clear();
        l.RemoveRangeAt(row.first, row.count);
        EXPECT_EQ(l.removed, row.removed);
        EXPECT_EQ(IntsOf(l), row.left);
    }
}

TEST_F(RecordListRemoveTest, DataSourceIndexFormsBracketTheRemovalWithBulkMessages)
{
    using Message = std::tuple<KsViewMsg, std::uintptr_t, std::intptr_t>;
    struct Row {
        const char* name;
        std::function<void(CKsDataSource&)> remove;
        std::vector<int> left;
    };
    const Row rows[] = {
        {"RemoveAt", [](CKsDataSource& s) { s.RemoveAt(1, 0, nullptr); }, {0, 2, 3}},
        {"RemoveRange", [](CKsDataSource& s) { s.RemoveRange(0, 2, 0, nullptr); }, {2, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list->RemoveAll();
        Fill(*list, 4);
        // With no state bits set the removal has none to take away, which leaves only the messages
        // of the removal itself to compare.
        doc.SetCalcState(0);
        view.messages.clear();
        row.remove(*list);
        std::vector<Message> got;
        for (const auto& m : view.messages)
            got.emplace_back(m.id, m.wParam, m.lParam);
        // Comparing whole vectors fixes the order as well as the content: the refresh has to lie
        // between the two bulk messages, and no further message may appear.
        EXPECT_EQ(got, (std::vector<Message>{{KsViewMsg::bulkChangeBegins, 1, 8},
                                             {KsViewMsg::refresh, 1, 0},
                                             {KsViewMsg::bulkChangeEnded, 1, 8}}));
        EXPECT_EQ(IntsOf(*list), row.left);
    }
}

// Sorting -------------------------------------------------------------------------------------------

using RecordListSortTest = RecordListTest;

TEST_F(RecordListSortTest, CompareRecordsByTheValueOfEachFieldType)
{
    // The four records get the indexes 0 to 3 in the order they are made. The reference rows
    // depend on first having index 2 and second having index 3.
    CTestRecord* a = AddRecord();
    CTestRecord* b = AddRecord();
    CTestRecord* first = AddRecord();
    CTestRecord* second = AddRecord();
    // The next float after 1.0. Comparing with a tolerance, or turning the difference into an int,
    // would call the two equal.
    const float one = 1.0f, justAboveOne = std::nextafter(1.0f, 2.0f);
    // Returns a function that stores the pair when its row runs, since the rows share a and b and
    // would overwrite each other's values if set at once.
    auto texts = [=](const char* x, const char* y) {
        return std::function<void()>([=] { a->SetFieldString(x, tfText), b->SetFieldString(y, tfText); });
    };
    auto targets = [=](CKsRecord* x, CKsRecord* y) {
        return std::function<void()>([=] { a->SetFieldRecord(x, tfRef), b->SetFieldRecord(y, tfRef); });
    };
    struct Row {
        const char* name;
        int id;
        std::function<void()> set;
        int expected;   // a against b
    };
    // The values are chosen against tempting shortcuts. Byte 200 read as signed is -56 and would
    // come before 3. Subtracting -5 from the largest int, or 1 from the smallest, overflows and
    // can turn the sign. The Norwegian letter begins with byte 0xC3, which is above the 0x7A of z
    // only when bytes are compared unsigned.
    const Row rows[] = {
        {"byte by unsigned value", tfByte, [&] { a->SetFieldByte(200, tfByte), b->SetFieldByte(3, tfByte); }, 1},
        {"bool", tfBool, [&] { a->SetFieldBool(0, tfBool), b->SetFieldBool(1, tfBool); }, -1},
        {"the largest int after -5", tfInt, [&] { a->SetFieldInt(2147483647, tfInt), b->SetFieldInt(-5, tfInt); }, 1},
        {"the smallest int before 1", tfInt,
         [&] { a->SetFieldInt(std::numeric_limits<std::int32_t>::min(), tfInt), b->SetFieldInt(1, tfInt); }, -1},
        {"equal longs", tfLong, [&] { a->SetFieldLong(10, tfLong), b->SetFieldLong(10, tfLong); }, 0},
        {"float by value", tfFloat, [&] { a->SetFieldFloat(0.25f, tfFloat), b->SetFieldFloat(-0.5f, tfFloat); }, 1},
        {"floats one step apart", tfFloat,
         [&] { a->SetFieldFloat(one, tfFloat), b->SetFieldFloat(justAboveOne, tfFloat); }, -1},
        {"text byte-wise: capitals first", tfText, texts("B", "a"), -1},
        {"text byte-wise: a Norwegian letter after z", tfText, texts("\xC3\xB8", "z"), 1},
        {"text: a prefix first", tfText, texts("Bjelke", "Bjelke 2"), -1},
        {"equal text", tfText, texts("S\xC3\xB8yle", "S\xC3\xB8yle"), 0},
        {"no target before a target", tfRef, targets(nullptr, first), -1},
        {"no target on both", tfRef, targets(nullptr, nullptr), 0},
        {"the same target", tfRef, targets(second, second), 0},
        {"by the targets' indexes", tfRef, targets(second, first), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.set();
        EXPECT_EQ(CKsRecordList::CompareRecords(a, b, row.id), row.expected);
        // Swapping the records must turn the sign and keep 0 as 0; a sort cannot work with a
        // comparison that contradicts itself.
        EXPECT_EQ(CKsRecordList::CompareRecords(b, a, row.id), -row.expected);
    }
}

TEST_F(RecordListSortTest, EqualKeysKeepTheirOrderBothWays)
{
    const int keys[] = {2, 1, 2, 1, 2};
    for (int i = 0; i < 5; ++i) {
        CTestRecord* record = AddRecord();
        record->SetFieldInt(keys[i], tfInt);
        // The letters a to e mark the original order, so equal keys can be told apart in the
        // result.
        record->SetFieldString(std::string(1, static_cast<char>('a' + i)), tfText);
    }
    auto tags = [&] {
        std::string text;
        for (CKsRecord* record : Contents(*list))
            text += record->GetFieldString(tfText);
        return text;
    };
    CListTestBinding binding;
    Watch(binding, list);

    // Keys 1 belong to b and d, keys 2 to a, c and e, which gives "bdace". The descending sort
    // starts from that result and moves the 2s in front with both groups intact, "acebd"; simply
    // reversing the list would give "ecadb".
    list->Sort(tfInt, true);
    EXPECT_EQ(tags(), "bdace");
    list->Sort(tfInt, false);
    EXPECT_EQ(tags(), "acebd");
    EXPECT_EQ(binding.orderChanges, 2);
}

TEST_F(RecordListSortTest, OneRecordStaysButTheBindingsAreTold)
{
    CTestRecord* only = AddRecord();
    CListTestBinding binding;
    Watch(binding, list);

    // One record cannot change place, yet a sort with at least one key still reports to the
    // bindings. The counts add up over the calls.
    list->Sort(tfInt, true);
    EXPECT_EQ(binding.orderChanges, 1);
    list->SortByFields({tfInt, tfText}, {1, 0});
    EXPECT_EQ(binding.orderChanges, 2);
    list->SortByFields({}, {});
    EXPECT_EQ(binding.orderChanges, 2) << "no keys: nothing at all";
    EXPECT_EQ(Contents(*list), std::vector<CKsRecord*>{only});
}

// Each further key sorts only the runs that are equal on every key before it.
TEST_F(RecordListSortTest, SortByFieldsSortsTheRunsOfEqualEarlierKeys)
{
    struct Values {
        int i;
        int l;
        const char* text;
    };
    const Values values[] = {{2, 5, "b"}, {1, 5, "a"}, {2, 4, "c"}, {1, 5, "c"}, {2, 5, "a"}, {1, 5, "b"}};
    struct Row {
        const char* name;
        std::vector<int> ids;
        // Belongs to ids by position: nonzero sorts that key ascending, 0 descending.
        std::vector<int> ascending;
        std::vector<int> order;   // original indexes
    };
    // First row: int puts records 1, 3, 5 before 0, 2, 4, then text descending orders the runs as
    // 3, 5, 1 and 2, 0, 4. Second row: among the records with int 2, long descending puts 0 and 4
    // before 2, and text then orders only those two as 4, 0.
    const Row rows[] = {
        {"int ascending, text descending", {tfInt, tfText}, {1, 0}, {3, 5, 1, 2, 0, 4}},
        {"int ascending, long descending, text ascending", {tfInt, tfLong, tfText}, {1, 0, 1}, {1, 5, 3, 4, 0, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list->RemoveAll();
        std::vector<CKsRecord*> made;
        for (const Values& v : values) {
            CTestRecord* record = AddRecord();
            record->SetFieldInt(v.i, tfInt);
            record->SetFieldLong(v.l, tfLong);
            record->SetFieldString(v.text, tfText);
            made.push_back(record);
        }
        list->SortByFields(row.ids, row.ascending);
        std::vector<CKsRecord*> expected;
        // Turns the original indexes into the records made for this row, so whole lists can be
        // compared by identity.
        for (int i : row.order)
            expected.push_back(made[i]);
        EXPECT_EQ(Contents(*list), expected);
    }
}

// Search --------------------------------------------------------------------------------------------

using RecordListFindTest = RecordListTest;

TEST_F(RecordListFindTest, FindAndFindNextVisitEveryHitInOrder)
{
    struct Values {
        int i;
        const char* text;
        int stringId;
    };
    const Values values[] = {
        {3, "Bjelke", 27400}, {5, "bjelke", 27401}, {3, "S\xC3\xB8yle", 27400}, {7, "S\xC3\x98YLE", 0}};
    std::vector<CTestRecord*> r;
    for (const Values& v : values) {
        CTestRecord* record = AddRecord();
        record->SetFieldInt(v.i, tfInt);
        record->SetFieldString(v.text, tfText);
        record->SetFieldInt(v.stringId, tfStringId);
        r.push_back(record);
    }
    // Records 0 and 2 refer to record 3; records 1 and 3 refer to nothing and are the hits when
    // searching for null.
    r[0]->SetFieldRecord(r[3], tfRef);
    r[2]->SetFieldRecord(r[3], tfRef);

    // Each search in its two forms: from a start position, and advancing a position.
    struct Search {
        // A null start searches from the head. Any other start is excluded, so passing the last
        // hit gives the one after it; if it were included the loop below would find the same
        // record for ever.
        std::function<KsPosition(KsPosition)> find;
        // Carries its place in the position itself: it starts at null, moves to each hit, and a
        // null record ends the search.
        std::function<CKsRecord*(KsPosition&)> next;
    };
    // A local copy of the list pointer, so that the search functions capture it by value. They are
    // called after the helpers that build them have returned, so they hold copies of the text and
    // values too.
    CKsRecordList* const l = list;
    auto byInt = [&](int value) {
        return Search{[=](KsPosition s) { return l->FindByInt(tfInt, value, s); },
                      [=](KsPosition& p) { return l->FindNextByInt(tfInt, value, p); }};
    };
    auto byText = [&](int id, std::string text, bool caseSensitive) {
        return Search{[=](KsPosition s) { return l->FindByText(id, text, s, caseSensitive); },
                      [=](KsPosition& p) { return l->FindNextByText(id, text, p, caseSensitive); }};
    };
    auto byRecord = [&](CKsRecord* target) {
        return Search{[=](KsPosition s) { return l->FindByRecordField(tfRef, target, s); },
                      [=](KsPosition& p) { return l->FindNextByRecordField(tfRef, target, p); }};
    };
    struct Row {
        const char* name;
        Search search;
        std::vector<int> hits;
    };
    // The letter written 0xC3 0x98 is the capital of 0xC3 0xB8, so ignoring case must work beyond
    // ASCII to find both 2 and 3. The string-id row searches for the text that id 27400 stands
    // for, not the number, and so finds records 0 and 2.
    const Row rows[] = {
        {"int", byInt(3), {0, 2}},
        {"int held by nobody", byInt(4), {}},
        {"text, case-sensitive", byText(tfText, "Bjelke", true), {0}},
        {"text, any case", byText(tfText, "BJELKE", false), {0, 1}},
        {"Norwegian letters, case-sensitive", byText(tfText, "S\xC3\x98YLE", true), {3}},
        {"Norwegian letters, any case", byText(tfText, "s\xC3\xB8yle", false), {2, 3}},
        {"a string-id field by its text", byText(tfStringId, "Ja", true), {0, 2}},
        {"reference", byRecord(r[3]), {0, 2}},
        {"no reference", byRecord(nullptr), {1, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> found;
        // Each hit is the start of the next search, which must run out after the last one.
        for (KsPosition pos = row.search.find(nullptr); pos; pos = row.search.find(pos))
            found.push_back(list->GetIndexOfPosition(pos));
        EXPECT_EQ(found, row.hits) << "Find";

        std::vector<int> next;
        KsPosition pos = nullptr;
        while (CKsRecord* record = row.search.next(pos)) {
            EXPECT_EQ(CKsRecordList::GetAt(pos), record) << "the position moves to the hit";
            next.push_back(list->IndexOf(record));
        }
        EXPECT_EQ(next, row.hits) << "FindNext";
    }
}

TEST_F(RecordListFindTest, NameIsUniqueUnlessAnotherRecordHasItExactly)
{
    CTestRecord* beam = AddRecord();
    CTestRecord* column = AddRecord();
    beam->SetFieldString("Bjelke", tfText);
    column->SetFieldString("S\xC3\xB8yle", tfText);
    struct Row {
        const char* name;
        CKsRecord* record;
        const char* text;
        bool unique;
    };
    // The record passed in is left out of the comparison, so a record may keep its own name. Null
    // means that no record is left out, as for one not yet in the list. Names differing only in
    // case count as different.
    const Row rows[] = {
        {"its own name", beam, "Bjelke", true},
        {"another record's name", column, "Bjelke", false},
        {"another case", column, "bjelke", true},
        {"a new record", nullptr, "S\xC3\xB8yle", false},
        {"a new name", column, "Stag", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        EXPECT_EQ(list->IsNameUnique(row.record, tfText, row.text), row.unique);
        if (row.unique) {
            // A unique name must pass silently; the user is told only about a name that is taken.
            EXPECT_TRUE(messages.messages.empty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "Dette navnet er allerede i bruk");
            // Masked so that only the choice of buttons is compared, whatever else the type
            // carries.
            EXPECT_EQ(messages.messages[0].type & KsMb::buttonMask, unsigned(KsMb::ok));
        }
    }
}

// Replacement ---------------------------------------------------------------------------------------

using RecordListReplaceTest = RecordListTest;

TEST_F(RecordListReplaceTest, NewRecordTakesTheReferencesViewsAndBindingsOfTheOld)
{
    struct Row {
        const char* name;
        std::function<CTestRecord*()> make;
        int sourceReplaced;   // bindings told of a record of another class
        bool columns;         // only a binding that shows fields follows the record
    };
    // A binding hears of another class only if it follows the new record. Without columns it is
    // let go, so the third row expects no call although the class differs.
    const Row rows[] = {
        {"same class: re-bound", [] { return new CTestRecord; }, 0, true},
        {"another class", [] { return new CTestRecordB; }, 1, true},
        {"no columns: let go", [] { return new CTestRecordB; }, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        list->RemoveAll();
        CTestRecord* old = AddRecord();
        CTestRecord* referrer = AddRecord();
        AddRecord();
        // The only reference to the old record. It must be moved to the new one, which is why the
        // back-reference counts below are expected to be exactly 1 and 0.
        referrer->SetFieldRecord(old, tfRef);
        CKsChangeView tree;
        old->SetChangeView(&tree, 2);
        CListTestBinding binding;
        Watch(binding, old);
        if (row.columns)
            binding.SetColumn(0, tfInt, -1, nullptr);

        CTestRecord* made = row.make();
        // False means that no action has taken charge of the old record. The caller then has to
        // delete it, which the unique pointer on the next line does at the end of the row; until
        // then old can still be examined.
        EXPECT_FALSE(list->ReplaceRecord(old, made, 1, 0, tfType)) << "no action records";
        std::unique_ptr<CKsRecord> replaced(old);   // the caller's now

        // The new record stands at the same index, not at the tail; the two records after it are
        // there to show the difference.
        EXPECT_EQ(Contents(*list)[0], made);
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(made->GetOwnerList(), list);
        EXPECT_EQ(old->GetOwnerList(), nullptr);
        EXPECT_EQ(referrer->GetFieldRecord(tfRef), made);
        EXPECT_EQ(made->GetBackReferenceCount(), 1);
        EXPECT_EQ(old->GetBackReferenceCount(), 0);
        EXPECT_EQ(made->IndexOfChangeView(&tree), 2);
        EXPECT_EQ(tree.GetDataSource(), made);
        EXPECT_EQ(old->IndexOfChangeView(&tree), -1);
        EXPECT_EQ(binding.GetMainSource(), row.columns ? made : nullptr) << "never the old record";
        EXPECT_EQ(made->IsWatchedBy(&binding), row.columns);
        EXPECT_FALSE(old->IsWatchedBy(&binding));
        EXPECT_EQ(binding.sourceReplaced, row.sourceReplaced);
        EXPECT_FALSE(made->IsBeingReplaced());
        EXPECT_FALSE(old->IsBeingReplaced());
        EXPECT_EQ(made->afterNotifyCount, made->GetFieldCount()) << "every field notified";
        // The record stays in the list longer than the local tree lives, so it has to let go of
        // the tree before the tree goes out of scope.
        made->RemoveChangeView(&tree, false);
    }
}

TEST_F(RecordListReplaceTest, UndoPutsTheOldRecordObjectBackWithItsReferences)
{
    CTestRecord* old = AddRecord();
    CTestRecord* referrer = AddRecord();
    CTestRecord* target = AddRecord();
    old->SetFieldInt(7, tfInt);
    old->SetFieldRecord(target, tfRef);
    referrer->SetFieldRecord(old, tfRef);
    CKsChangeView tree;
    old->SetChangeView(&tree, 1);
    CListTestBinding binding;
    Watch(binding, old);
    binding.SetColumn(0, tfInt, -1, nullptr);

    ASSERT_TRUE(Undo()->BeginAction(27446));
    auto* made = new CTestRecordB;
    // True means that the running action has taken over the old record, which it needs for undo.
    // The test must not delete it, unlike in the case without an action.
    EXPECT_TRUE(list->ReplaceRecord(old, made, 1, 0, tfType));
    Undo()->EndAction();
    EXPECT_EQ(referrer->GetFieldRecord(tfRef), made);
    EXPECT_EQ(made->GetFieldRecord(tfRef), target) << "copied by OnReplaced";

    Undo()->Undo();
    // Compared by pointer: undo brings back the very same object, so pointers held elsewhere are
    // valid again.
    EXPECT_EQ(Contents(*list), (std::vector<CKsRecord*>{old, referrer, target}));
    EXPECT_EQ(old->GetOwnerList(), list);
    EXPECT_EQ(old->GetFieldInt(tfInt), 7);
    EXPECT_EQ(referrer->GetFieldRecord(tfRef), old);
    EXPECT_EQ(old->GetBackReferenceCount(), 1);
    EXPECT_EQ(old->GetFieldRecord(tfRef), target);
    // Old and new record both referred to target while the replacement stood. Undo has to withdraw
    // the new record's reference, or the count would be 2.
    EXPECT_EQ(target->GetBackReferenceCount(), 1) << "the replacing record no longer points at it";
    EXPECT_EQ(old->IndexOfChangeView(&tree), 1);
    EXPECT_EQ(binding.GetMainSource(), old);

    Undo()->Redo();
    // The same new object comes back as well, so it must have been kept alive while it was undone.
    EXPECT_EQ(Contents(*list)[0], made);
    EXPECT_EQ(referrer->GetFieldRecord(tfRef), made);
    EXPECT_EQ(made->IndexOfChangeView(&tree), 1);
    made->RemoveChangeView(&tree, false);
}

// Edge decisions: negative indexes, records that refuse to leave, teardown -------------------------

using RecordListEdgeTest = RecordListTest;

TEST_F(RecordListEdgeTest, NegativeIndexFindsNothingAndInsertsAtTheHead)
{
    std::vector<CKsRecord*> records = Fill(*list, 3);
    CKsDataSource& source = *list;
    EXPECT_EQ(list->FindIndex(-1), nullptr);
    EXPECT_EQ(list->GetRecord(-1), nullptr);
    EXPECT_EQ(list->GetRecord(3), nullptr);
    // None of these may remove anything. Index -1 with a count of 2 would reach record 0 if the
    // range were cut down to its valid part, but a negative start rejects the whole request.
    list->RemoveAtIndex(-1);
    list->RemoveRangeAt(-1, 2);
    source.RemoveAt(-1, 0, nullptr);
    source.RemoveRange(-2, 2, 0, nullptr);
    EXPECT_EQ(Contents(*list), records);

    struct Row {
        const char* name;
        std::function<KsPosition(CKsRecord*)> insert;
        int at;
    };
    // Unlike removal, insertion accepts indexes outside the list and moves them to the nearest
    // end: negative ones to 0, those past the end to 3, the count before the insertion.
    const Row rows[] = {
        {"before index -1", [&](CKsRecord* r) { return list->InsertAtIndex(-1, r); }, 0},
        {"after index -1", [&](CKsRecord* r) { return list->InsertAfterIndex(-1, r); }, 0},
        {"before an index past the end", [&](CKsRecord* r) { return list->InsertAtIndex(7, r); }, 3},
        {"after the last index", [&](CKsRecord* r) { return list->InsertAfterIndex(2, r); }, 3},
        {"after an index past the end", [&](CKsRecord* r) { return list->InsertAfterIndex(3, r); }, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* record = new CTestRecord;
        row.insert(record);
        EXPECT_EQ(list->IndexOf(record), row.at);
        // Takes the record out again, so that the next row also starts from the three original
        // records.
        list->RemoveAtIndex(row.at);
        EXPECT_EQ(Contents(*list), records);
    }
}

// The dying record is out of the list before its destructor runs.
TEST_F(RecordListEdgeTest, DestructorOfARemovedRecordNoLongerFindsItInTheList)
{
    struct Row {
        const char* name;
        std::function<void(CKsRecordList*)> remove;
        std::vector<std::pair<int, int>> seen;   // (IndexOf, count) seen by each destructor
        bool destroysList;
    };
    // The counts show that records leave one at a time: for a range of two, the first destructor
    // sees three records left and the second sees two. An index of -1 means the dying record was
    // already unlinked. Destroying the list must follow the same order.
    const Row rows[] = {
        {"by index", [](CKsRecordList* l) { l->RemoveAtIndex(1); }, {{-1, 3}}, false},
        {"a range", [](CKsRecordList* l) { l->RemoveRangeAt(1, 2); }, {{-1, 3}, {-1, 2}}, false},
        {"all", [](CKsRecordList* l) { l->RemoveAll(); }, {{-1, 3}, {-1, 2}, {-1, 1}, {-1, 0}}, false},
        {"the list destroyed", [&](CKsRecordList* l) { root->RemoveChildList(l); },
         {{-1, 3}, {-1, 2}, {-1, 1}, {-1, 0}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsRecordList* owned = AddOwnedList();
        std::vector<std::pair<int, int>> seen;
        for (int i = 0; i < 4; ++i) {
            auto* record = new CListTestRecord;
            owned->AddTail(record);
            record->seenAtDeath = &seen;
        }
        row.remove(owned);
        EXPECT_EQ(seen, row.seen);
        // The last row has already destroyed its list, and the pointer must not be used a second
        // time.
        if (!row.destroysList)
            root->RemoveChildList(owned);
    }
}

TEST_F(RecordListEdgeTest, RemoveAllKeepsARecordThatRefusesAndTheListsEndDeletesIt)
{
    struct Row {
        const char* name;
        std::function<void(CKsRecordList*)> remove;
    };
    const Row rows[] = {
        {"RemoveAll", [](CKsRecordList* l) { l->RemoveAll(); }},
        {"the whole range from the head", [](CKsRecordList* l) { l->RemoveRangeAt(0, 4); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsRecordList* owned = AddOwnedList();
        std::vector<std::pair<int, int>> seen;
        std::vector<CListTestRecord*> records;
        for (int i = 0; i < 4; ++i) {
            auto* record = new CListTestRecord;
            owned->AddTail(record);
            // Records 1 and 3 refuse. Refusals in the middle and at the tail mean that the removal
            // has to step over a record and go on, not stop at the first one.
            record->refuse = i == 1 || i == 3;
            record->seenAtDeath = &seen;
            records.push_back(record);
        }
        row.remove(owned);
        // Records 0 and 2 are deleted by now, so only entries 1 and 3 of the vector may still be
        // followed.
        EXPECT_EQ(Contents(*owned), (std::vector<CKsRecord*>{records[1], records[3]}));
        EXPECT_EQ(records[1]->GetOwnerList(), owned);
        EXPECT_EQ(seen.size(), 2u);

        // A refusal counts only while the list lives on. Honouring it here would leave records
        // without an owner, so the two remaining destructors must run now.
        root->RemoveChildList(owned);
        EXPECT_EQ(seen.size(), 4u) << "a list that goes takes every record with it";
    }
}

// A dying list is no change of the document, even when its records refer to each other.
TEST_F(RecordListEdgeTest, DestroyingAListIsNoChangeOfTheDocument)
{
    CKsRecordList* owned = AddOwnedList();
    auto* a = new CTestRecord;
    auto* b = new CTestRecord;
    owned->AddTail(a);
    owned->AddTail(b);
    // The two records refer to each other, so whichever is deleted first is still named by the
    // other. Clearing such a reference must not pass for an edit of the document.
    b->SetFieldRecord(a, tfRef);
    a->SetFieldRecord(b, tfRef);
    // Declared before the destination and the binding that use it, so it outlives them both.
    std::vector<std::string> log;
    LogDestination table(log, "T");
    CKsSpreadInfo binding;
    binding.SetDestination(&table);
    Watch(binding, owned);
    // Reset once everything is in place, because adding records and setting references are real
    // changes. What is checked below then comes from the destruction alone.
    doc.SetCalcState(0x7);
    doc.SetModifiedFlag(false);
    view.messages.clear();

    root->RemoveChildList(owned);

    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetCalcState(), 0x7);
    EXPECT_TRUE(view.messages.empty());
    // The binding's destination still has to learn, exactly once, that its source has gone,
    // although the document's views hear nothing.
    EXPECT_EQ(log, std::vector<std::string>{"T:gone"});
}

// Undo can never bring back a record that a dying list deleted, so nothing may name it.
TEST_F(RecordListEdgeTest, DestroyingAListWhileAnActionRecordsLeavesNoItemNamingItsRecords)
{
    CKsRecordList* owned = AddOwnedList();
    auto* inner = new CTestRecord;
    owned->AddTail(inner);
    CTestRecord* outer = AddRecord();
    // The reference comes from a record outside the dying list, which stays alive and would
    // otherwise keep pointing at a deleted record.
    outer->SetFieldRecord(inner, tfRef);
    // Kept only as an address to look for in the undo items; the record behind it is deleted by
    // RemoveChildList and is never followed again.
    const void* innerAddress = inner;

    ASSERT_TRUE(Undo()->BeginAction(27446));
    // Happens while an action is recording, the situation in which a cleared reference would
    // normally be stored for undo.
    root->RemoveChildList(owned);
    EXPECT_EQ(outer->GetFieldRecord(tfRef), nullptr);
    EXPECT_EQ(CKsUndoItem::CountRefs(innerAddress), 0);
    Undo()->EndAction();
    Undo()->Undo();
    // Still null after undo. Had the clearing been recorded, undo would have written the address
    // of the deleted record back into the field.
    EXPECT_EQ(outer->GetFieldRecord(tfRef), nullptr);
}
