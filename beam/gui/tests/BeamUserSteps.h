#pragma once

// The beam programs' input steps as the user takes them, shared by their user-path tests: a
// section made in "Tverrsnittsgeometrier" with its profile taken from the form's choice tree, a
// load case made in "Lasttilfelle" with its name and loads typed, and the ultimate combinations
// made by "Generer" in "Lastkombinasjon" with each load case's category chosen in the dialog's
// table.

#include "BeamGraphicFrames.h"
#include "BeamInputDialogs.h"
#include "BeamInputForms.h"
#include "BjelkeMainFrame.h"
#include "CombinationViews.h"
#include "EnkLastKsRec.h"
#include "GeomValgTreeCtrl.h"
#include "KsRecordList.h"
#include "LastKBRec.h"
#include "KsDrawFrame.h"
#include "KsDrawViewWidget.h"
#include "KsFigure.h"
#include "KsFormView.h"
#include "KsRuler.h"
#include "KsUserInterface.h"
#include "StatBjelk3WaySplitter.h"
#include "UserInputSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// "Tverrsnittsgeometrier" clicked, a new section by the list's new-row button, the profile taken
// by a double click in the form's choice tree.
inline void NewSection(CStatBjelk3WaySplitter* split, CTreeViewEx* tree, const std::string& profile)
{
    Click(tree, FindItem(tree, "Tverrsnittsgeometrier"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    auto* choices = split->GetFormView()->findChild<CGeomValgTreeCtrl*>();
    ASSERT_NE(choices, nullptr);
    const KsTreeItem item = FindItem(choices, profile);
    ASSERT_NE(item, 0u) << profile;
    Click(choices, item, true);
}

// A choice cell's entry taken as the user takes it: the cell made current, F2 opens the choice,
// the arrow keys step to the entry, Return.
inline void ChooseInto(CKsTableWidget* table, int col, int row, const QString& text)
{
    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(table->model()->index(row - 1, col - 1));
    QApplication::processEvents();
    QTest::keyClick(table, Qt::Key_F2);
    QApplication::processEvents();
    auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(choice, text)) << "column " << col << ", row " << row;
    QTest::keyClick(choice, Qt::Key_Return);
    QApplication::processEvents();
}

// The values of the load case's loads, in their order.
inline void ExpectLoadValues(CKsRecord* loadCase, const std::vector<float>& values)
{
    auto* lastCase = dynamic_cast<CLastKBRec*>(loadCase);
    ASSERT_NE(lastCase, nullptr);
    CKsRecordList* loads = lastCase->GetLoads();
    ASSERT_EQ(loads->GetCount(), static_cast<int>(values.size()));
    for (int i = 0; i < loads->GetCount(); ++i) {
        auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(i));
        ASSERT_NE(load, nullptr);
        EXPECT_FLOAT_EQ(load->GetValue(), values[i]) << "load " << i + 1;
    }
}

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
// ticked (and "Lag bruksgrensekombinasjoner" with serviceability) and the load cases' categories
// chosen row by row, then OK.
inline void GenerateUltimateCombinations(CStatBjelk3WaySplitter* split, CTreeViewEx* tree,
                                         const std::vector<std::string>& categories, bool serviceability = false)
{
    Click(tree, FindItem(tree, "Lastkombinasjon"));
    auto* list = dynamic_cast<CKombinasjonerKBListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    bool generated = false;
    WhenModalShown([&generated, categories, serviceability](QWidget* modal) {
        auto* dialog = dynamic_cast<CKombGenererDial*>(modal);
        ASSERT_NE(dialog, nullptr);
        for (int box : {int(CKombGenererDial::ultimateId), serviceability ? int(CKombGenererDial::serviceabilityId) : 0})
            // Clicked on its box, where the user ticks it (the row may reach far past its text).
            if (auto* tick = box ? Control<QCheckBox>(dialog, box) : nullptr; tick && !tick->isChecked())
                QTest::mouseClick(tick, Qt::LeftButton, Qt::NoModifier, QPoint(8, tick->height() / 2));
        CKsTableWidget* table = dialog->GetTable();
        for (int row = 1; row <= static_cast<int>(categories.size()); ++row) {
            const QModelIndex cell = table->model()->index(row - 1, 1);
            table->setFocus();
            table->setCurrentIndex(cell);
            QTest::keyClick(table, Qt::Key_F2);
            QApplication::processEvents();
            auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
            ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(choice, QString::fromStdString(categories[row - 1])));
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

// What the input drawing of a tree item shows with its document's window maximised: the last
// labelled value of the ruler over it, the pixel of the beam's point at x (mm), the view's width
// and height in pixels.
struct ShownInputDrawing {
    float rulerEnd = 0.0f;
    int pixel = 0, pixelY = 0;
    int width = 0, height = 0;
};

// Reads the beam window's input drawing as it stands.
inline void ReadInputDrawing(CStatBjelk3WaySplitter* split, float x, ShownInputDrawing& shown)
{
    ASSERT_NE(split, nullptr);
    CBjelkeGraphicsFrame* graphic = split->GetBeamGraphicFrame();
    ASSERT_NE(graphic, nullptr);
    auto* view = dynamic_cast<CKsDrawViewWidget*>(graphic->GetActiveView());
    ASSERT_NE(view, nullptr);
    auto* ruler = graphic->findChild<CHorzRuler*>();
    ASSERT_NE(ruler, nullptr);
    const std::vector<KsRulerTick> ticks = ruler->LabelledTicks();
    ASSERT_FALSE(ticks.empty());
    shown.rulerEnd = std::stof(ticks.back().label);
    ASSERT_FALSE(view->GetModel()->GetFigures().empty());
    const KsDevicePoint at = view->GetModel()->GetFigures().back()->WorldToView({x, 0.0f});
    shown.pixel = at.x;
    shown.pixelY = at.y;
    shown.width = view->viewport()->width();
    shown.height = view->viewport()->height();
}

inline void ShowInputDrawing(CStatBjelk3WaySplitter* split, const std::string& item, float x, ShownInputDrawing& shown)
{
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    QApplication::processEvents();
    auto* tree = dynamic_cast<CTreeViewEx*>(split->GetTreeView());
    ASSERT_NE(tree, nullptr);
    const KsTreeItem at = FindItem(tree, item);
    ASSERT_NE(at, 0u) << item;
    Click(tree, at);
    QApplication::processEvents();
    ReadInputDrawing(split, x, shown);
}

// The input drawings of the items span a beam of the length: the ruler reaches past its end and
// not beyond twice its length, and its end lies in the right half of the view.
inline void ExpectInputDrawingsSpanTheBeam(CStatBjelk3WaySplitter* split, std::initializer_list<const char*> items,
                                           float length)
{
    for (const char* item : items) {
        SCOPED_TRACE(item);
        ShownInputDrawing shown;
        ASSERT_NO_FATAL_FAILURE(ShowInputDrawing(split, item, length, shown));
        EXPECT_GE(shown.rulerEnd, length);
        EXPECT_LE(shown.rulerEnd, 2 * length);
        EXPECT_GT(shown.pixel, shown.width / 2) << "of " << shown.width;
        EXPECT_LE(shown.pixel, shown.width);
    }
}

// Whether the window's graphic pane shows the empty view's text in place of a drawing.
inline bool GraphicPaneShowsNothing(CStatBjelk3WaySplitter* split)
{
    for (QLabel* label : split->GetNestedSplitter()->widget(1)->findChildren<QLabel*>())
        if (label->isVisible() && label->text().startsWith(QStringLiteral("For øyeblikket er det ikke noe")))
            return true;
    return false;
}

// Fil > Lukk clicked in the opened menu, and the question whether to save the changes answered
// "Avbryt"; the question is the one message.
inline void CloseAnsweredCancel(QMainWindow* frame, QAction* close, KsRecordingMessageSink& messages)
{
    messages.messages.clear();
    messages.answers = {KsMb::idCancel};
    QMenu* file = OpenMenu(frame, QStringLiteral("&Fil"));
    ASSERT_NE(file, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(file, close));
    QApplication::processEvents();
    ASSERT_EQ(messages.messages.size(), 1u) << "the question whether to save";
}

// Fil > Lukk answered "Avbryt" on the document's window with its drawing shown: the window, the
// same drawing, its editing tools and the undo step stay.
template <class Document>
void CancelledCloseKeepsTheDrawing(CBjelkeMainFrame* frame, CStatBjelk3WaySplitter* split, Document* document,
                                   KsRecordingMessageSink& messages)
{
    QPointer<CBjelkeGraphicsFrame> drawing = split->GetBeamGraphicFrame();
    ASSERT_NE(drawing, nullptr);
    ASSERT_FALSE(GraphicPaneShowsNothing(split));
    QAction* select = frame->GetBeamAction(KsPalette::select);
    QApplication::processEvents();
    ASSERT_TRUE(select->isEnabled());

    ASSERT_NO_FATAL_FAILURE(CloseAnsweredCancel(frame, frame->GetAction(KsMenuCommand::fileClose), messages));

    ASSERT_EQ(frame->GetActiveChildFrame(), split) << "the window stays";
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(frame->GetAction(KsMenuCommand::editUndo)->isEnabled());
    EXPECT_EQ(split->GetBeamGraphicFrame(), drawing.data()) << "the same drawing";
    EXPECT_FALSE(GraphicPaneShowsNothing(split));
    EXPECT_TRUE(select->isEnabled()) << "the tools";
}
