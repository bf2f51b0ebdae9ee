// What a table binding adds over its column map: where a cell comes from, typed reads and writes,
// column extremes, the owner window's messages, delivery to the right destinations and rows read
// without trusting the block.
#include "FrameworkFixture.h"

#include "KsArchive.h"
#include "KsDocument.h"
#include "KsExceptions.h"
#include "KsSpreadInfo.h"
#include "KsUpdateHints.h"

#include <algorithm>
#include <climits>
#include <cfloat>
#include <functional>
#include <memory>

namespace {
// A binding whose per-row record is a fixed one, to show the sub-record step.
class CSubBinding : public CKsSpreadInfo {
public:
    CKsRecord* GetSubRecord(int, CKsRecord*) override { return sub; }
    CKsRecord* sub = nullptr;
};

// An owner window that records what it hears and answers with a handler.
class CRecordingWindow : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t lParam) override
    {
        heard.push_back(message);
        return handler ? handler(message, lParam) : 0;
    }
    std::vector<KsViewMsg> heard;
    std::function<std::intptr_t(KsViewMsg, std::intptr_t)> handler;
};

// A destination whose target can be shared with another one.
class CTargetDestination : public CKsDataDestination {
public:
    CTargetDestination(std::vector<std::string>& log, std::string name, const void* target)
        : m_log(log), m_name(std::move(name)), m_target(target) {}
    const void* GetTarget() const override { return m_target; }
    void OnCellChanged(const CKsDataCell& cell) override
    {
        m_log.push_back(m_name + ":" + std::to_string(cell.GetRow()));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    const void* m_target;
};

// A store as a view makes it: checked before and after.
constexpr unsigned edit = KsChange::checkBefore | KsChange::checkAfter;

using SpreadBindingTest = FrameworkTest;
}

TEST_F(SpreadBindingTest, ACellIsResolvedInSixStepsAndRowDependenceFollowsTheColumnKind)
{
    CTestRecord* a = AddRecord();
    CTestRecord* b = AddRecord();
    a->SetFieldRecord(b, tfRef);
    auto fixed = std::make_unique<CTestRecord>();
    auto perRow = std::make_unique<CTestRecord>();
    CSubBinding info;
    info.SetMainSource(list);
    info.SetColumn(0, tfInt, -1, nullptr);                        // the row record
    info.SetColumn(1, tfRef, CKsSpreadInfo::positionField, list); // the row record, as position
    info.SetDerivedColumn(2, tfFloat, fixed.get());               // a fixed record
    info.SetColumn(3, tfRef, tfText, list);                       // the record referenced
    info.SetDerivedColumn(4, tfText, nullptr);                    // the per-row record
    info.sub = perRow.get();

    struct Row {
        const char* name;
        int column, row;
        CKsRecord* record;
        int field;
        bool rowDependent;
        bool subRecord;
    } rows[] = {
        {"1: no such row", 0, 5, nullptr, -1, false, false},
        {"1: no such column", 9, 0, nullptr, -1, false, false},
        {"3: the row field", 0, 0, a, tfInt, false, false},
        {"3: a position column shows the row record", 1, 1, b, tfRef, false, false},
        {"4: a fixed record", 2, 0, fixed.get(), tfFloat, false, false},
        {"5: the referenced record", 3, 0, b, tfText, false, false},
        {"5: a reference not set", 3, 1, nullptr, -1, false, false},
        {"6: the per-row record", 4, 1, perRow.get(), tfText, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        info.ClearSubRecordFlag();
        CKsDataCell cell = info.GetCell(row.column, row.row);
        EXPECT_EQ(cell.GetRecord(), row.record);
        if (row.record) {
            EXPECT_EQ(cell.GetFieldId(), row.field);
        }
        EXPECT_EQ(info.IsRowDependentColumn(row.column, 0), row.rowDependent);
        EXPECT_EQ(info.GetSubRecordFlag(), row.subRecord);
    }
    // The pointer column's target: row 0's when it has one, else the first row that refers.
    a->SetFieldRecord(nullptr, tfRef);
    b->SetFieldRecord(a, tfRef);
    CKsDataCell target = info.GetPointerTargetCell(3);
    EXPECT_EQ(target.GetRecord(), a);
    EXPECT_EQ(target.GetRow(), 1);
    EXPECT_FALSE(info.GetPointerTargetCell(0).IsValid()) << "not a pointer column";
    EXPECT_EQ(info.GetRowOfRecord(b, 0), 1);
    EXPECT_EQ(info.GetRowOfRecord(fixed.get(), 0), -1);
}

TEST_F(SpreadBindingTest, TypedWritesGoThroughTheCheckedSetterAndAPositionBeyondTheListStoresNothing)
{
    CTestRecord* a = AddRecord();
    CTestRecord* b = AddRecord();
    AddRecord();
    CKsSpreadInfo info;
    info.SetMainSource(list);
    info.SetColumn(0, tfLimited, -1, nullptr);
    info.SetColumn(1, tfRef, CKsSpreadInfo::positionField, list);

    EXPECT_EQ(info.SetCellInt(50, edit, nullptr, 0, 0), 1);
    std::int32_t v = 0;
    EXPECT_EQ(info.GetCellInt(v, 0, 0), 1);
    EXPECT_EQ(v, 50);
    EXPECT_EQ(info.GetCellInt(v, 0, 7), 0) << "no record: nothing read";
    EXPECT_EQ(v, 50);

    // Positions are 1-based: the list's count stores its last record, one more stores none.
    EXPECT_EQ(info.SetCellInt(2, edit, nullptr, 1, 0), 1);
    EXPECT_EQ(a->GetFieldRecord(tfRef), b);
    EXPECT_EQ(info.SetCellInt(3, edit, nullptr, 1, 0), 1);
    EXPECT_EQ(a->GetFieldRecord(tfRef), list->GetRecord(2));
    EXPECT_EQ(info.SetCellInt(4, edit, nullptr, 1, 0), 0);
    EXPECT_EQ(a->GetFieldRecord(tfRef), nullptr);
}

TEST_F(SpreadBindingTest, ColumnExtremesPerFieldType)
{
    auto set = [](CTestRecord* r, int i, float f, const char* text, bool flag) {
        r->SetFieldInt(i, tfInt);
        r->SetFieldFloat(f, tfFloat);
        r->SetFieldString(text, tfText);
        r->SetFieldBool(flag, tfBool);
    };
    set(AddRecord(), INT_MAX, FLT_MAX, "", true);   // unset markers and an empty text
    set(AddRecord(), 7, 2.5f, "lang tekst", false);
    set(AddRecord(), -3, -1.25f, "ab", true);
    set(AddRecord(), 12, 10.0f, "abc", false);
    list->GetRecord(1)->SetFieldRecord(list->GetRecord(3), tfRef);
    list->GetRecord(2)->SetFieldRecord(list->GetRecord(0), tfRef);

    CKsSpreadInfo info;
    info.SetMainSource(list);
    info.SetColumn(0, tfInt, -1, nullptr);
    info.SetColumn(1, tfFloat, -1, nullptr);
    info.SetColumn(2, tfText, -1, nullptr);
    info.SetColumn(3, tfBool, -1, nullptr);
    info.SetColumn(4, tfRef, CKsSpreadInfo::positionField, list);
    info.SetDerivedColumn(5, tfInt, nullptr);   // no record in any row

    struct Row {
        const char* name;
        int column;
        std::string first, second;
    } rows[] = {
        {"int, INT_MAX skipped", 0, "-3", "12"},
        {"float, FLT_MAX skipped", 1, "", ""},  // set below
        {"text, shortest and longest after the first that has one", 2, "ab", "lang tekst"},
        {"bool: as a cell shows it", 3, "Nei", "Ja"},
        {"reference: the positions", 4, "1", "4"},
        {"a column without records", 5, "", ""},
    };
    // The float texts follow the field's own format.
    std::string lo, hi;
    list->GetRecord(2)->FormatField(lo, tfFloat, 0, 0);
    list->GetRecord(3)->FormatField(hi, tfFloat, 0, 0);
    rows[1].first = lo, rows[1].second = hi;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string first = "x", second = "x";
        info.GetColumnExtremeTexts(row.column, first, second, 0, 0);
        EXPECT_EQ(first, row.first);
        EXPECT_EQ(second, row.second);
    }
}

TEST_F(SpreadBindingTest, AReplacedRecordOfAnotherClassAsksTheWindowWhoseAnswerOfOneKeepsItsOwnBinding)
{
    struct Row {
        const char* name;
        bool otherClass;
        std::intptr_t answer;
        bool deleteItself;
        int messages;
        bool rebound;
    } rows[] = {
        {"same class: rebound without a word", false, 1, false, 0, true},
        {"another class, not handled: rebound", true, 0, false, 1, true},
        {"another class, handled: left alone", true, 1, false, 1, false},
        {"another class, the handler deletes the binding", true, 0, true, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTestRecord* old = AddRecord();
        std::unique_ptr<CTestRecord> made(row.otherClass ? new CTestRecordB : new CTestRecord);
        auto info = std::make_unique<CKsSpreadInfo>();
        CKsSpreadInfo* raw = info.get();
        info->SetMainSource(old);
        info->SetColumn(0, tfInt, -1, nullptr);
        CRecordingWindow window;
        CKsRecord* told = nullptr;
        window.handler = [&](KsViewMsg message, std::intptr_t lParam) -> std::intptr_t {
            if (message == KsViewMsg::replaceMainSource) {
                auto* data = reinterpret_cast<CKsReplaceMainSourceData*>(lParam);
                EXPECT_EQ(data->info, raw);
                told = data->newRecord;
                if (row.deleteItself)
                    info.reset();
            }
            return row.answer;
        };
        info->SetOwnerWindow(&window);
        ReplaceMainSource(&doc, old, made.get(), 0);
        EXPECT_EQ(static_cast<int>(window.heard.size()), row.messages);
        if (row.messages) {
            EXPECT_EQ(told, made.get());
        }
        if (info) {
            EXPECT_EQ(info->GetMainSource(), row.rebound ? static_cast<CKsRecord*>(made.get()) : old);
            info->SetMainSource(nullptr);
        }
        list->RemoveAll();
    }
}

TEST_F(SpreadBindingTest, AWalkOfAllBindingsSurvivesAHandlerThatDeletesAnotherOrMakesANewOne)
{
    // Whichever comes later in the list is deleted by the first one told; a new one is made too.
    std::vector<std::unique_ptr<CKsSpreadInfo>> infos;
    for (int i = 0; i < 3; ++i) {
        infos.push_back(std::make_unique<CKsSpreadInfo>());
        infos.back()->SetColumn(0, tfInt, -1, nullptr);
    }
    CTestRecord* old = AddRecord();
    std::unique_ptr<CTestRecordB> made(new CTestRecordB);
    std::vector<CRecordingWindow> windows(3);
    int told = 0;
    std::unique_ptr<CKsSpreadInfo> created;
    for (int i = 0; i < 3; ++i) {
        infos[i]->SetMainSource(old);
        infos[i]->SetOwnerWindow(&windows[i]);
        windows[i].handler = [&, i](KsViewMsg, std::intptr_t) -> std::intptr_t {
            ++told;
            // Delete the other two (whichever are still there) and make a new binding of the old.
            for (int j = 0; j < 3; ++j)
                if (j != i)
                    infos[j].reset();
            created = std::make_unique<CKsSpreadInfo>();
            created->SetMainSource(old);
            return 1;
        };
    }
    ReplaceMainSource(&doc, old, made.get(), 0);
    EXPECT_EQ(told, 1) << "the deleted ones are not told, the new one is not in the walk";
    created.reset();
    for (auto& info : infos)
        if (info)
            info->SetMainSource(nullptr);
}

TEST_F(SpreadBindingTest, ASourceThatGoesTellsTheOwnerWindow)
{
    auto record = std::make_unique<CTestRecord>();
    CKsSpreadInfo info;
    CRecordingWindow window;
    CKsDataSource* gone = nullptr;
    window.handler = [&](KsViewMsg message, std::intptr_t lParam) -> std::intptr_t {
        if (message == KsViewMsg::sourceDisconnected)
            gone = reinterpret_cast<CKsDisconnectSourceData*>(lParam)->source;
        return 0;
    };
    info.SetOwnerWindow(&window);
    info.SetMainSource(record.get());
    CKsRecord* address = record.get();
    record.reset();
    EXPECT_EQ(window.heard, (std::vector<KsViewMsg>{KsViewMsg::sourceDisconnected}));
    EXPECT_EQ(gone, address);
    EXPECT_EQ(info.GetMainSource(), nullptr);
}

TEST_F(SpreadBindingTest, ChangesReachTheOriginOnceAndFirstEveryOtherTargetOnceAndNotOtherRecordsOfASingleRecordBinding)
{
    AddRecord();
    CTestRecord* r = AddRecord();
    std::vector<std::string> log;
    int table = 0, figure = 0;
    // The table's origin destination and its column destination share the table as target.
    CTargetDestination origin(log, "origin", &table);
    CKsSpreadInfo tableInfo, figureInfo, single, otherSingle;
    tableInfo.SetMainSource(list);
    tableInfo.SetColumn(0, tfInt, -1, nullptr);
    tableInfo.ConnectColumn(0, std::make_unique<CTargetDestination>(log, "table", &table));
    figureInfo.SetMainSource(list);
    figureInfo.SetColumn(0, tfInt, -1, nullptr);
    figureInfo.ConnectColumn(0, std::make_unique<CTargetDestination>(log, "figure", &figure));
    // Two forms of one record each; the change is of r only.
    single.SetMainSource(r);
    single.SetColumn(0, tfInt, -1, nullptr);
    single.ConnectColumn(0, std::make_unique<CTargetDestination>(log, "form r", &single));
    otherSingle.SetMainSource(list->GetRecord(0));
    otherSingle.SetColumn(0, tfInt, -1, nullptr);
    otherSingle.ConnectColumn(0, std::make_unique<CTargetDestination>(log, "form other", &otherSingle));
    // The form of the other record also watches r (as a watch on the records' list would): a
    // change of r is not its row.
    r->AddFieldWatchOnce(tfInt, &otherSingle, 0);

    EXPECT_EQ(tableInfo.SetCellInt(9, edit | KsChange::fromView, &origin, 0, 1), 1);
    // The origin first; the table's column destination shares its target and is skipped; the row
    // is computed once, by the first receiver that asks, and shared. The list and the record each
    // walk their watches; the origin hears it once all the same.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "origin:1");
    for (const char* once : {"origin:1", "figure:1", "form r:1"})
        EXPECT_EQ(std::count(log.begin(), log.end(), once), 1) << once;
    EXPECT_EQ(std::count(log.begin(), log.end(), "table:1"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "form other:1"), 0) << "not the record of that form";

    // A binding that watches the list and the record both hears a change once.
    log.clear();
    r->AddFieldWatchOnce(tfInt, &figureInfo, 0);
    EXPECT_EQ(tableInfo.SetCellInt(11, edit | KsChange::fromView, &origin, 0, 1), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "figure:1"), 1);
    r->RemoveFieldWatch(tfInt, &figureInfo);

    // Removing the column takes its destination and its watch along.
    log.clear();
    figureInfo.RemoveColumn(0);
    r->ChangeFieldInt(10, edit, nullptr, tfInt);
    EXPECT_EQ(log, (std::vector<std::string>{"table:1", "form r:1"}));
    r->RemoveFieldWatch(tfInt, &otherSingle);
}

TEST_F(SpreadBindingTest, SelectRowsGoesToEveryOtherBindingOfTheSource)
{
    AddRecord();
    AddRecord();
    struct CSelectLog : public CKsDataDestination {
        void OnSelectRange(const CKsSelectRange& hint) override { ranges.push_back({hint.m_nFirst, hint.m_nCount}); }
        std::vector<std::pair<int, int>> ranges;
    } askingView, otherView;
    CKsSpreadInfo asking, other, none;
    asking.SetMainSource(list);
    asking.SetDestination(&askingView);
    other.SetMainSource(list);
    other.SetDestination(&otherView);
    EXPECT_TRUE(asking.SelectRows(0, 2, true, false, false));
    EXPECT_EQ(otherView.ranges, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_TRUE(askingView.ranges.empty()) << "the binding that asked is skipped";
    EXPECT_FALSE(none.SelectRows(0, 1, true, false, false)) << "no main source";
}
