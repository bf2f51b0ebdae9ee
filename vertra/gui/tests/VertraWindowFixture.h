#pragma once

// The beam-and-column program started offscreen as the user starts it, with its settings in a
// folder of the test's own and its messages recorded; torn down with every document closed, so
// the next test starts from the same state.

#include "KsGlobals.h"
#include "KsProgramMain.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsUserInterface.h"
#include "MainFrame.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class VertraWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ks-vertra-gui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedXdg = old ? old : "";
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        saved = KsProgramInfo::Running();
        std::unique_ptr<CTovWinApp> made = KsMakeStalbjelkApp(*KsFindFamilyProgram(23));
        app.reset(dynamic_cast<CKsStalbjelkApp*>(made.release()));
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->Startup({}));
        frame = dynamic_cast<CMainFrame*>(app->GetMainFrame());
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
        std::filesystem::remove_all(dir);
    }
    // The main frame shown at the size the windows are looked at.
    void ShowFrame()
    {
        frame->resize(1280, 800);
        frame->show();
    }
    // A new steel-beam document as the user's command makes it; the fixture's document becomes it.
    void NewSteelBeam()
    {
        frame->findChild<QAction*>(QString::number(CKsStalbjelkApp::cmdSteelBeam))->trigger();
        document = dynamic_cast<CKsStalbjelkDoc*>(app->GetActiveDocument());
        ASSERT_NE(document, nullptr);
    }
    // A row of the I-profile table shipped with the program, by its name.
    CProLibProfil* Row(const std::string& name)
    {
        constexpr int tableI = 4;
        for (CKsStalProfilDoc* table : app->GetProfileApp().GetProfileDocuments()) {
            auto* library = dynamic_cast<CProLibProfilKjoringRec*>(table->GetRootRecord());
            CProLibProfilTabell* t = library ? library->FindTable(tableI) : nullptr;
            if (CProLibProfil* row = t ? t->FindRowByName(name) : nullptr)
                return row;
        }
        return nullptr;
    }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<CKsStalbjelkApp> app;
    CMainFrame* frame = nullptr;
    CKsStalbjelkDoc* document = nullptr;
};
