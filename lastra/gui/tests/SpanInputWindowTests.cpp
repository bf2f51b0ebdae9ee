// The beam's input tables as the user edits them offscreen: a span's item in the tree shows the
// main geometry with its row, where its section is chosen from the sections there are; a span row
// goes with the Delete key or the form's "Slett" button; Undo and Redo of the edit menu take every
// one of these edits back and forth. A load case's single loads have the plane beam's six
// columns, without a direction, and every cell of every load kind takes what its header says; a
// typed number is stored as typed and shown with its column's decimals.
//
// The edit menu's commands are read as the menu would show them, without opening it: only the
// event loop runs between the steps.

#include "LastraWindowFixture.h"
#include "BeamInputForms.h"
#include "EnkLastKsRec.h"
#include "GeometryViews.h"
#include "LastKBRec.h"
#include "GeomValgTreeCtrl.h"
#include "KnuteOpplStlBAlfaView.h"
#include "KsCountrySettings.h"
#include "KsFormView.h"
#include "KsModelIds.h"
#include "KnuteOpplKBElem.h"
#include "KsRecordList.h"
#include "KsTableWidget.h"
#include "SoylOpplKsElem.h"
#include "StalGeometriKBView.h"
#include "StatBjelkeTreeControlView.h"
#include "StavKsElem.h"
#include "TGeomKsRec.h"
#include "BeamGraphicFrames.h"
#include "BeamFigure.h"
#include "BeamViews.h"
#include "BeamUserSteps.h"
#include "KsDocument.h"
#include "UserInputSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class SpanInputWindowTest : public LastraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LastraWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewDocumentMaximised(split, tree));
        spans = KsModel::RootList(document->GetRootRecord(), KsList::spans);
        geometries = KsModel::RootList(document->GetRootRecord(), KsList::geometries);
    }
    // A new section through "Tverrsnittsgeometrier" and the form's new-row button, the profile
    // taken by a double click in the form's choice tree.
    void NewSection(const std::string& profile)
    {
        ASSERT_NO_FATAL_FAILURE(::NewSection(split, tree, profile));
        auto* form = dynamic_cast<CStalGeometriKBView*>(split->GetFormView());
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->GetGeometry()->GetFieldString(CTGeomKsRec::fieldName), profile);
    }
    CKnuteOpplKBAlfaView* MainGeometry()
    {
        Click(tree, FindItem(tree, "Hovedgeometri"));
        return dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    }
    // The edit menu's command triggered when it is shown enabled.
    bool Trigger(KsMenuCommand command)
    {
        QApplication::processEvents();
        QAction* action = frame->GetAction(command);
        if (!action || !action->isEnabled())
            return false;
        TriggerShown(action);
        QApplication::processEvents();
        return true;
    }
    std::string SectionOf(int span)
    {
        auto* s = dynamic_cast<CStavKsElem*>(spans->GetRecord(span));
        CKsRecord* geometry = s ? s->GetGeometryAt(0, false) : nullptr;
        return geometry ? geometry->GetFieldString(CTGeomKsRec::fieldName) : std::string();
    }

    CStatBjelk3WaySplitter* split = nullptr;
    CStatBjelkeTreeControlView* tree = nullptr;
    CKsRecordList* spans = nullptr;
    CKsRecordList* geometries = nullptr;
};
}  // namespace

// Two spans typed while IPE300 is the only section take it; IPE360 made afterwards is given to
// span 2 in its own item "Feltnummer: 2": the main geometry with span 2's section cell current,
// F2 opens the choice of the sections there are. Undo gives span 2 IPE300 again, Redo IPE360.
TEST_F(SpanInputWindowTest, ASpansItemGivesItASectionMadeAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(NewSection("IPE300"));
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    ASSERT_EQ(spans->GetCount(), 2);
    EXPECT_EQ(SectionOf(0), "IPE300");
    EXPECT_EQ(SectionOf(1), "IPE300");
    ASSERT_NO_FATAL_FAILURE(NewSection("IPE360"));

    Click(tree, FindItem(tree, "Feltnummer: 2", FindItem(tree, "Hovedgeometri")));
    auto* form = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr) << "the span's item shows the main geometry";
    CStavKBSpreadControl* table = form->GetSpansTable();
    EXPECT_EQ(table->GetActiveRow(), 2);
    EXPECT_EQ(table->GetActiveCol(), CKnuteOpplKBAlfaView::spanSectionColumn);
    EXPECT_EQ(table->GetShownText(CKnuteOpplKBAlfaView::spanSectionColumn, 2), "IPE300");
    table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(table, Qt::Key_F2);
    QApplication::processEvents();
    auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(choice, nullptr);
    QStringList offered;
    for (int i = 0; i < choice->count(); ++i)
        offered << choice->itemText(i);
    EXPECT_EQ(offered, (QStringList{"IPE300", "IPE360"}));
    QTest::keyClick(choice, Qt::Key_Down);
    QTest::keyClick(choice, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(SectionOf(0), "IPE300");
    EXPECT_EQ(SectionOf(1), "IPE360");
    EXPECT_EQ(table->GetShownText(CKnuteOpplKBAlfaView::spanSectionColumn, 2), "IPE360");

    ASSERT_TRUE(Trigger(KsMenuCommand::editUndo));
    EXPECT_EQ(SectionOf(1), "IPE300");
    ASSERT_TRUE(Trigger(KsMenuCommand::editRedo));
    EXPECT_EQ(SectionOf(1), "IPE360");
    EXPECT_EQ(spans->GetCount(), 2);

    // In "Hovedgeometri" a double click on span 1's section opens the same choice.
    main = MainGeometry();
    ASSERT_NE(main, nullptr);
    DoubleClickCell(main->GetSpansTable(), CKnuteOpplKBAlfaView::spanSectionColumn, 1);
    choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText(), "IPE300");
    QTest::keyClick(choice, Qt::Key_Down);
    QTest::keyClick(choice, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(SectionOf(0), "IPE360");
    EXPECT_EQ(dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView()), main);
}

// The edit menu's keys typed into the main window, the spans table focused after a length was
// typed over: Ctrl+Z takes the change back; Ctrl+Y, the key the menu shows beside "Gjenopprett",
// brings it again, and so does the desktop's own Ctrl+Shift+Z.
TEST_F(SpanInputWindowTest, TheUndoAndRedoKeysWorkFromTheKeyboard)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    CStavKBSpreadControl* table = main->GetSpansTable();
    auto shown = [&] { return table->GetShownText(1, 1); };
    TypeInto(table, 1, 1, "6000");
    const std::string first = shown();
    TypeInto(table, 1, 1, "7500");
    const std::string second = shown();
    ASSERT_EQ(spans->GetCount(), 1);
    ASSERT_NE(first, second);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->isActiveWindow(); }));
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    auto length = [&] { return spans->GetRecord(0)->GetFieldFloat(CStavKsElem::fieldLength); };
    struct Step {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float length;
    } steps[] = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, 6000},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, 7500},
        {"Ctrl+Z again", Qt::Key_Z, Qt::ControlModifier, 6000},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 7500},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        table->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClick(window, step.key, step.modifiers);
        QApplication::processEvents();
        EXPECT_FLOAT_EQ(length(), step.length);
        EXPECT_EQ(shown(), step.length == 6000 ? first : second);
    }
}

// With the focus in the spans table, the Delete key takes the current span and the form's
// "Slett" button the next; Undo brings each back, Redo takes it again. Undo of the typed lengths
// takes the spans themselves back, and Redo offers them again.
TEST_F(SpanInputWindowTest, ASpanRowGoesAndComesBackWithUndoAndRedo)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    CStavKBSpreadControl* table = main->GetSpansTable();
    TypeInto(table, 1, 1, "4000");
    TypeInto(table, 1, 2, "5000");
    TypeInto(table, 1, 3, "6000");
    ASSERT_EQ(spans->GetCount(), 3);
    auto lengths = [&] {
        std::vector<float> out;
        for (int i = 0; i < spans->GetCount(); ++i)
            out.push_back(spans->GetRecord(i)->GetFieldFloat(CStavKsElem::fieldLength));
        return out;
    };

    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(table->model()->index(1, 0));
    QApplication::processEvents();
    QTest::keyClick(table, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(lengths(), (std::vector<float>{4000, 6000}));

    table->setCurrentIndex(table->model()->index(1, 0));
    QApplication::processEvents();
    QAction* remove = main->GetNavigationAction(CListOrItemView::remove);
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    TriggerShown(remove);
    QApplication::processEvents();
    EXPECT_EQ(lengths(), (std::vector<float>{4000}));

    ASSERT_TRUE(Trigger(KsMenuCommand::editUndo));
    EXPECT_EQ(lengths(), (std::vector<float>{4000, 6000}));
    ASSERT_TRUE(Trigger(KsMenuCommand::editUndo));
    EXPECT_EQ(lengths(), (std::vector<float>{4000, 5000, 6000}));
    ASSERT_TRUE(Trigger(KsMenuCommand::editRedo));
    EXPECT_EQ(lengths(), (std::vector<float>{4000, 6000}));
    ASSERT_TRUE(Trigger(KsMenuCommand::editUndo));

    // The typed lengths, last first, with the focus still in the table.
    table->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(Trigger(KsMenuCommand::editUndo));
    EXPECT_EQ(spans->GetCount(), 2);
    ASSERT_TRUE(Trigger(KsMenuCommand::editUndo));
    EXPECT_EQ(spans->GetCount(), 1);
    ASSERT_TRUE(Trigger(KsMenuCommand::editRedo));
    EXPECT_EQ(lengths(), (std::vector<float>{4000, 5000}));
    EXPECT_EQ(table->GetShownText(1, 2), "5000");
}

// "Lasttilfelle" with the list's new-row button: the load case's table reads "Felt", "Ltype",
// "x1", "q1/P/M", "x2", "q2"; a uniform load typed into it acts vertically, its decimals marked
// by a comma or a point alike.
TEST_F(SpanInputWindowTest, ALoadCasesTableHasSixColumnsAndNoDirection)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    Click(tree, FindItem(tree, "Lasttilfelle"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    QAction* add = list->GetNavigationAction(CListOrItemView::add);
    ASSERT_TRUE(add && add->isEnabled());
    TriggerShown(add);
    QApplication::processEvents();
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* table = form->GetLoadsTable();
    QStringList heads;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        heads << table->model()->headerData(c, Qt::Horizontal).toString().section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(heads, (QStringList{"Felt", "Ltype", "x1", "q1/P/M", "x2", "q2"}));
    TypeInto(table, 1, 1, "1");
    TypeInto(table, 4, 1, "7,5");
    auto* loadCase = dynamic_cast<CLastKBRec*>(KsModel::RootList(document->GetRootRecord(), KsList::loadCases)->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    CKsRecordList* loads = loadCase->GetLoads();
    ASSERT_EQ(loads->GetCount(), 1);
    auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(0));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetKind(), CEnkLastKsRec::kindUniform);
    EXPECT_FLOAT_EQ(load->GetValue(), 7.5f);
    EXPECT_EQ(load->GetPlane(), CEnkLastKsRec::planeVertical);
    // A second load on the span, its value with a point.
    TypeInto(table, 1, 2, "1");
    TypeInto(table, 4, 2, "7.5");
    ASSERT_EQ(loads->GetCount(), 2);
    auto* second = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(1));
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->GetValue(), 7.5f);
}

// The load case table's "Ltype" offers only the kinds the program takes, in their order: the
// axial force ("Normalkraft"), which the plane beam leaves out, is not among them. The offered
// kind chosen is the kind stored.
TEST_F(SpanInputWindowTest, TheLoadKindChoiceOffersOnlyTheKindsTheProgramTakes)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    Click(tree, FindItem(tree, "Lasttilfelle"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* table = form->GetLoadsTable();
    enum { felt = 1, ltype = 2 };
    TypeInto(table, felt, 1, "1");
    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(table->model()->index(0, ltype - 1));
    QApplication::processEvents();
    QTest::keyClick(table, Qt::Key_F2);
    QApplication::processEvents();
    auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(choice, nullptr);
    QStringList offered;
    for (int i = 0; i < choice->count(); ++i)
        offered << choice->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Jevn last", "Punktlast", "Momentlast", "Trapeslast"}));
    QTest::keyClick(choice, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(ChooseInto(table, ltype, 1, QStringLiteral("Trapeslast")));
    auto* loadCase = dynamic_cast<CLastKBRec*>(KsModel::RootList(document->GetRootRecord(), KsList::loadCases)->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    auto* load = dynamic_cast<CEnkLastKsRec*>(loadCase->GetLoads()->GetRecord(0));
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetKind(), CEnkLastKsRec::kindTrapezoid);
    EXPECT_EQ(table->GetShownText(ltype, 1), "Trapeslast");
}

// Each load kind typed into a load case's table cell by cell, on two spans of 6000 mm: the span
// typed, the kind chosen with F2 and the arrow keys, then every cell its kind uses; each cell
// stores what its header names (x1 the distance, q1/P/M the intensity, force or moment, x2 the
// extent, q2 the right intensity), with a comma or a point for the decimals.
TEST_F(SpanInputWindowTest, EveryLoadKindsCellsTakeWhatTheirHeadersSay)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    ASSERT_EQ(spans->GetCount(), 2);
    Click(tree, FindItem(tree, "Lasttilfelle"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* table = form->GetLoadsTable();
    enum { felt = 1, ltype = 2, x1 = 3, q1 = 4, x2 = 5, q2 = 6 };
    struct Cell {
        int col;
        const char* typed;
    };
    struct Expected {
        int kind, span;
        float x1, value, extent, value2;
    };
    const struct {
        const char* kind;
        std::vector<Cell> cells;
        Expected stored;
    } rows[] = {
        {"Jevn last", {{felt, "2"}, {q1, "7,5"}}, {CEnkLastKsRec::kindUniform, 1, 0, 7.5f, 0, 0}},
        {"Punktlast", {{felt, "1"}, {x1, "2500"}, {q1, "12.5"}}, {CEnkLastKsRec::kindPoint, 0, 2500, 12.5f, 0, 0}},
        {"Momentlast", {{felt, "2"}, {x1, "3000,5"}, {q1, "-8.5"}}, {CEnkLastKsRec::kindMoment, 1, 3000.5f, -8.5f, 0, 0}},
        {"Trapeslast",
         {{felt, "1"}, {x1, "1000"}, {q1, "4"}, {x2, "2000,5"}, {q2, "8.5"}},
         {CEnkLastKsRec::kindTrapezoid, 0, 1000, 4, 2000.5f, 8.5f}},
    };
    auto* loadCase = dynamic_cast<CLastKBRec*>(KsModel::RootList(document->GetRootRecord(), KsList::loadCases)->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    CKsRecordList* loads = loadCase->GetLoads();
    int row = 0;
    for (const auto& c : rows) {
        SCOPED_TRACE(c.kind);
        ++row;
        messages.messages.clear();
        // The span first: it makes the load; then the kind, then the kind's values.
        TypeInto(table, felt, row, c.cells[0].typed);
        ASSERT_EQ(loads->GetCount(), row);
        ASSERT_NO_FATAL_FAILURE(ChooseInto(table, ltype, row, QString::fromUtf8(c.kind)));
        for (std::size_t i = 1; i < c.cells.size(); ++i)
            TypeInto(table, c.cells[i].col, row, c.cells[i].typed);
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        auto* load = dynamic_cast<CEnkLastKsRec*>(loads->GetRecord(row - 1));
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load->GetKind(), c.stored.kind);
        EXPECT_EQ(load->GetSpan(), spans->GetRecord(c.stored.span));
        EXPECT_FLOAT_EQ(load->GetX1(), c.stored.x1);
        EXPECT_FLOAT_EQ(load->GetValue(), c.stored.value);
        EXPECT_FLOAT_EQ(load->GetExtent(), c.stored.extent);
        EXPECT_FLOAT_EQ(load->GetValue2(), c.stored.value2);
        EXPECT_EQ(load->GetPlane(), CEnkLastKsRec::planeVertical);
        EXPECT_EQ(table->GetShownText(ltype, row), c.kind);
    }
}

// A number typed into a load's cell is stored as typed and shown with the column's decimals (one
// for the intensity, none for the distance); a comma and a point mark the decimals alike.
TEST_F(SpanInputWindowTest, ATypedLoadValueIsStoredAsTypedAndShownWithItsColumnsDecimals)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    Click(tree, FindItem(tree, "Lasttilfelle"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* table = form->GetLoadsTable();
    TypeInto(table, 1, 1, "1");
    ASSERT_NO_FATAL_FAILURE(ChooseInto(table, 2, 1, QStringLiteral("Punktlast")));
    auto* loadCase = dynamic_cast<CLastKBRec*>(KsModel::RootList(document->GetRootRecord(), KsList::loadCases)->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    auto* load = dynamic_cast<CEnkLastKsRec*>(loadCase->GetLoads()->GetRecord(0));
    ASSERT_NE(load, nullptr);
    const std::string d(1, KsCountry().GetDecimalChar());
    const struct {
        const char* typed;
        int col;
        std::string shown;
        float stored;
    } cases[] = {
        {"0.125", 4, "0" + d + "1", 0.125f},   {"2,125", 4, "2" + d + "1", 2.125f},
        {"0,15", 4, "0" + d + "2", 0.15f},     {"7.5", 4, "7" + d + "5", 7.5f},
        {"2500,4", 3, "2500", 2500.4f},        {"1000.6", 3, "1001", 1000.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(table, c.col, 1, c.typed);
        EXPECT_FLOAT_EQ(c.col == 4 ? load->GetValue() : load->GetX1(), c.stored);
        EXPECT_EQ(table->GetShownText(c.col, 1), c.shown);
    }
}

// A load's position typed beyond its span (x1 9000 mm in a 5800 mm span) or before it gets the
// run's own message where it is typed and is not stored: the load keeps its position on its own
// span. A position inside the span, typed with a comma or a point, is taken.
TEST_F(SpanInputWindowTest, ALoadPositionOutsideItsSpanIsRefusedWhereItIsTyped)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "5800");
    TypeInto(main->GetSpansTable(), 1, 2, "4200");
    ASSERT_EQ(spans->GetCount(), 2);
    Click(tree, FindItem(tree, "Lasttilfelle"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CKsTableWidget* table = form->GetLoadsTable();
    constexpr int felt = 1, ltype = 2, x1 = 3;
    TypeInto(table, felt, 1, "1");
    ASSERT_NO_FATAL_FAILURE(ChooseInto(table, ltype, 1, QStringLiteral("Punktlast")));
    TypeInto(table, x1, 1, "2125");
    auto* loadCase = dynamic_cast<CLastKBRec*>(KsModel::RootList(document->GetRootRecord(), KsList::loadCases)->GetRecord(0));
    ASSERT_NE(loadCase, nullptr);
    auto* load = dynamic_cast<CEnkLastKsRec*>(loadCase->GetLoads()->GetRecord(0));
    ASSERT_NE(load, nullptr);
    ASSERT_FLOAT_EQ(load->GetX1(), 2125.0f);
    const std::string outside = "Noen laster ligger utenfor det felt de tilhører. Felt 1 er 5800 mm langt.";
    // Before the span's start the column's own limits speak first.
    const std::string limits = "Grensene for gyldige verdier er 0 og 99000.\nØnsker du å endre grensene?";
    const struct {
        const char* typed;
        bool taken;
        float stored;
        const std::string* message;
    } cases[] = {{"9000", false, 2125.0f, &outside}, {"5800,5", false, 2125.0f, &outside},
                 {"5800.5", false, 2125.0f, &outside}, {"-1", false, 2125.0f, &limits},
                 {"5800", true, 5800.0f, nullptr},     {"4000,5", true, 4000.5f, nullptr},
                 {"4000.25", true, 4000.25f, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.messages.clear();
        TypeInto(table, x1, 1, c.typed);
        if (c.taken) {
            EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages.back().text, *c.message);
        }
        EXPECT_FLOAT_EQ(load->GetX1(), c.stored);
        EXPECT_EQ(load->GetSpan(), spans->GetRecord(0)) << "on its own span";
        // Written back to its last stored value, the load reads as before.
        if (!c.taken)
            TypeInto(table, x1, 1, "2125");
    }
}

// A span made shorter than where its point load stands: Beregning names the load (its kind, span,
// position and case, and the span's length), and the status line says the run did not finish.
TEST_F(SpanInputWindowTest, ARunWithALoadBeyondItsSpanNamesTheLoadAndDoesNotFinish)
{
    ASSERT_NO_FATAL_FAILURE(NewSection("IPE300"));
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "5800");
    TypeInto(main->GetSpansTable(), 1, 2, "4200");
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Nyttelast", {{"1", "5"}, {"2", "5"}}, 4));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseInto(form->GetLoadsTable(), 2, 2, QStringLiteral("Punktlast")));
    TypeInto(form->GetLoadsTable(), 3, 2, "3000");
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 2, "2500");
    ASSERT_FLOAT_EQ(spans->GetRecord(1)->GetFieldFloat(CStavKsElem::fieldLength), 2500.0f);

    messages.messages.clear();
    messages.statusTexts.clear();
    WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    EXPECT_EQ(document->GetCalcState(), 0);
    const std::string said = "Noen laster ligger utenfor det felt de tilhører.\nPunktlast på felt 2 ved x = 3000 mm "
                             "i lasttilfellet \"Nyttelast\"; feltet er 2500 mm langt.";
    EXPECT_TRUE(std::any_of(messages.messages.begin(), messages.messages.end(),
                            [&](const KsRecordingMessageSink::Message& m) { return m.text == said; }))
        << (messages.messages.empty() ? "nothing said" : messages.messages.front().text);
    ASSERT_FALSE(messages.statusTexts.empty());
    EXPECT_EQ(messages.statusTexts.back(), "Beregningen ble ikke fullført.");
}

// Letters typed into a number cell are not taken as keys; when the cell is left the user reads
// why it kept its value: the text as typed, which is no number. Digits typed around them do not
// change the cell either.
TEST_F(SpanInputWindowTest, LettersTypedIntoANumberCellAreSaidToBeNoNumber)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    CKsTableWidget* table = main->GetSpansTable();
    TypeInto(table, 1, 1, "5800");
    ASSERT_EQ(spans->GetCount(), 1);
    const struct {
        const char* typed;
        int row;
        const char* message;
    } cases[] = {
        {"abc", 1, "Kan ikke konvertere \"abc\" til et tall.\nUlovlig tegn."},
        {"12x4", 1, "Kan ikke konvertere \"12x4\" til et tall.\nUlovlig tegn."},
        {"x", 2, "Kan ikke konvertere \"x\" til et tall.\nUlovlig tegn."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.messages.clear();
        TypeInto(table, 1, c.row, c.typed);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(spans->GetCount(), 1) << "no span made";
        EXPECT_EQ(spans->GetRecord(0)->GetFieldFloat(CStavKsElem::fieldLength), 5800.0f);
        EXPECT_EQ(table->GetShownText(1, 1), "5800");
        EXPECT_EQ(table->GetShownText(1, 2), "");
    }
    // The next number typed is taken without a word.
    messages.messages.clear();
    TypeInto(table, 1, 1, "6000");
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(spans->GetRecord(0)->GetFieldFloat(CStavKsElem::fieldLength), 6000.0f);
}

// A length of zero or less typed into the spans table, the first span's spare row or over a
// length, gets the statics' own refusal where it is typed and nothing else: no question about the
// limits, no span made, the length kept.
TEST_F(SpanInputWindowTest, ALengthOfZeroOrLessIsRefusedWhereItIsTyped)
{
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    CKsTableWidget* table = main->GetSpansTable();
    const struct {
        const char* typed;
        int row;
        int spans;
    } cases[] = {{"0", 1, 0}, {"-3", 1, 0}, {"0,0", 1, 0}, {"-0.5", 1, 0}, {"0", 2, 1}, {"-3", 2, 1}, {"-3", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in row " + std::to_string(c.row));
        if (spans->GetCount() < c.spans)
            TypeInto(table, 1, 1, "6000");
        ASSERT_EQ(spans->GetCount(), c.spans);
        messages.messages.clear();
        TypeInto(table, 1, c.row, c.typed);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Noen felt har lengde null eller mindre.");
        EXPECT_EQ(spans->GetCount(), c.spans);
        if (c.spans > 0) {
            EXPECT_EQ(spans->GetRecord(0)->GetFieldFloat(CStavKsElem::fieldLength), 6000.0f);
        }
        EXPECT_EQ(table->GetShownText(1, c.spans + 1), "") << "the spare row keeps nothing";
    }
}

// The tool "Standard tverrsnitt" of "Grafiske inndata" gives a clicked span the standard section
// (the first, IPE300). On a span that has it, a click changes nothing: the results of the run
// stay, and there is no step to take back. On span 2 of IPE360 it gives IPE300, shown in the
// spans table under the drawing, as one step the edit menu takes back ("Angre Grafisk endring av
// data"), which brings IPE360 again.
TEST_F(SpanInputWindowTest, TheStandardSectionToolGivesAClickedSpanTheStandardSectionOrDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(NewSection("IPE300"));
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    ASSERT_EQ(spans->GetCount(), 2);
    ASSERT_NO_FATAL_FAILURE(NewSection("IPE360"));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 4));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    const int calculated = document->GetCalcState();
    ASSERT_NE(calculated, 0);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    main = MainGeometry();
    ASSERT_NE(main, nullptr);
    auto* editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetBeamAction(2023)));
    ASSERT_TRUE(frame->GetBeamAction(2023)->isChecked());
    auto clickSpan = [&](float x) {
        QApplication::processEvents();
        CBeamFigure* beam = editor->GetEditorView()->GetBeamFigure();
        ASSERT_NE(beam, nullptr);
        const KsDevicePoint p = beam->WorldToView({x, -75.0f});
        QWidget* port = editor->GetViewWidget()->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, QPoint(p.x, p.y));
        QApplication::processEvents();
        QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(p.x, p.y));
        QApplication::processEvents();
    };
    const std::string nothingToUndo = document->GetUndoMenuText();
    ASSERT_NO_FATAL_FAILURE(clickSpan(3000.0f));
    EXPECT_EQ(SectionOf(0), "IPE300");
    EXPECT_EQ(document->GetCalcState(), calculated) << "the results stay";
    EXPECT_EQ(document->GetUndoMenuText(), nothingToUndo);

    // Span 2 given IPE360 in its section cell, then the tool's click.
    CStavKBSpreadControl* table = main->GetSpansTable();
    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(table->model()->index(1, CKnuteOpplKBAlfaView::spanSectionColumn - 1));
    QApplication::processEvents();
    QTest::keyClick(table, Qt::Key_F2);
    QApplication::processEvents();
    auto* choice = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NO_FATAL_FAILURE(ChooseWithKeys(choice, QStringLiteral("IPE360")));
    QTest::keyClick(choice, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(SectionOf(1), "IPE360");
    ASSERT_NO_FATAL_FAILURE(clickSpan(9000.0f));
    EXPECT_EQ(SectionOf(1), "IPE300");
    EXPECT_EQ(table->GetShownText(CKnuteOpplKBAlfaView::spanSectionColumn, 2), "IPE300");
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Grafisk endring av data\tCtrl+Z");
    ASSERT_TRUE(Trigger(KsMenuCommand::editUndo));
    EXPECT_EQ(SectionOf(1), "IPE360");
    EXPECT_EQ(table->GetShownText(CKnuteOpplKBAlfaView::spanSectionColumn, 2), "IPE360");
}

// Five spans of 4000 mm with a support of each kind the editor's tools make (fixed, column below,
// column above, columns below and above, free, free end), calculated. Each support tool shown on
// the bar, clicked on the support that already is of its kind, changes nothing: the results stay
// and there is no step to take back. Likewise a cell that stores what it holds (F2 and Return on a
// span's length and a support's type, the same length typed again) and the load case's name typed
// again in its form.
TEST_F(SpanInputWindowTest, AnEditThatStoresWhatAFieldHoldsKeepsTheResultsAndAddsNoStep)
{
    ASSERT_NO_FATAL_FAILURE(NewSection("IPE300"));
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    for (int i = 1; i <= 5; ++i)
        TypeInto(main->GetSpansTable(), 1, i, "4000");
    ASSERT_EQ(spans->GetCount(), 5);
    // The supports and their column built by hand: their typing is the tables' tests'.
    CKsRecordList* columns = KsModel::RootList(document->GetRootRecord(), KsList::columnGeometries);
    CKsRecord* column = CKsRecordList::GetAt(columns->AddTail(nullptr));
    column->SetFieldInt(CSoylOpplKsElem::general, CSoylOpplKsElem::fieldKind);
    column->SetFieldFloat(3000.0f, CSoylOpplKsElem::fieldLength);
    column->SetFieldFloat(8.356e7f, CSoylOpplKsElem::fieldI);
    column->SetFieldFloat(210000.0f, CSoylOpplKsElem::fieldModulus);
    CKsRecordList* nodes = KsModel::RootList(document->GetRootRecord(), KsList::nodes);
    ASSERT_EQ(nodes->GetCount(), 6);
    const struct {
        const char* tool;
        int command, kind;
    } supports[] = {
        {"Innspent", KsPalette::fixed, CKnuteOpplKBElem::fixed},
        {"Søyle under", KsPalette::columnBelow, CKnuteOpplKBElem::columnBelow},
        {"Søyle over", KsPalette::columnAbove, CKnuteOpplKBElem::columnAbove},
        {"Søyle under/over", KsPalette::columnBoth, CKnuteOpplKBElem::columnsBoth},
        {"Fri", KsPalette::simple, CKnuteOpplKBElem::pinned},
        {"Utkrager", KsPalette::cantilever, CKnuteOpplKBElem::cantilever},
    };
    constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter | KsChange::fromView;
    for (int j = 0; j < 6; ++j) {
        CKsRecord* node = nodes->GetRecord(j);
        ASSERT_EQ(node->ChangeFieldInt(supports[j].kind, userEdit, nullptr, CKnuteOpplKBElem::fieldSupportType), 1);
        if (supports[j].kind == CKnuteOpplKBElem::columnBelow || supports[j].kind == CKnuteOpplKBElem::columnsBoth)
            node->SetFieldRecord(column, CKnuteOpplKBElem::fieldColumnBelow);
        if (supports[j].kind == CKnuteOpplKBElem::columnAbove || supports[j].kind == CKnuteOpplKBElem::columnsBoth)
            node->SetFieldRecord(column, CKnuteOpplKBElem::fieldColumnAbove);
    }
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}, {"3", "5"}, {"4", "5"}, {"5", "5"}}, 4));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    const int calculated = document->GetCalcState();
    ASSERT_NE(calculated, 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    const std::string nothingToUndo = document->GetUndoMenuText();
    auto expectNothingChanged = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(document->GetCalcState(), calculated) << "the results stay";
        EXPECT_NE(FindItem(tree, "Statikkresultater"), 0u);
        EXPECT_EQ(document->GetUndoMenuText(), nothingToUndo);
        EXPECT_EQ(spans->GetCount(), 5);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(nodes->GetRecord(j)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), supports[j].kind) << j;
    };

    main = MainGeometry();
    ASSERT_NE(main, nullptr);
    auto* editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    for (int j = 0; j < 6; ++j) {
        ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetBeamAction(supports[j].command)));
        ASSERT_TRUE(frame->GetBeamAction(supports[j].command)->isChecked()) << supports[j].tool;
        CBeamFigure* beam = editor->GetEditorView()->GetBeamFigure();
        ASSERT_NE(beam, nullptr);
        const KsDevicePoint p = beam->WorldToView({4000.0f * j, -75.0f});
        QWidget* port = editor->GetViewWidget()->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, QPoint(p.x, p.y));
        QApplication::processEvents();
        QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(p.x, p.y));
        QApplication::processEvents();
        expectNothingChanged(supports[j].tool);
    }

    // Cells that store what they hold: F2 opens the cell's editor on its own text, Return stores it.
    auto enterUnchanged = [](CKsTableWidget* table, int col, int row) {
        table->setFocus(Qt::OtherFocusReason);
        table->setCurrentIndex(table->model()->index(row - 1, col - 1));
        QApplication::processEvents();
        QTest::keyClick(table, Qt::Key_F2);
        QApplication::processEvents();
        QWidget* cellEditor = QApplication::focusWidget();
        ASSERT_NE(cellEditor, table);
        QTest::keyClick(cellEditor, Qt::Key_Return);
        QApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(enterUnchanged(main->GetSpansTable(), 1, 2));
    expectNothingChanged("a span's length, F2 and Return");
    ASSERT_NO_FATAL_FAILURE(enterUnchanged(main->GetSupportsTable(), 2, 2));
    expectNothingChanged("a support's type, F2 and Return");
    TypeInto(main->GetSpansTable(), 1, 3, "4000");
    expectNothingChanged("a span's length typed again");

    Click(tree, FindItem(tree, "G"));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    QLineEdit* name = form->GetNameEdit();
    name->setFocus(Qt::MouseFocusReason);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("G"));
    QTest::keyClick(name, Qt::Key_Tab);
    QApplication::processEvents();
    expectNothingChanged("the load case's name typed again");
}

// Three spans, the last an overhang of 1300 mm, calculated; then its item "Feltnummer: 3", and
// "Utkrager" chosen for its free end in the supports table there: the span's "Llt" cell shows 2600
// at once in the same view, twice the overhang (the length the check takes for a free end), and
// 1300 again when "Fri" is chosen.
TEST_F(SpanInputWindowTest, TheOverhangsLtLengthShowsAtOnceWhenItsEndIsMadeFree)
{
    ASSERT_NO_FATAL_FAILURE(NewSection("IPE300"));
    CKnuteOpplKBAlfaView* main = MainGeometry();
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    TypeInto(main->GetSpansTable(), 1, 2, "6000");
    TypeInto(main->GetSpansTable(), 1, 3, "1300");
    ASSERT_EQ(spans->GetCount(), 3);
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}, {"3", "5"}}, 4));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    ASSERT_NE(document->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
    ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));

    Click(tree, FindItem(tree, "Feltnummer: 3", FindItem(tree, "Hovedgeometri")));
    auto* form = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CStavKBSpreadControl* table = form->GetSpansTable();
    CKnuteOpplKBSpreadControl* supports = form->GetSupportsTable();
    const int llt = CKnuteOpplStlBAlfaView::ltLengthColumn;
    ASSERT_EQ(table->GetShownText(llt, 3), "1300");
    ASSERT_NO_FATAL_FAILURE(ChooseInto(supports, 2, 4, QStringLiteral("Utkrager")));
    ASSERT_EQ(supports->GetShownText(2, 4), "Utkrager");
    ASSERT_EQ(dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView()), form) << "the same view";
    EXPECT_EQ(table->GetShownText(llt, 3), "2600");
    EXPECT_EQ(table->GetShownText(llt, 2), "6000");
    ASSERT_NO_FATAL_FAILURE(ChooseInto(supports, 2, 4, QStringLiteral("Fri")));
    ASSERT_EQ(supports->GetShownText(2, 4), "Fri");
    EXPECT_EQ(table->GetShownText(llt, 3), "1300");
}
