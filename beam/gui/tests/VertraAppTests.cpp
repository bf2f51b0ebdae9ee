// The continuous-beam program's application as the program makes it, started headless with empty
// settings: the profile-library layers on the beam layer ("Profil" menu, the delivered table,
// ".spr" files through the profile template) with File New still giving the beam document in its
// three-pane frame, and the steel colour table extending the beam's.

#include "BjelkeDocument.h"
#include "MenuClicks.h"
#include "KsGlobals.h"
#include "KsRecord.h"
#include "KsProgramMain.h"
#include "KsUserInterface.h"
#include "StatBjelk3WaySplitter.h"
#include "VertraApp.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class VertraAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-vertra-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedXdg = old ? old : "";
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        saved = KsProgramInfo::Running();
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
    std::vector<CKsStalProfilDoc*> Tables() { return app->GetProfileApp().GetProfileDocuments(); }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CVertraApp> app;
};
}

TEST_F(VertraAppTest, HostsProfileTablesBesideTheBeamDocument)
{
    std::unique_ptr<CTovWinApp> made = KsMakeVertraApp(*KsFindFamilyProgram(23));
    app.reset(dynamic_cast<CVertraApp*>(made.release()));
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->Startup({}));
    CKsMDIFrameWnd* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    QMenu* profile = frame->findChild<QMenu*>("profileMenu");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->title(), "&Profil");
    ASSERT_EQ(Tables().size(), 1u) << "the delivered table, opened at start";
    EXPECT_EQ(fs::path(Tables().front()->GetPathName()).filename(), "stalprofiler.spr");
    EXPECT_TRUE(messages.messages.empty());

    TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
    auto* beam = dynamic_cast<CBjelkeDocument*>(app->GetActiveDocument());
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetTitle(), "Statikk for kontinuerlig bjelke");
    auto* split = dynamic_cast<CStatBjelk3WaySplitter*>(frame->GetActiveChildFrame());
    ASSERT_NE(split, nullptr);
    EXPECT_NE(split->GetTreeView(), nullptr);

    // A ".spr" opens as a table, not as a design document.
    const std::string mine = dir + "/mine.spr";
    fs::copy_file(Tables().front()->GetPathName(), mine);
    CTovDocument* opened = app->OpenDocumentFile(mine);
    ASSERT_NE(dynamic_cast<CKsStalProfilDoc*>(opened), nullptr);
    EXPECT_EQ(Tables().size(), 2u);
    ASSERT_EQ(app->GetDesignDocuments().size(), 1u);
    EXPECT_EQ(app->GetDesignDocuments().front(), beam);
}

// The steel layer's 29 colours agree with the beam layer's 26 and add steel (255,128,0), shadow
// and outline; the beam layer's user colours take those defaults.
TEST_F(VertraAppTest, SteelColoursExtendTheBeamColours)
{
    std::vector<unsigned> beamColours;
    {
        std::unique_ptr<CBjelkeApp> beam = KsMakeBeamApp(23);
        for (int n = 0; n < CBjelkeApp::colorCount; ++n)
            beamColours.push_back(beam->GetColor(n));
    }
    ASSERT_EQ(beamColours.size(), 26u);
    EXPECT_EQ(beamColours[19], 0x8080FFu) << "exceedance, 0x00BBGGRR";
    app = std::make_unique<CVertraApp>(*KsFindFamilyProgram(23));
    for (int n = 0; n < 26; ++n)
        EXPECT_EQ(app->GetDefaultColor(n), beamColours[n]) << n;
    EXPECT_EQ(app->GetUserColor(26), CKsWinApp::Rgb(255, 128, 0));
    EXPECT_EQ(app->GetUserColor(28), CKsWinApp::Rgb(0, 0, 0));
    EXPECT_EQ(app->GetColorCount(), 29);
}
