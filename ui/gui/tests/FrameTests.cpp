// The three-pane frame and the help pane on real widgets (offscreen), over a document of test
// records whose tree lists the records under the document's item; the sketch info's highlight
// against a recording device. Settings go to the run's own folder (XDG_CONFIG_HOME). Leaves
// build/screenshots/three-pane.png.

#include "ClientDCDrawing.h"
#include "DockSeparatorDrag.h"
#include "FrameworkFixture.h"
#include "KsDrawViewWidget.h"
#include "KsDrawing.h"
#include "KsFormView.h"
#include "KsHelpPane.h"
#include "KsIniFile.h"
#include "KsSettingsFiles.h"
#include "KsSplitterFrame.h"
#include "KsStringTable.h"
#include "KsTegneInfo.h"
#include "KsUpdateHints.h"
#include "KsViewRegistry.h"
#include "RecordingDevice.h"
#include "TreeViewEx.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

// Sketch info: the highlight against a recording device --------------------------------------------

struct PenRow {
    const char* name;
    int controlId, detailId;    // the focused control and column
    // The ids passed to HighlightIfMatches for the element about to be drawn; the rows use -1
    // where one of the two is not given.
    int elementControl, elementDetail;
    bool highlighted;
};

} // namespace

// Each row sets the focus in the sketch info, announces one element and reads the pen and text
// colour off the device. Then it checks that the keep flag leaves the state alone and that an
// element matching nothing brings the plain pen back.
TEST(SketchInfoTest, OnlyTheElementOfTheFocusedControlAndColumnIsHighlighted)
{
    const PenRow rows[] = {
        {"table column 1056 focused: its element", 500, 1056, 500, 1056, true},
        {"table column 1056 focused: another column", 500, 1056, 500, 1057, false},
        {"table column 1056 focused: the whole table", 500, 1056, 500, -1, true},
        {"another control", 500, 1056, 501, -1, false},
        {"a plain control given as the element's detail", 1070, 1070, -1, 1070, true},
        {"a plain control by its id", 1070, 1070, 1070, -1, true},
    };
    for (const PenRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Device, drawing and sketch info are new for each row, so no highlight carries over from
        // the row before.
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        CTegneInfo sketch;
        sketch.SetControlId(row.controlId);
        sketch.SetSubId(row.detailId);
        // The plain pen, 1 wide and black, which the end of the row expects to find again.
        drawing.SelectPen(0, 1, 0x000000, true);
        device.Clear();
        sketch.HighlightIfMatches(drawing, row.elementControl, row.elementDetail, false);
        // Draws with the pen now selected, so the width checked below is the one the element's
        // line gets: 2 when highlighted, otherwise 1.
        drawing.LineTo(10, 10);
        EXPECT_EQ(sketch.IsHighlighting(), row.highlighted);
        EXPECT_EQ(device.Pen().width, row.highlighted ? 2 : 1) << "the element's line";
        EXPECT_EQ(device.TextColor(), row.highlighted ? CTegneInfo::ApplicationColour(1) : 0x000000u);
        // The last argument is the keep flag. The state must stay as it was in both cases: a
        // highlight stays on, and a row without one does not gain it.
        sketch.HighlightIfMatches(drawing, row.elementControl, row.elementDetail, true);
        EXPECT_EQ(sketch.IsHighlighting(), row.highlighted) << "keep leaves the highlight on";
        // No row has -1 as its focused control, so this matches nothing and ends the highlight.
        // The pen and text colour must be back at once, without a further line being drawn.
        sketch.HighlightIfMatches(drawing, -1, -1, false);
        EXPECT_FALSE(sketch.IsHighlighting());
        EXPECT_EQ(device.Pen().width, 1) << "the pen before the element";
        EXPECT_EQ(device.TextColor(), 0x000000u);
    }
}

// A sub id of -1 means that no detail is focused, so the caption falls back to the control's
// string. The expected texts come from the same string table, so a changed wording does not break
// the test.
TEST(SketchInfoTest, TheCaptionIsTheDetailsStringOrWithoutOneTheControls)
{
    // Keeps only the last text set, which is enough because each Show call is checked before the
    // next one.
    struct Window : KsTextWindow {
        void SetWindowText(const std::string& t) override { text = t; }
        std::string text;
    } window;
    CTegneInfo sketch;
    sketch.SetControlId(27440);
    sketch.SetSubId(-1);
    sketch.ShowCaption(window);
    EXPECT_EQ(window.text, KsStringTable::Load(27440));
    sketch.SetSubId(27458);
    sketch.ShowCaption(window);
    EXPECT_EQ(window.text, KsStringTable::Load(27458));
    // The title has its own id and its own call; the control and sub ids set above have no part in
    // it.
    sketch.SetTitleId(27446);
    sketch.ShowTitle(window);
    EXPECT_EQ(window.text, KsStringTable::Load(27446));
}

namespace {

// The frame over a document of test records ------------------------------------------------------------

CKsRecordList* g_list = nullptr;

// A sketch that draws one labelled line per field (ids 1071, 1072) and remembers which one it
// highlighted.
class LineSketch : public CTegneInfo {
public:
    // The helper is called without the keep flag, so announcing the second line also ends the
    // highlight of the first. At most one id is therefore remembered, and it stays 0 when neither
    // control has the focus.
    void Draw(CKsDrawing& drawing, int width, int height) override
    {
        highlighted = 0;
        const int ids[] = {1071, 1072};
        for (int i = 0; i < 2; ++i) {
            HighlightIfMatches(drawing, ids[i], -1, false);
            if (IsHighlighting())
                highlighted = ids[i];
            // Places the lines at one and two thirds of the height: with a height of 300 they lie
            // at 100 and 200, with the labels 14 further down.
            const float y = static_cast<float>(height) * (i + 1) / 3;
            drawing.MoveTo(10, y);
            drawing.LineTo(static_cast<float>(width) - 10, y);
            drawing.TextOut(12, y + 14, i == 0 ? "Lengde" : "Verdi");
        }
        // Ends a highlight left by the last line, so that the drawing is handed back with its
        // ordinary pen.
        HighlightIfMatches(drawing, -1, -1, false);
        ++draws;
    }
    // The id highlighted in the latest Draw, 0 for none. It only changes when the sketch is
    // painted, so a test must force a repaint before reading it.
    int highlighted = 0;
    int draws = 0;
};

// A form of two edits over the first record's float and text fields, with a sketch.
class TwoFieldView : public CTovAlfaFormView {
public:
    // 510 is the template id, which the help pane reports while this form is the current one.
    explicit TwoFieldView(QWidget* parent) : CTovAlfaFormView(510, true, parent)
    {
        auto* layout = new QVBoxLayout(m_pForm);
        for (int i = 0; i < 2; ++i) {
            edits[i] = new QLineEdit;
            // The ids must equal those LineSketch draws, as they are the only link between a
            // focused edit and its line: edit 0 is 1071, edit 1 is 1072.
            KsSetControlId(edits[i], 1071 + i);
            layout->addWidget(edits[i]);
        }
        // The form takes over the sketch; 27446 is the string shown in the help pane's title row.
        SetSketchInfo(std::make_unique<LineSketch>(), 27446);
    }
    // Not owned here: the layout makes the edits children of m_pForm, which deletes them.
    QLineEdit* edits[2] = {};
};

// The records in a table under the navigation bar.
class RecordListView : public CObjectListView {
public:
    // 511 is the template id; the F1 test finds it again in the help context.
    explicit RecordListView(QWidget* parent) : CObjectListView(511, true, parent)
    {
        auto* layout = new QHBoxLayout(m_pForm);
        auto* box = new QGroupBox;
        KsSetControlId(box, navigationBoxId);
        box->setFixedSize(34, 180);
        layout->addWidget(box, 0, Qt::AlignTop);
        // Made without a parent; adding it to the layout below gives it one.
        table = new CKsTableWidget(nullptr, true);
        KsSetControlId(table, tableId);
        table->setMinimumSize(320, 160);
        layout->addWidget(table);
        // OwnInfo takes the object over and hands back a plain pointer, which the view uses but
        // must not delete.
        info = OwnInfo(std::make_unique<CKsSpreadInfo>());
        // The registry's factories pass on only a parent, so the list arrives through the global.
        // It has to be set before a view of this class is made, which SetUp sees to.
        info->SetMainSource(g_list);
        info->SetColumn(0, tfText, -1, nullptr);
        info->SetColumn(1, tfFloat, -1, nullptr);
        info->SetColumn(2, tfInt, -1, nullptr);
    }
    CKsSpreadInfo* GetMainInfo() override { return info; }
    // The table control counts its columns from 1 and the spread info from 0, so column 3,
    // "Antall", is bound to data column 2, the integer field. The headings must stay in the order
    // of the SetColumn calls in the constructor.
    void BindControls() override
    {
        table->SetColumns({"Navn", "Lengde", "Antall"});
        table->Control().SetSpreadInfo(info);
        for (int col = 1; col <= 3; ++col) {
            table->Control().SetColumnBinding(col, 0, col - 1);
            table->SetColWidth(col, 10);
        }
    }
    CKsSpreadInfo* info;
    CKsTableWidget* table;
};

// A pane that records the active records it is told of.
class ListeningView : public CTovAlfaFormView {
public:
    explicit ListeningView(QWidget* parent) : CTovAlfaFormView(512, true, parent) {}
    // Notes the record and then lets the base class handle the message as usual. The record
    // travels as a pointer in lParam and may be null, as it is when a table's spare row is
    // entered.
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        if (message == KsViewMsg::showActiveRecord)
            told.push_back(reinterpret_cast<CKsRecord*>(lParam));
        return CTovAlfaFormView::OnViewMessage(message, wParam, lParam);
    }
    // In order of arrival with repeats and nulls kept, so that tests can compare the whole
    // sequence.
    std::vector<CKsRecord*> told;
};

// A frame with its own view in the graphic pane.
std::vector<std::string>* g_destroyed = nullptr;
// Being both a widget and a KsGraphicFrame, it lets the frame tell the graphic frame from the view
// inside it. The destructor logs itself, which makes the order of destruction visible to the
// closing test.
class TestGraphicFrame : public QWidget, public KsGraphicFrame {
public:
    explicit TestGraphicFrame(QWidget* parent) : QWidget(parent), view(new QLabel("figur", this)) {}
    ~TestGraphicFrame() override
    {
        // The log is set only by the closing test; elsewhere the pointer is null and nothing is
        // written.
        if (g_destroyed)
            g_destroyed->push_back("graphic frame");
    }
    QWidget* GetActiveView() override { return view; }
    QLabel* view;
};

// SetUp runs before each test while the registry lasts as long as the process, so the static flag
// lets the classes be registered just once.
void RegisterViews()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    KsViewRegistry::Register("TwoFieldView", [](QWidget* p) { return new TwoFieldView(p); });
    KsViewRegistry::Register("RecordListView", [](QWidget* p) { return new RecordListView(p); });
    KsViewRegistry::Register("ListeningView", [](QWidget* p) { return new ListeningView(p); });
    KsViewRegistry::Register("TestGraphicFrame", [](QWidget* p) { return new TestGraphicFrame(p); });
    KsViewRegistry::Register("DrawPaneView", [](QWidget* p) {
        return new CKsDrawViewWidget(std::make_unique<CKsDrawView>(), nullptr, p);
    });
    // The return type has to be written out: a lambda that only throws would be deduced to return
    // void and would not do as a factory for widgets.
    KsViewRegistry::Register("ThrowingView", [](QWidget*) -> QWidget* { throw std::runtime_error("no view"); });
}

// Gives each test a document with three records, a tree root and a main window with an MDI area.
// Opening the frame is left to the test, so that saved settings can be written first and be read
// by the new frame.
class FrameTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        RegisterViews();
        // The base fixture has made this test's list by now; the constructor of RecordListView
        // reads it from here.
        g_list = list;
        KsSettingsFiles::Profile::SetApplicationKey("Software\\Orvik\\KLARO\\Lerkan\\Rammetest");
        CAppUserFile settings;
        // Some tests leave splits or a placement in the settings. Without these deletions they
        // would decide the starting sizes of the frames in later tests.
        settings.DeleteValue("Oppsett0", "Deling");
        settings.DeleteValue("Oppsett0", "Vindu1");
        settings.DeleteValue("Oppsett1", "Deling");
        // The document owns the change views through its tree root.
        CKsChangeView* top = root->GetChangeView(0, false);
        top->SetOwnsChildren(true);
        // The class decides which form a selected tree item opens: the document's item gets the
        // record list, and the records below get the two edits.
        top->SetFormViewClass(KsViewClass{"RecordListView"}, 0);
        doc.SetTreeRoot(top);
        // The order matters: tests address the records by index 0 to 2, both in the list and as
        // children of the document's item.
        for (const char* name : {"Bjelke A", "Bjelke B", "Søyle C"}) {
            CTestRecord* record = AddRecord();
            record->m_text = name;
            CKsChangeView* view = record->GetChangeView(0, false);
            view->SetFormViewClass(KsViewClass{"TwoFieldView"}, 0);
            top->InsertChild(view, nullptr);
        }
        // The frame's starting size follows from this: 0.8 of 1000 x 700 is 800 x 560, and the
        // height is then cut to 500.
        main.resize(1000, 700);
        area = new QMdiArea;
        main.setCentralWidget(area);
    }
    // The frames go first, since their views and tree refer to the document and records of the
    // base fixture, whose own TearDown therefore comes last.
    void TearDown() override
    {
        // A frame that a test has closed reads as null through its QPointer, and deleting null
        // does nothing.
        for (auto& frame : frames)
            delete frame.data();
        frames.clear();
        QApplication::processEvents();
        // processEvents does not carry out deleteLater when no event loop is running, so the
        // pending deletions are sent explicitly.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Kept until the frames are gone, so the tree models are watched to their end.
        testers.clear();
        g_destroyed = nullptr;
        FrameworkTest::TearDown();
    }
    // A frame of the document with its tree: the document's item, one per record.
    C3WaySplitterFrame* OpenFrame()
    {
        auto* frame = new C3WaySplitterFrame(nullptr, &doc);
        area->addSubWindow(frame);
        auto* tree = new CTreeViewEx;
        // Attached while the tree is still empty, so that each later insertion is checked too. In
        // Fatal mode an inconsistent model ends the whole test run.
        testers.push_back(std::make_unique<QAbstractItemModelTester>(tree->GetModel(),
                                                                      QAbstractItemModelTester::FailureReportingMode::Fatal));
        frame->CreateClient(tree);
        // Taken before any item is inserted, because a selection in the tree may exchange the
        // form.
        firstForm = frame->GetFormView();
        CKsChangeView* top = doc.GetTreeRoot();
        const KsTreeItem topItem = KsInsertTreeItem(tree, "Dokument", 0, 0, top, 0);
        for (int i = 0; i < list->GetCount(); ++i) {
            CKsRecord* record = list->GetRecord(i);
            // The cast holds because SetUp fills the list with CTestRecord objects only. The item
            // is tied to the record's change view, which is what a selection leads back to.
            KsInsertTreeItem(tree, static_cast<CTestRecord*>(record)->m_text, 0, 0, record->GetChangeView(0, false), topItem);
        }
        tree->expandAll();
        main.show();
        frame->show();
        frames.emplace_back(frame);
        return frame;
    }
    // Starts at the first child of the document's item and steps to the next sibling as many times
    // as the index says: 0 takes no step, 2 takes two and ends at the third record. The index must
    // lie within the records shown.
    static KsTreeItem Item(C3WaySplitterFrame* frame, int record)
    {
        CTreeViewEx* tree = frame->GetTreeView();
        KsTreeItem item = tree->GetChildItem(tree->GetRootItem());
        while (record-- > 0)
            item = tree->GetNextSiblingItem(item);
        return item;
    }
    // Widgets only get keyboard focus in an active window, so tests that type or follow the focus
    // call this first. It waits, because activation may arrive later than the request.
    static void Activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QMainWindow main;
    // Owned by the main window as its central widget.
    QMdiArea* area = nullptr;
    QWidget* firstForm = nullptr;  // before the tree selected anything
    // Guarded pointers, since a frame can delete itself on closing before TearDown reaches it.
    std::vector<QPointer<C3WaySplitterFrame>> frames;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

// Allows 8 pixels either way, limits included: for an expected 200, both 192 and 208 pass and 209
// does not.
int Near(int value, int expected)
{
    // A splitter spends a few pixels on its handle.
    return std::abs(value - expected) <= 8;
}
}

TEST_F(FrameTest, WithoutSavedSplitsTheFrameSplitsTwentyEightyAndHalfHalf)
{
    C3WaySplitterFrame* frame = OpenFrame();
    QApplication::processEvents();
    // The size inside the subwindow's title bar and border, which is the space the splitters
    // share.
    const QSize client = frame->widget()->size();
    const QList<int> columns = frame->GetMainSplitter()->sizes();
    const QList<int> rows = frame->GetNestedSplitter()->sizes();
    EXPECT_TRUE(Near(columns[0], client.width() / 5)) << columns[0] << " of " << client.width();
    EXPECT_TRUE(Near(columns[1], client.width() * 4 / 5)) << columns[1];
    EXPECT_TRUE(Near(rows[0], rows[1])) << rows[0] << " " << rows[1];
    EXPECT_NE(dynamic_cast<CKsEmptyView*>(firstForm), nullptr) << "the empty form first";
    // Follows from the 1000 x 700 main window: the width 800 is below the limit of 870, while the
    // height 560 is cut to 500.
    EXPECT_EQ(frame->size(), QSize(800, 500)) << "0.8 of the main window, at most 870 x 500";
}

TEST_F(FrameTest, ASavedRightColumnWiderThanTheFrameIsCutToWhatTheTreeLeaves)
{
    // The values are the tree's width, the right column's width and the two row heights. The first
    // separator is a semicolon here, whereas the frame writes commas on closing; the 150 must be
    // read all the same.
    CAppUserFile().CKsIniFile::WriteString("Oppsett0", "Deling", "150;5000,120,90");
    C3WaySplitterFrame* frame = OpenFrame();
    QApplication::processEvents();
    const QList<int> columns = frame->GetMainSplitter()->sizes();
    EXPECT_TRUE(Near(columns[0], 150)) << "the tree keeps its width, " << columns[0];
    // The 5000 is not kept: both columns together fill the frame, apart from the handle.
    EXPECT_TRUE(Near(columns[0] + columns[1], frame->widget()->width()));
}

TEST_F(FrameTest, SelectingAnotherObjectOfTheSameFormClassKeepsTheViewAndRetitles)
{
    C3WaySplitterFrame* frame = OpenFrame();
    // Set before anything is selected by the test: this is the document's part of the title, to
    // which the frame adds " - " and the selected item's text.
    frame->setWindowTitle("Jobb1");
    frame->GetTreeView()->SelectItem(Item(frame, 0));
    QWidget* form = frame->GetFormView();
    ASSERT_NE(dynamic_cast<TwoFieldView*>(form), nullptr);
    std::string selected;
    ASSERT_TRUE(frame->GetSelectedItemText(selected));
    EXPECT_NE(selected.find("Bjelke A"), std::string::npos);
    EXPECT_EQ(frame->windowTitle().toStdString(), "Jobb1 - " + selected);
    frame->GetTreeView()->SelectItem(Item(frame, 1));
    // Comparing the pointers shows that the widget was reused, not replaced by a new one of the
    // same class.
    EXPECT_EQ(frame->GetFormView(), form) << "the same view";
    ASSERT_TRUE(frame->GetSelectedItemText(selected));
    EXPECT_EQ(frame->windowTitle().toStdString(), "Jobb1 - " + selected) << "the old selection's text is replaced";
    EXPECT_NE(selected.find("Bjelke B"), std::string::npos);
    frame->setWindowTitle("Jobb2");
    EXPECT_EQ(frame->windowTitle().toStdString(), "Jobb2 - " + selected) << "a new document title keeps the object";
    // The document's item asks for RecordListView, so here the form has to be exchanged while the
    // title still follows the selection.
    frame->GetTreeView()->SelectItem(frame->GetTreeView()->GetRootItem());
    EXPECT_NE(dynamic_cast<RecordListView*>(frame->GetFormView()), nullptr) << "another class exchanges it";
    ASSERT_TRUE(frame->GetSelectedItemText(selected));
    EXPECT_EQ(frame->windowTitle().toStdString(), "Jobb2 - " + selected);
}

TEST_F(FrameTest, AViewThatCannotBeMadeLeavesTheOldViewInThePane)
{
    C3WaySplitterFrame* frame = OpenFrame();
    QWidget* before = frame->GetFormView();
    // Covers two ways to fail, a factory that throws and a name nobody registered. ShowFormView is
    // expected to answer 1 in both, so it is the unchanged view pointer that shows the pane was
    // left alone.
    EXPECT_EQ(frame->ShowFormView(KsViewClass{"ThrowingView"}, true), 1);
    EXPECT_EQ(frame->GetFormView(), before);
    EXPECT_EQ(frame->ShowFormView(KsViewClass{"NoSuchView"}, true), 1);
    EXPECT_EQ(frame->GetFormView(), before);
    // The form pane is the first widget of the nested splitter; the old view must still be in that
    // place, not merely remembered by the frame.
    EXPECT_EQ(frame->GetNestedSplitter()->widget(0), before);
    EXPECT_EQ(frame->ShowGraphicView(KsViewClass{"NoSuchFrame"}, C3WaySplitterFrame::graphicFrameFlag, true), 0)
        << "a graphic frame that cannot be made";
}

TEST_F(FrameTest, AltDownInAFormMovesTheTreeSelectionDownByOne)
{
    C3WaySplitterFrame* frame = OpenFrame();
    Activate(&main);
    frame->GetTreeView()->SelectItem(Item(frame, 0));
    auto* form = dynamic_cast<TwoFieldView*>(frame->GetFormView());
    ASSERT_NE(form, nullptr);
    form->edits[0]->setFocus();
    // The key goes to the edit, not to the tree, so the form has to pass it on for the selection
    // to move.
    QTest::keyClick(form->edits[0], Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(frame->GetTreeView()->GetSelectedItem(), Item(frame, 1));
    EXPECT_TRUE(frame->windowTitle().endsWith("Bjelke B"));
}

TEST_F(FrameTest, TheFramesUndoGoesToTheTypingInTheFormFirst)
{
    C3WaySplitterFrame* frame = OpenFrame();
    Activate(&main);
    frame->GetTreeView()->SelectItem(Item(frame, 0));
    auto* form = dynamic_cast<TwoFieldView*>(frame->GetFormView());
    ASSERT_NE(form, nullptr);
    form->edits[0]->setFocus();
    QTest::keyClicks(form->edits[0], "12");
    bool enabled = false;
    // 57643 is the undo command. The return value tells whether a form takes it, and the reference
    // argument whether it is enabled.
    EXPECT_TRUE(frame->RouteUpdate(57643, enabled));
    EXPECT_TRUE(enabled);
    // One undo removes both typed characters together. The next call finds nothing left to undo in
    // the edit and must answer false.
    EXPECT_TRUE(frame->RouteCommand(57643));
    EXPECT_EQ(form->edits[0]->text(), "");
    EXPECT_FALSE(frame->RouteCommand(57643)) << "nothing typed: the document's undo follows";
    frame->GetTreeView()->setFocus();
    EXPECT_FALSE(frame->RouteCommand(57643)) << "the tree is no form";
}

TEST_F(FrameTest, ClosingTheFrameDestroysItsGraphicFrameFirstAndSavesPlacementAndSplits)
{
    std::vector<std::string> destroyed;
    g_destroyed = &destroyed;
    C3WaySplitterFrame* frame = OpenFrame();
    ASSERT_EQ(frame->ShowGraphicView(KsViewClass{"TestGraphicFrame"}, C3WaySplitterFrame::graphicFrameFlag, false), 1);
    ASSERT_NE(frame->GetGraphicFrame(), nullptr);
    EXPECT_EQ(frame->GetGraphicView(), static_cast<TestGraphicFrame*>(frame->GetGraphicFrame())->view)
        << "the frame's active view is the graphic view";
    // Lets the layout settle first, as the sizes read next are the ones the saved text is compared
    // with.
    QApplication::processEvents();
    const QList<int> columns = frame->GetMainSplitter()->sizes();
    const QList<int> rows = frame->GetNestedSplitter()->sizes();
    QPointer<QWidget> graphicFrame = frame->GetGraphicFrame();
    // Logs into the same list as the graphic frame's destructor, so the first entry tells which of
    // the two went first.
    QObject::connect(frame, &QObject::destroyed, [&] { destroyed.push_back("three-pane frame"); });
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->close();
    QApplication::processEvents();
    // Closing only schedules the deletion; this carries it out before the checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(graphicFrame.isNull());
    ASSERT_FALSE(destroyed.empty());
    EXPECT_EQ(destroyed.front(), "graphic frame");

    // Read back after the frame is gone. The expected text is tree width, right column width,
    // upper row and lower row, joined by commas.
    CAppUserFile settings;
    std::string splits;
    settings.GetString("Oppsett0", "Deling", "", splits);
    EXPECT_EQ(splits, std::to_string(columns[0]) + "," + std::to_string(columns[1]) + "," + std::to_string(rows[0]) +
                          "," + std::to_string(rows[1]));
    EXPECT_TRUE(settings.ReadWindowPlacementAt(0, 1).has_value());
}

TEST_F(FrameTest, OnlyTheFirstFrameOfTheProcessTakesTheSavedMaximisedState)
{
    OpenFrame();
    ASSERT_GE(C3WaySplitterFrame::GetShownCount(), 1);
    KsWindowPlacement maximised;
    // 3 is the Windows value for a maximised window.
    maximised.showCmd = 3;
    maximised.right = 600;
    maximised.bottom = 400;
    // Written after the first frame was opened, so only the second can take it up.
    CAppUserFile().WriteWindowPlacementAt(0, 1, maximised);
    C3WaySplitterFrame* second = OpenFrame();
    EXPECT_FALSE(second->isMaximized());
    EXPECT_EQ(second->size(), QSize(600, 400)) << "the saved size all the same";
}

TEST_F(FrameTest, ADataGroupCommandIsCheckedWhileItsRecordIsSelected)
{
    C3WaySplitterFrame* frame = OpenFrame();
    frame->GetTreeView()->SelectItem(Item(frame, 1));
    QAction command;
    struct Row {
        const char* name;
        CKsRecord* record;
        bool enabled, checked;
    };
    // One action serves all the rows in turn, so each update has to set both states afresh: the
    // last row must lose the check mark that the second one gave.
    const Row rows[] = {
        {"no record", nullptr, false, false},
        {"the selected record", list->GetRecord(1), true, true},
        {"another record", list->GetRecord(0), true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        frame->UpdateRecordCommand(&command, row.record, 0);
        EXPECT_EQ(command.isEnabled(), row.enabled);
        EXPECT_EQ(command.isChecked(), row.checked);
    }
}

TEST_F(FrameTest, AListWithAnItemIsSelectedInTheTreeAndOneWithoutIsNot)
{
    C3WaySplitterFrame* frame = OpenFrame();
    CTreeViewEx* tree = frame->GetTreeView();
    EXPECT_FALSE(frame->SelectListInTree(list, 0)) << "the tree shows no item of the list";
    // From here on the tree has an item for the list's own view, which is what the same call
    // lacked before.
    const KsTreeItem listItem = KsInsertTreeItem(tree, "Liste", 0, 0, list->GetChangeView(0, false), tree->GetRootItem());
    tree->SelectItem(Item(frame, 1));
    EXPECT_TRUE(frame->SelectListInTree(list, 0));
    EXPECT_EQ(tree->GetSelectedItem(), listItem);
    EXPECT_TRUE(frame->SelectRecordInTree(list->GetRecord(0), 0)) << "records as before";
    EXPECT_EQ(tree->GetSelectedItem(), Item(frame, 0));
    // The list's view joined no document's hierarchy: the test frees it with its item.
    tree->DeleteItem(listItem);
    list->RemoveChangeView(list->GetChangeView(0, true), true);
}

TEST_F(FrameTest, APaneTellsTheOtherPanesOfItsActiveRecord)
{
    C3WaySplitterFrame* frame = OpenFrame();
    frame->ShowFormView(KsViewClass{"ListeningView"}, true);
    frame->ShowGraphicView(KsViewClass{"ListeningView"}, 0, true);
    auto* form = dynamic_cast<ListeningView*>(frame->GetFormView());
    auto* graphic = dynamic_cast<ListeningView*>(frame->GetGraphicView());
    ASSERT_TRUE(form && graphic);
    CKsRecord* record = list->GetRecord(2);
    // The second argument names the sender, which the frame leaves out when it passes the record
    // on.
    frame->NotifySelected(record, graphic);
    EXPECT_EQ(form->told, std::vector<CKsRecord*>{record});
    EXPECT_TRUE(graphic->told.empty()) << "not the sender";
}

// A table that reports its active record tells the other panes of the row the user moves to,
// by keyboard or by a click; rows selected whole are selected in the list's other views.
TEST_F(FrameTest, ATableTellsTheOtherPanesOfItsActiveRowAndItsSelectedRows)
{
    C3WaySplitterFrame* frame = OpenFrame();
    Activate(&main);
    frame->GetTreeView()->SelectItem(frame->GetTreeView()->GetRootItem());
    frame->ShowGraphicView(KsViewClass{"ListeningView"}, 0, true);
    auto* form = dynamic_cast<RecordListView*>(frame->GetFormView());
    auto* graphic = dynamic_cast<ListeningView*>(frame->GetGraphicView());
    ASSERT_TRUE(form && graphic);
    CKsTableWidget* table = form->table;
    // Adds the flag to the options already set, so the table's other behaviour stays as it was.
    table->Control().SetOptions(table->Control().GetOptions() | CSpreadControl::reportsActiveRecord);
    // Plays another view of the same list and logs each selected range as first index and count.
    // It gets its ranges through a spread info of its own, bound to the same records.
    struct SelectLog : public CKsDataDestination {
        void OnSelectRange(const CKsSelectRange& hint) override { ranges.push_back({hint.m_nFirst, hint.m_nCount}); }
        std::vector<std::pair<int, int>> ranges;
    } figure;
    CKsSpreadInfo figureBinding;
    figureBinding.SetMainSource(list);
    figureBinding.SetDestination(&figure);
    QApplication::processEvents();

    // Gives the middle of a cell in viewport coordinates, with row and column counted from 0. It
    // needs a table that is already laid out, hence the processEvents before it.
    auto cellCentre = [&](int row, int col) { return table->visualRect(table->model()->index(row, col)).center(); };
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(0, 1));
    EXPECT_EQ(graphic->told, std::vector<CKsRecord*>{list->GetRecord(0)}) << "the first row entered";
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Right);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 0));
    QTest::keyClick(table, Qt::Key_Down);
    // The steps one by one: the click enters record 0, Down record 1, Right another cell of record
    // 1 and so the same record again, the click in row 2 record 2, and Down the spare row, which
    // is told as null.
    const std::vector<CKsRecord*> told{list->GetRecord(0), list->GetRecord(1), list->GetRecord(1), list->GetRecord(2),
                                       nullptr};
    EXPECT_EQ(graphic->told, told) << "each cell entered, the spare row with no record";
    EXPECT_TRUE(figure.ranges.empty()) << "cells are no rows";

    QHeaderView* rows = table->verticalHeader();
    // Sections count from 0, so index 1 is the second row; half its height is added to hit the
    // middle of its header.
    const int rowTwo = rows->sectionViewportPosition(1) + rows->sectionSize(1) / 2;
    const int rowThree = rows->sectionViewportPosition(2) + rows->sectionSize(2) / 2;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, rowTwo));
    ASSERT_FALSE(figure.ranges.empty());
    // First index 1 and count 1: the second record alone.
    EXPECT_EQ(figure.ranges.back(), (std::pair<int, int>{1, 1}));
    figure.ranges.clear();
    // Shift extends the selection from the row clicked before, giving first index 1 and count 2.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, rowThree));
    ASSERT_FALSE(figure.ranges.empty());
    EXPECT_EQ(figure.ranges.back(), (std::pair<int, int>{1, 2})) << "rows 2 and 3 as one block";
    figure.ranges.clear();
    // Section 3 is the row after the three records.
    const int spare = rows->sectionViewportPosition(3) + rows->sectionSize(3) / 2;
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, spare));
    EXPECT_TRUE(figure.ranges.empty()) << "the spare row holds no record to select";
    // Unhooks the log before it and the binding go out of scope.
    figureBinding.SetDestination(nullptr);
}

TEST_F(FrameTest, ADrawViewInTheGraphicPaneTellsTheOtherPanesOfItsSelectedRecord)
{
    C3WaySplitterFrame* frame = OpenFrame();
    frame->ShowFormView(KsViewClass{"ListeningView"}, true);
    frame->ShowGraphicView(KsViewClass{"DrawPaneView"}, 0, true);
    auto* form = dynamic_cast<ListeningView*>(frame->GetFormView());
    auto* draw = dynamic_cast<CKsDrawViewWidget*>(frame->GetGraphicView());
    ASSERT_TRUE(form && draw);
    CKsRecord* record = list->GetRecord(1);
    // The call is made on the draw widget, not on the frame, so the record has to find its way
    // through the frame to the form.
    EXPECT_TRUE(draw->NotifySelected(record, nullptr));
    EXPECT_EQ(form->told, std::vector<CKsRecord*>{record});
}

// The help pane ---------------------------------------------------------------------------------------

TEST_F(FrameTest, TheHelpPaneFollowsTheFocusAndForgetsAClosedFormsSketch)
{
    QDockWidget dock;
    CHelpDockingWnd* pane = CHelpDockingWnd::InstallIn(&dock);
    main.addDockWidget(Qt::RightDockWidgetArea, &dock);
    C3WaySplitterFrame* frame = OpenFrame();
    Activate(&main);
    frame->GetTreeView()->SelectItem(Item(frame, 0));
    auto* form = dynamic_cast<TwoFieldView*>(frame->GetFormView());
    ASSERT_NE(form, nullptr);
    auto* sketch = static_cast<LineSketch*>(form->GetSketchInfo());
    // Selecting the record is enough to show its form's sketch; no edit has the focus yet.
    EXPECT_EQ(pane->GetCurrentSketch(), sketch);
    EXPECT_EQ(pane->GetTemplateId(), 510);

    form->edits[0]->setFocus();
    QApplication::processEvents();
    // Counted after the first edit has the focus, so any difference below comes from moving
    // between the two edits alone.
    const int titles = pane->GetRow(2)->GetRefreshCount();
    const int sketches = pane->GetRow(0)->GetRefreshCount();
    form->edits[1]->setFocus();
    QApplication::processEvents();
    // Paints at once, which runs LineSketch::Draw and brings its remembered id up to date.
    pane->GetRow(0)->GetText()->repaint();
    EXPECT_EQ(sketch->highlighted, 1072) << "the new field's element";
    EXPECT_GT(pane->GetRow(0)->GetRefreshCount(), sketches);
    EXPECT_EQ(pane->GetRow(2)->GetRefreshCount(), titles) << "the title row is not repainted";
    EXPECT_EQ(pane->GetRow(2)->GetText()->text().toStdString(), KsStringTable::Load(27446));

    frame->GetTreeView()->SelectItem(frame->GetTreeView()->GetRootItem());
    // Carries out the deletion of the replaced form, and its sketch goes with it. The local
    // pointers to both must not be used after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pane->GetCurrentSketch(), nullptr) << "the closed form's sketch is forgotten";
    // Painting once more shows that the sketch row copes with having no sketch.
    pane->GetRow(0)->GetText()->repaint();

    // F1 in a form asks the help hook with the form's context.
    auto* list = dynamic_cast<RecordListView*>(frame->GetFormView());
    ASSERT_NE(list, nullptr);
    list->table->setFocus();
    QTest::keyClick(list->table, Qt::Key_F1);
    // The context is 0x20000 plus the form's template id, here 511.
    EXPECT_EQ(pane->GetLastHelpContext(), 0x20000 + 511);
    // The hooks are global and last beyond the test, while the pane goes with the local dock, so
    // both are cleared before a later test can call them.
    KsSketchPanes::SetShowHook(nullptr);
    KsHelp::SetHook(nullptr);
}

TEST_F(FrameTest, TheHelpPaneSplitsTwoThirdsAndKeepsTheDraggedShares)
{
    QDockWidget dock;
    CHelpDockingWnd* pane = CHelpDockingWnd::InstallIn(&dock);
    pane->resize(200, 600);
    pane->show();
    QApplication::processEvents();
    QList<int> rows = pane->GetSplitter()->sizes();
    const int total = rows[0] + rows[1] + rows[2];
    // The shares are 10, 1 and 4 fifteenths: a total of 600 gives 400, 40 and 160.
    EXPECT_TRUE(Near(rows[0], total * 2 / 3)) << rows[0];
    EXPECT_TRUE(Near(rows[1], total / 15)) << rows[1];
    EXPECT_TRUE(Near(rows[2], total * 4 / 15)) << rows[2];

    // The third height is found by subtraction, so the three add up to the total even when the
    // divisions round down.
    pane->GetSplitter()->setSizes({total / 2, total / 4, total - total / 2 - total / 4});
    pane->resize(200, 900);
    QApplication::processEvents();
    rows = pane->GetSplitter()->sizes();
    const int grown = rows[0] + rows[1] + rows[2];
    // The shares must survive the change of height, not the pixels: a total of 900 should give
    // about 450 and 225.
    EXPECT_TRUE(Near(rows[0], grown / 2)) << rows[0] << " of " << grown;
    EXPECT_TRUE(Near(rows[1], grown / 4)) << rows[1];
    KsSketchPanes::SetShowHook(nullptr);
    KsHelp::SetHook(nullptr);
}

// The help pane docked at the frame's bottom with a form's sketch, dragged by its separator from
// its starting height through the heights where its strips stand side by side without and with
// the sketch and then stacked, and back: the frame comes to rest after every move.
TEST_F(FrameTest, TheHelpPaneDraggedThroughItsHeightsComesToRestAtEach)
{
    auto* dock = new QDockWidget(&main);
    CHelpDockingWnd* pane = CHelpDockingWnd::DockAtBottom(&main, dock);
    C3WaySplitterFrame* frame = OpenFrame();
    Activate(&main);
    frame->GetTreeView()->SelectItem(Item(frame, 0));
    auto* form = dynamic_cast<TwoFieldView*>(frame->GetFormView());
    ASSERT_NE(form, nullptr);
    form->edits[0]->setFocus();
    // The layout has to be at rest before the drag, or the starting height checked below could
    // still change.
    ASSERT_TRUE(ComesToRest());
    ASSERT_NE(pane->GetCurrentSketch(), nullptr);
    // The drag has to begin below the height at which the sketch fits, otherwise the first change
    // of arrangement would not be passed through.
    ASSERT_LT(dock->height(), CHelpDockingWnd::minimumSketch);
    EXPECT_TRUE(pane->IsSideBySide());

    // A fatal failure inside the helper ends only the helper; the macro makes it end the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(DragBottomPaneTo(&main, dock, 360, 2));
    EXPECT_NEAR(dock->height(), 360, 4);
    EXPECT_FALSE(pane->IsSideBySide());
    // The way back from stacked strips to strips side by side is checked too, as it passes the
    // same heights in the other direction.
    ASSERT_NO_FATAL_FAILURE(DragBottomPaneTo(&main, dock, 90, 2));
    EXPECT_NEAR(dock->height(), 90, 4);
    EXPECT_TRUE(pane->IsSideBySide());
    // Deleted here, while the main window it belongs to is still in use by the fixture.
    delete dock;
    KsSketchPanes::SetShowHook(nullptr);
    KsHelp::SetHook(nullptr);
}

// A person's look at it: a frame with the record list and the help pane with a sketch.
TEST_F(FrameTest, ThreePaneScreenshot)
{
    QDockWidget dock("Hjelpevindu");
    CHelpDockingWnd* pane = CHelpDockingWnd::InstallIn(&dock);
    main.addDockWidget(Qt::RightDockWidgetArea, &dock);
    dock.setMinimumWidth(240);
    C3WaySplitterFrame* frame = OpenFrame();
    frame->setWindowTitle("Jobb1");
    Activate(&main);
    frame->GetTreeView()->SelectItem(Item(frame, 0));
    auto* form = dynamic_cast<TwoFieldView*>(frame->GetFormView());
    ASSERT_NE(form, nullptr);
    form->edits[1]->setFocus();
    QApplication::processEvents();
    // Replaces the first form by the record list, so the sketch seen later must come from the form
    // opened in the graphic pane.
    frame->GetTreeView()->SelectItem(frame->GetTreeView()->GetRootItem());
    frame->ShowGraphicView(KsViewClass{"TwoFieldView"}, 0, true);
    auto* graphic = dynamic_cast<TwoFieldView*>(frame->GetGraphicView());
    ASSERT_NE(graphic, nullptr);
    graphic->edits[0]->setFocus();
    frame->showMaximized();
    QApplication::processEvents();
    EXPECT_NE(pane->GetCurrentSketch(), nullptr);
    // Grabbing renders the window with the help pane in it, which paints the sketch; its
    // highlighted id is therefore checked only afterwards.
    const QPixmap shot = main.grab();
    EXPECT_EQ(static_cast<LineSketch*>(graphic->GetSketchInfo())->highlighted, 1071);
    // Saving a pixmap does not create folders, so the path is made first.
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(KS_SCREENSHOT_DIR) + "/three-pane.png"));
    KsSketchPanes::SetShowHook(nullptr);
    KsHelp::SetHook(nullptr);
}
