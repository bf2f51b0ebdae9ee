// The beam editor on real widgets (offscreen): the graphic frame in the document frame's graphic
// pane, the palette on the main tool bar, the mouse through the window, the support dialog.

#include "GuiFixture.h"

#include "BeamFigure.h"
#include "BeamFixture.h"
#include "BeamGraphicFrames.h"
#include "BeamPropertyDialogs.h"
#include "BjelkeApp.h"
#include "BjelkeDocument.h"
#include "BjelkeMainFrame.h"
#include "EnkLastKsRec.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "LoadFigure.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkeTreeControlView.h"
#include "TGeomKsRec.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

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
        main->GetAction(KsMenuCommand::fileNew)->trigger();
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
        main->UpdateBeamCommands();
        main->GetBeamAction(command)->trigger();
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
        main->UpdateBeamCommands();
        QAction* action = main->GetBeamAction(command);
        ASSERT_TRUE(action && action->isEnabled()) << command;
        action->trigger();
    }
    // Undo through the menu, with the document frame active as the user has it.
    void UndoByMenu()
    {
        main->GetMdiArea()->setActiveSubWindow(split);
        QApplication::processEvents();
        main->UpdateCommands();
        ASSERT_TRUE(main->GetAction(KsMenuCommand::editUndo)->isEnabled());
        main->GetAction(KsMenuCommand::editUndo)->trigger();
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
    main->UpdateBeamCommands();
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
    EXPECT_TRUE(loads.IsShown());
    Palette(KsPalette::trapezoidLoad);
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
    editor->resize(1400, 500);
    View().SetZoom(0.5f);
    Repaint();
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(editor->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/beam-editor.png")));
}
