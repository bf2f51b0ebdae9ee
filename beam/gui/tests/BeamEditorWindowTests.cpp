// The beam editor on real widgets (offscreen): the graphic frame in the document frame's graphic
// pane, the palette on the main tool bar, the mouse through the window, the support dialog.

#include "GuiFixture.h"

#include "BeamFigure.h"
#include "BeamFixture.h"
#include "BeamGraphicFrames.h"
#include "GeometryViews.h"
#include "BeamInputForms.h"
#include "BeamPropertyDialogs.h"
#include "BjelkeApp.h"
#include "BjelkeDocument.h"
#include "BjelkeMainFrame.h"
#include "EnkLastKsRec.h"
#include "KsDrawFrame.h"
#include "KsRuler.h"
#include "KsUndo.h"
#include "UserInputSteps.h"
#include "KsUserInterface.h"
#include "LoadFigure.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkeTreeControlView.h"
#include "StavAvsVariabRec.h"
#include "TGeomKsRec.h"
#include "AvsnittFigure.h"
#include "KnuteOpplKBElem.h"
#include "LastKBRec.h"
#include "SoylOpplKsElem.h"
#include "YtreFriRec.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace {
class BeamEditorWindowTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override
    {
        KsProgramInfo::Running().acceptsModule = {};
        app = KsMakeBeamApp(23);
        ASSERT_TRUE(app->Startup({}));
        main = app->GetBeamMainFrame();
        ASSERT_NE(main, nullptr);
        main->resize(1200, 800);
        main->show();
        TriggerShown(main->GetAction(KsMenuCommand::fileNew));
        document = dynamic_cast<CBjelkeDocument*>(app->GetActiveDocument());
        ASSERT_NE(document, nullptr);
        root = document->GetBeamRoot();
        split = dynamic_cast<CStatBjelk3WaySplitter*>(main->GetActiveChildFrame());
        ASSERT_NE(split, nullptr);
        split->showMaximized();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (main)
            for (QMdiSubWindow* w : main->GetMdiArea()->subWindowList())
                if (auto* child = dynamic_cast<CKsMDIChildWnd*>(w))
                    if (child->GetDocument())
                        child->GetDocument()->SetModifiedFlag(false);
        if (app)
            app->CloseAllDocuments();
        app.reset();
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    // The data group's tree item chosen through the "&Data" menu.
    CKnuteOpplKBGrafFrame* Choose(int command)
    {
        QApplication::processEvents();
        TriggerShown(main->GetBeamAction(command));
        QApplication::processEvents();
        return dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    }
    CKnuteOpplKBGrafView& View() { return *editor->GetEditorView(); }
    QWidget* Port() { return editor->GetViewWidget()->viewport(); }
    QPoint At(CKsFigure& figure, float x, float y)
    {
        const KsDevicePoint p = figure.WorldToView({x, y});
        return {p.x, p.y};
    }
    void Repaint()
    {
        editor->GetViewWidget()->Invalidate(true);
        editor->GetViewWidget()->UpdateNow();
        QApplication::processEvents();
    }
    void Click(QPoint p)
    {
        QTest::mousePress(Port(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
        QTest::mouseRelease(Port(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    void Palette(int command)
    {
        QApplication::processEvents();
        QAction* action = main->GetBeamAction(command);
        ASSERT_TRUE(action && action->isEnabled()) << command;
        action->trigger();
    }
    // The main window active again once a dialog of the test has gone.
    void ReturnToMain()
    {
        main->activateWindow();
        QApplication::processEvents();
    }
    // Undo through the menu, with the document frame active as the user has it.
    void UndoByMenu()
    {
        main->GetMdiArea()->setActiveSubWindow(split);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(main->GetAction(KsMenuCommand::editUndo)->isEnabled());
        TriggerShown(main->GetAction(KsMenuCommand::editUndo));
    }
    std::vector<float> Lengths()
    {
        std::vector<float> out;
        for (int i = 0; i < root->GetList(KsList::spans)->GetCount(); ++i)
            out.push_back(Span(i)->GetFieldFloat(CStavKsElem::fieldLength));
        return out;
    }

    std::unique_ptr<CBjelkeApp> app;
    CBjelkeMainFrame* main = nullptr;
    CBjelkeDocument* document = nullptr;
    CStatBjelk3WaySplitter* split = nullptr;
    CKnuteOpplKBGrafFrame* editor = nullptr;
};
}

// In "Hovedgeometri"'s graphic pane three clicks with "Fritt opplagt" make three spans; a drag
// of the middle support is one "Grafisk endring av data" that changes two lengths keeping their
// sum, and one Undo restores both.
TEST_F(BeamEditorWindowTest, ClicksMakeSpansAndASupportDragIsOneUndoStep)
{
    editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->GetEditorView(), nullptr);
    EXPECT_EQ(editor->GetToolId(), 1) << "the selection tool at first";
    Palette(KsPalette::simple);
    EXPECT_TRUE(main->GetBeamAction(KsPalette::simple)->isChecked());
    // Zoomed in from the fitted drawing, so that a pixel is finer than the grid.
    View().SetZoom(1.0f);
    Repaint();
    CBeamFigure& beam = *View().GetBeamFigure();
    for (float x : {5000.0f, 9000.0f, 15000.0f})
        Click(At(beam, x, -1000));
    ASSERT_EQ(Lengths(), (std::vector<float>{5000, 4000, 6000}));

    Palette(KsPalette::select);
    Repaint();
    const QPoint support = At(beam, 9000, -75);
    Click(support);
    ASSERT_EQ(beam.GetSelection().size(), 1u);
    const int steps = document->GetUndoList()->GetUndoCount();
    QTest::mousePress(Port(), Qt::LeftButton, {}, support);
    QApplication::processEvents();
    QTest::mouseMove(Port(), support + QPoint(25, 0));
    QTest::mouseMove(Port(), support + QPoint(50, 0));
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, support + QPoint(50, 0));
    QApplication::processEvents();
    const std::vector<float> dragged = Lengths();
    EXPECT_NE(dragged[1], 4000.0f);
    EXPECT_EQ(dragged[1] + dragged[2], 10000.0f);
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), steps + 1);
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Grafisk endring av data\tCtrl+Z");
    UndoByMenu();
    EXPECT_EQ(Lengths(), (std::vector<float>{5000, 4000, 6000}));
}

// An item without the edit bits (the material) turns the palette off and drops the tool on the
// next command update; the main geometry turns the beam's tools on again.
TEST_F(BeamEditorWindowTest, WithoutTheEditBitsThePaletteIsOffAndTheToolDropped)
{
    editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(editor, nullptr);
    Palette(KsPalette::fixed);
    EXPECT_EQ(editor->GetToolId(), 4);
    editor = Choose(CStatBjelk3WaySplitter::materialData);
    ASSERT_NE(editor, nullptr);
    QApplication::processEvents();
    for (int command : KsPalette::beamCommands)
        EXPECT_FALSE(main->GetBeamAction(command)->isEnabled()) << command;
    EXPECT_EQ(editor->GetToolId(), 0);
    EXPECT_EQ(View().GetTool(), nullptr);
}

// A load case chosen in the tree shows its loads above the beam; a trapezoid dragged with its
// tool is a new row of the load table.
TEST_F(BeamEditorWindowTest, ALoadCaseShowsItsLoadsAndTheTrapezoidToolAddsOne)
{
    AddSpans({6000, 4000});
    CLastKBRec* loadCase = AddLoadCase("Nyttelast");
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 20, 3000);
    QApplication::processEvents();   // the tree's own selections of the new items first
    CStatBjelkeTreeControlView* tree = main->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    const KsTreeItem item = tree->FindItemByChangeView(loadCase->GetChangeView(0, true));
    ASSERT_NE(item, 0u);
    tree->SelectItem(item);
    QApplication::processEvents();
    editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    CLoadFigure& loads = *View().GetLoadFigure();
    EXPECT_EQ(loads.GetLoadCase(), loadCase);
    EXPECT_EQ(loads.GetSymbolCount(), 1);
    // A load case's item lets its loads be edited, and so drawn.
    EXPECT_TRUE(loads.IsEditable());
    Palette(KsPalette::trapezoidLoad);
    // Zoomed in from the fitted drawing, so that a pixel is finer than the grid.
    View().SetZoom(1.0f);
    Repaint();
    const QPoint from = At(loads, 1000, 200), to = At(loads, 2500, 200);
    QTest::mousePress(Port(), Qt::LeftButton, {}, from);
    QApplication::processEvents();
    QTest::mouseMove(Port(), (from + to) / 2);
    QTest::mouseMove(Port(), to);
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, to);
    QApplication::processEvents();
    ASSERT_EQ(loadCase->GetLoads()->GetCount(), 2);
    CKsRecord* load = loadCase->GetLoads()->GetRecord(1);
    EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldKind), CEnkLastKsRec::kindTrapezoid);
    EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldX1), 1000.0f);
    EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldExtent), 1500.0f);
    EXPECT_EQ(loads.GetSymbolCount(), 2);
}

// A double-click on a support opens "Opplegg egenskaper"; with two supports selected its OK
// gives both the new kind in one step, which one Undo reverts.
TEST_F(BeamEditorWindowTest, TheSupportDialogChangesTwoSupportsInOneStep)
{
    AddSpans({6000, 4000, 5000});
    editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(editor, nullptr);
    Repaint();
    CBeamFigure& beam = *View().GetBeamFigure();
    QString caption;
    int kindWas = -1;
    Click(At(beam, 6000, -75));
    // The modal dialog is closed from a timer once it shows.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<CKnuteOpplKBProp*>(w); dialog && dialog->isVisible()) {
                caption = dialog->windowTitle();
                kindWas = dialog->ShownKind();
                closer.stop();
                dialog->reject();
            }
    });
    closer.start(10);
    QTest::mouseDClick(Port(), Qt::LeftButton, {}, At(beam, 6000, -75));
    QApplication::processEvents();
    closer.stop();
    EXPECT_EQ(caption, QStringLiteral("Opplegg egenskaper"));
    EXPECT_EQ(kindWas, Node(1)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType));

    const int steps = document->GetUndoList()->GetUndoCount();
    Click(At(beam, 6000, -75));
    QTest::mousePress(Port(), Qt::LeftButton, Qt::ControlModifier, At(beam, 10000, -75));
    QApplication::processEvents();
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::ControlModifier, At(beam, 10000, -75));
    QApplication::processEvents();
    ASSERT_EQ(beam.GetSelection().size(), 2u);
    const int clicks = document->GetUndoList()->GetUndoCount();
    CKnuteOpplKBProp dialog(beam, {beam.GetSupportFigObj(1), beam.GetSupportFigObj(2)});
    dialog.show();
    EXPECT_FALSE(dialog.Control<QWidget>(CKnuteOpplKBProp::idWidth)->isEnabled()) << "only the kind for several";
    auto* kind = dialog.Control<QComboBox>(CKnuteOpplKBProp::idKind);
    kind->setCurrentIndex(kind->findData(KsSupportKind::roller));
    dialog.accept();
    EXPECT_EQ(Node(1)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::roller);
    EXPECT_EQ(Node(2)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::roller);
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), clicks + 1);
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Egenskaper...\tCtrl+Z");
    UndoByMenu();
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), clicks) << document->GetUndoMenuText();
    EXPECT_NE(Node(1)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::roller);
    EXPECT_NE(Node(2)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::roller);
    (void)steps;
}

// Dialog 230 for one support: "Søyle under/over" takes the two columns chosen by name from the
// column geometries; "Egendefinert" takes its six freedoms from the check boxes without asking
// through the freedoms' own dialog. Each OK is one step that one Undo reverts.
TEST_F(BeamEditorWindowTest, TheSupportDialogStoresItsColumnsAndItsFreedoms)
{
    AddSpans({6000, 4000});
    CKsRecordList* columns = root->GetList(KsList::columnGeometries);
    for (const char* name : {"S1", "S2"})
        CKsRecordList::GetAt(columns->AddTail(nullptr))->SetFieldString(name, CSoylOpplKsElem::fieldName);
    editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(editor, nullptr);
    Repaint();
    CBeamFigure& beam = *View().GetBeamFigure();
    CKsRecord* node = Node(1);
    document->GetUndoList()->ClearHistory();
    {
        CKnuteOpplKBProp dialog(beam, {beam.GetSupportFigObj(1)});
        dialog.show();
        auto* kind = dialog.Control<QComboBox>(CKnuteOpplKBProp::idKind);
        kind->setCurrentIndex(kind->findData(KsSupportKind::columnBoth));
        auto* below = dialog.Control<QComboBox>(CKnuteOpplKBProp::idBelow);
        auto* above = dialog.Control<QComboBox>(CKnuteOpplKBProp::idAbove);
        ASSERT_EQ(below->count(), 3) << "an empty entry and the two columns";
        EXPECT_TRUE(below->isEnabled());
        EXPECT_TRUE(above->isEnabled());
        below->setCurrentIndex(below->findText("S2"));
        above->setCurrentIndex(above->findText("S1"));
        dialog.accept();
    }
    EXPECT_EQ(node->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::columnBoth);
    EXPECT_EQ(node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnBelow), columns->GetRecord(1));
    EXPECT_EQ(node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnAbove), columns->GetRecord(0));
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), 1);
    ReturnToMain();
    UndoByMenu();
    EXPECT_EQ(node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnBelow), nullptr);
    EXPECT_EQ(node->GetFieldRecord(CKnuteOpplKBElem::fieldColumnAbove), nullptr);
    EXPECT_NE(node->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::columnBoth);

    // Boxes in the dialog's order against the freedom record's fields.
    const int fields[] = {CYtreFriRec::fieldFx, CYtreFriRec::fieldFz, CYtreFriRec::fieldFy,
                          CYtreFriRec::fieldRy, CYtreFriRec::fieldRz, CYtreFriRec::fieldRx};
    const bool ticked[] = {true, false, true, false, true, false};
    CKBYtreFriRec* freedoms = Node(1)->GetFreedomRecord();
    ASSERT_NE(freedoms, nullptr);
    std::vector<int> before;
    for (int field : fields)
        before.push_back(freedoms->GetFieldInt(field));
    int asked = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Egendefinert opplegg")) {
                ++asked;
                w->close();
            }
    });
    watcher.start(10);
    {
        CKnuteOpplKBProp dialog(beam, {beam.GetSupportFigObj(1)});
        dialog.show();
        auto* kind = dialog.Control<QComboBox>(CKnuteOpplKBProp::idKind);
        kind->setCurrentIndex(kind->findData(KsSupportKind::userDefined));
        for (int i = 0; i < 6; ++i) {
            auto* box = dialog.Control<QCheckBox>(CKnuteOpplKBProp::freedomIds[i]);
            ASSERT_TRUE(box->isVisibleTo(&dialog));
            box->setChecked(ticked[i]);
        }
        dialog.accept();
    }
    QApplication::processEvents();
    watcher.stop();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Node(1)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), KsSupportKind::userDefined);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(freedoms->GetFieldInt(fields[i]), ticked[i] ? 1 : 0) << i;
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), 1);
    ReturnToMain();
    UndoByMenu();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(freedoms->GetFieldInt(fields[i]), before[static_cast<std::size_t>(i)]) << i;
}

// Dialog 228 with several loads selected: the others take the edited q1; a trapezoid takes extent
// and q2 from an edited trapezoid, else the q1 as its q2. One step, which one Undo reverts.
TEST_F(BeamEditorWindowTest, TheLoadDialogCopiesItsValuesToTheOtherSelectedLoads)
{
    AddSpans({4000, 4000, 4000});
    CLastKBRec* loadCase = AddLoadCase("Laster");
    CKsRecord* uniform = AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 5);
    CKsRecord* trapezoidA = AddLoad(loadCase, CEnkLastKsRec::kindTrapezoid, 1, 10, 500);
    trapezoidA->SetFieldFloat(2000, CEnkLastKsRec::fieldExtent);
    trapezoidA->SetFieldFloat(-5, CEnkLastKsRec::fieldValue2);
    CKsRecord* trapezoidB = AddLoad(loadCase, CEnkLastKsRec::kindTrapezoid, 2, 4, 0);
    trapezoidB->SetFieldFloat(1000, CEnkLastKsRec::fieldExtent);
    trapezoidB->SetFieldFloat(6, CEnkLastKsRec::fieldValue2);
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 2, 20, 1500);
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = main->GetActiveTree();
    tree->SelectItem(tree->FindItemByChangeView(loadCase->GetChangeView(0, true)));
    QApplication::processEvents();
    editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    CLoadFigure& loads = *View().GetLoadFigure();
    ASSERT_EQ(loads.GetSymbolCount(), 4);
    auto load = [&](int row) { return (*loadCase->GetListRef(KsList::singleLoads))->GetRecord(row); };
    auto values = [&](int row) {
        CKsRecord* l = load(row);
        return std::tuple{l->GetFieldFloat(CEnkLastKsRec::fieldValue), l->GetFieldFloat(CEnkLastKsRec::fieldExtent),
                          l->GetFieldFloat(CEnkLastKsRec::fieldValue2)};
    };
    std::vector<std::tuple<float, float, float>> before;
    for (int row = 0; row < 4; ++row)
        before.push_back(values(row));

    struct Case {
        int edited;
        const char *q1, *extent, *q2;
        std::tuple<float, float, float> expected[4];
    } cases[] = {
        // From the point load: q1 to all, a trapezoid's q2 the q1, its extent kept.
        {3, "7", nullptr, nullptr, {{7, 0, 0}, {7, 2000, 7}, {7, 1000, 7}, {7, 0, 0}}},
        // From trapezoid A: the other trapezoid takes extent and q2 too.
        {1, "8", "1500", "3", {{8, 0, 0}, {8, 1500, 3}, {8, 1500, 3}, {8, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        for (int row = 0; row < 4; ++row)
            loads.Select(loads.GetSymbol(row), row != 0, false);
        ASSERT_EQ(loads.GetSelection().size(), 4u);
        document->GetUndoList()->ClearHistory();
        {
            CEnkLastKBProp dialog(loads, c.edited, true);
            dialog.show();
            EXPECT_FALSE(dialog.Control<QWidget>(CEnkLastKBProp::idKind)->isEnabled());
            dialog.Control<QLineEdit>(CEnkLastKBProp::idQ1)->setText(c.q1);
            if (c.extent) {
                dialog.Control<QLineEdit>(CEnkLastKBProp::idExtent)->setText(c.extent);
                dialog.Control<QLineEdit>(CEnkLastKBProp::idQ2)->setText(c.q2);
            }
            dialog.accept();
        }
        for (int row = 0; row < 4; ++row) {
            auto [q1, extent, q2] = values(row);
            auto [eq1, eextent, eq2] = c.expected[row];
            auto [bq1, bextent, bq2] = before[static_cast<std::size_t>(row)];
            EXPECT_FLOAT_EQ(q1, eq1) << row;
            EXPECT_FLOAT_EQ(extent, row == 1 || row == 2 ? eextent : bextent) << row;
            EXPECT_FLOAT_EQ(q2, row == 1 || row == 2 ? eq2 : bq2) << row;
        }
        EXPECT_EQ(document->GetUndoList()->GetUndoCount(), 1);
        ReturnToMain();
        UndoByMenu();
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(values(row), before[static_cast<std::size_t>(row)]) << row;
    }
    (void)uniform;
}

// A beam with every support kind and one load of each kind, saved as a picture.
TEST_F(BeamEditorWindowTest, ScreenshotOfEverySupportAndLoadKind)
{
    AddSpans({3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000});
    const int kinds[] = {0, 1, 3, 4, 5, 7, 8, 9, 1, 6};
    for (int j = 0; j < 10; ++j)
        SetSupport(j, kinds[j]);
    CLastKBRec* loadCase = AddLoadCase("Alle laster");
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 5);
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 2, 20, 1500);
    AddLoad(loadCase, CEnkLastKsRec::kindMoment, 3, 15, 1500);
    CKsRecord* trapezoid = AddLoad(loadCase, CEnkLastKsRec::kindTrapezoid, 5, 10, 500);
    trapezoid->SetFieldFloat(2000, CEnkLastKsRec::fieldExtent);
    trapezoid->SetFieldFloat(-5, CEnkLastKsRec::fieldValue2);
    AddLoad(loadCase, CEnkLastKsRec::kindAxial, 7, 25, 1000);
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = main->GetActiveTree();
    tree->SelectItem(tree->FindItemByChangeView(loadCase->GetChangeView(0, true)));
    QApplication::processEvents();
    editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(View().GetLoadFigure()->GetSymbolCount(), 5);
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(View().GetBeamFigure()->GetSupportFigObj(j)->GetSupportType(), kinds[j]);
    main->resize(1600, 1000);
    QApplication::processEvents();
    split->GetMainSplitter()->setSizes({200, 1400});
    split->GetNestedSplitter()->setSizes({80, 820});
    QApplication::processEvents();
    // The whole beam across the pane, its symbols large enough to read.
    View().SetZoom(1.3f);
    View().GetBeamFigure()->ScrollToPoint({13500.0f, 0.0f}, 4);
    Repaint();
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(split->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/beam-editor.png")));
}

// The load dialog stores the span inside its one action: with span 2 and an intensity that
// cannot be read, OK leaves the load on span 1 and no undo step; span 0 stores span 1.
TEST_F(BeamEditorWindowTest, ARefusedLoadDialogTakesItsSpanBackToo)
{
    AddSpans({6000, 4000});
    CLastKBRec* loadCase = AddLoadCase("Q");
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 20, 1000);
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = main->GetActiveTree();
    tree->SelectItem(tree->FindItemByChangeView(loadCase->GetChangeView(0, true)));
    QApplication::processEvents();
    editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    CLoadFigure& loads = *View().GetLoadFigure();
    CKsRecord* load = loadCase->GetLoads()->GetRecord(0);
    const int steps = document->GetUndoList()->GetUndoCount();
    KsRecordingMessageSink sink;
    KsScopedMessageSink scope(&sink);
    {
        CEnkLastKBProp dialog(loads, 0, false);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Last egenskaper"));
        dialog.show();
        dialog.Control<QLineEdit>(CEnkLastKBProp::idSpan)->setText(QStringLiteral("2"));
        dialog.Control<QLineEdit>(CEnkLastKBProp::idQ1)->setText(QStringLiteral("tjue"));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << "a refused OK keeps the dialog open";
        EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(0));
        EXPECT_EQ(document->GetUndoList()->GetUndoCount(), steps);
        EXPECT_FALSE(sink.messages.empty());
        // No number either: an endless load is refused as any other text that is no number.
        sink.messages.clear();
        dialog.Control<QLineEdit>(CEnkLastKBProp::idQ1)->setText(QStringLiteral("inf"));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_FALSE(sink.messages.empty());
        EXPECT_EQ(sink.messages.front().text, "Kan ikke konvertere \"inf\" til et tall.");
        dialog.Control<QLineEdit>(CEnkLastKBProp::idSpan)->setText(QStringLiteral("0"));
        dialog.Control<QLineEdit>(CEnkLastKBProp::idQ1)->setText(QStringLiteral("2500.5"));
        dialog.accept();
        EXPECT_FALSE(dialog.isVisible());
    }
    load = loadCase->GetLoads()->GetRecord(0);
    EXPECT_EQ(load->GetFieldRecord(CEnkLastKsRec::fieldSpan), Span(0));
    EXPECT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 2500.5f) << "with a decimal point";
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), steps + 1);
}

// The span dialog gives the span its length and section in one step; the segment dialog sets
// the hinge at a segment's end.
TEST_F(BeamEditorWindowTest, SpanAndSegmentDialogsStoreThroughTheirTables)
{
    CKsRecord* heb = AddGeometry(1e8f, 2e7f, 5000.0f);
    heb->SetFieldString("HEB 200", CTGeomKsRec::fieldName);
    AddSpans({6000, 4000});
    editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(editor, nullptr);
    CBeamFigure& beam = *View().GetBeamFigure();
    const int steps = document->GetUndoList()->GetUndoCount();
    {
        CStavKsProp dialog(beam, beam.GetBeamFigObj(0));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Felt egenskaper"));
        dialog.show();
        dialog.Control<QLineEdit>(CStavKsProp::idLength)->setText(QStringLiteral("5500"));
        dialog.Control<QComboBox>(CStavKsProp::idSection)->setCurrentText(QStringLiteral("HEB 200"));
        dialog.accept();
    }
    EXPECT_EQ(Lengths(), (std::vector<float>{5500, 4000}));
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), steps + 1);
    EXPECT_EQ(View().GetBeamFigure()->GetSupportFigObj(1)->m_point.x, 5500.0f);

    CAvsnittFigure segments;
    segments.SetDocument(document);
    segments.AttachDocument();
    segments.Rebuild();
    {
        CAvsnittProp dialog(segments, 0);
        dialog.show();
        auto* hinge = dialog.Control<QComboBox>(CAvsnittProp::idHinge);
        hinge->setCurrentIndex(hinge->findData(1));
        dialog.accept();
    }
    auto* list = segments.GetSegments();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSegment(list->GetCount() - 1)->GetFieldInt(CStavAvsVariabRec::fieldHinge), 1);
}

// A span row chosen in the spans table selects that span in the editor beside it.
TEST_F(BeamEditorWindowTest, ASpanRowChosenInTheTableSelectsTheSpanInTheEditor)
{
    AddSpans({6000, 4000, 5000});
    editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(editor, nullptr);
    auto* form = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    ReturnToMain();
    Repaint();
    CBeamFigure& beam = *View().GetBeamFigure();
    CKsTableWidget* spans = form->GetSpansTable();
    for (int row : {2, 3, 1}) {
        SCOPED_TRACE(row);
        const QRect cell = spans->visualRect(spans->model()->index(row - 1, 0));
        QTest::mouseClick(spans->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
        ASSERT_EQ(beam.GetSelection().size(), 1u);
        EXPECT_EQ(beam.GetSelection().front()->GetDataSource(), Span(row - 1));
    }
}

// The graphic templates over the beam document, each with its window title; "&Nytt vindu" in
// "&Vindu" opens the graphic pane's geometry figure (the main geometry's editor, a span's
// segments) as a window of its own for the document, showing the tree's chosen object, and the
// window goes with the document.
TEST_F(BeamEditorWindowTest, TheGeometryTemplatesOpenTheirFramesInWindowsOfTheirOwn)
{
    struct Row {
        int id;
        const char* frame;
        const char* view;
        const char* title;
    };
    const Row rows[] = {
        {6, "CKnuteOpplKBGrafFrame", "CKnuteOpplKBGrafView", "Hovedgeometri grafisk"},
        {25, "CStavAvsVariabFrame", "CStavAvsVariabGrafView", "Geometri for et felt grafisk"},
        {19, "CTKombKBSnittGrafFrame", "CTKombKBSnittGrafView", "Snittkrefter grafisk"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(app->FindDocTemplateId(row.frame, row.view), row.id) << row.frame;
        EXPECT_EQ(CBjelkeApp::GetGraphicTemplateTitle(row.id), row.title);
    }

    AddSpans({6000, 4000});
    QApplication::processEvents();
    QMenu* windowMenu = nullptr;
    for (QAction* action : main->menuBar()->actions())
        if (action->menu() && action->menu()->title() == "&Vindu")
            windowMenu = action->menu();
    ASSERT_NE(windowMenu, nullptr);
    QAction* newWindow = windowMenu->findChild<QAction*>(QString::number(CBjelkeMainFrame::newWindow));
    ASSERT_NE(newWindow, nullptr);
    EXPECT_EQ(newWindow->text(), "&Nytt vindu");
    auto openFromMenu = [&]() -> CBjelkeGrafWnd* {
        split->activateWindow();
        main->GetMdiArea()->setActiveSubWindow(split);
        emit windowMenu->aboutToShow();
        if (!newWindow->isEnabled())
            return nullptr;
        TriggerShown(newWindow);
        QApplication::processEvents();
        return dynamic_cast<CBjelkeGrafWnd*>(main->GetMdiArea()->activeSubWindow());
    };

    // The main geometry: its editor with both spans, titled by the document and template 6.
    editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(editor, nullptr);
    CBjelkeGrafWnd* own = openFromMenu();
    ASSERT_NE(own, nullptr) << "the menu offers the editor's own window";
    EXPECT_EQ(own->GetTemplateId(), 6);
    EXPECT_EQ(own->GetDocument(), document);
    EXPECT_EQ(own->windowTitle().toStdString(), document->GetTitle() + " - Hovedgeometri grafisk");
    auto* beam = dynamic_cast<CKnuteOpplKBGrafFrame*>(own->GetFrame());
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(beam->GetEditorView(), nullptr);
    ASSERT_NE(beam->GetEditorView()->GetBeamFigure(), nullptr);
    EXPECT_EQ(beam->GetEditorView()->GetBeamFigure()->GetSpanCount(), 2);

    // A span chosen in the document frame's tree: its segments in a window of template 25.
    main->GetMdiArea()->setActiveSubWindow(split);
    CStatBjelkeTreeControlView* tree = main->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    const KsTreeItem spanItem = tree->FindItemByChangeView(Span(1)->GetChangeView(0, true));
    ASSERT_NE(spanItem, 0u);
    for (KsTreeItem p = tree->GetParentItem(spanItem); p; p = tree->GetParentItem(p))
        tree->expand(tree->GetModel()->IndexOf(p));
    const QModelIndex index = tree->GetModel()->IndexOf(spanItem);
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    QApplication::processEvents();
    ASSERT_NE(dynamic_cast<CStavAvsVariabFrame*>(split->GetBeamGraphicFrame()), nullptr);
    CBjelkeGrafWnd* segments = openFromMenu();
    ASSERT_NE(segments, nullptr);
    EXPECT_EQ(segments->GetTemplateId(), 25);
    EXPECT_TRUE(segments->windowTitle().endsWith("Geometri for et felt grafisk"));
    auto* segmentFrame = dynamic_cast<CStavAvsVariabFrame*>(segments->GetFrame());
    ASSERT_NE(segmentFrame, nullptr);
    ASSERT_NE(segmentFrame->GetSegmentView(), nullptr);
    ASSERT_NE(segmentFrame->GetSegmentView()->GetFigure(), nullptr);
    EXPECT_EQ(segmentFrame->GetSegmentView()->GetFigure()->GetSpan(), Span(1));

    // The windows go with their document.
    QPointer<CBjelkeGrafWnd> first(own), second(segments);
    document->SetModifiedFlag(false);
    app->CloseAllDocuments();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

// "&Nytt vindu" chosen in the "&Vindu" menu opens the main geometry's editor in a window of its
// own, where the palette's buttons are enabled as they are for the document frame's pane. There
// "Zoom inn" and "Zoom ut" from the tool bar keep the middle of the drawn beam where it is.
TEST_F(BeamEditorWindowTest, ANewWindowsEditorHasThePaletteAndZoomsAboutTheBeamsMiddle)
{
    AddSpans({6000, 4000, 5000});
    editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
    ASSERT_NE(editor, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return main->isActiveWindow(); }));
    // Zoom in, the options and the tools; "Zoom ut" is left out: it is on where the view is
    // zoomed in beyond its fitted drawing, and the window's view is fitted at a size of its own.
    std::vector<int> palette{26071, 26073};
    palette.insert(palette.end(), std::begin(KsPalette::barCommands), std::end(KsPalette::barCommands));
    // The palette's buttons as the user sees them once the frame is idle.
    auto shown = [&] {
        QApplication::processEvents();
        std::vector<std::pair<int, bool>> states;
        for (int command : palette) {
            QToolButton* button = ToolButtonOf(main, main->GetBeamAction(command));
            states.emplace_back(command, button && button->isEnabled());
        }
        return states;
    };
    const std::vector<std::pair<int, bool>> inThePane = shown();
    for (int command : {26071, 26073, 2016})
        EXPECT_TRUE(std::find(inThePane.begin(), inThePane.end(), std::pair{command, true}) != inThePane.end()) << command;

    QMenu* menu = OpenMenu(main, QStringLiteral("&Vindu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(menu, main->GetBeamAction(CBjelkeMainFrame::newWindow)));
    auto* own = dynamic_cast<CBjelkeGrafWnd*>(main->GetMdiArea()->activeSubWindow());
    ASSERT_NE(own, nullptr);
    own->showMaximized();
    EXPECT_EQ(shown(), inThePane);

    auto* frame = dynamic_cast<CKnuteOpplKBGrafFrame*>(own->GetFrame());
    ASSERT_NE(frame, nullptr);
    CKsDrawView* view = frame->GetViewWidget()->GetModel();
    ASSERT_NE(view, nullptr);
    // The middle of the drawn beam, 15 000 mm long, stays where it is drawn.
    CKsFigure* beam = view->GetFigures().back();
    const KsDevicePoint middle = beam->WorldToView({7500.0f, 0.0f});
    ASSERT_GE(middle.y, 0);
    ASSERT_LT(middle.y, view->ClientHeight());
    struct Step {
        const char* name;
        int command;
    } steps[] = {{"Zoom inn", 26071}, {"Zoom inn again", 26071}, {"Zoom ut", 26072}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const float zoom = view->m_fZoom;
        ASSERT_NO_FATAL_FAILURE(ClickToolButton(main, main->GetBeamAction(step.command)));
        EXPECT_NE(view->m_fZoom, zoom);
        // Within a few pixels: the figures lay out their margins again as they are painted.
        const KsDevicePoint now = beam->WorldToView({7500.0f, 0.0f});
        EXPECT_NEAR(now.x, middle.x, view->ClientWidth() / 100.0);
        // Upright the drawing, fitted by its width, may be lower than the view, and there is
        // nothing to scroll: the beam moves down a little, and stays in the view.
        EXPECT_NEAR(now.y, middle.y, view->ClientHeight() / 8.0);
        EXPECT_LT(now.y, view->ClientHeight());
    }
}

// Pixels of the view that are not its background inside the rectangle.
int Inked(const QImage& image, const QRect& area)
{
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += image.pixel(x, y) != background;
    return count;
}

// In a short graphic pane "Hovedgeometri" opens with both figures fitted: every support of the
// typed beam inside the view, before any calculation; the pane made taller fits them again.
TEST_F(BeamEditorWindowTest, TheEditorOpensWithTheFiguresFittedToAShortPane)
{
    AddSpans({6000, 4000, 5000});
    split->showNormal();
    for (const QSize size : {QSize(900, 330), QSize(1100, 600)}) {
        SCOPED_TRACE(size.height());
        split->resize(size);
        QApplication::processEvents();
        editor = Choose(CStatBjelk3WaySplitter::mainGeometry);
        ASSERT_NE(editor, nullptr);
        Repaint();
        const QRect port = Port()->rect();
        CBeamFigure& beam = *View().GetBeamFigure();
        for (float x : {0.0f, 6000.0f, 10000.0f, 15000.0f})
            EXPECT_TRUE(port.contains(At(beam, x, 0))) << x << " at " << At(beam, x, 0).x() << ", " << At(beam, x, 0).y();
    }
}

// Before any calculation the editor draws the beam of the input and a load case's loads above
// it, and the ruler's labelled ticks stand apart far enough for their labels.
TEST_F(BeamEditorWindowTest, TheInputIsDrawnBeforeAnyRunWithALegibleRuler)
{
    AddSpans({6000, 4000});
    CLastKBRec* loadCase = AddLoadCase("Nyttelast");
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 5);
    split->showNormal();
    split->resize(900, 400);
    QApplication::processEvents();
    ASSERT_EQ(document->GetCalcState(), 0);
    CStatBjelkeTreeControlView* tree = main->GetActiveTree();
    ::Click(tree, tree->FindItemByChangeView(loadCase->GetChangeView(0, true)));
    editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    Repaint();
    const QImage image = Port()->grab().toImage();
    CBeamFigure& beam = *View().GetBeamFigure();
    const QPoint left = At(beam, 0, 0), middle = At(beam, 6000, 0), right = At(beam, 10000, 0);
    // The beam's line between its supports, and the uniform load over span 1 above it.
    EXPECT_GT(Inked(image, QRect(left.x(), left.y() - 3, right.x() - left.x(), 7)), right.x() - left.x());
    EXPECT_GT(Inked(image, QRect(left.x(), 0, middle.x() - left.x(), left.y() - 6)), middle.x() - left.x());
    EXPECT_LT(Inked(image, QRect(middle.x() + 3, 0, right.x() - middle.x() - 6, left.y() - 12)), 3 * (right.x() - middle.x()))
        << "no load over span 2";

    auto* ruler = editor->findChild<CHorzRuler*>();
    ASSERT_NE(ruler, nullptr);
    const std::vector<KsRulerTick> ticks = ruler->LabelledTicks();
    ASSERT_GE(ticks.size(), 3u);
    const QFontMetrics metrics(ruler->font());
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        SCOPED_TRACE(ticks[i].label);
        EXPECT_GE(ticks[i].x - ticks[i - 1].x, 4);
        EXPECT_LT(ticks[i - 1].x + 2 + metrics.horizontalAdvance(QString::fromStdString(ticks[i - 1].label)), ticks[i].x)
            << "labels do not overlap";
    }
}

// A load selected in the drawing and then deleted in its load case's table (its row chosen by its
// header, "Slett" in the table's menu) takes its symbol and its selection handles with it; so does
// one deleted in the drawing by the Delete key.
TEST_F(BeamEditorWindowTest, ALoadDeletedInItsTableLeavesNoSelectionInTheDrawing)
{
    AddSpans({6000, 4000});
    CLastKBRec* loadCase = AddLoadCase("Nyttelast");
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 0, 20, 3000);
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 1, 10, 2000);
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = main->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    tree->SelectItem(tree->FindItemByChangeView(loadCase->GetChangeView(0, true)));
    QApplication::processEvents();
    editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    CLoadFigure& loads = *View().GetLoadFigure();
    ASSERT_EQ(loads.GetSymbolCount(), 2);
    Palette(KsPalette::select);
    Repaint();
    const KsDeviceRect& b = loads.GetSymbol(0)->m_bounds;
    Click({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    ASSERT_EQ(loads.GetSelection().size(), 1u);

    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* table = form->GetLoadsTable();
    // The row chosen by its header, then the Delete key.
    QHeaderView* rows = table->verticalHeader();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rows->width() / 2, rows->sectionViewportPosition(0) + rows->sectionSize(0) / 2));
    QApplication::processEvents();
    // The right click as the window system brings it, and "Slett" in the menu it opens.
    bool deleted = false;
    QTimer::singleShot(0, [&deleted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Slett") && action->isEnabled()) {
                deleted = true;
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                return;
            }
        menu->close();
    });
    QWidget* top = table->window();
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, Qt::NoModifier, table->viewport()->mapTo(top, cell.center()));
    QApplication::processEvents();
    ASSERT_TRUE(deleted) << "\"Slett\" shown on";
    ASSERT_EQ(loadCase->GetLoads()->GetCount(), 1);
    EXPECT_TRUE(loads.GetSelection().empty()) << "no handles of the deleted load";
    EXPECT_EQ(loads.GetSymbolCount(), 1);

    // The other load selected in the drawing and deleted there by the Delete key. The window
    // system gives the window its activation back when the menu closes; the offscreen platform
    // does not.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    Repaint();
    const KsDeviceRect& other = loads.GetSymbol(0)->m_bounds;
    Click({(other.left + other.right) / 2, (other.top + other.bottom) / 2});
    ASSERT_EQ(loads.GetSelection().size(), 1u);
    ASSERT_TRUE(editor->GetViewWidget()->hasFocus());
    QTest::keyClick(editor->GetViewWidget(), Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(loadCase->GetLoads()->GetCount(), 0);
    EXPECT_TRUE(loads.GetSelection().empty()) << "no handles of the load deleted in the drawing";
    EXPECT_EQ(loads.GetSymbolCount(), 0);
}
