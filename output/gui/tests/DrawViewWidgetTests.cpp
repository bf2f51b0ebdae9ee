// The draw view on real widgets, offscreen: two test figures bound to a three-row list in a draw
// frame with its bars and ruler, driven by the toolkit's mouse and key events.
#include "DrawFixture.h"
#include "DrawTexts.h"
#include "GuiFixture.h"
#include "GrafikkFargerDialog.h"
#include "GrafikkOpsjonerDialog.h"
#include "KsControls.h"
#include "KsDrawFrame.h"
#include "KsDrawViewWidget.h"
#include "KsUpdateHints.h"
#include "KsWinApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int movable = CKsDrawObject::selectable | CKsDrawObject::moveLeft | CKsDrawObject::moveRight;
constexpr int viewKind = 7;

// The range selections the table's binding of the list hears.
class TableRows : public CKsDataDestination {
public:
    void OnSelectRange(const CKsSelectRange& hint) override { firstRows.push_back(hint.m_nFirst); }
    std::vector<int> firstRows;
};


QPoint centreOf(const KsDeviceRect& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Figure A (300 high, on top) shows the three records as bars at their x; figure B (200 high)
// shows the first two. Every bar may move sideways and snaps its x to the grid of 100.
class DrawWidgetTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        const float xs[] = {100, 400, 700};
        for (float x : xs) {
            records.push_back(AddRecord());
            records.back()->m_float = x;
        }
        for (CKsSpreadInfo* b : {&bindingA, &bindingB}) {
            b->SetMainSource(list);
            b->SetColumn(0, tfFloat, -1, nullptr);
        }
        table.SetMainSource(list);
        table.SetDestination(&tableRows);
    }
    void TearDown() override
    {
        delete frame.data();
        delete widget.data();
        bindingA.Disconnect();
        bindingB.Disconnect();
        table.Disconnect();
        app.reset();
        FrameworkTest::TearDown();
    }

    std::unique_ptr<CKsDrawView> MakeModel(int flags)
    {
        auto model = std::make_unique<CKsDrawView>();
        model->m_nCapabilities = CKsDrawView::capHorzGrid | CKsDrawView::capVertGrid | CKsDrawView::capHorzCross |
                                 CKsDrawView::capVertCross;
        model->SetTool(new CSelectDrawTool, true);
        figureA = new TestFigure(1000, 300);
        figureB = new TestFigure(1000, 200);
        model->AddFigure(figureA);
        model->AddFigure(figureB);
        figureA->SetSpreadInfo(&bindingA);
        figureB->SetSpreadInfo(&bindingB);
        barsA.clear();
        for (int i = 0; i < 3; ++i)
            barsA.push_back(AddBar(figureA, i, 250, flags));
        for (int i = 0; i < 2; ++i)
            AddBar(figureB, i, 150, flags);
        return model;
    }
    TestBar* AddBar(TestFigure* figure, int row, float y, int flags)
    {
        auto* bar = new TestBar(records[row]->m_float, y, 100, 100, flags);
        bar->m_nSnapFlags = CKsDrawObject::snapMoveX;
        figure->AddObjects({bar});
        return bar;
    }
    // The view alone as a window, at grid 100 and the zoom at which one pixel of the screen is
    // one world unit, painted once so that the bars have their bounds.
    void ShowView(int flags)
    {
        widget = new CKsDrawViewWidget(MakeModel(flags), &doc);
        widget->resize(820, 420);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        CKsDrawViewData data;
        data.m_fZoom = 254.0f / widget->GetPixelsPerInch();
        data.m_fGridSpacing = 100.0f;
        Model()->OnInitialUpdate(&data);
        widget->viewport()->repaint();
    }
    // A frame of the view's kind with every bar and the ruler.
    void ShowFrame(int flags, int kind = viewKind)
    {
        frame = new CDrawMDIChildWnd(app.get(), &doc, kind);
        frame->CreateToolboxBar();
        frame->CreateToolBar();
        frame->CreateStatusBar();
        frame->CreateHorzRuler();
        widget = new CKsDrawViewWidget(MakeModel(flags), &doc);
        frame->SetDrawView(widget);
        frame->resize(900, 560);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        widget->viewport()->repaint();
    }
    CKsDrawView* Model() { return widget->GetModel(); }
    QWidget* Viewport() { return widget->viewport(); }
    // A press whose queued part has run.
    void Press(QPoint p)
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    void Click(QPoint p)
    {
        Press(p);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, p);
    }

    std::unique_ptr<CKsWinApp> app;
    std::vector<CTestRecord*> records;
    CKsSpreadInfo bindingA, bindingB, table;
    TableRows tableRows;
    TestFigure* figureA = nullptr;
    TestFigure* figureB = nullptr;
    std::vector<TestBar*> barsA;
    QPointer<CKsDrawViewWidget> widget;
    QPointer<CDrawMDIChildWnd> frame;
};

TEST_F(DrawWidgetTest, DragWithSnapStoresTheGridValueAsOneUndoableAction)
{
    ShowView(movable);
    TestBar* bar = barsA[0];
    ASSERT_GT(bar->m_bounds.right, bar->m_bounds.left) << "the bar was painted and took its bounds";
    // The picture holds the bar's black edge where the bar says it lies.
    const QPoint start = centreOf(bar->m_bounds);
    EXPECT_EQ(widget->Picture().pixelColor(bar->m_bounds.left, start.y()), QColor(Qt::black));
    EXPECT_EQ(widget->Picture().pixelColor(start), QColor(Qt::white));

    const int d = figureA->WorldSizeToView({130, 0}).x;
    ASSERT_GT(d, 50);
    Press(start);
    EXPECT_TRUE(Model()->m_bEditing);
    QTest::mouseMove(Viewport(), start + QPoint(d / 2, 0));
    QTest::mouseMove(Viewport(), start + QPoint(d, 0));
    // The outline follows the mouse; nothing is stored before the release.
    ASSERT_EQ(widget->FocusFrames().size(), 1u);
    EXPECT_EQ(widget->FocusFrames()[0].left, bar->m_bounds.left + d);
    EXPECT_EQ(records[0]->m_float, 100);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, start + QPoint(d, 0));
    EXPECT_TRUE(widget->FocusFrames().empty());
    EXPECT_EQ(records[0]->m_float, 200);   // 230 snapped to the grid line at 200
    EXPECT_FALSE(Model()->m_bEditing);
    ASSERT_EQ(Undo()->GetUndoCount(), 1);
    EXPECT_EQ(Undo()->GetUndoNameId(), KsDrawText::graphicEdit);
    Undo()->Undo();
    EXPECT_EQ(records[0]->m_float, 100);
}

TEST_F(DrawWidgetTest, LiveObjectDoubleClickedBeforeTheReleaseKeepsItsOldValue)
{
    ShowView(movable | CKsDrawObject::live);
    const QPoint start = centreOf(barsA[0]->m_bounds);
    const int d = figureA->WorldSizeToView({130, 0}).x;
    Press(start);
    QTest::mouseMove(Viewport(), start + QPoint(d, 0));
    EXPECT_EQ(records[0]->m_float, 200);   // live: stored at once, without an outline
    EXPECT_TRUE(widget->FocusFrames().empty());
    const QPointF at = start + QPoint(d, 0);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, Viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &doubleClick);
    EXPECT_EQ(records[0]->m_float, 100);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, start + QPoint(d, 0));
    EXPECT_EQ(records[0]->m_float, 100);
    EXPECT_FALSE(Undo()->CanUndo());
}

TEST_F(DrawWidgetTest, ReleaseBeforeTheQueuedPressRanOpensNothing)
{
    ShowView(movable);
    const QPoint p = centreOf(barsA[0]->m_bounds);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
    EXPECT_FALSE(Model()->m_bEditing);
    EXPECT_EQ(Undo()->GetCurrentAction(), nullptr);
}

TEST_F(DrawWidgetTest, TabMovesTheSelectionAndTheTableRowFollows)
{
    ShowView(movable);
    Click(centreOf(barsA[0]->m_bounds));
    ASSERT_EQ(figureA->GetSelection(), std::vector<CKsDrawObject*>{barsA[0]});
    tableRows.firstRows.clear();
    QTest::keyClick(widget, Qt::Key_Tab);
    EXPECT_EQ(figureA->GetSelection(), std::vector<CKsDrawObject*>{barsA[1]});
    ASSERT_FALSE(tableRows.firstRows.empty());
    EXPECT_EQ(tableRows.firstRows.back(), 1);
    EXPECT_TRUE(widget->hasFocus()) << "Tab stays in the view";
    // Past the last bar of A, Tab goes on to the first bar of figure B.
    QTest::keyClick(widget, Qt::Key_Tab);
    QTest::keyClick(widget, Qt::Key_Tab);
    EXPECT_TRUE(figureA->GetSelection().empty());
    EXPECT_EQ(Model()->GetCurrentFigure(), figureB);
    ASSERT_EQ(figureB->GetSelection().size(), 1u);
    EXPECT_EQ(figureB->GetSelection()[0]->GetRow(), 0);
    // Shift+Tab walks back into figure A, to its last bar.
    QTest::keyClick(widget, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Model()->GetCurrentFigure(), figureA);
    EXPECT_EQ(figureA->GetSelection(), std::vector<CKsDrawObject*>{barsA[2]});
    EXPECT_TRUE(figureB->GetSelection().empty());
}

TEST_F(DrawWidgetTest, ContextMenuOffersTheViewsCommands)
{
    ShowView(movable);
    const QPoint p = centreOf(barsA[0]->m_bounds);
    Click(p);
    QTest::mousePress(Viewport(), Qt::RightButton, {}, p);
    QMenu* menu = widget->LastContextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<int, bool>> items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items.emplace_back(a->data().toInt(), a->isEnabled());
    const std::vector<std::pair<int, bool>> expected = {{KsDrawCmd::deleteSelection, true},
                                                        {KsDrawCmd::insert, false},
                                                        {KsDrawCmd::options, true},
                                                        {KsDrawCmd::colours, true},
                                                        {KsDrawCmd::properties, false}};
    EXPECT_EQ(items, expected);
    EXPECT_EQ(menu->actions()[0]->text().toStdString(), "Slett markerte objekter");
    // The chosen item runs the view's command: the selected bar's record is deleted.
    menu->actions()[0]->trigger();
    EXPECT_EQ(figureA->deletedRows, std::vector<int>{0});
    menu->close();
}

TEST_F(DrawWidgetTest, FrameRelaysTheMouseToTheRulerAndClearsBothWhenTheMouseLeaves)
{
    ShowFrame(movable);
    CHorzRuler* ruler = frame->GetHorzRuler();
    ASSERT_NE(ruler, nullptr);
    Model()->OnCommand(KsDrawCmd::crosshair);
    Model()->OnCommand(KsDrawCmd::grid);
    const QPoint p(300, 120);
    QTest::mouseMove(Viewport(), p);
    EXPECT_EQ(Model()->GetCrosshairPoint(), (KsDevicePoint{300, 120}));
    EXPECT_EQ(ruler->GetMark(), 300);
    // The ruler's labels lie over the view's x of their world values.
    const auto ticks = ruler->LabelledTicks();
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[1].label, "100");
    const KsDevicePoint x100 = figureA->WorldToView({100, 0});
    EXPECT_NEAR(ticks[1].x, x100.x + ruler->LeftOffset(), 1);

    // The offscreen platform tells of no enter and leave between child widgets: the leave is
    // given as the window system gives it, then the mouse is over the ruler.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Viewport(), &leave);
    QTest::mouseMove(ruler, QPoint(200, ruler->height() / 2));
    EXPECT_EQ(Model()->GetCrosshairPoint(), (KsDevicePoint{-1, -1}));
    EXPECT_EQ(ruler->GetMark(), -1);

    // Maximising the frame forgets both marks.
    QTest::mouseMove(Viewport(), p);
    ASSERT_EQ(ruler->GetMark(), 300);
    frame->showMaximized();
    EXPECT_EQ(Model()->GetCrosshairPoint(), (KsDevicePoint{-1, -1}));
    EXPECT_EQ(ruler->GetMark(), -1);
}

// A moved frame forgets the crosshair and the ruler's mark; a program that erases them repaints
// the view and the ruler at once, the other leaves the old pixels until the next repaint.
TEST_F(DrawWidgetTest, AMovedFrameForgetsItsMarksAndErasesThemWhenTheProgramSaysSo)
{
    ShowFrame(movable);
    Model()->OnCommand(KsDrawCmd::crosshair);
    CHorzRuler* ruler = frame->GetHorzRuler();
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } viewPaints, rulerPaints;
    Viewport()->installEventFilter(&viewPaints);
    ruler->installEventFilter(&rulerPaints);
    for (bool erase : {false, true}) {
        SCOPED_TRACE(erase);
        CDrawMDIChildWnd::SetEraseMarksOnMove(erase);
        const int x = erase ? 320 : 300;
        QTest::mouseMove(Viewport(), QPoint(x, 120));
        QApplication::processEvents();
        ASSERT_EQ(ruler->GetMark(), x);
        viewPaints.count = rulerPaints.count = 0;
        frame->move(frame->pos() + QPoint(erase ? 40 : -40, 10));
        QApplication::processEvents();
        EXPECT_EQ(Model()->GetCrosshairPoint(), (KsDevicePoint{-1, -1}));
        EXPECT_EQ(ruler->GetMark(), -1);
        EXPECT_EQ(viewPaints.count > 0, erase);
        EXPECT_EQ(rulerPaints.count > 0, erase);
    }
    CDrawMDIChildWnd::SetEraseMarksOnMove(false);
}

TEST_F(DrawWidgetTest, FrameBarsToggleAndAReopenedFrameHasWhatItWasClosedWith)
{
    app = std::make_unique<CKsWinApp>(1, 0, 0u);
    ShowFrame(movable);
    for (int command : {KsDrawFrameCmd::toolboxBar, KsDrawFrameCmd::toolBar, KsDrawFrameCmd::statusBar,
                        KsDrawFrameCmd::rulers}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(frame->GetCommandState(command).enabled, true);
        EXPECT_EQ(frame->GetCommandState(command).checked, true);
    }
    // Only a horizontal ruler: 26067 hides it alone and stays enabled.
    frame->OnCommand(KsDrawFrameCmd::rulers);
    EXPECT_TRUE(frame->GetHorzRuler()->isHidden());
    EXPECT_TRUE(frame->GetCommandState(KsDrawFrameCmd::rulers).enabled);
    EXPECT_FALSE(frame->GetCommandState(KsDrawFrameCmd::rulers).checked);
    frame->OnCommand(KsDrawFrameCmd::toolBar);
    widget->RunCommand(KsDrawCmd::zoomIn);
    widget->RunCommand(KsDrawCmd::grid);
    // The toolbar's grid button shows the grid's state.
    for (QAction* a : frame->GetToolBar()->actions())
        if (a->data().toInt() == KsDrawCmd::grid) {
            EXPECT_TRUE(a->isChecked());
        }
    Model()->m_fGridSpacing = 50;
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (frame)
        delete frame.data();
    ASSERT_TRUE(widget.isNull());

    const CKsDrawViewData* kept = app->GetDrawViewData(viewKind);
    ASSERT_NE(kept, nullptr);
    ShowFrame(movable);
    EXPECT_FLOAT_EQ(Model()->m_fZoom, 1.5f);
    EXPECT_TRUE(Model()->m_bGridVisible);
    EXPECT_FLOAT_EQ(Model()->m_fGridSpacing, 50);
    EXPECT_TRUE(frame->GetHorzRuler()->isHidden());
    EXPECT_TRUE(frame->GetToolBar()->isHidden());
    EXPECT_FALSE(frame->GetToolboxBar()->isHidden());
    EXPECT_FALSE(frame->GetStatusBar()->isHidden());
    EXPECT_EQ(app->GetDrawViewData(viewKind + 1), nullptr);
}

// A picture of the frame with ruler, grid, a selected bar and the crosshair, for a person to
// look at (not checked beyond its being saved).
TEST_F(DrawWidgetTest, ScreenshotOfTheFrame)
{
    ShowFrame(movable);
    widget->RunCommand(KsDrawCmd::crosshair);
    widget->RunCommand(KsDrawCmd::grid);
    widget->viewport()->repaint();
    Click(centreOf(barsA[1]->m_bounds));
    QTest::mouseMove(Viewport(), QPoint(260, 90));
    std::filesystem::create_directories(KS_SCREENSHOT_DIR);
    const QString path = QString(KS_SCREENSHOT_DIR) + "/drawframe.png";
    EXPECT_TRUE(frame->grab().save(path));
}

}

// 26073 from the view: the frame fills the options dialog from the view and its bars, and OK
// brings the answer back to both.
TEST_F(DrawWidgetTest, OptionsCommandFillsTheDialogAndAppliesItsAnswer)
{
    ShowFrame(movable);
    Model()->SetZoom(1.5f);
    std::string shown;
    bool firstFlagOn = false, rulersEnabled = false;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<CGrafikkOpsjonerDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        shown = dialog->GetZoomEdit()->GetWidget()->text().toStdString() + " " +
                dialog->GetGridEdit()->GetWidget()->text().toStdString();
        firstFlagOn = dialog->m_flags[CGrafikkOpsjonerDialog::flagFirst] != 0;
        auto* rulers = dialog->findChild<QCheckBox*>("23171");
        rulersEnabled = rulers->isEnabled();
        rulers->setChecked(false);
        dialog->findChild<QCheckBox*>("23173")->setChecked(true);
        dialog->GetZoomEdit()->GetWidget()->setText("200");
        dialog->GetGridEdit()->GetWidget()->setText("50");
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    widget->RunCommand(KsDrawCmd::options);
    EXPECT_EQ(shown, "150 100");
    EXPECT_TRUE(firstFlagOn) << "the toolbox bar's flag";
    EXPECT_TRUE(rulersEnabled);
    EXPECT_FLOAT_EQ(Model()->m_fZoom, 2.0f);
    EXPECT_FLOAT_EQ(Model()->m_fGridSpacing, 50.0f);
    EXPECT_TRUE(Model()->m_bGridVisible);
    EXPECT_TRUE(frame->GetHorzRuler()->isHidden());
    EXPECT_FALSE(frame->GetToolboxBar()->isHidden());
    EXPECT_FALSE(frame->GetStatusBar()->isHidden());
}

// 26074 from the view opens the application's colours dialog over its colour table.
TEST_F(DrawWidgetTest, ColoursCommandOpensTheApplicationsColoursDialog)
{
    auto tov = std::make_unique<CTovWinApp>(21, 2, 0u);
    tov->SetColorTable(2, 27312);
    tov->SetColors({0x0000FF, 0x00FF00});
    CTovWinApp* colours = tov.get();
    app = std::move(tov);
    ShowFrame(movable);
    int entries = -1;
    WhenModalShown([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<CGrafikkFargerDialog*>(modal))
            entries = dialog->GetList()->count();
        modal->close();
    });
    widget->RunCommand(KsDrawCmd::colours);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(colours->GetColors(), (std::vector<unsigned>{0x0000FF, 0x00FF00}));
}

// A frame given no kind takes the id of the template registered with its frame and view
// classes, and keeps its view's state under it.
TEST_F(DrawWidgetTest, FrameWithoutAKindKeepsItsStateUnderItsTemplatesId)
{
    auto tov = std::make_unique<CTovWinApp>(21, 2, 0u);
    tov->AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(tov.get(), nullptr, 4700, "CDrawMDIChildWnd", "CTreeViewEx"));
    tov->AddDocTemplate(std::make_unique<CKsMultiDocTemplate>(tov.get(), nullptr, 4711, "CDrawMDIChildWnd", "CKsDrawViewWidget"));
    app = std::move(tov);
    EXPECT_EQ(app->FindDocTemplateId("CKsMDIChildWnd", "CKsDrawViewWidget"), 0);
    ShowFrame(movable, 0);
    EXPECT_EQ(frame->GetViewKind(), 4711);
    widget->RunCommand(KsDrawCmd::zoomIn);
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (frame)
        delete frame.data();
    const CKsDrawViewData* kept = app->GetDrawViewData(4711);
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->m_fZoom, 1.5f);
    EXPECT_EQ(app->GetDrawViewData(0), nullptr);
}

// A document closed before its draw view's window: the window forgets it and goes later without
// reaching it.
TEST(DrawWidgetDocument, AWindowOutlivingItsDocumentForgetsIt)
{
    auto document = std::make_unique<CTovDocument>();
    auto widget = std::make_unique<CKsDrawViewWidget>(std::make_unique<CKsDrawView>(), document.get());
    EXPECT_EQ(widget->GetDocument(), document.get());
    document.reset();
    EXPECT_EQ(widget->GetDocument(), nullptr);
    EXPECT_EQ(widget->GetModel()->GetDocument(), nullptr);
    widget.reset();
}
