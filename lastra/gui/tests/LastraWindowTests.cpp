// The beam program on real widgets offscreen: the application as the program makes it, its
// templates, and a new document's window in the program's main frame.

#include "KsGlobals.h"
#include "KsProgramMain.h"
#include "KsUserInterface.h"
#include "LastraAnalysis.h"
#include "LastraApp.h"
#include "LastraProgram.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {
class LastraWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-lastra-gui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedXdg = old ? old : "";
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        saved = KsProgramInfo::Running();
        std::unique_ptr<CTovWinApp> made = lastra::MakeApp(*KsFindFamilyProgram(22));
        app.reset(dynamic_cast<lastra::CKsStalbjelkApp*>(made.release()));
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->Startup({}));
        frame = dynamic_cast<lastra::CMainFrame*>(app->GetMainFrame());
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
        lastra::Uninstall();
        if (savedXdg.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        KsProgramInfo::Running() = saved;
        fs::remove_all(dir);
    }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<lastra::CKsStalbjelkApp> app;
    lastra::CMainFrame* frame = nullptr;
};

// The main template, then 6 and 19 (no per-span geometry 25), then the profile table 173, each
// with its frame and view classes; the titles the program's windows take.
TEST_F(LastraWindowTest, TheTemplatesInOrderWithTheirTitles)
{
    struct Row {
        int id;
        const char* frame;
        const char* view;
        const char* title;
    };
    const Row rows[] = {
        {0, "", "", ""},
        {6, "CKnuteOpplKBGrafFrame", "CKnuteOpplKBGrafView", "Hovedgeometri grafisk"},
        {19, "CTKombKBSnittGrafFrame", "CTKombKBSnittGrafView", "Snittkrefter grafisk"},
        {173, "CProLibProfil3WaySplitter", "CKsStalProfilTreeCView", ""},
    };
    const auto& templates = app->GetTemplates();
    ASSERT_EQ(templates.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(templates[i]->GetId(), rows[i].id) << i;
        EXPECT_EQ(templates[i]->GetFrameClass(), rows[i].frame) << i;
        EXPECT_EQ(templates[i]->GetViewClass(), rows[i].view) << i;
        EXPECT_EQ(lastra::Templates::Title(rows[i].id), rows[i].title) << i;
    }
    EXPECT_EQ(app->FindDocTemplateId("CStavAvsVariabFrame", "CStavAvsVariabGrafView"), 0);
    // The graph window's title keeps its trailing blank.
    EXPECT_EQ(lastra::Templates::Title(lastra::Templates::checkResults), "Kapasitetsutnyttelser grafisk ");
}

// File New makes a design document of the program without asking for a model; its window opens
// in the program's main frame, whose bars hold none of the commands of what the program leaves
// out. The program is module 22 at version 623 and opens only its own files.
TEST_F(LastraWindowTest, ANewDocumentOpensInTheMainFrameWithoutTheLeftOutCommands)
{
    frame->GetAction(KsMenuCommand::fileNew)->trigger();
    QApplication::processEvents();
    auto* document = dynamic_cast<lastra::CKsStalbjelkDoc*>(app->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    auto* root = dynamic_cast<lastra::CStaalBjelkeKsRec*>(document->GetStaalRoot());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetModelId(), 4);
    EXPECT_EQ(frame->GetMdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(KsProgramInfo::Running().moduleId, 22);
    EXPECT_EQ(KsProgramInfo::Running().version, 623);
    EXPECT_EQ(ModuleExtensionChar(22), ".ksm");

    for (int command : lastra::CMainFrame::leftOutCommands) {
        EXPECT_EQ(frame->GetBeamAction(command), nullptr) << command;
        EXPECT_EQ(frame->findChild<QAction*>(QString::number(command)), nullptr) << command;
    }
    // The supports and loads the program has are there.
    for (int command : {2017, 2018, 2019, 2020, 2021, 2022, 2023, 2028, 2029, 2030, 2031})
        EXPECT_NE(frame->GetBeamAction(command), nullptr) << command;

    EXPECT_TRUE(app->AcceptsModule(22, 623));
    EXPECT_FALSE(app->AcceptsModule(22, 624));
    EXPECT_FALSE(app->AcceptsModule(23, 623));
}
}  // namespace
