#pragma once

// The beam programs' input steps as the user takes them, shared by their user-path tests: a load
// case made in "Lasttilfelle" with its name and loads typed, and the ultimate combinations made by
// "Generer" in "Lastkombinasjon" with each load case's category chosen in the dialog's table.

#include "BeamInputDialogs.h"
#include "BeamInputForms.h"
#include "CombinationViews.h"
#include "KsFormView.h"
#include "StatBjelk3WaySplitter.h"
#include "UserInputSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// "Lasttilfelle" clicked, a new load case by the list's new-row button, its name typed into the
// form and each load's span and value typed into the loads table (the value in valueColumn).
inline void NewLoadCase(CStatBjelk3WaySplitter* split, CTreeViewEx* tree, const char* name,
                        const std::vector<std::pair<const char*, const char*>>& loads, int valueColumn)
{
    Click(tree, FindItem(tree, "Lasttilfelle"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    QLineEdit* edit = form->GetNameEdit();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(name));
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    int row = 1;
    for (const auto& [span, value] : loads) {
        TypeInto(form->GetLoadsTable(), 1, row, span);
        TypeInto(form->GetLoadsTable(), valueColumn, row, value);
        ++row;
    }
}

// "Lastkombinasjon" clicked and its "Generer" button: in the dialog "Lag bruddgrensekombinasjoner"
// ticked and the load cases' categories chosen row by row, then OK.
inline void GenerateUltimateCombinations(CStatBjelk3WaySplitter* split, CTreeViewEx* tree,
                                         const std::vector<std::string>& categories)
{
    Click(tree, FindItem(tree, "Lastkombinasjon"));
    auto* list = dynamic_cast<CKombinasjonerKBListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    bool generated = false;
    WhenModalShown([&generated, categories](QWidget* modal) {
        auto* dialog = dynamic_cast<CKombGenererDial*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* uls = Control<QCheckBox>(dialog, CKombGenererDial::ultimateId);
        if (!uls->isChecked())
            QTest::mouseClick(uls, Qt::LeftButton);
        CKsTableWidget* table = dialog->GetTable();
        for (int row = 1; row <= static_cast<int>(categories.size()); ++row) {
            const QModelIndex cell = table->model()->index(row - 1, 1);
            table->setFocus();
            table->setCurrentIndex(cell);
            QTest::keyClick(table, Qt::Key_F2);
            QApplication::processEvents();
            auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
            ASSERT_NE(choice, nullptr);
            const int at = choice->findText(QString::fromStdString(categories[row - 1]));
            ASSERT_GE(at, 0) << categories[row - 1];
            while (choice->currentIndex() != at)
                QTest::keyClick(choice, choice->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(choice, Qt::Key_Return);
            QApplication::processEvents();
        }
        generated = true;
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    ASSERT_TRUE(list->GetGenerateButton()->isEnabled());
    QTest::mouseClick(list->GetGenerateButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(generated);
}
