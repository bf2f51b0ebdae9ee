#pragma once

// A tool bar cut by its window's width, used as the user uses it: the pointer clicks through the
// top-level window at a place, and the widget on top there takes the click; the "»" button at the
// bar's end opens the buttons the width cut off.

#include <QAction>
#include <QApplication>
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
