#include "GrafikkFargerDialog.h"
#include "MenuClicks.h"
#include "GuiFixture.h"
#include "KsClipboard.h"

#include "KjoringRecord.h"
#include "KsCalcGuard.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsMDIFrameWnd.h"
#include "KsProgramMain.h"
#include "KsStringTable.h"
#include "KsSettingsFiles.h"
#include "KsShellOpen.h"
#include "KsUserInterface.h"
#include "KsWinApp.h"
#include "CommandStatePath.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocalSocket>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QWindow>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QApplication>

#include <gtest/gtest-spi.h>

#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <future>

namespace fs = std::filesystem;

namespace {
class TestApp : public CTovWinApp {
public:
    TestApp() : CTovWinApp(23, 2, CKsWinApp::fieldPrompts) { SetProgramVersion(623); }
    std::string GetProgramName() const override { return "Vertra"; }
};

class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-shell-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        KsProgramInfo::Running().moduleId = 23;
        KsProgramInfo::Running().standard = 2;
    }
    void TearDown() override
    {
        app.reset();
        scope.reset();
        fs::remove_all(dir);
    }
    // A saved document of the program at a path of the test's folder.
    std::string SavedDocument(const std::string& name, const std::string& comment)
    {
        CTovDocument d;
        auto* root = new CKjoringRecord;
        d.SetRootRecord(root);
        root->CreateSubLists();
        d.OnNewDocument();
        d.SetComment(comment.c_str());
        std::string path = dir + "/" + name;
        EXPECT_TRUE(d.OnSaveDocument(path));
        return path;
    }
    TestApp& Start(const std::vector<std::string>& commandLine)
    {
        app = std::make_unique<TestApp>();
        EXPECT_TRUE(app->Startup(commandLine));
        return *app;
    }

    std::string dir;
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    std::unique_ptr<TestApp> app;
};
}

TEST_F(AppShellTest, StartupOpensTheFileOfTheCommandLineQuotedOrNot)
{
    std::string path = SavedDocument("med blank.ksn", "hei");
    for (std::string argument : {path, "\"" + path + "\""}) {
        SCOPED_TRACE(argument);
        // The whole command line is one file name, blanks included.
        auto cut = argument.find(' ');
        TestApp& shell = Start({argument.substr(0, cut), argument.substr(cut + 1)});
        CTovDocument* document = shell.GetActiveDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetComment(), "hei");
        EXPECT_EQ(document->GetTitle(), "med blank.ksn");
        EXPECT_EQ(shell.GetRecentFiles()[0], path);
        EXPECT_TRUE(messages.messages.empty());
        app.reset();
    }
}

TEST_F(AppShellTest, ABrokenFileIsReportedAndStartupGoesOn)
{
    std::string path = dir + "/broken.ksn";
    std::ofstream(path) << "not a document";
    TestApp& shell = Start({path});
    EXPECT_EQ(shell.GetActiveDocument(), nullptr);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Filen \"broken.ksn\" kan ikke åpnes: den er ikke et dokument lagret av Vertra, Lastra eller Snitra (en K-LARO-fil).");
    ASSERT_NE(shell.GetMainFrame(), nullptr);
    EXPECT_TRUE(shell.GetMainFrame()->isVisible());
}

TEST_F(AppShellTest, RecentFilesAreKeptPackedAndShownInTheMenu)
{
    std::string a = SavedDocument("a.ksn", ""), b = SavedDocument("b.ksn", "");
    {
        CAppUserFile user;
        KsSettingsFiles::Profile::SetApplicationKey("Software\\Orvik\\KLARO\\Lerkan\\Vertra");
        user.WriteRecentFile(0, dir + "/gone.ksn");
        user.WriteRecentFile(1, a);
        user.WriteRecentFile(2, "");
        user.WriteRecentFile(3, b);
    }
    TestApp& shell = Start({});
    // The missing file is dropped and the rest move up; the most recent one is opened.
    EXPECT_EQ(shell.GetRecentFiles()[0], a);
    EXPECT_EQ(shell.GetRecentFiles()[1], b);
    EXPECT_EQ(shell.GetRecentFiles()[2], "");
    ASSERT_NE(shell.GetActiveDocument(), nullptr);
    EXPECT_EQ(shell.GetActiveDocument()->GetPathName(), a);
    EXPECT_EQ(shell.RecentFileMenuTexts(), (std::vector<std::string>{"&1 " + a, "&2 " + b}));
    // A file of the current folder is shown by its name alone.
    QString previous = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir));
    EXPECT_EQ(shell.RecentFileMenuTexts(), (std::vector<std::string>{"&1 a.ksn", "&2 b.ksn"}));
    QDir::setCurrent(previous);
    shell.AddToRecentFileList(b);
    EXPECT_EQ(shell.GetRecentFiles()[0], b);
    EXPECT_EQ(shell.GetRecentFiles()[1], a);
    // They are written at exit.
    shell.ExitInstance();
    CAppUserFile user;
    EXPECT_EQ(user.GetRecentFile(0), b);
    EXPECT_EQ(user.GetRecentFile(2), "");
}

TEST_F(AppShellTest, UserSettingsReadersOfHigherLayersRunAtStartup)
{
    {
        CAppUserFile user;
        KsSettingsFiles::Profile::SetApplicationKey("Software\\Orvik\\KLARO\\Lerkan\\Vertra");
        user.WriteString("Oppsett", "Mellomfil", "2,4096");
    }
    app = std::make_unique<TestApp>();
    int mode = -1, size = -1, calls = 0;
    app->AddUserSettingsReader([&](CAppUserFile& user) {
        ++calls;
        mode = user.GetIntermediateFileMode(size);
    });
    ASSERT_TRUE(app->Startup({}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(size, 4096);
}

TEST_F(AppShellTest, PlacementRestoreRule)
{
    struct Row {
        const char* name;
        int showCmd;
        int flags;
        int start;
        int expected;
    } rows[] = {
        {"minimised, was maximised: maximised", 2, 2, 1, 3},
        {"minimised: restored", 2, 0, 1, 1},
        {"minimised by another command: restored", 6, 0, 1, 1},
        {"maximised stays maximised", 3, 0, 1, 3},
        {"a start command other than normal wins", 3, 0, 7, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KsWindowPlacement p;
        p.showCmd = row.showCmd;
        p.flags = row.flags;
        EXPECT_EQ(CKsMDIFrameWnd::ShowCommandOf(p, row.start), row.expected);
    }
    // A saved placement is applied when the main frame is made; ten numbers restore nothing.
    KsSettingsFiles::Profile::SetApplicationKey("Software\\Orvik\\KLARO\\Lerkan\\Vertra");
    CAppUserFile user;
    user.CKsIniFile::WriteString("Oppsett", "Vindu", "44,0,1,-1,-1,-1,-1,40,30,840,630");
    TestApp& shell = Start({});
    EXPECT_EQ(shell.GetMainFrame()->geometry().size(), QSize(800, 600));
    shell.GetMainFrame()->close();
    EXPECT_EQ(user.ReadWindowSetting()->ToText().substr(0, 5), "44,0,");
}

// A placement from another screen or a damaged file: the main window comes up whole on the
// screen, whatever the numbers, and no arithmetic on them overflows.
TEST_F(AppShellTest, ASavedPlacementIsBoundedAndKeptOnTheScreen)
{
    struct Row {
        const char* name;
        const char* value;
        QRect expected;   // on the offscreen screen, at least 800 x 600
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.topLeft(), QPoint(0, 0));
    const Row rows[] = {
        {"inside stays", "44,0,1,-1,-1,-1,-1,40,30,440,330", QRect(40, 30, 400, 300)},
        {"off to the right comes back", "44,0,1,-1,-1,-1,-1,5000,30,5400,330",
         QRect(screen.width() - 400, 30, 400, 300)},
        {"above and left comes back", "44,0,1,-1,-1,-1,-1,-900,-700,-500,-400", QRect(0, 0, 400, 300)},
        {"the whole int range", "44,0,1,-1,-1,-1,-1,-2147483648,-2147483648,2147483647,2147483647",
         QRect(0, 0, screen.width(), screen.height())},
        {"inverted is made usable", "44,0,1,-1,-1,-1,-1,300,300,100,100", QRect(300, 300, 100, 100)},
    };
    KsSettingsFiles::Profile::SetApplicationKey("Software\\Orvik\\KLARO\\Lerkan\\Vertra");
    CAppUserFile user;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(user.CKsIniFile::WriteString("Oppsett", "Vindu", row.value));
        KsWindowPlacement placement = *user.ReadWindowSetting();
        EXPECT_EQ(CKsMDIFrameWnd::PlacedOnScreen(placement), row.expected);
    }
    ASSERT_TRUE(user.CKsIniFile::WriteString("Oppsett", "Vindu", rows[1].value));
    TestApp& shell = Start({});
    EXPECT_EQ(shell.GetMainFrame()->geometry(), rows[1].expected) << "the frame is placed so";
}

TEST_F(AppShellTest, NewDocumentsAreNumberedAndTheMainWindowIsPictured)
{
    TestApp& shell = Start({});
    shell.OnFileNew();
    shell.OnFileNew();
    auto frames = shell.GetMainFrame()->GetMdiArea()->subWindowList();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0]->windowTitle(), "ksdok1");
    EXPECT_EQ(frames[1]->windowTitle(), "ksdok2");
    EXPECT_EQ(shell.GetFilterName(false), "Dokument (*.ks?)");
    EXPECT_EQ(shell.GetFilterName(true), "Dokument (*.ksn)");
    EXPECT_EQ(ModuleExtensionChar(40), ".ks");
    EXPECT_EQ(ModuleExtensionChar(5), ".ks5");
    // A picture of the started program for a person to look at (not checked).
    fs::create_directories(KS_SCREENSHOT_DIR);
    shell.GetMainFrame()->grab().save(QString(KS_SCREENSHOT_DIR) + "/vertra-main.png");
}

namespace {
QAction* g_underDialog = nullptr;
void TriggerUnderDialog() { TriggerShown(g_underDialog); }
}

// No user gives a command whose window lies under an open application-modal dialog: the tests'
// TriggerShown fails there, through the menu bar and through a tool bar's button, and nothing runs.
TEST_F(AppShellTest, TriggerShownFailsUnderAnApplicationModalDialog)
{
    TestApp& shell = Start({});
    CKsMDIFrameWnd* frame = shell.GetMainFrame();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    int runs = 0;
    QAction* button = frame->findChild<QToolBar*>()->addAction(QStringLiteral("Knapp"), [&runs] { ++runs; });
    QDialog dialog(frame);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeModalWidget() == &dialog; }));
    for (QAction* action : {frame->GetAction(KsMenuCommand::fileNew), button}) {
        SCOPED_TRACE(action->text().toStdString());
        g_underDialog = action;
        EXPECT_FATAL_FAILURE(TriggerUnderDialog(), "given under the open dialog");
    }
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(frame->GetMdiArea()->subWindowList().isEmpty()) << "no document made";
    dialog.close();
    ASSERT_NO_FATAL_FAILURE(TriggerShown(button));
    EXPECT_EQ(runs, 1) << "the button once the dialog is closed";
}

TEST_F(AppShellTest, DuringACalculationOnlyTheDialogTakesInput)
{
    TestApp& shell = Start({});
    QWidget* main = shell.GetMainFrame();
    QWidget dialog;
    auto* button = new QWidget(&dialog);
    KsCalcEventFilter filter(&dialog);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCloseEvent close;
    QEvent paint(QEvent::Paint), drop(QEvent::Drop), quit(QEvent::Quit), deferred(QEvent::DeferredDelete);
    EXPECT_FALSE(filter.Allows(main, &key));
    EXPECT_FALSE(filter.Allows(main, &close));
    EXPECT_FALSE(filter.Allows(main, &drop));
    EXPECT_FALSE(filter.Allows(qApp, &quit));
    EXPECT_FALSE(filter.Allows(main, &deferred));
    EXPECT_TRUE(filter.Allows(main, &paint)) << "painting stays live";
    EXPECT_TRUE(filter.Allows(button, &key)) << "the dialog's cancel button";
    EXPECT_TRUE(filter.Allows(&dialog, &close));
    // Only the kinds of event the calculation allows reach other windows: what is not display
    // (timers, queued calls, events of kinds nobody named) waits or goes.
    QEvent timer(QEvent::Timer), queued(QEvent::MetaCall), custom(QEvent::Type(QEvent::User + 7));
    QEvent title(QEvent::WindowTitleChange), layout(QEvent::LayoutRequest);
    for (QEvent* refused : {&timer, &queued, &custom})
        EXPECT_FALSE(filter.Allows(main, refused)) << refused->type();
    for (QEvent* allowed : {&title, &layout})
        EXPECT_TRUE(filter.Allows(main, allowed)) << allowed->type();
    // Input arrives first at the top-level window the window system knows; the dialog's own
    // takes it, so do the windows the dialog raises (its question before cancelling).
    dialog.show();
    QMessageBox question(&dialog);
    question.show();
    ASSERT_NE(dialog.windowHandle(), nullptr);
    ASSERT_NE(question.windowHandle(), nullptr);
    EXPECT_TRUE(filter.Allows(dialog.windowHandle(), &key));
    EXPECT_TRUE(filter.Allows(question.windowHandle(), &key));
    EXPECT_TRUE(filter.Allows(&question, &timer));
    EXPECT_FALSE(filter.Allows(main->windowHandle(), &key));
    // A close of the main window is refused while the calculation runs.
    QApplication::sendEvent(main, &close);
    EXPECT_TRUE(main->isVisible());
}


// An animation started while a calculation runs (a dock or tool bar laid out anew) runs to its end
// once the run is over: Qt starts its animations by one queued call behind a flag, and the run's
// filter that took it away stopped every later animation of the program (the tool bar's "»" and
// a floated bar's docking run by them).
TEST_F(AppShellTest, AnAnimationStartedDuringACalculationRunsToItsEnd)
{
    QWidget dialog, moved;
    moved.setGeometry(0, 0, 10, 10);
    auto* animation = new QPropertyAnimation(&moved, "geometry", &moved);
    animation->setDuration(20);
    animation->setEndValue(QRect(0, 0, 100, 100));
    {
        KsCalcEventFilter filter(&dialog);
        animation->start();
        QTest::qWait(50);
    }
    EXPECT_TRUE(QTest::qWaitFor([animation] { return animation->state() == QAbstractAnimation::Stopped; }));
    EXPECT_EQ(moved.geometry(), QRect(0, 0, 100, 100));
}

TEST_F(AppShellTest, SavingAnUntitledDocumentOnCloseGoesThroughSaveAs)
{
    TestApp& shell = Start({});
    shell.OnFileNew();
    QMdiArea* area = shell.GetMainFrame()->GetMdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* frame = area->subWindowList().front();
    CTovDocument* document = shell.GetActiveDocument();
    document->SetModifiedFlag(true);

    // Yes, then Save As cancelled: nothing is saved and the window stays.
    messages.answers = {KsMb::idYes};
    QStringList texts;
    AnswerFileDialog("", &texts);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Vil du lagre endringene i ksdok1?");
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(texts, (QStringList{"Lagre som", "Søk i:", "Filnavn:", "Filtype:", "&Lagre", "Avbryt"}));

    // Yes, then a name: saved there, and the window closes.
    const std::string path = dir + "/bjelke.ksn";
    messages.answers = {KsMb::idYes};
    AnswerFileDialog(path);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // Save As on an open window: the window shows the new name.
    shell.OnFileNew();
    const std::string other = dir + "/andre.ksn";
    AnswerFileDialog(other);
    ASSERT_TRUE(shell.OnFileSaveAs(shell.GetActiveDocument()));
    EXPECT_EQ(area->subWindowList().front()->windowTitle(), "andre.ksn");
    auto* view = area->subWindowList().front()->findChild<QLabel*>("documentView");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->text().contains(QString::fromStdString(other)));
}

TEST_F(AppShellTest, OpeningAFileThatIsOpenActivatesItsWindow)
{
    const std::string a = SavedDocument("a.ksn", "først"), b = SavedDocument("b.ksn", "");
    TestApp& shell = Start({a});
    QMdiArea* area = shell.GetMainFrame()->GetMdiArea();
    CTovDocument* first = shell.GetActiveDocument();
    ASSERT_NE(first, nullptr);
    shell.OpenDocumentFile(b);
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_NE(shell.GetActiveDocument(), first);
    // The same file written another way, and quoted as from a command line.
    for (const std::string& again : {dir + "/./a.ksn", "\"" + a + "\""}) {
        SCOPED_TRACE(again);
        shell.OpenDocumentFile(b);
        EXPECT_EQ(shell.OpenDocumentFile(again), first);
        EXPECT_EQ(area->subWindowList().size(), 2) << "no second copy";
        EXPECT_EQ(shell.GetActiveDocument(), first);
    }
    EXPECT_TRUE(messages.messages.empty());
}

// A document handed over the program's socket by a second process of it opens as File Open opens
// it: a document in a window of its own, answered 1; a file that is no document with File Open's
// message, answered 0; anything but one absolute path is refused unread and opens nothing.
TEST_F(AppShellTest, APathHandedByAnotherProcessOpensAsFileOpenWould)
{
    const std::string document = SavedDocument("levert.ksn", "levert");
    const std::string text = dir + "/tekst.ksn";
    std::ofstream(text) << "bare tekst\n";
    TestApp& shell = Start({});
    const QString socketPath = QString::fromStdString(dir + "/program.sock");
    std::unique_ptr<KsShellOpenServer> server = KsListenForShellOpen(shell, socketPath);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(KsListenForShellOpen(shell, socketPath), nullptr) << "one listener per socket";

    const QByteArray end(1, '\0');
    struct Row {
        const char* name;
        QByteArray message;
        QByteArray answer;  // empty: the connection closed unanswered
        std::size_t documents;
        const char* shown;  // the message the user sees, if any
    } rows[] = {
        {"a document", QByteArray::fromStdString(document) + end, "1\n", 1, nullptr},
        {"the same again: its window comes forward", QByteArray::fromStdString(document) + end, "1\n", 1, nullptr},
        {"a text file named as a document", QByteArray::fromStdString(text) + end, "0\n", 1,
         "Filen \"tekst.ksn\" kan ikke åpnes: den er ikke et dokument lagret av Vertra, Lastra eller Snitra (en K-LARO-fil)."},
        {"a relative path", "levert.ksn" + end, "", 1, nullptr},
        {"more after the path", QByteArray::fromStdString(document) + end + "x.ksn" + end, "", 1, nullptr},
        {"no end within the limit", QByteArray(KsShellOpenServer::maxMessage + 10, '/'), "", 1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        QLocalSocket client;
        client.connectToServer(socketPath);
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QLocalSocket::ConnectedState; }, 10000));
        client.write(row.message);
        client.flush();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return client.canReadLine() || client.state() == QLocalSocket::UnconnectedState; }, 30000));
        EXPECT_EQ(client.readLine(), row.answer);
        EXPECT_EQ(shell.GetFirstTemplate()->GetDocuments().size(), row.documents);
        if (row.shown) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, row.shown);
        } else {
            EXPECT_TRUE(messages.messages.empty());
        }
    }
    ASSERT_NE(shell.GetActiveDocument(), nullptr);
    EXPECT_EQ(shell.GetActiveDocument()->GetComment(), "levert");
    EXPECT_TRUE(shell.GetMainFrame()->isVisible());

    // No program listens on a socket nobody made: the second process opens the document itself.
    EXPECT_EQ(KsHandToRunningProgram(QString::fromStdString(dir + "/ingen.sock"), document), KsHandOver::noProgram);
}

// Any name the file system allows goes over to the running program as it is: one with a line end
// in it opens that file and not the one its first line names, and one that is not UTF-8 opens too;
// a second look at each brings its window forward rather than another document's.
TEST_F(AppShellTest, AnyFileNameIsHandedOverWhole)
{
    // The file that the first line of one name names exists: a name cut at its line end opens it.
    SavedDocument("a", "avkuttet");
    const std::string withLineEnd = SavedDocument("a\nb.ksn", "linjeskift");
    const std::string notUtf8 = SavedDocument("\xff\xfe.ksn", "ikke utf-8");
    const std::string notUtf8Too = SavedDocument("\xfe\xff.ksn", "ikke utf-8 heller");
    TestApp& shell = Start({});
    const QString socketPath = QString::fromStdString(dir + "/program.sock");
    std::unique_ptr<KsShellOpenServer> server = KsListenForShellOpen(shell, socketPath);
    ASSERT_NE(server, nullptr);
    const auto handOver = [&](const std::string& file) {
        // The second process waits for the answer: here on a thread of its own while this one
        // runs the program's events.
        std::future<KsHandOver> answer =
            std::async(std::launch::async, [&] { return KsHandToRunningProgram(socketPath, file); });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
        return answer.get();
    };
    struct Row {
        const char* name;
        std::string file;
        const char* comment;
        std::size_t documents;
    } rows[] = {
        {"a line end in the name", withLineEnd, "linjeskift", 1},
        {"a name that is not UTF-8", notUtf8, "ikke utf-8", 2},
        {"another such name", notUtf8Too, "ikke utf-8 heller", 3},
        {"the first again", notUtf8, "ikke utf-8", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(handOver(row.file), KsHandOver::opened);
        EXPECT_EQ(shell.GetFirstTemplate()->GetDocuments().size(), row.documents);
        ASSERT_NE(shell.GetActiveDocument(), nullptr);
        EXPECT_EQ(shell.GetActiveDocument()->GetComment(), row.comment);
        EXPECT_EQ(shell.GetActiveDocument()->GetPathName(), row.file);
    }
    EXPECT_TRUE(messages.messages.empty());
}

// Each program names itself in its main window and About box, and its About box says what that
// program does.
TEST_F(AppShellTest, EachProgramNamesAndDescribesItself)
{
    struct Row {
        int moduleId;
        const char* name;
        const char* says;   // a part of the description that only this program's has
    } rows[] = {
        {23, "Vertra", "stålbjelke eller -søyle"},
        {22, "Lastra", "forenklet analyse"},
        {21, "Snitra", "uten statisk analyse"},
    };
    std::set<std::string> descriptions;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const KsFamilyProgram* program = KsFindFamilyProgram(row.moduleId);
        ASSERT_NE(program, nullptr);
        KsProgramInfo::Running().moduleId = row.moduleId;
        std::unique_ptr<CTovWinApp> shell = KsMakeFamilyApp(*program);
        ASSERT_TRUE(shell->Startup({}));
        EXPECT_EQ(shell->GetMainFrame()->windowTitle().toStdString(), row.name);

        std::map<int, std::string> about;
        std::string caption;
        WhenModalShown([&](QWidget* dialog) {
            caption = dialog->windowTitle().toStdString();
            for (int id : {23154, 23155, 23156})
                if (auto* label = Control<QLabel>(dialog, id))
                    about[id] = label->text().toStdString();
            dialog->close();
        });
        shell->OnAbout();
        EXPECT_EQ(caption, std::string("Om ") + row.name);
        EXPECT_EQ(about[23154], std::string(row.name) + " versjon 623");
        EXPECT_NE(about[23155].find(row.says), std::string::npos) << about[23155];
        EXPECT_EQ(about[23156], "Modul nummer " + std::to_string(row.moduleId));
        descriptions.insert(about[23155]);
        shell.reset();
        KsStringTable::ClearProgramTexts();
    }
    EXPECT_EQ(descriptions.size(), 3u);
    KsProgramInfo::Running().moduleId = 23;
}

namespace {
class PostedLog : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
    {
        heard.push_back(message);
        return 0;
    }
    std::vector<KsViewMsg> heard;
};
}

// The program's event loop delivers a posted message once it has finished what it is doing.
TEST_F(AppShellTest, APostedMessageArrivesFromTheEventLoop)
{
    Start({});
    PostedLog tree;
    KsPostViewMessage(&tree, KsViewMsg::selectTreeNode, 0, 0);
    EXPECT_TRUE(tree.heard.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.heard, std::vector<KsViewMsg>{KsViewMsg::selectTreeNode});
    KsForgetPostedMessages(&tree);
}

namespace {
// A program with three drawing colours named by the first three report-font texts.
class ColourApp : public TestApp {
public:
    ColourApp() { SetColorTable(3, 27312); }
    unsigned GetDefaultColor(int index) const override { return 0x10 * static_cast<unsigned>(index + 1); }
};
}

TEST_F(AppShellTest, StartupRegistersTheDrawViewClipboardFormat)
{
    Start({});
    EXPECT_NE(app->GetDrawViewFormat(), 0);
    EXPECT_EQ(KsClipboard::FindFormat("TOVW DrawView"), app->GetDrawViewFormat());
    EXPECT_NE(app->GetDrawViewFormat(), app->GetDataGroupFormat());
}

// "Grafikk farger": Avbryt keeps the table and saves nothing, OK takes and saves the edited
// colour; after either every view of the first template's documents hears 32789.
TEST_F(AppShellTest, ColoursDialogEditsTheTableAndEveryViewHearsOfItAfterOkAndCancel)
{
    auto colours = std::make_unique<ColourApp>();
    ASSERT_TRUE(colours->Startup({}));
    ColourApp& shell = *colours;
    // No colour saved by an earlier run: the table is the program's defaults.
    auto forgetSaved = [&shell] {
        for (int i = 0; i < 3; ++i)
            shell.GetUserFile().DeleteValue("Oppsett", CKsIniFile::MakeNumberedKey("Farge", i, false));
    };
    forgetSaved();
    shell.SetColors({});
    shell.LoadColors();
    const std::vector<unsigned> defaults = {0x10, 0x20, 0x30};
    ASSERT_EQ(shell.GetColors(), defaults);
    shell.OnFileNew();
    ASSERT_EQ(shell.GetFirstTemplate()->GetDocuments().size(), 1u);
    PostedLog view;
    shell.GetFirstTemplate()->GetDocuments().front()->AddView(&view);

    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Avbryt");
        std::vector<std::string> names;
        std::vector<unsigned> working;
        WhenModalShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<CGrafikkFargerDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < dialog->GetList()->count(); ++i)
                names.push_back(dialog->GetList()->item(i)->text().toStdString());
            dialog->colourDialog = [](QWidget*, unsigned& rgb) {
                rgb = 0x123456;
                return true;
            };
            dialog->GetList()->setCurrentRow(1);
            Control<QPushButton>(dialog, 23186)->click();
            working = dialog->GetWorkingColours();
            Control<QPushButton>(dialog, ok ? 1 : 2)->click();
        });
        shell.OnColours();
        EXPECT_EQ(names, (std::vector<std::string>{"Firmanavn", "Adresse", "Prosjekt- og dokumentavhengig overskrift"}));
        EXPECT_EQ(working, (std::vector<unsigned>{0x10, 0x123456, 0x30}));
        EXPECT_EQ(shell.GetColors(), ok ? working : defaults);
        EXPECT_EQ(shell.GetUserFile().GetColor(1, -1), ok ? 0x123456 : -1);
        EXPECT_EQ(std::count(view.heard.begin(), view.heard.end(), KsViewMsg::colorTableChanged), ok ? 2 : 1);
    }
    shell.GetFirstTemplate()->GetDocuments().front()->RemoveView(&view);
    forgetSaved();
}

TEST_F(AppShellTest, ColoursDialogOfAProgramWithoutColoursIsEmptyAndSavesNothing)
{
    Start({});
    auto saved = [this] {
        std::vector<int> entries;
        for (int i = 0; i < 4; ++i)
            entries.push_back(app->GetUserFile().GetColor(i, -1));
        return entries;
    };
    const std::vector<int> before = saved();
    CGrafikkFargerDialog dialog(app.get());
    EXPECT_EQ(dialog.windowTitle(), "Grafikk farger");
    EXPECT_EQ(dialog.GetList()->count(), 0);
    dialog.OnEdit();
    dialog.accept();
    EXPECT_TRUE(app->GetColors().empty());
    EXPECT_EQ(saved(), before);
}

// A command's status tip, as a menu item under the mouse sends it to the main window, shows its
// prompt without the access-key marks.
TEST_F(AppShellTest, StatusTipsShowWithoutAccessKeyMarks)
{
    TestApp& shell = Start({});
    CKsMDIFrameWnd* frame = shell.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    const struct {
        const char* tip;
        const char* shown;
    } cases[] = {
        {"&Statikk", "Statikk"},
        {"Lagre && lukk", "Lagre & lukk"},
        {"&Ny\nNytt dokument", "Ny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        QStatusTipEvent tip(QString::fromUtf8(c.tip));
        QApplication::sendEvent(frame, &tip);
        EXPECT_EQ(frame->GetStatusBar()->currentMessage().toStdString(), c.shown);
    }
}

// The file dialogs start in the user's documents folder, not in the program's working directory,
// with a suggested name put there. (The folder last used is shown by the printed PDF's test.)
TEST_F(AppShellTest, FileDialogsStartInTheDocumentsFolder)
{
    const std::string documents = dir + "/Dokumenter";
    fs::create_directories(documents);
    fs::create_directories(dir + "/config");
    std::ofstream(dir + "/config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << documents << "\"\n";
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = old ? old : "";
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);

    struct Seen {
        QString folder, name;
    };
    auto ask = [](bool save, const QString& suggested, Seen& seen) {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                    poll.stop();
                    seen.folder = dialog->directory().absolutePath();
                    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    seen.name = name ? name->text() : QString();
                    dialog->reject();
                    return;
                }
        });
        poll.start(10);
        return KsAskFileName(nullptr, save, suggested, QStringLiteral("Alle filer (*)"));
    };
    Seen opening, saving;
    EXPECT_TRUE(ask(false, QString(), opening).isEmpty());
    EXPECT_EQ(opening.folder.toStdString(), documents);
    ask(true, QStringLiteral("Bjelke1"), saving);
    EXPECT_EQ(saving.folder.toStdString(), documents);
    EXPECT_EQ(saving.name, QStringLiteral("Bjelke1"));

    if (savedXdg.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

// A document shown in two frames numbers their titles; with one frame left the title is the name.
TEST_F(AppShellTest, TwoFramesOfOneDocumentAreNumberedInTheirTitles)
{
    TestApp& shell = Start({SavedDocument("bjelke.ks3", "")});
    CTovDocument* document = shell.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    CKsMDIFrameWnd* main = shell.GetMainFrame();
    const QString name = QString::fromStdString(document->GetTitle());
    ASSERT_EQ(shell.FramesOf(document).size(), 1u);
    EXPECT_EQ(shell.FramesOf(document).front()->windowTitle(), name);
    CKsMDIChildWnd* second = main->AddDocumentFrame(document, new QLabel);
    const std::vector<CKsMDIChildWnd*> frames = shell.FramesOf(document);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0]->windowTitle(), name + ":1");
    EXPECT_EQ(frames[1]->windowTitle(), name + ":2");
    EXPECT_EQ(second, frames[1]);
    EXPECT_EQ(name.toStdString(), "bjelke.ks3");
}

// "&Overlappet" moves the windows a title bar apart and keeps each one's size; it is off while
// the active window is maximised.
TEST_F(AppShellTest, CascadeKeepsTheWindowsSizes)
{
    TestApp& shell = Start({SavedDocument("en.ks3", "")});
    CKsMDIFrameWnd* main = shell.GetMainFrame();
    main->resize(1000, 700);
    main->show();
    QApplication::processEvents();
    ASSERT_NE(DropFileOn(main, shell, SavedDocument("to.ks3", "")), nullptr);
    const QList<QMdiSubWindow*> windows = main->GetMdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 2);
    // The user's own sizes.
    windows[0]->setGeometry(300, 200, 420, 310);
    windows[1]->setGeometry(10, 400, 350, 220);
    QApplication::processEvents();

    QAction* cascade = main->GetAction(KsMenuCommand::windowCascade);
    ASSERT_TRUE(cascade && cascade->isEnabled());
    TriggerShown(cascade);
    EXPECT_EQ(windows[0]->size(), QSize(420, 310));
    EXPECT_EQ(windows[1]->size(), QSize(350, 220));
    EXPECT_EQ(windows[0]->pos(), QPoint(0, 0));
    const QPoint step = windows[1]->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());

    main->GetMdiArea()->setActiveSubWindow(windows[1]);
    windows[1]->showMaximized();
    QApplication::processEvents();
    EXPECT_FALSE(cascade->isEnabled()) << "the active window is maximised";
}

// When the desktop's locale settings change, the country settings are read again.
TEST_F(AppShellTest, TheCountrySettingsAreReadAgainWhenTheLocaleChanges)
{
    TestApp& shell = Start({});
    ASSERT_EQ(KsCountry().GetDecimalChar(), ',');
    auto point = std::make_shared<KsIntlMapSource>(KsIntlMapSource{{"sDecimal", "."}, {"sThousand", ","}});
    KsCountry().SetSource(point);
    QEvent changed(QEvent::LocaleChange);
    QApplication::sendEvent(shell.GetMainFrame(), &changed);
    EXPECT_EQ(KsCountry().GetDecimalChar(), '.');
    KsCountry().SetSource(std::make_shared<KsIntlMapSource>(KsIntlMapSource{
        {"sDecimal", ","}, {"sThousand", " "}, {"sShortDate", "dd.MM.yyyy"}, {"iTime", "1"}, {"sTime", ":"}}));
    KsCountry().Reload(nullptr);
}
