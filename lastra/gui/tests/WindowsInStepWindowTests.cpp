// The beam program's windows and drawings in step with what the user did, offscreen with menus,
// clicks and keys: a window closed and kept by "Avbryt" keeps its drawing and tools; a new window
// opens at a size to work in and its drawing spans the beam; an overhang's lateral-torsional
// length shows at once; a load chosen in one view leaves no handles in another; the tree stays
// as the user opened it when a result is shown and when the report is printed; the calculation
// command that is off says why, and so does a generation with no limit state ticked.

#include "LastraWindowFixture.h"
#include "BeamFigure.h"
#include "BeamGraphicFrames.h"
#include "BeamInputDialogs.h"
#include "BeamInputForms.h"
#include "BeamPropertyDialogs.h"
#include "BeamUserSteps.h"
#include "BeamViews.h"
#include "CombinationViews.h"
#include "KnuteOpplStlBAlfaView.h"
#include "KsModelIds.h"
#include "KsPrintView.h"
#include "KsRecordList.h"
#include "KsSplitterFrame.h"
#include "KsTableWidget.h"
#include "LoadFigure.h"
#include "StalGeometriKBView.h"
#include "StatBjelkeTreeControlView.h"
#include "UserInputSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPaintEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// What of a widget was painted since it was last emptied: a cell the table did not repaint
// still shows its old text on the screen, whatever the table would show if it were painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

class WindowsInStepWindowTest : public LastraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LastraWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewDocumentMaximised(split, tree));
    }
    // A section of the profile and the spans typed into "Hovedgeometri".
    void Spans(const std::vector<std::string>& lengths)
    {
        ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
        Click(tree, FindItem(tree, "Hovedgeometri"));
        auto* main = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
        ASSERT_NE(main, nullptr);
        for (std::size_t i = 0; i < lengths.size(); ++i)
            TypeInto(main->GetSpansTable(), 1, static_cast<int>(i) + 1, lengths[i]);
    }
    // Spans, a load case "G" of 5 kN/m on each, its ultimate combinations and a run.
    void Calculated(const std::vector<std::string>& lengths)
    {
        ASSERT_NO_FATAL_FAILURE(Spans(lengths));
        static const char* const numbers[] = {"1", "2", "3", "4", "5", "6"};
        std::vector<std::pair<const char*, const char*>> loads;
        for (std::size_t i = 0; i < lengths.size(); ++i)
            loads.emplace_back(numbers[i], "5");
        ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", loads, 4));
        ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
        WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
        ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
        ASSERT_NE(document->GetCalcState(), 0) << (messages.messages.empty() ? "" : messages.messages.back().text);
        ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    }
    CKnuteOpplKBGrafView* Editor() const
    {
        auto* graphic = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
        return graphic ? graphic->GetEditorView() : nullptr;
    }

    CStatBjelk3WaySplitter* split = nullptr;
    CStatBjelkeTreeControlView* tree = nullptr;
};
}  // namespace

// Two spans typed, then Fil > Lukk answered "Avbryt" at "lagre endringene": the window, its
// drawing of the beam and the editing tools stay as they were, and so does the undo step.
TEST_F(WindowsInStepWindowTest, TheDrawingAndItsToolsSurviveCancelOnClose)
{
    ASSERT_NO_FATAL_FAILURE(Spans({"6000", "4000"}));
    Click(tree, FindItem(tree, "Hovedgeometri"));
    ASSERT_NO_FATAL_FAILURE(CancelledCloseKeepsTheDrawing(frame, split, document, messages));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(Editor()->GetFigures().empty());
}

// A window maximised and closed by Fil > Lukk, the next one restored, then Fil > Ny: the new
// window, shown as windows are beside others (not maximised), opens at a size to work in, not at
// the few pixels of the "normal" rectangle Qt keeps for a maximised sub-window; maximised, its
// 7 m beam is drawn on a ruler to 7 000-14 000.
TEST_F(WindowsInStepWindowTest, ANewWindowOpensAtAUsableSizeAndItsDrawingSpansTheBeamWhenMaximised)
{
    ASSERT_TRUE(split->isMaximized());
    QMenu* file = OpenMenu(frame, QStringLiteral("&Fil"));
    ASSERT_NE(file, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickMenuEntry(file, frame->GetAction(KsMenuCommand::fileClose)));
    ASSERT_EQ(Split(), nullptr);
    ASSERT_NO_FATAL_FAILURE(NewDocument(false));
    QMdiSubWindow* other = frame->GetMdiArea()->activeSubWindow();
    ASSERT_NE(other, nullptr);
    // The window's restore button.
    other->showNormal();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(NewDocument(false));
    split = dynamic_cast<CStatBjelk3WaySplitter*>(frame->GetMdiArea()->activeSubWindow());
    ASSERT_NE(split, nullptr);
    ASSERT_NE(split, other);
    tree = frame->GetActiveTree();
    EXPECT_FALSE(split->isMaximized());
    EXPECT_GE(split->width(), C3WaySplitterFrame::UsableSize().width());
    EXPECT_GE(split->height(), C3WaySplitterFrame::UsableSize().height());

    ASSERT_NO_FATAL_FAILURE(Spans({"7000"}));
    ASSERT_NO_FATAL_FAILURE(ExpectInputDrawingsSpanTheBeam(split, {"Hovedgeometri"}, 7000.0f));
}

// Four spans, the last an overhang of 1 600 mm. The beam's end made "Utkrager" by the drawing's
// tool in "Hovedgeometri", or in the supports table of the overhang's item "Feltnummer: 4": the
// span's "Llt" there shows 3 200 at once, twice the overhang, the length its check takes.
TEST_F(WindowsInStepWindowTest, TheOverhangsLtLengthShowsAtOnceWhenItsEndIsFreed)
{
    ASSERT_NO_FATAL_FAILURE(Spans({"6000", "6000", "6000", "1600"}));
    const int llt = CKnuteOpplStlBAlfaView::ltLengthColumn;
    auto overhang = [this] {
        Click(tree, FindItem(tree, "Feltnummer: 4", FindItem(tree, "Hovedgeometri")));
        return dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    };
    CKnuteOpplStlBAlfaView* form = overhang();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetSpansTable()->GetShownText(llt, 4), "1600");

    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetBeamAction(KsPalette::cantilever)));
    const KsDevicePoint p = editor->GetEditorView()->GetBeamFigure()->WorldToView({19600.0f, -75.0f});
    QWidget* port = editor->GetViewWidget()->viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, QPoint(p.x, p.y));
    QApplication::processEvents();
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(p.x, p.y));
    QApplication::processEvents();
    form = overhang();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetSupportsTable()->GetShownText(2, 5), "Utkrager");
    EXPECT_EQ(form->GetSpansTable()->GetShownText(llt, 4), "3200") << "by the drawing";
    EXPECT_EQ(form->GetSpansTable()->GetShownText(llt, 3), "6000");

    ASSERT_NO_FATAL_FAILURE(ChooseInto(form->GetSupportsTable(), 2, 5, QStringLiteral("Fri")));
    ASSERT_EQ(form->GetSpansTable()->GetShownText(llt, 4), "1600");
    ASSERT_NO_FATAL_FAILURE(ChooseInto(form->GetSupportsTable(), 2, 5, QStringLiteral("Utkrager")));
    ASSERT_EQ(dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView()), form) << "the same view";
    EXPECT_EQ(form->GetSpansTable()->GetShownText(llt, 4), "3200") << "by the table";
}

// The overhang's own item "Feltnummer: 4" shows its supports and its spans side by side: its end
// made "Utkrager" in the supports table, the spans table redraws the span's "Llt" at once with
// 3 200, twice the overhang, and with 1 600 again when the end is made "Fri".
TEST_F(WindowsInStepWindowTest, TheOverhangsLtLengthIsRedrawnWhenItsEndIsFreedBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(Spans({"6000", "6000", "6000", "1600"}));
    const int llt = CKnuteOpplStlBAlfaView::ltLengthColumn;
    Click(tree, FindItem(tree, "Feltnummer: 4", FindItem(tree, "Hovedgeometri")));
    auto* form = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    CStavKBSpreadControl* spans = form->GetSpansTable();
    QApplication::processEvents();
    ASSERT_EQ(spans->GetShownText(llt, 4), "1600");
    const QRect cell = spans->visualRect(spans->model()->index(3, llt - 1));
    PaintWatch watch(spans->viewport());
    for (const auto& [kind, length] : {std::pair{"Utkrager", "3200"}, std::pair{"Fri", "1600"}}) {
        watch.painted = QRegion();
        ASSERT_NO_FATAL_FAILURE(ChooseInto(form->GetSupportsTable(), 2, 5, QString::fromUtf8(kind)));
        QApplication::processEvents();
        ASSERT_EQ(form->GetSupportsTable()->GetShownText(2, 5), kind);
        ASSERT_EQ(dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView()), form) << "the same view";
        EXPECT_TRUE(watch.painted.intersects(cell)) << kind << ": the cell still shows the length before";
        EXPECT_EQ(spans->GetShownText(llt, 4), length) << kind;
    }
}

// A load chosen in the load case's table shows its handles in the drawing; "Lastkombinasjon" then shows the
// loads without handles, since nothing can be edited there.
TEST_F(WindowsInStepWindowTest, ALoadsHandlesStayInItsLoadCase)
{
    ASSERT_NO_FATAL_FAILURE(Spans({"6000", "4000"}));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 4));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    Click(tree, FindItem(tree, "G", FindItem(tree, "Lasttilfelle")));
    CKnuteOpplKBGrafView* editor = Editor();
    ASSERT_NE(editor, nullptr);
    CLoadFigure& loads = *editor->GetLoadFigure();
    ASSERT_EQ(loads.GetSymbolCount(), 2);
    // The load's row chosen by its header in the load case's table.
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    QHeaderView* rows = form->GetLoadsTable()->verticalHeader();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rows->width() / 2, rows->sectionViewportPosition(0) + rows->sectionSize(0) / 2));
    QApplication::processEvents();
    ASSERT_EQ(loads.GetSelection().size(), 1u);

    Click(tree, FindItem(tree, "Lastkombinasjon"));
    ASSERT_EQ(Editor(), editor) << "the same drawing";
    EXPECT_TRUE(loads.GetSelection().empty());
}

// After a run the user opens "Hovedgeometri" and "Lasttilfelle", then clicks a result: the
// branches stay open, so the item the user means to click next stays where it was; "Skriv ut"
// printed to a file leaves the tree on the result shown.
TEST_F(WindowsInStepWindowTest, TheTreeStaysAsOpenedWhenAResultIsShownAndPrinted)
{
    CKsPrintView::AddPrintCommands(frame);
    ASSERT_NO_FATAL_FAILURE(Calculated({"6000", "4000"}));
    const KsTreeItem main = FindItem(tree, "Hovedgeometri");
    const KsTreeItem cases = FindItem(tree, "Lasttilfelle");
    Click(tree, main);
    Click(tree, cases);
    tree->expand(tree->GetModel()->IndexOf(main));
    QApplication::processEvents();
    auto open = [this](KsTreeItem item) { return tree->isExpanded(tree->GetModel()->IndexOf(item)); };
    ASSERT_TRUE(open(main) && open(cases));
    const KsTreeItem result = FindItem(tree, "Snittkrefter");
    ASSERT_NE(result, 0u);
    const KsTreeItem next = FindItem(tree, "Oppleggskrefter Bruddkombinasjoner");
    ASSERT_NE(next, 0u);

    tree->scrollTo(tree->GetModel()->IndexOf(main), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const QRect nextBefore = tree->visualRect(tree->GetModel()->IndexOf(next));
    Click(tree, result);
    EXPECT_EQ(tree->visualRect(tree->GetModel()->IndexOf(next)), nextBefore) << "the next item where it was";
    EXPECT_TRUE(open(main)) << "Hovedgeometri";
    EXPECT_TRUE(open(cases)) << "Lasttilfelle";
    ASSERT_EQ(tree->GetItemText(tree->GetSelectedItem()), "Snittkrefter");

    const std::string pdf = dir + "/rapport.pdf";
    const std::string text = PrintToPdf(frame, pdf);
    EXPECT_FALSE(text.empty());
    QApplication::processEvents();
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "Snittkrefter");
    EXPECT_TRUE(open(main)) << "Hovedgeometri after printing";
    EXPECT_EQ(tree->visualRect(tree->GetModel()->IndexOf(next)), nextBefore);
}

// A section made without choosing its profile, a span, a load case and its combination: Beregning
// is offered, and the run is refused before its settings dialog with one box that names the
// section, and the status line says the run did not take place.
TEST_F(WindowsInStepWindowTest, ARunRefusedBeforeItsDialogSaysWhyOnceAndOnTheStatusLine)
{
    Click(tree, FindItem(tree, "Tverrsnittsgeometrier"));
    auto* list = dynamic_cast<CObjectListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(list->GetNavigationAction(CListOrItemView::add)));
    Click(tree, FindItem(tree, "Hovedgeometri"));
    auto* main = dynamic_cast<CKnuteOpplKBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    TypeInto(main->GetSpansTable(), 1, 1, "6000");
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}}, 4));
    ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt"}));
    bool dialog = false;
    app->SetSettingsDialogHook([&dialog](QDialog& shown) {
        dialog = true;
        shown.reject();
    });
    messages.messages.clear();
    messages.statusTexts.clear();
    ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
    EXPECT_FALSE(dialog);
    std::vector<std::string> boxes;
    for (const auto& m : messages.messages)
        boxes.push_back(m.text);
    EXPECT_EQ(boxes, std::vector<std::string>{"Du har ikke valgt noen stålprofil til tverrsnittet \"Navn på tverrsnittsgeometri\"."});
    EXPECT_EQ(messages.statusTexts, std::vector<std::string>{"Beregningen ble avbrutt."});
    EXPECT_EQ(document->GetCalcState(), 0);
}
