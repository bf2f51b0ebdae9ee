// The print view on the main frame: a report written by the frame, printed to PDF files through
// the page loop, read back with the poppler tools.
#include "KjoringRecord.h"
#include "MenuClicks.h"
#include "KsDocument.h"
#include "KsMDIFrameWnd.h"
#include "KsPrintFile.h"
#include "KsPrintView.h"
#include "KsTime.h"
#include "KsUserInterface.h"
#include "KsWinApp.h"
#include "SideOppsettSheet.h"
#include "testsupport/KsTempConfigEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {
// The initialiser runs before main, which registers the environment in time for gtest to set it up
// ahead of the first test. Gtest owns and deletes the object, so nothing here may.
[[maybe_unused]] auto* const g_tempConfig =
    ::testing::AddGlobalTestEnvironment(new KsTempConfigEnvironment("ks-output-gui"));

// A fixed time, 14 December 2026 at 10:30 local time, makes anything dated by KsTime the same in
// every run.
std::int64_t fixedClock()
{
    return KsTime::FromLocal(2026, 12, 14, 10, 30).seconds;
}

// A main frame whose reports are a front page, two chapters each on a new page, and contents.
class ReportFrame : public CKsMDIFrameWnd {
public:
    explicit ReportFrame(CKsWinApp* app) : CKsMDIFrameWnd(app) {}
    // Passes the finished file to the caller through printFile and returns true. When the file
    // cannot be opened it deletes its own object, returns false and leaves printFile as it was.
    bool WriteReport(CTovDocument* document, CKsPrintFile*& printFile) override
    {
        // Counted before anything can fail, so the number is that of reports asked for and not of
        // reports completed.
        ++reports;
        auto* file = new CTovPrintFile;
        // Gives the file the document's run record, whose fields hold the page layout, before
        // anything is written. The cast yields null for a root record of another type.
        file->SetRunRecord(dynamic_cast<CKjoringRecord*>(document->GetRootRecord()));
        if (!file->Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary)) {
            delete file;
            return false;
        }
        // Level 0 is a chapter. With the new-page flag set by the fixture, the first chapter
        // starts on page 2 behind the front page and the second on page 3.
        file->WriteHeading("Støttereaksjoner og påkjenninger", 0);
        file->WriteNewLines(1);
        file->WriteText("Reaksjonene ved opplagrene.\n");
        file->WriteHeading("Kontroll av tverrsnitt", 0);
        file->WriteNewLines(1);
        file->WriteText("Utnyttelsen av tverrsnittet.\n");
        // The report is ended before the caller gets it, so the caller only has to read it.
        file->Finish();
        printFile = file;
        return true;
    }
    int reports = 0;
};

// A frame whose printer file was never opened: it has no header to read.
class UnreadableFrame : public CKsMDIFrameWnd {
public:
    using CKsMDIFrameWnd::CKsMDIFrameWnd;
    // Reports success for a file that cannot be read, so the failure has to be caught by the
    // printing code and not by the frame's return value.
    bool WriteReport(CTovDocument*, CKsPrintFile*& printFile) override
    {
        printFile = new CTovPrintFile;
        return true;
    }
};

// Sets up a QPrinter to write a PDF file of the pages from..to (0: all).
void toPdf(QPrinter& printer, const QString& path, int from = 0, int to = 0)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // With from at 0 the printer keeps its default of printing all pages. Otherwise QPrinter just
    // stores the range, and the loop that prints the pages has to honour it.
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
}

struct PrintViewTest : ::testing::Test {
    PrintViewTest()
    {
        // The clock is shared by the whole program, so the destructor takes this function out
        // again. Otherwise later tests would run at the fixed time.
        KsTime::SetClock(&fixedClock);
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        // The document gets the record, and run remains a plain pointer to it through which the
        // tests read and change fields. The fixture never deletes it.
        doc.SetRootRecord(run);
        run->CreateSubLists();
        run->LoadPrintSettings();
        // Comes after LoadPrintSettings so that loaded settings cannot replace it. The page counts
        // and the page numbers in the contents rest on the new-page flag added here.
        run->SetFieldInt(0x077F7FDE | CTovPrintFile::layoutNewPageAtChapter, CKjoringRecord::fieldFlag);
        QDir().mkpath(KS_OUTPUT_DIR);
    }
    ~PrintViewTest() override { KsTime::SetClock(nullptr); }

    // Prints the document to a PDF file over a dialog that asks for the pages from..to (0: all).
    template <class Frame>
    void printToPdf(Frame& frame, const QString& path, int from, int to, bool* asked = nullptr)
    {
        // Removes what an earlier run left, so that a file found afterwards was written by this
        // print and a missing one means that nothing was printed.
        QFile::remove(path);
        CKsPrintView view(&frame);
        // Stands in for the dialog: it sets up the printer and returns true as if the user had
        // accepted. It captures local variables by reference, which holds because the view is gone
        // before this function returns.
        view.printDialog = [&](QPrinter& printer) {
            if (asked)
                *asked = true;
            toPdf(printer, path, from, to);
            return true;
        };
        view.PrintReport(&doc);
    }

    CKsWinApp app{21, 2, 0};
    CTovDocument doc;
    CKjoringRecord* run = new CKjoringRecord;
};

// Runs a shell command and returns what it wrote to standard output. The exit status is dropped,
// so a command that cannot start or fails without output gives an empty string.
std::string command(const std::string& line)
{
    std::string out;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        // The bytes are appended by count, so output of any length, also with zero bytes in it,
        // arrives whole.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Returns −1 when pdfinfo prints no page count, as for a file that does not exist. The path goes
// between single quotes in a shell command and must not contain one itself.
int pdfPages(const QString& path)
{
    std::smatch m;
    // Kept in a named variable because the match results point into this string.
    const std::string info = command("pdfinfo '" + path.toStdString() + "' 2>/dev/null");
    return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// The page is the sheet's position in the file, counted from 1, and not the number printed on it.
// The layout option keeps a heading and its page number on one line, which the searches for
// contents entries need.
std::string pageText(const QString& path, int page)
{
    const std::string p = std::to_string(page);
    return command("pdftotext -layout -f " + p + " -l " + p + " '" + path.toStdString() + "' - 2>/dev/null");
}
}

TEST_F(PrintViewTest, AReportPrintedToAPdfFileHasItsPagesAndContents)
{
    ReportFrame frame(&app);
    const QString path = QString(KS_OUTPUT_DIR) + "/sample-report.pdf";
    printToPdf(frame, path, 0, 0);
    EXPECT_EQ(frame.reports, 1);
    // Front page, two chapters and contents make four sheets. The test stops here on another
    // count, since the page texts below would be taken from the wrong sheets.
    ASSERT_EQ(pdfPages(path), 4);
    const std::string info = command("pdfinfo '" + path.toStdString() + "'");
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    // The word boundary after the number keeps page 1 from being satisfied by "Side: 12".
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(std::regex_search(pageText(path, p), std::regex("Side:\\s+" + std::to_string(p) + "\\b"))) << p;
    EXPECT_NE(pageText(path, 2).find("Støttereaksjoner og påkjenninger"), std::string::npos);
    // The contents come last in the file, on sheet 4, but have a numbering of their own that
    // starts at i-1.
    const std::string contents = pageText(path, 4);
    EXPECT_NE(contents.find("Innholdsfortegnelse"), std::string::npos) << contents;
    EXPECT_TRUE(std::regex_search(contents, std::regex("Side:\\s+i-1")));
    // The filler between heading and number may be spaces or dots. The numbers 2 and 3 must be the
    // pages where the chapters really begin.
    EXPECT_TRUE(std::regex_search(contents, std::regex("Støttereaksjoner og påkjenninger[ .]+2")));
    EXPECT_TRUE(std::regex_search(contents, std::regex("Kontroll av tverrsnitt[ .]+3")));
    // Leaves a small picture of page 2 beside the PDF to look at. Nothing checks its result.
    command("pdftoppm -png -r 60 -f 2 -l 2 -singlefile '" + path.toStdString() + "' '" KS_OUTPUT_DIR "/sample-report-page2'");
}

// No page count exists when printing starts: the pages end where the report ends, and a range
// beyond the end starts no sheet at all.
TEST_F(PrintViewTest, PagesFollowTheReportAndARangeBeyondItGivesNoSheet)
{
    ReportFrame frame(&app);
    const QString path = QString(KS_OUTPUT_DIR) + "/print-range.pdf";
    // Of the four sheets, 2..3 gives two, 3..99 gives sheets 3 and 4, and 7..9 gives none, so no
    // file is made and the page count is −1.
    const struct {
        int from, to, pages;
    } rows[] = {{2, 3, 2}, {3, 99, 2}, {7, 9, -1}};
    for (const auto& row : rows) {
        printToPdf(frame, path, row.from, row.to);
        EXPECT_EQ(pdfPages(path), row.pages) << row.from << ".." << row.to;
    }
    EXPECT_EQ(frame.reports, 3) << "every print writes the report anew";
}

TEST_F(PrintViewTest, TheFrameworksFrameWritesNoReportAndPrintsNothing)
{
    CKsMDIFrameWnd frame(&app);
    const QString path = QString(KS_OUTPUT_DIR) + "/no-report.pdf";
    bool asked = false;
    printToPdf(frame, path, 0, 0, &asked);
    // Shows that printing got as far as the dialog and was accepted there. The missing file is
    // then due to the missing report and not to a print that was cancelled.
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(path));
}

// The File menu's commands print the active document; the preview shows two pages side by side,
// writes the report once to show it and once more when it is printed from there.
TEST_F(PrintViewTest, TheMenuPrintsTheActiveDocumentAndThePreviewPrintsANewReport)
{
    ReportFrame frame(&app);
    CKsPrintView::AddPrintCommands(&frame);
    frame.show();
    // Adding the frame makes the document the active one, which the menu commands act on. The
    // check on the next line guards that.
    frame.AddDocumentFrame(&doc, new QWidget);
    ASSERT_EQ(frame.GetActiveChildFrame()->GetDocument(), &doc);
    QAction* print = frame.GetAction(KsMenuCommand::filePrint);
    QAction* preview = frame.GetAction(KsMenuCommand::filePrintPreview);
    ASSERT_TRUE(print && preview);
    EXPECT_EQ(print->text(), "Skriv &ut...\tCtrl+P");
    EXPECT_EQ(print->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(preview->text(), "&Forhåndsvisning");

    const QString path = QString(KS_OUTPUT_DIR) + "/menu-print.pdf";
    QFile::remove(path);
    CKsPrintView::Of(&frame)->printDialog = [&](QPrinter& printer) {
        toPdf(printer, path);
        return true;
    };
    TriggerShown(print);
    EXPECT_EQ(pdfPages(path), 4);
    EXPECT_EQ(frame.reports, 1);

    const QString previewPath = QString(KS_OUTPUT_DIR) + "/preview-print.pdf";
    QFile::remove(previewPath);
    // Stays at −1 when the timer never finds the preview, which the check after the trigger would
    // then report.
    int reportsShown = -1;
    bool facing = false;
    // The preview holds up the triggering call until it is closed, so a timer running in its event
    // loop has to inspect and close it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(w);
            // The menu print has already made one report. Waiting for the second means that the
            // preview has asked for its pages before it is examined.
            if (!dialog || !dialog->isVisible() || frame.reports < 2)
                continue;
            // Stopped first, so that the steps below are carried out once even if events are
            // handled while printing.
            poll.stop();
            reportsShown = frame.reports;
            auto* widget = dialog->findChild<QPrintPreviewWidget*>();
            facing = widget && widget->viewMode() == QPrintPreviewWidget::FacingPagesView;
            // What the preview's Print button does once its printer is chosen.
            QPrinter printer(QPrinter::HighResolution);
            toPdf(printer, previewPath);
            emit dialog->paintRequested(&printer);
            // Closes the preview and lets the triggering call return. Without it the test would
            // wait here for a user.
            dialog->reject();
        }
    });
    poll.start(10);
    TriggerShown(preview);
    EXPECT_EQ(reportsShown, 2) << "the preview writes the report once";
    EXPECT_TRUE(facing);
    EXPECT_EQ(frame.reports, 3) << "printing from the preview writes it anew";
    EXPECT_EQ(pdfPages(previewPath), 4);
}

TEST_F(PrintViewTest, AnUnreadablePrinterFileIsSaidAndPrintsNothing)
{
    UnreadableFrame frame(&app);
    // Declared before the scope that directs messages to it, so it is still there when the scope
    // ends.
    KsRecordingMessageSink sink;
    KsScopedMessageSink scope(&sink);
    const QString path = QString(KS_OUTPUT_DIR) + "/unreadable.pdf";
    printToPdf(frame, path, 0, 0);
    // One message and no more. The test stops here on another count, because the next line reads
    // the first entry.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Utskriftsfilen kan ikke leses.");
    EXPECT_FALSE(QFile::exists(path));
}

// "Utskriftsformat" from the File menu on the active document: a changed page numbering and
// margin are the document's after OK, survive save and open, and the printed pages carry them.
TEST_F(PrintViewTest, ThePageLayoutEditedInTheSheetReachesThePrintedReportAfterSaveAndReopen)
{
    // A document of the program (its header names the module), with a new page at each chapter.
    ASSERT_TRUE(doc.OnNewDocument());
    // The fixture set this before OnNewDocument ran. Setting it again makes the flag hold whatever
    // a new document puts in the field.
    run->SetFieldInt(0x077F7FDE | CTovPrintFile::layoutNewPageAtChapter, CKjoringRecord::fieldFlag);
    ReportFrame frame(&app);
    CKsPrintView::AddPrintCommands(&frame);
    frame.show();
    frame.AddDocumentFrame(&doc, new QWidget);
    QAction* pageSetup = frame.GetAction(KsMenuCommand::filePageSetup);
    ASSERT_NE(pageSetup, nullptr);
    EXPECT_EQ(pageSetup->text(), "U&tskriftsformat...");
    // Finds the File menu through the action itself. Without a menu the list is empty, both
    // positions below are −1 and the comparison fails instead of following a null pointer.
    const QList<QAction*> file = pageSetup->associatedObjects().isEmpty()
                                     ? QList<QAction*>()
                                     : qobject_cast<QMenu*>(pageSetup->associatedObjects().front())->actions();
    EXPECT_LT(file.indexOf(pageSetup), file.indexOf(frame.GetAction(KsMenuCommand::filePrint)));

    int pages = 0;
    QTimer poll;
    // The sheet is modal and blocks the triggering call, so the timer fills it in. Until the sheet
    // is the active modal widget, each tick returns without doing anything.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<CSideOppsettSheet*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        poll.stop();
        pages = sheet->GetPageCount();
        // Fields are found by object name, which is their control number. These three are the text
        // before the page number, the first page number and the top margin, and button "1" is OK.
        sheet->findChild<QLineEdit*>("23008")->setText("Blad ");
        sheet->findChild<QLineEdit*>("23009")->setText("7");
        sheet->findChild<QLineEdit*>("23014")->setText("25");
        sheet->findChild<QPushButton*>("1")->click();
    });
    poll.start(10);
    // Cleared so that the modified flag checked below can only come from the sheet.
    doc.SetModifiedFlag(false);
    TriggerShown(pageSetup);
    EXPECT_EQ(pages, 7);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FLOAT_EQ(run->GetFieldFloat(CKjoringRecord::fieldTopMargin), 25.0f);

    const std::string saved = KS_OUTPUT_DIR "/edited-layout.ksn";
    ASSERT_TRUE(doc.OnSaveDocument(saved));
    CTovDocument reopened;
    // The new document gets an empty record with its sublists before it is opened, in the same
    // order as in the fixture.
    reopened.SetRootRecord(new CKjoringRecord);
    reopened.GetRootRecord()->CreateSubLists();
    KsRecordingMessageSink sink;
    {
        // Catches the message of a failed open, so that the reason appears in the test's own
        // output.
        KsScopedMessageSink scope(&sink);
        ASSERT_TRUE(reopened.OnOpenDocument(saved)) << (sink.messages.empty() ? "" : sink.messages[0].text);
    }
    EXPECT_EQ(reopened.GetRootRecord()->GetFieldString(CKjoringRecord::fieldPageNumberPrefix), "Blad ");
    EXPECT_FLOAT_EQ(reopened.GetRootRecord()->GetFieldFloat(CKjoringRecord::fieldTopMargin), 25.0f);

    const QString path = QString(KS_OUTPUT_DIR) + "/edited-layout.pdf";
    QFile::remove(path);
    CKsPrintView view(&frame);
    view.printDialog = [&](QPrinter& printer) {
        toPdf(printer, path);
        return true;
    };
    // Prints the reopened document and not the edited one, so the layout on paper must have passed
    // through the saved file.
    view.PrintReport(&reopened);
    ASSERT_EQ(pdfPages(path), 4);
    for (int p = 1; p <= 3; ++p) {
        const std::string text = pageText(path, p);
        // Numbering starts at 7, so sheet p carries p + 6: sheet 1 shows 7 and sheet 3 shows 9.
        EXPECT_TRUE(std::regex_search(text, std::regex("Blad\\s+" + std::to_string(p + 6) + "\\b"))) << p << text;
        EXPECT_EQ(text.find("Side:"), std::string::npos) << p;
    }
    std::remove(saved.c_str());
}

// The print dialog offers the report as a PDF named after its document, in the folder the last
// report went to.
TEST_F(PrintViewTest, APdfIsNamedAfterItsDocumentInTheFolderLastUsed)
{
    ReportFrame frame(&app);
    doc.SetTitle("to-bjelker.ks2");
    const QString folder = QString(KS_OUTPUT_DIR) + "/rapporter";
    // The folder has to exist before the PDF is written into it.
    QDir().mkpath(folder);
    CKsPrintView view(&frame);
    QString offered;
    view.printDialog = [&](QPrinter& printer) {
        // Read before toPdf replaces the name: this is what the view offered, not what the user
        // chose.
        offered = printer.outputFileName();
        // Saved under another name on purpose. The second print must take over the folder but
        // still build the file name from the document's title.
        toPdf(printer, folder + "/forste.pdf");
        return true;
    };
    view.PrintReport(&doc);
    // Only the end is compared, since the folder of the first offer depends on what was used
    // before. The title's own extension is replaced by .pdf.
    EXPECT_TRUE(offered.endsWith(QStringLiteral("/to-bjelker.pdf"))) << offered.toStdString();
    view.PrintReport(&doc);
    EXPECT_EQ(offered, folder + "/to-bjelker.pdf");
}
