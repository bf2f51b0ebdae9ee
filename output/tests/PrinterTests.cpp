// The printer's replay on the recording device (254 pixels per inch: 1/10 mm is one pixel).
#include "KsPrintFile.h"
#include "KsPrinter.h"
#include "KsCodePage.h"
#include "KsCountrySettings.h"
#include "KsUserInterface.h"
#include "RecordingDevice.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
// Puts a call on one line: name, numbers, then the text in quotes even if it is empty, as in
// "TextOut 915 100 '12'". Whole pages can then be compared as lists of strings, and a mismatch
// prints readably.
std::string callText(const KsRecordedCall& c)
{
    std::string s = c.name;
    for (int v : c.values)
        s += " " + std::to_string(v);
    return s + " '" + c.text + "'";
}

using Page = std::vector<std::string>;

// Clearing the device first leaves just this page's calls in it, and they stay for texts() and
// Calls() until the next printPage. The printer is not reset, so whatever it carries over from
// earlier pages is part of what the tests compare.
Page printPage(CKsPrinter& printer, RecordingDevice& device, int page, CKsPrinter::PageResult* result = nullptr)
{
    device.Clear();
    const auto r = printer.PrintPage(device, {page, true});
    if (result)
        *result = r;
    Page calls;
    for (const KsRecordedCall& c : device.Calls())
        calls.push_back(callText(c));
    return calls;
}

std::vector<std::string> texts(const RecordingDevice& device)
{
    std::vector<std::string> out;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        out.push_back(c.text);
    return out;
}

struct Report {
    Report()
    {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        EXPECT_TRUE(w.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
    }
    // Defines seven fonts and selects font 0. Size 100 is 10 points, which at 254 pixels per inch
    // gives lines of 35 pixels; font 5 is 14 points. The column member stays 0 until this has run,
    // so call it before anything that takes a font number or the column, such as BeginContents.
    void fonts()
    {
        KsLogFont f;
        f.faceName = "Arial";
        for (int k = 0; k < 7; ++k)
            w.DefineFont(f, k == 5 ? 140 : 100, 0);
        column = w.DefineColumn(0, -13, -12);
        w.SelectColumn(column);
        w.SelectReportFont(0);
    }
    CTovPrintFile w;
    int column = 0;
};

// Header, footer, frame, new page at chapter, a table over three pages with its header
// repeated, a keep-together block, a picture and contents.
void writeSampleReport(Report& r, int margin)
{
    CKsPrintFile& w = r.w;
    for (int side = 0; side < 4; ++side)
        w.SetMargin(side, margin);
    w.SetPageFrame(20, 30, 30);
    r.fonts();
    w.BeginContents("Innhold", 5, 5, 6, r.column);
    w.SetNewPageAtChapter(true);
    w.SetPageNumberPrefix("Side ");
    w.BeginHeaderBlock();
    w.WriteChapterTitle(-1, 0);
    w.WriteText("\n");
    w.EndHeaderBlock();
    w.BeginFooterBlock();
    w.WritePageNumber();
    w.WriteText("\n");
    w.EndFooterBlock();
    w.WriteHeading("Innledning", 0);
    w.WriteText("\n");
    for (int k = 0; k < 10; ++k)
        w.WriteText("Innledende linje " + std::to_string(k) + "\n");
    // Without bit 0x10 the picture's start is recorded at once instead of waiting for the first
    // drawing.
    w.SetWorldWindow(600, 400, 0, 0, 0, 0, 100, 60, 0x2 | 0x20 | 0x1);
    w.Rectangle(0, 0, 100, 60);
    w.DrawDimensionLine(0, 0, 100, 0, 100, nullptr, 1);
    w.EndPicture();
    w.WriteHeading("Tabell", 0);
    w.WriteText("\n");
    const int tab = w.DefineTab(600, -5, 0, 0);
    // The lines between Begin and End are the table header that later pages repeat. It stays in
    // force until ClearRepeatBlock after the rows; without that call, pages after the table would
    // be headed by it too.
    w.BeginRepeatBlock();
    w.WriteText("Rad");
    w.WriteTabText("Verdi", tab, 1);
    w.WriteText("\n");
    w.EndRepeatBlock();
    // 130 rows of 35 pixels are 4550 pixels, more than a 2970-pixel page holds, so the table has
    // to break and its header has to come again.
    for (int k = 0; k < 130; ++k) {
        w.WriteText("rad " + std::to_string(k));
        w.WriteIntAtTab(k * 7, nullptr, tab, 1);
        w.WriteText("\n");
        if (k % 10 == 0)
            w.WriteRule(-7, -8, 10, 0);
    }
    w.ClearRepeatBlock();
    w.WriteHeading("Detaljer", 1);
    w.WriteText("\n");
    w.BeginKeepTogether(1, 0);
    for (int k = 0; k < 25; ++k)
        w.WriteText("Samlet linje " + std::to_string(k) + "\n");
    w.EndKeepTogether();
    w.WriteHeading("Slutt", 0);
    w.WriteText("\nSiste linje\n");
    w.Finish();
}

std::vector<Page> inOrder(CKsPrinter& printer, RecordingDevice& device)
{
    std::vector<Page> pages;
    // LastPage() is asked again on every round, as it may change while pages are printed; p < 50
    // ends the loop if it keeps growing. Page p lands at index p - 1, which the comparisons rely
    // on.
    for (int p = 1; p <= printer.LastPage() && p < 50; ++p) {
        CKsPrinter::PageResult result;
        pages.push_back(printPage(printer, device, p, &result));
        EXPECT_EQ(result, CKsPrinter::PageResult::printed) << "page " << p;
    }
    return pages;
}
}

// The pages of one printer running forwards are the yardstick. The same pages must come from a
// second pass, from a printer running backwards and from a new printer per page, so nothing in
// force on a page may depend on what was drawn before it. The printers get a Report of their own,
// since reading moves the position in the writer's target.
TEST(Printer, EveryPageDrawsTheSameWhateverWasDrawnBefore)
{
    struct Row {
        const char* name;
        int offset;   // printable offset, pixels
        int margin;   // 1/10 mm
    } rows[] = {{"no offsets", 0, 200}, {"5 mm offsets and a 2 mm margin", 50, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDevice device;
        KsDeviceMeasures m = device.GetMeasures();
        // In the second row the margin of 20 pixels is smaller than the printable offset of 50, so
        // the margin lies outside the printable area. The measures are set before BeginPrinting
        // receives the device.
        m.printableOffsetX = m.printableOffsetY = row.offset;
        device.SetMeasures(m);

        Report a;
        writeSampleReport(a, row.margin);
        CKsPrinter first;
        ASSERT_TRUE(first.Open(a.w));
        first.BeginPrinting(device);
        const std::vector<Page> pages = inOrder(first, device);
        const int n = static_cast<int>(pages.size());
        // Guards the comparisons below: with no pages they would pass without testing anything.
        ASSERT_GE(n, 5);
        EXPECT_EQ(first.LastPage(), n);
        if (row.offset == 0) {
            // The sample the dump tool is tried on.
            auto bytes = dynamic_cast<CKsMemFile&>(*a.w.Target()).Bytes();
            // Binary mode keeps bytes of value 10 from being written as two characters on Windows.
            std::ofstream(KS_PRINT_SAMPLE_DIR "/sample-report.prt", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // A second pass over the same file draws the same again, contents included.
        EXPECT_EQ(inOrder(first, device), pages);
        CKsPrinter::PageResult result;
        for (const std::string& call : printPage(first, device, n + 1, &result))
            EXPECT_EQ(call.rfind("SelectFont", 0), 0u) << call;   // fonts measured, nothing drawn
        EXPECT_EQ(result, CKsPrinter::PageResult::beyondEnd);

        Report b;
        writeSampleReport(b, row.margin);
        CKsPrinter reverse;
        ASSERT_TRUE(reverse.Open(b.w));
        reverse.BeginPrinting(device);
        // Page n is asked for first, so the printer has to find where it begins without having
        // drawn the pages before it.
        for (int p = n; p >= 1; --p)
            EXPECT_EQ(printPage(reverse, device, p), pages[static_cast<std::size_t>(p - 1)]) << "page " << p;

        for (int p = 1; p <= n; ++p) {
            Report c;
            writeSampleReport(c, row.margin);
            CKsPrinter alone;
            ASSERT_TRUE(alone.Open(c.w));
            alone.BeginPrinting(device);
            EXPECT_EQ(printPage(alone, device, p), pages[static_cast<std::size_t>(p - 1)]) << "page " << p;
        }
    }
}

TEST(Printer, TextRunFlowsOverPagesEachLineOnceInOrder)
{
    Report r;
    r.fonts();
    // At 84 lines of 35 pixels to a 2970-pixel page, 200 lines need three pages: 84, 84 and 32.
    // The texts gathered over the pages show that no line is lost or drawn twice at a break.
    for (int k = 0; k < 200; ++k)
        r.w.WriteText("linje " + std::to_string(k) + "\n");
    r.w.Finish();
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(r.w));
    RecordingDevice device;
    std::vector<std::string> all;
    for (int p = 1; p <= printer.LastPage() && p < 20; ++p) {
        printPage(printer, device, p);
        for (const std::string& t : texts(device))
            all.push_back(t);
    }
    ASSERT_EQ(all.size(), 200u);
    for (int k = 0; k < 200; ++k)
        EXPECT_EQ(all[static_cast<std::size_t>(k)], "linje " + std::to_string(k));
    EXPECT_GT(printer.LastPage(), 1);
}

TEST(Printer, LineInALargerFontAtThePageFootGoesToTheNextPage)
{
    Report r;
    r.fonts();
    KsLogFont f;
    f.faceName = "Arial";
    // Size 400 is 40 points, about 141 pixels, far more than the small lines leave free at the
    // foot of page 1.
    const int big = r.w.DefineFont(f, 400, 0);
    // 10-point lines are 35 pixels: 84 fill the 2970-pixel page but for 30 pixels.
    for (int k = 0; k < 84; ++k)
        r.w.WriteText("liten " + std::to_string(k) + "\n");
    r.w.SelectReportFont(big);
    r.w.WriteText("STOR\n");
    r.w.Finish();
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(r.w));
    RecordingDevice device;
    printPage(printer, device, 1);
    EXPECT_EQ(texts(device).size(), 84u);
    printPage(printer, device, 2);
    ASSERT_EQ(texts(device), std::vector<std::string>{"STOR"});
    EXPECT_LT(device.Calls("TextOut")[0].values[1], 200);   // at the top
}

TEST(Printer, ContentsListHeadingsWithTheirPages)
{
    Report r;
    r.fonts();
    CKsPrintFile& w = r.w;
    w.BeginContents("Innhold", 5, 5, 6, r.column);
    w.SetNewPageAtChapter(false);
    w.SetPageNumberPrefix("Side ");
    w.BeginHeaderBlock();
    w.WriteChapterTitle(-1, 0);
    w.WriteText("\n");
    w.EndHeaderBlock();
    w.BeginFooterBlock();
    w.WritePageNumber();
    w.WriteText("\n");
    w.EndFooterBlock();
    // The form feeds place the headings: "Forside" on page 1, "Første" on 2, "Underkapittel" on 3,
    // and the double feed leaves page 4 without text, so "Andre" stands on 5. The contents follow
    // as page 6 but number themselves "i-1".
    w.WriteText("Forside\f");
    w.WriteHeadingEntry("Første", 0, -1, 0);
    w.WriteText("\n\f");
    w.WriteHeadingEntry("Underkapittel", 1, -1, 0);
    w.WriteText("\n\f\f");
    w.WriteHeadingEntry("Andre", 0, -1, 0);
    w.WriteText("\n");
    w.Finish();
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(w));
    RecordingDevice device;
    for (int p = 1; p <= 5; ++p)
        printPage(printer, device, p);
    // The header's chapter title, the heading, the footer.
    EXPECT_EQ(texts(device), (std::vector<std::string>{"2.  Andre", "2.  Andre", "Side 5"}));
    CKsPrinter::PageResult result;
    printPage(printer, device, 6, &result);
    EXPECT_EQ(result, CKsPrinter::PageResult::printed);
    // The contents page's header shows the contents title as its chapter title.
    EXPECT_EQ(texts(device), (std::vector<std::string>{"Innhold", "Innhold", "1.", "Første", "2", "1.1",
                                                       "Underkapittel", "3", "2.", "Andre", "5", "Side i-1"}));
    const auto calls = device.Calls("TextOut");
    // After the two titles an entry is three texts: number, title and page. The numbers "1.",
    // "1.1" and "2." therefore sit at 2, 5 and 8, and values[1] is their vertical position.
    const int lineOf11 = calls[5].values[1], lineOf2 = calls[8].values[1], lineOf1 = calls[2].values[1];
    // A blank line of the entries' font stands before the next chapter.
    EXPECT_GE(lineOf2 - lineOf11, (lineOf11 - lineOf1) + 35);
    EXPECT_EQ(printer.LastPage(), 6);
}

// A page that blank lines open before its first heading is headed by that heading's chapter, not
// by the chapter that ended on the page before (the beam report's sign rules before the design
// part); a page that blank lines open before more text keeps its chapter.
TEST(Printer, APageOpenedByAHeadingIsHeadedByItsChapter)
{
    struct Row {
        const char* name;
        bool heading;
        const char* header;
    } rows[] = {
        {"blank lines, then a heading", true, "2.  Andre"},
        {"blank lines, then text", false, "1.  Første"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Report r;
        r.fonts();
        CKsPrintFile& w = r.w;
        w.BeginContents("Innhold", 5, 5, 6, r.column);
        w.SetNewPageAtChapter(false);
        w.BeginHeaderBlock();
        w.WriteChapterTitle(-1, 0);
        w.WriteText("\n");
        w.EndHeaderBlock();
        w.WriteHeadingEntry("Første", 0, -1, 0);
        w.WriteText("\ntekst\n\f");
        // These blank lines start page 2 before its chapter is known, so the header depends on
        // what comes after them. The rows differ just in whether that is a heading.
        w.WriteNewLines(2);
        if (row.heading)
            w.WriteHeadingEntry("Andre", 0, -1, 0);
        w.WriteText("\nmer tekst\n");
        w.Finish();
        CKsPrinter printer;
        ASSERT_TRUE(printer.Open(w));
        RecordingDevice device;
        printPage(printer, device, 2);
        const std::vector<std::string> shown = texts(device);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0], row.header);
    }
}

TEST(Printer, DamagedFilesEndThePageWithAMessage)
{
    struct Row {
        const char* name;
        std::vector<std::int32_t> record;   // int32s written before the final opcode 0
    } rows[] = {
        {"undefined font", {KsPrint::opSelectFont, 9}},
        {"string longer than the file", {KsPrint::opTabText, 1000000, 0x41414141}},
        {"polygon counts that disagree", {KsPrint::opPolyPolygon, 2, 3, 3, 1, 0, 0, 0}},
        {"unknown opcode", {500}},
    };
    // Font 9 is beyond the fonts 0 to 6 that fonts() defines; a length of 1000000 runs past the
    // end of the file; polygon counts of 3 and 3 call for six points, more than the int32s after
    // them can hold.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Report r;
        r.fonts();
        r.w.WriteText("før\n");
        r.w.Finish();
        CKsPrintTarget& t = *r.w.Target();
        // Finish leaves opcode 0 in the last 4 bytes. The bad record is written over it and a new
        // 0 goes behind, so the header and the text before it stay intact: Open succeeds and the
        // damage shows during printing.
        t.Seek(t.Size() - 4);
        for (std::int32_t v : row.record)
            KsPrint::PutInt(t, v);
        KsPrint::PutInt(t, 0);
        CKsPrinter printer;
        ASSERT_TRUE(printer.Open(r.w));
        // The sink is declared before the scope that installs it, so it is destroyed later and is
        // still there when the scope ends.
        KsRecordingMessageSink sink;
        KsScopedMessageSink scope(&sink);
        RecordingDevice device;
        CKsPrinter::PageResult result;
        printPage(printer, device, 1, &result);
        EXPECT_EQ(result, CKsPrinter::PageResult::failed);
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, "Utskriften ble avbrutt på side 1 fordi utskriftsfilen er ugyldig.");
    }
}

TEST(Printer, PreviewSeeksDrawThePageAsIfItWereAlone)
{
    struct Row {
        const char* name;
        int shown, then;
    } rows[] = {{"page 3, then back to 2", 3, 2}, {"page 2, then on to 5", 2, 5}};
    // The rows go one page back and three pages forward. Both must end in the page that a new
    // printer draws when asked for it at once.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingDevice device;
        Report alone;
        writeSampleReport(alone, 200);
        CKsPrinter fresh;
        ASSERT_TRUE(fresh.Open(alone.w));
        fresh.BeginPrinting(device);
        const Page expected = printPage(fresh, device, row.then);

        Report seeking;
        writeSampleReport(seeking, 200);
        CKsPrinter printer;
        ASSERT_TRUE(printer.Open(seeking.w));
        printer.BeginPrinting(device);
        printPage(printer, device, row.shown);
        CKsPrinter::PageResult result;
        EXPECT_EQ(printPage(printer, device, row.then, &result), expected);
        EXPECT_EQ(result, CKsPrinter::PageResult::printed);
        // Two pages without calls would be equal as well, so an empty page is ruled out.
        EXPECT_FALSE(expected.empty());
    }
}

TEST(Printer, DecimalTabSplitsAtTheHeadersSeparator)
{
    CKsCountrySettings& country = KsCountry();
    // Open stores the decimal character in the file header, so the comma has to be in force before
    // Report is built.
    country.SetSource(std::make_shared<KsIntlMapSource>(KsIntlMapSource{{"sDecimal", ","}}));
    country.Reload();
    struct Row {
        const char* name;
        const char* text;
        std::vector<std::pair<std::string, int>> parts;   // text and its start relative to the tab
    } rows[] = {
        {"integer part ends at the tab, the separator and decimals start at it", "12,5", {{"12", -34}, {",5", 0}}},
        {"a text without separator ends at the tab", "7", {{"7", -17}}},
        {"an overflow mark starts at the tab", "****", {{"****", 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Report r;
        r.fonts();
        // 10 points are 35 pixels high, every character 17 wide: the tab stands ',' and two '0'
        // (51 pixels) left of 1000.
        const int tab = r.w.DefineDecimalTab(1000, -7, 0, 0, 2);
        r.w.WriteTabText(row.text, tab, 0);
        r.w.WriteText("\n");
        r.w.Finish();
        CKsPrinter printer;
        ASSERT_TRUE(printer.Open(r.w));
        RecordingDevice device;
        printPage(printer, device, 1);
        const auto calls = device.Calls("TextOut");
        ASSERT_EQ(calls.size(), row.parts.size());
        for (std::size_t k = 0; k < calls.size(); ++k) {
            EXPECT_EQ(calls[k].text, row.parts[k].first);
            // 949 is 1000 less the 51 pixels kept for decimals. "12" is 34 wide and starts at 915,
            // ",5" starts at 949, and "7" starts at 932.
            EXPECT_EQ(calls[k].values[0], 949 + row.parts[k].second);
        }
    }
    country.SetSource(nullptr);
    country.Reload();
}

TEST(Printer, WrappingModesBreakTheLineThatNoLongerFits)
{
    struct Row {
        const char* name;
        int mode;
        std::string line, more;   // the pending line, and what no longer fits beside it
        std::vector<std::string> drawn;
    } rows[] = {
        {"words: the last word goes on with the new letter", 2, "alpha beta", "g", {"alpha ", "betag"}},
        {"words: Western letters are letters", 2, "på blåbær", "x", {"på ", "blåbærx"}},
        {"words: at the last blank, a number kept whole", 2, "EN 6.2", ".7", {"EN ", "6.2.7"}},
        {"words: without a blank, after the last sign", 2, "1993-1", "-1", {"1993-", "1-1"}},
        {"anywhere: the new letter starts the next line", 1, "alpha beta", "g", {"alpha beta", "g"}},
        {"clip: the new letter is dropped", 0, "alpha beta", "g", {"alpha beta"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Report r;
        r.fonts();
        // A column a few pixels wider than the line: the 17-pixel letter does not fit beside it.
        const int narrow = r.w.DefineColumn(0, 17 * static_cast<int>(KsCodePage::FromUtf8(row.line).size()) + 5, -12);
        r.w.SelectColumn(narrow);
        r.w.SelectReportFont(0);
        // The wrapping record is put together by hand, an opcode and one int, and has to stand
        // before the text it applies to.
        r.w.WriteOpcode(KsPrint::opWrapping);
        r.w.WriteInt(row.mode);
        // In mode 2 the break goes back to the last blank or, without one, to just after the last
        // sign: "1993-1" is full when "-" comes, so "1993-" stays and "1-1" goes on. Mode 1 breaks
        // right before the letter that does not fit; mode 0 drops that letter and starts no new
        // line.
        r.w.WriteText(row.line + row.more + "\n");
        r.w.Finish();
        CKsPrinter printer;
        ASSERT_TRUE(printer.Open(r.w));
        RecordingDevice device;
        printPage(printer, device, 1);
        EXPECT_EQ(texts(device), row.drawn);
    }
}
