#pragma once

// What a user does in a program's window, for the tests that go the user's way: find a tree item
// by its text, click it (its parents opened, scrolled to), type into a table cell.

#include "KsTableWidget.h"
#include "TreeViewEx.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The first item with the text below the item (the whole tree without one), depth first.
inline KsTreeItem FindItem(CTreeViewEx* tree, const std::string& text, KsTreeItem below = 0)
{
    std::function<KsTreeItem(KsTreeItem)> walk = [&](KsTreeItem item) -> KsTreeItem {
        for (; item; item = tree->GetNextSiblingItem(item)) {
            if (tree->GetItemText(item) == text)
                return item;
            if (KsTreeItem found = walk(tree->GetChildItem(item)))
                return found;
        }
        return 0;
    };
    return walk(below ? tree->GetChildItem(below) : tree->GetRootItem());
}

// A click on the item as the user gives it: its parents opened, the row scrolled to and clicked.
inline void Click(CTreeViewEx* tree, KsTreeItem item, bool twice = false)
{
    for (KsTreeItem p = tree->GetParentItem(item); p; p = tree->GetParentItem(p))
        tree->expand(tree->GetModel()->IndexOf(p));
    QApplication::processEvents();
    const QModelIndex index = tree->GetModel()->IndexOf(item);
    tree->scrollTo(index);
    const QPoint at = tree->visualRect(index).center();
    if (twice)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// Types the text into the cell as the user does: the cell made current, the keys, Return.
inline void TypeInto(CKsTableWidget* table, int col, int row, const std::string& text)
{
    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(table->model()->index(row - 1, col - 1));
    QApplication::processEvents();
    QTest::keyClick(table, static_cast<char>(text[0]));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}
