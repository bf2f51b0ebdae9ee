#pragma once

// A tool bar cut by its window's width, used as the user uses it: the pointer clicks through the
// top-level window at a place, and the widget on top there takes the click; the "»" button at the
// bar's end opens the buttons the width cut off. A bar dragged by its handle off its row floats,
// and dragged back onto the row docks again.

#include "EventLoopRest.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

// The bar's "»" button.
inline QToolButton* OverflowButton(QToolBar* bar)
{
    return bar ? bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")) : nullptr;
}

// The button of the action on the bar.
inline QToolButton* BarButton(QToolBar* bar, QAction* action)
{
    return qobject_cast<QToolButton*>(bar->widgetForAction(action));
}

// Whether the widget is shown and is what the pointer meets at its middle.
inline bool OnTopAtItsMiddle(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, widget->rect().center());
    return top->childAt(at) == widget;
}

// A left click at the widget's middle, delivered to its window as the pointer delivers it.
inline void ClickThroughWindow(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QWidget* top = widget->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    const QPoint at = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// The actions of the bar whose buttons the width has cut off.
inline std::vector<QAction*> CutOffActions(QToolBar* bar)
{
    std::vector<QAction*> cut;
    for (QAction* action : bar->actions())
        if (!action->isSeparator() && action->isVisible())
            if (QWidget* button = bar->widgetForAction(action); button && button->isHidden())
                cut.push_back(action);
    return cut;
}

// The middle of the bar's handle (the grip at its leading end), in the bar's own coordinates;
// the bar's rectangle's middle when it has none.
inline QPoint HandleMiddle(QToolBar* bar)
{
    QStyleOptionToolBar option;
    option.initFrom(bar);
    option.features = bar->isMovable() ? QStyleOptionToolBar::Movable : QStyleOptionToolBar::None;
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    const QRect handle = bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, bar);
    return handle.isValid() ? handle.center() : bar->rect().center();
}

// The bar dragged by its handle as the user drags it: the button pressed on the handle, the
// pointer moved in steps to the global place, the button released there. The events go to the
// window the press went to, as the pointer's grab sends them; each is placed by the pointer's
// place on the screen, wherever the window (a floating bar follows the pointer) has gone. The
// program comes to rest after each.
inline void DragBarByHandle(QToolBar* bar, const QPoint& toGlobal)
{
    QWindow* window = bar->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint from = bar->mapToGlobal(HandleMiddle(bar));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(from));
    ASSERT_TRUE(ComesToRest()) << "pressed on the handle";
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(window, window->mapFromGlobal(from + (toGlobal - from) * i / steps));
        ASSERT_TRUE(ComesToRest()) << "moved " << i << " of " << steps;
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(toGlobal));
    ASSERT_TRUE(ComesToRest()) << "released";
}

// The bar dragged by its handle into the middle of the window floats there on its own; dragged
// back by its handle onto the row of bars, at the end of the bar beside it, it docks where it was
// and its buttons are on top of the window again; and it can be taken off once more.
inline void ExpectAFloatedBarDocksAgain(QMainWindow* frame, QToolBar* bar, QToolBar* beside)
{
    ASSERT_TRUE(bar && beside && bar->isVisible() && !bar->isFloating());
    const QRect docked = bar->geometry();
    const std::vector<QAction*> shown = [bar] {
        std::vector<QAction*> buttons;
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && OnTopAtItsMiddle(BarButton(bar, action)))
                buttons.push_back(action);
        return buttons;
    }();
    ASSERT_FALSE(shown.empty());

    ASSERT_NO_FATAL_FAILURE(DragBarByHandle(bar, frame->mapToGlobal(frame->rect().center())));
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isFloating(); })) << "dragged into the window";
    EXPECT_TRUE(bar->isVisible());

    const QPoint row = beside->mapToGlobal(QPoint(beside->width() - 4, beside->height() / 2));
    ASSERT_NO_FATAL_FAILURE(DragBarByHandle(bar, row));
    ASSERT_TRUE(QTest::qWaitFor([bar] { return !bar->isFloating() && !bar->isWindow(); }))
        << "dragged back onto the row of bars";
    EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(QTest::qWaitFor([bar, docked] { return bar->geometry() == docked; }));
    for (QAction* action : shown) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(OnTopAtItsMiddle(BarButton(bar, action)));
    }

    ASSERT_NO_FATAL_FAILURE(DragBarByHandle(bar, frame->mapToGlobal(frame->rect().center())));
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->isFloating(); })) << "taken off again";
}
