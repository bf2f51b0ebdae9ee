// The beam layer on real widgets (offscreen): the program started with its main frame, File New
// with the data-group tree, the "&Modell" and "Eurocode" commands, the data-group and tree
// commands, dialogs 220 and 219, and the calculation command with its dialog taking the user's
// input through the window system.

#include "GuiFixture.h"

#include "BeamFixture.h"
#include "BeamInputDialogs.h"
#include "BeamGraphicFrames.h"
#include "BjelkeApp.h"
#include "BjelkeDocument.h"
#include "BjelkeMainFrame.h"
#include "BjelkeToolBar.h"
#include "EnkLastKsRec.h"
#include "KsCalcDialog.h"
#include "KsHelpPane.h"
#include "KsIniFile.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "StaBjeBerDial.h"
#include "StaBjeBerRec.h"
#include "StaMinMaxDialog.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkeTreeControlView.h"
#include "UserInputSteps.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QMdiArea>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace {
// A click as the window system brings it: posted to the top-level window's handle, at the
// widget's centre (or at a point of its own) in window coordinates.
void PostClick(QWidget* widget, QPoint point = {-1, -1})
{
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF at = widget->mapTo(top, point.x() < 0 ? widget->rect().center() : point);
    const QPointF global = top->mapToGlobal(at);
    QCoreApplication::postEvent(
        window, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        window, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void PostKey(QWidget* top, int key)
{
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// Acts on a window of the class when it is shown, from a timer that belongs to that window (so
// that a running calculation lets it through only when it lets the window's own events through).
template <class W>
class WhenShown : public QObject {
public:
    WhenShown(int delayMs, std::function<void(W*)> act) : m_delay(delayMs), m_act(std::move(act))
    {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<W*>(watched); w && w->isWindow()) {
                ++shown;
                // A timer of the window's own, so that the calculation's guard sees whose it is.
                auto* timer = new QTimer(w);
                timer->setSingleShot(true);
                auto act = m_act;
                QObject::connect(timer, &QTimer::timeout, w, [w, act] { act(w); });
                timer->start(m_delay);
            }
        return false;
    }
    int shown = 0;

private:
    int m_delay;
    std::function<void(W*)> m_act;
};

class BeamWindowTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override
    {
        KsProgramInfo::Running().acceptsModule = {};
        app = KsMakeBeamApp(23);
        ASSERT_TRUE(app->Startup({}));
        frame = app->GetBeamMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(1000, 700);
    }
    void TearDown() override
    {
        testers.clear();
        if (frame)
            for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList())
                if (auto* child = dynamic_cast<CKsMDIChildWnd*>(w))
                    if (child->GetDocument())
                        child->GetDocument()->SetModifiedFlag(false);
        if (app)
            app->CloseAllDocuments();
        app.reset();
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
        g_bCalcCancelled = false;
    }
    // File New through the menu; the new document, its tree checked by a model tester.
    CBjelkeDocument* New()
    {
        frame->GetAction(KsMenuCommand::fileNew)->trigger();
        auto* document = dynamic_cast<CBjelkeDocument*>(app->GetActiveDocument());
        if (!document)
            return nullptr;
        root = document->GetBeamRoot();
        tree = frame->GetActiveTree();
        if (tree)
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                tree->GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        return document;
    }
    // Two spans of 6000 mm under 10 kN/m at factor 1.0 in the combinations of the types.
    void TwoSpans(std::vector<int> types, std::initializer_list<float> spans = {6000.0f, 6000.0f})
    {
        SetModulus(210000.0f);
        AddGeometry(1e8f, 2e7f, 5000.0f);
        AddSpans(spans);
        CLastKBRec* loadCase = AddLoadCase("Egenlast");
        for (int i = 0; i < static_cast<int>(spans.size()); ++i)
            AddLoad(loadCase, CEnkLastKsRec::kindUniform, i, 10.0f);
        for (int type : types)
            AddCombination(type, {{loadCase, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    }
    QAction* Beam(int command) { return frame->GetBeamAction(command); }
    std::string SelectedText() const
    {
        std::string text;
        return tree && tree->GetSelectedItemText(text) ? text : std::string();
    }

    std::unique_ptr<CBjelkeApp> app;
    CBjelkeMainFrame* frame = nullptr;
    CStatBjelkeTreeControlView* tree = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};
}

// File New opens "Statikk for kontinuerlig bjelke" in its frame with the tree; "&Modell" and
// "Eurocode" work on the active document, their marks follow it, and "Norsk" is one undo action.
TEST_F(BeamWindowTest, FileNewShowsTheModelInItsFrameWithTheTree)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(document->GetTitle(), "Statikk for kontinuerlig bjelke");
    EXPECT_EQ(frame->GetActiveChildFrame()->windowTitle(), QStringLiteral("Statikk for kontinuerlig bjelke"));
    // The three-pane frame: the tree, and the material form first.
    auto* split = dynamic_cast<CStatBjelk3WaySplitter*>(frame->GetActiveChildFrame());
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetTreeView(), tree);
    ASSERT_NE(split->GetFormView(), nullptr);
    EXPECT_EQ(split->GetFormView()->property("ksViewClass").toString(), QStringLiteral("CGenMatKBAlfaView"));
    bool enabled = true;
    EXPECT_TRUE(split->RouteUpdate(2018, enabled));
    EXPECT_FALSE(enabled) << "no beam graphic frame yet";
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Statikk for kontinuerlig bjelke");
    EXPECT_TRUE(tree->isExpanded(tree->GetModel()->IndexOf(tree->GetRootItem())));

    QApplication::processEvents();
    EXPECT_TRUE(Beam(32784)->isChecked());
    EXPECT_TRUE(Beam(32836)->isChecked());
    EXPECT_FALSE(Beam(32835)->isChecked());
    Beam(32835)->trigger();  // "Anbefalte verdier"
    EXPECT_EQ(root->GetNationalAnnex(), 0);
    EXPECT_TRUE(Beam(32835)->isChecked());
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Skrive data\tCtrl+Z");
    frame->GetAction(KsMenuCommand::editUndo)->trigger();
    EXPECT_EQ(root->GetNationalAnnex(), 1);

    // "&Statikk" opens a second document of model 0.
    Beam(32784)->trigger();
    EXPECT_EQ(frame->GetMdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(app->GetActiveDocument()->GetTitle(), "Statikk for kontinuerlig bjelke");

    QDir().mkpath(KS_SCREENSHOT_DIR);
    frame->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/beam-frame.png")));
}

// The main tool bar: its buttons in order, sharing the menus' actions, the commands of later layers
// disabled; where the user puts it is kept under "MainToolBar" and found there at the next start.
TEST_F(BeamWindowTest, MainToolBarKeepsItsLayout)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    struct Restore {
        QByteArray value;
        ~Restore() { value.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", value); }
    } restore{oldConfig};

    QToolBar* bar = frame->GetToolBar(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("MainToolBar"));
    std::vector<int> buttons;
    for (QAction* action : bar->actions()) {
        buttons.push_back(action->isSeparator() ? 0 : action->objectName().toInt());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << buttons.back();
        }
    }
    // The program's buttons, then the graphic view's zoom and options and the editors' palette.
    std::vector<int> expected(std::begin(g_BeamToolBarButtons), std::end(g_BeamToolBarButtons));
    expected.push_back(0);
    expected.insert(expected.end(), std::begin(KsPalette::viewCommands), std::end(KsPalette::viewCommands));
    expected.insert(expected.end(), std::begin(KsPalette::barCommands), std::end(KsPalette::barCommands));
    EXPECT_EQ(buttons, expected);
    auto button = [bar](int command) -> QAction* {
        for (QAction* action : bar->actions())
            if (action->objectName() == QString::number(command))
                return action;
        return nullptr;
    };
    EXPECT_EQ(button(32828), Beam(32828));
    EXPECT_EQ(button(57600), frame->GetAction(KsMenuCommand::fileNew));
    for (int notYet : {26216, 31003, 57608, 57666, 57669})
        EXPECT_FALSE(button(notYet)->isEnabled()) << notYet;
    QApplication::processEvents();
    EXPECT_FALSE(button(32806)->isEnabled()) << "no document";

    frame->addToolBar(Qt::LeftToolBarArea, bar);
    frame->close();
    EXPECT_NE(CAppUserFile().GetString("Oppsett", "MainToolBar", 4096), "");
    app->CloseAllDocuments();
    app.reset();

    app = KsMakeBeamApp(23);
    ASSERT_TRUE(app->Startup({}));
    frame = app->GetBeamMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->toolBarArea(frame->GetToolBar(0)), Qt::LeftToolBarArea);
}

// The beam's colour table: its defaults and names, and the framework's colour getters answering
// from the user's table.
TEST_F(BeamWindowTest, ColourTableOfTheBeam)
{
    struct Row {
        int n;
        unsigned colour;
        const char* name;
    } rows[] = {{0, 0xC0C0C0, "Grid-linjer"}, {19, 0x8080FF, "Overskridelser"}, {23, 0x0000FF, "Markert tegneobjekt"},
                {24, 0x80FFFF, "Vindu med hjelpeinformasjon"}, {25, 0x80FFFF, "Felter med resultater"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(app->GetColor(row.n), row.colour);
        EXPECT_EQ(KsStringTable::Load(CBjelkeApp::GetColorNameId(row.n)), row.name);
    }
    EXPECT_EQ(app->GetGridColor(), 0xC0C0C0u);
    EXPECT_EQ(app->GetHighlightColor(), 0x8080FFu);
    EXPECT_EQ(app->GetMarkColor(), 0x0000FFu);
    EXPECT_EQ(app->GetControlColor1(), 0x80FFFFu);
    EXPECT_EQ(app->GetControlColor2(), 0x80FFFFu);
}

// The main frame's help dock holds the help pane, the one the forms show their sketches in; it is
// shown with the frame, and "&Hjelpevindu" hides and shows it.
TEST_F(BeamWindowTest, HelpDockHoldsTheHelpPane)
{
    QDockWidget* dock = frame->GetHelpWindow();
    ASSERT_NE(dock, nullptr);
    auto* pane = qobject_cast<CHelpDockingWnd*>(dock->widget());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(CHelpDockingWnd::Current(), pane);
    frame->show();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(pane->isVisible());
    QAction* command = frame->GetAction(KsMenuCommand::helpWindow);
    ASSERT_NE(command, nullptr);
    // As the user chooses it: the "Hjelp" menu opened on the menu bar, the entry clicked.
    for (bool shown : {false, true}) {
        QMenu* menu = OpenMenu(frame, QStringLiteral("&Hjelp"));
        ASSERT_NE(menu, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(menu, command));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dock->isVisible() == shown; }));
    }
    EXPECT_TRUE(pane->isVisible());
}

// The data-group commands: "Last&kombinasjoner" waits for a load case; "&Forskyvninger" selects
// the displacement entry and is checked while it is selected; "Ny &søyle" then Undo.
TEST_F(BeamWindowTest, DataGroupAndTreeCommands)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(tree, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(Beam(32811)->isEnabled()) << "no span yet, and no section-division dialog";
    EXPECT_FALSE(Beam(32806)->isEnabled()) << "no load case yet";
    EXPECT_FALSE(Beam(32805)->isEnabled()) << "no span yet";
    TwoSpans({KsCalcType::ultimate, KsCalcType::characteristic});
    QApplication::processEvents();
    EXPECT_TRUE(Beam(32806)->isEnabled());

    EXPECT_TRUE(Beam(32811)->isEnabled()) << "the section-division dialog is installed with the forms";
    std::vector<CBjelkeDocument*> divided;
    CStatBjelk3WaySplitter::SetSectionDivisionHook([&](CBjelkeDocument& d) { divided.push_back(&d); });
    QApplication::processEvents();
    ASSERT_TRUE(Beam(32811)->isEnabled());
    Beam(32811)->trigger();
    KsBeamInputDialogs::InstallHooks();
    EXPECT_EQ(divided, std::vector<CBjelkeDocument*>{document});

    Beam(32806)->trigger();
    EXPECT_EQ(SelectedText(), "Laster: Lastkombinasjon");
    EXPECT_TRUE(Beam(32806)->isChecked());

    // The results come with a calculation; then "&Forskyvninger" selects their entry.
    app->SetCalcSettingsHook([](QDialog& dialog) { dialog.accept(); });
    {
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
        EXPECT_EQ(document->OnCalculate(), 0x6);
    }
    ASSERT_NE(tree->FindItemByChangeView(document->GetResultChangeView()), 0u);
    EXPECT_EQ(SelectedText(), "Ekstremverdier: Snittkrefter vertikalt") << "the summary opened after the run";
    Beam(32828)->trigger();
    EXPECT_EQ(SelectedText(), "Forskyvning");
    QApplication::processEvents();
    // Offscreen the frame is not active again after the calculation's dialog: the user's click.
    if (!frame->GetActiveChildFrame())
        frame->GetMdiArea()->setActiveSubWindow(frame->GetMdiArea()->subWindowList().front());
    EXPECT_TRUE(Beam(32828)->isChecked());
    EXPECT_FALSE(Beam(32806)->isChecked());

    // The document frame owns the commands: it selects, checks and enables them itself; 32804 is
    // always off and 32831 (in no menu) is on like "&Søyledata" and selects nothing.
    auto* split = dynamic_cast<CStatBjelk3WaySplitter*>(frame->GetActiveChildFrame());
    ASSERT_NE(split, nullptr);
    auto update = [split](int command) {
        bool enabled = false;
        bool checked = false;
        EXPECT_TRUE(split->UpdateDataGroup(command, enabled, checked)) << command;
        return std::pair{enabled, checked};
    };
    EXPECT_EQ(update(32828), std::pair(true, true));
    EXPECT_TRUE(split->RouteCommand(32829));
    EXPECT_EQ(SelectedText(), "Oppleggskrefter Bruddkombinasjoner");
    EXPECT_EQ(update(32829), std::pair(true, true));
    EXPECT_EQ(update(32828), std::pair(true, false));
    EXPECT_EQ(update(32804), std::pair(false, false));
    EXPECT_EQ(update(32831), update(32803));
    EXPECT_TRUE(update(32831).first);
    EXPECT_TRUE(split->RouteCommand(32831));
    EXPECT_TRUE(split->RouteCommand(32804));
    EXPECT_EQ(SelectedText(), "Oppleggskrefter Bruddkombinasjoner");
    bool enabled = true;
    EXPECT_TRUE(split->RouteUpdate(32804, enabled));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(split->RouteCommand(32830));
    EXPECT_EQ(update(32830), std::pair(true, true));

    // "Ny &søyle": one "Sett inn", its item selected; Undo takes record and item away.
    const int columns = root->GetList(KsList::columnGeometries)->GetCount();
    Beam(CStatBjelkeTreeControlView::newColumn)->trigger();
    ASSERT_EQ(root->GetList(KsList::columnGeometries)->GetCount(), columns + 1);
    CKsRecord* column = root->GetList(KsList::columnGeometries)->GetRecord(columns);
    const KsTreeItem item = tree->FindItemByChangeView(column->GetChangeView(0, true));
    ASSERT_NE(item, 0u);
    EXPECT_EQ(tree->GetSelectedItem(), item);
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Sett inn\tCtrl+Z");
    frame->GetAction(KsMenuCommand::editUndo)->trigger();
    EXPECT_EQ(root->GetList(KsList::columnGeometries)->GetCount(), columns);
    const KsTreeItem columnsItem = tree->FindItemByChangeView(
        root->GetList(KsList::columnGeometries)->GetChangeView(0, true));
    EXPECT_EQ(tree->GetChildItem(columnsItem), 0u);

    // "&Slett datagruppe" follows whether the selected object can be cut.
    tree->SelectItem(tree->GetRootItem());
    QApplication::processEvents();
    EXPECT_FALSE(Beam(CStatBjelkeTreeControlView::deleteGroup)->isEnabled());

    // "Nytt &tverrsnitt": a geometry of the model's type, its item selected; the tree's menu.
    const int sections = root->GetList(KsList::geometries)->GetCount();
    Beam(CStatBjelkeTreeControlView::newSection)->trigger();
    ASSERT_EQ(root->GetList(KsList::geometries)->GetCount(), sections + 1);
    CKsRecord* section = root->GetList(KsList::geometries)->GetRecord(sections);
    EXPECT_EQ(tree->GetSelectedItem(), tree->FindItemByChangeView(section->GetChangeView(0, true)));
    QApplication::processEvents();
    EXPECT_TRUE(Beam(CStatBjelkeTreeControlView::deleteGroup)->isEnabled()) << "a section can be cut";
    QMenu menu;
    ASSERT_TRUE(tree->LoadContextMenu(&menu));
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Klipp &ut", "&Kopier", "&Lim inn", "", "Nytt &tverrsnitt", "Ny &søyle",
                                  "&Nytt lasttilfelle", "Ny &kombinasjon", "&Slett datagruppe"}));
}

// Dialog 220: "&Statikk" off greys the analysis switches and keeps their values; nothing is
// stored before OK; after a run of statics without displacements only the statics mark shows.
TEST_F(BeamWindowTest, SettingsDialogGreysAndMarks)
{
    CBjelkeDocument* document = New();
    TwoSpans({KsCalcType::ultimate});
    CKsRecord* settings = root->GetList(KsList::calcSettings)->GetRecord(0);
    settings->SetFieldInt(1, CStaBjeBerRec::fieldSecondOrder);
    settings->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    {
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
        app->SetCalcSettingsHook([](QDialog& dialog) { dialog.accept(); });
        ASSERT_EQ(document->OnCalculate(), 0x2002);
    }

    CStaBjeBerDial dialog(document, frame);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.IsMarkShown(CStaBjeBerDial::idStaticsMark));
    EXPECT_FALSE(dialog.IsMarkShown(CStaBjeBerDial::idDisplacementsMark));
    auto* statics = Control<QCheckBox>(&dialog, 1664);
    auto* secondOrder = Control<QCheckBox>(&dialog, 1680);
    EXPECT_TRUE(secondOrder->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(&dialog, 1780)->isChecked());
    PostClick(statics, QPoint(8, statics->height() / 2));  // on its box
    QApplication::processEvents();
    EXPECT_FALSE(statics->isChecked());
    for (int id : {1680, 1780, 1784, 1788}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Control<QWidget>(&dialog, id)->isEnabled());
    }
    EXPECT_TRUE(Control<QWidget>(&dialog, 1668)->isEnabled());
    EXPECT_TRUE(secondOrder->isChecked()) << "greyed, not cleared";
    EXPECT_EQ(settings->GetFieldInt(CStaBjeBerRec::fieldStatics), 1) << "nothing stored before OK";

    dialog.accept();
    EXPECT_EQ(settings->GetFieldInt(CStaBjeBerRec::fieldStatics), 0);
    EXPECT_EQ(settings->GetFieldInt(CStaBjeBerRec::fieldSecondOrder), 1);
    EXPECT_EQ(document->GetCalcState(), 0x2002) << "settings are no input of the results";
}

// Dialog 219 at the inner support of two spans of 6000 mm under 10 kN/m: M_B = qL²/8 = 45 kNm
// (hogging, stored positive) for the extremes of the ultimate combinations and for one
// combination; the section's distance and the span number.
TEST_F(BeamWindowTest, SectionForcesDialogShowsTheSectionsRecords)
{
    CBjelkeDocument* document = New();
    TwoSpans({KsCalcType::ultimate, KsCalcType::characteristic});
    {
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
        app->SetCalcSettingsHook([](QDialog& dialog) { dialog.accept(); });
        ASSERT_EQ(document->OnCalculate(), 0x6);
    }
    CKsTverrElem* overB = Span(0)->FindNearestSection(6000.0f);
    ASSERT_NE(overB, nullptr);
    CKsRecord* uls = root->GetList(KsList::combinations)->GetRecord(0);
    struct Row {
        const char* name;
        int kind;
        CKsRecord* combination;
        bool displacement;
    } rows[] = {{"extremes of the ultimate combinations", 0, nullptr, true},
                {"one ultimate combination", 255, uls, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CStaMinMaxDialog dialog(overB, 0, row.kind, row.combination, frame);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1480)->text(), QStringLiteral("1"));
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1488)->text(), QStringLiteral("6000"));
        EXPECT_NEAR(Control<QLineEdit>(&dialog, 1500)->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), -45.0, 0.01);
        EXPECT_TRUE(Control<QLineEdit>(&dialog, 1500)->isReadOnly());
        EXPECT_EQ(Control<QLineEdit>(&dialog, 1376)->text().isEmpty(), !row.displacement);
        dialog.accept();
    }
}

// The calculation through the menu: dialog 220 shown and confirmed by a click, the calculation
// dialog, a message box of the run answered by a key to its window, the results in the tree;
// then a Cancel clicked on the calculation dialog ends the run with no valid result.
TEST_F(BeamWindowTest, CalculationDialogTakesTheUsersInput)
{
    CBjelkeDocument* document = New();
    ASSERT_NE(tree, nullptr);
    // Only a serviceability combination: the run warns (1854) and goes on.
    TwoSpans({KsCalcType::characteristic});
    CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 2);
    frame->show();
    QApplication::processEvents();

    int settingsShown = 0;
    app->SetCalcSettingsHook([&](QDialog& dialog) {
        ++settingsShown;
        QApplication::processEvents();
        PostClick(Control<QPushButton>(&dialog, 1));
        QApplication::processEvents();
    });
    WhenShown<QMessageBox> answer(30, [](QMessageBox* box) { PostKey(box, Qt::Key_Return); });
    WhenShown<CKsCalcDialog> calcDialogs(0, [](CKsCalcDialog*) {});
    QApplication::processEvents();
    ASSERT_TRUE(frame->GetAction(KsMenuCommand::calculate)->isEnabled());
    frame->GetAction(KsMenuCommand::calculate)->trigger();
    EXPECT_EQ(settingsShown, 1);
    EXPECT_EQ(calcDialogs.shown, 1);
    EXPECT_EQ(answer.shown, 1) << "the warning of the missing ultimate combinations";
    EXPECT_EQ(document->GetCalcState(), 0x6);
    EXPECT_NE(tree->FindItemByChangeView(document->GetResultChangeView()), 0u);

    // A long run (second order over twenty spans): Cancel clicked on the dialog as soon as it
    // takes input.
    root->GetList(KsList::combinations)->RemoveAll();
    root->GetList(KsList::loadCases)->RemoveAll();
    root->GetList(KsList::spans)->RemoveAll();
    TwoSpans({KsCalcType::ultimate}, {6000.0f, 6000.0f, 6000.0f, 6000.0f, 6000.0f, 6000.0f, 6000.0f, 6000.0f,
                                       6000.0f, 6000.0f, 6000.0f, 6000.0f, 6000.0f, 6000.0f, 6000.0f, 6000.0f,
                                       6000.0f, 6000.0f, 6000.0f, 6000.0f});
    root->GetList(KsList::calcSettings)->GetRecord(0)->SetFieldInt(1, CStaBjeBerRec::fieldSecondOrder);
    document->SetCalcState(0x6);
    WhenShown<CKsCalcDialog> cancel(0, [](CKsCalcDialog* dialog) {
        if (QWidget* button = Control<QWidget>(dialog, 2))
            PostClick(button);
    });
    KsRecordingMessageSink sink;
    {
        KsScopedMessageSink scope(&sink);
        frame->GetAction(KsMenuCommand::calculate)->trigger();
    }
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(document->GetCalcState(), 0);
    // A cancelled run is no failed one: no word of a failure.
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    EXPECT_EQ(tree->FindItemByChangeView(document->GetResultChangeView()), 0u);
    EXPECT_TRUE(frame->isEnabled());
}

namespace {
KsTreeItem FindText(CTreeViewEx* tree, const std::string& text, KsTreeItem item = 0)
{
    for (KsTreeItem child = item ? tree->GetChildItem(item) : tree->GetRootItem(); child;
         child = tree->GetNextSiblingItem(child)) {
        if (tree->GetItemText(child) == text)
            return child;
        if (KsTreeItem found = FindText(tree, text, child))
            return found;
    }
    return 0;
}
}

// A two-span document written by the test (build/two-spans-vertra.ksn, the file to try with
// ./run vertra): opened, calculated through "B&eregning..." with dialog 220 and the calculation
// dialog, saved and opened again, the results in the tree both times.
TEST_F(BeamWindowTest, ATwoSpanFileKeepsItsResultsThroughSaveAndOpen)
{
    const std::string path = std::string(KS_TEST_OUTPUT_DIR) + "/two-spans-vertra.ksn";
    {
        CBjelkeDocument written;
        written.CreateRoot();
        ASSERT_TRUE(written.OnNewDocument());
        root = written.GetBeamRoot();
        TwoSpans({KsCalcType::ultimate, KsCalcType::characteristic});
        ASSERT_TRUE(written.OnSaveDocument(path));
        g_DeletedRecords.DeleteAll();
    }
    auto* document = dynamic_cast<CBjelkeDocument*>(app->OpenDocumentFile(path));
    ASSERT_NE(document, nullptr);
    tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    testers.push_back(std::make_unique<QAbstractItemModelTester>(tree->GetModel(),
                                                                 QAbstractItemModelTester::FailureReportingMode::Fatal));
    EXPECT_EQ(FindText(tree, "Statikkresultater"), 0u);
    frame->show();
    QApplication::processEvents();

    CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 2);
    int settingsShown = 0;
    app->SetCalcSettingsHook([&](QDialog& dialog) {
        ++settingsShown;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("220"));
        QApplication::processEvents();
        PostClick(Control<QPushButton>(&dialog, 1));
        QApplication::processEvents();
    });
    WhenShown<CKsCalcDialog> calcDialogs(0, [](CKsCalcDialog*) {});
    QApplication::processEvents();
    frame->GetAction(KsMenuCommand::calculate)->trigger();
    EXPECT_EQ(settingsShown, 1);
    EXPECT_EQ(calcDialogs.shown, 1);
    EXPECT_EQ(document->GetCalcState(), 0x6);
    EXPECT_NE(FindText(tree, "Statikkresultater"), 0u);
    EXPECT_NE(FindText(tree, "Feltnummer: 2"), 0u) << "the spans by their numbers";
    QApplication::processEvents();
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(frame->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/beam-results.png")));

    ASSERT_TRUE(app->OnFileSave(document));
    ASSERT_TRUE(app->CloseAllDocuments());
    testers.clear();
    g_DeletedRecords.DeleteAll();
    document = dynamic_cast<CBjelkeDocument*>(app->OpenDocumentFile(path));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetCalcState(), 0x6);
    tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(FindText(tree, "Statikkresultater"), 0u);
    EXPECT_NE(FindText(tree, "Forskyvning"), 0u);
}
// A span copied in one running program pastes into another through the desktop's clipboard: the
// main geometry copied in the tree of one program goes to the clipboard as the programs' own
// MIME types, plain type names with bytes, nothing else; after that program has ended, the beam
// program's "Lim inn" on a new document takes the spans from what the clipboard holds.
TEST_F(BeamWindowTest, SpansCopiedInOneProgramPasteIntoAnotherThroughTheDesktopClipboard)
{
    std::function<KsTreeItem(KsTreeItem, const std::string&)> find = [&](KsTreeItem item, const std::string& text) {
        for (; item; item = tree->GetNextSiblingItem(item)) {
            if (tree->GetItemText(item) == text)
                return item;
            if (KsTreeItem inner = find(tree->GetChildItem(item), text))
                return inner;
        }
        return KsTreeItem{};
    };
    auto treeCommand = [this](const QString& text) -> QAction* {
        auto* menu = new QMenu(tree);
        EXPECT_TRUE(tree->LoadContextMenu(menu));
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action->isEnabled() ? action : nullptr;
        return nullptr;
    };
    ASSERT_NE(New(), nullptr);
    TwoSpans({KsCalcType::ultimate}, {6000.0f, 4500.0f});
    QApplication::processEvents();
    tree->SelectItem(find(tree->GetRootItem(), "Hovedgeometri"));
    QAction* copy = treeCommand(QStringLiteral("&Kopier"));
    ASSERT_NE(copy, nullptr);
    copy->trigger();

    // What another program finds on the desktop's clipboard: type names and bytes.
    const QMimeData* offered = QApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    ASSERT_FALSE(offered->formats().isEmpty());
    std::vector<std::pair<QString, QByteArray>> blocks;
    for (const QString& type : offered->formats()) {
        EXPECT_TRUE(type.startsWith("application/x-ks-clipboard;name=")) << type.toStdString();
        for (QChar c : type)
            EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << type.toStdString();
        blocks.emplace_back(type, offered->data(type));
    }
    // The first program ends.
    TearDown();
    auto* received = new QMimeData;
    for (const auto& [type, bytes] : blocks)
        received->setData(type, bytes);
    QApplication::clipboard()->setMimeData(received);

    app = KsMakeBeamApp(22);
    ASSERT_TRUE(app->Startup({}));
    frame = app->GetBeamMainFrame();
    ASSERT_NE(New(), nullptr);
    const int before = root->GetList(KsList::spans)->GetCount();
    tree->SelectItem(find(tree->GetRootItem(), "Hovedgeometri"));
    QAction* paste = treeCommand(QStringLiteral("&Lim inn"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    ASSERT_EQ(root->GetList(KsList::spans)->GetCount(), before + 2);
    EXPECT_FLOAT_EQ(Span(before)->GetFieldFloat(CStavKsElem::fieldLength), 6000.0f);
    EXPECT_FLOAT_EQ(Span(before + 1)->GetFieldFloat(CStavKsElem::fieldLength), 4500.0f);
}
