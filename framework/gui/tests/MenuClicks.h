#pragma once

// A command given as the user gives it: through the menu bar, the sub-menus on the way opened by
// clicks, or through its button; shown enabled once the event loop has run, and in a window no
// modal dialog stands over.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

// The modal dialog that keeps the pointer and the keys from the widget's window, else null: an
// application-modal one over every other window, a window-modal one over its parent's windows.
inline QWidget* ModalOver(QWidget* widget)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !widget)
        return nullptr;
    QWidget* window = widget->window();
    for (QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal)
            return nullptr;
    if (modal->windowModality() == Qt::ApplicationModal)
        return modal;
    for (QWidget* up = modal->parentWidget() ? modal->parentWidget()->window() : nullptr; up;
         up = up->parentWidget() ? up->parentWidget()->window() : nullptr)
        if (up == window)
            return modal;
    return nullptr;
}

// Whether the user can reach the widget; fails the test when a modal dialog stands over its window.
inline bool Reachable(QWidget* widget, const QAction* action)
{
    QWidget* modal = ModalOver(widget);
    if (modal)
        [&] {
            FAIL() << "\"" << action->text().toStdString() << "\" given under the open dialog \""
                   << modal->windowTitle().toStdString() << "\"";
        }();
    return !modal;
}

// The open menu's entry clicked, shown enabled.
inline void ClickMenuEntry(QMenu* menu, QAction* entry)
{
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(menu->isVisible());
    ASSERT_TRUE(entry->isVisible() && entry->isEnabled()) << entry->text().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    QApplication::processEvents();
}

// The command as the user gives it: its entry clicked in the menu bar's menu (the sub-menus on the
// way opened by clicks), else its button clicked where a tool bar or pane shows it; shown enabled
// once the event loop has run.
inline void TriggerShown(QAction* action)
{
    ASSERT_NE(action, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
    // The menus from the bar down to the entry.
    std::vector<QMenu*> chain;
    QMenuBar* bar = nullptr;
    for (QObject* owner : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner); menu && chain.empty()) {
            for (QMenu* m = menu; m && !bar;) {
                chain.insert(chain.begin(), m);
                QMenu* parent = nullptr;
                for (QObject* up : m->menuAction()->associatedObjects()) {
                    if (auto* b = qobject_cast<QMenuBar*>(up); b && b->isVisible())
                        bar = b;
                    else if (auto* p = qobject_cast<QMenu*>(up))
                        parent = p;
                }
                m = parent;
            }
            if (!bar)
                chain.clear();
        }
    if (bar) {
        if (!Reachable(bar, action))
            return;
        QAction* top = chain.front()->menuAction();
        ASSERT_TRUE(top->isVisible() && top->isEnabled()) << top->text().toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return chain.front()->isVisible(); })) << top->text().toStdString();
        for (std::size_t i = 1; i < chain.size(); ++i) {
            QAction* entry = chain[i]->menuAction();
            ASSERT_TRUE(entry->isVisible() && entry->isEnabled()) << entry->text().toStdString();
            QTest::mouseClick(chain[i - 1], Qt::LeftButton, Qt::NoModifier, chain[i - 1]->actionGeometry(entry).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return chain[i]->isVisible(); })) << entry->text().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(chain.back(), action));
        // The window system gives the window its activation back when the menu closes; the
        // offscreen platform does not.
        QWidget* window = bar->window();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        if (window->isVisible() && !QApplication::activeModalWidget()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        }
        return;
    }
    for (QObject* owner : action->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(owner); button && button->isVisible()) {
            ASSERT_TRUE(button->isEnabled()) << action->text().toStdString();
            if (!Reachable(button, action))
                return;
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no menu entry or button shows " << action->text().toStdString();
}

