// String maps, min/max data, edit data (limits, parsing, key rules), control sources and the
// destinations, on the beam's real records and tables.
#include "BeamFixture.h"
#include "ColumnLayouts.h"
#include "EnkLastKsRec.h"
#include "KsColInfo.h"
#include "KsControlSource.h"
#include "KsCountrySettings.h"
#include "KsDestinations.h"
#include "KsEditData.h"
#include "KsExceptions.h"
#include "KsMinMaxData.h"
#include "KsStringMap.h"
#include "KsUndo.h"
#include "KsUpdateHints.h"
#include "KsUserInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace {
// The user's decimal character for the scope of a test.
class DecimalScope {
public:
    // Both marks go in together and must differ: with "," as decimal the thousands mark becomes a
    // space, with "." it becomes ",". Otherwise a comma in a number could be read either way.
    explicit DecimalScope(const char* decimal)
    {
        KsCountry().SetSource(std::make_shared<KsIntlMapSource>(
            std::initializer_list<std::pair<const std::string, std::string>>{{"sDecimal", decimal},
                                                                             {"sThousand", decimal[0] == ',' ? " " : ","}}));
        KsCountry().Reload();
    }
    // Puts the settings back on scope exit, also when an ASSERT returns early, so that a later
    // test does not inherit this decimal character.
    ~DecimalScope()
    {
        KsCountry().SetSource(nullptr);
        KsCountry().Reload();
    }
};

// A window that logs the messages it hears and the row of each changed cell.
class LogWindow : public KsViewSink {
public:
    // Keeps a reference to the caller's log, not a copy, so the log must be declared before the
    // window and outlive it. Several windows can share one log; the name tells their entries
    // apart.
    LogWindow(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        std::string entry = m_name + ":" + std::to_string(static_cast<unsigned>(message));
        // lParam is read as update data for this message alone; for other messages it may be
        // something else and is left untouched. A cellChanged message must carry a non-null cell.
        if (message == KsViewMsg::cellChanged)
            entry += " row " + std::to_string(reinterpret_cast<CKsUpdateData*>(lParam)->cell->GetRow());
        if (message == KsViewMsg::fieldStateMask)
            entry += " mask " + std::to_string(wParam);
        m_log.push_back(entry);
        return 1;
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Writes to the same log as the windows, so that one vector shows the order in which different
// kinds of destination heard a change.
class LogFigure : public KsFigureTarget {
public:
    explicit LogFigure(std::vector<std::string>& log) : m_log(log) {}
    void OnCellChanged(const CKsDataCell& cell, CKsDataDestination*) override
    {
        m_log.push_back("figure:cell row " + std::to_string(cell.GetRow()));
    }
    void Redraw() override { m_log.push_back("figure:redraw"); }
    void Rebuild() override { m_log.push_back("figure:rebuild"); }

private:
    std::vector<std::string>& m_log;
};

// Logs the field of a changed cell where the window and the figure log its row, which shows that
// the update data carries the field as well.
class LogNode : public KsTreeNodeTarget {
public:
    explicit LogNode(std::vector<std::string>& log) : m_log(log) {}
    void Update(const CKsUpdateData& data) override
    {
        m_log.push_back("node:update field " + std::to_string(data.cell->GetFieldId()));
    }
    void InsertRows(const CKsRecordRow&) override { m_log.push_back("node:insert"); }
    void RemoveRows(const CKsRecordRange&) override { m_log.push_back("node:remove"); }

private:
    std::vector<std::string>& m_log;
};

// Five spans of 4000 and one load case with a single uniform load of 5.0. The binding is set to
// that load case, so its row 0 is the load, and tests may compare the load's fields directly after
// storing through the binding.
class UiBeamTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        // Installed before the spans and the load are made: a message raised while building them
        // would be recorded too and upset the tests that expect an exact number of messages.
        messageScope = std::make_unique<KsScopedMessageSink>(&messages);
        AddSpans({4000, 4000, 4000, 4000, 4000});
        loadCase = AddLoadCase("G");
        // The span is given as a 0-based index: 1 is the second span, the one Span(1) returns.
        load = AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 5.0f);
        info.SetLoadCase(loadCase);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp. The scope points at the recording sink, so it
        // has to go while that sink still exists.
        messageScope.reset();
        BeamTest::TearDown();
    }

    // Declared before the scope that points to it: members are destroyed last to first, so the
    // scope is gone before the sink.
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> messageScope;
    CLastKBRec* loadCase = nullptr;
    CKsRecord* load = nullptr;
    CEnkLastKBInfo info;
};
}

// Typing a span number into the single-load table: the span column's maximum is the count of spans.
TEST_F(UiBeamTest, ASpanBeyondTheBeamIsRefusedWithItsLimitsAndAValidOneIsStoredAsOneUndoAction)
{
    constexpr int spanColumn = 1;
    CKsDataCell cell = info.GetCell(spanColumn, 0);
    CKsEditData edit;
    edit.SetupFromCell(cell, info.GetColumnList(spanColumn));
    // The field holds a reference to a span record and not a number, so the test compares record
    // pointers. The typed number is 1-based while Span() is 0-based: typing 5 must give Span(4).
    CKsRecord* before = load->GetFieldRecord(CEnkLastKsRec::fieldSpan);
    ASSERT_EQ(before, Span(1));

    std::int32_t value = 0;
    // Parsing and limit checking are separate steps: 7 is a well-formed whole number and parses
    // with 1, and the refusal comes from the limit check that follows.
    ASSERT_EQ(edit.ParseInt("7", value), 1);
    EXPECT_FALSE(edit.IsWithinInt(value));
    // The result says whether the value stays refused: 1 keeps it out, 0 would let it pass.
    // Reporting shows the message but stores nothing, as the unchanged span of the load confirms.
    EXPECT_EQ(edit.ReportIntLimits(value, cell), 1) << "still refused";
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Grensene for gyldige verdier er 1 og 5.");
    EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), before);

    // The maximum is read at every check: a sixth span admits 6.
    AppendSpan(3000);
    // The same edit data is asked again without another SetupFromCell, so a maximum copied at
    // setup would still be 5 and refuse the 6.
    EXPECT_TRUE(edit.IsWithinInt(6));
    EXPECT_EQ(edit.GetIntMax(), 6);

    ASSERT_EQ(edit.ParseInt("5", value), 1);
    ASSERT_TRUE(edit.IsWithinInt(value));
    CKsUndoList* undo = document.GetUndoList();
    // Counted after the span was appended, so that whatever that step left on the undo list does
    // not enter the comparison.
    const int actions = undo->GetUndoCount();
    undo->BeginAction(27446);
    // Stored between BeginAction and EndAction, so all changes made by the store belong to one
    // action: the count rises by exactly one and a single Undo brings back the former span.
    EXPECT_EQ(info.SetCellInt(value, viewEdit, nullptr, spanColumn, 0), 1);
    undo->EndAction();
    EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(4));
    EXPECT_EQ(undo->GetUndoCount(), actions + 1);
    undo->Undo();
    EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), before);
    EXPECT_EQ(messages.messages.size(), 1u);
}

// Runs the same refused value through both answers to the question. A length of 60000 is above the
// maximum of 50000; No keeps it refused, Yes opens the dialog, which raises the maximum to 70000,
// and the value then passes.
TEST_F(UiBeamTest, AValueAboveAFieldsLimitAsksToWidenThemAndYesWithAWiderLimitLetsItPass)
{
    // The span's length has a descriptor with limits.
    CKsSpreadInfo spans;
    // The binding's rows are the span list of the root, so cell (0, 0) is the length of the first
    // span.
    spans.SetMainSource(KsModel::RootList(root, KsList::spans));
    spans.SetColumn(0, CStavKsElem::fieldLength, -1, nullptr);
    CKsDataCell cell = spans.GetCell(0, 0);
    CKsColInfo* col = cell.GetRecord()->GetColInfo(CStavKsElem::fieldLength);
    ASSERT_NE(col, nullptr);
    CKsEditData edit;
    edit.SetupFromCell(cell);
    ASSERT_EQ(edit.GetValueType(), CKsEditData::typeFloat);
    // A user maximum of 50 m for the test; the dialog widens it to 70 m.
    const unsigned oldFlags = col->GetFlags();
    // The descriptor belongs to the model and not to the test, so its flags and upper limit are
    // remembered here and put back at the end.
    const float oldUpper = col->GetUserFloatUpper();
    // The edit data was set up before this change and still has to see it. The value goes with the
    // userUpper flag, which marks the maximum as set by the user.
    col->SetUserFloatUpper(50000.0f);
    col->SetFlags(oldFlags | KsField::userUpper);
    ASSERT_TRUE(edit.HasMax());
    // Chosen between the two maxima, so that widening from 50000 to 70000 is what decides the
    // outcome.
    const float high = 60000.0f;
    int dialogs = 0;
    // The handler captures locals of this test by reference, so it has to be removed before they
    // go out of scope. Returning true reports that the limits were accepted.
    KsSetLimitsDialog([&](CKsRecord*, int) {
        ++dialogs;
        col->SetUserFloatUpper(70000.0f);
        return true;
    });
    // result is what ReportFloatLimits answers, 1 for refused and 0 for passed; dialogs is how
    // often the limits dialog must have opened.
    struct Row {
        const char* name;
        int answer;
        int result, dialogs;
    } rows[] = {{"No: refused", KsMb::idNo, 1, 0}, {"Yes and widened: passes", KsMb::idYes, 0, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        messages.answers = {row.answer};
        dialogs = 0;
        // Set again for each row, since an answer of Yes leaves the maximum at 70000 and the value
        // would then be within the limits from the start.
        col->SetUserFloatUpper(50000.0f);
        EXPECT_FALSE(edit.IsWithinFloat(high));
        EXPECT_EQ(edit.ReportFloatLimits(high, cell), row.result);
        EXPECT_EQ(dialogs, row.dialogs);
        ASSERT_EQ(messages.messages.size(), 1u) << "no second message";
        EXPECT_NE(messages.messages[0].text.find("\nØnsker du å endre grensene?"), std::string::npos);
        EXPECT_EQ(messages.messages[0].type, KsMb::yesNo | KsMb::iconError);
    }
    // The last row answered Yes, so the maximum is still 70000 here and 60000 lies within it.
    EXPECT_TRUE(edit.IsWithinFloat(high));
    KsSetLimitsDialog(nullptr);
    col->SetUserFloatUpper(oldUpper);
    col->SetFlags(oldFlags);
}

TEST_F(UiBeamTest, ControlTableFigureAndTreeNodeEachHearAChangeOnceTheOriginFirst)
{
    std::vector<std::string> log;
    LogWindow tableWindow(log, "table"), control(log, "control"), form(log, "form");
    LogFigure figure(log);
    LogNode node(log);
    CEnkLastKBInfo tableInfo, figureInfo, nodeInfo;
    // Three separate bindings of the same load case: a change stored through one reaches the
    // others through the record they share, not through a common binding.
    for (CEnkLastKBInfo* i : {&tableInfo, &figureInfo, &nodeInfo})
        i->SetLoadCase(loadCase);
    constexpr int valueColumn = 5;
    // This destination has row -1, while the origin used below has row 0. Both lead to
    // tableWindow, and the window must still log the change once.
    tableInfo.ConnectColumn(valueColumn, std::make_unique<CKsSpreadDestination>(&tableWindow, valueColumn, -1));
    figureInfo.ConnectColumn(valueColumn, std::make_unique<CKsFigDestination>(&figure, valueColumn));
    nodeInfo.ConnectColumn(valueColumn, std::make_unique<CKsTreeDestination>(&node, valueColumn, 0));
    // A form's control on the same load, through a binding of the load alone.
    CKsSpreadInfo single;
    single.SetMainSource(load);
    single.SetColumn(0, CEnkLastKsRec::fieldValue, -1, nullptr);
    // Constructing the source has two effects checked next: the control becomes the binding's
    // owner window, and the form, not the control, is sent the state mask.
    auto source = std::make_unique<CKsControlSource>(&single, 0, 0, &control, &form);
    EXPECT_EQ(single.GetOwnerWindow(), &control);
    ASSERT_EQ(log.size(), 1u);
    // Compared by its beginning only, because the mask's value follows and is not what this test
    // is about.
    EXPECT_EQ(log[0].rfind("form:32791 mask ", 0), 0u) << log[0];
    log.clear();

    // The table stores a value typed into its row 0: its own origin destination hears first.
    CKsSpreadDestination origin(&tableWindow, valueColumn, 0);
    EXPECT_EQ(tableInfo.SetCellFloat(7.5f, viewEdit, &origin, valueColumn, 0), 1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "table:32772 row 0");
    // Counts whole entries, so other messages in the log do not matter, but a receiver reached by
    // two routes, such as the origin and its connected column, would show up as 2.
    for (const std::string& once : {std::string("table:32772 row 0"), std::string("figure:cell row 0"),
                                    "node:update field " + std::to_string(CEnkLastKsRec::fieldValue),
                                    std::string("control:32772 row 0")})
        EXPECT_EQ(std::count(log.begin(), log.end(), once), 1) << once;

    // The control stores through its source: it hears it once, through its own destination.
    log.clear();
    // A new destination object for a window that the source already connected. Telling the origin
    // apart by object address alone would notify the control twice.
    CKsWndDestination controlOrigin(&control, 0);
    EXPECT_EQ(source->SetFloat(8.0f, viewEdit, &controlOrigin), 1);
    float v = 0;
    EXPECT_EQ(source->GetFloat(v), 1);
    EXPECT_EQ(v, 8.0f);
    EXPECT_EQ(log.front(), "control:32772 row 0");
    for (const char* once : {"control:32772 row 0", "table:32772 row 0", "figure:cell row 0"})
        EXPECT_EQ(std::count(log.begin(), log.end(), once), 1) << once;

    // A destroyed control source takes its column along.
    source.reset();
    EXPECT_FALSE(single.HasColumn(0));
}

// A tree item's value: the node hears its changes, the tree's window stands for the control.
TEST_F(UiBeamTest, ATreeNodeSourceHangsItsNodeOnTheColumn)
{
    std::vector<std::string> log;
    LogWindow tree(log, "tree"), form(log, "form");
    LogNode node(log);
    CKsSpreadInfo single;
    single.SetMainSource(load);
    single.SetColumn(0, CEnkLastKsRec::fieldValue, -1, nullptr);
    CKsTreeNodeSource source(&single, 0, 0, &node, &tree, &form);
    EXPECT_EQ(single.GetOwnerWindow(), &tree);
    ASSERT_EQ(log.size(), 1u) << "the state mask, once";
    EXPECT_EQ(log[0].rfind("form:32791 mask ", 0), 0u) << log[0];
    log.clear();
    // Changed on the record itself with no origin, bypassing the source. The exact comparison of
    // the log then proves that the node heard it and that neither the tree nor the form did.
    EXPECT_EQ(load->ChangeFieldFloat(3.0f, 0, nullptr, CEnkLastKsRec::fieldValue), 1);
    EXPECT_EQ(log, std::vector<std::string>{"node:update field " + std::to_string(CEnkLastKsRec::fieldValue)});
    float v = 0;
    EXPECT_EQ(source.GetFloat(v), 1);
    EXPECT_EQ(v, 3.0f);
}

TEST(StringMapTest, OrderTextsAndLookups)
{
    for (bool exact : {false, true}) {
        SCOPED_TRACE(exact ? "exact" : "ignoring case");
        CKsStringMap map(exact);
        map.Add(5, "a");
        map.Add(3, "b");
        map.ClearChanged();
        // The same id again replaces its text. Ignoring case, "A" equals the stored "a" and the
        // map stays unchanged; in exact mode "c" differs and sets the flag.
        map.Add(5, exact ? "c" : "A");
        EXPECT_EQ(map.IsChanged(), exact) << "an equal text changes nothing";
        map.Add(5, "c");
        EXPECT_EQ(map.GetCount(), 2);
        // Positions follow the order of adding, not the ids: 5 came before 3 and keeps position 0
        // although its text was replaced.
        EXPECT_EQ(map.GetIdAt(0), 5);
        EXPECT_EQ(map.GetIdAt(1), 3);
        EXPECT_EQ(map.GetText(5), "c");
        EXPECT_EQ(map.IndexOfId(3), 1);
        EXPECT_EQ(map.IndexOfId(4), CKsStringMap::notFound);
        EXPECT_EQ(map.FindId("B"), exact ? CKsStringMap::notFound : 3);
        EXPECT_EQ(map.FindId(nullptr), CKsStringMap::notFound);
        EXPECT_EQ(map.GetText(9), "");
        // -2 is a choice like any other ("Beregnes ikke").
        map.Add(-2, "Beregnes ikke");
        EXPECT_EQ(map.FindId("Beregnes ikke"), -2);
        EXPECT_EQ(map.GetText(map.GetIdAt(map.IndexOfId(-2))), "Beregnes ikke");
        // Cleared first, so that the flag seen afterwards can only come from RemoveAll.
        map.ClearChanged();
        map.RemoveAll();
        EXPECT_TRUE(map.IsChanged());
        EXPECT_EQ(map.GetCount(), 0);
    }
}

TEST(MinMaxDataTest, DefaultsAndLimits)
{
    // Without a set default the minimum serves, else the maximum, else 0: -20..-10 gives -20, a
    // lone maximum of -4 gives -4, and no limits give 0 although 9 was stored. With flags 7 the
    // default counts as set, and it passes even outside the limits: 0 is accepted for 10..20 while
    // 5 is not.
    struct Row {
        const char* name;
        unsigned flags;
        std::int32_t min, max, def;
        std::int32_t expectedDefault;
        std::int32_t probe;
        bool within;
    } rows[] = {
        {"10..20, no default", CKsMinMaxData::hasMin | CKsMinMaxData::hasMax, 10, 20, 0, 10, 15, true},
        {"-20..-10, no default", CKsMinMaxData::hasMin | CKsMinMaxData::hasMax, -20, -10, 0, -20, -5, false},
        {"10..20, default 0 set: 0 passes", 7, 10, 20, 0, 0, 0, true},
        {"10..20, default 0 set: 5 fails", 7, 10, 20, 0, 0, 5, false},
        {"only a minimum of 3", CKsMinMaxData::hasMin, 3, 0, 0, 3, 2, false},
        {"only a maximum of -4", CKsMinMaxData::hasMax, 0, -4, 0, -4, -4, true},
        {"no limits", 0, 10, 20, 9, 0, 99, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsIntMinMaxData data;
        data.SetFlags(row.flags);
        data.SetIntMin(row.min);
        data.SetIntMax(row.max);
        data.SetIntDefault(row.def);
        EXPECT_EQ(data.GetIntDefault(), row.expectedDefault);
        EXPECT_EQ(data.IsIntWithin(row.probe), row.within);
        EXPECT_EQ(data.GetFloatMax(), 0.0f) << "other groups answer 0";
    }
    CKsDoubleMinMaxData d;
    EXPECT_EQ(d.GetDoubleMax(), DBL_MAX);
    d.SetFlags(CKsMinMaxData::hasMin);
    // Comparisons with NaN are false, so a check that merely rejects values below the minimum
    // would let it through. The value has to be shown to be at or above the minimum.
    EXPECT_FALSE(d.IsDoubleWithin(std::nan(""))) << "NaN fails against a minimum";
}

TEST(EditDataTest, ValueTypeOfAFormat)
{
    // The length modifier decides the type: "lf" is double, plain "f" float, "ld" long, and "hd"
    // is not supported and gives none. In "100%% %d" the doubled percent sign is literal text and
    // must be skipped to find the "%d".
    struct Row {
        const char* format;
        int type;
    } rows[] = {{"%5.1lf", CKsEditData::typeDouble}, {"%i", CKsEditData::typeInt}, {"%hd", CKsEditData::none},
                {"%s", CKsEditData::none},         {"%.2f", CKsEditData::typeFloat}, {"%ld", CKsEditData::typeLong},
                {"100%% %d", CKsEditData::typeInt}, {"tekst", CKsEditData::none}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        CKsEditData edit;
        edit.SetFormat(row.format);
        EXPECT_EQ(edit.GetValueType(), row.type);
        // The format text is kept as given, also when no value type could be derived from it.
        EXPECT_EQ(edit.GetFormat(), row.format);
    }
}

TEST(EditDataTest, KeyRulesWithCommaAndPointAsDecimalCharacter)
{
    struct Row {
        const char* name;
        int key, caret;
        const char* text;
        bool allowed;
    };
    for (const char* decimal : {",", "."}) {
        SCOPED_TRACE(decimal);
        DecimalScope scope(decimal);
        const char d = decimal[0];
        // Held in a named string because the rows below store its c_str(); a temporary would leave
        // them pointing at freed text.
        const std::string twelveFive = std::string("12") + d + "5";
        const Row rows[] = {
            {"decimal at the end of 12", d, 2, "12", true},
            {"a second decimal", d, 4, twelveFive.c_str(), false},
            {"e after 12,5", 'e', 4, twelveFive.c_str(), true},
            {"e before the decimal", 'e', 1, twelveFive.c_str(), false},
            {"minus at 0 of 5", '-', 0, "5", true},
            {"3 at 0 of -5", '3', 0, "-5", false},
            {"minus after the e of 1e5", '-', 2, "1e5", true},
            {"a further e in 1e5", 'e', 2, "1e5", false},
            {"a further E before the e", 'E', 0, "1e5", false},
            {"a letter", 'x', 1, "12", false},
            // Neither mark is ever dropped: 7.5 or 7,5 never becomes 75.
            {"the other mark at the end of 12", d == ',' ? '.' : ',', 2, "12", true},
            {"the other mark after a decimal", d == ',' ? '.' : ',', 4, twelveFive.c_str(), false},
            {"a mark before the sign", d, 0, "-5", false},
            {"the thousands character among the digits", d == ',' ? ' ' : ',', 1, "12", true},
            {"the thousands character among the decimals", d == ',' ? ' ' : ',', 4, twelveFive.c_str(), false},
            {"a mark in the exponent", d, 3, "1e5", false},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // The caret is the 0-based position where the key would be inserted, so the rule
            // judges the text on both sides of it: 'e' at 4 of "12,5" follows the decimals and is
            // allowed, at 1 it would come before the mark and is refused.
            EXPECT_EQ(CKsEditData::IsRealKeyAllowed(row.key, row.caret, row.text), row.allowed);
        }
    }
    EXPECT_TRUE(CKsEditData::IsIntegerKeyAllowed('+', 0, "5"));
    EXPECT_FALSE(CKsEditData::IsIntegerKeyAllowed('+', 1, "5"));
    // A decimal mark in a whole number is kept, so that the number is refused with a message
    // rather than read ten times too large.
    EXPECT_TRUE(CKsEditData::IsIntegerKeyAllowed('.', 1, "5"));
    EXPECT_FALSE(CKsEditData::IsIntegerKeyAllowed(',', 2, "5.5"));
    EXPECT_FALSE(CKsEditData::IsIntegerKeyAllowed('x', 1, "5"));
    EXPECT_TRUE(CKsEditData::IsControlKey(8));
    EXPECT_TRUE(CKsEditData::IsControlKey(-250));
    CKsEditData text;
    text.SetCharClasses(CKsEditData::digits);
    EXPECT_TRUE(text.IsTextKeyAllowed('4'));
    EXPECT_FALSE(text.IsTextKeyAllowed('a'));
    EXPECT_FALSE(text.IsTextKeyAllowed('#'));
    std::string s = "12345";
    // The selection is given end first: 3 and 1 are put in order and the characters from index 1
    // up to but not including 3, "23", are removed.
    CKsEditData::RemoveSelection(s, 3, 1);
    EXPECT_EQ(s, "145");
}

TEST(EditDataTest, ParsingWithTheUsersDecimalCharacterAndItsFailureMessage)
{
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope(&messages);
    for (const char* decimal : {",", "."}) {
        SCOPED_TRACE(decimal);
        DecimalScope settings(decimal);
        CKsEditData edit;
        edit.SetFormat("%.2f");
        float v = 0;
        EXPECT_EQ(edit.ParseFloat(std::string("2") + decimal + "5", v), 1);
        EXPECT_EQ(v, 2.5f);
        EXPECT_EQ(edit.FormatFloat(2.5f), std::string("2") + decimal + "50");
        messages.messages.clear();
        EXPECT_EQ(edit.ParseFloat("abc", v), 0);
        // A failed parse leaves the output untouched, so it still holds the 2.5 of the earlier
        // success.
        EXPECT_EQ(v, 2.5f);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Kan ikke konvertere \"abc\" til et tall.\nUlovlig tegn.");
        std::int32_t i = 0;
        // Empty text is a failure with a reason of its own and is not read as 0.
        EXPECT_EQ(edit.ParseInt("", i), 0);
        EXPECT_EQ(messages.messages.back().text, "Kan ikke konvertere \"\" til et heltall.\nTom tekst.");
    }
    // Own limits without a descriptor: an error box, nothing to widen.
    messages.messages.clear();
    CKsEditData own;
    own.SetFormat("%i");
    own.SetIntMin(1);
    own.SetIntMax(10);
    EXPECT_FALSE(own.IsWithinInt(11));
    // The default cell has no record, hence no descriptor whose limits could be widened: the box
    // has just an OK button and the value stays refused.
    EXPECT_EQ(own.ReportIntLimits(11, CKsDataCell()), 1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Grensene for gyldige verdier er 1 og 10.");
    EXPECT_EQ(messages.messages[0].type, KsMb::ok | KsMb::iconError);
    // The limits of a cell without a record cannot be changed.
    EXPECT_EQ(own.ChangeLimits(CKsDataCell()), 0);
    EXPECT_EQ(messages.messages.back().text, "Kan ikke endre grensene for dette feltet.");
}

// Dates and times are never typed: asking to parse one, or to filter its keys, is not supported,
// and nothing is shown.
TEST(EditDataTest, DatesAndTimesHaveNoParser)
{
    // Recorded although exceptions are expected, so that the last check can show that no message
    // box came up before the throw.
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope(&messages);
    CKsEditData edit;
    KsTime t;
    EXPECT_THROW(edit.ParseDate("14.12.2026", t), KsNotSupportedException);
    EXPECT_THROW(edit.ParseTime("12:00", t), KsNotSupportedException);
    EXPECT_THROW(CKsEditData::IsDateTimeKeyAllowed('1'), KsNotSupportedException);
    EXPECT_TRUE(messages.messages.empty());
}
