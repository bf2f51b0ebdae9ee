// The own controls on real widgets, offscreen, bound to a single load of a beam.

#include "BeamFixture.h"
#include "EnkLastKsRec.h"
#include "KsControls.h"
#include "KsCountrySettings.h"
#include "KsSpinStep.h"
#include "KsSpreadInfo.h"
#include "KsUndo.h"
#include "KsUserInterface.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {
class ControlTest : public BeamTest {
protected:
    void SetUp() override
    {
        BeamTest::SetUp();
        KsCountry().SetSource(std::make_shared<KsIntlMapSource>(
            std::initializer_list<std::pair<const std::string, std::string>>{{"sDecimal", ","}, {"sThousand", " "}}));
        KsCountry().Reload();
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        AddSpans({4000, 4000});
        CLastKBRec* loadCase = AddLoadCase("G");
        load = AddLoad(loadCase, CEnkLastKsRec::kindUniform, 1, 1.0f);
        document.GetUndoList()->ClearHistory();
    }
    void TearDown() override
    {
        scope.reset();
        KsCountry().SetSource(nullptr);
        KsCountry().Reload();
        BeamTest::TearDown();
    }
    // A binding of the load's field in column 0.
    std::unique_ptr<CKsSpreadInfo> Binding(int field)
    {
        auto info = std::make_unique<CKsSpreadInfo>();
        info->SetMainSource(load);
        info->SetColumn(0, field, -1, nullptr);
        return info;
    }
    static void LoseFocus(QWidget* widget)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &out);
    }
    CKsUndoList* Undo() { return document.GetUndoList(); }

    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    CKsRecord* load = nullptr;
};
}

TEST_F(ControlTest, AnEditStoresOnFocusLossAndCtrlZUndoesItsTypingBeforeTheDocument)
{
    auto info = Binding(CEnkLastKsRec::fieldValue);
    QLineEdit widget;
    CKsEdit edit(&widget);
    edit.Bind(info.get(), 0);
    EXPECT_EQ(widget.text(), "1,0");
    widget.selectAll();
    QTest::keyClicks(&widget, "3,5");
    LoseFocus(&widget);
    EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 3.5f);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
    EXPECT_EQ(widget.text(), "3,5");

    widget.end(false);
    QTest::keyClicks(&widget, "7");
    EXPECT_EQ(widget.text(), "3,57");
    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(widget.text(), "3,5") << "the typing first";
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 1.0f) << "then the document's";
    EXPECT_EQ(widget.text(), "1,0");
}

// A form binds its edits before it shows a record; the edit takes its field from the first record
// it shows, so a number typed then is parsed and stored as the field's, and an Undo shows.
TEST_F(ControlTest, AnEditBoundBeforeItsRecordStoresWhatIsTypedOnceTheRecordIsShown)
{
    CKsSpreadInfo info;
    info.SetColumn(0, CEnkLastKsRec::fieldValue, -1, nullptr);
    QLineEdit widget;
    CKsEdit edit(&widget);
    edit.Bind(&info, 0);
    EXPECT_EQ(widget.text(), "");
    info.SetMainSource(load);
    edit.OnViewMessage(KsViewMsg::showDataAgain, 0, 0);
    EXPECT_EQ(widget.text(), "1,0");
    widget.selectAll();
    QTest::keyClicks(&widget, "3,5");
    LoseFocus(&widget);
    EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 3.5f);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
    // And it follows the record as a binding made with it does.
    document.OnEditUndo();
    EXPECT_EQ(widget.text(), "1,0");
}

TEST_F(ControlTest, AListComboInIndexModeShowsAndStoresTheIds)
{
    auto info = Binding(CEnkLastKsRec::fieldReserved);
    load->SetFieldInt(20, CEnkLastKsRec::fieldReserved);
    QComboBox widget;
    CListComboBox combo(&widget);
    combo.SetStoreIndex(true);
    for (int id : {10, 20, 30})
        combo.AddItem(id, std::to_string(id));
    combo.Bind(info.get(), 0);
    EXPECT_EQ(widget.currentText(), "20");
    widget.setCurrentIndex(2);
    EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldReserved), 30);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
}

TEST_F(ControlTest, RadiosShowTheStoredValueAndAClickStoresTheirOwn)
{
    auto info = Binding(CEnkLastKsRec::fieldReserved);
    QRadioButton r0("0"), r1("1"), r2("2");
    CRadioGroup group({{&r0, 0}, {&r1, 1}, {&r2, 2}});
    group.Bind(info.get(), 0);
    EXPECT_TRUE(r1.isChecked());
    load->ChangeFieldInt(2, 0, nullptr, CEnkLastKsRec::fieldReserved);
    EXPECT_TRUE(r2.isChecked());
    EXPECT_FALSE(r0.isChecked() || r1.isChecked());
    r0.click();
    EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldReserved), 0);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
}

TEST_F(ControlTest, ACheckBoxInThePartialStateStoresNothing)
{
    auto info = Binding(CEnkLastKsRec::fieldReserved);
    QCheckBox widget;
    widget.setTristate(true);
    CCheckBox box(&widget);
    box.Bind(info.get(), 0);
    EXPECT_EQ(widget.checkState(), Qt::Checked);
    widget.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldReserved), 1);
    EXPECT_EQ(Undo()->GetUndoCount(), 0);
    widget.setCheckState(Qt::Unchecked);
    EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldReserved), 0);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
}

TEST_F(ControlTest, AnIntSpinAtItsMaximumStopsOrWraps)
{
    QLineEdit widget;
    CKsEdit edit(&widget);
    edit.EditData().SetFormat("%i");
    edit.EditData().SetIntMin(0);
    edit.EditData().SetIntMax(10);
    QPushButton up, down;
    CSpinButton spin(&up, &down, &edit, 1.0, KsSpin::noSnap);
    widget.setText("10");
    up.click();
    EXPECT_EQ(widget.text(), "10");
    spin.SetFlags(KsSpin::noSnap | KsSpin::wrap);
    up.click();
    EXPECT_EQ(widget.text(), "0");
    down.click();
    EXPECT_EQ(widget.text(), "10");
    // Without limits the int range holds: a step past it is refused, not wrapped by overflow.
    CKsEdit wide(&widget);
    wide.EditData().SetFormat("%i");
    CSpinButton open(&up, &down, &wide, 1.0, KsSpin::noSnap);
    widget.setText("2147483647");
    EXPECT_FALSE(open.Step(true));
    EXPECT_EQ(widget.text(), "2147483647");
}

TEST_F(ControlTest, PastingATabbedTextIntoAnEditTakesItsFirstField)
{
    QLineEdit widget;
    CKsEdit edit(&widget);
    QApplication::clipboard()->setText("abc\tdef");
    QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(widget.text(), "abc");
    QApplication::clipboard()->setText("x\r\ny");
    QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(widget.text(), "abcx");
}

TEST_F(ControlTest, AListBoxInIndexModeStoresTheChosenId)
{
    auto info = Binding(CEnkLastKsRec::fieldReserved);
    load->SetFieldInt(-2, CEnkLastKsRec::fieldReserved);
    QListWidget widget;
    CKsListBox list(&widget);
    list.SetStoreIndex(true);
    list.AddItem(-2, "Beregnes ikke");
    list.AddItem(5, "5");
    list.Bind(info.get(), 0);
    EXPECT_EQ(widget.currentRow(), 0) << "a negative id is a choice too";
    widget.setCurrentRow(1);
    EXPECT_EQ(load->GetFieldInt(CEnkLastKsRec::fieldReserved), 5);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
}

TEST_F(ControlTest, AReadOnlyEditShowsTheReadOnlyColour)
{
    auto info = Binding(CEnkLastKsRec::fieldValue);
    QLineEdit widget;
    widget.setReadOnly(true);
    CKsEdit edit(&widget);
    edit.Bind(info.get(), 0);
    EXPECT_EQ(widget.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
    QTest::keyClicks(&widget, "9");
    EXPECT_EQ(widget.text(), "1,0") << "a read-only edit takes no keys";
}

// The edit part of an editable combo box is an edit of its own: typed, checked and stored alike.
TEST_F(ControlTest, TheEditPartOfAnEditableComboStoresLikeAnEdit)
{
    auto info = Binding(CEnkLastKsRec::fieldValue);
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"1,0", "2,0"});
    CKsEdit edit(combo.lineEdit());
    edit.Bind(info.get(), 0);
    EXPECT_EQ(combo.lineEdit()->text(), "1,0");
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "2,5x");
    EXPECT_EQ(combo.lineEdit()->text(), "2,5") << "the key rule of a number";
    // The refused letter is said when the edit is left, and the value is kept.
    LoseFocus(combo.lineEdit());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Kan ikke konvertere \"2,5x\" til et tall.\nUlovlig tegn.");
    EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 1.0f);
    EXPECT_EQ(combo.lineEdit()->text(), "1,0");
    EXPECT_EQ(Undo()->GetUndoCount(), 0);
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "2,5");
    LoseFocus(combo.lineEdit());
    EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 2.5f);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
}

// An editable combo box fills its list from its string map when it drops down, and the item the
// user chooses there is written to the edit and stored at once; a map changed later shows at the
// next drop-down, with the edit's text kept.
TEST_F(ControlTest, AnEditableComboFillsItsListOnDropDownAndStoresTheChosenItemAtOnce)
{
    auto info = Binding(CEnkLastKsRec::fieldValue);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* widget = new QComboBox;
    widget->setEditable(true);
    layout->addWidget(widget);
    layout->addWidget(new QLineEdit);
    CDropComboBox combo(widget);
    combo.AddItem(1, "2,5");
    combo.AddItem(2, "7,5");
    combo.Bind(info.get(), 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(widget->count(), 0) << "nothing filled before the list drops down";
    EXPECT_EQ(widget->currentText(), "1,0");

    // The arrow opens the list, filled; a click on its second item stores 7,5.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() - 6, widget->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(widget->count(), 2);
    EXPECT_EQ(widget->itemText(1), "7,5");
    EXPECT_EQ(widget->currentText(), "1,0") << "the shown value stays in the edit";
    QAbstractItemView* list = widget->view();
    ASSERT_TRUE(list->isVisible());
    // The list takes no click within a double-click time of opening, as on any desktop.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(1, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(widget->lineEdit()->text(), "7,5");
    EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 7.5f);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
    EXPECT_EQ(combo.GetSelectedId(), 2);

    // A new choice shows at the next drop-down (F4 from the edit); chosen by keys, it is stored.
    combo.AddItem(3, "9,0");
    widget->lineEdit()->setFocus();
    QTest::keyClick(widget->lineEdit(), Qt::Key_F4);
    QApplication::processEvents();
    ASSERT_EQ(widget->count(), 3);
    EXPECT_EQ(widget->lineEdit()->text(), "7,5");
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(load->GetFieldFloat(CEnkLastKsRec::fieldValue), 9.0f);
    EXPECT_EQ(Undo()->GetUndoCount(), 2);
    document.OnEditUndo();
    EXPECT_EQ(widget->lineEdit()->text(), "7,5") << "the edit follows the record";
}
