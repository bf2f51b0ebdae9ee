// The beam program's graphic input, diagrams and report on real widgets offscreen: the tool bar
// "Grafiske inndata", the editor with every support and load kind, the two-span beam calculated
// in the program with its envelope diagram, and its report printed to a PDF file.

#include "BeamFixture.h"
#include "LastraWindowFixture.h"
#include "BeamPropertyDialogs.h"
#include "BeamGraphicFrames.h"
#include "BeamReportViews.h"
#include "BeamViews.h"
#include "BjelkeFigure.h"
#include "BjelkeMainFrame.h"
#include "EnkLastKsRec.h"
#include "KombKsRec.h"
#include "KsCountrySettings.h"
#include "KnuteOpplKBElem.h"
#include "KsGlobals.h"
#include "KsUndo.h"
#include "KsViewInterfaces.h"
#include "KsDrawFrame.h"
#include "KsDrawViewWidget.h"
#include "KsRuler.h"
#include "KsPrintView.h"
#include "KsProgramMain.h"
#include "KsUserInterface.h"
#include "LastraAnalysis.h"
#include "LastraApp.h"
#include "LastraFigures.h"
#include "LastraProgram.h"
#include "LoadFigure.h"
#include "PrintChoiceRecords.h"
#include "RecordingDevice.h"
#include "StaMinMaxDialog.h"
#include "StatBjelk3WaySplitter.h"
#include "KsTverrElem.h"
#include "StatBjelkeTreeControlView.h"
#include "BeamInputForms.h"
#include "ResultTables.h"
#include "TreeViewEx.h"

#include <algorithm>
#include <QAction>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::string Command(const std::string& line)
{
    std::string out;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class PresentationWindowTest : public LastraWindowFixture, public BeamModel {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LastraWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewDocument(true));
        root = AsStatBjelkKsRec(document->GetRootRecord());
        ASSERT_NE(root, nullptr);
    }
    // Spans 6000 + 6000, q = 10 kN/m on both, "Brudd" and "Bruks" at 1.0, calculated.
    void TwoSpansCalculated()
    {
        SetModulus(210000.0f);
        AddGeometry(8.356e7f, 6.038e6f, 5381.0f);
        AddSpans({6000.0f, 6000.0f});
        CLastKBRec* g = AddLoadCase("G");
        for (int span : {0, 1})
            AddLoad(g, CEnkLastKsRec::kindUniform, span, 10.0f);
        AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})
            ->SetFieldString("Brudd", 1);
        AddCombination(KsCalcType::characteristic, {{g, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})
            ->SetFieldString("Bruks", 1);
        // The run as the calculation command makes it, without its settings dialog (the steel
        // design's dialog does not take this program's settings record yet).
        ASSERT_EQ(document->RunCalculation() & 0x6, 0x6);
        document->SendToAllViews(KsViewMsg::calcEnded, 0, 0);
        document->SendToAllViews(KsViewMsg::showDataAgain, 0, 0);
        QApplication::processEvents();
    }

};
}  // namespace

// "Grafiske inndata": the fifteen commands in their groups, then three separators.
TEST_F(PresentationWindowTest, TheGraphicToolBarHasItsFifteenCommands)
{
    QToolBar* bar = frame->GetToolBar(1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Grafiske inndata"));
    QStringList shown;
    for (QAction* action : bar->actions())
        shown << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(),
              "2016 26071 26072 26073 | 2017 2018 2019 2020 2021 2022 | 2023 | 2028 2029 2030 2031 | | |");
}

// A beam with every support kind and a load of each kind in the editor, saved as a picture.
TEST_F(PresentationWindowTest, TheGraphicInputShowsEverySupportAndLoadKind)
{
    SetModulus(210000.0f);
    AddGeometry(8.356e7f, 6.038e6f, 5381.0f);
    AddSpans({3000, 3000, 3000, 3000, 3000, 3000});
    const int kinds[] = {0, 1, 3, 4, 5, 1, 6};
    for (int j = 0; j < 7; ++j)
        SetSupport(j, kinds[j]);
    CLastKBRec* loadCase = AddLoadCase("Alle laster");
    AddLoad(loadCase, CEnkLastKsRec::kindUniform, 0, 5);
    AddLoad(loadCase, CEnkLastKsRec::kindPoint, 1, 20, 1500);
    AddLoad(loadCase, CEnkLastKsRec::kindMoment, 2, 15, 1500);
    CKsRecord* trapezoid = AddLoad(loadCase, CEnkLastKsRec::kindTrapezoid, 4, 10, 500);
    trapezoid->SetFieldFloat(2000, CEnkLastKsRec::fieldExtent);
    trapezoid->SetFieldFloat(4, CEnkLastKsRec::fieldValue2);
    QApplication::processEvents();
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    tree->SelectItem(tree->FindItemByChangeView(loadCase->GetChangeView(0, true)));
    QApplication::processEvents();
    auto* editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    CKnuteOpplKBGrafView& view = *editor->GetEditorView();
    EXPECT_EQ(view.GetLoadFigure()->GetSymbolCount(), 4);
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(view.GetBeamFigure()->GetSupportFigObj(j)->GetSupportType(), kinds[j]);
    EXPECT_FLOAT_EQ(view.GetBeamFigure()->GetWorldSize().height, 1850.0f);
    split->GetMainSplitter()->setSizes({200, 1200});
    split->GetNestedSplitter()->setSizes({80, 720});
    QApplication::processEvents();
    view.SetZoom(1.5f);
    QApplication::processEvents();
    // The beam's start at the left, its axis in the middle of the window.
    CKsDrawViewWidget* widget = editor->GetViewWidget();
    widget->horizontalScrollBar()->setValue(widget->horizontalScrollBar()->minimum());
    QApplication::processEvents();
    const KsDevicePoint start = view.GetBeamFigure()->WorldToView({-300.0f, 0.0f});
    widget->horizontalScrollBar()->setValue(widget->horizontalScrollBar()->value() + start.x);
    widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->value() + start.y -
                                          widget->viewport()->height() / 2);
    QApplication::processEvents();
    editor->GetViewWidget()->Invalidate(true);
    editor->GetViewWidget()->UpdateNow();
    QApplication::processEvents();
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(split->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/lastra-graphic-input.png")));
}

// Dialog 230 in the program's window: its six kinds and no fixity boxes; a width beyond 0 .. 10000
// is shown with the limits and nothing is stored; valid values are stored in one action, the
// offset only at an end support.
TEST_F(PresentationWindowTest, TheSupportDialogTakesTheProgramsRules)
{
    SetModulus(210000.0f);
    AddGeometry(8.356e7f, 6.038e6f, 5381.0f);
    AddSpans({6000.0f, 6000.0f});
    QApplication::processEvents();
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    auto* editor = dynamic_cast<CKnuteOpplKBGrafFrame*>(split->GetBeamGraphicFrame());
    ASSERT_NE(editor, nullptr);
    CBeamFigure& beam = *editor->GetEditorView()->GetBeamFigure();
    CKsUndoList* undo = document->GetUndoList();
    undo->ClearHistory();
    {
        CKnuteOpplKBProp middle(beam, {beam.GetSupportFigObj(1)});
        middle.show();
        EXPECT_TRUE(middle.Control<QWidget>(CKnuteOpplKBProp::idWidth)->isEnabled());
        EXPECT_FALSE(middle.Control<QWidget>(CKnuteOpplKBProp::idOffset)->isEnabled());
    }
    CKnuteOpplKBProp dialog(beam, {beam.GetSupportFigObj(2)});
    dialog.show();
    QApplication::processEvents();
    auto* kind = dialog.Control<QComboBox>(CKnuteOpplKBProp::idKind);
    std::vector<int> kinds;
    for (int i = 0; i < kind->count(); ++i)
        kinds.push_back(kind->itemData(i).toInt());
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_TRUE(dialog.findChildren<QCheckBox*>().isEmpty());
    auto* width = dialog.Control<QLineEdit>(CKnuteOpplKBProp::idWidth);
    auto* offset = dialog.Control<QLineEdit>(CKnuteOpplKBProp::idOffset);
    kind->setCurrentIndex(kind->findData(6));
    width->setText(QStringLiteral("10001"));
    messages.messages.clear();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().text, "Grensene for gyldige verdier er 0 og 10000.");
    EXPECT_EQ(Node(2)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), 1);
    EXPECT_EQ(undo->GetUndoCount(), 0);

    width->setText(QStringLiteral("200"));
    offset->setText(QStringLiteral("50"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Node(2)->GetFieldInt(CKnuteOpplKBElem::fieldSupportType), 6);
    EXPECT_FLOAT_EQ(Node(2)->GetFieldFloat(CKnuteOpplKBElem::fieldWidth), 200.0f);
    EXPECT_FLOAT_EQ(Node(2)->GetFieldFloat(CKnuteOpplKBElem::fieldOffset), 50.0f);
    EXPECT_EQ(undo->GetUndoCount(), 1);
}

// The beam calculated in the program: the result pane's diagrams are the program's envelope
// figures, the moment envelope labelled −45 over the middle support (−qL²/8) with the user's
// decimal character; the report printed to a PDF file reads the program's texts.
TEST_F(PresentationWindowTest, TheCalculatedBeamShowsItsEnvelopesAndPrintsItsReport)
{
    TwoSpansCalculated();
    // The diagram frame of the result tree's envelopes.
    CTKombKBSnittGrafFrame frameOfDiagrams;
    frameOfDiagrams.resize(1000, 700);
    frameOfDiagrams.show();
    frameOfDiagrams.ShowSelection(document, nullptr);
    QApplication::processEvents();
    CTKombKBSnittGrafView* view = frameOfDiagrams.GetDiagramView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetFigures().size(), 3u) << "ultimate moment and shear, serviceability displacements";
    EXPECT_NE(dynamic_cast<lastra::CMinMaxMomentFigure*>(view->GetFigures()[0]), nullptr);
    RecordingDevice device;
    view->Paint(device);
    std::vector<std::string> texts;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        texts.push_back(c.text);
    std::string support;
    KsCountry().FormatFloat(-45.0f, support, "%.2f", false, 0);
    EXPECT_NE(std::find(texts.begin(), texts.end(), support), texts.end()) << support;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Moment fra bruddgrensekombinasjoner"), texts.end());

    // "Snittkrefter" at the middle support of the ultimate envelope: −qL²/8 both ways, the shear
    // −5qL/8 just left of it; no axial force.
    {
        auto* sections = Span(0)->GetList(KsList::sections);
        auto* section = dynamic_cast<CKsTverrElem*>(sections->GetRecord(sections->GetCount() - 1));
        CStaMinMaxDialog dialog(section, 0, 0, nullptr, frame);
        dialog.show();
        QApplication::processEvents();
        auto field = [&](int id) {
            QLineEdit* edit = dialog.findChild<QLineEdit*>(QString::number(id));
            return edit ? edit->text().replace(QLatin1Char(','), QLatin1Char('.')).toStdString() : std::string("none");
        };
        EXPECT_EQ(field(CMinMaxDialog::idSpan), "1");
        EXPECT_EQ(field(CMinMaxDialog::idDistance), "6000");
        EXPECT_EQ(field(CMinMaxDialog::idMaxMoment), "-45.0");
        EXPECT_EQ(field(CMinMaxDialog::idMinMoment), "-45.0");
        EXPECT_EQ(field(CMinMaxDialog::idMaxShear), "-37.5");
        EXPECT_EQ(field(CMinMaxDialog::idMinShear), "-37.5");
        EXPECT_EQ(field(CMinMaxDialog::idMaxNormal), "none") << "no axial force";
        // The displacement envelope's value at a support.
        EXPECT_EQ(field(CMinMaxDialog::idMaxDisplacement), "0.0");
        dialog.reject();
    }

    // The report with every combination's results and diagrams.
    CStaBjeUtsRec* print = root->GetPrintSelection();
    ASSERT_NE(print, nullptr);
    for (int c = 0; c < 2; ++c)
        for (int f = CKombValgRec::fieldSummary; f <= CKombValgRec::fieldDeflectionCurves; ++f)
            print->GetCombinationChoice(c)->SetFieldInt(1, f);
    const QString out = QStringLiteral(KS_TEST_OUTPUT_DIR "/output");
    QDir().mkpath(out);
    const QString path = out + "/lastra-report.pdf";
    QFile::remove(path);
    CKsPrintView printView(frame);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_GT(printView.PrintOn(printer, document, false), 0);
    const std::string text = Command("pdftotext '" + path.toStdString() + "' - 2>/dev/null");
    for (const char* wanted : {"Fortegnsregler", "Positiv forskyvning er nedover.", "Moment fra bruddgrensekombinasjoner",
                               "Resultater for kombinasjon: Brudd"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    EXPECT_EQ(text.find("Brudd (Brudd)"), std::string::npos) << "the caption once";
    EXPECT_EQ(text.find("ordens teori"), std::string::npos);
}

// Two spans of 6 m under 10 kN/m: the ultimate envelope's diagram labels each span's largest
// moment where the span table finds it, at the zero-shear point x = 3L/8 = 2 250 mm: 9qL²/128 =
// 25,31 kNm (closed form of the two-span beam, R = 3qL/8), not the 0.07 qL² = 25,20 kNm of the
// section at 0.4 L.
TEST_F(PresentationWindowTest, TheDiagramLabelsEachSpansMaximumAsTheTableDoes)
{
    TwoSpansCalculated();
    // The point lies between two sections of the span, where no section's value stands.
    CKsRecordList* sections = Span(0)->GetList(KsList::sections);
    for (int i = 0; i < sections->GetCount(); ++i)
        ASSERT_GT(std::fabs(static_cast<CKsTverrElem*>(sections->GetRecord(i))->GetPosition() - 2250.0f), 1.0f);
    const double q = 10.0, L = 6.0;
    const double largest = 9.0 * q * L * L / 128.0;                           // 25.3125 kNm
    const double atTenthFour = 3.0 * q * L * 0.4 * L / 8.0 - q * 0.16 * L * L / 2.0;  // 25.2 kNm
    CTKombKBSnittGrafFrame diagrams;
    diagrams.resize(1000, 700);
    diagrams.show();
    diagrams.ShowSelection(document, nullptr);
    QApplication::processEvents();
    CTKombKBSnittGrafView* view = diagrams.GetDiagramView();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->GetFigures().empty());
    ASSERT_NE(dynamic_cast<lastra::CMinMaxMomentFigure*>(view->GetFigures()[0]), nullptr);
    RecordingDevice device;
    view->Paint(device);
    auto count = [&](double value) {
        std::string text;
        KsCountry().FormatFloat(static_cast<float>(value), text, "%.2f", false, 0);
        int n = 0;
        for (const KsRecordedCall& c : device.Calls("TextOut"))
            n += c.text == text;
        return n;
    };
    EXPECT_EQ(count(largest), 2) << "one label a span";
    EXPECT_EQ(count(atTenthFour), 0);
    // The curve passes through the table's point (within 1 mm).
    const std::vector<CMinMaxPoint>& sagging = dynamic_cast<CMinMaxFigure*>(view->GetFigures()[0])->GetPoints(0);
    const bool through = std::any_of(sagging.begin(), sagging.end(), [&](const CMinMaxPoint& p) {
        return std::fabs(p.x - 2250.0f) < 1.0f && std::fabs(std::fabs(p.value) - largest) < 0.005;
    });
    EXPECT_TRUE(through);
}

// A beam of 14.2 m in the diagram frame: the ruler runs from the beam's start to its end (within
// one of its steps), in a tall window and in a wide, low one as the document's graphic pane is,
// and again after the window is made wider.
TEST_F(PresentationWindowTest, TheDiagramsRulerSpansTheBeam)
{
    SetModulus(210000.0f);
    AddGeometry(8.356e7f, 6.038e6f, 5381.0f);
    AddSpans({5800.0f, 4200.0f, 4200.0f});
    CLastKBRec* g = AddLoadCase("G");
    for (int span : {0, 1, 2})
        AddLoad(g, CEnkLastKsRec::kindUniform, span, 10.0f);
    AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})
        ->SetFieldString("Brudd", 1);
    ASSERT_EQ(document->RunCalculation() & 0x2, 0x2);
    QApplication::processEvents();
    CTKombKBSnittGrafFrame diagrams;
    const auto ends = [&] {
        const std::vector<KsRulerTick> ticks = diagrams.findChild<CHorzRuler*>()->LabelledTicks();
        std::vector<double> values;
        for (const KsRulerTick& t : ticks)
            values.push_back(std::stod(t.label));
        return values;
    };
    diagrams.resize(1000, 700);
    diagrams.show();
    diagrams.ShowSelection(document, nullptr);
    QApplication::processEvents();
    for (QSize size : {QSize(1000, 700), QSize(1100, 380), QSize(1600, 380)}) {
        SCOPED_TRACE(size.width());
        diagrams.resize(size);
        QApplication::processEvents();
        const std::vector<double> labels = ends();
        ASSERT_GE(labels.size(), 3u);
        const double step = labels[1] - labels[0];
        EXPECT_LE(labels.front(), 0.0);
        EXPECT_GE(labels.back(), 14200.0 - step);
        EXPECT_LE(labels.back(), 14200.0 + step);
    }
}

namespace {
KsTreeItem FindText(CTreeViewEx* tree, const std::string& text, KsTreeItem item = 0)
{
    for (KsTreeItem child = item ? tree->GetChildItem(item) : tree->GetRootItem(); child;
         child = tree->GetNextSiblingItem(child)) {
        if (tree->GetItemText(child) == text)
            return child;
        if (KsTreeItem found = FindText(tree, text, child))
            return found;
    }
    return 0;
}
}  // namespace

// A job with only a fire combination: its results are offered as ultimate ones, in one plane. The
// job is built, run and announced to the views by hand (RunCalculation and the end-of-run
// messages the calculation command sends): what is read is the tree the run leaves, and the
// command's own path with its dialogs is the user-path test's.
// The diagrams of a beam of two 6 m spans fill their window's width: the ruler above them reads
// from the beam's start to its end (12 m) and not further than its margin, whatever width the
// figures are made with.
TEST_F(PresentationWindowTest, TheDiagramsRulerReachesAsFarAsTheBeam)
{
    TwoSpansCalculated();
    for (int width : {700, 1400}) {
        SCOPED_TRACE(width);
        CTKombKBSnittGrafFrame frameOfDiagrams;
        frameOfDiagrams.resize(width, 700);
        frameOfDiagrams.show();
        frameOfDiagrams.ShowSelection(document, nullptr);
        QApplication::processEvents();
        auto* ruler = frameOfDiagrams.findChild<CHorzRuler*>();
        ASSERT_NE(ruler, nullptr);
        std::vector<double> values;
        for (const KsRulerTick& tick : ruler->LabelledTicks()) {
            std::string label = tick.label;
            std::replace(label.begin(), label.end(), ',', '.');
            values.push_back(std::stod(label));
        }
        ASSERT_GE(values.size(), 3u);
        const double last = *std::max_element(values.begin(), values.end());
        const double first = *std::min_element(values.begin(), values.end());
        EXPECT_LE(first, 0.0);
        // The labels in mm: the last within a step of the beam's end and not past its margin.
        EXPECT_GE(last, 11000.0);
        EXPECT_LE(last, 12500.0);
    }
}

TEST_F(PresentationWindowTest, AFireOnlyJobsResultsAreInTheTree)
{
    SetModulus(210000.0f);
    AddGeometry(8.356e7f, 6.038e6f, 5381.0f);
    AddSpans({6000.0f, 6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    for (int span : {0, 1})
        AddLoad(g, CEnkLastKsRec::kindUniform, span, 10.0f);
    AddCombination(KsCalcType::fire, {{g, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})->SetFieldString("B1", 1);
    ASSERT_EQ(document->RunCalculation() & 0x2, 0x2);
    document->SendToAllViews(KsViewMsg::calcEnded, 0, 0);
    document->SendToAllViews(KsViewMsg::showDataAgain, 0, 0);
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    for (const char* item : {"Statikkresultater", "Snittkrefter", "Oppleggskrefter Bruddkombinasjoner", "B1",
                             "Oppleggskrefter"})
        EXPECT_NE(FindText(tree, item), 0u) << item;
    for (const char* item : {"Snittkrefter vertikalt", "Snittkrefter horisontalt", "Oppleggskrefter Brukskombinasjoner"})
        EXPECT_EQ(FindText(tree, item), 0u) << item;
    // The support forces' table of the ultimate item shows the fire combination's extremes.
    EXPECT_EQ(KsResultChoices::Reactions(root, 1, nullptr).caption, "Ekstremverdier fra alle bruddkombinasjoner");
}

// The calculated beam's result forms on real tables: the support forces (form 214) in twelve
// columns read 3qL/8, 5qL/4, 3qL/8; the section forces of span 1 (form 217) in nine columns read
// −qL²/8 over the middle support.
TEST_F(PresentationWindowTest, TheResultFormsShowTheSupportAndSectionForces)
{
    TwoSpansCalculated();
    CStatBjelk3WaySplitter* split = Split();
    ASSERT_NE(split, nullptr);
    split->showMaximized();
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    auto number = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', '.');
        return std::stod(text.empty() ? std::string("nan") : text);
    };
    split->RouteCommand(CStatBjelk3WaySplitter::supportForces);
    QApplication::processEvents();
    auto* reactions = dynamic_cast<COpplKKreftKBAlfaView*>(split->GetFormView());
    ASSERT_NE(reactions, nullptr);
    CResultTable* table = reactions->GetResultTable();
    testers.push_back(std::make_unique<QAbstractItemModelTester>(
        table->model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    EXPECT_EQ(table->GetResultColumns().size(), 12u);
    EXPECT_STREQ(table->GetResultColumns()[0].title, "N1");
    EXPECT_EQ(reactions->GetCaptionEdit()->text(), QStringLiteral("Ekstremverdier fra alle bruddkombinasjoner"));
    ASSERT_EQ(table->GetRowCount(), 3);
    const double expected[] = {22.5, 75.0, 22.5};
    for (int row = 1; row <= 3; ++row)
        EXPECT_NEAR(number(table->GetShownText(1, row)), expected[row - 1], 0.05) << "N1 at support " << row;

    split->ShowFormView(KsViewClass{"CTKombKBSnittAlfaView"}, 0, true, 0);
    QApplication::processEvents();
    auto* sections = dynamic_cast<CTKombKBSnittAlfaView*>(split->GetFormView());
    ASSERT_NE(sections, nullptr);
    CResultTable* forces = sections->GetResultTable();
    testers.push_back(std::make_unique<QAbstractItemModelTester>(
        forces->model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    EXPECT_EQ(forces->GetResultColumns().size(), 9u);
    ASSERT_EQ(forces->GetRowCount(), 21);
    EXPECT_NEAR(number(forces->GetShownText(1, 21)), 6000.0, 0.5);
    EXPECT_NEAR(number(forces->GetShownText(5, 21)), -45.0, 0.05) << "M2";
    EXPECT_NEAR(number(forces->GetShownText(3, 8)), 25.2, 0.05) << "M1 at 2100";
    testers.clear();
}
