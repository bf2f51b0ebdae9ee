#pragma once

// What the user sees of the help pane in a main frame the program has just shown: the dock
// "Hjelpeinfo" open under the documents' area, across the frame's whole width.

#include "KsMDIFrameWnd.h"

#include <QDockWidget>
#include <QTest>

#include <gtest/gtest.h>

inline void ExpectHelpPaneShownAtTheBottom(CKsMDIFrameWnd* frame)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QDockWidget* dock = frame->GetHelpWindow();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([dock] { return dock->isVisible(); })) << "the pane is shown at start-up";
    EXPECT_EQ(dock->windowTitle().toStdString(), "Hjelpeinfo");
    EXPECT_FALSE(dock->isFloating());
    EXPECT_EQ(frame->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    const QRect documents = frame->centralWidget()->geometry();
    const QRect pane = dock->geometry();
    EXPECT_GE(pane.top(), documents.bottom()) << "under the documents' area";
    EXPECT_LE(pane.left(), documents.left());
    EXPECT_GE(pane.right(), documents.right());
    EXPECT_GE(pane.width(), frame->width() - 8) << "across the frame's width";
}
