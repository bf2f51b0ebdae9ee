#pragma once

// The beam program started offscreen as the user starts it; torn down with the hooks it installs
// in the layers below removed, so the next test starts from the same state.

#include "KsGlobals.h"
#include "MenuClicks.h"
#include "KsUserInterface.h"
#include "LastraAnalysis.h"
#include "LastraApp.h"
#include "LastraFigures.h"
#include "LastraProgram.h"
#include "ProgramWindowFixture.h"
#include "StatBjelk3WaySplitter.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class LastraWindowFixture : public ProgramWindowFixture<lastra::CKsStalbjelkApp, lastra::CMainFrame> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(lastra::MakeApp, 22)); }
    void TearDown() override
    {
        CloseProgram();
        g_nOperationMode = ksModeNone;
        lastra::UninstallPresentation();
        lastra::Uninstall();
        RestoreSettings();
    }
    // File New in the main frame, shown at the size the windows are looked at when asked.
    void NewDocument(bool shown)
    {
        if (shown) {
            frame->resize(1400, 900);
            frame->show();
        }
        TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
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
    // A new document shown, its window maximised as the user keeps it: the window and its tree.
    void NewDocumentMaximised(CStatBjelk3WaySplitter*& split, CStatBjelkeTreeControlView*& tree)
    {
        ASSERT_NO_FATAL_FAILURE(NewDocument(true));
        frame->activateWindow();
        split = Split();
        ASSERT_NE(split, nullptr);
        split->showMaximized();
        QApplication::processEvents();
        tree = frame->GetActiveTree();
        ASSERT_NE(tree, nullptr);
    }

    CTovDocument* document = nullptr;
};
