// The cross-section program as the program makes it, started headless with empty settings: its
// tree, its commands and their states, the print-selection and calculation dialogs, and the road
// from File New to the first results and the printed report.
#include "KsCountrySettings.h"
#include "GuiFixture.h"
#include "HelpPaneAtStart.h"

#include "KsClipboard.h"
#include "KsGlobals.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "KsRecordList.h"
#include "KsStalanaDoc.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"
#include "Stalana3WaySplitter.h"
#include "StalanaApp.h"
#include "StalanaMainFrame.h"
#include "StalanaTreeView.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StanalBerRec.h"
#include "StanalDialogs.h"
#include "StanalViews.h"
#include "StanalSketches.h"
#include "ClientDCDrawing.h"
#include "RecordingDevice.h"
#include "StanalGeometryView.h"
#include "StanalMaterialView.h"
#include "StanalLoadView.h"
#include "StalAnalKonsentrertLast.h"
#include "StanalLoadGraphicView.h"
#include "StanalMemberView.h"
#include "StanalSectionView.h"
#include "StanalForceSetView.h"
#include "DoubleAngleViews.h"
#include "GeomValgTreeCtrl.h"
#include "StlDobbelLProfil.h"
#include "StlLProfil.h"
#include "StlProfil.h"
#include "CommandStatePath.h"
#include "ToolBarPresses.h"
#include "TextsWhole.h"
#include "UserInputSteps.h"
#include "HandEffectiveSection.h"
#include "StanalEffectiveSection.h"
#include "WeldedIRow.h"

#include <QClipboard>
#include "KsDataObject.h"
#include "ProfileDialogs.h"
#include <QMenu>

#include <tuple>
#include <QScrollBar>
#include "TreeViewEx.h"
#include "KsDesktopClipboard.h"
#include "ToolBarPictures.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QStyleHints>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPrintDialog>
#include <QTabBar>
#include <QPrintPreviewDialog>
#include <QTreeView>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;

std::string command(const std::string& line)
{
    std::string out;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class SnitraWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-snitra-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedXdg = old ? old : "";
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        saved = KsProgramInfo::Running();
        std::unique_ptr<CTovWinApp> made = KsMakeStalanaApp(*KsFindFamilyProgram(21));
        app.reset(dynamic_cast<CKsStalanaApp*>(made.release()));
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->Startup({}));
        frame = app->GetStalanaMainFrame();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override
    {
        if (app) {
            for (CTovDocument* design : app->GetDesignDocuments())
                design->SetModifiedFlag(false);
            app->CloseAllDocuments();
        }
        app.reset();
        g_DeletedRecords.DeleteAll();
        if (savedXdg.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        KsProgramInfo::Running() = saved;
        fs::remove_all(dir);
    }
    CKsStalanaDoc* NewDocument()
    {
        TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
        auto* document = dynamic_cast<CKsStalanaDoc*>(app->GetActiveDocument());
        root = document ? document->GetAnalRoot() : nullptr;
        return document;
    }
    CProLibProfil* Row(int kind, const std::string& name)
    {
        for (CKsStalProfilDoc* table : app->GetProfileApp().GetProfileDocuments()) {
            auto* library = dynamic_cast<CProLibProfilKjoringRec*>(table->GetRootRecord());
            CProLibProfilTabell* t = library ? library->FindTable(kind) : nullptr;
            if (CProLibProfil* row = t ? t->FindRowByName(name) : nullptr)
                return row;
        }
        return nullptr;
    }
    bool Use(CTovDocument* document, const std::string& name, int kind)
    {
        CProLibProfil* row = Row(kind, name);
        EXPECT_NE(row, nullptr) << name;
        return row && KsUseProfile(document, row);
    }
    QAction* Action(int command) { return frame->GetStalanaAction(command); }
    // The new document's geometry form, chosen through its command in the shown window.
    CStalGeometriView* ShowGeometryForm()
    {
        frame->resize(1100, 760);
        frame->show();
        TriggerShown(Action(32802));
        QApplication::processEvents();
        return dynamic_cast<CStalGeometriView*>(frame->GetActiveSplitter()->GetFormView());
    }
    CKsStalanaTreeCView* Tree() { return frame->GetActiveTree(); }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CKsStalanaApp> app;
    CMainFrame* frame = nullptr;
    CStalAnalyseKsRec* root = nullptr;
};

// Depth-first rows of a tree: depth, label, normal and selected image.
struct TreeRow {
    int depth;
    std::string label;
    int image, selected;
    // The normal image follows the source's data status (the tree's own rule); the selected one
    // is the document's.
    bool operator==(const TreeRow& o) const { return depth == o.depth && label == o.label && selected == o.selected; }
};
void Collect(CTreeViewEx& tree, KsTreeItem item, int depth, std::vector<TreeRow>& rows)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        int image = 0, selected = 0;
        tree.GetItemImage(item, image, selected);
        rows.push_back({depth, tree.GetItemText(item), image, selected});
        Collect(tree, tree.GetChildItem(item), depth + 1, rows);
    }
}
std::ostream& operator<<(std::ostream& out, const TreeRow& r)
{
    return out << r.depth << " " << r.label << " " << r.image << "/" << r.selected;
}
}  // namespace

// File New: the document's tree in its three-pane frame; after a run each set's results have
// their own item.
TEST_F(SnitraWindowTest, TheDocumentsTree)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    CKsStalanaTreeCView* tree = Tree();
    ASSERT_NE(tree, nullptr);
    QAbstractItemModelTester tester(tree->GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<TreeRow> rows;
    Collect(*tree, tree->GetRootItem(), 0, rows);
    const std::vector<TreeRow> expected = {
        {0, "Ståltverrsnitt", 1, 2},  {1, "Materialdata", 10, 11},      {1, "Geometri", 13, 14},
        {1, "Lastvirkninger", 40, 41}, {1, "Konsentrerte laster", 10, 41}, {1, "Resultater", 43, 44},
        {2, "Tverrsnittskontroll", 43, 44}, {2, "Knekkingskontroll", 43, 44},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(app->GetActiveDocument()->GetTitle().empty(), false);

    ASSERT_TRUE(Use(document, "IPE300", 4));
    root->GetMember()->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(CKsRecordList::GetAt(root->GetSectionForceList()->AddTail(nullptr)));
    ASSERT_NE(set, nullptr);
    set->ChangeFieldFloat(60, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    ASSERT_TRUE(set->ComputeCmi());
    app->SetCalcDialogHook([](QDialog& dialog) { dialog.accept(); });
    ASSERT_EQ(document->OnCalculate(), 1);
    rows.clear();
    Collect(*tree, tree->GetRootItem(), 0, rows);
    const std::vector<TreeRow> after = {
        {0, "Ståltverrsnitt", 1, 2},  {1, "Materialdata", 10, 11},      {1, "Geometri", 16, 17},
        {1, "Lastvirkninger", 40, 41}, {2, "Snittkrefter : 1", 41, 41}, {1, "Konsentrerte laster", 10, 41},
        {1, "Resultater", 43, 44},     {2, "Tverrsnittskontroll", 43, 44}, {3, "Snittkrefter : 1", 44, 44},
        {2, "Knekkingskontroll", 43, 44}, {3, "Snittkrefter : 1", 44, 44},
    };
    EXPECT_EQ(rows, after);
    int frames = 0;
    for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
        frames += window->isVisible() || dynamic_cast<CStalana3WaySplitter*>(window) != nullptr;
    EXPECT_EQ(frames, 1) << "no view opened after a run";
}

// The data and result commands: off without a document; with one, each selects its item and is
// checked while it is selected; "K&onsentrerte Laster" only for an I section. The annex commands
// follow the active document, an annex change is one undoable "Skrive data".
TEST_F(SnitraWindowTest, CommandStatesWithoutADocumentWithAnIAndWithAHollowSection)
{
    QApplication::processEvents();
    for (int command : {32800, 32802, 32805, 32844, 32824, 32835, 32836, 32837, 32838, 32839, 32843, 26001})
        EXPECT_FALSE(Action(command)->isEnabled()) << command;
    EXPECT_TRUE(Action(32846)->isChecked());
    EXPECT_FALSE(Action(32845)->isChecked());
    // The "Eurocode" menu's two choices, in Norwegian.
    EXPECT_EQ(Action(32845)->text().toStdString(), "Anbefalte verdier");
    EXPECT_EQ(Action(32846)->text().toStdString(), "Norsk");
    TriggerShown(Action(32845));
    EXPECT_EQ(KsStanalNewDocumentSettings::Current().nationalAnnex, 0);

    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(root->GetNationalAnnex(), 0) << "new documents follow the menu";
    TriggerShown(Action(32846));
    EXPECT_EQ(root->GetNationalAnnex(), 1);
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Skrive data\tCtrl+Z");
    TriggerShown(frame->GetAction(KsMenuCommand::editUndo));
    EXPECT_EQ(root->GetNationalAnnex(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(Action(32845)->isChecked());

    const struct {
        const char* profile;
        int kind;
        bool loads;
    } cases[] = {{nullptr, 0, false}, {"IPE300", 4, true}, {"SHS100x100x5", 6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile ? c.profile : "no profile");
        if (c.profile) {
            ASSERT_TRUE(Use(document, c.profile, c.kind));
        }
        QApplication::processEvents();
        for (int command : {32800, 32802, 32805, 32824, 32835, 32836, 32837, 32838, 32839, 32843, 26001})
            EXPECT_TRUE(Action(command)->isEnabled()) << command;
        EXPECT_EQ(Action(32844)->isEnabled(), c.loads);
    }
    TriggerShown(Action(32802));
    EXPECT_EQ(Tree()->GetItemText(Tree()->GetSelectedItem()), "Geometri");
    EXPECT_TRUE(Action(32802)->isChecked());
    EXPECT_FALSE(Action(32800)->isChecked());
    TriggerShown(Action(32836));
    EXPECT_EQ(Tree()->GetItemText(Tree()->GetSelectedItem()), "Knekkingskontroll");
    EXPECT_TRUE(Action(32836)->isChecked());
    EXPECT_FALSE(Action(32824)->isChecked()) << "another view index of the same list";
    bool enabled = true;
    for (int command = 26040; command <= 26046; ++command)
        EXPECT_TRUE(frame->GetActiveSplitter()->RouteUpdate(command, enabled) && !enabled) << command;
}

// Dialog 130: the presets find their items by label; "Full" checks the interaction too; OK is
// one undoable "Egenskaper..."; Avbryt changes nothing.
TEST_F(SnitraWindowTest, PrintSelectionDialog)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    CStanalUtsRec* selection = root->GetPrintSelection();
    {
        CStanalUtsDial dialog(document, frame);
        QAbstractItemModelTester tester(dialog.GetTree()->GetModel(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        CTreeCtrlEx* tree = dialog.GetTree();
        const KsTreeItem loads = KsTreeFind::ItemByText(*tree, "Konsentrerte laster");
        const KsTreeItem interaction = KsTreeFind::ItemByText(*tree, "Interaksjon N, M og V");
        ASSERT_TRUE(loads && interaction);
        EXPECT_FALSE(tree->GetItemCheck(loads));
        EXPECT_TRUE(tree->GetItemCheck(interaction));
        EXPECT_EQ(KsTreeFind::ItemByText(*tree, "interaksjon N, M og V"), 0u) << "labels compared exactly";
        Control<QPushButton>(&dialog, CStanalUtsDial::idNone)->click();
        EXPECT_FALSE(tree->GetItemCheck(interaction));
        Control<QPushButton>(&dialog, 2)->click();
    }
    for (int field = 0; field < CStanalUtsRec::switchCount; ++field)
        EXPECT_EQ(selection->GetFieldInt(field), field == CStanalUtsRec::fieldConcentratedLoads ? 0 : 1) << field;
    EXPECT_FALSE(document->GetUndoList()->CanUndo()) << "Avbryt leaves no action";

    {
        CStanalUtsDial dialog(document, frame);
        Control<QPushButton>(&dialog, CStanalUtsDial::idSmall)->click();
        Control<QPushButton>(&dialog, 1)->click();
    }
    for (int field = 0; field < CStanalUtsRec::switchCount; ++field)
        EXPECT_EQ(selection->GetFieldInt(field), field == 0 || field == 1 || field == 3 || field == 4) << field;
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Egenskaper...\tCtrl+Z");

    {
        CStanalUtsDial dialog(document, frame);
        Control<QPushButton>(&dialog, CStanalUtsDial::idFull)->click();
        EXPECT_TRUE(dialog.GetTree()->GetItemCheck(KsTreeFind::ItemByStringId(*dialog.GetTree(), 1228)));
        Control<QPushButton>(&dialog, 1)->click();
    }
    for (int field = 0; field < CStanalUtsRec::switchCount; ++field)
        EXPECT_EQ(selection->GetFieldInt(field), 1) << field;
    document->OnEditUndo();
    EXPECT_EQ(selection->GetFieldInt(12), 0) << "one Undo gives the small selection back";
    EXPECT_EQ(selection->GetFieldInt(0), 1);
}

// Dialog 131 for a hollow section: "Beregne konsentrert last" disabled; for an I section enabled.
TEST_F(SnitraWindowTest, CalculationDialogFollowsTheSection)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    for (auto [name, kind, enabled] : {std::tuple{"SHS100x100x5", 6, false}, std::tuple{"IPE300", 4, true}}) {
        ASSERT_TRUE(Use(document, name, kind));
        CStanalBerDial dialog(document, frame);
        EXPECT_EQ(Control<QCheckBox>(&dialog, CStanalBerDial::idConcentrated)->isEnabled(), enabled) << name;
        EXPECT_TRUE(Control<QRadioButton>(&dialog, CStanalBerDial::idPlastic)->isChecked());
    }
}

// The road of the program: IPE 300, S355, L 6000, one set My,Ed 100 kNm with "Beregne Cmi";
// Calculate shows dialog 131; the section check gives my' = 100 / (628.4 cm³ · 355 / 1.05) =
// 47.07 %; the report prints to PDF with its chapters; screenshots of the window and the form.
TEST_F(SnitraWindowTest, FromFileNewToTheReport)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Tree()->GetItemText(Tree()->GetRootItem()), "Ståltverrsnitt");
    TriggerShown(Action(32802));
    ASSERT_TRUE(Use(document, "IPE300", 4));
    TriggerShown(Action(32800));
    root->GetMaterialRecord()->ChangeFieldInt(3, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    root->GetMember()->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    TriggerShown(Action(32805));
    auto* view = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(view, nullptr) << "the force table";
    view->OnNavigate(CListOrItemView::add);
    ASSERT_EQ(root->GetSectionForceList()->GetCount(), 1);
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(root->GetSectionForceList()->GetRecord(0));
    set->ChangeFieldFloat(100, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    ASSERT_TRUE(set->ComputeCmi());

    bool shown = false;
    app->SetCalcDialogHook([&](QDialog& dialog) {
        shown = dialog.objectName() == "131";
        dialog.accept();
    });
    TriggerShown(frame->GetAction(KsMenuCommand::calculate));
    EXPECT_TRUE(shown);
    ASSERT_EQ(document->GetCalcState() & 1, 1) << (messages.messages.empty() ? "" : messages.messages.front().text);
    auto* result = static_cast<CKsRecord*>(root->GetSectionResultList()->GetRecord(0));
    EXPECT_NEAR(result->GetFieldFloat(3), 100.0 / (628.4e-6 * 355 / 1.05 * 1000), 0.0005);

    TriggerShown(Action(32835));
    auto* checks = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(checks, nullptr);
    // Grid cells count from 1; row 0 is the header.
    const std::string shownMy = checks->GetTable()->GetShownText(2, 1);
    EXPECT_EQ(shownMy, std::string("47") + KsCountry().GetDecimalChar() + "07 %");
    TriggerShown(Action(32824));
    auto* summary = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(summary, nullptr);
    // UtnW as its text, the web's own result: lateral-torsional buckling over 6 m fails (UtnLT
    // above 100 %), but the web of IPE 300 under these forces holds, so "OK".
    EXPECT_EQ(summary->GetTable()->GetShownText(3, 1).substr(0, 1), ">");
    EXPECT_EQ(summary->GetTable()->GetShownText(4, 1), "OK");

    QDir().mkpath(KS_SCREENSHOT_DIR);
    frame->resize(1100, 760);
    frame->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/snitra-window.png")));
    TriggerShown(Action(32805));
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetActiveSplitter()->GetFormView()->grab().save(
        QStringLiteral(KS_SCREENSHOT_DIR "/snitra-force-sets.png")));

    QDir().mkpath(KS_TEST_OUTPUT_DIR);
    const QString path = QStringLiteral(KS_TEST_OUTPUT_DIR "/snitra-report.pdf");
    QFile::remove(path);
    CKsPrintView print(frame);
    print.printDialog = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
    print.PrintReport(document);
    ASSERT_TRUE(QFile::exists(path));
    const std::string text = command("pdftotext -layout '" + path.toStdString() + "' - 2>/dev/null");
    for (const char* chapter : {"Materialdata", "Lastvirkninger", "Tverrsnittskontroll", "Knekkingskontroll"})
        EXPECT_NE(text.find(chapter), std::string::npos) << chapter;
}

// The tree keeps the user's place through a change, a run and a save by File > Lagre som:
// "Tverrsnittskontroll", closed by the user's Left key, stays closed, the set chosen under
// "Knekkingskontroll" stays selected, and the rows stay where they stood.
TEST_F(SnitraWindowTest, ARunAndASaveKeepTheTreesPlace)
{
    frame->resize(700, 420);
    frame->show();
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    CStalana3WaySplitter* split = frame->GetActiveSplitter();
    ASSERT_NE(split, nullptr);
    ASSERT_TRUE(Use(document, "IPE300", 4));
    root->GetMember()->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    root->GetSectionForceList()->AddTail(nullptr);
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(root->GetSectionForceList()->GetRecord(0));
    ASSERT_NE(set, nullptr);
    set->ChangeFieldFloat(100, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    ASSERT_TRUE(set->ComputeCmi());
    app->SetCalcDialogHook([](QDialog& dialog) { dialog.accept(); });
    QAction* calculate = frame->GetAction(KsMenuCommand::calculate);
    ASSERT_TRUE(QTest::qWaitFor([calculate] { return calculate->isEnabled(); }));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(calculate));
    ASSERT_EQ(document->GetCalcState() & 1, 1);

    CKsStalanaTreeCView* tree = Tree();
    ASSERT_NE(tree, nullptr);
    const KsTreeItem sections = FindItem(tree, "Tverrsnittskontroll");
    ASSERT_NE(sections, 0u);
    Click(tree, sections);
    QTest::keyClick(tree, Qt::Key_Left);
    ASSERT_FALSE(tree->isExpanded(tree->GetModel()->IndexOf(sections)));
    const KsTreeItem buckling = FindItem(tree, "Knekkingskontroll");
    Click(tree, FindItem(tree, "Snittkrefter : 1", buckling));
    const KsTreeItem chosen = tree->GetSelectedItem();
    ASSERT_EQ(tree->GetParentItem(chosen), buckling);
    const int scrolled = tree->verticalScrollBar()->value();
    // Where the user is, as the tree shows it.
    auto place = [tree] {
        const KsTreeItem selected = tree->GetSelectedItem();
        const KsTreeItem check = FindItem(tree, "Tverrsnittskontroll");
        return std::tuple{tree->GetItemText(selected), tree->GetItemText(tree->GetParentItem(selected)),
                          tree->isExpanded(tree->GetModel()->IndexOf(check)), tree->verticalScrollBar()->value()};
    };
    const auto before = std::tuple{std::string("Snittkrefter : 1"), std::string("Knekkingskontroll"), false, scrolled};
    ASSERT_EQ(place(), before);

    // A changed length takes the results away, and a run makes them again.
    root->GetMember()->ChangeFieldFloat(5000, userEdit, nullptr, CStavKsElem::fieldLength);
    QApplication::processEvents();
    EXPECT_EQ(place(), before) << "after the change";
    ASSERT_TRUE(set->ComputeCmi());   // "Beregne Cmi" again for the new length
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    EXPECT_EQ(place(), before) << "after the click into the window's title";
    ASSERT_TRUE(QTest::qWaitFor([calculate] { return calculate->isEnabled(); }));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(calculate));
    ASSERT_EQ(document->GetCalcState() & 1, 1);
    EXPECT_EQ(place(), before) << "after the run";

    const std::string path = dir + "/plassen" + app->GetFileExtension(true);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    QAction* saveAs = frame->GetAction(KsMenuCommand::fileSaveAs);
    ASSERT_TRUE(QTest::qWaitFor([saveAs] { return saveAs->isEnabled(); }));
    AnswerFileDialog(path);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(saveAs));
    ASSERT_TRUE(fs::exists(path));
    QApplication::processEvents();
    EXPECT_EQ(place(), before) << "after the save";
}

// "&Utnyttelser" before any calculation shows the force set's row empty, not zeros that read as
// results; after a run it shows the utilisations, and a changed input empties it again.
TEST_F(SnitraWindowTest, TheUtilisationsShowNothingUntilARunMadeThem)
{
    frame->resize(1100, 760);
    frame->show();
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Use(document, "IPE300", 4));
    root->GetMember()->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    root->GetSectionForceList()->AddTail(nullptr);
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(root->GetSectionForceList()->GetRecord(0));
    ASSERT_NE(set, nullptr);
    set->ChangeFieldFloat(100, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    ASSERT_TRUE(set->ComputeCmi());

    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32824)));
    auto* summary = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(summary, nullptr);
    CKsTableWidget* table = summary->GetTable();
    const int columns = static_cast<int>(summary->GetColumns().size());
    auto row = [&] {
        std::vector<std::string> texts;
        for (int col = 1; col <= columns; ++col)
            texts.push_back(table->GetShownText(col, 1));
        return texts;
    };
    const std::vector<std::string> empty(static_cast<std::size_t>(columns));
    EXPECT_EQ(row(), empty) << "before the run";

    app->SetCalcDialogHook([](QDialog& dialog) { dialog.accept(); });
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_EQ(document->GetCalcState() & 1, 1) << (messages.messages.empty() ? "" : messages.messages.front().text);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32824)));
    summary = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(summary, nullptr);
    table = summary->GetTable();
    EXPECT_NE(table->GetShownText(1, 1).find('%'), std::string::npos) << table->GetShownText(1, 1);
    EXPECT_EQ(table->GetShownText(4, 1), "OK");

    root->GetMember()->ChangeFieldFloat(5000, userEdit, nullptr, CStavKsElem::fieldLength);
    QApplication::processEvents();
    ASSERT_EQ(document->GetCalcState(), 0);
    EXPECT_EQ(row(), empty) << "after the input changed";
}

// A saved member opened by dropping its file: Ctrl+S saves a change made in a dialog and the tool
// bar's Beregning runs, with no menu opened before.
TEST_F(SnitraWindowTest, ShortcutAndToolBarFollowTheDocument)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Use(document, "IPE300", 4));
    root->GetMaterialRecord()->ChangeFieldInt(3, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
    root->GetMember()->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    root->GetSectionForceList()->AddTail(nullptr);
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(root->GetSectionForceList()->GetRecord(0));
    ASSERT_NE(set, nullptr);
    set->ChangeFieldFloat(100, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    ASSERT_TRUE(set->ComputeCmi());
    const std::string path = dir + "/bjelke" + app->GetFileExtension(true);
    ASSERT_TRUE(document->OnSaveDocument(path));
    document->SetModifiedFlag(false);
    ASSERT_TRUE(app->CloseAllDocuments());
    app->SetCalcDialogHook([](QDialog& dialog) { dialog.accept(); });
    ExpectShortcutAndToolBarFollowTheDocument(frame, *app, path);
}

// Dialog 121 through the frame: a double click on IPE 300 takes it as one "Skrive data" and the
// graphic pane draws it; Undo gives back the geometry without profile (code 12) and an empty
// pane; an angle offers "Bruk U og V"; unchecking "Knek. Y" disables Lky and keeps its value.
TEST_F(SnitraWindowTest, GeometryFormTakesAProfileFromTheChoiceTree)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    CStalGeometriView* form = ShowGeometryForm();
    ASSERT_NE(form, nullptr);
    auto* graphic = dynamic_cast<CProfilGeomGrafView*>(frame->GetActiveSplitter()->GetGraphicView());
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->GetProfile(), nullptr);
    graphic->repaint();
    EXPECT_EQ(graphic->GetDrawCount(), 0) << "no profile draws nothing";
    CGeomValgTreeCtrl* tree = form->GetTree();
    QAbstractItemModelTester tester(tree->GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const KsTreeItem ipe = KsTreeFind::ItemByText(*tree, "IPE300");
    ASSERT_NE(ipe, 0u);
    tree->SelectItem(ipe);
    const QModelIndex index = tree->GetModel()->IndexOf(ipe);
    tree->scrollTo(index);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QApplication::processEvents();
    EXPECT_EQ(root->GetGeometry()->GetKindNumber(), 13);
    EXPECT_EQ(Control<QLineEdit>(form->GetForm(), CStalGeometriView::idName)->text(), "IPE300");
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Skrive data\tCtrl+Z");
    auto geometryImage = [&] {
        int image = 0, selected = 0;
        Tree()->GetItemImage(KsTreeFind::ItemByText(*Tree(), "Geometri"), image, selected);
        return selected;
    };
    EXPECT_EQ(geometryImage(), 17) << "the I section's picture";
    EXPECT_EQ(form->GetSelectedProfile(), Row(4, "IPE300")) << "its item selected";
    EXPECT_NE(graphic->GetProfile(), nullptr);
    graphic->repaint();
    EXPECT_GT(graphic->GetDrawCount(), 0);
    document->OnEditUndo();
    QApplication::processEvents();
    EXPECT_EQ(root->GetGeometry()->GetKindNumber(), 12);
    EXPECT_FALSE(document->GetUndoList()->CanUndo()) << "one action";
    EXPECT_EQ(graphic->GetProfile(), nullptr);
    EXPECT_EQ(geometryImage(), 14) << "no profile's picture again";

    QWidget* principal = Control<QWidget>(form->GetForm(), CStalGeometriView::idPrincipal);
    EXPECT_FALSE(principal->isVisibleTo(form->GetForm()));
    ASSERT_TRUE(form->UseProfile(Row(13, "L100x100x10")));
    EXPECT_TRUE(principal->isVisibleTo(form->GetForm()));

    root->GetMember()->ChangeFieldFloat(4000, userEdit, nullptr, CStalStavKsElem::fieldLcrY);
    auto* bucklingY = Control<QCheckBox>(form->GetForm(), CStalGeometriView::idBucklingY);
    auto* lky = Control<QLineEdit>(form->GetForm(), CStalGeometriView::idLky);
    EXPECT_TRUE(lky->isEnabled());
    bucklingY->click();
    QApplication::processEvents();
    EXPECT_EQ(root->GetMember()->GetFieldInt(CStalStavKsElem::fieldBucklingY), 0);
    EXPECT_FALSE(lky->isEnabled());
    EXPECT_FLOAT_EQ(root->GetMember()->GetFieldFloat(CStalStavKsElem::fieldLcrY), 4000);

    // Lkt follows L by its ratio: 1 at first, then the half the user typed.
    auto type = [&](int id, const char* text) {
        auto* edit = Control<QLineEdit>(form->GetForm(), id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    };
    type(CStalGeometriView::idLength, "6000");
    EXPECT_FLOAT_EQ(root->GetMember()->GetFieldFloat(CStalEuroStavKsElem::fieldLT), 6000);
    type(CStalGeometriView::idLkt, "3000");
    type(CStalGeometriView::idLength, "8000");
    EXPECT_FLOAT_EQ(root->GetMember()->GetFieldFloat(CStavKsElem::fieldLength), 8000);
    EXPECT_FLOAT_EQ(root->GetMember()->GetFieldFloat(CStalEuroStavKsElem::fieldLT), 4000);
    EXPECT_EQ(Control<QLineEdit>(form->GetForm(), CStalGeometriView::idLkt)->text(), "4000");
}

namespace {
// The choice tree's item that shows the object, or 0.
KsTreeItem ItemOf(CTreeViewEx& tree, KsTreeItem item, const void* source)
{
    for (; item; item = tree.GetNextSiblingItem(item)) {
        CKsChangeView* view = tree.GetItemChangeView(item);
        if (view && view->GetDataSource() == source)
            return item;
        if (KsTreeItem found = ItemOf(tree, tree.GetChildItem(item), source))
            return found;
    }
    return 0;
}
// The choice tree's menu "Profilvalg" as the right click makes it.
struct ChoiceMenu {
    explicit ChoiceMenu(CGeomValgTreeCtrl* tree) { tree->LoadContextMenu(&menu); }
    QAction* Action(int command) { return menu.findChild<QAction*>(QString::number(command)); }
    QMenu menu;
};
}  // namespace

// The form's profile commands: a new built-up profile is made in its table (and not taken while
// the tables show); a new profile in a selected table, made while the tables are hidden, is taken
// for the section; the profile of an editable table is removed from it; the linked profile opens
// in its own dialog, which stores nothing. Standard tables can be neither added to nor edited.
TEST_F(SnitraWindowTest, GeometryFormsProfileCommands)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    CStalGeometriView* form = ShowGeometryForm();
    ASSERT_NE(form, nullptr);
    CGeomValgTreeCtrl* tree = form->GetTree();
    QAbstractItemModelTester tester(tree->GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto barAction = [&](int command) {
        for (QAction* action : form->GetToolBar()->actions())
            if (action->objectName() == QString::number(command))
                return action;
        return static_cast<QAction*>(nullptr);
    };
    EXPECT_FALSE(barAction(26043)->isEnabled()) << "no profile linked";
    EXPECT_FALSE(barAction(26046)->isEnabled()) << "nothing selected";

    // A standard row and its table.
    CProLibProfil* ipe = Row(4, "IPE300");
    const KsTreeItem ipeItem = ItemOf(*tree, tree->GetRootItem(), ipe);
    ASSERT_NE(ipeItem, 0u);
    tree->SelectItem(ipeItem);
    EXPECT_TRUE(barAction(26046)->isEnabled());
    {
        ChoiceMenu menu(tree);
        EXPECT_EQ(menu.Action(26223)->text().toStdString(), "Editer profil IPE300");
        EXPECT_EQ(menu.Action(26224)->text().toStdString(), "Fjern profil IPE300");
        EXPECT_EQ(menu.Action(26222)->text().toStdString(), "Nytt profil i IPE-profiler");
        for (int command : {26222, 26223, 26224})
            EXPECT_FALSE(menu.Action(command)->isEnabled()) << command << " in the delivered table";
        EXPECT_TRUE(menu.Action(26046)->isEnabled());
    }

    // "Nytt profil" with the tables shown: made in a new built-up table, I profiles chosen.
    app->GetProfileApp().HideProfileTables(false);
    const std::size_t tables = app->GetProfileApp().GetProfileDocuments().size();
    WhenModalShown([](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "dialog312");
        static_cast<QDialog*>(modal)->accept();
    });
    TriggerShown(barAction(26216));
    QApplication::processEvents();
    ASSERT_EQ(app->GetProfileApp().GetProfileDocuments().size(), tables + 1);
    CKsStalProfilDoc* builtUp = app->GetProfileApp().GetProfileDocuments().back();
    // The new profile, found in the choice tree among the new table's rows.
    CProLibProfil* made = nullptr;
    std::function<void(KsTreeItem)> find = [&](KsTreeItem item) {
        for (; item && !made; item = tree->GetNextSiblingItem(item)) {
            CKsChangeView* view = tree->GetItemChangeView(item);
            auto* row = view ? dynamic_cast<CProLibProfil*>(view->GetDataSource()) : nullptr;
            if (row && row->GetDocument() == builtUp)
                made = row;
            find(tree->GetChildItem(item));
        }
    };
    find(tree->GetRootItem());
    ASSERT_NE(made, nullptr) << "one new profile in the built-up table";
    EXPECT_EQ(root->GetGeometry()->GetKindNumber(), 12) << "not taken while the tables show";
    auto* mine = dynamic_cast<CProLibProfilTabell*>(made->GetOwnerList());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetCount(), 1);
    const KsTreeItem madeItem = ItemOf(*tree, tree->GetRootItem(), made);

    // Its profile may be edited and removed.
    tree->SelectItem(madeItem);
    {
        ChoiceMenu menu(tree);
        EXPECT_TRUE(menu.Action(26223)->isEnabled());
        EXPECT_TRUE(menu.Action(26224)->isEnabled());
        EXPECT_TRUE(menu.Action(26222)->isEnabled()) << "the profile's table";
        menu.Action(26224)->trigger();
    }
    QApplication::processEvents();
    EXPECT_EQ(mine->GetCount(), 0);

    // "Nytt profil i" the built-up table while the tables are hidden: the input dialog, then the
    // profile is the section's.
    app->GetProfileApp().HideProfileTables(true);
    const KsTreeItem tableItem = ItemOf(*tree, tree->GetRootItem(), mine->GetHolder());
    ASSERT_NE(tableItem, 0u);
    tree->SelectItem(tableItem);
    bool inputDialog = false;
    WhenModalShown([&](QWidget* modal) {
        inputDialog = dynamic_cast<CProLibProfilDialog*>(modal) != nullptr;
        static_cast<QDialog*>(modal)->accept();
    });
    {
        ChoiceMenu menu(tree);
        ASSERT_TRUE(menu.Action(26222)->isEnabled());
        menu.Action(26222)->trigger();
    }
    QApplication::processEvents();
    EXPECT_TRUE(inputDialog);
    ASSERT_EQ(mine->GetCount(), 1);
    EXPECT_EQ(root->GetGeometry()->GetKindNumber(), 13);
    ASSERT_NE(root->GetGeometry()->GetProfile(), nullptr);
    EXPECT_TRUE(root->GetGeometry()->GetProfile()->IsSameProfile(mine->GetRecord(0)));
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Skrive data\tCtrl+Z");

    // "Editere objekt": the linked profile in its own dialog; nothing is stored.
    ASSERT_TRUE(barAction(26043)->isEnabled());
    const int undoCount = document->GetUndoList()->GetUndoCount();
    bool shown = false;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = dynamic_cast<CProLibProfilDialog*>(modal);
        shown = dialog && dialog->GetRecord() == root->GetGeometry()->GetProfile();
        static_cast<QDialog*>(modal)->reject();
    });
    TriggerShown(barAction(26043));
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(document->GetUndoList()->GetUndoCount(), undoCount);
    app->GetProfileApp().HideProfileTables(false);
    builtUp->SetModifiedFlag(false);
}

// "Geometri" copied in one document's tree and pasted into another's: the section and its lengths
// in one "Lim inn"; a payload cut short changes nothing and says so once; the pasted section is
// saved and opened again as it was.
TEST_F(SnitraWindowTest, GeometryCopiedBetweenDocumentsThroughTheTree)
{
    CKsStalanaDoc* first = NewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Use(first, "L100x100x10", 13));
    root->GetMember()->ChangeFieldFloat(4500, userEdit, nullptr, CStavKsElem::fieldLength);
    root->GetGeometry()->ChangeFieldInt(1, userEdit, nullptr, CStalGeomKsRec::fieldPrincipalAxes);
    CKsStalanaTreeCView* from = Tree();
    from->SelectItem(KsTreeFind::ItemByText(*from, "Geometri"));
    from->OnEditCopy();
    std::unique_ptr<KsDataObject> copied = KsClipboardMime::FromMime(QApplication::clipboard()->mimeData());
    ASSERT_NE(copied, nullptr);
    const int format = KsClipboard::RegisterFormat("TOVW Stålanalyse_EU En I-profil-geometri");
    ASSERT_NE(copied->GetData(format), nullptr);

    CKsStalanaDoc* second = NewDocument();
    ASSERT_NE(second, first);
    CKsStalanaTreeCView* to = Tree();
    ASSERT_NE(to, from);
    // Cut short: nothing changes, one message, nothing to undo.
    KsDataObject cut;
    std::string bytes = *copied->GetData(format);
    bytes.resize(bytes.size() - 5);
    cut.SetData(format, bytes);
    messages.messages.clear();
    to->PasteData(cut);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Dette gikk til @&* @@£$!");
    EXPECT_EQ(root->GetGeometry()->GetKindNumber(), 12);
    EXPECT_FALSE(second->GetUndoList()->CanUndo());

    to->SelectItem(KsTreeFind::ItemByText(*to, "Geometri"));
    ASSERT_TRUE(to->CanPaste());
    to->OnEditPaste();
    EXPECT_EQ(root->GetGeometry()->GetKindNumber(), 17);
    EXPECT_EQ(root->GetGeometry()->GetFieldString(0), "L100x100x10");
    EXPECT_TRUE(root->GetGeometry()->IsPrincipalAxesChosen());
    EXPECT_EQ(root->GetMember()->GetFieldFloat(CStavKsElem::fieldLength), 4500);
    EXPECT_EQ(second->GetUndoMenuText(), "Angre Lim inn\tCtrl+Z");
    EXPECT_EQ(second->GetUndoList()->GetUndoCount(), 1);
    // The section's form, open since "Geometri" was selected, selects the pasted profile's row.
    TriggerShown(Action(32802));
    QApplication::processEvents();
    auto* form = dynamic_cast<CStalGeometriView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetSelectedProfile(), Row(13, "L100x100x10"));

    const std::string path = dir + "/limt.sta";
    ASSERT_TRUE(second->OnSaveDocument(path));
    CKsStalanaDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CStalGeomAnalRec* read = reopened.GetAnalRoot()->GetGeometry();
    EXPECT_EQ(read->GetKindNumber(), 17);
    ASSERT_NE(read->GetSteelProfile(), nullptr);
    EXPECT_TRUE(read->GetSteelProfile()->IsSameProfile(Row(13, "L100x100x10")));
    EXPECT_TRUE(read->IsPrincipalAxesChosen());
    EXPECT_EQ(reopened.GetAnalRoot()->GetMember()->GetFieldFloat(CStavKsElem::fieldLength), 4500);
}

// The sets copied through the tree, all from "Lastvirkninger" or one from its item, append to
// another document's sets in one "Lim inn" each, their items in its tree; one cut short appends
// nothing and says so once.
TEST_F(SnitraWindowTest, SetsCopiedBetweenDocumentsThroughTheTree)
{
    CKsStalanaDoc* first = NewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Use(first, "IPE300", 4));
    CKsRecordList* sets = root->GetSectionForceList();
    for (float my : {40.0f, -25.0f}) {
        auto* set = dynamic_cast<CStalAnalKapSnittRec*>(CKsRecordList::GetAt(sets->AddTail(nullptr)));
        set->ChangeFieldFloat(my, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    }
    CKsStalanaTreeCView* from = Tree();
    QApplication::processEvents();
    auto copy = [&](const std::string& label) {
        from->SelectItem(KsTreeFind::ItemByText(*from, label));
        EXPECT_TRUE(from->CanCopy()) << label;
        from->OnEditCopy();
        return KsClipboardMime::FromMime(QApplication::clipboard()->mimeData());
    };
    std::unique_ptr<KsDataObject> all = copy("Lastvirkninger");
    std::unique_ptr<KsDataObject> one = copy("Snittkrefter : 2");
    ASSERT_NE(all, nullptr);
    ASSERT_NE(one, nullptr);

    CKsStalanaDoc* second = NewDocument();
    CKsStalanaTreeCView* to = Tree();
    CKsRecordList* pasted = root->GetSectionForceList();
    const int format = KsClipboard::RegisterFormat("TOVW Stålanalyse_EU Snittkrefter");
    KsDataObject cut;
    std::string bytes = *all->GetData(format);
    bytes.resize(bytes.size() - 3);
    cut.SetData(format, bytes);
    messages.messages.clear();
    to->PasteData(cut);
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(pasted->GetCount(), 0);

    EXPECT_TRUE(to->PasteData(*all));
    EXPECT_TRUE(to->PasteData(*one));
    QApplication::processEvents();
    ASSERT_EQ(pasted->GetCount(), 3);
    const float expected[] = {40, -25, -25};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pasted->GetRecord(i)->GetFieldFloat(CStaalKapSnittRec::fieldMy), expected[i]) << i;
    EXPECT_NE(KsTreeFind::ItemByText(*to, "Snittkrefter : 3"), 0u);
    EXPECT_EQ(second->GetUndoList()->GetUndoCount(), 2) << "one action per paste";
    second->OnEditUndo();
    QApplication::processEvents();
    EXPECT_EQ(pasted->GetCount(), 2);
    EXPECT_EQ(KsTreeFind::ItemByText(*to, "Snittkrefter : 3"), 0u);
}

// The force-set form: an LT diagram makes C1, C2, C3 and kc read-only; formula 2 disables Ky'
// and Kz'; a new set gets a row in every result table after a run, and deleting it removes them.
TEST_F(SnitraWindowTest, ForceSetFormAndTheResultRows)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Use(document, "IPE300", 4));
    root->GetMember()->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    CKsRecordList* sets = root->GetSectionForceList();
    sets->AddTail(nullptr);
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(sets->GetRecord(0));
    set->ChangeFieldFloat(50, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    ASSERT_TRUE(set->ComputeCmi());
    Tree()->Rebuild();
    ASSERT_TRUE(frame->GetActiveSplitter()->SelectRecordInTree(set, 0));
    auto* form = dynamic_cast<CTKapStalAnalEnkKreftView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(form, nullptr);
    auto edit = [&](int id) { return Control<QLineEdit>(form->GetForm(), id); };
    form->GetLtGroup()->button(2)->click();
    EXPECT_EQ(set->GetMomentFactors()->GetFieldInt(CStalAnalKapStavRec::fieldCType), 2);
    for (int id : {1152, 1156, 1160, 1952})
        EXPECT_TRUE(edit(id)->isReadOnly()) << id;
    form->GetLtGroup()->button(0)->click();
    for (int id : {1152, 1156, 1160, 1952})
        EXPECT_FALSE(edit(id)->isReadOnly()) << id;
    form->GetFormula()->setCurrentIndex(2);
    emit form->GetFormula()->activated(2);
    EXPECT_FALSE(edit(1932)->isEnabled());
    EXPECT_FALSE(edit(1948)->isEnabled());
    form->GetFormula()->setCurrentIndex(1);
    emit form->GetFormula()->activated(1);
    EXPECT_TRUE(edit(1932)->isEnabled());

    // A second set: after a run every result list has a row for each.
    TriggerShown(Action(32805));
    auto* forces = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(forces, nullptr);
    EXPECT_EQ(KsTreeFind::ItemByText(*Tree(), "Snittkrefter : 2"), 0u);
    forces->OnNavigate(CListOrItemView::add);
    QApplication::processEvents();
    ASSERT_EQ(sets->GetCount(), 2);
    // The tree follows the table at once, not at the next run.
    const KsTreeItem added = KsTreeFind::ItemByText(*Tree(), "Snittkrefter : 2");
    ASSERT_NE(added, 0u);
    EXPECT_EQ(Tree()->GetItemChangeView(added), sets->GetRecord(1)->GetChangeView(0, false));
    auto* second = dynamic_cast<CStalAnalKapSnittRec*>(sets->GetRecord(1));
    second->ChangeFieldFloat(30, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    ASSERT_TRUE(second->ComputeCmi());
    // The formula changed since the first set's factors were computed ("Beregne Cmi" again).
    form = nullptr;
    ASSERT_TRUE(set->ComputeCmi());
    app->SetCalcDialogHook([](QDialog& dialog) { dialog.accept(); });
    ASSERT_EQ(document->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
    EXPECT_EQ(root->GetSectionResultList()->GetCount(), 2);
    EXPECT_EQ(root->GetMemberResultList()->GetCount(), 2);
    for (int command : {32835, 32836, 32837, 32838, 32839, 32843, 32824}) {
        Action(command)->trigger();
        auto* view = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
        ASSERT_NE(view, nullptr) << command;
        QAbstractItemModelTester tableTester(view->GetTable()->Model(),
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(view->GetTable()->Model()->rowCount(), 2) << command;
    }
    TriggerShown(Action(32805));
    forces = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    forces->GetTable()->SetActiveCell(1, 2);
    forces->OnNavigate(CListOrItemView::remove);
    EXPECT_EQ(sets->GetCount(), 1);
    EXPECT_EQ(root->GetSectionResultList()->GetCount(), 1);
    EXPECT_EQ(root->GetMemberResultList()->GetCount(), 1);
    QApplication::processEvents();
    EXPECT_EQ(KsTreeFind::ItemByText(*Tree(), "Snittkrefter : 2"), 0u) << "its items went with it";
    document->OnEditUndo();
    QApplication::processEvents();
    EXPECT_EQ(sets->GetCount(), 2);
    EXPECT_NE(KsTreeFind::ItemByText(*Tree(), "Snittkrefter : 2"), 0u) << "and came back with Undo";
}

// Dialog 127: S235 of a new document keeps fy read-only and t disabled; "Ukjent" makes fy
// writable with its value kept; fire design enables t and γM,fi.
TEST_F(SnitraWindowTest, MaterialFormFollowsGradeAndFire)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    TriggerShown(Action(32800));
    auto* form = dynamic_cast<CMatAnalAlfaView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(form, nullptr);
    auto edit = [&](int id) { return Control<QLineEdit>(form->GetForm(), id); };
    EXPECT_EQ(form->GetGrade()->currentText(), "S235");
    EXPECT_TRUE(edit(CMatAnalAlfaView::idFy)->isReadOnly());
    EXPECT_FALSE(edit(CMatAnalAlfaView::idT)->isEnabled());
    EXPECT_TRUE(edit(CMatAnalAlfaView::idE)->isReadOnly());
    form->GetGrade()->setCurrentIndex(0);
    emit form->GetGrade()->activated(0);
    EXPECT_EQ(root->GetMaterialRecord()->GetFieldInt(CStaalMatKsRec::fieldGrade), 0);
    EXPECT_FALSE(edit(CMatAnalAlfaView::idFy)->isReadOnly());
    EXPECT_EQ(root->GetMaterialRecord()->GetFieldFloat(3), 235.0f) << "Ukjent keeps the values";
    Control<QCheckBox>(form->GetForm(), CMatAnalAlfaView::idFire)->click();
    QApplication::processEvents();
    EXPECT_EQ(root->GetAnalMaterial()->GetFieldInt(CStaalMatAnalRec::fieldFireDesign), 1);
    EXPECT_TRUE(edit(CMatAnalAlfaView::idT)->isEnabled());
    EXPECT_TRUE(edit(CMatAnalAlfaView::idGammaFi)->isEnabled());
}

namespace {
// The texts drawn and whether each came in the highlight colour with the highlight pen.
struct DrawnText {
    std::string text;
    bool highlighted;
};
std::vector<DrawnText> DrawnTexts(const RecordingDevice& device)
{
    std::vector<DrawnText> out;
    KsColorRef colour = 0;
    int width = 1;
    for (const KsRecordedCall& call : device.Calls()) {
        if (call.name == "SetTextColor")
            colour = static_cast<KsColorRef>(call.values.at(0));
        else if (call.name == "SelectPen")
            width = call.values.at(1);
        else if (call.name == "TextOut" && !call.text.empty())
            out.push_back({call.text, colour == CTegneInfo::ApplicationColour(1) && width == 2});
    }
    return out;
}
std::vector<std::vector<int>> Boxes(const RecordingDevice& device)
{
    std::vector<std::vector<int>> boxes;
    for (const KsRecordedCall& call : device.Calls("Rectangle"))
        boxes.push_back(call.values);
    return boxes;
}
}  // namespace

// The sketches on the recording drawing: side by side in a wide pane, one above the other in a
// tall one; the focused field's element, and only it, in the highlight pen and colour.
TEST(SnitraSketchTest, PanesAndTheFocusedElement)
{
    for (auto [width, height, wide] : {std::tuple{600, 200, true}, std::tuple{200, 600, false}}) {
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        CStalAnalTegneinfoKonsentrert sketch;
        sketch.Draw(drawing, width, height);
        const auto boxes = Boxes(device);
        ASSERT_EQ(boxes.size(), 8u);
        // Rectangle 1 is the panel's girder, 6 the member end's; values left, top, right, bottom.
        const auto& panel = boxes[1];
        const auto& end = boxes[6];
        if (wide) {
            EXPECT_LE(panel[2], end[0] + 1) << "the panel left of the end";
            EXPECT_NEAR(panel[1], end[1], 2);
        } else {
            EXPECT_NEAR(panel[0], end[0], 2);
            EXPECT_NE(panel[1], end[1]) << "one above the other";
        }
    }
    const struct {
        const char* name;
        int control, detail;
        std::string highlighted;
        bool forces;
    } rows[] = {
        {"Ss focused", CStalAnalTegneinfoKonsentrert::widthEdit, -1, "Ss", false},
        {"the load column", CStalAnalTegneinfoKonsentrert::loadTable, 1724, "Ff", false},
        {"My,Ed column", CStalAnalTegneinfoKraft::forceTable, 1112, "My,Ed", true},
        {"Vz,Ed column", CStalAnalTegneinfoKraft::forceTable, 1136, "Vz,Ed", true},
        {"nothing focused", 0, -1, "", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        std::unique_ptr<CTegneInfo> sketch;
        if (row.forces)
            sketch = std::make_unique<CStalAnalTegneinfoKraft>();
        else
            sketch = std::make_unique<CStalAnalTegneinfoKonsentrert>();
        sketch->SetControlId(row.control);
        sketch->SetSubId(row.detail);
        sketch->Draw(drawing, 400, 300);
        const auto texts = DrawnTexts(device);
        ASSERT_FALSE(texts.empty());
        int highlighted = 0;
        for (const DrawnText& t : texts) {
            EXPECT_EQ(t.highlighted, t.text == row.highlighted) << t.text;
            highlighted += t.highlighted;
        }
        EXPECT_EQ(highlighted > 0, !row.highlighted.empty());
        EXPECT_FALSE(sketch->IsHighlighting()) << "ends with nothing highlighted";
        EXPECT_EQ(device.Pen().width, 1);
    }
}

// Dialog 193: with an I section "Ende" and Ss always, stiffeners and two sides away from the end,
// a between stiffeners, c at the end, "Underflens" unless the force acts from both flanges; with a
// hollow section everything disabled.
TEST_F(SnitraWindowTest, ConcentratedLoadFormFollowsTheSectionAndItsSwitches)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Use(document, "IPE300", 4));
    QApplication::processEvents();
    TriggerShown(Action(32844));
    auto* form = dynamic_cast<CStalKonsLastView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(form, nullptr);
    QAbstractItemModelTester tester(form->GetGrid()->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto on = [&](int id) { return Control<QWidget>(form->GetForm(), id)->isEnabled(); };
    using V = CStalKonsLastView;
    EXPECT_TRUE(on(V::idAtEnd) && on(V::idWidth) && on(V::idStiffeners) && on(V::idBothFlanges) &&
                on(V::idBottomFlange));
    EXPECT_FALSE(on(V::idSpacing) || on(V::idEnd));
    Control<QCheckBox>(form->GetForm(), V::idBothFlanges)->click();
    QApplication::processEvents();
    EXPECT_FALSE(on(V::idBottomFlange)) << "a force from both flanges loads both";
    Control<QCheckBox>(form->GetForm(), V::idBothFlanges)->click();
    QApplication::processEvents();
    EXPECT_TRUE(on(V::idBottomFlange));
    Control<QCheckBox>(form->GetForm(), V::idStiffeners)->click();
    QApplication::processEvents();
    EXPECT_TRUE(on(V::idSpacing));
    Control<QCheckBox>(form->GetForm(), V::idAtEnd)->click();
    QApplication::processEvents();
    EXPECT_TRUE(on(V::idEnd));
    EXPECT_FALSE(on(V::idStiffeners) || on(V::idBothFlanges) || on(V::idSpacing));
    // A support reaction at the end: on the bottom flange, kept as 1 in the record's field 6.
    ASSERT_TRUE(on(V::idBottomFlange));
    Control<QCheckBox>(form->GetForm(), V::idBottomFlange)->click();
    QApplication::processEvents();
    EXPECT_EQ(root->GetConcentratedLoads()->GetFieldFloat(CStalKonsentrertLast::fieldFurther), 1.0f);
    EXPECT_TRUE(root->GetConcentratedLoads()->GetLoadData().bottomFlange);
    EXPECT_TRUE(Control<QCheckBox>(form->GetForm(), V::idBottomFlange)->isChecked());

    auto* graphic = dynamic_cast<CKonsentrertGrafView*>(frame->GetActiveSplitter()->GetGraphicView());
    ASSERT_NE(graphic, nullptr);
    {
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        EXPECT_TRUE(CKonsentrertGrafView::DrawSketch(root->GetConcentratedLoads(), drawing, 400, 300));
        EXPECT_FALSE(device.Calls("Rectangle").empty());
    }

    ASSERT_TRUE(Use(document, "SHS100x100x5", 6));
    {
        RecordingDevice device;
        CClientDCDrawing drawing(&device, false);
        EXPECT_FALSE(CKonsentrertGrafView::DrawSketch(root->GetConcentratedLoads(), drawing, 400, 300))
            << "nothing for a section that is no I section";
        EXPECT_TRUE(device.Calls("Rectangle").empty());
    }
    form->RefreshStates();
    for (int id :
         {V::idAtEnd, V::idStiffeners, V::idBothFlanges, V::idBottomFlange, V::idWidth, V::idSpacing, V::idEnd})
        EXPECT_FALSE(on(id)) << id;
}

// The application's values: its 16 colours after the table and its five clipboard formats, in
// their order; new documents and no tables shown at start.
TEST_F(SnitraWindowTest, ColoursAndClipboardFormats)
{
    EXPECT_EQ(app->GetColorCount(), 16);
    const std::pair<int, KsColorRef> colours[] = {{0, 0xC0C0C0}, {1, 0x0080FF}, {3, 0x800000}, {7, 0x8080FF},
                                                  {14, 0x80FFFF}, {15, 0x80FFFF}};
    for (auto [n, colour] : colours)
        EXPECT_EQ(app->GetColor(n), colour) << n;
    const char* names[] = {"TOVW Stålanalyse_EU Materialdata", "TOVW Stålanalyse_EU En I-profil-geometri",
                           "TOVW Stålanalyse_EU Snittkrefter", "TOVW Stålanalyse_EU En Snittkraft",
                           "TOVW Stålanalyse Konsentrerte"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(KsClipboard::GetFormatName(app->GetClipboardFormat(i)), names[i]) << i;
    EXPECT_TRUE(app->GetProfileApp().AreTablesHidden());
    EXPECT_TRUE(app->GetDesignDocuments().empty()) << "no document at an empty start";
}

// The member form after a run: in fire Utn.vipp, My.LT and K.LT show and Kyz, Kzy hide, the
// labels read "Ky" and "Kz"; without fire the reverse.
TEST_F(SnitraWindowTest, MemberFormInFireAndNot)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(Use(document, "IPE300", 4));
    root->GetMember()->ChangeFieldFloat(6000, userEdit, nullptr, CStavKsElem::fieldLength);
    root->GetSectionForceList()->AddTail(nullptr);
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(root->GetSectionForceList()->GetRecord(0));
    set->ChangeFieldFloat(40, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    ASSERT_TRUE(set->ComputeCmi());
    app->SetCalcDialogHook([](QDialog& dialog) { dialog.accept(); });
    for (bool fire : {false, true}) {
        SCOPED_TRACE(fire ? "fire" : "no fire");
        root->GetAnalMaterial()->ChangeFieldInt(fire, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
        ASSERT_EQ(document->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
        CKsRecord* result = root->GetMemberResultList()->GetRecord(0);
        ASSERT_TRUE(frame->GetActiveSplitter()->SelectRecordInTree(result, 1));
        auto* form = dynamic_cast<CTKapStalAnalEnkStavView*>(frame->GetActiveSplitter()->GetFormView());
        ASSERT_NE(form, nullptr);
        auto shown = [&](int id) { return Control<QWidget>(form->GetForm(), id)->isVisibleTo(form->GetForm()); };
        for (int id : {2584, 1312, 1316})
            EXPECT_EQ(shown(id), fire) << id;
        for (int id : {1972, 1976, 2508, 2512})
            EXPECT_EQ(shown(id), !fire) << id;
        EXPECT_EQ(Control<QLabel>(form->GetForm(), 1969)->text(), fire ? "Ky" : "Kyy");
        EXPECT_EQ(Control<QLabel>(form->GetForm(), 1981)->text(), fire ? "Kz" : "Kzz");
    }
}

// The section-check form: the web's plate-buckling values, labelled as the resistance
// "Vbz,Rd", show exactly when the run checked the web (member-result field 42): a rolled IPE
// web is stocky enough to need no check, a tube has no web.
TEST_F(SnitraWindowTest, SectionFormShowsTheWebValuesOnlyWhenTheWebWasChecked)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    app->SetCalcDialogHook([](QDialog& dialog) { dialog.accept(); });
    root->GetMember()->ChangeFieldFloat(3000, userEdit, nullptr, CStavKsElem::fieldLength);
    root->GetSectionForceList()->AddTail(nullptr);
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(root->GetSectionForceList()->GetRecord(0));
    set->ChangeFieldFloat(10, userEdit, nullptr, CStaalKapSnittRec::fieldMy);
    set->ChangeFieldFloat(50, userEdit, nullptr, CStaalKapSnittRec::fieldVz);
    for (auto [name, kind] : {std::pair{"IPE300", 4}, std::pair{"CHS60.3x4", 5}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Use(document, name, kind));
        ASSERT_TRUE(set->ComputeCmi());
        ASSERT_EQ(document->OnCalculate(), 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
        ASSERT_TRUE(frame->GetActiveSplitter()->SelectRecordInTree(root->GetSectionResultList()->GetRecord(0), 0));
        auto* form = dynamic_cast<CTKapStalAnalEnkSnittView*>(frame->GetActiveSplitter()->GetFormView());
        ASSERT_NE(form, nullptr);
        const bool web = root->GetMemberResultList()->GetRecord(0)->GetFieldInt(42) != 0;
        EXPECT_FALSE(web);
        EXPECT_EQ(Control<QWidget>(form->GetForm(), 1540)->isVisibleTo(form->GetForm()), web);
        EXPECT_EQ(Control<QWidget>(form->GetForm(), 1532)->isVisibleTo(form->GetForm()), true) << "the switch itself";
        EXPECT_EQ(Control<QLabel>(form->GetForm(), 2088)->text(), "Vbz,Rd");
    }
}

// The tool bar shows pictures where the user looks for them, the tooltips kept.
TEST_F(SnitraWindowTest, ToolBarButtonsShowPictures)
{
    ExpectPicturesOnToolBars(frame, QStringLiteral("snitra-toolbar.png"));
}

// Started with fresh settings, the program shows its help pane "Hjelpeinfo" under the documents,
// across the whole frame.
TEST_F(SnitraWindowTest, TheHelpPaneStartsShownAtTheBottomAcrossTheFrame)
{
    ExpectHelpPaneShownAtTheBottom(frame);
}

// The Qt dialogs the user meets on the way to the report speak Norwegian: the print preview, the
// print dialog with its PDF printer, and the file dialog with its column titles. "Send med e-post"
// stands enabled in the File menu.
TEST_F(SnitraWindowTest, QtDialogsSpeakNorwegian)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    frame->resize(1100, 760);
    frame->show();
    ASSERT_NE(NewDocument(), nullptr);
    // The File menu as the user opens it: the command is found by its text and shown enabled.
    auto fileCommand = [this](const QString& text) -> QAction* {
        QMenu* file = frame->menuBar()->actions().front()->menu();
        file->popup(frame->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QAction* found = nullptr;
        for (QAction* action : file->actions())
            if (action->text().startsWith(text))
                found = action;
        file->hide();
        return found && found->isEnabled() ? found : nullptr;
    };
    auto texts = [](QWidget* dialog) {
        QStringList all{dialog->windowTitle()};
        for (QAction* action : dialog->findChildren<QAction*>())
            all << action->text();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            all << label->text();
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                all << box->itemText(i);
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            all << button->text() << button->toolTip();
        for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
            all << group->title();
        for (QTreeView* view : dialog->findChildren<QTreeView*>())
            for (int c = 0; c < view->model()->columnCount(); ++c)
                all << view->model()->headerData(c, Qt::Horizontal).toString();
        return all;
    };
    // The texts of the dialog that the File menu's command opens; the dialog is closed again.
    auto shownBy = [&](const QString& command) {
        QStringList shown;
        WhenModalShown([&](QWidget* modal) {
            shown = texts(modal);
            modal->close();
        });
        QAction* action = fileCommand(command);
        EXPECT_NE(action, nullptr) << command.toStdString();
        if (action)
            TriggerShown(action);
        return shown;
    };
    struct Row {
        const char* command;
        const char* title;
        std::vector<const char*> texts;
        const char* english;   // what stood there before
    } rows[] = {
        {"&Forhåndsvisning", "Forhåndsvisning",
         {"Neste side", "Forrige side", "Skriv ut", "Sideoppsett", "Zoom inn", "Tilpass bredden"}, "Print Preview"},
        {"Skriv &ut", "Skriv ut", {"Skriv til fil (PDF)", "Skriver", "&Egenskaper", "Skriv &ut"}, "Print to File (PDF)"},
        {"&Åpne", "Åpne", {"Navn", "Størrelse", "Type", "Endret", "Søk i:", "Filtype:", "Tilbake", "Lag ny mappe"},
         "Date Modified"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const QStringList shown = shownBy(QString::fromUtf8(row.command));
        EXPECT_EQ(shown.value(0), QString::fromUtf8(row.title));
        for (const char* text : row.texts)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
        EXPECT_FALSE(shown.contains(QString::fromUtf8(row.english)));
    }
    // "Egenskaper" in the print dialog: the printer's properties, their tabs and buttons in
    // Norwegian too.
    QStringList properties;
    WhenModalShown([&](QWidget* print) {
        QPushButton* button = nullptr;
        for (QPushButton* b : print->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Egenskaper"))
                button = b;
        if (!button || !button->isEnabled()) {
            ADD_FAILURE() << "no enabled Egenskaper";
            print->close();
            return;
        }
        WhenModalShown([&properties, print, texts](QWidget* modal) {
            properties = texts(modal);
            for (QTabBar* tabs : modal->findChildren<QTabBar*>())
                for (int i = 0; i < tabs->count(); ++i)
                    properties << tabs->tabText(i);
            modal->close();
            QTimer::singleShot(0, print, &QWidget::close);
        });
        QTest::mouseClick(button, Qt::LeftButton);
    });
    if (QAction* print = fileCommand(QStringLiteral("Skriv &ut")))
        TriggerShown(print);
    ASSERT_FALSE(properties.isEmpty());
    EXPECT_EQ(properties.value(0), QStringLiteral("Skriveregenskaper"));
    for (const char* text : {"Side", "Avansert", "Sideoppsett", "Retning"})
        EXPECT_TRUE(properties.contains(QString::fromUtf8(text))) << text << ": " << properties.join(" | ").toStdString();
    for (const char* english : {"Printer Properties", "Page", "Advanced", "Job Options", "Form", "Cancel", "Page Layout"})
        EXPECT_FALSE(properties.contains(QString::fromUtf8(english))) << english;

    // The document offers itself to the desktop's mail program from the same menu.
    EXPECT_NE(fileCommand(QStringLiteral("Send med e-post")), nullptr);
}

// The main frame's layout is kept under the empty bar-state name: the tool bar moved to the left
// is on the left again in the next run.
TEST_F(SnitraWindowTest, LayoutIsKeptUnderTheEmptyName)
{
    QToolBar* bar = frame->GetToolBar(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 23);
    frame->addToolBar(Qt::LeftToolBarArea, bar);
    frame->close();
    EXPECT_FALSE(app->GetUserFile().GetString("Oppsett", "", 4096).empty());
    app.reset();
    std::unique_ptr<CTovWinApp> made = KsMakeStalanaApp(*KsFindFamilyProgram(21));
    app.reset(dynamic_cast<CKsStalanaApp*>(made.release()));
    ASSERT_TRUE(app->Startup({}));
    frame = app->GetStalanaMainFrame();
    EXPECT_EQ(frame->toolBarArea(frame->GetToolBar(0)), Qt::LeftToolBarArea);
}

// A force typed into the spare row of the section forces' table is the new set's N,Ed: the first
// key opens the cell, a point marks the decimals.
TEST_F(SnitraWindowTest, AForceTypedIntoTheSpareRowIsTheNewSetsValue)
{
    ASSERT_NE(NewDocument(), nullptr);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    TriggerShown(Action(32805));
    QApplication::processEvents();
    auto* forces = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(forces, nullptr);
    CKsTableWidget* table = forces->GetTable();
    QAbstractItemModelTester tester(table->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    CKsRecordList* sets = root->GetSectionForceList();
    const int before = sets->GetCount();
    ASSERT_EQ(table->model()->rowCount(), before + 1) << "the records and the spare row";
    const QModelIndex spare = table->model()->index(before, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(spare).center());
    for (char key : std::string("-12.5")) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(sets->GetCount(), before + 1);
    float value = 0;
    ASSERT_TRUE(table->Control().GetSpreadInfo()->GetCellFloat(value, 0, before));
    EXPECT_FLOAT_EQ(value, -12.5f);
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
}

// The first set's forces typed along its row as a user types them: -600 Tab 90 Tab Tab Tab 60
// Return gives N,Ed, My,Ed and Vz,Ed; the next row the same with decimal commas and points,
// left with Tab; then one cell typed and left with Return. Every value typed is stored and shown.
TEST_F(SnitraWindowTest, ForcesTypedAlongARowWithTabAndReturnAreAllStored)
{
    frame->resize(1100, 760);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    auto* document = dynamic_cast<CKsStalanaDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    root = document->GetAnalRoot();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32805)));
    auto* forces = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(forces, nullptr);
    CKsTableWidget* table = forces->GetTable();
    auto columnOf = [table](const QString& head) {
        for (int c = 0; c < table->model()->columnCount(); ++c)
            if (table->model()->headerData(c, Qt::Horizontal).toString().startsWith(head))
                return c + 1;
        return 0;
    };
    const int colN = columnOf(QStringLiteral("N")), colMy = columnOf(QStringLiteral("My")),
              colVz = columnOf(QStringLiteral("Vz"));
    ASSERT_EQ(colMy, colN + 1);
    ASSERT_EQ(colVz, colMy + 3) << "three Tabs from My,Ed";
    CKsRecordList* sets = root->GetSectionForceList();
    const int before = sets->GetCount();
    const std::string d(1, KsCountry().GetDecimalChar());
    auto key = [](Qt::Key k) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    };
    auto type = [](const std::string& text) {
        for (char c : text) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), c);
        }
    };
    const struct {
        const char* n;
        const char* my;
        const char* vz;
        Qt::Key last;
        float storedN, storedMy, storedVz;
    } rows[] = {
        {"-600", "90", "60", Qt::Key_Return, -600.0f, 90.0f, 60.0f},
        {"-12,5", "7.25", "3,5", Qt::Key_Tab, -12.5f, 7.25f, 3.5f},
    };
    for (int i = 0; i < 2; ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(r.n);
        const int row = before + i + 1;
        const QRect cell = table->visualRect(table->model()->index(row - 1, colN - 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(type(r.n));
        key(Qt::Key_Tab);
        ASSERT_NO_FATAL_FAILURE(type(r.my));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        ASSERT_NO_FATAL_FAILURE(type(r.vz));
        key(r.last);
        ASSERT_EQ(sets->GetCount(), before + i + 1);
        CKsRecord* set = sets->GetRecord(before + i);
        EXPECT_FLOAT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldN), r.storedN);
        EXPECT_FLOAT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldMy), r.storedMy);
        EXPECT_FLOAT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldVz), r.storedVz);
        float shown = 0;
        for (const auto& [col, value] : {std::pair{colN, r.storedN}, {colMy, r.storedMy}, {colVz, r.storedVz}}) {
            std::string text = table->GetShownText(col, row);
            for (char& c : text)
                if (c == d[0])
                    c = '.';
            ASSERT_FALSE(text.empty()) << "column " << col;
            shown = std::stof(text);
            EXPECT_NEAR(shown, value, 0.051f) << "column " << col;
        }
    }
    // One cell typed and left with Return.
    const QRect my = table->visualRect(table->model()->index(before, colMy - 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, my.center());
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(type("45,5"));
    key(Qt::Key_Return);
    EXPECT_FLOAT_EQ(sets->GetRecord(before)->GetFieldFloat(CStaalKapSnittRec::fieldMy), 45.5f);
    EXPECT_FLOAT_EQ(sets->GetRecord(before)->GetFieldFloat(CStaalKapSnittRec::fieldN), -600.0f);
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
}

// A double click on the spare row's N,Ed opens that cell; what is typed along the row then lands
// where it is typed: -200 Tab 45,5 Tab 0 Tab 0 Tab 22.25 Return is N,Ed -200, My,Ed 45,5 and
// Vz,Ed 22,25, each column showing its own value. A double click on a spare cell and a click away
// make no set.
TEST_F(SnitraWindowTest, ForcesTypedAlongARowMadeByADoubleClickLandWhereTheyAreTyped)
{
    frame->resize(1100, 760);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    auto* document = dynamic_cast<CKsStalanaDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    root = document->GetAnalRoot();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32805)));
    auto* forces = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(forces, nullptr);
    CKsTableWidget* table = forces->GetTable();
    QAbstractItemModelTester tester(table->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto header = [table](int col) { return table->model()->headerData(col - 1, Qt::Horizontal).toString(); };
    ASSERT_GE(table->model()->columnCount(), 5);
    ASSERT_TRUE(header(1).startsWith('N'));
    ASSERT_TRUE(header(2).startsWith(QStringLiteral("My")));
    ASSERT_TRUE(header(5).startsWith(QStringLiteral("Vz")));
    CKsRecordList* sets = root->GetSectionForceList();
    const int before = sets->GetCount();
    const int spare = before + 1;
    const QPoint n = table->visualRect(table->model()->index(spare - 1, 0)).center();
    const std::string undoBefore = document->GetUndoMenuText();
    // A double click as the mouse gives it: press and release, then the second press.
    auto doubleClick = [table](QPoint at) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    };

    // Double-clicked and left by a click on the cell beside: nothing is made.
    doubleClick(n);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(spare - 1, 1)).center());
    QApplication::processEvents();
    EXPECT_EQ(sets->GetCount(), before) << "a double click makes no set by itself";
    EXPECT_EQ(document->GetUndoMenuText(), undoBefore);

    doubleClick(n);
    const char* typed[] = {"-200", "45,5", "0", "0", "22.25"};
    for (std::size_t i = 0; i < std::size(typed); ++i) {
        for (char c : std::string(typed[i])) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            ASSERT_TRUE(table->isAncestorOf(QApplication::focusWidget())) << "the keys go into the table";
            QTest::keyClick(QApplication::focusWidget(), c);
        }
        QTest::keyClick(QApplication::focusWidget(), i + 1 < std::size(typed) ? Qt::Key_Tab : Qt::Key_Return);
        QApplication::processEvents();
    }
    ASSERT_EQ(sets->GetCount(), before + 1);
    CKsRecord* set = sets->GetRecord(before);
    EXPECT_FLOAT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldN), -200.0f);
    EXPECT_FLOAT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldMy), 45.5f);
    EXPECT_FLOAT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldVz), 22.25f);
    const double shown[] = {-200, 45.5, 0, 0, 22.25};
    for (int col = 1; col <= 5; ++col) {
        std::string text = table->GetShownText(col, spare);
        std::replace(text.begin(), text.end(), KsCountry().GetDecimalChar(), '.');
        ASSERT_FALSE(text.empty()) << header(col).toStdString();
        EXPECT_NEAR(std::stod(text), shown[col - 1], 0.051) << header(col).toStdString();
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
}

namespace {
// A list table opens its editor on a second click on the cell (apart, not a double click).
void EditListCell(CKsTableWidget* table, int col, int row, const std::string& text)
{
    const QRect cell = table->visualRect(table->model()->index(row - 1, col - 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center(),
                      QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != table);
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}
void TypeIntoEdit(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);  // leaving the field stores it
    QApplication::processEvents();
}
}  // namespace

// The patch-loading check on the user's path, from File > Ny to the PDF and back through
// Lagre som and Åpne: IPE 300 taken with a double click in the geometry form's choice tree, L and
// the buckling lengths 3000 mm, S355; one set N,Ed = -50.5 kN, My,Ed = 100 kNm, Vz,Ed = 40,5 kN
// whose Cmi cells stay empty until Cmi,y is typed (then both count as given and show); Ss = 100.0
// mm typed into the form and Ff = 150,0 kN into its cell of the force grid; the run from the tool
// bar with "Beregne konsentrert last" ticked. EN 1993-1-5 section 6 by hand (load on one flange,
// not at the end, no stiffeners, so kF = 6; h 300, b 150, tw 7.1, tf 10.7, fy 355, E 210000,
// gammaM1 1.05 of the new document): hw = 278.6; m1 = b/tw = 21.127; m2 = 0.02 (hw/tf)² = 13.559;
// ly = Ss + 2 tf (1 + sqrt(m1 + m2)) = 247.43 mm; Fcr = 0.9 kF E tw³/hw = 1456.8 kN; lambdaF =
// sqrt(ly tw fy/Fcr) = 0.654 (> 0.5, m2 kept); chiF = 0.5/lambdaF = 0.7642; FRd = fy chiF ly tw /
// gammaM1 = 453.9 kN (tolerance 0.1 kN); η2 = 150/453.9 = 0.3305. The force acts on the flange
// that My compresses, so EN 1993-1-5 7.2 counts: η1 = My/M_pl,Rd = 100/(628.4 cm³ · 355/1.05)
// = 100/212.46 = 0.4707 (N,Ed/N_pl,Rd = 0.028 does not reduce M_pl), and UtnF = (η2 + 0.8 η1)/1.4
// = 50.50 %.
TEST_F(SnitraWindowTest, PatchLoadTypedRunFromTheToolBarAndPrinted)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    frame->resize(1100, 760);
    frame->show();
    frame->activateWindow();
    QApplication::processEvents();
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    auto* document = dynamic_cast<CKsStalanaDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    root = document->GetAnalRoot();
    const char dec = KsCountry().GetDecimalChar();
    // Named by what it holds, as the beam programs name theirs.
    EXPECT_EQ(document->GetTitle(), "Ståltverrsnitt");
    ASSERT_NE(frame->GetMdiArea()->activeSubWindow(), nullptr);
    EXPECT_TRUE(frame->GetMdiArea()->activeSubWindow()->windowTitle().startsWith(QStringLiteral("Ståltverrsnitt")));
    EXPECT_FALSE(frame->GetMdiArea()->activeSubWindow()->windowTitle().contains(QStringLiteral("ksdok")));

    // The geometry form: IPE 300 from its choice tree, the lengths typed.
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32802)));
    auto* geometry = dynamic_cast<CStalGeometriView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(geometry, nullptr);
    Click(geometry->GetTree(), FindItem(geometry->GetTree(), "IPE300"), true);
    ASSERT_EQ(Control<QLineEdit>(geometry->GetForm(), CStalGeometriView::idName)->text(), "IPE300");
    TypeIntoEdit(Control<QLineEdit>(geometry->GetForm(), CStalGeometriView::idLength), QStringLiteral("3000"));
    TypeIntoEdit(Control<QLineEdit>(geometry->GetForm(), CStalGeometriView::idLky), QStringLiteral("3000"));
    TypeIntoEdit(Control<QLineEdit>(geometry->GetForm(), CStalGeometriView::idLkz), QStringLiteral("3000"));
    CStalAnalStavElem* member = root->GetMember();
    ASSERT_EQ(member->GetFieldFloat(CStavKsElem::fieldLength), 3000.0f);
    ASSERT_EQ(member->GetFieldFloat(CStalStavKsElem::fieldLcrY), 3000.0f);

    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32800)));
    // The geometry form gave way: no help file, so no offer of F1 in its place.
    EXPECT_NE(frame->GetStatusBar()->currentMessage().toStdString(), "Trykk F1 for hjelp");
    auto* material = dynamic_cast<CMatAnalAlfaView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(material, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(material->GetGrade(), QStringLiteral("S355")));
    ASSERT_EQ(root->GetMaterialRecord()->GetFieldFloat(3), 355.0f);
    ASSERT_NEAR(root->GetMaterialRecord()->GetFieldFloat(9), 1.05f, 1e-6f) << "gammaM1 of the hand calculation";

    // One set, its forces typed into the spare row and the row it became.
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32805)));
    auto* forces = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(forces, nullptr);
    CKsTableWidget* forceTable = forces->GetTable();
    auto columnOf = [forceTable](const QString& head) {
        for (int c = 0; c < forceTable->model()->columnCount(); ++c)
            if (forceTable->model()->headerData(c, Qt::Horizontal).toString().startsWith(head))
                return c + 1;
        return 0;
    };
    const int colN = columnOf(QStringLiteral("N")), colMy = columnOf(QStringLiteral("My")),
              colVz = columnOf(QStringLiteral("Vz"));
    ASSERT_TRUE(colN && colMy && colVz);
    TypeInto(forceTable, colN, 1, "-50.5");
    ASSERT_EQ(root->GetSectionForceList()->GetCount(), 1) << "the typed force is a new set";
    CKsRecord* set = root->GetSectionForceList()->GetRecord(0);
    EditListCell(forceTable, colMy, 1, "100");
    EditListCell(forceTable, colVz, 1, "40,5");
    EXPECT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldN), -50.5f);
    EXPECT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldMy), 100.0f);
    EXPECT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldVz), 40.5f);
    EXPECT_EQ(forceTable->GetShownText(7, 1), "") << "no Cmi.y shown before it is given or computed";
    EXPECT_EQ(forceTable->GetShownText(8, 1), "");
    // Cmi typed into its cell: given, so both factors show.
    EditListCell(forceTable, 7, 1, "1");
    EXPECT_EQ(forceTable->GetShownText(7, 1), std::string("1") + dec + "00");
    EXPECT_EQ(forceTable->GetShownText(8, 1), std::string("1") + dec + "00");

    // The concentrated load: Ss typed into its field, Ff into its cell.
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32844)));
    auto* loadForm = dynamic_cast<CStalKonsLastView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(loadForm, nullptr);
    TypeIntoEdit(Control<QLineEdit>(loadForm->GetForm(), CStalKonsLastView::idWidth), QStringLiteral("100.0"));
    CStalAnalKonsentrertLast* loads = root->GetConcentratedLoads();
    EXPECT_EQ(loads->GetFieldFloat(CStalKonsentrertLast::fieldWidth), 100.0f);
    TypeInto(loadForm->GetGrid(), 1, 1, "150,0");
    ASSERT_EQ(loads->GetForces()->GetCount(), 1) << "the typed force is a new row";
    using K = CStalKonsentrertKraft;
    EXPECT_EQ(loads->GetForces()->GetRecord(0)->GetFieldFloat(K::fieldForce), 150.0f);

    // The run from the tool bar, patch loading ticked in dialog 131.
    WhenModalShown([](QWidget* dialog) {
        auto* patch = Control<QCheckBox>(dialog, CStanalBerDial::idConcentrated);
        ASSERT_TRUE(patch && patch->isEnabled());
        if (!patch->isChecked())
            QTest::keyClick(patch, Qt::Key_Space);
        ASSERT_TRUE(patch->isChecked());
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_EQ(document->GetCalcState() & 1, 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
    // The offscreen platform gives the frame no activation back when the dialog closes, as a
    // window system does; the user clicks into the document's window.
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, frame->GetActiveSplitter()));
    ASSERT_EQ(app->GetActiveDocument(), document);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32844)));
    loadForm = dynamic_cast<CStalKonsLastView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(loadForm, nullptr);
    CKsTableWidget* grid = loadForm->GetGrid();
    EXPECT_EQ(grid->GetShownText(10, 1), std::string("453") + dec + "90") << "FRd";
    // All eleven columns in view, each as wide as its header and its value.
    QApplication::processEvents();
    for (int col = 0; col < 11; ++col) {
        SCOPED_TRACE(grid->GetHeaderText(col + 1));
        EXPECT_LE(grid->columnViewportPosition(col) + grid->columnWidth(col), grid->viewport()->width());
        EXPECT_GE(grid->columnWidth(col), grid->horizontalHeader()->sectionSizeHint(col));
        EXPECT_GT(grid->columnWidth(col),
                  grid->fontMetrics().horizontalAdvance(QString::fromStdString(grid->GetShownText(col + 1, 1))));
    }
    // The form's pane is narrower than the eleven columns: its scroll bar shows, and scrolled to
    // its end the last column, UtnF, stands whole in the pane.
    QScrollBar* across = loadForm->horizontalScrollBar();
    auto rightOfLast = [&] {
        return grid->viewport()->mapTo(loadForm->viewport(), QPoint(grid->columnViewportPosition(10) + grid->columnWidth(10), 0)).x();
    };
    ASSERT_EQ(grid->GetHeaderText(11), "UtnF");
    if (rightOfLast() > loadForm->viewport()->width()) {
        ASSERT_TRUE(across->isVisible()) << "a pane too narrow for the table scrolls";
        across->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();
    }
    EXPECT_LE(rightOfLast(), loadForm->viewport()->width());
    EXPECT_GE(grid->viewport()->mapTo(loadForm->viewport(), QPoint(grid->columnViewportPosition(10), 0)).x(), 0);
    EXPECT_EQ(grid->GetShownText(5, 1), "Ikke aktuelt") << "l0 of a load away from the end";
    CKsRecord* force = loads->GetForces()->GetRecord(0);
    EXPECT_NEAR(force->GetFieldFloat(K::fieldKF), 6.0, 1e-6);
    EXPECT_NEAR(force->GetFieldFloat(K::fieldM1), 21.127, 0.001);
    EXPECT_NEAR(force->GetFieldFloat(K::fieldLy), 247.43, 0.05);
    EXPECT_NEAR(force->GetFieldFloat(K::fieldFcr), 1456.8, 0.5);
    EXPECT_NEAR(force->GetFieldFloat(K::fieldFRd), 453.9, 0.1);
    EXPECT_NEAR(force->GetFieldFloat(K::fieldUtilisation), (150 / 453.9 + 0.8 * 100 / 212.46) / 1.4, 0.0005);

    // The printed report as it stands, to a PDF through File > Skriv ut: ticking the patch-loading
    // check in dialog 131 put its chapter into the report (a new document leaves it out), with
    // k_F, m1, l_y, F_cr, F_Rd and UtnF of the hand calculation above.
    QDir().mkpath(KS_TEST_OUTPUT_DIR);
    const std::string text = PrintToPdf(frame, KS_TEST_OUTPUT_DIR "/snitra-patch-load.pdf");
    for (const std::string& word : {std::string("Konsentrerte laster"), std::string("KF"), std::string("m1"),
                                    std::string("ly"), std::string("Fcr"), std::string("Fd"), std::string("UtnF"),
                                    std::string("453") + dec + "9", std::string("1456") + dec + "8",
                                    std::string("-50") + dec + "5", std::string("40") + dec + "5"})
        EXPECT_NE(text.find(word), std::string::npos) << word;

    // Saved through Lagre som, closed, opened through Åpne: the input as it was typed.
    CTovDocument* reopened = nullptr;
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(frame, *app, dir + "/patch" + app->GetFileExtension(true), reopened));
    document = dynamic_cast<CKsStalanaDoc*>(reopened);
    ASSERT_NE(document, nullptr);
    root = document->GetAnalRoot();
    EXPECT_EQ(root->GetGeometry()->GetFieldString(CTGeomKsRec::fieldName), "IPE300");
    EXPECT_EQ(root->GetMember()->GetFieldFloat(CStavKsElem::fieldLength), 3000.0f);
    EXPECT_EQ(root->GetMember()->GetFieldFloat(CStalStavKsElem::fieldLcrY), 3000.0f);
    EXPECT_EQ(root->GetMaterialRecord()->GetFieldFloat(3), 355.0f);
    ASSERT_EQ(root->GetSectionForceList()->GetCount(), 1);
    set = root->GetSectionForceList()->GetRecord(0);
    EXPECT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldN), -50.5f);
    EXPECT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldMy), 100.0f);
    EXPECT_EQ(set->GetFieldFloat(CStaalKapSnittRec::fieldVz), 40.5f);
    loads = root->GetConcentratedLoads();
    EXPECT_EQ(loads->GetFieldFloat(CStalKonsentrertLast::fieldWidth), 100.0f);
    ASSERT_EQ(loads->GetForces()->GetCount(), 1);
    EXPECT_EQ(loads->GetForces()->GetRecord(0)->GetFieldFloat(K::fieldForce), 150.0f);
}

// A welded I of class 4 (flanges 300 × 20, web 860 × 6, S355, the Norwegian annex's γM0 1.05),
// taken from its table in the geometry form's choice tree, two force sets typed into the force
// table (1: N,Ed −1 000 kN with My,Ed 1 200 kNm; 2: My,Ed −800 kNm alone), the run from the tool
// bar. The section form of each set and the printed report show the effective section it was
// checked with, by EN 1993-1-5 4.3 and 4.4 from the plates (ε = √(235/355)):
// - uniform compression: the outstands c/t = 147/20 = 7.35 keep ρ = 1 (λp 0.485); the web
//   c/t = 143.3 at ψ = 1, k 4: λp 3.102, ρ 0.2995, b_eff 257.6 mm in two halves at the flanges:
//   A_eff = 12 000 + 6·257.6 = 13 546 mm², its centroid on the gross one (e_N = 0);
// - My alone, top or bottom compressed: flange ρ = 1, the web at ψ = −1, k 23.9: λp 1.269,
//   ρ 0.7198; 0.4·b_eff at the flange and 0.6·b_eff at the neutral axis: W_eff,y = I_eff/(h − z_c)
//   of the remaining plates, the same for either sign (the section is symmetric).
// Set 1 shows all of them, set 2 W_eff,y alone (no axial force); no set bends about z. N_Rd is
// A_eff·f_y/γM0. Values within 0.1 % (A_eff, W_eff) and 0.05 mm (e_N) of the hand values; the report
// prints the numbers the form shows, under its own title, and "Ikke aktuelt" where a force is absent.
TEST_F(SnitraWindowTest, TheEffectiveSectionOfClassFourIsShownAndPrinted)
{
    using namespace HandEffective;
    const double h = 900, b = 300, tf = 20, tw = 6, fy = 355, gammaM0 = 1.05;
    const double epsilon = std::sqrt(235 / fy);
    const Section compressed = CompressedWeldedI(h, b, tf, b, tf, tw, epsilon);
    const Section bent = BentWeldedI(h, b, tf, b, tf, tw, epsilon);
    const double aEff = compressed.area, eN = compressed.zc - h / 2;
    const double wEff = bent.iy / std::max(h - bent.zc, bent.zc);
    ASSERT_NEAR(aEff, 13546, 1) << "the hand values of the comment";
    ASSERT_LT(wEff, (2 * b * tf * 440 * 440 + tw * 860 * 860 * 860 / 12) / 450 * 0.99) << "the web lost some";
    for (CKsStalProfilDoc* table : app->GetProfileApp().GetProfileDocuments()) {
        auto* library = dynamic_cast<CStalProfilKjoringRec*>(table->GetRootRecord());
        ASSERT_NE(vertratest::WeldedIRow(library, "I900x300x20x6", 0.9f, 0.3f, 0.02f, 0.3f, 0.02f, 0.006f), nullptr);
        break;
    }

    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    frame->resize(1100, 760);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    auto* document = dynamic_cast<CKsStalanaDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    root = document->GetAnalRoot();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32802)));
    auto* geometry = dynamic_cast<CStalGeometriView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(geometry, nullptr);
    const KsTreeItem welded = FindItem(geometry->GetTree(), "I900x300x20x6");
    ASSERT_NE(welded, 0u);
    Click(geometry->GetTree(), welded, true);
    ASSERT_EQ(Control<QLineEdit>(geometry->GetForm(), CStalGeometriView::idName)->text(), "I900x300x20x6");
    for (int id : {CStalGeometriView::idLength, CStalGeometriView::idLky, CStalGeometriView::idLkz})
        TypeIntoEdit(Control<QLineEdit>(geometry->GetForm(), id), QStringLiteral("3000"));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32800)));
    auto* material = dynamic_cast<CMatAnalAlfaView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(material, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(material->GetGrade(), QStringLiteral("S355")));
    ASSERT_EQ(root->GetMaterialRecord()->GetFieldFloat(3), 355.0f);
    ASSERT_NEAR(root->GetMaterialRecord()->GetFieldFloat(4), gammaM0, 1e-6);

    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32805)));
    auto* forces = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(forces, nullptr);
    CKsTableWidget* forceTable = forces->GetTable();
    TypeInto(forceTable, 1, 1, "-1000");
    EditListCell(forceTable, 2, 1, "1200");
    EditListCell(forceTable, 7, 1, "1");
    TypeInto(forceTable, 2, 2, "-800");
    EditListCell(forceTable, 7, 2, "1");
    ASSERT_EQ(root->GetSectionForceList()->GetCount(), 2);
    ASSERT_EQ(root->GetSectionForceList()->GetRecord(1)->GetFieldFloat(CStaalKapSnittRec::fieldMy), -800.0f);
    WhenModalShown([](QWidget* dialog) { QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_EQ(document->GetCalcState() & 1, 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, frame->GetActiveSplitter()));

    const char dec = KsCountry().GetDecimalChar();
    auto number = [dec](std::string text) {
        std::replace(text.begin(), text.end(), dec, '.');
        return std::stod(text);
    };
    using E = CStanalEffectiveSection;
    std::vector<std::string> shown;   // the form's texts, for the report
    const struct {
        const char* set;
        bool axial;
    } sets[] = {{"1", true}, {"2", false}};
    for (const auto& c : sets) {
        SCOPED_TRACE(c.set);
        Click(Tree(), FindItem(Tree(), std::string("Snittkrefter : ") + c.set, FindItem(Tree(), "Tverrsnittskontroll")));
        auto* form = dynamic_cast<CTKapStalAnalEnkSnittView*>(frame->GetActiveSplitter()->GetFormView());
        ASSERT_NE(form, nullptr);
        auto text = [&](int id) { return Control<QLineEdit>(form->GetForm(), id)->text().toStdString(); };
        EXPECT_EQ(text(1232), "4");
        QWidget* box = Control<QWidget>(form->GetForm(), CTKapStalAnalEnkSnittView::effectiveBoxId);
        ASSERT_TRUE(box->isVisible()) << "a set of class 4 shows its effective section";
        EXPECT_EQ(form->GetForm()->findChild<QLabel*>(QStringLiteral("label%1").arg(E::textArea))->text().toStdString(),
                  "Aeff [mm2]");
        EXPECT_NEAR(number(text(E::textWy)), wEff, wEff * 0.001);
        EXPECT_EQ(text(E::textWz), "Ikke aktuelt") << "no moment about z";
        if (c.axial) {
            EXPECT_NEAR(number(text(E::textArea)), aEff, aEff * 0.001);
            EXPECT_NEAR(number(text(E::textENz)), eN, 0.05);
            EXPECT_NEAR(number(text(E::textENy)), 0.0, 0.05);
            EXPECT_NEAR(number(text(1816)), aEff * fy / gammaM0 / 1000, 1.0) << "N_Rd = A_eff f_y / γM0";
            for (int id : {E::textArea, E::textWy, E::textENz})
                shown.push_back(text(id));
            QDir().mkpath(KS_SCREENSHOT_DIR);
            EXPECT_TRUE(form->GetForm()->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/snitra-effective-section.png")));
        } else {
            for (int id : {E::textArea, E::textENy, E::textENz})
                EXPECT_EQ(text(id), "Ikke aktuelt") << "no axial force";
        }
    }

    QDir().mkpath(KS_TEST_OUTPUT_DIR);
    const std::string report = PrintToPdf(frame, KS_TEST_OUTPUT_DIR "/snitra-effective-section.pdf");
    const std::size_t title = report.find("Effektivt tverrsnitt i klasse 4");
    ASSERT_NE(title, std::string::npos);
    const std::string table = report.substr(title, 1500);
    for (const std::string& word : {std::string("Aeff"), std::string("Weff,y"), std::string("eN,z"), std::string("mm2"),
                                    std::string("Ikke aktuelt")})
        EXPECT_NE(table.find(word), std::string::npos) << word;
    for (const std::string& value : shown)
        EXPECT_NE(table.find(value), std::string::npos) << value;
}

// Letters typed into a number field of a form are no number: when the field is left the user reads
// the text as typed, as a table cell says it, and the field keeps its value (45oo is no 45 mm, nor
// 1,o5 a 1,50); nothing is stored. A number typed next is taken without a word.
TEST_F(SnitraWindowTest, LettersTypedIntoAFormFieldAreSaidToBeNoNumberAndTheValueIsKept)
{
    frame->resize(1100, 760);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    auto* document = dynamic_cast<CKsStalanaDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    root = document->GetAnalRoot();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32802)));
    auto* geometry = dynamic_cast<CStalGeometriView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(geometry, nullptr);
    QLineEdit* lky = Control<QLineEdit>(geometry->GetForm(), CStalGeometriView::idLky);
    TypeIntoEdit(lky, QStringLiteral("3000"));
    CStalAnalStavElem* member = root->GetMember();
    ASSERT_EQ(member->GetFieldFloat(CStalStavKsElem::fieldLcrY), 3000.0f);
    const QString lkyShown = lky->text();
    const struct {
        const char* typed;
        const char* message;
    } lengths[] = {
        {"45oo", "Kan ikke konvertere \"45oo\" til et tall.\nUlovlig tegn."},
        {"4x5.5", "Kan ikke konvertere \"4x5.5\" til et tall.\nUlovlig tegn."},
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.typed);
        const std::string undo = document->GetUndoMenuText();
        messages.messages.clear();
        TypeIntoEdit(lky, QString::fromUtf8(c.typed));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(member->GetFieldFloat(CStalStavKsElem::fieldLcrY), 3000.0f);
        EXPECT_EQ(lky->text(), lkyShown);
        EXPECT_EQ(document->GetUndoMenuText(), undo) << "nothing stored";
    }
    messages.messages.clear();
    TypeIntoEdit(lky, QStringLiteral("4500"));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    EXPECT_EQ(member->GetFieldFloat(CStalStavKsElem::fieldLcrY), 4500.0f);

    // gamma M0 in the material form, with a decimal comma and a point.
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32800)));
    auto* material = dynamic_cast<CMatAnalAlfaView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(material, nullptr);
    QLineEdit* gamma = Control<QLineEdit>(material->GetForm(), CMatAnalAlfaView::idGammaM0);
    ASSERT_FALSE(gamma->isReadOnly());
    constexpr int gammaM0 = 4;   // the material's field of gamma M0
    const float gammaBefore = root->GetMaterialRecord()->GetFieldFloat(gammaM0);
    const QString gammaShown = gamma->text();
    for (const char* typed : {"1,o5", "1.o5"}) {
        SCOPED_TRACE(typed);
        messages.messages.clear();
        TypeIntoEdit(gamma, QString::fromUtf8(typed));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Kan ikke konvertere \"" + std::string(typed) + "\" til et tall.\nUlovlig tegn.");
        EXPECT_EQ(root->GetMaterialRecord()->GetFieldFloat(gammaM0), gammaBefore);
        EXPECT_EQ(gamma->text(), gammaShown);
    }
    messages.messages.clear();
    TypeIntoEdit(gamma, QStringLiteral("1,1"));
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    EXPECT_FLOAT_EQ(root->GetMaterialRecord()->GetFieldFloat(gammaM0), 1.1f);
}

// A value typed into a form field and ended with Return is stored there and then, as Tab and
// leaving store it: the record holds it while the focus stays in the field, and Rediger offers to
// take it back as one step ("Angre Skrive data"); Ctrl+Z in the field takes back the store, not
// the keys behind it, and the field shows the value the record holds again.
TEST_F(SnitraWindowTest, ReturnInAFormFieldStoresTheValueAsOneUndoStep)
{
    frame->resize(1100, 760);
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    auto* document = dynamic_cast<CKsStalanaDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    root = document->GetAnalRoot();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32802)));
    auto* geometry = dynamic_cast<CStalGeometriView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(geometry, nullptr);
    CStalAnalStavElem* member = root->GetMember();
    // The Rediger menu's first entry as the opened menu shows it; the menu closed with Escape.
    auto undoText = [&] {
        QMenu* edit = OpenMenu(frame, QStringLiteral("&Rediger"));
        EXPECT_NE(edit, nullptr);
        const QString text = edit ? frame->GetAction(KsMenuCommand::editUndo)->text() : QString();
        if (edit)
            QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        frame->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        // The window system's activation of the frame delivered before the next keys: a focus
        // that leaves and comes back with it stores what the field holds.
        QTest::qWait(50);
        return text.toStdString();
    };
    ASSERT_EQ(undoText(), "Kan ikke Angre\tCtrl+Z");
    const struct {
        int id;
        int field;
        const char* typed;
        float stored;
    } fields[] = {
        {CStalGeometriView::idLength, CStavKsElem::fieldLength, "6000", 6000.0f},
        {CStalGeometriView::idLky, CStalStavKsElem::fieldLcrY, "4500", 4500.0f},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.typed);
        QLineEdit* edit = Control<QLineEdit>(geometry->GetForm(), f.id);
        ASSERT_TRUE(edit->isVisible() && edit->isEnabled());
        const float before = member->GetFieldFloat(f.field);
        const QString shownBefore = edit->text();
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(f.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(member->GetFieldFloat(f.field), f.stored);
        EXPECT_EQ(QApplication::focusWidget(), edit) << "Return keeps the user in the field";
        EXPECT_EQ(undoText(), "Angre Skrive data\tCtrl+Z");
        EXPECT_EQ(member->GetFieldFloat(f.field), f.stored) << "the menu stores nothing more";
        // Ctrl+Z in the field: the store is taken back whole, and with it the one undo step.
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(member->GetFieldFloat(f.field), before);
        EXPECT_EQ(edit->text(), shownBefore);
        EXPECT_EQ(undoText(), "Kan ikke Angre\tCtrl+Z");
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
}

// A double angle made for the design from a delivered angle: with the tables hidden, "Nytt
// vilkårlig Profil" asks the table type ("Doble L-profiler"), the pair's input dialog takes the
// angle clicked in its choice tree with "Bruk denne", and OK makes the pair the section.
// Expected: SCI P363 (Steel Building Design: Design Data), equal angles back to back,
// 2 × 100 × 100 × 10: A 38.3 cm², Iy 354 cm⁴ (within the table's rounding, 0.5 %).
TEST_F(SnitraWindowTest, ADoubleAngleMadeFromADeliveredAngleBecomesTheSection)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    CStalGeometriView* form = ShowGeometryForm();
    ASSERT_NE(form, nullptr);
    CProLibProfil* angle = Row(13, "L100x100x10");
    ASSERT_NE(angle, nullptr);
    QAction* newProfile = nullptr;
    for (QAction* action : form->GetToolBar()->actions())
        if (action->objectName() == "26216")
            newProfile = action;
    ASSERT_NE(newProfile, nullptr);
    ASSERT_TRUE(newProfile->isEnabled());

    app->GetProfileApp().HideProfileTables(true);
    bool tookAngle = false;
    WhenModalShown([&](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "dialog312");
        auto* radio = modal->findChild<QRadioButton*>("radio6");
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->text(), "Doble L-profiler");
        QTest::mouseClick(radio, Qt::LeftButton);
        static_cast<QDialog*>(modal)->accept();
        WhenModalShown([&](QWidget* next) {
            auto* input = dynamic_cast<CStal_DobbL_InputDialog*>(next);
            if (!input) {
                static_cast<QDialog*>(next)->reject();
                return;
            }
            KsAngleChoiceTree* choice = input->GetChoiceTree();
            const KsTreeItem item = ItemOf(*choice, choice->GetRootItem(), angle);
            if (item) {
                for (KsTreeItem p = choice->GetParentItem(item); p; p = choice->GetParentItem(p))
                    choice->expand(choice->GetModel()->IndexOf(p));
                const QModelIndex index = choice->GetModel()->IndexOf(item);
                choice->scrollTo(index);
                QTest::mouseClick(choice->viewport(), Qt::LeftButton, Qt::NoModifier, choice->visualRect(index).center());
                tookAngle = input->GetUseThisButton()->isEnabled();
                QTest::mouseClick(input->GetUseThisButton(), Qt::LeftButton);
            }
            QTest::mouseClick(input->findChild<QPushButton*>("1"), Qt::LeftButton);
            if (input->isVisible())
                input->reject();
        });
    });
    TriggerShown(newProfile);
    QApplication::processEvents();
    EXPECT_TRUE(tookAngle) << "the angle chosen in the dialog's tree";
    CKsRecord* section = root->GetGeometry()->GetProfile();
    ASSERT_NE(section, nullptr);
    EXPECT_NE(dynamic_cast<CStlDobbel_L_Profil*>(section), nullptr);
    EXPECT_EQ(section->GetFieldString(0), "2 * L100x100x10");
    EXPECT_NEAR(section->GetFieldFloat(CStlProfil_L::fieldA) * 1e4, 38.3, 0.2);
    EXPECT_NEAR(section->GetFieldFloat(CStlProfil_L::fieldIy) * 1e8, 354, 1.8);
    app->GetProfileApp().HideProfileTables(false);
    for (CKsStalProfilDoc* table : app->GetProfileApp().GetProfileDocuments())
        table->SetModifiedFlag(false);
}

// The tool bar with a document of IPE 300 open (chosen in the geometry form's choice tree): every
// button shown enabled is pressed as the user presses it, after the frame's own idle update, and
// does what its menu twin does: the dialog it opens (closed unanswered, the twin's the same), the
// data group it shows marked, the profile choice undone and done again. File New goes last and
// makes a second document. Only the help buttons stay off: there is no help file, and the help
// menu's commands are off too.
TEST_F(SnitraWindowTest, EveryToolBarButtonShownEnabledDoesWhatItsMenuTwinDoes)
{
    CKsPrintView::AddPrintCommands(frame);   // as the program's main adds them
    frame->resize(1100, 760);
    frame->show();
    frame->activateWindow();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    ASSERT_NE(app->GetActiveDocument(), nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32802)));
    auto* geometry = dynamic_cast<CStalGeometriView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(geometry, nullptr);
    Click(geometry->GetTree(), FindItem(geometry->GetTree(), "IPE300"), true);
    ASSERT_EQ(Control<QLineEdit>(geometry->GetForm(), CStalGeometriView::idName)->text(), "IPE300");

    std::vector<QAction*> buttons = ToolBarButtons(frame);
    // Undo and redo after the others, File New last.
    auto rank = [](QAction* a) {
        const int command = CommandOf(a);
        return command == 57600 ? 2 : command == 57643 || command == 57644 ? 1 : 0;
    };
    std::stable_sort(buttons.begin(), buttons.end(), [&](QAction* a, QAction* b) { return rank(a) < rank(b); });
    qsizetype windows = 0;
    std::set<int> pressed;
    PressEveryEnabledButton(
        frame, buttons,
        [&](QAction*) {
            windows = frame->GetMdiArea()->subWindowList().size();
        },
        [&](QAction* action, const std::vector<std::string>& dialogs) {
            QApplication::processEvents();
            switch (const int command = CommandOf(action)) {
            case 57608:
                EXPECT_EQ(dialogs, std::vector<std::string>{"QPrintDialog"});
                break;
            case 57609:
                EXPECT_EQ(dialogs, std::vector<std::string>{"QPrintPreviewDialog"});
                break;
            case 57601: case 57603: case 26001: case 26216:
                EXPECT_FALSE(dialogs.empty()) << "a dialog";
                break;
            case 26080:
                // Without a force set there is nothing to check; the menu's own action either way.
                EXPECT_EQ(MenuTwin(frame, command), action);
                break;
            case 57643:
                EXPECT_TRUE(frame->GetAction(KsMenuCommand::editRedo)->isEnabled()) << "undone";
                break;
            case 57644:
                EXPECT_TRUE(frame->GetAction(KsMenuCommand::editUndo)->isEnabled()) << "done again";
                break;
            case 57600:
                EXPECT_EQ(frame->GetMdiArea()->subWindowList().size(), windows + 1) << "a new document";
                break;
            case 32800: case 32802: case 32805: case 32844: case 32824:
                EXPECT_TRUE(action->isChecked()) << "the data group shown";
                break;
            default:
                ADD_FAILURE() << "no check for the button " << command;
            }
        },
        pressed);
    for (QAction* action : ToolBarButtons(frame))
        if (const int command = CommandOf(action); command != 57666 && command != 57669) {
            EXPECT_TRUE(pressed.count(command)) << command << " was never on";
        }
}

// The linear interaction diagram as the user fills the force-set form: IPE 300 S355, L, Lky and
// Lkz 3000 mm, one set N,Ed = -200.0 kN and My,Ed = 100 kNm typed into the force table; in the
// set's form the linear diagram (zero at one end) chosen, only My.v typed ("100,0"), "Beregne
// Cmi". Table B.3 of EN 1993-1-1 for a straight diagram: ψ = 0/100 = 0, C_my = 0.6 + 0.4ψ = 0.60;
// the span moment shown is the mean of the ends, 50. Buckling about z governs, so Annex B raises
// C_my to 0.9 for the interaction, and the member's results show that 0.90: k_yy of Table B.1
// (class 1) by hand from the published constants (A 53.81 cm², I_y 8356 cm⁴, E 210000, γM1 1.05
// of the new document): N_cr,y = π²EI_y/L² = 19243 kN, λ̄_y = √(A f_y/N_cr,y) = 0.3151, curve a:
// χ_y = 0.9740, n_y = 200/(χ_y A f_y/γM1) = 0.1129, k_yy = 0.9 (1 + (λ̄_y − 0.2) n_y) = 0.9117;
// tolerance 0.003. The force set keeps the diagram's 0.60.
TEST_F(SnitraWindowTest, LinearDiagramGivesTheMomentFactorTheRunUses)
{
    frame->resize(1100, 760);
    frame->show();
    frame->activateWindow();
    QApplication::processEvents();
    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    auto* document = dynamic_cast<CKsStalanaDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    root = document->GetAnalRoot();
    const char dec = KsCountry().GetDecimalChar();

    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32802)));
    auto* geometry = dynamic_cast<CStalGeometriView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(geometry, nullptr);
    Click(geometry->GetTree(), FindItem(geometry->GetTree(), "IPE300"), true);
    for (int id : {CStalGeometriView::idLength, CStalGeometriView::idLky, CStalGeometriView::idLkz})
        TypeIntoEdit(Control<QLineEdit>(geometry->GetForm(), id), QStringLiteral("3000"));
    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32800)));
    auto* material = dynamic_cast<CMatAnalAlfaView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(material, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(material->GetGrade(), QStringLiteral("S355")));

    ASSERT_NO_FATAL_FAILURE(TriggerShown(Action(32805)));
    auto* forces = dynamic_cast<CStanalTableView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(forces, nullptr);
    CKsTableWidget* forceTable = forces->GetTable();
    auto columnOf = [forceTable](const QString& head) {
        for (int c = 0; c < forceTable->model()->columnCount(); ++c)
            if (forceTable->model()->headerData(c, Qt::Horizontal).toString().startsWith(head))
                return c + 1;
        return 0;
    };
    const int colN = columnOf(QStringLiteral("N")), colMy = columnOf(QStringLiteral("My"));
    ASSERT_TRUE(colN && colMy);
    TypeInto(forceTable, colN, 1, "-200.0");
    ASSERT_EQ(root->GetSectionForceList()->GetCount(), 1);
    EditListCell(forceTable, colMy, 1, "100");
    auto* set = dynamic_cast<CStalAnalKapSnittRec*>(root->GetSectionForceList()->GetRecord(0));
    ASSERT_NE(set, nullptr);

    // The set's form from its item in the tree.
    const KsTreeItem item = KsTreeFind::ItemByText(*Tree(), "Snittkrefter : 1");
    ASSERT_NE(item, 0u);
    Click(Tree(), item);
    auto* form = dynamic_cast<CTKapStalAnalEnkKreftView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    auto* linear = Control<QRadioButton>(form->GetForm(), 2122);
    ASSERT_TRUE(linear && linear->isVisible() && linear->isEnabled());
    QTest::mouseClick(linear, Qt::LeftButton, Qt::NoModifier, QPoint(8, linear->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(linear->isChecked());
    TypeIntoEdit(Control<QLineEdit>(form->GetForm(), 1920), QStringLiteral("100,0"));
    EXPECT_EQ(Control<QLineEdit>(form->GetForm(), 1924)->text().toStdString(), std::string("50") + dec + "0")
        << "the span moment of the straight diagram";
    auto* compute = Control<QPushButton>(form->GetForm(), CTKapStalAnalEnkKreftView::idComputeCmi);
    ASSERT_TRUE(compute && compute->isVisible() && compute->isEnabled());
    QTest::mouseClick(compute, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Control<QLineEdit>(form->GetForm(), 2508)->text().toStdString(), std::string("0") + dec + "60");

    WhenModalShown([](QWidget* dialog) { QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_EQ(document->GetCalcState() & 1, 1) << (messages.messages.empty() ? "" : messages.messages.back().text);
    CKsRecord* result = root->GetMemberResultList()->GetRecord(0);
    ASSERT_NE(result, nullptr);
    ASSERT_LT(result->GetFieldFloat(CStalKapStavResult::fieldChiZ), result->GetFieldFloat(CStalKapStavResult::fieldChiY))
        << "buckling about z governs";
    EXPECT_NEAR(result->GetFieldFloat(65), 0.9117, 0.003) << "k_yy";

    // The member's results on screen show the C_my the interaction took.
    const KsTreeItem checks = KsTreeFind::ItemByText(*Tree(), "Knekkingskontroll");
    ASSERT_NE(checks, 0u);
    const KsTreeItem member = KsTreeFind::ByText(*Tree(), Tree()->GetChildItem(checks), "Snittkrefter : 1");
    ASSERT_NE(member, 0u);
    Click(Tree(), member);
    auto* memberView = dynamic_cast<CTKapStalAnalEnkStavView*>(frame->GetActiveSplitter()->GetFormView());
    ASSERT_NE(memberView, nullptr);
    QApplication::processEvents();
    auto* usedCmy = Control<QLineEdit>(memberView->GetForm(), 2508);
    ASSERT_TRUE(usedCmy && usedCmy->isVisible());
    EXPECT_EQ(usedCmy->text().toStdString(), std::string("0") + dec + "90");
    EXPECT_EQ(set->GetMomentFactors()->GetFieldFloat(CStaalKapStavEuroRec::fieldCmy), 0.6f) << "the set keeps its own";
    // Every text of the member's form whole, the formula's name too (it showed "llegg B i EN 1993-1-1").
    EXPECT_EQ(Control<QLineEdit>(memberView->GetForm(), 1956)->text().toStdString(), "Cm etter tillegg B i EN 1993-1-1");
    const std::vector<KsCutText> cut = KsCutTexts(memberView->GetForm(), false);
    EXPECT_TRUE(cut.empty()) << KsDescribe(cut);
}

// Beregning in a new document, where nothing is given yet: every reason the run cannot start is
// said at once in one box, the settings dialog does not open, and the status line says the run
// did not take place (it kept the text from before).
TEST_F(SnitraWindowTest, ARunOfAnEmptyDocumentSaysWhyInOneBoxAndOnTheStatusLine)
{
    CKsStalanaDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    frame->resize(1100, 760);
    frame->show();
    bool dialog = false;
    app->SetCalcDialogHook([&](QDialog& shown) {
        dialog = true;
        shown.reject();
    });
    messages.messages.clear();
    messages.statusTexts.clear();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::calculate)));
    EXPECT_FALSE(dialog);
    const char* const reasons[] = {
        "Du har ikke valgt noen stålprofil til tverrsnittet",
        "Du har ikke gitt inn noen snittkrefter.",
        "Knekking om horisontal akse er valgt, men knekklengden Lky er 0.",
        "Knekking om vertikal akse er valgt, men knekklengden Lkz er 0.",
        "Vipping er valgt, men vippelengden Llt er 0.",
        "Torsjonsknekking er valgt, men knekklengden Lkt er 0.",
    };
    std::string box;
    for (const char* reason : reasons)
        box += (box.empty() ? "" : "\n") + std::string(reason);
    ASSERT_EQ(messages.messages.size(), 1u) << "one box";
    EXPECT_EQ(messages.messages.front().text, box);
    EXPECT_EQ(messages.statusTexts, std::vector<std::string>{"Beregningen ble avbrutt."});
    EXPECT_EQ(document->GetCalcState(), 0);
}
