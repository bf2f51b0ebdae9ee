// The form data without windows, dialogs and forms on real widgets (offscreen) over the
// framework's test records: the wrapping of children by kind, the OK that checks every control
// before any stores and rolls back a store a record refused, and the list and item views'
// navigation. Every table model is checked by QAbstractItemModelTester.

#include "FrameworkFixture.h"
#include "KsControls.h"
#include "KsControlSource.h"
#include "KsDialog.h"
#include "KsDialogForm.h"
#include "KsFormControls.h"
#include "KsFormData.h"
#include "KsFormView.h"
#include "KsSpreadInfo.h"
#include "KsStringTable.h"
#include "KsTableWidget.h"
#include "KsToolBar.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// Form data without windows ------------------------------------------------------------------------

// A control that answers the check and the store as told and records what it heard.
class FakeControl : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
    {
        heard.push_back(message);
        if (message == KsViewMsg::checkControl) {
            if (nested)
                nestedAnswer = nested->SendCheckMessage(this);
            return checkAnswer;
        }
        if (message == KsViewMsg::checkInput) {
            strictWhileStoring = form && form->HasFlag(CKsFormData::strictStore);
            return storeAnswer;
        }
        return 1;
    }
    int Count(KsViewMsg message) const { return static_cast<int>(std::count(heard.begin(), heard.end(), message)); }
    std::vector<KsViewMsg> heard;
    std::intptr_t checkAnswer = 0;
    std::intptr_t storeAnswer = 0;
    CKsFormData* nested = nullptr;
    std::intptr_t nestedAnswer = -1;
    CKsFormData* form = nullptr;
    bool strictWhileStoring = false;
    bool focused = false;
};

// An owner window whose children are the fake controls (ids from 1) and, when asked, one table.
class FakeWindow : public KsFormWindow {
public:
    FakeWindow(int controls, bool dialog, bool withTable = false) : m_bDialog(dialog), table(withTable)
    {
        for (int i = 0; i < controls; ++i)
            this->controls.push_back(std::make_unique<FakeControl>());
    }
    bool IsDialog() const override { return m_bDialog; }
    std::vector<std::pair<KsWindowHandle, int>> GetChildWindows() override
    {
        std::vector<std::pair<KsWindowHandle, int>> out;
        for (std::size_t i = 0; i < controls.size(); ++i)
            out.emplace_back(controls[i].get(), static_cast<int>(i) + 1);
        if (table)
            out.emplace_back(&tableControl, 99);
        out.emplace_back(&label, -1);  // skipped: no id
        return out;
    }
    KsFormControl OnSubclassControl(int id, KsWindowHandle window) override
    {
        KsFormControl control;
        auto* fake = static_cast<FakeControl*>(const_cast<void*>(window));
        control.sink = fake;
        control.spreadsheet = id == 99;
        control.release = [this] { ++released; };
        control.focus = [fake] { fake->focused = true; };
        return control;
    }
    KsWindowHandle GetFocusWindow() override { return focus; }
    // The table's in-cell editor lies inside the table and is no child of the form.
    bool Contains(KsWindowHandle outer, KsWindowHandle inner) override
    {
        return outer == inner || (outer == &tableControl && inner == &editor);
    }
    bool IsDirectChild(KsWindowHandle window) override { return window != &editor; }
    void MakeSingleTable(const KsFormControl&) override { madeSingle = true; }
    KsWindowHandle focus = nullptr;
    int editor = 0;

    std::vector<std::unique_ptr<FakeControl>> controls;
    FakeControl tableControl;
    FakeControl label;
    bool m_bDialog;
    bool table;
    int released = 0;
    bool madeSingle = false;
};

} // namespace

TEST(FormDataTest, AFreshFormSubclassesOnceAndAReleasedOneAgain)
{
    FakeWindow window(2, true);
    CKsFormData data;
    EXPECT_EQ(data.GetFlags(), 9u);
    data.SubclassChildren(&window, nullptr);
    EXPECT_EQ(data.GetControls().size(), 2u) << "the child without an id is skipped";
    EXPECT_FALSE(data.HasFlag(CKsFormData::toSubclass));
    data.SubclassChildren(&window, nullptr);
    EXPECT_EQ(data.GetControls().size(), 2u) << "only once";
    data.ReleaseControls();
    EXPECT_EQ(window.released, 2);
    EXPECT_TRUE(data.HasFlag(CKsFormData::toSubclass));
    data.SubclassChildren(&window, nullptr);
    EXPECT_EQ(data.GetControls().size(), 2u) << "a re-created window is wrapped anew";
}

TEST(FormDataTest, OnlyAFormViewWithOneTableAndNothingElseIsASingleTableForm)
{
    struct Row {
        const char* name;
        int controls;
        bool dialog;
        bool single;
    };
    const Row rows[] = {
        {"form with the table alone", 0, false, true},
        {"form with a table and an edit", 1, false, false},
        {"dialog with the table alone", 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeWindow window(row.controls, row.dialog, true);
        CKsFormData data;
        data.SubclassChildren(&window, nullptr);
        EXPECT_EQ(data.HasFlag(CKsFormData::singleTable), row.single);
        EXPECT_EQ(window.madeSingle, row.single);
        EXPECT_NE(data.LookupControl(99), nullptr);
    }
}

TEST(FormDataTest, ANestedCheckAnswersOneWithoutSendingAndNoControlsCheckTrue)
{
    CKsFormData empty;
    EXPECT_TRUE(empty.CheckControls(true));

    FakeWindow window(1, true);

    CKsFormData data;
    data.SubclassChildren(&window, nullptr);
    FakeControl& control = *window.controls[0];
    control.nested = &data;
    EXPECT_EQ(data.SendCheckMessage(&control), 0);
    EXPECT_EQ(control.nestedAnswer, 1) << "the nested check";
    EXPECT_EQ(control.Count(KsViewMsg::checkControl), 1) << "nothing sent for it";
    EXPECT_FALSE(data.HasFlag(CKsFormData::checking));
}

TEST(FormDataTest, AMessageForTheFocusReachesTheTableWhoseCellEditorHasIt)
{
    FakeWindow window(1, false, true);
    CKsFormData data;
    data.SubclassChildren(&window, nullptr);
    window.focus = &window.editor;
    EXPECT_EQ(data.ForwardToFocus(KsViewMsg::canPaste), 1);
    EXPECT_EQ(window.tableControl.Count(KsViewMsg::canPaste), 1);
    EXPECT_EQ(window.controls[0]->Count(KsViewMsg::canPaste), 0);
    window.focus = window.controls[0].get();
    EXPECT_EQ(data.ForwardToFocus(KsViewMsg::canPaste), 1);
    EXPECT_EQ(window.controls[0]->Count(KsViewMsg::canPaste), 1) << "a control of the form itself";
}

// One invalid control: no control stores, and the first invalid one takes the focus.
TEST(FormDataTest, CheckControlsStoresNothingWhenAnyControlIsInvalid)
{
    FakeWindow window(3, true);
    CKsFormData data;
    data.SubclassChildren(&window, nullptr);
    window.controls[1]->checkAnswer = 1;
    window.controls[2]->checkAnswer = 1;
    EXPECT_FALSE(data.CheckControls(true));
    for (auto& control : window.controls)
        EXPECT_EQ(control->Count(KsViewMsg::checkInput), 0);
    EXPECT_TRUE(window.controls[1]->focused);
    EXPECT_FALSE(window.controls[2]->focused) << "only the first failing one";

    window.controls[1]->checkAnswer = window.controls[2]->checkAnswer = 0;
    window.controls[2]->storeAnswer = 1;  // the record refused
    for (auto& control : window.controls)
        control->form = &data;
    EXPECT_FALSE(data.CheckControls(true)) << "a refused store answers false";
    for (auto& control : window.controls) {
        EXPECT_EQ(control->Count(KsViewMsg::checkInput), 1);
        EXPECT_TRUE(control->strictWhileStoring);
    }
    EXPECT_FALSE(data.HasFlag(CKsFormData::strictStore)) << "the flag is restored";
}

// A text box without a window bound to a float field: parses its text on the check, stores it
// on the store, as an edit does.
namespace {
class TextBox : public KsViewSink {
public:
    TextBox(CKsSpreadInfo* info, std::string text) : source(info, 0, 0, this, nullptr), text(std::move(text)) {}
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
    {
        float value = 0;
        const bool valid = edit.ParseFloat(text, value);
        if (message == KsViewMsg::checkControl)
            return valid ? 0 : 1;
        if (message == KsViewMsg::checkInput)
            return valid && source.SetFloat(value, 0x3800, nullptr) ? 0 : 1;
        return 0;
    }
    CKsControlSource source;
    CKsEditData edit;
    std::string text;
};

class TextBoxWindow : public KsFormWindow {
public:
    bool IsDialog() const override { return true; }
    std::vector<std::pair<KsWindowHandle, int>> GetChildWindows() override
    {
        std::vector<std::pair<KsWindowHandle, int>> out;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            out.emplace_back(boxes[i], static_cast<int>(i) + 1);
        return out;
    }
    KsFormControl OnSubclassControl(int, KsWindowHandle window) override
    {
        KsFormControl control;
        control.sink = static_cast<TextBox*>(const_cast<void*>(window));
        return control;
    }
    KsWindowHandle GetFocusWindow() override { return nullptr; }
    bool Contains(KsWindowHandle, KsWindowHandle) override { return false; }
    bool IsDirectChild(KsWindowHandle) override { return true; }
    std::vector<TextBox*> boxes;
};

class FormDataRecordTest : public FrameworkTest {};
}

TEST_F(FormDataRecordTest, ThreeBoundBoxesWithTheSecondInvalidStoreNothingAndLeaveNoUndoAction)
{
    std::vector<std::unique_ptr<CKsSpreadInfo>> infos;
    std::vector<std::unique_ptr<TextBox>> boxes;
    TextBoxWindow window;
    const char* texts[] = {"2,5", "x", "4,5"};
    for (const char* text : texts) {
        CTestRecord* record = AddRecord();
        infos.push_back(std::make_unique<CKsSpreadInfo>());
        infos.back()->SetMainSource(record);
        infos.back()->SetColumn(0, tfFloat, -1, nullptr);
        boxes.push_back(std::make_unique<TextBox>(infos.back().get(), text));
        window.boxes.push_back(boxes.back().get());
    }
    Undo()->ClearHistory();
    CKsFormData data;
    data.SubclassChildren(&window, nullptr);
    {
        KsUndoActionScope action(Undo(), 27446);
        EXPECT_FALSE(data.CheckControls(true));
    }
    // The records keep their default, 1.5.
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(static_cast<CTestRecord*>(list->GetRecord(i))->m_float, 1.5f) << "box " << i;
    EXPECT_EQ(Undo()->GetUndoCount(), 0);

    boxes[1]->text = "3,5";
    {
        KsUndoActionScope action(Undo(), 27446);
        EXPECT_TRUE(data.CheckControls(true));
    }
    const float stored[] = {2.5f, 3.5f, 4.5f};
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(static_cast<CTestRecord*>(list->GetRecord(i))->m_float, stored[i]);
    EXPECT_EQ(Undo()->GetUndoCount(), 1);
}

// Dialogs on real widgets ----------------------------------------------------------------------------

namespace {
class GuiFormTest : public FrameworkTest {
protected:
    void TearDown() override
    {
        KsSketchPanes::SetShowHook(nullptr);
        testers.clear();
        FrameworkTest::TearDown();
    }
    static void Activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    template <class T>
    static T* Add(QWidget* parent, QLayout* layout, int id, T* widget)
    {
        KsSetControlId(widget, id);
        layout->addWidget(widget);
        (void)parent;
        return widget;
    }
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

// Three edits bound to the float fields of three records; OK runs the input dialogs' OK sequence.
class ThreeEditDialog : public CKsDialog {
public:
    explicit ThreeEditDialog(CTovDocument* document) : CKsDialog(228, true, nullptr)
    {
        auto* layout = new QVBoxLayout(this);
        for (int i = 0; i < 3; ++i) {
            edits[i] = new QLineEdit(this);
            KsSetControlId(edits[i], 301 + i);
            layout->addWidget(edits[i]);
        }
        AddButtonRow(layout, okButton | cancelButton);
        SetDocument(document);
        KsDialogFormOf(*this)->GetFormData().SetFlag(CKsFormData::storeOnCommit, true);
    }
    void accept() override { RunOkSequence(27446); }
    QPushButton* Ok() { return findChild<QPushButton*>("1"); }
    QLineEdit* edits[3] = {};
};
}

TEST_F(GuiFormTest, ChildrenAreWrappedByKindAndALabelWithAStringShowsIt)
{
    CKsDialog dialog(100, true, nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    auto* withString = Add(&dialog, layout, 27440, new QLabel("fra malen"));
    auto* withoutId = Add(&dialog, layout, -1, new QLabel("står"));
    auto* listCombo = Add(&dialog, layout, 101, new QComboBox);
    auto* simpleCombo = Add(&dialog, layout, 102, new QComboBox);
    simpleCombo->setEditable(true);
    simpleCombo->setProperty("ksSimple", true);
    auto* dropCombo = Add(&dialog, layout, 103, new QComboBox);
    dropCombo->setEditable(true);
    Add(&dialog, layout, 104, new QToolButton);
    auto* group = Add(&dialog, layout, 105, new QGroupBox("Gruppe"));
    auto* inGroup = new QVBoxLayout(group);
    auto* push = new QPushButton("Knapp");
    KsSetControlId(push, 106);
    inGroup->addWidget(push);
    Add(&dialog, layout, 107, new QLineEdit);
    Add(&dialog, layout, 108, new QCheckBox("Av/på"));
    for (int i = 0; i < 3; ++i)
        Add(&dialog, layout, 109 + i, new QRadioButton(QString::number(i)));
    (void)listCombo, (void)dropCombo;
    dialog.show();
    CKsFormData& data = KsDialogFormOf(dialog)->GetFormData();

    EXPECT_EQ(withString->text().toStdString(), KsStringTable::Load(27440));
    EXPECT_EQ(withoutId->text(), "står");
    struct Row {
        const char* name;
        int id;
        bool (*is)(KsViewSink*);
    };
    const Row rows[] = {
        {"drop-down list", 101, [](KsViewSink* s) { return dynamic_cast<CListComboBox*>(s) != nullptr; }},
        {"simple combo", 102, [](KsViewSink* s) { return dynamic_cast<CSimpleComboBox*>(s) != nullptr; }},
        {"drop-down combo", 103, [](KsViewSink* s) { return dynamic_cast<CDropComboBox*>(s) != nullptr; }},
        {"picture button", 104, [](KsViewSink* s) { return dynamic_cast<CKsBitmapButton*>(s) != nullptr; }},
        {"group box: none", 105, [](KsViewSink* s) { return s == nullptr; }},
        {"push button inside the group", 106, [](KsViewSink* s) { return dynamic_cast<CPushButton*>(s) != nullptr; }},
        {"edit", 107, [](KsViewSink* s) { return dynamic_cast<CKsEdit*>(s) != nullptr; }},
        {"check box", 108, [](KsViewSink* s) { return dynamic_cast<CCheckBox*>(s) != nullptr; }},
        {"first radio leads the group", 109, [](KsViewSink* s) { return dynamic_cast<CRadioGroup*>(s) != nullptr; }},
        {"other radios: none", 110, [](KsViewSink* s) { return s == nullptr; }},
        {"label: none", 27440, [](KsViewSink* s) { return s == nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.is(data.FindControl(row.id)));
    }

    dialog.done(QDialog::Accepted);
    EXPECT_EQ(data.FindControl(107), nullptr) << "released on closing";
    EXPECT_TRUE(data.HasFlag(CKsFormData::toSubclass));
    dialog.show();
    EXPECT_NE(dialog.findChild<CKsEdit*>(), nullptr);
    EXPECT_TRUE(dynamic_cast<CKsEdit*>(data.FindControl(107))) << "shown again, wrapped again";
    dialog.done(QDialog::Rejected);
}

TEST_F(GuiFormTest, TheSketchIsToldTheFocusedControlOnlyWhenItBelongsToTheDialog)
{
    std::vector<std::pair<int, int>> shown;  // (control id, detail)
    KsSketchPanes::SetShowHook([&](CTegneInfo*, int templateId, int, int controlId, int detail) {
        EXPECT_EQ(templateId, 229);
        shown.emplace_back(controlId, detail);
    });
    CKsDialog dialog(229, true, nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = Add(&dialog, layout, 1061, new QLineEdit);
    auto* second = Add(&dialog, layout, 1062, new QLineEdit);
    KsDialogFormOf(dialog)->SetSketchInfo(std::make_unique<CTegneInfo>(), 27446);
    Activate(&dialog);
    ASSERT_FALSE(shown.empty()) << "shown when the dialog opens";
    first->setFocus();
    second->setFocus();
    QApplication::processEvents();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), std::make_pair(1062, 1062));

    QWidget other;
    auto* outside = new QLineEdit(&other);
    Activate(&other);
    outside->setFocus();
    QApplication::processEvents();
    KsDialogFormOf(dialog)->OnViewMessage(KsViewMsg::showPrompt, 1062, 1);
    EXPECT_EQ(shown.back(), std::make_pair(-1, 1062)) << "the focus is in another window";
}

// An OK with the second of three values invalid: the dialog stays open with the focus there, and
// nothing is stored and no undo action left.
TEST_F(GuiFormTest, AnOkWithTheSecondOfThreeValuesInvalidStoresNothing)
{
    CTestRecord* records[3] = {AddRecord(), AddRecord(), AddRecord()};
    CKsSpreadInfo infos[3];
    ThreeEditDialog dialog(&doc);
    Activate(&dialog);
    for (int i = 0; i < 3; ++i) {
        infos[i].SetMainSource(records[i]);
        infos[i].SetColumn(0, tfFloat, -1, nullptr);
        ASSERT_TRUE(KsDialogFormOf(dialog)->GetFormData().BindControl(301 + i, &infos[i], 0));
    }
    Undo()->ClearHistory();
    const char* typed[] = {"2,5", "3,5", "4,5"};
    for (int i = 0; i < 3; ++i) {
        dialog.edits[i]->setFocus();
        dialog.edits[i]->selectAll();
        QTest::keyClicks(dialog.edits[i], typed[i]);
    }
    dialog.edits[1]->setText("x");  // no key makes it so: the filter drops letters
    // The records hold their default, 1.5, until OK.
    EXPECT_FLOAT_EQ(records[0]->m_float, 1.5f) << "leaving an edit stores nothing in a dialog that stores on OK";
    const std::size_t messagesBefore = messages.messages.size();
    QTest::mouseClick(dialog.Ok(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible()) << "OK keeps it open";
    EXPECT_EQ(QApplication::focusWidget(), dialog.edits[1]);
    EXPECT_GT(messages.messages.size(), messagesBefore) << "with the edit's message";
    for (CTestRecord* record : records)
        EXPECT_FLOAT_EQ(record->m_float, 1.5f);
    EXPECT_EQ(Undo()->GetUndoCount(), 0);
    EXPECT_FALSE(Undo()->GetCurrentAction()) << "no action left open";
    EXPECT_EQ(Undo()->m_nLockCount, 0) << "no lock left raised";

    // A record that refuses its value after the store: the stores before it are rolled back.
    dialog.edits[1]->setText("3,5");
    records[2]->refuseAfter = true;
    QTest::mouseClick(dialog.Ok(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    for (CTestRecord* record : records)
        EXPECT_FLOAT_EQ(record->m_float, 1.5f);
    EXPECT_EQ(Undo()->GetUndoCount(), 0);

    records[2]->refuseAfter = false;
    QTest::mouseClick(dialog.Ok(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    const float stored[] = {2.5f, 3.5f, 4.5f};
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(records[i]->m_float, stored[i]);
    EXPECT_EQ(Undo()->GetUndoCount(), 1) << "one action";
    Undo()->Undo();
    for (CTestRecord* record : records)
        EXPECT_FLOAT_EQ(record->m_float, 1.5f);
}

TEST_F(GuiFormTest, AFloatIsExchangedThroughAnEditAndTextThatDoesNotParseFailsTheExchange)
{
    CKsDialog dialog(230, true, nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = Add(&dialog, layout, 1064, new QLineEdit);
    auto* label = Add(&dialog, layout, 1065, new QLabel("x"));
    auto* other = new QLineEdit;
    layout->addWidget(other);
    Activate(&dialog);
    float value = 2.5f;
    EXPECT_TRUE(KsExchangeFloatEdit(dialog, false, 1064, value));
    EXPECT_EQ(edit->text(), "2,50");
    EXPECT_TRUE(KsExchangeFloatEdit(dialog, false, 1065, value)) << "a label is left alone";
    EXPECT_EQ(label->text(), "x");
    edit->setText("3,25");
    EXPECT_TRUE(KsExchangeFloatEdit(dialog, true, 1064, value));
    EXPECT_FLOAT_EQ(value, 3.25f);
    other->setFocus();
    edit->setText("tre");
    EXPECT_FALSE(KsExchangeFloatEdit(dialog, true, 1064, value));
    EXPECT_FLOAT_EQ(value, 3.25f);
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the focus goes to the edit";
    EXPECT_FALSE(messages.messages.empty()) << "with the reason";
    dialog.done(QDialog::Rejected);
}

// Form and list views --------------------------------------------------------------------------------

namespace {
// A parent that records what its views select in the tree.
class SelectorWidget : public QWidget, public KsRecordSelector {
public:
    bool SelectRecordInTree(CKsRecord* record, int treeIndex) override
    {
        selected.emplace_back(record, treeIndex);
        return true;
    }
    std::vector<std::pair<CKsRecord*, int>> selected;
};

// The test records in a table (23235) under the navigation box (23234): text and value.
class TestListView : public CObjectListView {
public:
    TestListView(CKsRecordList* list, QWidget* parent) : CObjectListView(500, true, parent)
    {
        auto* layout = new QHBoxLayout(m_pForm);
        auto* box = new QGroupBox;
        KsSetControlId(box, navigationBoxId);
        box->setFixedSize(34, 180);
        layout->addWidget(box, 0, Qt::AlignTop);
        table = new CKsTableWidget(nullptr, true);
        KsSetControlId(table, tableId);
        table->setMinimumSize(300, 180);
        layout->addWidget(table);
        info = OwnInfo(std::make_unique<CKsSpreadInfo>());
        info->SetMainSource(list);
        info->SetColumn(0, tfText, -1, nullptr);
        info->SetColumn(1, tfFloat, -1, nullptr);
    }
    CKsSpreadInfo* GetMainInfo() override { return info; }
    void BindControls() override
    {
        table->SetColumns({"Navn", "Verdi"});
        table->Control().SetSpreadInfo(info);
        table->Control().SetColumnBinding(1, 0, 0);
        table->Control().SetColumnBinding(2, 0, 1);
    }
    CKsSpreadInfo* info;
    CKsTableWidget* table;
};

class TestItemView : public CObjectItemView {
public:
    TestItemView(CKsRecord* record, QWidget* parent) : CObjectItemView(501, true, parent)
    {
        auto* layout = new QVBoxLayout(m_pForm);
        auto* box = new QGroupBox;
        KsSetControlId(box, navigationBoxId);
        layout->addWidget(box);
        edit = new QLineEdit;
        KsSetControlId(edit, 1070);
        layout->addWidget(edit);
        info = OwnInfo(std::make_unique<CKsSpreadInfo>());
        info->SetMainSource(record);
        info->SetColumn(0, tfFloat, -1, nullptr);
    }
    CKsSpreadInfo* GetMainInfo() override { return info; }
    void BindControls() override { m_FormData.BindControl(1070, info, 0); }
    CKsSpreadInfo* info;
    QLineEdit* edit;
};

std::vector<bool> States(CListOrItemView& view)
{
    view.UpdateNavigation();
    std::vector<bool> states;
    for (int command = CListOrItemView::previous; command <= CListOrItemView::next; ++command)
        states.push_back(view.GetNavigationAction(command)->isEnabled());
    return states;
}
}

TEST_F(GuiFormTest, AListViewNavigatesTheRowsOfItsTable)
{
    SelectorWidget frame;
    auto* view = new TestListView(list, &frame);
    view->SetDocument(&doc);
    frame.resize(420, 260);
    view->resize(420, 260);
    view->OnInitialUpdate();
    testers.push_back(std::make_unique<QAbstractItemModelTester>(view->table->Model(),
                                                                  QAbstractItemModelTester::FailureReportingMode::Fatal));
    frame.show();
    ASSERT_NE(view->GetNavigationBar(), nullptr);
    EXPECT_FALSE(view->GetForm()->findChild<QGroupBox*>()->isVisible()) << "the bar stands in the box's place";
    EXPECT_EQ(view->GetNavigationBar()->actions().size(), 6);
    EXPECT_EQ(view->GetNavigationAction(CListOrItemView::previous)->toolTip(), "Forrige objekt");

    // prev, overview, new, edit, delete, next
    const bool canAdd = list->CanAdd(0);
    EXPECT_EQ(States(*view), (std::vector<bool>{false, false, canAdd, false, false, false})) << "empty list";

    for (const char* name : {"A", "B", "C"})
        AddRecord()->m_text = name;
    view->table->Control().Refresh();
    view->table->SetActiveCell(1, 2);
    EXPECT_TRUE(view->GetNavigationAction(CListOrItemView::previous)->isEnabled()) << "the bar follows the row";
    EXPECT_EQ(States(*view), (std::vector<bool>{true, false, true, true, true, true})) << "on the middle row";

    view->GetNavigationAction(CListOrItemView::edit)->trigger();
    ASSERT_EQ(frame.selected.size(), 1u);
    EXPECT_EQ(frame.selected.back().first, list->GetRecord(1));

    Undo()->ClearHistory();
    const int rowsBefore = view->table->GetRowCount();
    view->GetNavigationAction(CListOrItemView::remove)->trigger();
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(static_cast<CTestRecord*>(list->GetRecord(1))->m_text, "C");
    EXPECT_EQ(view->table->GetActiveRow(), 2) << "the active row stays";
    EXPECT_EQ(view->table->GetRowCount(), rowsBefore - 1);
    EXPECT_EQ(Undo()->GetUndoNameId(), 27458) << "\"Klipp ut\"";

    view->GetNavigationAction(CListOrItemView::add)->trigger();
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(Undo()->GetUndoNameId(), 27440) << "\"Sett inn\"";
    EXPECT_EQ(frame.selected.back().first, list->GetRecord(2)) << "the new record is selected in the tree";
    view->SetDocument(nullptr);
}

TEST_F(GuiFormTest, AnItemViewKeepsOverviewEnabledAndUndoTakesTheTypingFirst)
{
    CTestRecord* first = AddRecord();
    CTestRecord* second = AddRecord();
    SelectorWidget frame;
    auto* view = new TestItemView(second, &frame);
    view->SetDocument(&doc);
    view->OnInitialUpdate();
    Activate(&frame);
    // prev, overview, new, edit, delete, next
    EXPECT_EQ(States(*view), (std::vector<bool>{true, true, list->CanAdd(1), false, true, false}));
    view->GetNavigationAction(CListOrItemView::previous)->trigger();
    ASSERT_FALSE(frame.selected.empty());
    EXPECT_EQ(frame.selected.back().first, first);

    Undo()->ClearHistory();
    view->edit->setFocus();
    view->edit->selectAll();
    QTest::keyClicks(view->edit, "4,5");
    view->setFocus();  // leaving the edit stores it
    EXPECT_FLOAT_EQ(second->m_float, 4.5f);
    view->edit->setFocus();
    view->edit->end(false);
    QTest::keyClicks(view->edit, "6");
    bool enabled = false;
    EXPECT_TRUE(view->OnUpdateEditCommand(57643, enabled));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(view->OnEditCommand(57643)) << "the typing first";
    EXPECT_EQ(view->edit->text(), "4,50");
    EXPECT_FLOAT_EQ(second->m_float, 4.5f);
    EXPECT_FALSE(view->OnUpdateEditCommand(57643, enabled)) << "nothing to undo in the edit: routed on";
    EXPECT_FALSE(view->OnEditCommand(57643));
    doc.OnEditUndo();
    EXPECT_FLOAT_EQ(second->m_float, 1.5f) << "then the document's (the default again)";
    view->SetDocument(nullptr);
}

TEST_F(GuiFormTest, ASingleTableFormFillsWithItsTableAndAFixedFormScrolls)
{
    CKsFormView single(502, true);
    auto* table = new CKsTableWidget(single.GetForm());
    KsSetControlId(table, 23235);
    single.resize(400, 300);
    single.OnInitialUpdate();
    single.show();
    single.resize(500, 350);
    QApplication::processEvents();
    EXPECT_TRUE(single.GetFormData().HasFlag(CKsFormData::singleTable));
    EXPECT_EQ(table->geometry(), QRect(QPoint(0, 0), single.viewport()->size()));

    CKsFormView fixed(503, true);
    fixed.GetForm()->setFixedSize(600, 600);
    auto* edit = new QLineEdit(fixed.GetForm());
    KsSetControlId(edit, 1070);
    fixed.resize(200, 200);
    fixed.OnInitialUpdate();
    fixed.show();
    QApplication::processEvents();
    EXPECT_EQ(fixed.GetForm()->size(), QSize(600, 600)) << "keeps its size";
    EXPECT_GT(fixed.verticalScrollBar()->maximum(), 0) << "and scrolls";
}

// A table its form lays out wider than the form (made as wide as its columns) is never cut at the
// form's edge: the form grows to what its layout needs, in a form of fixed size and in one that
// stretches over its pane, also when the table widens after it is shown; the pane then scrolls
// and, scrolled to its end, shows the table's right edge.
TEST_F(GuiFormTest, AFormWiderThanItsPaneScrollsToItsTablesLastColumn)
{
    for (bool stretch : {false, true}) {
        SCOPED_TRACE(stretch ? "stretched" : "fixed");
        CKsFormView view(502, true);
        view.GetFormData().SetFlag(CKsFormData::stretchX, stretch);
        view.GetFormData().SetFlag(CKsFormData::stretchY, stretch);
        auto* grid = new QGridLayout(view.GetForm());
        grid->addWidget(new QLabel(QStringLiteral("Ss"), view.GetForm()), 0, 0);
        auto* table = new CKsTableWidget(view.GetForm());
        grid->addWidget(table, 0, 1);
        view.GetForm()->resize(500, 200);
        view.resize(400, 300);
        view.show();
        QApplication::processEvents();
        table->setMinimumWidth(900);   // the table made as wide as its columns, after it is shown
        // The form grows as its layout asks once the event loop has run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.GetForm()->width() >= grid->totalMinimumSize().width(); }))
            << view.GetForm()->width() << " < " << grid->totalMinimumSize().width();
        EXPECT_LE(table->geometry().right(), view.GetForm()->rect().right()) << "the table is not cut";
        QScrollBar* bar = view.horizontalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();
        EXPECT_LE(table->mapTo(view.viewport(), QPoint(table->width(), 0)).x(), view.viewport()->width());
    }
}

TEST_F(GuiFormTest, ADoubleClickOnANodeListsHeaderDoesNothingAndOnARowSelectsItsRecord)
{
    for (const char* name : {"A", "B"})
        AddRecord()->m_text = name;
    CKsSpreadInfo info;  // outlives the table
    SelectorWidget frame;
    auto* table = new CNodeListControlStatic(&frame, 3);
    info.SetMainSource(list);
    info.SetColumn(0, tfText, -1, nullptr);
    table->SetColumns({"Navn"});
    table->Control().SetSpreadInfo(&info);
    table->Control().SetColumnBinding(1, 0, 0);
    table->Control().Refresh();
    table->SetupTable();
    testers.push_back(std::make_unique<QAbstractItemModelTester>(table->Model(),
                                                                  QAbstractItemModelTester::FailureReportingMode::Fatal));
    table->OnDoubleClick(1, 0);
    EXPECT_TRUE(frame.selected.empty());
    table->OnDoubleClick(1, 2);
    ASSERT_EQ(frame.selected.size(), 1u);
    EXPECT_EQ(frame.selected[0], std::make_pair(list->GetRecord(1), 3));
}

namespace {
// Two edits, each bound to the float of its own record; the view records the messages it hears.
class UpdateFormView : public CTovAlfaFormView {
public:
    UpdateFormView(CKsRecord* a, CKsRecord* b) : CTovAlfaFormView(504)
    {
        auto* layout = new QVBoxLayout(m_pForm);
        CKsRecord* records[2] = {a, b};
        for (int i = 0; i < 2; ++i) {
            edits[i] = new QLineEdit;
            KsSetControlId(edits[i], 1071 + i);
            layout->addWidget(edits[i]);
            infos[i] = OwnInfo(std::make_unique<CKsSpreadInfo>());
            infos[i]->SetMainSource(records[i]);
            infos[i]->SetColumn(0, tfFloat, -1, nullptr);
        }
    }
    void BindControls() override
    {
        for (int i = 0; i < 2; ++i)
            m_FormData.BindControl(1071 + i, infos[i], 0);
    }
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        heard.push_back({static_cast<unsigned>(message), wParam, lParam});
        return CTovAlfaFormView::OnViewMessage(message, wParam, lParam);
    }
    struct Heard {
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        bool operator==(const Heard&) const = default;
    };
    QLineEdit* edits[2] = {};
    CKsSpreadInfo* infos[2] = {};
    std::vector<Heard> heard;
};
}

TEST_F(GuiFormTest, AViewUpdateShowsOneControlAgainOrComesToTheFormAsItsMessage)
{
    CTestRecord* a = AddRecord();
    CTestRecord* b = AddRecord();
    a->m_float = 2.0f;
    b->m_float = 3.0f;
    UpdateFormView view(a, b);
    view.OnInitialUpdate();
    ASSERT_EQ(view.edits[0]->text(), "2,00");
    a->m_float = 7.25f;  // changed behind the form's back
    b->m_float = 8.5f;

    QObject notAWindow;
    view.heard.clear();
    for (int hint : {0, 1, 32772, 32807, 32811})
        view.OnUpdate(hint, view.edits[0]);
    view.OnUpdate(32771, &notAWindow);
    view.OnUpdate(32771, nullptr);
    EXPECT_TRUE(view.heard.empty()) << "not the form's hints";
    EXPECT_EQ(view.edits[0]->text(), "2,00");

    view.OnUpdate(32771, view.edits[0]);
    EXPECT_EQ(view.edits[0]->text(), "7,25");
    EXPECT_EQ(view.edits[1]->text(), "3,00") << "only the control of that window";
    QLineEdit elsewhere;  // a window of another form with the same id
    KsSetControlId(&elsewhere, 1072);
    view.OnUpdate(32771, &elsewhere);
    EXPECT_EQ(view.edits[1]->text(), "8,50") << "found by the window's id";

    for (int hint : {32785, 32809, 32810, 32817, 32818}) {
        SCOPED_TRACE(hint);
        view.heard.clear();
        view.OnUpdate(hint, &notAWindow);
        const UpdateFormView::Heard expected{static_cast<unsigned>(hint), 1, reinterpret_cast<std::intptr_t>(&notAWindow)};
        ASSERT_EQ(view.heard.size(), 1u);
        EXPECT_EQ(view.heard[0], expected);
    }
    EXPECT_TRUE(view.GetFormData().HasFlag(CKsFormData::modified)) << "32785 with 1 sets the modified flag";
}

TEST_F(GuiFormTest, TheSketchOfAFocusedEditWithId1001IsThatOfTheControlHoldingIt)
{
    std::vector<int> shown;  // control ids
    KsSketchPanes::SetShowHook([&](CTegneInfo*, int, int, int controlId, int) { shown.push_back(controlId); });
    CKsFormView view(505, true);
    auto* layout = new QVBoxLayout(view.GetForm());
    auto* holder = new QFrame;
    KsSetControlId(holder, 1300);
    layout->addWidget(holder);
    auto* inner = new QVBoxLayout(holder);
    QLineEdit* edits[2];
    for (int i = 0; i < 2; ++i) {
        edits[i] = new QLineEdit;
        KsSetControlId(edits[i], 1001 + i);
        inner->addWidget(edits[i]);
    }
    view.SetSketchInfo(std::make_unique<CTegneInfo>(), 27446);
    view.GetForm()->adjustSize();
    view.OnInitialUpdate();
    Activate(&view);
    struct Row {
        int focused;
        int expected;
    };
    for (const Row& row : {Row{0, 1300}, Row{1, 1002}}) {
        SCOPED_TRACE(row.expected);
        edits[row.focused]->setFocus();
        QApplication::processEvents();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), row.expected);
    }
}

TEST_F(GuiFormTest, ANodeListSetUpOverRecordsTellsItsOwnerOfItsFirstRow)
{
    struct Owner : KsViewSink {
        std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override
        {
            if (message == KsViewMsg::listRowEvent)
                heard.emplace_back(wParam, lParam);
            return 0;
        }
        std::vector<std::pair<std::uintptr_t, std::intptr_t>> heard;
    };
    auto setUp = [&](bool dynamic, Owner& owner) {
        CKsSpreadInfo info;
        info.SetMainSource(list);
        info.SetColumn(0, tfText, -1, nullptr);
        std::unique_ptr<CKsTableWidget> table;
        if (dynamic)
            table = std::make_unique<CNodeListControlDynic>();
        else
            table = std::make_unique<CNodeListControlStatic>();
        table->SetColumns({"Navn"});
        table->Control().SetSpreadInfo(&info);
        table->Control().SetColumnBinding(1, 0, 0);
        table->Control().SetOwner(&owner);
        table->Control().Refresh();
        if (dynamic)
            static_cast<CNodeListControlDynic*>(table.get())->SetupTable();
        else
            static_cast<CNodeListControlStatic*>(table.get())->SetupTable();
        return reinterpret_cast<std::intptr_t>(&table->Control());
    };
    for (bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "editable list" : "result list");
        Owner empty;
        setUp(dynamic, empty);
        EXPECT_TRUE(empty.heard.empty()) << "no records, nothing told";
    }
    AddRecord()->m_text = "A";
    for (bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "editable list" : "result list");
        Owner owner;
        const std::intptr_t table = setUp(dynamic, owner);
        ASSERT_EQ(owner.heard.size(), 1u);
        EXPECT_EQ(owner.heard[0], std::make_pair(std::uintptr_t{1}, table));
    }
}

TEST_F(GuiFormTest, ASpinButtonStepsTheEditBeforeItAndAShownAgainDialogStepsOnce)
{
    CKsDialog dialog(100, true, nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = Add(&dialog, layout, 1080, new QLineEdit);
    auto* spin = Add(&dialog, layout, 1081, new QWidget);
    spin->setProperty("ksSpin", true);
    auto* up = new QToolButton(spin);
    auto* down = new QToolButton(spin);
    EXPECT_EQ(KsClassifyWidget(spin), KsControlKind::spinButton);
    auto showWithInt = [&](const char* text) {
        dialog.show();
        auto* wrapper = edit->findChild<CKsEdit*>();
        ASSERT_NE(wrapper, nullptr);
        wrapper->EditData().SetFormat("%i");
        wrapper->EditData().SetIntMin(0);
        wrapper->EditData().SetIntMax(10);
        edit->setText(text);
    };
    showWithInt("4");
    up->click();
    EXPECT_EQ(edit->text(), "5");
    down->click();
    down->click();
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(KsDialogFormOf(dialog)->GetFormData().FindControl(1081), nullptr) << "the spin is no control of the form";

    dialog.done(QDialog::Accepted);
    showWithInt("7");
    up->click();
    EXPECT_EQ(edit->text(), "8") << "one step: the new wrapping replaced the spin";
    dialog.done(QDialog::Rejected);
}

// A tool bar carrying an edit: shown, the edit is wrapped and, bound to a record's field, shows
// it; the bar answers its controls' private messages as a form does, step by step.
TEST_F(GuiFormTest, AToolBarCarriesFrameworkControlsAndAnswersTheirMessagesAsAForm)
{
    CTestRecord* record = AddRecord();
    record->m_float = 2.0f;
    CKsSpreadInfo info;
    info.SetMainSource(record);
    info.SetColumn(0, tfFloat, -1, nullptr);
    QMainWindow window;
    auto* bar = new CKsToolBar(&window);
    window.addToolBar(bar);
    auto* edit = new QLineEdit;
    KsSetControlId(edit, 1071);
    bar->addWidget(edit);
    Activate(&window);
    CKsFormData& data = bar->GetFormData();
    ASSERT_NE(dynamic_cast<CKsEdit*>(data.FindControl(1071)), nullptr);
    ASSERT_TRUE(data.BindControl(1071, &info, 0));
    EXPECT_EQ(edit->text(), "2,00");
    record->m_float = 7.25f;  // changed behind the bar's back
    bar->OnViewMessage(KsViewMsg::showDataAgain, 0, 0);
    EXPECT_EQ(edit->text(), "7,25");

    struct Step {
        const char* name;
        KsViewMsg message;
        std::uintptr_t wParam;
        std::intptr_t answer;
    };
    const Step steps[] = {
        {"not modified", KsViewMsg::isFormModified, 0, 0},
        {"set modified", KsViewMsg::setModified, 1, 1},
        {"modified", KsViewMsg::isFormModified, 0, 1},
        {"clear modified", KsViewMsg::setModified, 0, 1},
        {"modified no more", KsViewMsg::isFormModified, 0, 0},
        {"not checking", KsViewMsg::isFormChecking, 0, 0},
        {"never read-only", KsViewMsg::isFormReadOnly, 0, 0},
        {"a rejected key beeps", KsViewMsg::keyRejected, 0, 1},
        {"state mask taken", KsViewMsg::fieldStateMask, 0x30, 1},
        {"no main source replaced", KsViewMsg::replaceMainSource, 0, 0},
        {"no source disconnected", KsViewMsg::sourceDisconnected, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(bar->OnViewMessage(step.message, step.wParam, 0), step.answer);
    }
    EXPECT_EQ(data.GetCapabilityBits(), 0x30u);
}
