// The diagrams, the print-content dialog and the statics report on real widgets (offscreen): the
// two-span beam calculated in the program, its diagrams in the result tree's graphic pane with a
// click that opens the section's forces, dialog 221's presets and OK, and the report printed to
// a PDF file that pdftotext reads.

#include "GuiFixture.h"
#include "MenuClicks.h"

#include "BeamFixture.h"
#include "BeamReportViews.h"
#include "BeamSketches.h"
#include "BjelkeApp.h"
#include "BjelkeDocument.h"
#include "BjelkeFigure.h"
#include "BjelkeMainFrame.h"
#include "ClientDCDrawing.h"
#include "EnkLastKsRec.h"
#include "KsCountrySettings.h"
#include "KsFormView.h"
#include "KsHelpPane.h"
#include "KsIniFile.h"
#include "KsPrintView.h"
#include "KsStringTable.h"
#include "KsTverrElem.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "RecordingDevice.h"
#include "StaMinMaxDialog.h"
#include "StatBjelk3WaySplitter.h"
#include "StatBjelkeTreeControlView.h"
#include "TreeViewEx.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPrinter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

class ReportWindowTest : public ::testing::Test, public BeamModel {
protected:
    void SetUp() override
    {
        KsProgramInfo::Running().acceptsModule = {};
        app = KsMakeBeamApp(23);
        ASSERT_TRUE(app->Startup({}));
        frame = app->GetBeamMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(1200, 800);
        TriggerShown(frame->GetAction(KsMenuCommand::fileNew));
        document = dynamic_cast<CBjelkeDocument*>(app->GetActiveDocument());
        ASSERT_NE(document, nullptr);
        root = document->GetBeamRoot();
    }
    void TearDown() override
    {
        if (document)
            document->SetModifiedFlag(false);
        if (app)
            app->CloseAllDocuments();
        app.reset();
        g_DeletedRecords.DeleteAll();
        g_nOperationMode = ksModeNone;
    }
    // The two-span beam: spans 6000 + 6000, case A 10 kN/m and case B 5 kN/m on both, one
    // ultimate and one serviceability combination of A at 1.0, and a combination not calculated;
    // calculated in first order.
    void TwoSpansCalculated()
    {
        SetModulus(210000.0f);
        AddGeometry(1e8f, 2e7f, 5000.0f);
        AddSpans({6000.0f, 6000.0f});
        CLastKBRec* a = AddLoadCase("A");
        CLastKBRec* b = AddLoadCase("B");
        for (int span : {0, 1}) {
            AddLoad(a, CEnkLastKsRec::kindUniform, span, 10.0f);
            AddLoad(b, CEnkLastKsRec::kindUniform, span, 5.0f);
        }
        const char* names[] = {"ULS", "SLS", "Av"};
        int i = 0;
        for (int type : {KsCalcType::ultimate, KsCalcType::characteristic, KsCalcType::notCalculated})
            AddCombination(type, {{a, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})->SetFieldString(names[i++], 1);
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        CAppUserFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
        app->SetCalcSettingsHook([](QDialog& dialog) { dialog.accept(); });
        ASSERT_EQ(document->OnCalculate() & 0x6, 0x6);
    }
    CStatBjelk3WaySplitter* Split() const
    {
        for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList())
            if (auto* split = dynamic_cast<CStatBjelk3WaySplitter*>(w))
                return split;
        return nullptr;
    }
    CStaBjeUtsRec* Print() const { return root->GetPrintSelection(); }
    static std::string Decimal(const std::string& whole, const std::string& decimals)
    {
        std::string half;
        KsCountry().FormatFloat(0.5f, half, "%.1f", false, 0);
        return whole + half[1] + decimals;
    }

    std::unique_ptr<CBjelkeApp> app;
    CBjelkeMainFrame* frame = nullptr;
    CBjelkeDocument* document = nullptr;
};
}

// Two spans of 6 m under 10 kN/m: the envelope's and the combination's moment diagrams label each
// span's largest moment where the span table finds it, at the zero-shear point x = 3L/8 = 2 250 mm:
// 9qL²/128 = 25,3 kNm (closed form of the two-span beam, R = 3qL/8), not the 0.07 qL² = 25,2 kNm
// of the section at 0.4 L.
TEST_F(ReportWindowTest, TheMomentDiagramsLabelEachSpansMaximumAsTheTableDoes)
{
    TwoSpansCalculated();
    frame->show();
    Split()->showMaximized();
    QApplication::processEvents();
    CKsRecordList* sections = Span(0)->GetList(KsList::sections);
    for (int i = 0; i < sections->GetCount(); ++i)
        ASSERT_GT(std::fabs(static_cast<CKsTverrElem*>(sections->GetRecord(i))->GetPosition() - 2250.0f), 1.0f)
            << "the point lies between two sections";
    const double q = 10.0, L = 6.0;
    const double largest = 9.0 * q * L * L / 128.0, atTenthFour = 3.0 * q * L * 0.4 * L / 8.0 - q * 0.16 * L * L / 2.0;
    auto* diagrams = dynamic_cast<CTKombKBSnittGrafFrame*>(Split()->GetGraphicFrame());
    ASSERT_NE(diagrams, nullptr);
    CTKombKBSnittGrafView* view = diagrams->GetDiagramView();
    ASSERT_NE(view, nullptr);
    CKsRecord* uls = root->GetList(KsList::combinations)->GetRecord(0);
    for (CKsChangeView* item : {static_cast<CKsChangeView*>(nullptr), uls->GetChangeView(1, false)}) {
        SCOPED_TRACE(item ? "combination" : "envelope");
        diagrams->ShowSelection(document, item);
        QApplication::processEvents();
        RecordingDevice device;
        view->Paint(device);
        auto count = [&](double value) {
            std::string text;
            KsCountry().FormatFloat(static_cast<float>(value), text, "%.1f", false, 0);
            int n = 0;
            for (const KsRecordedCall& c : device.Calls("TextOut"))
                n += c.text == text;
            return n;
        };
        EXPECT_EQ(count(largest), 2) << "one label a span";
        EXPECT_EQ(count(atTenthFour), 0);
    }
}

// After the run the tree shows "Ekstremverdier: Snittkrefter vertikalt": the graphic pane holds
// the stacked diagrams, the moment diagram labels the middle support −45 kNm (−qL²/8), and a
// click near that support opens "Snittkrefter" of span 1 at 6000.
TEST_F(ReportWindowTest, TheEnvelopeDiagramsShowInTheResultsPaneAndAClickOpensTheSection)
{
    TwoSpansCalculated();
    frame->show();
    ASSERT_NE(Split(), nullptr);
    // Only a process's first document frame takes the stored maximised placement; the panes
    // need a size of their own to paint whatever ran before.
    Split()->showMaximized();
    QApplication::processEvents();
    auto* diagrams = dynamic_cast<CTKombKBSnittGrafFrame*>(Split()->GetGraphicFrame());
    ASSERT_NE(diagrams, nullptr) << "the result tree's graphic frame";
    CTKombKBSnittGrafView* view = diagrams->GetDiagramView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetFigures().size(), 4u) << "moment, shear, axial force and displacement";
    EXPECT_EQ(view->GetCombination(), nullptr);
    EXPECT_EQ(diagrams->GetPane(CTKombKBSnittGrafFrame::beamLabel)->text(), QStringLiteral("Bjelkeplassering:"));

    RecordingDevice device;
    view->Paint(device);
    std::vector<std::string> texts;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        texts.push_back(c.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), Decimal("-45", "0")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Vertikalt moment fra bruddgrensekombinasjoner"), texts.end());
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(Split()->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/diagrams.png")));

    // A combination's item chosen: its own diagrams, as the frame passes its change view.
    CKsRecord* uls = root->GetList(KsList::combinations)->GetRecord(0);
    diagrams->ShowSelection(document, uls->GetChangeView(1, false));
    EXPECT_EQ(view->GetCombination(), uls);
    EXPECT_EQ(view->GetFigures().size(), 3u);

    // Just left of the middle support: the last section of span 1.
    auto* moment = dynamic_cast<CMinMaxFigure*>(view->GetFigures().front());
    const KsDevicePoint at = moment->WorldToView({5990.0f, 0.0f});
    QWidget* viewport = diagrams->GetDrawView()->viewport();
    QString span, distance, maxMoment;
    int opened = 0;
    // The dialog runs modally; read it and close it from the event loop it runs.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<CStaMinMaxDialog*>(QApplication::activeModalWidget())) {
            ++opened;
            span = dialog->findChild<QLineEdit*>(QStringLiteral("1480"))->text();
            distance = dialog->findChild<QLineEdit*>(QStringLiteral("1488"))->text();
            maxMoment = dialog->findChild<QLineEdit*>(QStringLiteral("1500"))->text();
            dialog->reject();
        }
    });
    watch.start(10);
    ASSERT_EQ(view->FigureAt(at), moment) << at.x << ", " << at.y;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at.x, at.y), viewport->mapToGlobal(QPointF(at.x, at.y)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    // The press reaches the view as a posted message, before the button comes up.
    for (int i = 0; i < 50 && opened == 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at.x, at.y), viewport->mapToGlobal(QPointF(at.x, at.y)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    watch.stop();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(span, QStringLiteral("1"));
    EXPECT_EQ(distance, QStringLiteral("6000"));
    EXPECT_NEAR(QString(maxMoment).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), -45.0, 0.01);
}

// Dialog 221: the presets set their groups' boxes only; OK stores them as one undo step, Cancel
// stores nothing; a combination not calculated has no branch.
TEST_F(ReportWindowTest, PrintContentDialogPresetsOkAndCancel)
{
    TwoSpansCalculated();
    QApplication::processEvents();
    ASSERT_NE(frame->GetBeamAction(26001), nullptr);
    EXPECT_TRUE(frame->GetBeamAction(26001)->isEnabled());

    auto boxes = [](CStaBjeUtsDial& dialog, int group) {
        std::vector<bool> checks;
        for (KsTreeItem item : dialog.GetGroup(group))
            checks.push_back(dialog.GetTree()->GetItemCheck(item));
        return checks;
    };
    {
        CStaBjeUtsDial dialog(document, frame);
        dialog.show();
        QApplication::processEvents();
        CTreeCtrlEx* tree = dialog.GetTree();
        std::vector<std::string> combinations;
        for (KsTreeItem i = tree->GetRootItem(); i; i = 0) {
            std::function<void(KsTreeItem)> walk = [&](KsTreeItem item) {
                for (; item; item = tree->GetNextSiblingItem(item)) {
                    if (tree->GetItemText(item).rfind("Kombinasjon: ", 0) == 0)
                        combinations.push_back(tree->GetItemText(item));
                    walk(tree->GetChildItem(item));
                }
            };
            walk(i);
        }
        EXPECT_EQ(combinations, (std::vector<std::string>{"Kombinasjon: ULS", "Kombinasjon: SLS"}));
        // The defaults as the record holds them: figure of combinations off, the rest of group 0 on.
        EXPECT_EQ(boxes(dialog, 2).front(), false) << "\"Figur Kombinasjoner\"";
        struct Row {
            int button;
            bool on[3];
        } rows[] = {{CStaBjeUtsDial::idNone, {false, false, false}},
                    {CStaBjeUtsDial::idSmall, {true, false, false}},
                    {CStaBjeUtsDial::idFull, {true, true, false}},
                    {CStaBjeUtsDial::idEnormous, {true, true, true}}};
        for (const Row& row : rows) {
            SCOPED_TRACE(row.button);
            dialog.findChild<QPushButton*>(QString::number(row.button))->click();
            for (int g = 0; g < 3; ++g)
                EXPECT_EQ(boxes(dialog, g), std::vector<bool>(dialog.GetGroup(g).size(), row.on[g])) << g;
        }
        EXPECT_EQ(Print()->GetFieldInt(CStaBjeUtsRec::fieldCombinationFigures), 0) << "nothing stored before OK";
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Print()->GetFieldInt(CStaBjeUtsRec::fieldCombinationFigures), 1);
    EXPECT_EQ(Print()->GetCombinationChoice(0)->GetFieldInt(CKombValgRec::fieldSummary), 1);
    EXPECT_EQ(document->GetUndoMenuText(), "Angre Egenskaper...\tCtrl+Z");
    document->GetUndoList()->Undo();
    EXPECT_EQ(Print()->GetFieldInt(CStaBjeUtsRec::fieldCombinationFigures), 0) << "one step undoes it all";
    EXPECT_EQ(Print()->GetCombinationChoice(0)->GetFieldInt(CKombValgRec::fieldSummary), 0);

    const std::string undoBefore = document->GetUndoMenuText();
    {
        CStaBjeUtsDial dialog(document, frame);
        dialog.show();
        QApplication::processEvents();
        dialog.findChild<QPushButton*>(QString::number(CStaBjeUtsDial::idNone))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("2"))->click();
    }
    EXPECT_EQ(Print()->GetFieldInt(CStaBjeUtsRec::fieldMaterial), 1) << "Cancel stores nothing";
    EXPECT_EQ(document->GetUndoMenuText(), undoBefore) << "no step of the cancelled dialog";
}

// "&Enorm Utskrift", then the report printed to a PDF file: its input pictures, combination
// results, diagrams, sign rules and order note as pdftotext reads them; a diagram page as PNG.
TEST_F(ReportWindowTest, TheWholeReportPrintsToAPdfFile)
{
    TwoSpansCalculated();
    {
        CStaBjeUtsDial dialog(document, frame);
        dialog.show();
        QApplication::processEvents();
        dialog.findChild<QPushButton*>(QString::number(CStaBjeUtsDial::idEnormous))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    }
    const QString dir = QStringLiteral(KS_TEST_OUTPUT_DIR "/output");
    QDir().mkpath(dir);
    const QString path = dir + "/two-span-report.pdf";
    QFile::remove(path);
    CKsPrintView printView(frame);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_GT(printView.PrintOn(printer, document, false), 0);
    const std::string text = Command("pdftotext '" + path.toStdString() + "' - 2>/dev/null");
    for (const char* wanted :
         {"Grafisk presentasjon av inndata", "Resultater for kombinasjon:", "Vertikalt moment fra bruddgrensekombinasjoner",
          "Fortegnsregler", "Resultatene er beregnet etter 1. ordens teori."})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    // The page of the first diagram as a picture.
    int page = 1;
    for (; page < 40; ++page) {
        const std::string p = std::to_string(page);
        const std::string pageText = Command("pdftotext -f " + p + " -l " + p + " '" + path.toStdString() + "' - 2>/dev/null");
        if (pageText.empty() || pageText.find("Vertikalt moment fra bruddgrensekombinasjoner") != std::string::npos)
            break;
    }
    Command("pdftoppm -png -r 60 -f " + std::to_string(page) + " -l " + std::to_string(page) + " -singlefile '" +
            path.toStdString() + "' '" + (dir + "/two-span-diagrams").toStdString() + "'");
    EXPECT_TRUE(QFile::exists(dir + "/two-span-diagrams.png"));
}

// The help pane paints the main-geometry sketch with "L" in the highlight colour while the span
// table's length column has the focus.
TEST_F(ReportWindowTest, TheHelpPaneShowsTheMainGeometrySketch)
{
    QDockWidget* dock = frame->GetHelpWindow();
    ASSERT_NE(dock, nullptr);
    auto* pane = dock->findChild<CHelpDockingWnd*>();
    ASSERT_NE(pane, nullptr);
    // The main-geometry form takes the registered sketch in place of a plain one.
    CKsFormView form(201, false);
    form.SetSketchInfo(std::make_unique<CTegneInfo>(), 0);
    CTegneInfo* sketch = form.GetSketchInfo();
    ASSERT_NE(dynamic_cast<CHovedGeomTegneInfo*>(sketch), nullptr);
    CKsFormView loads(208, false);
    loads.OnInitialUpdate();
    EXPECT_NE(dynamic_cast<CHovedLastTegneInfo*>(loads.GetSketchInfo()), nullptr) << "a form without a sketch of its own";
    dock->show();
    frame->show();
    pane->ShowSketch(sketch, 201, 0, 2001, 1036);
    QApplication::processEvents();
    EXPECT_EQ(pane->GetCurrentSketch(), sketch);
    QDir().mkpath(KS_SCREENSHOT_DIR);
    EXPECT_TRUE(dock->grab().save(QStringLiteral(KS_SCREENSHOT_DIR "/main-geometry-sketch.png")));
    pane->ForgetSketch(sketch);
}

// The diagrams have a template of their own ("Snittkrefter grafisk", 19): a double click on the
// chosen result item opens them in a window beside the document's frame, with the same envelope
// diagrams (−45 kNm over the middle support, −qL²/8); closing that window leaves the document
// open, and closing the document takes a window still open with it.
TEST_F(ReportWindowTest, TheDiagramsOpenInAWindowOfTheirOwnFromTheResultTree)
{
    EXPECT_EQ(app->FindDocTemplateId("CTKombKBSnittGrafFrame", "CTKombKBSnittGrafView"), CTKombKBSnittGrafWnd::templateId);
    TwoSpansCalculated();
    frame->show();
    ASSERT_NE(Split(), nullptr);
    Split()->showMaximized();
    QApplication::processEvents();
    CStatBjelkeTreeControlView* tree = frame->GetActiveTree();
    ASSERT_NE(tree, nullptr);
    const KsTreeItem item = tree->GetSelectedItem();
    ASSERT_NE(item, 0u);
    ASSERT_EQ(tree->GetItemChangeView(item)->GetGraphicViewClass().name, "CTKombKBSnittGrafFrame");
    auto windows = [&] {
        std::vector<CTKombKBSnittGrafWnd*> out;
        for (QMdiSubWindow* w : frame->GetMdiArea()->subWindowList())
            if (auto* own = dynamic_cast<CTKombKBSnittGrafWnd*>(w))
                out.push_back(own);
        return out;
    };
    auto doubleClick = [&] {
        const QModelIndex index = tree->GetModel()->IndexOf(item);
        tree->scrollTo(index);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        QApplication::processEvents();
    };
    doubleClick();
    ASSERT_EQ(windows().size(), 1u);
    CTKombKBSnittGrafWnd* own = windows().front();
    EXPECT_EQ(own->GetDocument(), document);
    EXPECT_TRUE(own->windowTitle().endsWith(QStringLiteral("Snittkrefter grafisk"))) << own->windowTitle().toStdString();
    CTKombKBSnittGrafView* view = own->GetFrame()->GetDiagramView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetFigures().size(), 4u);
    RecordingDevice device;
    view->Paint(device);
    std::vector<std::string> texts;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        texts.push_back(c.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), Decimal("-45", "0")), texts.end());
    EXPECT_NE(dynamic_cast<CTKombKBSnittGrafFrame*>(Split()->GetGraphicFrame()), nullptr) << "the pane keeps its own";

    own->close();
    QApplication::processEvents();
    EXPECT_TRUE(windows().empty());
    ASSERT_NE(Split(), nullptr) << "the document stays open";

    doubleClick();
    ASSERT_EQ(windows().size(), 1u);
    QPointer<CTKombKBSnittGrafWnd> left = windows().front();
    document->SetModifiedFlag(false);
    Split()->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(left.isNull());
    document = nullptr;
}
