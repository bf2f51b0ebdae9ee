#pragma once

// A program of the family started offscreen as the user starts it, with its settings in a folder
// of the test's own and its messages recorded; torn down with every document closed and the
// settings and running program restored, so the next test starts from the same state.

#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsProgramMain.h"
#include "KsUserInterface.h"
#include "KsWinApp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

template <class App, class Frame>
class ProgramWindowFixture : public ::testing::Test {
protected:
    using MakeApp = std::unique_ptr<CTovWinApp> (*)(const KsFamilyProgram&);

    // The program of the module as make builds it, started; app and frame become it.
    void Start(MakeApp make, int module)
    {
        char pattern[] = "/tmp/ks-program-gui-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedXdg = old ? old : "";
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        saved = KsProgramInfo::Running();
        std::unique_ptr<CTovWinApp> made = make(*KsFindFamilyProgram(module));
        app.reset(dynamic_cast<App*>(made.release()));
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->Startup({}));
        frame = dynamic_cast<Frame*>(app->GetMainFrame());
        ASSERT_NE(frame, nullptr);
    }
    // Every document closed unasked and the program gone with the records it deleted.
    void CloseProgram()
    {
        if (app) {
            for (CTovDocument* design : app->GetDesignDocuments())
                design->SetModifiedFlag(false);
            app->CloseAllDocuments();
        }
        app.reset();
        g_DeletedRecords.DeleteAll();
    }
    // The settings folder and running program as they were before Start.
    void RestoreSettings()
    {
        if (savedXdg.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
        KsProgramInfo::Running() = saved;
        std::filesystem::remove_all(dir);
    }
    void TearDown() override
    {
        CloseProgram();
        RestoreSettings();
    }
    // The user's double click on a table's cell (1-based): the first click makes the cell current.
    static void DoubleClickCell(QAbstractItemView* table, int col, int row)
    {
        const QModelIndex index = table->model()->index(row - 1, col - 1);
        table->scrollTo(index);
        const QPoint at = table->visualRect(index).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    std::string dir, savedXdg;
    KsProgramInfo saved;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
    std::unique_ptr<App> app;
    Frame* frame = nullptr;
};
