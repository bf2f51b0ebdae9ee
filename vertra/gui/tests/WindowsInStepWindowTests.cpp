// The beam-and-column program's windows in step with what the user did, offscreen with menus,
// clicks and keys: a window closed and kept by "Avbryt" keeps its drawing and tools; a column's
// load case is drawn over the column's length; commands that cannot act say why.

#include "VertraWindowFixture.h"
#include "BeamGraphicFrames.h"
#include "BeamInputDialogs.h"
#include "BeamInputForms.h"
#include "BeamUserSteps.h"
#include "BeamViews.h"
#include "BjelkeMainFrame.h"
#include "CombinationViews.h"
#include "KnuteOpplStlBAlfaView.h"
#include "KsModelIds.h"
#include "KsPrintView.h"
#include "ProLibApp.h"
#include "ProfileTableDocument.h"
#include "KsStaalBjelkeTreeCView.h"
#include "KsTableWidget.h"
#include "StalBjelk3WaySplitter.h"
#include "StaalBjelkeKsRec.h"
#include "StatBjelkeTreeControlView.h"
#include "StavKsElem.h"
#include "KsRecordList.h"
#include "UserInputSteps.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <string>

namespace {

class WindowsInStepWindowTest : public VertraWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VertraWindowFixture::SetUp());
        ShowFrame();
        ASSERT_NO_FATAL_FAILURE(FileNewSteelBeam());
        ASSERT_NO_FATAL_FAILURE(ShowActiveDocument(document, split, tree));
    }
    // The spans' lengths typed into "Hovedgeometri".
    void TypeSpans(std::initializer_list<const char*> lengths)
    {
        Click(tree, FindItem(tree, "Hovedgeometri"));
        auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
        ASSERT_NE(main, nullptr);
        int row = 1;
        for (const char* length : lengths)
            TypeInto(main->GetSpansTable(), 1, row++, length);
    }

    // Two spans of 6 000 mm of IPE 300 under "G" 5 kN/m (self-weight) and "Q" 10 kN/m (offices),
    // the ultimate and the serviceability combinations generated, and a run.
    void TwoSpansWithBothLimitStates()
    {
        ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
        ASSERT_NO_FATAL_FAILURE(TypeSpans({"6000", "6000"}));
        ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 5));
        ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "Q", {{"1", "10"}, {"2", "10"}}, 5));
        ASSERT_NO_FATAL_FAILURE(GenerateUltimateCombinations(split, tree, {"Egenvekt", "B: Kontorer"}, true));
        WhenModalShown([](QWidget* modal) { QTest::mouseClick(Control<QPushButton>(modal, 1), Qt::LeftButton); });
        ASSERT_NO_FATAL_FAILURE(ClickToolButton(frame, frame->GetAction(KsMenuCommand::calculate)));
        ASSERT_NE(document->GetCalcState(), 0);
        ASSERT_NO_FATAL_FAILURE(ClickInto(frame, split));
    }

    CStalBjelk3WaySplitter* split = nullptr;
    CKsStaalBjelkeTreeCView* tree = nullptr;
};


}  // namespace

// IPE 300 and two spans, then Fil > Lukk answered "Avbryt" at "lagre endringene": the window,
// its drawing of the beam and the editing tools stay as they were, and so does the undo step.
TEST_F(WindowsInStepWindowTest, TheDrawingAndItsToolsSurviveCancelOnClose)
{
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(TypeSpans({"6000", "4000"}));
    ASSERT_NO_FATAL_FAILURE(CancelledCloseKeepsTheDrawing(frame, split, document, messages));
}

// A stepped column of 4 500 + 2 500 mm with 600 kN at its top and 150 kN at the step, typed as
// axial loads ("Normalkraft"): the load case's drawing spans the 7 m, as the main geometry does.
TEST_F(WindowsInStepWindowTest, AColumnsLoadCaseIsDrawnOverTheColumn)
{
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "HE240B"));
    ASSERT_NO_FATAL_FAILURE(TypeSpans({"4500", "2500"}));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {}, 5));
    auto* form = dynamic_cast<CLastKBAlfaView*>(split->GetFormView());
    ASSERT_NE(form, nullptr);
    enum { span = 1, kind = 2, x1 = 4, value = 5 };
    const struct {
        const char *span, *x, *value;
    } loads[] = {{"2", "2500", "600"}, {"2", "0", "150"}};
    int row = 0;
    for (const auto& load : loads) {
        ++row;
        TypeInto(form->GetLoadsTable(), span, row, load.span);
        ASSERT_NO_FATAL_FAILURE(ChooseInto(form->GetLoadsTable(), kind, row, QStringLiteral("Normalkraft")));
        TypeInto(form->GetLoadsTable(), x1, row, load.x);
        TypeInto(form->GetLoadsTable(), value, row, load.value);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectInputDrawingsSpanTheBeam(split, {"Hovedgeometri", "G"}, 7000.0f));
}

// Spans without a section: "Beregning" is off, and its button's tip and the status line under the
// pointer say that a section is missing and where to make one. "Generer" with neither limit
// state ticked says that no combination was made, and why.
TEST_F(WindowsInStepWindowTest, ACommandThatCannotActSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(TypeSpans({"6000", "4000"}));
    QApplication::processEvents();
    QAction* calculate = frame->GetAction(KsMenuCommand::calculate);
    QToolButton* button = ToolButtonOf(frame, calculate);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_NE(button->toolTip().indexOf(QStringLiteral("tverrsnitt")), -1) << button->toolTip().toStdString();
    QTest::mouseMove(button, button->rect().center());
    QApplication::processEvents();
    EXPECT_NE(frame->statusBar()->currentMessage().indexOf(QStringLiteral("Tverrsnittsgeometrier")), -1)
        << frame->statusBar()->currentMessage().toStdString();

    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(NewLoadCase(split, tree, "G", {{"1", "5"}, {"2", "5"}}, 5));
    Click(tree, FindItem(tree, "Lastkombinasjon"));
    auto* list = dynamic_cast<CKombinasjonerKBListView*>(split->GetFormView());
    ASSERT_NE(list, nullptr);
    bool answered = false;
    WhenModalShown([&answered](QWidget* modal) {
        auto* dialog = dynamic_cast<CKombGenererDial*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_FALSE(Control<QCheckBox>(dialog, CKombGenererDial::ultimateId)->isChecked());
        ASSERT_FALSE(Control<QCheckBox>(dialog, CKombGenererDial::serviceabilityId)->isChecked());
        answered = true;
        QTest::mouseClick(Control<QPushButton>(dialog, 1), Qt::LeftButton);
    });
    messages.messages.clear();
    ASSERT_TRUE(list->GetGenerateButton()->isEnabled());
    QTest::mouseClick(list->GetGenerateButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(answered);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.front().text, CKombGenererDial::noLimitStateText);
    EXPECT_EQ(document->GetStaalRoot()->GetList(KsList::combinations)->GetCount(), 0);
}


// Two spans under G and Q with both limit states, printed to a PDF file by Fil > Skriv ut: the
// diagrams' chapter shows each of its seven diagrams under its own title, in the order drawn,
// the first one of a page too (its title had been left out where a value's box touched it).
TEST_F(WindowsInStepWindowTest, EveryPrintedDiagramStandsUnderItsTitle)
{
    CKsPrintView::AddPrintCommands(frame);
    ASSERT_NO_FATAL_FAILURE(TwoSpansWithBothLimitStates());
    std::string text = PrintToPdf(frame, dir + "/rapport.pdf");
    // pdftotext's layout may set a title's first word apart: the words are read in order.
    for (char& c : text)
        if (c == '\n')
            c = ' ';
    const char* const titles[] = {
        "fra bruksgrensekombinasjoner", "Vertikalt moment fra bruddgrensekombinasjoner",
        "Vertikalt skjær fra bruddgrensekombinasjoner", "Normalkraft fra bruddgrensekombinasjoner",
        "Vertikalt moment fra bruksgrensekombinasjoner", "Vertikalt skjær fra bruksgrensekombinasjoner",
        "Normalkraft fra bruksgrensekombinasjoner",
    };
    std::size_t at = text.find("Grafisk presentasjon av snittkrefter og nedbøyninger");
    ASSERT_NE(at, std::string::npos);
    // The order note above the first diagram reads whole, its title clear of it.
    at = text.find("Resultatene er beregnet etter 1. ordens teori.", at);
    ASSERT_NE(at, std::string::npos);
    for (const char* title : titles) {
        const std::size_t found = text.find(title, at);
        EXPECT_NE(found, std::string::npos) << title;
        if (found != std::string::npos)
            at = found;
    }
}

// Two spans of 6 000 mm typed, then a double click on the first span's length: the cell opens for
// editing where it was clicked (the span's item does not open in its place), and the keys typed
// next are the new length, stored at Return.
TEST_F(WindowsInStepWindowTest, ADoubleClickOnAFilledCellEditsIt)
{
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(TypeSpans({"6000", "6000"}));
    auto* main = dynamic_cast<CKnuteOpplStlBAlfaView*>(split->GetFormView());
    ASSERT_NE(main, nullptr);
    CKsTableWidget* spans = main->GetSpansTable();
    // The second span's row, then the first's: a double click on a row not current too.
    for (int row : {2, 1}) {
        SCOPED_TRACE(row);
        DoubleClickCell(spans, 1, row);
        EXPECT_EQ(split->GetFormView(), main) << "the form stays";
        ASSERT_TRUE(spans->IsEditing());
        for (const char key : std::string("5000")) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        CKsRecord* span = document->GetStaalRoot()->GetList(KsList::spans)->GetRecord(row - 1);
        EXPECT_FLOAT_EQ(span->GetFieldFloat(CStavKsElem::fieldLength), 5000.0f);
    }
}

// Two spans calculated, then "Ny søyle" and "Ny kombinasjon" from the menu: neither record is
// used by anything yet (no support stands on the column, the combination holds no load case), so
// the results stay: the calculation state and the results branch.
TEST_F(WindowsInStepWindowTest, ANewRecordThatNothingUsesKeepsTheResults)
{
    ASSERT_NO_FATAL_FAILURE(TwoSpansWithBothLimitStates());
    const int state = document->GetCalcState();
    ASSERT_NE(state, 0);
    CStaalBjelkeKsRec* root = document->GetStaalRoot();
    const struct {
        int command, list;
    } made[] = {{CStatBjelkeTreeControlView::newColumn, KsList::columnGeometries},
                {CStatBjelkeTreeControlView::newCombination, KsList::combinations}};
    for (const auto& m : made) {
        SCOPED_TRACE(m.command);
        const int count = root->GetList(m.list)->GetCount();
        ASSERT_NO_FATAL_FAILURE(TriggerShown(frame->GetBeamAction(m.command)));
        QApplication::processEvents();
        ASSERT_EQ(root->GetList(m.list)->GetCount(), count + 1);
        EXPECT_EQ(document->GetCalcState(), state);
        EXPECT_NE(FindItem(tree, "Snittkrefter vertikalt"), 0u);
        EXPECT_TRUE(document->IsModified());
    }
    // The results shown beside the combination that has none yet.
    Click(tree, FindItem(tree, "Snittkrefter vertikalt"));
    QApplication::processEvents();
    EXPECT_NE(split->GetFormView(), nullptr);
}

// "Beregning" where no beam of the window is calculated: in the window "Vindu > Nytt vindu" opens
// ("Hovedgeometri grafisk") and in the profile table "Profil > Profiltabeller" shows it is off, and its tip
// and status line say why; in the table the beam's data and view buttons are off too.
TEST_F(WindowsInStepWindowTest, ACommandOffInAnotherWindowSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(NewSection(split, tree, "IPE300"));
    ASSERT_NO_FATAL_FAILURE(TypeSpans({"6000", "4000"}));
    QAction* calculate = frame->GetAction(KsMenuCommand::calculate);
    QAction* newWindow = frame->findChild<QAction*>(QString::number(CBjelkeMainFrame::newWindow));
    ASSERT_NE(newWindow, nullptr);
    ASSERT_NO_FATAL_FAILURE(TriggerShown(newWindow));
    QApplication::processEvents();
    ASSERT_NE(dynamic_cast<CBjelkeGrafWnd*>(frame->GetMdiArea()->activeSubWindow()), nullptr);
    const struct {
        const char* where;
        const char* why;
    } rows[] = {
        {"Hovedgeometri grafisk", "Dette vinduet viser bare tegningen: beregn fra dokumentets vindu med treet."},
        {"Profil > Profiltabeller", "En profiltabell beregnes ikke: velg vinduet til bjelken som skal beregnes."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        if (std::string(row.where) == "Profil > Profiltabeller") {
            QMenu* profile = OpenMenu(frame, QStringLiteral("&Profil"));
            ASSERT_NE(profile, nullptr);
            ASSERT_NO_FATAL_FAILURE(
                ClickMenuEntry(profile, profile->findChild<QAction*>(QString::number(CKsProLibAppCore::cmdShowTables))));
            QApplication::processEvents();
            // The shipped table's window, clicked into.
            CKsMDIChildWnd* table = nullptr;
            for (QMdiSubWindow* window : frame->GetMdiArea()->subWindowList())
                if (auto* child = dynamic_cast<CKsMDIChildWnd*>(window);
                    child && !child->isHidden() && dynamic_cast<CKsStalProfilDoc*>(child->GetDocument()))
                    table = child;
            ASSERT_NE(table, nullptr);
            ASSERT_NO_FATAL_FAILURE(ClickInto(frame, table));
            QApplication::processEvents();
            ASSERT_NE(dynamic_cast<CKsStalProfilDoc*>(app->GetActiveDocument()), nullptr);
            for (int command : {CStatBjelk3WaySplitter::mainGeometry, CStatBjelk3WaySplitter::sectionGeometry})
                EXPECT_FALSE(frame->GetBeamAction(command)->isEnabled()) << command;
        }
        QApplication::processEvents();
        QToolButton* button = ToolButtonOf(frame, calculate);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip().toStdString(), std::string("Beregning: ") + row.why);
        QTest::mouseMove(button, button->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), row.why);
    }
}
