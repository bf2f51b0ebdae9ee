// A table on real widgets, offscreen, over the single loads of a five-span beam: typing, undo, the
// position column's limits, rows, and copy and paste between two tables. The model is checked
// by QAbstractItemModelTester in every test.

#include "BeamFixture.h"
#include "ColumnLayouts.h"
#include "EnkLastKsRec.h"
#include "KsCountrySettings.h"
#include "KsRecordList.h"
#include "KsTableWidget.h"
#include "KsUndo.h"
#include "KsUserInterface.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include "KsDesktopClipboard.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {
class NorwegianNumbers {
public:
    NorwegianNumbers()
    {
        KsCountry().SetSource(std::make_shared<KsIntlMapSource>(
            std::initializer_list<std::pair<const std::string, std::string>>{{"sDecimal", ","}, {"sThousand", " "}}));
        KsCountry().Reload();
    }
    ~NorwegianNumbers()
    {
        KsCountry().SetSource(nullptr);
        KsCountry().Reload();
    }
};

// The single loads of a case, one cell of which may not apply.
class LoadInfo : public CEnkLastKBInfo {
public:
    int IsCellDisabled(int column, int row) override { return column == disabledColumn && row == disabledRow; }
    int disabledColumn = -1;
    int disabledRow = -1;
};

// A prompt for the value column: any text of the string table will do.
constexpr int promptValue = 27446;

// One table over the single loads of a load case: 1 the kind (a choice), 2 the span (a
// position), 3 x1, 4 the value, 5 the second value.
struct LoadTable {
    LoadTable(CLastKBRec* loadCase)
    {
        info.SetLoadCase(loadCase);
        widget.resize(560, 240);
        widget.SetColumns({"Type", "Felt", "x1", "Verdi", "Verdi 2"}, {0, 0, 0, promptValue, 0});
        CSpreadControl& c = widget.Control();
        c.SetSpreadInfo(&info);
        c.SetColumnBinding(1, 0, 0);
        c.SetColumnBinding(2, 0, 1);
        c.SetColumnBinding(3, 0, 3);
        c.SetColumnBinding(4, 0, 5);
        c.SetColumnBinding(5, 0, 6);
        c.SetColumnChoiceMode(1, true);
        c.AddColumnChoice(1, CEnkLastKsRec::kindUniform, "Jevnt fordelt");
        c.AddColumnChoice(1, CEnkLastKsRec::kindPoint, "Punktlast");
        c.AddColumnChoice(1, CEnkLastKsRec::kindMoment, "Moment");
        widget.SetCellType(1, KsGrid::typeCombo);
        c.ApplyColumnChoices(1);
        for (int col = 1; col <= 5; ++col)
            widget.SetColWidth(col, col == 1 ? 14 : 8);
        c.Refresh();
        tester = std::make_unique<QAbstractItemModelTester>(widget.Model(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        widget.show();
    }
    CKsRecordList* Loads() { return static_cast<CKsRecordList*>(info.GetMainSource()); }
    float Value(int row, int field = CEnkLastKsRec::fieldValue)
    {
        return Loads()->GetRecord(row - 1)->GetFieldFloat(field);
    }
    std::string Text(int col, int row) { return widget.GetCellText(col, row); }
    // Opens the cell's line editor and types the keys.
    QLineEdit* TypeInto(int col, int row, const QString& keys)
    {
        const QModelIndex index = widget.Model()->index(row - 1, col - 1);
        widget.setCurrentIndex(index);
        widget.edit(index);
        QLineEdit* editor = widget.GetLineEditor();
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        return editor;
    }

    LoadInfo info;
    CKsTableWidget widget;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

class TableWidgetTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        AddSpans({4000, 4000, 4000, 4000, 4000});
        loadCase = AddLoadCase("G");
        for (int i = 1; i <= 5; ++i)
            AddLoad(loadCase, CEnkLastKsRec::kindUniform, i - 1, static_cast<float>(i));
        document.GetUndoList()->ClearHistory();
    }
    void TearDown() override
    {
        scope.reset();
        BeamTest::TearDown();
    }
    CKsUndoList* Undo() { return document.GetUndoList(); }

    NorwegianNumbers numbers;
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    CLastKBRec* loadCase = nullptr;
};
}

TEST_F(TableWidgetTest, TypedValueIsStoredAsOneActionAndUndoShowsTheOldValue)
{
    LoadTable t(loadCase);
    EXPECT_EQ(t.widget.Model()->rowCount(), 6) << "five records and the spare row";
    EXPECT_EQ(t.Text(4, 2), "2,0");
    EXPECT_EQ(t.Text(1, 2), "Jevnt fordelt");
    QLineEdit* editor = t.TypeInto(4, 2, "12,5");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the editor commits and closes through a queued call
    EXPECT_FLOAT_EQ(t.Value(2), 12.5f);
    EXPECT_EQ(t.Text(4, 2), "12,5");
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
    EXPECT_EQ(Undo()->GetUndoNameId(), CSpreadControl::undoWrite);
    document.OnEditUndo();
    EXPECT_FLOAT_EQ(t.Value(2), 2.0f);
    EXPECT_EQ(t.Text(4, 2), "2,0") << "the old value back in the cell";
    EXPECT_EQ(t.widget.Model()->data(t.widget.Model()->index(1, 3)).toString(), "2,0");

    // A picture of the table with a choice cell open, for a person to look at (not checked).
    const QModelIndex choice = t.widget.Model()->index(2, 0);
    t.widget.setCurrentIndex(choice);
    t.widget.edit(choice);
    if (auto* combo = t.widget.findChild<QComboBox*>())
        combo->showPopup();
    std::filesystem::create_directories(KS_SCREENSHOT_DIR);
    t.widget.grab().save(QString(KS_SCREENSHOT_DIR) + "/table.png");
}

TEST_F(TableWidgetTest, TheKeyRulesRefuseASecondDecimalComma)
{
    LoadTable t(loadCase);
    QLineEdit* editor = t.TypeInto(4, 3, "1,2,3");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "1,23");
}

TEST_F(TableWidgetTest, APositionBeyondTheSpansGetsTheLimitsAndKeepsTheOldReference)
{
    LoadTable t(loadCase);
    CKsRecord* before = t.Loads()->GetRecord(1)->GetFieldRecord(CEnkLastKsRec::fieldSpan);
    QLineEdit* editor = t.TypeInto(2, 2, "7");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the editor commits and closes through a queued call
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages[0].text, "Grensene for gyldige verdier er 1 og 5.");
    EXPECT_EQ(t.Loads()->GetRecord(1)->GetFieldRecord(CEnkLastKsRec::fieldSpan), before);
    EXPECT_TRUE(t.widget.IsEditing()) << "the editor stays open";
    EXPECT_EQ(Undo()->GetUndoCount(), 0);
}

TEST_F(TableWidgetTest, AValueAboveTheMaximumAsksToWidenTheLimitsAndNoKeepsTheEditor)
{
    LoadTable t(loadCase);
    QLineEdit* editor = t.TypeInto(4, 2, "10000");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the editor commits and closes through a queued call   // No is the answer given unasked
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_NE(messages.messages[0].text.find("Ønsker du å endre grensene?"), std::string::npos);
    EXPECT_FLOAT_EQ(t.Value(2), 2.0f);
    EXPECT_TRUE(t.widget.IsEditing());
}

TEST_F(TableWidgetTest, InsertAndDeleteAreOneActionEach)
{
    LoadTable t(loadCase);
    t.widget.setCurrentIndex(t.widget.Model()->index(1, 3));
    t.widget.Control().InsertRow();
    EXPECT_EQ(t.Loads()->GetCount(), 6);
    EXPECT_EQ(t.widget.Model()->rowCount(), 7);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
    t.widget.selectRow(1);
    t.widget.Control().DeleteRows();
    EXPECT_EQ(t.Loads()->GetCount(), 5);
    EXPECT_EQ(t.widget.Model()->rowCount(), 6);
    EXPECT_EQ(Undo()->GetUndoCount(), 2);
    EXPECT_FLOAT_EQ(t.Value(2), 2.0f);
}

TEST_F(TableWidgetTest, TwoRowsCopiedFromOneTableArriveFieldForFieldInAnother)
{
    CLastKBRec* other = AddLoadCase("Q");
    AddLoad(other, CEnkLastKsRec::kindUniform, 0, 0.5f);
    LoadTable from(loadCase);
    LoadTable to(other);
    from.Loads()->GetRecord(3)->SetFieldFloat(250.0f, CEnkLastKsRec::fieldX1);
    from.widget.Control().Refresh();
    from.widget.selectionModel()->select(QItemSelection(from.widget.Model()->index(2, 0), from.widget.Model()->index(3, 4)),
                                         QItemSelectionModel::ClearAndSelect);
    from.widget.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "Jevnt fordelt\t3\t0\t3,0\t0,0\r\nJevnt fordelt\t4\t250\t4,0\t0,0\r\n");
    to.widget.setCurrentIndex(to.widget.Model()->index(1, 0));
    to.widget.PasteFromClipboard();
    ASSERT_EQ(to.Loads()->GetCount(), 3);
    for (int row = 2; row <= 3; ++row)
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(to.Text(col, row), from.Text(col, row + 1)) << col << ", " << row;
    EXPECT_EQ(to.Loads()->GetRecord(2)->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(3)) << "span 4 by its position";

    // An empty field leaves its cell as it was.
    QApplication::clipboard()->setText("1\t\t3");
    to.widget.setCurrentIndex(to.widget.Model()->index(0, 2));
    to.widget.PasteFromClipboard();
    EXPECT_FLOAT_EQ(to.Value(1, CEnkLastKsRec::fieldX1), 1.0f);
    EXPECT_FLOAT_EQ(to.Value(1), 0.5f);
    EXPECT_FLOAT_EQ(to.Value(1, CEnkLastKsRec::fieldValue2), 3.0f);
}

// The edit commands' copy and paste of a table use the desktop's clipboard once the program has
// started (KsUseDesktopClipboard): what the table copies other programs see as text, and text
// another program copied is offered and pasted.
TEST_F(TableWidgetTest, TheEditCommandsCopyAndPasteThroughTheDesktopClipboard)
{
    KsUseDesktopClipboard();
    LoadTable table(loadCase);
    table.widget.setCurrentIndex(table.widget.Model()->index(1, 3));
    table.widget.Control().Copy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "2,0\r\n");

    QApplication::clipboard()->setText("7,5");
    table.widget.setCurrentIndex(table.widget.Model()->index(0, 3));
    EXPECT_TRUE(table.widget.Control().CanPaste());
    table.widget.Control().Paste();
    EXPECT_FLOAT_EQ(table.Value(1), 7.5f);

    QApplication::clipboard()->clear();
    EXPECT_FALSE(table.widget.Control().CanPaste()) << "nothing to paste";
    KsClipboardStore::SetBackend(nullptr);
}

TEST_F(TableWidgetTest, ADisabledCellLocksWhenEntered)
{
    LoadTable t(loadCase);
    t.info.disabledColumn = 6;   // the second value of the second load
    t.info.disabledRow = 1;
    const QModelIndex disabled = t.widget.Model()->index(1, 4);
    EXPECT_TRUE(t.widget.Model()->flags(disabled) & Qt::ItemIsEditable) << "it looks normal until entered";
    t.widget.setCurrentIndex(t.widget.Model()->index(1, 3));
    t.widget.setCurrentIndex(disabled);
    EXPECT_TRUE(t.widget.IsLocked(5, 2));
    EXPECT_FALSE(t.widget.Model()->flags(disabled) & Qt::ItemIsEditable);
    EXPECT_EQ(t.widget.GetShade(5, 2), KsCellShade::disabled);
    t.widget.edit(disabled);
    EXPECT_FALSE(t.widget.IsEditing());
    t.widget.setCurrentIndex(t.widget.Model()->index(2, 4));
    EXPECT_FALSE(t.widget.IsLocked(5, 2));
    EXPECT_EQ(t.widget.GetShade(5, 2), KsCellShade::window);
}

TEST_F(TableWidgetTest, MenuTipsWidthsAndTheLimitsKey)
{
    LoadTable t(loadCase);
    std::unique_ptr<QMenu> menu(t.widget.CreateContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Klipp ut", "Kopier", "Lim inn", "Slett", "Sett inn"}));
    EXPECT_EQ(t.widget.Model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), "Skrive data");
    EXPECT_EQ(t.widget.Model()->data(t.widget.Model()->index(0, 3), Qt::ToolTipRole).toString(), "Skrive data");
    const int perChar = t.widget.fontMetrics().averageCharWidth();
    EXPECT_NEAR(t.widget.columnWidth(3), 8 * perChar + 6, 1) << "widths in characters of the table's font";

    CKsRecord* asked = nullptr;
    int askedField = -1;
    KsSetLimitsDialog([&](CKsRecord* record, int field) {
        asked = record;
        askedField = field;
        return false;
    });
    t.widget.setCurrentIndex(t.widget.Model()->index(1, 3));
    QTest::keyClick(&t.widget, Qt::Key_F1, Qt::ControlModifier);
    KsSetLimitsDialog(nullptr);
    EXPECT_EQ(asked, t.Loads()->GetRecord(1));
    EXPECT_EQ(askedField, CEnkLastKsRec::fieldValue);
}

namespace {
class RowOwner : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t) override
    {
        if (message == KsViewMsg::listRowLeft || message == KsViewMsg::listRowEvent)
            heard.push_back(std::to_string(static_cast<unsigned>(message)) + " " + std::to_string(wParam));
        return 0;
    }
    std::vector<std::string> heard;
};
}

TEST_F(TableWidgetTest, AListTableTellsItsOwnerTheRowsTheUserMovesBetween)
{
    LoadInfo info;
    info.SetLoadCase(loadCase);
    CKsTableWidget widget(nullptr, true);
    QAbstractItemModelTester tester(widget.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    RowOwner owner;
    widget.SetColumns({"Verdi"});
    widget.Control().SetOwner(&owner);
    widget.Control().SetSpreadInfo(&info);
    widget.Control().SetColumnBinding(1, 0, 5);
    widget.Control().Refresh();
    widget.setCurrentIndex(widget.Model()->index(0, 0));
    widget.setCurrentIndex(widget.Model()->index(2, 0));
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"32801 1", "32800 3"}));
}
