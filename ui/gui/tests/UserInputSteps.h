#pragma once

// What a user does in a program's window, for the tests that go the user's way: find a tree item
// by its text, click it (its parents opened, scrolled to), type into a table cell, click a
// command shown enabled in its menu, click its tool bar button, print to a PDF file, save, close and open
// again through the file dialogs. Only the event loop runs between the steps; no state is refreshed for the user.
// Three steps are set up in code, each standing in for one the user takes in a dialog or table of
// the platform's own: the file dialogs take their path (keys typed into the platform's file dialog hang
// the offscreen tests), the print dialog's printer is chosen by index in place of the list's
// click, and a table cell is made current in place of the click that selects it; the typing is by
// keys.

#include "CommandStatePath.h"
#include "MenuClicks.h"
#include "GuiFixture.h"
#include "KsTableWidget.h"
#include "TreeViewEx.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// The entry of the combo box chosen with the arrow keys, as the user does from the keyboard.
inline void ChooseWithKeys(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setFocus(Qt::OtherFocusReason);
    while (box->currentIndex() != at)
        QTest::keyClick(box, box->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
}

// The menu bar's menu of the title opened by a click on its entry, as the user opens it; null
// when there is no such menu or it does not open.
inline QMenu* OpenMenu(QMainWindow* frame, const QString& title)
{
    QMenuBar* bar = frame->menuBar();
    for (QAction* entry : bar->actions()) {
        QMenu* menu = entry->menu();
        if (!menu || menu->title() != title)
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
        return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }
    return nullptr;
}

// The command's tool bar button clicked, shown enabled.
inline void ClickToolButton(CKsMDIFrameWnd* frame, QAction* action)
{
    QApplication::processEvents();
    QToolButton* button = ToolButtonOf(frame, action);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << action->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// The user's click into a document's window, which makes it the active one (the offscreen
// platform activates no window by itself).
inline void ClickInto(CKsMDIFrameWnd* frame, QMdiSubWindow* window)
{
    frame->activateWindow();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() / 2, 4));
    QApplication::processEvents();
    ASSERT_EQ(frame->GetMdiArea()->activeSubWindow(), window);
}

// File > Skriv ut to a PDF: in the print dialog "Skriv til fil (PDF)" chosen and the file's name
// typed, then its print button. The text pdftotext reads from the file.
inline std::string PrintToPdf(CKsMDIFrameWnd* frame, const std::string& path)
{
    std::filesystem::remove(path);
    bool answered = false;
    WhenModalShown([&answered, path](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        auto* printers = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr;
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
        auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
        if (!printers || !name || !buttons) {
            modal->close();
            return;
        }
        printers->setFocus();
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF"), Qt::MatchContains));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(path));
        answered = true;
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    TriggerShown(frame->GetAction(KsMenuCommand::filePrint));
    EXPECT_TRUE(answered) << "the print dialog";
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::string text;
    if (FILE* pipe = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// Saved through File > Lagre som, closed through File > Lukk and opened again through File > Åpne,
// each file dialog answered with the path; reopened is the document opened.
inline void SaveCloseAndReopen(CKsMDIFrameWnd* frame, CKsWinApp& app, const std::string& path, CTovDocument*& reopened)
{
    CTovDocument* document = app.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    AnswerFileDialog(path);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileSaveAs)));
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_FALSE(document->IsModified());
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileClose)));
    ASSERT_EQ(app.GetActiveDocument(), nullptr);
    AnswerFileDialog(path);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetAction(KsMenuCommand::fileOpen)));
    reopened = app.GetActiveDocument();
    ASSERT_NE(reopened, nullptr);
}
