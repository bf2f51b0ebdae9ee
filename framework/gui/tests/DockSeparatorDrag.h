#pragma once

// A pane docked at the bottom of a main window made higher or lower as the user does it: the
// button pressed on the separator between the documents' area and the pane, the pointer moved a
// few pixels at a time, the button released. After every move the program must come to rest.

#include "EventLoopRest.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include <gtest/gtest.h>

// The middle of the separator over the bottom pane, in the main window's coordinates.
inline QPoint SeparatorAbove(QMainWindow* frame, QDockWidget* dock)
{
    const QRect pane = dock->geometry();
    const int above = frame->centralWidget()->geometry().bottom();
    return {pane.center().x(), (above + 1 + pane.top()) / 2};
}

// The pane dragged by its separator until it is `height` high, `step` pixels a move.
inline void DragBottomPaneTo(QMainWindow* frame, QDockWidget* dock, int height, int step = 3)
{
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(frame->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    QPoint at = SeparatorAbove(frame, dock);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(ComesToRest()) << "pressed on the separator";
    const int target = at.y() - (height - dock->height());
    const int direction = target < at.y() ? -1 : 1;
    while (at.y() != target) {
        at.ry() = direction < 0 ? std::max(at.y() - step, target) : std::min(at.y() + step, target);
        QTest::mouseMove(window, at);
        ASSERT_TRUE(ComesToRest()) << "the pane " << dock->height() << " high";
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(ComesToRest()) << "released with the pane " << dock->height() << " high";
}
