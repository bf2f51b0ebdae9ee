// The profile-table window as a user meets it: the delivered table in its three panes, a row's
// form, drawing and sketch, the editing guards before and after "Tillat e&ditering", the closing
// dialog, and the two dialogs of a profile. Real widgets on the offscreen platform, empty
// settings; the tree's model under a fatal model tester.

#include "DoubleAngleViews.h"
#include "GeomValgTreeCtrl.h"
#include "KsFormControls.h"
#include "MenuClicks.h"
#include "GuiFixture.h"
#include "RecordingDevice.h"
#include "StlDobbelLProfil.h"
#include "StlLProfil.h"
#include "KsHelpPane.h"
#include "KsIniFile.h"
#include "KsMDIFrameWnd.h"
#include "KsProgramMain.h"
#include "KsRecordList.h"
#include "KsUserInterface.h"
#include "KsDataObject.h"
#include "ProLibWinApp.h"
#include "ProfileDialogs.h"
#include "ProfileFormViews.h"
#include "ProfileGraphicViews.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileSketches.h"
#include "KsUndo.h"
#include "ProfileTableFrame.h"
#include "StlIProfil.h"
#include "StlTProfil.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class ProfileWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-profile-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedXdg = old ? old : "";
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        saved = KsProgramInfo::Running();
        app = std::make_unique<CKsStalWinApp>(*KsFindFamilyProgram(23));
        ASSERT_TRUE(app->Startup({}));
        ASSERT_EQ(app->GetProfileApp().GetProfileDocuments().size(), 1u);
        table = app->GetProfileApp().GetProfileDocuments().front();
        for (CKsMDIChildWnd* f : app->FramesOf(table))
            frame = dynamic_cast<CProLibProfil3WaySplitter*>(f);
        ASSERT_NE(frame, nullptr);
        tree = dynamic_cast<CKsStalProfilTreeCView*>(frame->GetTreeView());
        ASSERT_NE(tree, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(tree->GetModel(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        app->GetMainFrame()->resize(1000, 700);
        app->GetMainFrame()->show();
        frame->showMaximized();
    }
    void TearDown() override
    {
        KsProfileTableClosing::SetAnswerHook(nullptr);
        tester.reset();
        if (app) {
            app->GetMainFrame()->close();
            app->ExitInstance();
            app.reset();
        }
        if (savedXdg.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        KsProgramInfo::Running() = saved;
        fs::remove_all(dir);
    }
    KsTreeItem Find(const std::string& text)
    {
        std::function<KsTreeItem(KsTreeItem)> walk = [&](KsTreeItem item) -> KsTreeItem {
            for (; item; item = tree->GetNextSiblingItem(item)) {
                if (tree->GetItemText(item) == text)
                    return item;
                if (KsTreeItem found = walk(tree->GetChildItem(item)))
                    return found;
            }
            return 0;
        };
        return walk(tree->GetRootItem());
    }
    bool Enabled(int command)
    {
        bool enabled = false;
        frame->RouteUpdate(command, enabled);
        return enabled;
    }
    // The table's window.
    CProLibProfil3WaySplitter* WindowOf(CKsStalProfilDoc* document)
    {
        CProLibProfil3WaySplitter* window = nullptr;
        for (CKsMDIChildWnd* f : app->FramesOf(document))
            window = dynamic_cast<CProLibProfil3WaySplitter*>(f);
        return window;
    }
    KsProfileFormView* Form() { return dynamic_cast<KsProfileFormView*>(frame->GetFormView()); }
    // How many of the form's edits are read-only, and how many there are.
    std::pair<int, int> ReadOnlyEdits()
    {
        int readOnly = 0, all = 0;
        if (KsProfileFormView* form = Form())
            for (QLineEdit* edit : form->GetForm()->findChildren<QLineEdit*>()) {
                ++all;
                readOnly += edit->isReadOnly() ? 1 : 0;
            }
        return {readOnly, all};
    }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CKsStalWinApp> app;
    CKsStalProfilDoc* table = nullptr;
    CProLibProfil3WaySplitter* frame = nullptr;
    CKsStalProfilTreeCView* tree = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
}

TEST_F(ProfileWindowTest, TheDeliveredTableShowsItsTreeARowsFormItsDrawingAndItsSketch)
{
    const KsTreeItem root = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemText(root), "Standard Stålprofiler");
    EXPECT_NE(Find("Profiler med I-tverrsnitt"), 0u);
    EXPECT_NE(Find("IPE-profiler"), 0u);
    const KsTreeItem ipe300 = Find("IPE300");
    ASSERT_NE(ipe300, 0u);

    // A group leaves the picture empty.
    tree->SelectItem(Find("Profiler med U-tverrsnitt"));
    auto* graphic = dynamic_cast<CProLibGrafView*>(frame->GetGraphicView());
    EXPECT_TRUE(!graphic || !graphic->GetProfile());

    // The row: its read-only form, the section drawn to scale.
    tree->SelectItem(ipe300);
    KsProfileFormView* form = Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), "CProfil_IView");
    EXPECT_EQ(form->GetEdit(21100)->text(), "IPE300");
    EXPECT_EQ(form->GetEdit(21120)->text().toDouble(), 0.3);
    const auto [readOnly, all] = ReadOnlyEdits();
    EXPECT_EQ(readOnly, all) << "a delivered table is read-only";
    graphic = dynamic_cast<CProLibGrafView*>(frame->GetGraphicView());
    ASSERT_NE(graphic, nullptr);
    ASSERT_NE(graphic->GetProfile(), nullptr);
    EXPECT_EQ(graphic->GetProfile()->GetFieldString(0), "IPE300");
    graphic->grab();
    EXPECT_GT(graphic->GetDrawCount(), 0);

    // The help pane is told of the I's sketch and the focused field.
    CTegneInfo* shown = nullptr;
    int focused = 0;
    KsSketchPanes::SetShowHook([&](CTegneInfo* sketch, int, int, int controlId, int) {
        shown = sketch;
        focused = controlId;
    });
    app->GetMainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->GetMainFrame()));
    tree->SelectItem(ipe300);
    form = Form();
    ASSERT_NE(form, nullptr);
    form->GetEdit(21128)->setFocus();
    QApplication::processEvents();
    KsSketchPanes::SetShowHook(nullptr);
    EXPECT_NE(dynamic_cast<CStalProfil_I_Tegneinfo*>(shown), nullptr);
    EXPECT_EQ(focused, 21128);

    fs::create_directories(KS_SCREENSHOT_DIR);
    app->GetMainFrame()->grab().save(QString(KS_SCREENSHOT_DIR) + "/profile-table-window.png");
}

// Every shape of the delivered table, not the I alone, is drawn in the graphic pane: the picture
// holds the section's orange fill.
TEST_F(ProfileWindowTest, TheGraphicPaneDrawsEveryShapeOfTheDeliveredTable)
{
    fs::create_directories(KS_SCREENSHOT_DIR);
    for (const char* name : {"UNP200", "UPE200", "L100x100x10", "SHS100x100x5", "CHS168.3x8", "HE200B"}) {
        SCOPED_TRACE(name);
        const KsTreeItem item = Find(name);
        ASSERT_NE(item, 0u);
        tree->SelectItem(item);
        auto* graphic = dynamic_cast<CProLibGrafView*>(frame->GetGraphicView());
        ASSERT_NE(graphic, nullptr);
        ASSERT_NE(graphic->GetProfile(), nullptr);
        EXPECT_EQ(graphic->GetProfile()->GetFieldString(0), name);
        const QImage picture = graphic->grab().toImage();
        int filled = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                filled += picture.pixelColor(x, y) == QColor(255, 128, 0);
        EXPECT_GT(filled, picture.width() * picture.height() / 300) << "the section is drawn";
        picture.save(QString(KS_SCREENSHOT_DIR) + "/profile-drawing-" + name + ".png");
    }
}

TEST_F(ProfileWindowTest, ADeliveredTableRefusesNewDeleteAndRenamingUntilEditingIsAllowed)
{
    CKsRecordList* rows = nullptr;
    tree->SelectItem(Find("IPE300"));
    ASSERT_NE(Form(), nullptr);
    rows = Form()->GetProfile()->GetOwnerList();
    const int count = rows->GetCount();
    for (int command : {26042, 26044}) {
        EXPECT_FALSE(Enabled(command)) << command;
        ASSERT_NE(Form()->GetNavigationAction(command), nullptr);
        EXPECT_FALSE(Form()->GetNavigationAction(command)->isEnabled()) << "tool bar " << command;
    }
    frame->RouteCommand(26042);
    frame->RouteCommand(26044);
    EXPECT_EQ(rows->GetCount(), count) << "the commands do nothing, shortcuts included";
    QMenu menu;
    tree->LoadContextMenu(&menu);
    for (QAction* action : menu.actions())
        if (action->objectName() == "26042" || action->objectName() == "26044") {
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        }
    EXPECT_FALSE(tree->EditLabel(tree->GetSelectedItem())) << "no renaming";

    // "Tillat e&ditering", the warning answered with OK: every control may be changed.
    messages.answers = {1};
    table->ToggleEditing();
    EXPECT_EQ(table->GetLibrary()->GetOrigin(), KsProfileKey::originEdited);
    EXPECT_EQ(ReadOnlyEdits().first, 0);
    EXPECT_TRUE(Enabled(26042));
    EXPECT_TRUE(Form()->GetNavigationAction(26042)->isEnabled());
    EXPECT_TRUE(tree->GetModel()->flags(tree->GetModel()->IndexOf(tree->GetSelectedItem())) & Qt::ItemIsEditable);
    frame->RouteCommand(26042);
    EXPECT_EQ(rows->GetCount(), count + 1);

    // Switched off: the constants are locked again at once, the dimensions stay open.
    table->ToggleEditing();
    tree->SelectItem(Find("IPE300"));
    EXPECT_TRUE(Form()->GetEdit(21140)->isReadOnly());
    EXPECT_FALSE(Form()->GetEdit(21120)->isReadOnly());
}

TEST_F(ProfileWindowTest, ClosingATableWindowAsksWhatToDo)
{
    // A delivered table may not be saved: those buttons are off.
    CCloseProLibProfileDlg dialog(table->GetLibrary()->CanEdit());
    EXPECT_FALSE(dialog.Button(21533)->isEnabled());
    EXPECT_FALSE(dialog.Button(21535)->isEnabled());
    EXPECT_TRUE(dialog.Button(21532)->isEnabled());
    EXPECT_TRUE(dialog.Button(21534)->isEnabled());

    // "Skjul tabellen." hides every table and closes nothing.
    int asked = 0;
    KsProfileTableClosing::SetAnswerHook([&](bool) { ++asked; return int(CCloseProLibProfileDlg::hideTables); });
    frame->close();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(app->GetProfileApp().GetProfileDocuments().size(), 1u);
    EXPECT_TRUE(app->GetProfileApp().AreTablesHidden());
    EXPECT_FALSE(frame->isVisible());

    // "Lukk tabellen." closes it.
    app->GetProfileApp().HideProfileTables(false);
    KsProfileTableClosing::SetAnswerHook([&](bool) { ++asked; return int(CCloseProLibProfileDlg::closeTable); });
    frame->close();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(app->GetProfileApp().GetProfileDocuments().empty());
}

namespace {
// A library of its own with one HE 200 A row (published dimensions, m).
struct OneRow {
    CKsStalProfilDoc doc;
    CStlProfil_I* row = nullptr;
    OneRow()
    {
        CStalProfilKjoringRec* library = doc.GetSteelLibrary();
        library->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
        std::string key = "//OPS/NOR/STL/I/HEA";
        bool created = false;
        CProLibProfilTabellHolder* holder = library->FindOrCreateGroup(key, created)->FindOrCreateTableHolder(key, created);
        row = dynamic_cast<CStlProfil_I*>(CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr)));
        row->SetFieldString("HE 200 A", CProLibProfil::fieldName);
        row->SetFieldFloat(0.190f, CStlProfil_I::fieldH);
        row->SetFieldFloat(0.200f, CStlProfil_I::fieldB);
        row->SetFieldFloat(0.010f, CStlProfil_I::fieldTf);
        row->SetFieldFloat(0.0065f, CStlProfil_I::fieldTw);
        row->SetFieldFloat(0.018f, CStlProfil_I::fieldR);
    }
};

// A new row of a table in a library of the user's own (its constants computed).
CProLibProfil* BuiltUpRow(CKsStalProfilDoc& doc, std::string key)
{
    CStalProfilKjoringRec* library = doc.GetSteelLibrary();
    library->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
    bool created = false;
    CProLibProfilTabellHolder* holder = library->FindOrCreateGroup(key, created)->FindOrCreateTableHolder(key, created);
    return dynamic_cast<CProLibProfil*>(CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr)));
}

// The row's input dialog over its document, shown and active; null when it has none of the kind.
template <class Dialog>
Dialog* ShowInputDialog(std::unique_ptr<CKsDialog>& made, CProLibProfil* row, CTovDocument& doc)
{
    made.reset(row->CreateInputDialog());
    auto* dialog = dynamic_cast<Dialog*>(made.get());
    if (!dialog)
        return nullptr;
    dialog->SetRecord(row);
    dialog->SetDocument(&doc);
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
}

void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
}

TEST_F(ProfileWindowTest, TheSectionDataDialogIsTitledByTheProfile)
{
    OneRow lib;
    std::unique_ptr<CKsDialog> dialog(lib.row->CreateGeometryDialog());
    auto* section = dynamic_cast<CProLibProfilDialog*>(dialog.get());
    ASSERT_NE(section, nullptr);
    section->SetRecord(lib.row);
    section->SetDocument(&lib.doc);
    section->show();
    EXPECT_EQ(section->windowTitle(), "Tverrsnittskonstanter for HE 200 A");
    EXPECT_TRUE(section->GetEdit(21120)->isReadOnly());
    EXPECT_EQ(section->GetEdit(21124)->text().toDouble(), 0.2);
    section->close();
}

TEST_F(ProfileWindowTest, TheInputDialogDrawsWhatIsTypedAndStoresNothingBeforeOk)
{
    OneRow lib;
    std::unique_ptr<CKsDialog> made(lib.row->CreateInputDialog());
    auto* dialog = dynamic_cast<CProLibProfInnDialog*>(made.get());
    ASSERT_NE(dialog, nullptr);
    dialog->SetRecord(lib.row);
    dialog->SetDocument(&lib.doc);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->windowTitle(), "I-profil");
    EXPECT_FLOAT_EQ(dialog->GetMembers()[1], 0.2f);

    // A new flange width, left: the picture follows it, the record does not.
    const int draws = dialog->GetPictureDraws();
    Type(dialog->GetEdit(21124), "0.3");
    dialog->GetEdit(21128)->setFocus();
    QApplication::processEvents();
    dialog->GetPicture()->repaint();
    EXPECT_FLOAT_EQ(dialog->GetMembers()[1], 0.3f);
    EXPECT_GT(dialog->GetPictureDraws(), draws);
    EXPECT_FLOAT_EQ(lib.row->GetFieldFloat(CStlProfil_I::fieldB), 0.2f);
    fs::create_directories(KS_SCREENSHOT_DIR);
    dialog->grab().save(QString(KS_SCREENSHOT_DIR) + "/profile-input-dialog.png");

    // A height below its limit: OK keeps the dialog open and stores nothing.
    Type(dialog->GetEdit(21120), "-1");
    messages.messages.clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FLOAT_EQ(lib.row->GetFieldFloat(CStlProfil_I::fieldH), 0.19f);
    EXPECT_FLOAT_EQ(lib.row->GetFieldFloat(CStlProfil_I::fieldB), 0.2f);

    // Avbryt: the record as it was.
    dialog->reject();
    EXPECT_FLOAT_EQ(lib.row->GetFieldFloat(CStlProfil_I::fieldB), 0.2f);
    EXPECT_EQ(lib.row->GetFieldString(0), "HE 200 A");
}

TEST_F(ProfileWindowTest, TheInputDialogsOkStoresEveryValueAsOneAction)
{
    OneRow lib;
    std::unique_ptr<CKsDialog> made(lib.row->CreateInputDialog());
    auto* dialog = dynamic_cast<CProLibProfInnDialog*>(made.get());
    dialog->SetRecord(lib.row);
    dialog->SetDocument(&lib.doc);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    Type(dialog->GetEdit(21100), "HE 200 X");
    Type(dialog->GetEdit(21124), "0.21");
    QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(lib.row->GetFieldString(0), "HE 200 X");
    EXPECT_FLOAT_EQ(lib.row->GetFieldFloat(CStlProfil_I::fieldB), 0.21f);
    lib.doc.GetUndoList()->Undo();
    EXPECT_EQ(lib.row->GetFieldString(0), "HE 200 A");
    EXPECT_FLOAT_EQ(lib.row->GetFieldFloat(CStlProfil_I::fieldB), 0.2f);
}

// A new table: a profile typed into its form gets its constants; with editing allowed there, a
// table copied from the delivered one pastes in whole through the tree.
TEST_F(ProfileWindowTest, ANewTableTakesATypedProfileAndAPastedTable)
{
    app->GetProfileApp().OnCommand(CKsProLibAppCore::cmdNewTable);
    ASSERT_EQ(app->GetProfileApp().GetProfileDocuments().size(), 2u);
    CKsStalProfilDoc* mine = app->GetProfileApp().GetProfileDocuments()[1];
    CProLibProfil3WaySplitter* window = WindowOf(mine);
    ASSERT_NE(window, nullptr);
    auto* myTree = dynamic_cast<CKsStalProfilTreeCView*>(window->GetTreeView());
    mine->chooseTableType = [] { return 0; };  // "Symmetriske I-profiler"
    CProLibProfilTabell* list = mine->NewTable(false);
    ASSERT_NE(list, nullptr);

    // "Nytt profil" on the table, then the row's form: name, h, b, tf, tw typed.
    ASSERT_TRUE(window->SelectRecordInTree(list->GetHolder(), 0));
    window->RouteCommand(26042);
    ASSERT_EQ(list->GetCount(), 1);
    ASSERT_TRUE(window->SelectRecordInTree(list->GetRecord(0), 0));
    auto* form = dynamic_cast<KsProfileFormView*>(window->GetFormView());
    ASSERT_NE(form, nullptr);
    window->showMaximized();
    app->GetMainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->GetMainFrame()));
    const std::pair<int, const char*> typed[] = {
        {21100, "IPE 300 S"}, {21120, "0.3"}, {21124, "0.15"}, {21128, "0.0107"}, {21132, "0.0071"}};
    for (const auto& [id, text] : typed) {
        QLineEdit* edit = form->GetEdit(id);
        ASSERT_FALSE(edit->isReadOnly()) << id;
        Type(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    form->GetEdit(21140)->setFocus();
    QApplication::processEvents();
    CKsRecord* row = list->GetRecord(0);
    EXPECT_EQ(row->GetFieldString(0), "IPE 300 S");
    // A = 2 b tf + (h - 2 tf) tw without fillets: 0.00321 + 0.2786 x 0.0071 = 5.18806e-3 m2.
    EXPECT_NEAR(row->GetFieldFloat(CStlProfil_I::fieldA), 5.18806e-3, 5e-6);
    EXPECT_NEAR(form->GetEdit(21108)->text().toDouble(), 5.188e-3, 1e-5) << "the form shows it";

    // "Tillat e&ditering" there, then the delivered IPE table pasted whole.
    messages.answers = {1};
    mine->ToggleEditing();
    CProLibProfilTabell* delivered = table->GetLibrary()->FindTable(4);
    ASSERT_NE(delivered, nullptr);
    std::unique_ptr<KsDataObject> copy(delivered->GetHolder()->CreateClipboardData());
    ASSERT_TRUE(myTree->PasteData(*copy));
    CProLibProfilTabell* pasted = mine->GetLibrary()->FindTable(4);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetCount(), delivered->GetCount());
    EXPECT_EQ(pasted->GetRecord(pasted->GetCount() - 1)->GetFieldString(0), "IPE600");
}

TEST_F(ProfileWindowTest, ARunsSecondTableWindowOpensAtTheDefaultPlacement)
{
    ASSERT_GE(CProLibProfil3WaySplitter::GetShownProfileFrames(), 1) << "the delivered table's window was the first";
    frame->showNormal();
    KsWindowPlacement maximised;
    maximised.showCmd = 3;
    maximised.right = 600;
    maximised.bottom = 400;
    ASSERT_TRUE(app->GetUserFile().WriteWindowPlacementAt(CProLibProfil3WaySplitter::windowKind,
                                                          CProLibProfil3WaySplitter::windowKind + 1, maximised));
    app->GetProfileApp().OnCommand(CKsProLibAppCore::cmdNewTable);
    ASSERT_EQ(app->GetProfileApp().GetProfileDocuments().size(), 2u);
    for (CKsMDIChildWnd* f : app->FramesOf(app->GetProfileApp().GetProfileDocuments()[1])) {
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->isMaximized()) << "the stored placement is the first window's only";
    }
}

// The general section's form: its buckling curve by name, every control under the library's
// edit permission alone.
TEST_F(ProfileWindowTest, TheGeneralSectionsFormShowsItsCurveByNameAndFollowsTheLibrarysPermission)
{
    CKsStalProfilDoc doc;
    CStalProfilKjoringRec* library = doc.GetSteelLibrary();
    library->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
    std::string key = "//OPS/NOR/STL/GEN/GEN";
    bool created = false;
    CProLibProfilTabellHolder* holder = library->FindOrCreateGroup(key, created)->FindOrCreateTableHolder(key, created);
    CKsRecord* row = CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr));
    row->SetFieldString("Mitt profil", CProLibProfil::fieldName);
    row->SetFieldInt(2, 3);  // curve b
    CProfil_GENView view;
    view.SetDocument(&doc);
    view.OnInitialUpdate();
    // The document's hierarchy frees the row's view, as it does the tree's.
    CKsChangeView* top = library->GetChangeView(0, false);
    top->SetOwnsChildren(true);
    doc.SetTreeRoot(top);
    CKsChangeView* rowView = row->GetChangeView(0, false);
    top->InsertChild(rowView, nullptr);
    ASSERT_EQ(view.ShowObject(rowView), 1);
    ASSERT_NE(view.GetCurveList(), nullptr);
    EXPECT_EQ(view.GetCurveList()->currentText(), "b");
    EXPECT_TRUE(view.GetCurveList()->isEnabled()) << "a built-up library may be edited";
    EXPECT_FALSE(view.GetEdit(21140)->isReadOnly()) << "constants too, under the library's permission";
    view.GetCurveList()->setCurrentIndex(3);
    EXPECT_EQ(row->GetFieldInt(3), 3) << "c stored";
    // The largest plate thickness, typed into "tmax" in mm, is the row's integer: it chooses the
    // grade's yield strength in a check.
    QLineEdit* thickness = view.GetEdit(21266);
    ASSERT_NE(thickness, nullptr);
    EXPECT_FALSE(thickness->isReadOnly());
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    Type(thickness, "50");
    QTest::keyClick(thickness, Qt::Key_Tab);
    EXPECT_EQ(row->GetFieldInt(CProLibProfil::fieldInteger), 50);

    library->SetFieldInt(KsProfileKey::originStandard, CProLibProfilKjoringRec::fieldOrigin);
    view.UpdateEditState();
    EXPECT_FALSE(view.GetCurveList()->isEnabled());
    EXPECT_TRUE(view.GetEdit(21140)->isReadOnly());
    EXPECT_TRUE(view.GetEdit(21266)->isReadOnly());
    view.SetDocument(nullptr);
}

// A new table of tees computes its rows: a tee typed into its form in any order, the height first
// while the thicknesses are still 0 (that recursed without end before) or the web before the
// rest, holds the plates' area b·tf + (h − tf)·tw = 0.1 × 0.01 + 0.19 × 0.008 = 2.52e-3 m².
TEST_F(ProfileWindowTest, ATeeTypedInAnyOrderTakesItsDimensions)
{
    app->GetProfileApp().OnCommand(CKsProLibAppCore::cmdNewTable);
    CKsStalProfilDoc* mine = app->GetProfileApp().GetProfileDocuments()[1];
    CProLibProfil3WaySplitter* window = WindowOf(mine);
    ASSERT_NE(window, nullptr);
    mine->chooseTableType = [] { return 7; };   // tees
    CProLibProfilTabell* list = mine->NewTable(false);
    ASSERT_NE(list, nullptr);
    window->showMaximized();
    app->GetMainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->GetMainFrame()));

    // Edits: 21120 h, 21124 b, 21128 tf, 21132 tw.
    const std::vector<std::vector<std::pair<int, const char*>>> orders = {
        {{21120, "0.2"}, {21124, "0.1"}, {21128, "0.01"}, {21132, "0.008"}},
        {{21132, "0.008"}, {21120, "0.2"}, {21128, "0.01"}, {21124, "0.1"}},
    };
    for (size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(window->SelectRecordInTree(list->GetHolder(), 0));
        window->RouteCommand(26042);   // "Nytt profil"
        ASSERT_EQ(list->GetCount(), static_cast<int>(i + 1));
        ASSERT_TRUE(window->SelectRecordInTree(list->GetRecord(static_cast<int>(i)), 0));
        auto* form = dynamic_cast<KsProfileFormView*>(window->GetFormView());
        ASSERT_NE(form, nullptr);
        for (const auto& [id, text] : orders[i]) {
            QLineEdit* edit = form->GetEdit(id);
            ASSERT_NE(edit, nullptr) << id;
            Type(edit, QString::fromUtf8(text));
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        QApplication::processEvents();
        CKsRecord* row = list->GetRecord(static_cast<int>(i));
        EXPECT_NEAR(row->GetFieldFloat(CStlProfil_T::fieldTw), 0.008f, 1e-7f);
        EXPECT_NEAR(row->GetFieldFloat(CStlProfil_T::fieldA), 2.52e-3f, 1e-7f);
    }
}

// A double angle made in a new table from the delivered L100x100x10 by a double click in the
// form's choice tree. Expected: SCI P363 (Steel Building Design: Design Data), equal angles back
// to back, 2 × 100 × 100 × 10 without a gap: A 38.3 cm², 30.0 kg/m, Iy 354 cm⁴, Wel,y 49.2 cm³,
// the centroid 2.82 cm above the backs; each within 0.5 % of the table's last digit's rounding
// (the table counts the toe radii, the row its fillets only).
TEST_F(ProfileWindowTest, ADoubleAngleIsMadeInTheWindowFromADeliveredAngle)
{
    // "&Profil", "&Ny": a table document of the user's own in a window of its own.
    QMenu* profileMenu = app->GetMainFrame()->findChild<QMenu*>("profileMenu");
    ASSERT_NE(profileMenu, nullptr);
    emit profileMenu->aboutToShow();
    QAction* newTable = app->GetMainFrame()->GetAction(static_cast<KsMenuCommand>(CKsProLibAppCore::cmdNewTable));
    ASSERT_TRUE(newTable && newTable->isEnabled());
    newTable->trigger();
    QApplication::processEvents();
    ASSERT_EQ(app->GetProfileApp().GetProfileDocuments().size(), 2u);
    CKsStalProfilDoc* mine = app->GetProfileApp().GetProfileDocuments()[1];
    CProLibProfil3WaySplitter* window = WindowOf(mine);
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    auto* myTree = dynamic_cast<CKsStalProfilTreeCView*>(window->GetTreeView());
    ASSERT_NE(myTree, nullptr);
    // The tree's menu as a right click on the item opens it.
    auto treeCommand = [&](KsTreeItem item, int command, std::function<void()> answerDialog = {}) {
        for (KsTreeItem p = myTree->GetParentItem(item); p; p = myTree->GetParentItem(p))
            myTree->expand(myTree->GetModel()->IndexOf(p));
        const QModelIndex index = myTree->GetModel()->IndexOf(item);
        myTree->scrollTo(index);
        const QPoint at = myTree->visualRect(index).center();
        QTest::mouseClick(myTree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();  // the panes follow the selection
        // A dialog that was up took the activation; the menu wants the focus.
        myTree->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(myTree->window()));
        myTree->setFocus();
        QTest::mouseClick(myTree->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QMenu* menu = myTree->GetContextMenu();
        QAction* action = menu ? menu->findChild<QAction*>(QString::number(command)) : nullptr;
        const bool run = action && action->isEnabled();
        // A dialog the command opens is answered from inside its own event loop.
        if (run && answerDialog)
            QTimer::singleShot(0, answerDialog);
        if (run)
            action->trigger();
        if (menu)
            menu->close();
        QApplication::processEvents();
        return run;
    };

    // "Ny profil&liste" with "Doble L-profiler" chosen in "Velg tabelltype".
    ASSERT_TRUE(treeCommand(myTree->GetRootItem(), CKsStalProfilTreeCView::cmdNewTable, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto* radio = modal->findChild<QRadioButton*>("radio6");
        if (radio && radio->text() == "Doble L-profiler")
            QTest::mouseClick(radio, Qt::LeftButton);
        static_cast<QDialog*>(modal)->accept();
    }));
    CProLibProfilTabell* list = mine->GetSteelLibrary()->FindTable(18);
    ASSERT_NE(list, nullptr) << "a table of double angles";

    // "Nytt &profil" on the table, then the row chosen in the tree.
    const KsTreeItem tableItem = myTree->FindItemByChangeView(list->GetHolder()->GetChangeView(0, true));
    ASSERT_NE(tableItem, 0u);
    ASSERT_TRUE(treeCommand(tableItem, CKsStalProfilTreeCView::cmdNewProfile));
    ASSERT_EQ(list->GetCount(), 1);
    auto* pair = dynamic_cast<CStlDobbel_L_Profil*>(list->GetRecord(0));
    ASSERT_NE(pair, nullptr);
    const KsTreeItem rowItem = myTree->FindItemByChangeView(pair->GetChangeView(0, true));
    ASSERT_NE(rowItem, 0u);
    const QModelIndex rowIndex = myTree->GetModel()->IndexOf(rowItem);
    myTree->scrollTo(rowIndex);
    QTest::mouseClick(myTree->viewport(), Qt::LeftButton, Qt::NoModifier, myTree->visualRect(rowIndex).center());
    QApplication::processEvents();
    auto* form = dynamic_cast<CProfil_DobbLView*>(window->GetFormView());
    ASSERT_NE(form, nullptr) << "a double-angle row shows its own form";
    for (QLineEdit* edit : form->GetForm()->findChildren<QLineEdit*>())
        if (KsControlId(edit) != 21100) {
            EXPECT_TRUE(edit->isReadOnly()) << KsControlId(edit);
        }

    KsAngleChoiceTree* choice = form->GetChoiceTree();
    EXPECT_EQ(choice->GetItemText(choice->GetRootItem()), "Tilgjengelige stålprofiler");
    choice->expandAll();
    KsTreeItem angle = 0;
    std::function<void(KsTreeItem)> walk = [&](KsTreeItem item) {
        for (; item && !angle; item = choice->GetNextSiblingItem(item)) {
            if (choice->GetItemText(item) == "L100x100x10")
                angle = item;
            walk(choice->GetChildItem(item));
        }
    };
    walk(choice->GetRootItem());
    ASSERT_NE(angle, 0u) << "the delivered angles are offered";
    const QModelIndex index = choice->GetModel()->IndexOf(angle);
    choice->scrollTo(index);
    QTest::mouseDClick(choice->viewport(), Qt::LeftButton, Qt::NoModifier, choice->visualRect(index).center());

    EXPECT_EQ(pair->GetFieldString(CProLibProfil::fieldName), "2 * L100x100x10");
    EXPECT_EQ(form->GetEdit(21100)->text(), "2 * L100x100x10");
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldA) * 1e4, 38.3, 0.2);
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldMass), 30.0, 0.2);
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldIy) * 1e8, 354, 1.8);
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldWy) * 1e6, 49.2, 0.3);
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldCz) * 1e2, 2.82, 0.015);
    // One action: undone whole.
    mine->GetUndoList()->Undo();
    EXPECT_EQ(pair->GetFieldString(CProLibProfil::fieldName), "");
    EXPECT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldA), 0.0f);
}

// The input dialog takes an angle with "Bruk denne" (enabled only while a row is chosen), draws
// the pair, and stores it on OK as one action; the section-data dialog is titled by the row.
TEST_F(ProfileWindowTest, TheDoubleAnglesDialogsTakeAnAngleOnOk)
{
    CStalProfilKjoringRec* library = table->GetSteelLibrary();
    CProLibProfil* delivered = nullptr;
    for (int g = 0; g < library->GetGroups()->GetCount() && !delivered; ++g) {
        auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(library->GetGroups()->GetRecord(g));
        std::string key = "//STD/NOR/STL/L/LEQ";
        bool created = false;
        if (CProLibProfilTabellHolder* holder = group && group->GetGroupType() == 4
                                                    ? group->FindOrCreateTableHolder(key, created)
                                                    : nullptr)
            for (int i = 0; i < holder->GetTable()->GetCount(); ++i)
                if (holder->GetTable()->GetRecord(i)->GetFieldString(0) == "L80x80x8")
                    delivered = dynamic_cast<CProLibProfil*>(holder->GetTable()->GetRecord(i));
    }
    ASSERT_NE(delivered, nullptr);

    CKsStalProfilDoc doc;
    auto* pair = dynamic_cast<CStlDobbel_L_Profil*>(BuiltUpRow(doc, "//OPS/NOR/STL/L/DOBB"));
    ASSERT_NE(pair, nullptr);
    std::unique_ptr<CKsDialog> made;
    auto* dialog = ShowInputDialog<CStal_DobbL_InputDialog>(made, pair, doc);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetUseThisButton()->isEnabled());
    KsAngleChoiceTree* choice = dialog->GetChoiceTree();
    ASSERT_TRUE(choice->SelectProfile(delivered));
    EXPECT_TRUE(dialog->GetUseThisButton()->isEnabled());
    QTest::mouseClick(dialog->GetUseThisButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->GetEdit(21100)->text(), "2 * L80x80x8");
    EXPECT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldH), 0.0f) << "nothing stored before OK";
    RecordingDevice device;
    dialog->DrawPictureOn(device);
    EXPECT_GT(device.Count("TextOut") + device.Count("DrawText"), 0);

    QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(pair->GetFieldString(CProLibProfil::fieldName), "2 * L80x80x8");
    EXPECT_FLOAT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldH), 0.08f);
    // SCI P363, 2 × 80 × 80 × 8 back to back: A 24.5 cm² (two of 12.3).
    EXPECT_NEAR(pair->GetFieldFloat(CStlProfil_L::fieldA) * 1e4, 24.5, 0.2);
    doc.GetUndoList()->Undo();
    EXPECT_EQ(pair->GetFieldString(CProLibProfil::fieldName), "");
    EXPECT_EQ(pair->GetFieldFloat(CStlProfil_L::fieldH), 0.0f);
    doc.GetUndoList()->Redo();

    std::unique_ptr<CKsDialog> section(pair->CreateGeometryDialog());
    ASSERT_NE(dynamic_cast<CStal_DobbL_GeometriDialog*>(section.get()), nullptr);
    auto* constants = static_cast<CProLibProfilDialog*>(section.get());
    constants->SetRecord(pair);
    constants->SetDocument(&doc);
    constants->show();
    EXPECT_EQ(constants->windowTitle(), "Tverrsnittskonstanter for 2 * L80x80x8");
    EXPECT_TRUE(constants->GetEdit(21108)->isReadOnly());
    constants->close();
}

// Every shape's input dialog draws its typed dimensions to scale (before OK): the recorder sees
// the outline filled and the typed height (or diameter) and name among its texts.
TEST_F(ProfileWindowTest, EveryShapesInputDialogDrawsWhatIsTyped)
{
    struct Case {
        const char* key;
        std::vector<const char*> typed;  // in the order of the dialog's dimensions
        const char* heightText;
    };
    const Case cases[] = {
        {"//OPS/NOR/STL/I/HEA", {"0.19", "0.2", "0.01", "0.0065"}, "h = 190"},
        {"//OPS/NOR/STL/I/USYM", {"0.4", "0.2", "0.3", "0.015", "0.02", "0.01"}, "h = 400"},
        {"//OPS/NOR/STL/HATT/HATT", {"0.3", "0.2", "0.4", "0.02", "0.015", "0.012"}, "h = 300"},
        {"//OPS/NOR/STL/RH/VKR", {"0.2", "0.1", "0.008"}, "h = 200"},
        {"//OPS/NOR/STL/CH/PIPE", {"0.1683", "0.008"}, "d = 168.3"},
        {"//OPS/NOR/STL/L/LEQ", {"0.1", "0.08", "0.01"}, "h = 100"},
        {"//OPS/NOR/STL/T/T", {"0.1", "0.1", "0.011", "0.011"}, "h = 100"},
        {"//OPS/NOR/STL/U/UPE", {"0.2", "0.08", "0.011", "0.006"}, "h = 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CKsStalProfilDoc doc;
        CProLibProfil* row = BuiltUpRow(doc, c.key);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<CKsDialog> made;
        auto* dialog = ShowInputDialog<CProLibProfInnDialog>(made, row, doc);
        ASSERT_NE(dialog, nullptr);
        Type(dialog->GetEdit(21100), "Mitt");
        std::vector<QLineEdit*> edits;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (KsControlId(edit) != 21100)
                edits.push_back(edit);
        ASSERT_EQ(edits.size(), c.typed.size());
        for (std::size_t i = 0; i < edits.size(); ++i)
            Type(edits[i], c.typed[i]);
        dialog->GetEdit(21100)->setFocus();
        QApplication::processEvents();

        RecordingDevice device;
        dialog->DrawPictureOn(device);
        std::vector<std::string> texts;
        for (const KsRecordedCall& call : device.Calls())
            if ((call.name == "TextOut" || call.name == "DrawText") && !call.text.empty())
                texts.push_back(call.text);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.heightText), texts.end()) << ::testing::PrintToString(texts);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Mitt"), texts.end());
        EXPECT_GT(device.Count("Polygon") + device.Count("PolyPolygon") + device.Count("StrokeAndFillPath")
                      + device.Count("FillPath"),
                  0);
        EXPECT_EQ(row->GetFieldString(0), "") << "nothing stored before OK";
        dialog->reject();
    }
}

// A table made as the user makes one files under its group, and the group's item in the tree is
// named as the group is ("Profiler med I-tverrsnitt"): the built-up table of "Nytt &oppsveist
// profil", and "&Profil", "&Ny" and then "Ny profil&liste" in the new table's window; each shown enabled
// in the menu, "Velg tabelltype" answered by Return on its first choice "Symmetriske I-profiler".
TEST_F(ProfileWindowTest, ANewTablesGroupItemIsNamed)
{
    CKsMDIFrameWnd* main = app->GetMainFrame();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // The next dialog answered by Return into its focused widget, its title noted.
    auto answerByReturn = [](std::vector<std::string>& titles) {
        WhenModalShown([&titles](QWidget* modal) {
            titles.push_back(modal->windowTitle().toStdString());
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused && modal->isAncestorOf(focused) ? focused : modal, Qt::Key_Return);
        });
    };
    auto groupItemOf = [&](CKsStalProfilDoc* document) {
        CProLibProfil3WaySplitter* window = WindowOf(document);
        ASSERT_NE(window, nullptr);
        auto* myTree = dynamic_cast<CKsStalProfilTreeCView*>(window->GetTreeView());
        ASSERT_NE(myTree, nullptr);
        CKsRecordList* groups = document->GetLibrary()->GetGroups();
        ASSERT_EQ(groups->GetCount(), 1);
        auto* group = dynamic_cast<CProLibProfilGruppeHolder*>(groups->GetRecord(0));
        ASSERT_NE(group, nullptr);
        const std::string title = group->GetFieldString(CProLibProfilGruppeHolder::fieldTitle);
        EXPECT_EQ(title, "Profiler med I-tverrsnitt");
        const KsTreeItem root = myTree->GetRootItem();
        ASSERT_NE(root, 0u);
        const KsTreeItem item = myTree->GetChildItem(root);
        ASSERT_NE(item, 0u);
        EXPECT_EQ(myTree->GetItemText(item), title);
    };
    {
        SCOPED_TRACE("built-up");
        const std::size_t before = app->GetProfileApp().GetProfileDocuments().size();
        std::vector<std::string> titles;
        answerByReturn(titles);
        ASSERT_NO_FATAL_FAILURE(
            TriggerShown(main->GetAction(static_cast<KsMenuCommand>(CKsProLibAppCore::cmdNewBuiltUpProfile))));
        QApplication::processEvents();
        EXPECT_EQ(titles, std::vector<std::string>{"Velg tabelltype"});
        ASSERT_EQ(app->GetProfileApp().GetProfileDocuments().size(), before + 1);
        CKsStalProfilDoc* builtUp = app->GetProfileApp().GetProfileDocuments().back();
        ASSERT_TRUE(builtUp->GetLibrary()->IsBuiltUpLibrary());
        ASSERT_NO_FATAL_FAILURE(groupItemOf(builtUp));
    }
    {
        SCOPED_TRACE("rolled");
        ASSERT_NO_FATAL_FAILURE(TriggerShown(main->GetAction(static_cast<KsMenuCommand>(CKsProLibAppCore::cmdNewTable))));
        ASSERT_EQ(app->GetProfileApp().GetProfileDocuments().size(), 3u);
        CKsStalProfilDoc* mine = app->GetProfileApp().GetProfileDocuments().back();
        std::vector<std::string> titles;
        answerByReturn(titles);
        ASSERT_NO_FATAL_FAILURE(TriggerShown(main->GetAction(static_cast<KsMenuCommand>(CKsProLibProfilDoc::cmdNewTable))));
        QApplication::processEvents();
        EXPECT_EQ(titles, std::vector<std::string>{"Velg tabelltype"});
        ASSERT_NO_FATAL_FAILURE(groupItemOf(mine));
    }
}

// The preview of a new profile with two flanges of their own (the unequal-flange I and the hat)
// dimensions its centroid and shear centre where the typed plates put them, each label apart from
// the other (both printed "0,0" over each other before the constants were computed). By hand, h 400,
// bo 200 × tfo 15, bu 300 × tfu 20, webs 10 (mm), measured from the top: the centroid is the
// plates' first moment over their area, the shear centre the flanges' centres weighted by their
// own second moments about the web, t·b³/12.
TEST_F(ProfileWindowTest, ATwoFlangeProfilesPreviewDimensionsItsCentresApart)
{
    const double h = 400, bo = 200, tfo = 15, bu = 300, tfu = 20, tw = 10, hw = h - tfo - tfu;
    const double io = tfo * bo * bo * bo, iu = tfu * bu * bu * bu;
    const double cs = (io * tfo / 2 + iu * (h - tfu / 2)) / (io + iu);
    struct Case {
        const char* key;
        int webs;
    };
    for (const Case& c : {Case{"//OPS/NOR/STL/I/USYM", 1}, Case{"//OPS/NOR/STL/HATT/HATT", 2}}) {
        SCOPED_TRACE(c.key);
        const double aw = c.webs * hw * tw;
        const double cz = (bo * tfo * tfo / 2 + aw * (tfo + hw / 2) + bu * tfu * (h - tfu / 2)) / (bo * tfo + aw + bu * tfu);
        CKsStalProfilDoc doc;
        CProLibProfil* row = BuiltUpRow(doc, c.key);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<CKsDialog> made;
        auto* dialog = ShowInputDialog<CProLibProfInnDialog>(made, row, doc);
        ASSERT_NE(dialog, nullptr);
        std::vector<QLineEdit*> edits;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (KsControlId(edit) != 21100)
                edits.push_back(edit);
        const char* typed[] = {"0.4", "0.2", "0.3", "0.015", "0.02", "0.01"};
        ASSERT_EQ(edits.size(), std::size(typed));
        for (std::size_t i = 0; i < edits.size(); ++i)
            Type(edits[i], typed[i]);
        dialog->GetEdit(21100)->setFocus();
        QApplication::processEvents();

        RecordingDevice device;
        dialog->DrawPictureOn(device);
        std::map<std::string, const KsRecordedCall*> labels;
        for (const KsRecordedCall& call : device.Calls())
            if (call.name == "TextOut" && (call.text.rfind("cz = ", 0) == 0 || call.text.rfind("cs = ", 0) == 0))
                labels[call.text.substr(0, 2)] = &call;
        ASSERT_EQ(labels.size(), 2u) << "both labelled";
        auto value = [](const KsRecordedCall* call) {
            std::string number = call->text.substr(5);
            std::replace(number.begin(), number.end(), ',', '.');
            return std::stod(number);
        };
        EXPECT_NEAR(value(labels["cz"]), cz, 0.05);
        EXPECT_NEAR(value(labels["cs"]), cs, 0.05);
        // Apart: the anchors lie at least a text's height from each other.
        const int height = device.GetTextExtent("cz").cy;
        const int dx = std::abs(labels["cz"]->values[0] - labels["cs"]->values[0]);
        const int dy = std::abs(labels["cz"]->values[1] - labels["cs"]->values[1]);
        EXPECT_GE(std::max(dx, dy), height) << dx << ", " << dy;
        dialog->reject();
    }
}
