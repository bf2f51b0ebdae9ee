#pragma once

// The beam-and-column program started offscreen as the user starts it, with the steps its window
// tests share.

#include "GuiFixture.h"
#include "KsProgramMain.h"
#include "MenuClicks.h"
#include "KsStalbjelkApp.h"
#include "KsStalbjelkDoc.h"
#include "KsUserInterface.h"
#include "MainFrame.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTableDocument.h"
#include "ProgramWindowFixture.h"
#include "StalModelDlg.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class VertraWindowFixture : public ProgramWindowFixture<CKsStalbjelkApp, CMainFrame> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start(KsMakeStalbjelkApp, 23)); }
    // The main frame shown at the size the windows are looked at.
    void ShowFrame()
    {
        frame->resize(1280, 800);
        frame->show();
    }
    // A new steel-beam document as the user's command makes it; the fixture's document becomes it.
    void NewSteelBeam()
    {
        TriggerShown(frame->findChild<QAction*>(QString::number(CKsStalbjelkApp::cmdSteelBeam)));
        document = dynamic_cast<CKsStalbjelkDoc*>(app->GetActiveDocument());
        ASSERT_NE(document, nullptr);
    }
    // File > Ny as the user gives it: the model question answered "Stål&bjelke", ticked with the
    // keyboard, and OK clicked.
    void FileNewSteelBeam()
    {
        frame->activateWindow();
        WhenModalShown([](QWidget* modal) {
            auto* dialog = dynamic_cast<CStalModelDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->GetButton(1)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog->GetButton(1), Qt::Key_Space);
            ASSERT_TRUE(dialog->GetButton(1)->isChecked());
            QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileNew)));
    }
    // The active document's window maximised as the user keeps it: its document, window and tree.
    template <class Split, class Tree>
    void ShowActiveDocument(CKsStalbjelkDoc*& active, Split*& split, Tree*& tree)
    {
        active = dynamic_cast<CKsStalbjelkDoc*>(app->GetActiveDocument());
        ASSERT_NE(active, nullptr);
        split = dynamic_cast<Split*>(frame->GetActiveChildFrame());
        ASSERT_NE(split, nullptr);
        split->showMaximized();
        QApplication::processEvents();
        tree = dynamic_cast<Tree*>(split->GetTreeView());
        ASSERT_NE(tree, nullptr);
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

    CKsStalbjelkDoc* document = nullptr;
};
