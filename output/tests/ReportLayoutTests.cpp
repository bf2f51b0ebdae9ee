// The report's page setup from a run record, and print groups and tables, as listed by the dump
// and replayed on the recording device (1/10 mm is one pixel).
#include "KjoringRecord.h"
#include "KsCountrySettings.h"
#include "KsDocument.h"
#include "KsIniFile.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsPrinter.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsSpreadInfo.h"
#include "KsTime.h"
#include "RecordingDevice.h"
#include "testsupport/KsTempConfigEnvironment.h"

#include <gtest/gtest.h>

#include <regex>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {
// gtest takes ownership of the environment, so nothing here deletes it. The pointer exists only so
// that the registration runs during static initialisation, before any test starts, and nothing
// reads it, hence maybe_unused.
[[maybe_unused]] auto* const g_tempConfig =
    ::testing::AddGlobalTestEnvironment(new KsTempConfigEnvironment("ks-output"));

// The clock that LayoutReport installs, so that dates printed in a report are the same on every
// run. The moment is built from local time, just as DefaultLayoutRecordByRecord builds its
// expected date, so the two agree in any time zone.
std::int64_t fixedClock()
{
    return KsTime::FromLocal(2026, 12, 14, 10, 30).seconds;
}

// A row of a printed table or the record of a group.
class CPrintRowRecord : public CKsRecord {
    KS_DECLARE_SERIAL(CPrintRowRecord)
    KS_DECLARE_RECORD_INFO()
public:
    // The values run without gaps from 0 and fieldName is the last: FieldBinding loops from 0 to
    // fieldName, so a field added after it would get no column.
    enum Field : int { fieldNumber = 0, fieldOneDecimal, fieldTwoDecimals, fieldUtilisation, fieldName };
    // The print format given with each field decides its decimals. ReportGroups relies on
    // oneDecimal and twoDecimals having different formats, and RecordsOfTheTable on utilisation
    // being a percent field, where 1.25 is listed as "> 100.0 %".
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CKsRecord::DescribeFields(pDX);
        AddIntField(pDX, &number, fieldNumber, 0, 0, "%i");
        AddFloatField(pDX, &oneDecimal, fieldOneDecimal, 0, 0, "%.1f");
        AddFloatField(pDX, &twoDecimals, fieldTwoDecimals, 0, 0, "%.2f");
        AddFloatField(pDX, &utilisation, fieldUtilisation, KsField::percent, 0, "%.2f");
        AddStringField(pDX, &name, fieldName, 0);
    }
    std::int32_t number = 0;
    float oneDecimal = 0, twoDecimals = 0, utilisation = 0;
    std::string name;
};
KS_IMPLEMENT_SERIAL(CPrintRowRecord, CKsRecord, 1)

// Columns are the record's fields, over a list or one record.
class FieldBinding : public CKsSpreadInfo {
public:
    // Column f shows field f, so the tests can pass the record's field constants straight on as
    // column numbers. In the tests the source is declared before its binding and therefore
    // outlives it.
    explicit FieldBinding(CKsDataSource* source)
    {
        SetMainSource(source);
        for (int f = 0; f <= CPrintRowRecord::fieldName; ++f)
            SetColumn(f, f, -1, nullptr);
    }
};

// Returns a new record that the caller must own; the group test puts it in a unique_ptr.
CPrintRowRecord* row(int number, float one, float two, float utilisation, const std::string& name)
{
    auto* r = new CPrintRowRecord;
    r->number = number, r->oneDecimal = one, r->twoDecimals = two, r->utilisation = utilisation, r->name = name;
    return r;
}

// A document's run record with the default layout, and a report over it.
struct LayoutReport {
    // The order matters: the record becomes the document's root before its lists and settings are
    // filled in, and the flag is set last so that it replaces whatever LoadPrintSettings put
    // there.
    explicit LayoutReport(std::int32_t flag = 0x077F7FDE)
    {
        KsTime::SetClock(&fixedClock);
        doc.SetRootRecord(run);
        run->CreateSubLists();
        run->LoadPrintSettings();
        run->SetFieldInt(flag, CKjoringRecord::fieldFlag);
    }
    // The clock is global, so only one LayoutReport should be alive at a time: destroying one
    // takes the fixed clock away from any other.
    ~LayoutReport() { KsTime::SetClock(nullptr); }
    // Opens the report on a memory file. Tests change the flag and the fields of the run record
    // before this call, since the page setup written on opening is taken from the record.
    void open()
    {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        w.SetRunRecord(run);
        EXPECT_TRUE(w.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
    }
    // The dump's lines after the file header, the identification comment left out.
    std::vector<std::string> listing()
    {
        // Some tests finish the report themselves and others leave it open; finishing it here only
        // when needed lets both be listed.
        if (!w.IsFinished())
            w.Finish();
        std::string text;
        EXPECT_TRUE(KsPrint::Dump(*w.Target(), text));
        std::vector<std::string> lines;
        std::istringstream in(text);
        std::string line;
        // Two lines are read and dropped, the file header and the identification comment, so that
        // index 0 is the first layout record ("13 Marg 2 100" in the default layout).
        std::getline(in, line);
        std::getline(in, line);
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
    CTovDocument doc;
    CKjoringRecord* run = new CKjoringRecord;
    // Declared last and so destroyed first, while the document and the run record given to it
    // still exist.
    CTovPrintFile w;
};

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned. An empty prefix matches every line.
bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// Prefixes are given with the space after the record number, as in "24 ", so that a longer number
// cannot match by its first digits. The empty prefix counts all lines, which is how a test states
// that nothing was written.
int countOf(const std::vector<std::string>& lines, const std::string& prefix)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return startsWith(l, prefix); }));
}

// Gives lines.size() when nothing matches, so callers compare the result with the size before
// using it as an index. The search includes the line at from itself.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix, std::size_t from = 0)
{
    for (std::size_t k = from; k < lines.size(); ++k)
        if (startsWith(lines[k], prefix))
            return k;
    return lines.size();
}

// One text as it was put on the device, with its position in device pixels; y grows down the page.
struct Drawn {
    std::string text;
    int x, y;
};

// The texts keep the order in which they were drawn. The check of the contents page depends on it,
// as it looks at the neighbours of a title.
std::vector<Drawn> drawnTexts(const RecordingDevice& device)
{
    std::vector<Drawn> out;
    for (const KsRecordedCall& c : device.Calls("TextOut"))
        out.push_back({c.text, c.values[0], c.values[1]});
    return out;
}

// Only a whole text matches, and the first one drawn wins. The pointer goes into the vector, so
// the vector must outlive it and stay unchanged; nullptr means the text was not drawn.
const Drawn* find(const std::vector<Drawn>& drawn, const std::string& text)
{
    for (const Drawn& d : drawn)
        if (d.text == text)
            return &d;
    return nullptr;
}
}

TEST(ReportPageSetup, DefaultLayoutRecordByRecord)
{
    // The program name has to be in place before open(), which writes it into the header and the
    // front page. It is cleared straight afterwards so that no later test sees it; the two lines
    // expected below show that both were written by then.
    KsStringTable::SetProgramText(57344, "Vertra");
    LayoutReport r;
    r.open();
    KsStringTable::ClearProgramTexts();
    const std::vector<std::string> l = r.listing();
    const std::vector<std::string> layout = {
        "13 Marg 2 100", "13 Marg 3 100", "13 Marg 0 200", "13 Marg 1 100", "103 Sideramme 10 20 20",
        "14 FørsteSidenummer 1", "15 SidenummerPrefiks \"Side:  \"", "2 DefinerKolonne 0 0 -13 -12",
        "16 VelgKolonne 0", "11 NySideVedKapittel 0",
    };
    // Ten layout records and twelve fonts take the indexes 0 to 21, so the header starts at 22.
    // The size is asserted first because the lines below index the listing directly.
    ASSERT_GT(l.size(), layout.size() + 12);
    for (std::size_t k = 0; k < layout.size(); ++k)
        EXPECT_EQ(l[k], layout[k]);
    for (int f = 0; f < 12; ++f)
        EXPECT_TRUE(startsWith(l[layout.size() + static_cast<std::size_t>(f)], "9 DefinerFont " + std::to_string(f) + " "))
            << l[layout.size() + static_cast<std::size_t>(f)];
    // Header, footer, the front page ending in a page break, then the contents request.
    const std::size_t header = layout.size() + 12;
    EXPECT_EQ(l[header], "26 TopptekstStart");
    const std::size_t headerEnd = indexOf(l, "27 TopptekstSlutt");
    const std::size_t footer = indexOf(l, "28 BunntekstStart");
    const std::size_t footerEnd = indexOf(l, "29 BunntekstSlutt");
    const std::size_t pageBreak = indexOf(l, "39 Sideskift");
    // A missing page break would give l.size(), and the two lines after it are read by index.
    ASSERT_LT(pageBreak, l.size());
    EXPECT_EQ(footer, headerEnd + 1);
    EXPECT_LT(footerEnd, pageBreak);
    EXPECT_EQ(l[pageBreak + 1], "10 Innhold \"Innholdsfortegnelse\" 5 8 9 0");
    EXPECT_EQ(l[pageBreak + 2], "0 Slutt");
    // The page number once, in the header; the chapter title in the header; a rule after it.
    EXPECT_EQ(countOf(l, "43 Sidenummer"), 1);
    // With exactly one such record in the listing, finding it before the end of the header proves
    // that the footer has none.
    EXPECT_LT(indexOf(l, "43 Sidenummer"), headerEnd);
    EXPECT_LT(indexOf(l, "50 Kapitteltittel"), headerEnd);
    EXPECT_LT(indexOf(l, "101 Linje"), headerEnd);
    // The header's module line and the front page's program identification name the program and
    // its version; the front page is dated by the clock.
    EXPECT_EQ(countOf(l, "51 TekstVedTab \"Vertra versjon 623\""), 2);
    EXPECT_LT(indexOf(l, "1 Tekst \"Norm:\""), pageBreak);
    std::string date;
    const CKsCountrySettings& country = KsCountry();
    // The same choice of format as the report makes: the long one if the country settings have it,
    // otherwise the short one.
    country.FormatDate(KsTime::FromLocal(2026, 12, 14, 10, 30), date,
                       country.GetLongDateFormat().empty() ? country.GetShortDateFormat() : country.GetLongDateFormat());
    const std::size_t dated = indexOf(l, "1 Tekst \"Dato:\"");
    ASSERT_LT(dated, pageBreak);
    // The label is followed by one other record and then the date at a tab, hence two lines
    // further on. Searching from the label keeps an equal date elsewhere in the report from being
    // taken for it.
    EXPECT_EQ(indexOf(l, "51 TekstVedTab \"" + date + "\"", dated), dated + 2);
}

// The front page's date in the long format, or in the short one where the country settings give
// no long format (as the locale's settings give none): never an empty "Dato:".
TEST(ReportPageSetup, TheFrontPageIsDatedWithOrWithoutALongDateFormat)
{
    // Each case supplies its own country settings and the pattern its date must fit. In the long
    // pattern the month may be any word without a space, as its name depends on the language.
    struct Row {
        const char* name;
        KsIntlMapSource values;
        std::regex date;
    } rows[] = {
        {"long format", {{"sShortDate", "dd.MM.yyyy"}, {"sLongDate", "d. MMMM yyyy"}}, std::regex("[0-9]+\\. [^ ]+ +[0-9]{4}")},
        {"short format only", {{"sShortDate", "dd.MM.yyyy"}}, std::regex("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The settings are replaced and reloaded before the report is created, so that they are in
        // force when the front page is written.
        KsCountry().SetSource(std::make_shared<KsIntlMapSource>(row.values));
        KsCountry().Reload();
        LayoutReport r;
        r.open();
        const std::vector<std::string> l = r.listing();
        const std::size_t dated = indexOf(l, "1 Tekst \"Dato:\"");
        ASSERT_LT(dated + 2, l.size());
        const std::string& line = l[dated + 2];
        const std::string prefix = "51 TekstVedTab \"";
        ASSERT_TRUE(startsWith(line, prefix)) << line;
        // Cuts out what stands between the opening quote, which ends the prefix, and the next
        // quote. An empty date gives an empty string, which neither pattern matches.
        const std::string date = line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size());
        EXPECT_TRUE(std::regex_match(date, row.date)) << date;
    }
    // Takes the test's settings away again, so that later tests do not format dates with them.
    KsCountry().SetSource(nullptr);
    KsCountry().Reload();
}

TEST(ReportPageSetup, LayoutSwitchesDecideWhatIsWritten)
{
    // Each case runs a report with only the given flag bits and counts records by prefix; a count
    // of 0 states that the record must be missing. The last two cases differ only in the bit 0x10,
    // so the change from no rules to two is due to the frame alone.
    struct Row {
        const char* name;
        std::int32_t flag;
        std::vector<std::pair<std::string, int>> counts;   // line prefix and how often
    } rows[] = {
        {"only the header page number: no header, so no page numbers", 0x10000,
         {{"26 ", 0}, {"43 ", 0}, {"14 ", 1}, {"15 ", 1}}},
        {"only the front page's document heading: no front page", 0x200, {{"39 ", 0}, {"26 ", 0}, {"28 ", 0}}},
        {"a page frame leaves out the rule before the header and after the footer",
         0x10 | 0x800000 | 0x8000000 | 0x400000 | 0x2000000, {{"26 ", 1}, {"28 ", 1}, {"101 ", 0}}},
        {"without a frame both rules are written", 0x800000 | 0x8000000 | 0x400000 | 0x2000000,
         {{"26 ", 1}, {"28 ", 1}, {"101 ", 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LayoutReport r(row.flag);
        // Set for every case, so that a missing footer is the work of the flag and not of an empty
        // text.
        r.run->SetFieldString("Bunntekst", CKjoringRecord::fieldFooterText);
        r.open();
        const auto l = r.listing();
        for (const auto& [prefix, n] : row.counts)
            EXPECT_EQ(countOf(l, prefix), n) << prefix;
    }
}

TEST(ReportPageSetup, PenWidthIsRoundedToHundredthsOfAMillimetre)
{
    // Several of these floats lie just below their decimal value: 0.29f is about 0.28999999, which
    // makes 28.999999 hundredths, and cutting off the decimals would give 28 instead of 29. The
    // first value equals the default width of 10, so it is the others that show the width is read
    // from the record.
    const std::pair<float, int> rows[] = {{0.1f, 10}, {0.29f, 29}, {0.35f, 35}, {0.57f, 57}, {1.15f, 115}};
    for (const auto& [mm, hundredths] : rows) {
        SCOPED_TRACE(mm);
        LayoutReport r;
        r.run->SetFieldFloat(mm, CKjoringRecord::fieldPenWidth);
        r.open();
        const auto l = r.listing();
        EXPECT_EQ(countOf(l, "103 Sideramme " + std::to_string(hundredths) + " 20 20"), 1);
        EXPECT_EQ(r.w.PenWidth(), hundredths);
    }
}

TEST(ReportPageSetup, DateAndPageNumberStandOnTheFirstHeaderLineOnly)
{
    CKlaroIniFile company;
    // The company name comes from the configuration and not from the run record. It is written
    // before the report is opened and emptied at the end of the test, so that it does not turn up
    // in the headers of others.
    company.WriteName("Firma AS");
    LayoutReport r(0x40000 | 0x80000 | 0x10000 | 0x20000);
    r.run->SetFieldString("Prosjekt X", CKjoringRecord::fieldProjectHeader);
    r.open();
    r.w.WriteText("Innhold\n");
    r.w.Finish();
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(r.w));
    RecordingDevice device;
    printer.BeginPrinting(device);
    printer.PrintPage(device, {1, true});
    const auto drawn = drawnTexts(device);
    const Drawn* name = find(drawn, "Firma AS");
    const Drawn* project = find(drawn, "Prosjekt X");
    const Drawn* page = find(drawn, "Side:  1");
    ASSERT_TRUE(name && project && page);
    // Equal y means the same line; a larger y for the project means a line further down.
    EXPECT_EQ(page->y, name->y);
    EXPECT_GT(project->y, name->y);
    std::string date;
    // The fixed clock is still installed while r is alive, so Now() gives the date that the report
    // was written with.
    KsCountry().FormatDate(KsTime::Now(), date, KsCountry().GetShortDateFormat());
    int dated = 0;
    for (const Drawn& d : drawn)
        if (d.text.rfind(date, 0) == 0) {
            ++dated;
            EXPECT_EQ(d.y, name->y);
        }
    EXPECT_EQ(dated, 1);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.text.rfind("Side:", 0) == 0; }), 1);
    company.WriteName("");
}

namespace {
// Text widths on the recording device: every character is half the font's pixel height.
int charWidthOf(int tenthsOfAPoint)
{
    // Tenths of a point become pixels at 254 per inch, 720 tenths of a point to the inch, and
    // adding 360 rounds to the nearest. Nine points: (90 * 254 + 360) / 720 = 32 pixels high, so
    // 16 wide.
    return (tenthsOfAPoint * 254 + 360) / 720 / 2;
}

// Replays page 1 of a finished report on a device of its own. The returned texts are copies, so
// they stay valid after the device and the printer are gone.
std::vector<Drawn> replayFirstPage(CTovPrintFile& w)
{
    CKsPrinter printer;
    EXPECT_TRUE(printer.Open(w));
    RecordingDevice device;
    printer.BeginPrinting(device);
    printer.PrintPage(device, {1, true});
    return drawnTexts(device);
}
}

TEST(ReportGroups, TwoGroupsStandSideBySideFourCharactersApart)
{
    // No header, footer or front page: only the groups on the page.
    LayoutReport r(0);
    r.open();
    std::unique_ptr<CPrintRowRecord> a(row(1, 1.5f, 12.25f, 0, "a")), b(row(2, 2.5f, 3.25f, 0, "b"));
    FieldBinding first(a.get()), second(b.get());
    // Labels, symbols and units are string-table texts: the font names serve.
    const int g1 = r.w.AddGroup(&first, 0, 0, 0, 0, 0, 0, 0);
    r.w.AddGroupColumn(g1, CPrintRowRecord::fieldOneDecimal, 27312, 27313, 27322, 0);
    r.w.AddGroupColumn(g1, CPrintRowRecord::fieldTwoDecimals, 27312, 27313, 27315, 0);
    const int g2 = r.w.AddGroup(&second, 0, 0, 0, 0, 0, 0, 0);
    r.w.AddGroupColumn(g2, CPrintRowRecord::fieldOneDecimal, 27316, 27313, 27322, 0);
    // Both groups are added before this one call writes them, which is what lets them be placed
    // side by side.
    r.w.WriteGroups();
    r.w.Finish();
    const auto drawn = replayFirstPage(r.w);
    // "Topptekst" is the wider unit of the first group (font 9: 9 points).
    const Drawn* unit = find(drawn, "Topptekst");
    const Drawn* label2 = find(drawn, "Bunntekst");
    ASSERT_TRUE(unit && label2);
    const int cw = charWidthOf(90);
    // The unit's nine characters and the gap of four, at 16 pixels each: the second group starts
    // 208 pixels to the right of where the unit starts.
    EXPECT_EQ(label2->x, unit->x + 9 * cw + 4 * cw);
    // Line 0 of both groups on one line.
    ASSERT_TRUE(find(drawn, "Firmanavn"));
    EXPECT_EQ(label2->y, find(drawn, "Firmanavn")->y);

    // 1.5 (one decimal) and 12.25 (two) stand on one separator, each with its own decimals.
    const char sep = KsCountry().GetDecimalChar();
    // A number is drawn in pieces, with the separator and the decimals as one text, so the x of
    // that piece is where the separator stands. -1 means that the piece has not been seen.
    int oneSep = -1, twoSep = -1;
    for (const Drawn& d : drawn) {
        EXPECT_NE(d.text, std::string(1, sep) + "50") << "1,5 is written in its own format";
        // The second group's 2.5 also draws a separator followed by 5. Only pieces to the left of
        // the second group's label belong to the first group.
        if (d.text == std::string(1, sep) + "5" && d.x < label2->x)
            oneSep = d.x;
        if (d.text == std::string(1, sep) + "25")
            twoSep = d.x;
    }
    // Without this check, two pieces that were never drawn would compare equal as -1 and the
    // alignment would seem right.
    EXPECT_NE(oneSep, -1);
    EXPECT_EQ(oneSep, twoSep);
}

namespace {
struct RowList {
    explicit RowList(int n)
    {
        // The values are set once the list has made the records its own (adding gives defaults).
        for (int k = 0; k < n; ++k) {
            auto* r = new CPrintRowRecord;
            list.AddTail(r);
            r->number = k + 1, r->oneDecimal = 0.5f * k, r->twoDecimals = 0.25f * k;
            // Only the third row has a utilisation above 1, so a table of three or more rows has
            // exactly one value over the limit. The names "rad 1", "rad 2" and so on are what the
            // page tests look for to find and order the rows.
            r->utilisation = k == 2 ? 1.25f : 0.5f, r->name = "rad " + std::to_string(k + 1);
        }
    }
    ~RowList() { list.RemoveAll(); }
    CKsRecordList list;
};

// A table of the rows: row numbers, the number, the name and the utilisation.
void addTable(CTovPrintFile& w, FieldBinding& binding, int title, unsigned flags)
{
    // Only adds the table and its columns; the caller writes it with WriteTables(). Columns are
    // named by field number, which works because FieldBinding gives column and field the same
    // number.
    const int t = w.AddTable(&binding, title, 0, 0, 0, 0, flags);
    w.AddTableColumn(t, CPrintRowRecord::fieldNumber, 27319, 27312, 0, 0, 0, 0, 0);
    w.AddTableColumn(t, CPrintRowRecord::fieldName, 27320, 27313, 0, 0, 0, 0, 0);
    w.AddTableColumn(t, CPrintRowRecord::fieldUtilisation, 27321, 27314, 0, 0, 0, 0, 0);
}
}

TEST(ReportTables, RecordsOfTheTable)
{
    // inOrder fixes the sequence of some records and counts how often a record occurs, so that
    // extra ones are caught too. The empty prefix with count 0 means no record at all between the
    // markers.
    struct Row {
        const char* name;
        std::int32_t flag;
        int rows;
        std::vector<std::string> inOrder;   // line prefixes in this order between the markers
        std::vector<std::pair<std::string, int>> counts;
    } rows[] = {
        {"an empty source writes nothing, not even its title", 0x2 | 0x4, 0, {}, {{"", 0}}},
        {"repeated heads: 23 and 24 round the header rows, 24 and 25 at the end", 0x2, 3,
         {"49 Overskrift", "23 GjentaStart", "51 TekstVedTab \"Firmanavn\"", "24 GjentaSlutt",
          "51 TekstVedTab \"1\"", "31 HoldSammenSlutt", "24 GjentaSlutt", "25 GjentaFjern"},
         {{"23 ", 1}, {"24 ", 3}, {"25 ", 2}}},
        {"without repeated heads no block", 0, 3, {"51 TekstVedTab \"Firmanavn\"", "51 TekstVedTab \"1\""},
         {{"23 ", 0}, {"24 ", 0}, {"25 ", 0}}},
        {"a value above its limit between the highlight and the normal background", 0, 3,
         {"63 SetBkColor 16744447 0", "51 TekstVedTab \"> 100.0 %\"", "63 SetBkColor 16777215 0"},
         {{"63 SetBkColor 16744447", 1}, {"63 SetBkColor 16777215", 1}}},
        {"ten rows measure the row number \"10\"", 0, 10, {"53 MålTekst 1 10 \"10\" 1 5"},
         {{"53 MålTekst 1 10 \"9\"", 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LayoutReport r(row.flag);
        r.open();
        // Hides the array of cases inside the loop body; row still refers to the current case.
        RowList rows(row.rows);
        FieldBinding binding(&rows.list);
        // The two comment records mark off the table's own records from the page setup before them
        // and the closing records after them.
        r.w.WriteComment("før");
        addTable(r.w, binding, 27317, CTovPrintFile::tableNumberedTitle | CTovPrintFile::tableRowNumbers);
        r.w.WriteTables();
        r.w.WriteComment("etter");
        const auto l = r.listing();
        const std::size_t from = indexOf(l, "42 Kommentar \"før\""), to = indexOf(l, "42 Kommentar \"etter\"");
        ASSERT_LT(to, l.size());
        const std::vector<std::string> between(l.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                                               l.begin() + static_cast<std::ptrdiff_t>(to));
        std::size_t at = 0;
        for (const std::string& prefix : row.inOrder) {
            // Each search starts at the line found last, so the second "24 GjentaSlutt" in a case
            // is found after the record between them and not matched twice. Once a prefix is
            // missing, at stays at the end and the prefixes after it fail as well.
            at = indexOf(between, prefix, at);
            EXPECT_LT(at, between.size()) << prefix;
        }
        for (const auto& [prefix, n] : row.counts)
            EXPECT_EQ(countOf(between, prefix), n) << prefix;
    }
}

TEST(ReportTables, SixtyNumberedRowsOverPagesUnderTheirHeads)
{
    LayoutReport r;
    r.open();
    RowList rows(60);
    FieldBinding binding(&rows.list);
    r.w.WriteHeading("Innledning", 0);
    r.w.WriteNewLines(1);
    for (int k = 0; k < 30; ++k)
        r.w.WriteText("Innledende linje " + std::to_string(k) + "\n");
    r.w.WriteHeading("Resultater", 0);
    r.w.WriteNewLines(1);
    addTable(r.w, binding, 0, CTovPrintFile::tableRowNumbers);
    r.w.WriteTables();
    r.w.Finish();
    {
        // The cast holds because open() asks for a memory file; any other target would throw here.
        // The bytes are kept as a sample on disk, and if the file cannot be created the stream
        // simply writes nothing and the test goes on.
        auto bytes = dynamic_cast<CKsMemFile&>(*r.w.Target()).Bytes();
        std::ofstream(KS_PRINT_SAMPLE_DIR "/report-60-rows.prt", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(r.w));
    RecordingDevice device;
    printer.BeginPrinting(device);
    std::vector<std::vector<Drawn>> pages;
    // LastPage() is asked again on each turn, and the limit of 30 ends the loop even if the page
    // count is wrong.
    for (int p = 1; p <= printer.LastPage() && p < 30; ++p) {
        // The device collects calls until it is cleared, so without this each page would also hold
        // the texts of the pages before it.
        device.Clear();
        EXPECT_EQ(printer.PrintPage(device, {p, true}), CKsPrinter::PageResult::printed);
        pages.push_back(drawnTexts(device));
    }
    const int n = static_cast<int>(pages.size());
    ASSERT_GE(n, 4);   // front page, two chapters (the table over two pages), contents
    std::vector<std::string> rowsSeen;
    std::map<std::string, int> headingPage;
    // Stops before the last page, the contents, which is numbered "i-1" and is checked separately
    // below. Page p is at index p - 1.
    for (int p = 1; p < n; ++p) {
        const auto& drawn = pages[static_cast<std::size_t>(p - 1)];
        const Drawn* page = find(drawn, "Side:  " + std::to_string(p));
        EXPECT_TRUE(page) << "page " << p;
        int firstRowY = -1;
        for (const Drawn& d : drawn) {
            if (d.text.rfind("rad ", 0) == 0) {
                rowsSeen.push_back(d.text);
                if (firstRowY < 0)
                    firstRowY = d.y;
            }
            if (d.text == "1.  Innledning" || d.text == "2.  Resultater")
                headingPage.emplace(d.text, p);
        }
        // Pages without table rows are skipped; on each of the others the head must have been
        // repeated.
        if (firstRowY >= 0) {
            // The table head stands under the page header, above the page's first row.
            const Drawn* head = find(drawn, "Firmanavn");
            ASSERT_TRUE(head) << "page " << p;
            EXPECT_LT(head->y, firstRowY);
            EXPECT_GT(head->y, page ? page->y : 0);
        }
    }
    // The exact count and the order together show that no row is lost or printed twice where the
    // table passes from one page to the next.
    ASSERT_EQ(rowsSeen.size(), 60u);
    for (int k = 0; k < 60; ++k)
        EXPECT_EQ(rowsSeen[static_cast<std::size_t>(k)], "rad " + std::to_string(k + 1));
    ASSERT_EQ(headingPage.size(), 2u);
    EXPECT_GE(headingPage["2.  Resultater"], headingPage["1.  Innledning"]);

    const auto& contents = pages.back();
    EXPECT_TRUE(find(contents, "Side:  i-1"));
    for (const auto& [heading, p] : headingPage) {
        // "1.  Innledning" splits into "1." and, after the two spaces, "Innledning", as the
        // contents page draws the number and the title as separate texts.
        const std::string number = heading.substr(0, 2), title = heading.substr(4);
        std::size_t k = 0;
        while (k < contents.size() && contents[k].text != title)
            ++k;
        // An entry is drawn as number, title and page number in turn, so the neighbours of the
        // title are its number and its page. The assertion makes sure there is a text after the
        // title to read.
        ASSERT_LT(k + 1, contents.size()) << title;
        EXPECT_EQ(contents[k - 1].text, number);
        EXPECT_EQ(contents[k + 1].text, std::to_string(p));
    }
}

// A table pushed down the page line by line: wherever the page ends, its last row never stands
// alone at the top of the next page (the supports' table left its last row there), and a table of
// two rows stays whole. Every row is printed once, in order.
TEST(ReportTables, ATablesLastRowNeverStandsAloneOnAPage)
{
    for (const int tableRows : {2, 5}) {
        // Each extra line moves the table one line down, so that over the whole range the page
        // ends at different places in it.
        for (int preamble = 30; preamble <= 75; ++preamble) {
            SCOPED_TRACE(std::to_string(tableRows) + " rows after " + std::to_string(preamble) + " lines");
            LayoutReport r;
            r.open();
            RowList rows(tableRows);
            FieldBinding binding(&rows.list);
            r.w.WriteHeading("Innledning", 0);
            r.w.WriteNewLines(1);
            for (int k = 0; k < preamble; ++k)
                r.w.WriteText("Innledende linje " + std::to_string(k) + "\n");
            addTable(r.w, binding, 27317, CTovPrintFile::tableNumberedTitle | CTovPrintFile::tableRowNumbers);
            r.w.WriteTables();
            r.w.Finish();
            CKsPrinter printer;
            ASSERT_TRUE(printer.Open(r.w));
            RecordingDevice device;
            printer.BeginPrinting(device);
            std::vector<std::string> seen;
            std::vector<int> rowsOnPage;
            for (int p = 1; p <= printer.LastPage() && p < 10; ++p) {
                device.Clear();
                ASSERT_EQ(printer.PrintPage(device, {p, true}), CKsPrinter::PageResult::printed);
                int n = 0;
                for (const Drawn& d : drawnTexts(device))
                    if (d.text.rfind("rad ", 0) == 0)
                        seen.push_back(d.text), ++n;
                // Only pages with rows are recorded, so the last entry belongs to the page where
                // the table ends, whatever pages follow.
                if (n > 0)
                    rowsOnPage.push_back(n);
            }
            ASSERT_EQ(seen.size(), static_cast<std::size_t>(tableRows));
            for (int k = 0; k < tableRows; ++k)
                EXPECT_EQ(seen[static_cast<std::size_t>(k)], "rad " + std::to_string(k + 1));
            ASSERT_FALSE(rowsOnPage.empty());
            // Five rows may be split as 3 and 2 but not as 4 and 1. A split of 1 and 4 would pass,
            // as only the end of the table is checked.
            EXPECT_GE(rowsOnPage.back(), 2) << ::testing::PrintToString(rowsOnPage);
            if (tableRows == 2) {
                EXPECT_EQ(rowsOnPage.size(), 1u);
            }
        }
    }
}

// The last-page text follows the report without a page break, after an unnumbered heading with no
// title that clears the chapter title of the headers.
TEST(ReportPageSetup, LastPageTextEndsTheReport)
{
    // The text is set in both cases, so it is the flag alone that decides whether it is written.
    const std::pair<std::int32_t, int> rows[] = {{0x8000, 1}, {0, 0}};
    for (const auto& [flag, n] : rows) {
        SCOPED_TRACE(flag);
        LayoutReport r(flag);
        r.run->SetFieldString("Siste side", CKjoringRecord::fieldLastPageText);
        r.open();
        r.w.WriteText("Rapport\n");
        const auto l = r.listing();
        // The unnumbered heading with two empty texts comes first, then the choice of font 9, then
        // the text. The index is used only in the case where the heading is expected.
        const std::size_t heading = indexOf(l, "49 Overskrift \"\" \"\" -1 -1 0");
        EXPECT_EQ(countOf(l, "1 Tekst \"Siste side\""), n);
        // Neither flag gives a front page, so a page break here could come only from the last-page
        // text.
        EXPECT_EQ(countOf(l, "39 "), 0);
        if (n) {
            ASSERT_LT(heading, l.size());
            EXPECT_EQ(l[heading + 1], "20 VelgFont 9");
            EXPECT_LT(heading, indexOf(l, "1 Tekst \"Siste side\""));
        }
    }
}

// With a new page at each chapter, the first chapter opens the page after the front page: the
// blank lines before its heading make no page of their own. A later chapter still starts anew.
TEST(ReportPageSetup, NewPageAtChapterLeavesNoBlankPageAfterTheFrontPage)
{
    // The default flag with one more bit, so the front page and the contents are still there.
    LayoutReport r(0x077F7FDE | CTovPrintFile::layoutNewPageAtChapter);
    r.open();
    r.w.WriteHeading("Innledning", 0);
    r.w.WriteNewLines(1);
    r.w.WriteText("Innledende linje\n");
    r.w.WriteHeading("Resultater", 0);
    r.w.WriteNewLines(1);
    r.w.WriteText("Resultatlinje\n");
    r.w.Finish();
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(r.w));
    RecordingDevice device;
    std::map<std::string, int> pageOf;
    for (int p = 1; p <= printer.LastPage() && p < 10; ++p) {
        device.Clear();
        ASSERT_EQ(printer.PrintPage(device, {p, false}), CKsPrinter::PageResult::printed) << p;
        // Keeps the first page on which each text is drawn; a text repeated on later pages does
        // not move it.
        for (const Drawn& d : drawnTexts(device))
            pageOf.emplace(d.text, p);
    }
    EXPECT_EQ(printer.LastPage(), 4);   // front page, two chapters, contents
    // Looking up a text that was never drawn gives page 0, so a missing heading fails here as
    // well.
    EXPECT_EQ(pageOf["1.  Innledning"], 2);
    EXPECT_EQ(pageOf["2.  Resultater"], 3);
    EXPECT_EQ(pageOf["Side:  i-1"], 4);
}
