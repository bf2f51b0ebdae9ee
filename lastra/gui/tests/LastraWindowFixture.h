#pragma once

// The beam program started offscreen as the user starts it, with its settings in a folder of the
// test's own and its messages recorded; torn down with every document closed and the program's
// hooks removed, so the next test starts from the same state.

#include "KsGlobals.h"
#include "KsProgramMain.h"
#include "KsUserInterface.h"
#include "LastraAnalysis.h"
#include "LastraApp.h"
#include "LastraFigures.h"
#include "LastraProgram.h"
#include "StatBjelk3WaySplitter.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class LastraWindowFixture : public ::testing::Test {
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
        g_nOperationMode = ksModeNone;
        lastra::UninstallPresentation();
        lastra::Uninstall();
        if (savedXdg.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        KsProgramInfo::Running() = saved;
        std::filesystem::remove_all(dir);
    }
    // File New in the main frame, shown at the size the windows are looked at when asked.
    void NewDocument(bool shown)
    {
        if (shown) {
            frame->resize(1400, 900);
            frame->show();
        }
        frame->GetAction(KsMenuCommand::fileNew)->trigger();
        QApplication::processEvents();
        document = app->GetActiveDocument();
        ASSERT_NE(document, nullptr);
    }
    // The document's window of tree, form and graphic.
    CStatBjelk3WaySplitter* Split() const
    {
        for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList())
            if (auto* split = dynamic_cast<CStatBjelk3WaySplitter*>(w))
                return split;
        return nullptr;
    }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<lastra::CKsStalbjelkApp> app;
    lastra::CMainFrame* frame = nullptr;
    CTovDocument* document = nullptr;
};
