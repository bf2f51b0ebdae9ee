#pragma once

// The commands' states on the user's path, the same in every program of the family: a document
// opened by dropping its file on the main window, a change made in "Dokumentinformasjon...",
// Ctrl+S typed, the tool bar's Beregning clicked. No menu is opened and no state is refreshed for
// the user: only the event loop runs between the steps, as it does between the user's actions.

#include "KsDocument.h"
#include "KsMDIFrameWnd.h"
#include "KsWinApp.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>

// The file dropped on the main window, as from the desktop's file manager; the document it opened.
inline CTovDocument* DropFileOn(CKsMDIFrameWnd* frame, CKsWinApp& app, const std::string& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPoint centre = frame->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
    QApplication::processEvents();
    return app.GetActiveDocument();
}

// The tool bar button of the command, on whichever of the frame's bars holds it.
inline QToolButton* ToolButtonOf(CKsMDIFrameWnd* frame, QAction* action)
{
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            return button;
    return nullptr;
}

// From the saved, complete document at path: opened, changed, saved by Ctrl+S, calculated from
// the tool bar. The program's calculation dialogs are answered by the hooks the caller set.
inline void ExpectShortcutAndToolBarFollowTheDocument(CKsMDIFrameWnd* frame, CKsWinApp& app, const std::string& path)
{
    frame->resize(1200, 800);
    frame->show();
    frame->activateWindow();
    QApplication::processEvents();
    CTovDocument* document = DropFileOn(frame, app, path);
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(document->IsModified());

    // The comment typed into "Dokumentinformasjon..." and OK clicked: the document is changed.
    QAction* info = frame->GetAction(KsMenuCommand::documentInfo);
    ASSERT_TRUE(info && info->isEnabled());
    bool answered = false;
    QTimer::singleShot(0, [&answered] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* comment = dialog ? dialog->findChild<QPlainTextEdit*>() : nullptr;
        auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("1")) : nullptr;
        if (!comment || !ok) {
            if (dialog)
                dialog->reject();
            return;
        }
        comment->setFocus();
        comment->selectAll();
        QTest::keyClicks(comment, QStringLiteral("Endret"));
        QTest::mouseClick(ok, Qt::LeftButton);
        answered = true;
    });
    info->trigger();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(document->IsModified());
    QApplication::processEvents();

    // Ctrl+S into the focused widget saves at once.
    frame->activateWindow();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && focused->window() == frame ? focused : frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(document->IsModified()) << "Ctrl+S saved";
    CKsDocument written;
    ASSERT_TRUE(written.ReadHeaderOnly(path, false));
    EXPECT_EQ(written.GetComment(), "Endret");

    // The tool bar's Beregning, enabled as the document is complete, runs when clicked.
    QApplication::processEvents();
    QToolButton* calculate = ToolButtonOf(frame, frame->GetAction(KsMenuCommand::calculate));
    ASSERT_NE(calculate, nullptr);
    ASSERT_TRUE(calculate->isEnabled());
    QTest::mouseClick(calculate, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NE(document->GetCalcState(), 0) << "the calculation ran";
}
