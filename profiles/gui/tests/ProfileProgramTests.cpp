// A program of the family with the profile-library layers, started headless with empty settings:
// the "Profil" menu, the delivered table opened at start, hiding and showing it, a new table,
// ".spr" files opened through the profile template, and the next start reopening the last table.

#include "KsClipboard.h"
#include "MenuClicks.h"
#include "KsDocument.h"
#include "KsStringTable.h"
#include "KsMDIFrameWnd.h"
#include "KsProgramMain.h"
#include "KsUserInterface.h"
#include "ProLibWinApp.h"
#include "ProfileLibraryRoot.h"

#include <QApplication>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class ProfileProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-profile-program-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedXdg = old ? old : "";
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        saved = KsProgramInfo::Running();
    }
    void TearDown() override
    {
        app.reset();
        if (savedXdg.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        KsProgramInfo::Running() = saved;
        fs::remove_all(dir);
    }
    CKsStalWinApp& Start()
    {
        app = std::make_unique<CKsStalWinApp>(*KsFindFamilyProgram(23));
        EXPECT_TRUE(app->Startup({}));
        return *app;
    }
    void Exit()
    {
        app->GetMainFrame()->close();
        app->ExitInstance();
        app.reset();
    }
    QAction* Action(int id) { return app->GetMainFrame()->GetAction(static_cast<KsMenuCommand>(id)); }
    std::vector<CKsStalProfilDoc*> Tables() { return app->GetProfileApp().GetProfileDocuments(); }
    std::vector<QMdiSubWindow*> FramesOf(CTovDocument* document)
    {
        std::vector<QMdiSubWindow*> frames;
        for (CKsMDIChildWnd* frame : app->FramesOf(document))
            frames.push_back(frame);
        return frames;
    }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CKsStalWinApp> app;
};
}

TEST_F(ProfileProgramTest, StartShowsProfilAndOpensTheDeliveredTable)
{
    Start();
    QMenu* profile = app->GetMainFrame()->findChild<QMenu*>("profileMenu");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->title(), "&Profil");
    ASSERT_EQ(Tables().size(), 1u);
    CKsStalProfilDoc* table = Tables().front();
    EXPECT_EQ(fs::path(table->GetPathName()).filename(), "stalprofiler.spr");
    EXPECT_EQ(table->GetLibrary()->GetOrigin(), KsProfileKey::originStandard);
    EXPECT_TRUE(messages.messages.empty()) << "opened unasked, with no warning";
    ASSERT_EQ(FramesOf(table).size(), 1u);
    QMdiSubWindow* frame = FramesOf(table).front();
    EXPECT_TRUE(frame->isVisible());

    // "Profiltabeller" hides the table's frame and shows it again; "Ny" is off meanwhile.
    ASSERT_NE(Action(26208), nullptr);
    TriggerShown(Action(26208));
    EXPECT_FALSE(frame->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(Action(26200)->isEnabled());
    TriggerShown(Action(26208));
    EXPECT_TRUE(frame->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(Action(26200)->isEnabled());
    EXPECT_TRUE(Action(26208)->isChecked());

    // "Ny" gives an empty built-up table "Oppsve1" in a frame of its own.
    TriggerShown(Action(26200));
    ASSERT_EQ(Tables().size(), 2u);
    EXPECT_EQ(Tables()[1]->GetTitle(), "Oppsve1");
    EXPECT_EQ(FramesOf(Tables()[1]).size(), 1u);
    EXPECT_TRUE(Tables()[1]->GetLibrary()->IsBuiltUpLibrary());
}

// A ".spr" given to the program's open (File Open, recent files, command line, drop) opens
// through the profile template, once; at exit it is the last ordinary table, and the next start
// reopens it from "SisteProfiler".
TEST_F(ProfileProgramTest, TablesOpenThroughTheProfileTemplateAndComeBackAtTheNextStart)
{
    Start();
    ASSERT_EQ(Tables().size(), 1u);
    const std::string mine = dir + "/mine.spr";
    fs::copy_file(Tables().front()->GetPathName(), mine);
    app->GetProfileApp().GetProfileTemplate().CloseDocument(Tables().front());
    CTovDocument* opened = app->OpenDocumentFile(mine);
    ASSERT_NE(dynamic_cast<CKsStalProfilDoc*>(opened), nullptr);
    EXPECT_EQ(app->OpenDocumentFile(dir + "/./mine.spr"), opened) << "not opened twice";
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_TRUE(app->GetFirstTemplate()->GetDocuments().empty()) << "no design document was made";
    Exit();

    Start();
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_TRUE(KsSameProfileFile(Tables().front()->GetPathName(), mine));
    EXPECT_TRUE(messages.messages.empty());
}

// The steel application's 20 formats of tables and profiles, a table format followed by the
// format of one profile of the same shape, in the order of the shapes; and its colour table's
// defaults, the beam layer's 26 and the steel layer's three (steel, shadow, outline).
TEST_F(ProfileProgramTest, ClipboardFormatsAndColours)
{
    Start();
    const char* const expected[20] = {
        "TOVW ZediVid I-profiltabell",        "TOVW ZediVid I-profil",
        "TOVW ZediVid Usymm. I-profiltabell", "TOVW ZediVid Usymm. I-profil",
        "TOVW ZediVid ROR-profiltabell",      "TOVW ZediVid ROR-profil",
        "TOVW ZediVid HUP-profiltabell",      "TOVW ZediVid HUP-profil",
        "TOVW ZediVid U-profiltabell",        "TOVW ZediVid U-profil",
        "TOVW ZediVid L-profiltabell",        "TOVW ZediVid L-profil",
        "TOVW ZediVid DobbL-profiltabell",    "TOVW ZediVid DobbL-profil",
        "TOVW ZediVid T-profiltabell",        "TOVW ZediVid T-profil",
        "TOVW ZediVid HATTE-profiltabell",    "TOVW ZediVid HATTE-profil",
        "TOVW ZediVid GENERELL-profiltabell", "TOVW ZediVid GENERELL-profil",
    };
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(KsClipboard::GetFormatName(app->GetClipboardFormats()[i]), expected[i]) << i;
    EXPECT_EQ(CKsStalWinApp::DefaultColor(0), CKsWinApp::Rgb(192, 192, 192));
    EXPECT_EQ(CKsStalWinApp::DefaultColor(11), CKsWinApp::Rgb(128, 0, 128));
    EXPECT_EQ(CKsStalWinApp::DefaultColor(24), CKsWinApp::Rgb(255, 255, 128));
    EXPECT_EQ(CKsStalWinApp::DefaultColor(26), CKsWinApp::Rgb(255, 128, 0));
    EXPECT_EQ(CKsStalWinApp::DefaultColor(27), CKsWinApp::Rgb(192, 192, 192));
    EXPECT_EQ(CKsStalWinApp::DefaultColor(28), CKsWinApp::Rgb(0, 0, 0));
    EXPECT_EQ(CKsStalWinApp::DefaultColor(29), 0u);
    EXPECT_EQ(app->GetDefaultColor(26), CKsWinApp::Rgb(255, 128, 0));
    EXPECT_EQ(KsStringTable::Load(5088 + 26), "Stål");
}
