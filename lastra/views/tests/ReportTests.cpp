// The statics report of the beam program read back as the dump tool lists its printer file: the
// picture windows, the combination headings with their calculation type, the sign rules without
// the order note, and the geometry tables that need rows.
#include "FigureFixture.h"

#include "KsDrawConstants.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsPrinter.h"
#include "RecordingDevice.h"
#include "PrintChoiceRecords.h"
#include "StaBjeUtsReport.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace lastra::test {
namespace {

std::vector<std::string> Lines(const std::string& dump, int op)
{
    std::vector<std::string> found;
    std::istringstream lines(dump);
    const std::string prefix = std::to_string(op) + " ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// The quoted texts of the listing's lines of the op, in order.
std::vector<std::string> Quoted(const std::string& dump, int op)
{
    std::vector<std::string> texts;
    for (const std::string& line : Lines(dump, op)) {
        const std::size_t open = line.find('"'), close = line.rfind('"');
        if (open != std::string::npos && close > open)
            texts.push_back(line.substr(open + 1, close - open - 1));
    }
    return texts;
}

bool Has(const std::vector<std::string>& all, const std::string& text)
{
    return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

// Whether a text ends with the whole quoted text (a heading's number stands before it).
bool HasWhole(const std::vector<std::string>& all, const std::string& text)
{
    const std::string quoted = "\"" + text;
    return std::any_of(all.begin(), all.end(), [&](const std::string& t) {
        return t.size() >= quoted.size() && t.compare(t.size() - quoted.size(), quoted.size(), quoted) == 0;
    });
}

// Whether the texts hold the run of texts one after the other (a table's header row or row).
bool HasRun(const std::vector<std::string>& all, const std::vector<std::string>& run)
{
    return std::search(all.begin(), all.end(), run.begin(), run.end()) != all.end();
}

class ReportTest : public FigureTest {
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        KsBeamReportGenerator::Install();
    }
    std::string Report()
    {
        std::unique_ptr<CTovPrintFile> file(root->GetPrintSelection()->GenerateReport());
        std::string text;
        EXPECT_TRUE(file && KsPrint::Dump(*file->Target(), text)) << text;
        return text;
    }
    CStaBjeUtsRec* Print() { return root->GetPrintSelection(); }
    // Every section-force and displacement choice of the combination.
    void ChooseAll(int combination)
    {
        CKombValgRec* choice = Print()->GetCombinationChoice(combination);
        ASSERT_NE(choice, nullptr);
        for (int f = CKombValgRec::fieldSummary; f <= CKombValgRec::fieldDeflectionCurves; ++f)
            choice->SetFieldInt(1, f);
    }
    // The section-force tables of every span, for the envelopes and the combination.
    void ChooseSpans(CKsRecordList* spans)
    {
        ASSERT_NE(spans, nullptr);
        for (int j = 0; j < spans->GetCount(); ++j)
            spans->GetRecord(j)->SetFieldInt(1, CFeltValgRec::fieldPrintSections);
    }
};

const std::vector<std::string> signRules = {
    "Positiv last (jevnt fordelt, punktlast og trapeslast) peker nedover.",
    "Positiv momentlast dreier mot urviseren.",
    "Positivt moment gir strekk i underkant.",
    "Positiv skjærkraft vil dreie et bjelkeelement med urviseren.",
    "Positiv oppleggskraft er oppover.",
    "Positivt oppleggsmoment vil dreie et oppleggspunkt med urviseren.",
    "Positiv forskyvning er nedover.",
};
}  // namespace

TEST_F(ReportTest, TheTwoSpanReportHasTheProgramsHeadingsPicturesAndSignRules)
{
    TwoSpansCalculated();
    ChooseAll(0);
    ChooseAll(1);
    const std::string dump = Report();
    const std::vector<std::string> headings = Quoted(dump, KsPrint::opHeading);
    // A combination named by its type's caption is not headed with it twice.
    EXPECT_TRUE(HasWhole(headings, "Resultater for kombinasjon: Brudd")) << dump;
    EXPECT_TRUE(HasWhole(headings, "Resultater for kombinasjon: Bruks"));
    EXPECT_TRUE(Has(headings, "Fortegnsregler"));

    // The seven rules in order, and nothing after them: no rule on horizontal loads.
    const std::vector<std::string> texts = Quoted(dump, KsPrint::opText);
    auto first = std::find(texts.begin(), texts.end(), signRules.front());
    ASSERT_NE(first, texts.end());
    EXPECT_EQ(std::vector<std::string>(first, texts.end()), signRules);
    EXPECT_FALSE(Has(texts, "ordens teori")) << "no note on first- or second-order theory";

    // The input pictures in the beam's window, the result figures in theirs.
    const std::vector<std::string> pictures = Lines(dump, KsPrint::opPictureStart);
    const std::string input = " 0 300 40 0 0.000 1450.000 12000.000 1850.000 100";
    const std::string result = " 0 350 40 40 0.000 2070.000 12000.000 3570.000 100";
    const auto inputs = std::count_if(pictures.begin(), pictures.end(),
                                      [&](const std::string& p) { return p.find(input) != std::string::npos; });
    const auto results = std::count_if(pictures.begin(), pictures.end(),
                                       [&](const std::string& p) { return p.find(result) != std::string::npos; });
    EXPECT_GE(inputs, 1) << dump;
    // Envelopes: displacements, ultimate moment and shear, serviceability moment and shear; "Brudd"
    // moment and shear; "Bruks" displacements, moment and shear.
    EXPECT_EQ(results, 5 + 2 + 3);
    EXPECT_EQ(static_cast<std::size_t>(inputs + results + 1), pictures.size()) << "and the load case's picture";
    const std::vector<std::string> titles = Quoted(dump, KsPrint::opTextOut);
    for (const char* title : {"Forskyvning fra bruksgrensekombinasjoner", "Moment fra bruddgrensekombinasjoner",
                              "Skjær fra bruddgrensekombinasjoner", "Moment fra bruksgrensekombinasjoner",
                              "Skjær fra bruksgrensekombinasjoner", "Kurver for momenter", "Kurver for skjærkrefter",
                              "Kurver for forskyvninger"})
        EXPECT_TRUE(Has(titles, title)) << title;
    // The ultimate envelope's labels at the middle support: −qL²/8.
    EXPECT_TRUE(Has(titles, "-45.00") || Has(titles, "-45,00"));
}

// On paper (the recording device, a pixel 1/10 mm) each diagram's title stands clear above the
// value labels of its curves, and the labels below the axis (the largest deflections among them)
// end inside their picture, above the next picture's title.
TEST_F(ReportTest, TheDiagramTitlesStandAboveTheirLabelsAndTheLabelsInsideTheirPicture)
{
    TwoSpansCalculated();
    ChooseAll(0);
    ChooseAll(1);
    std::unique_ptr<CTovPrintFile> file(root->GetPrintSelection()->GenerateReport());
    ASSERT_NE(file, nullptr);
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(*file));
    RecordingDevice device;
    const std::vector<std::string> titles = {
        "Forskyvning fra bruksgrensekombinasjoner", "Moment fra bruddgrensekombinasjoner",
        "Skjær fra bruddgrensekombinasjoner",      "Moment fra bruksgrensekombinasjoner",
        "Skjær fra bruksgrensekombinasjoner",      "Kurver for momenter",
        "Kurver for skjærkrefter",                 "Kurver for forskyvninger"};
    int checked = 0;
    for (int page = 1; page < 30 && printer.PrintPage(device, {page, false}) == CKsPrinter::PageResult::printed; ++page) {
        int height = 0, align = 0, labelsTop = INT_MAX, labelsBottom = INT_MIN, labels = 0;
        for (const KsRecordedCall& call : device.Calls()) {
            if (call.name == "SetViewportOrg")
                labelsTop = INT_MAX, labelsBottom = INT_MIN, labels = 0;  // a picture's figure begins
            else if (call.name == "SelectFont")
                height = std::abs(call.values[0]);
            else if (call.name == "SetTextAlign")
                align = call.values[0];
            else if (call.name == "TextOut" && std::find(titles.begin(), titles.end(), call.text) != titles.end()) {
                SCOPED_TRACE(call.text);
                EXPECT_EQ(align & KsDraw::AlignBottom, 0) << "hangs from its point";
                EXPECT_GT(labels, 0);
                EXPECT_LT(call.values[1] + height, labelsTop);
                // The picture is 350 units (35 mm) tall from its title's point down.
                EXPECT_LE(labelsBottom, call.values[1] + 350);
                ++checked;
                labelsTop = INT_MAX, labelsBottom = INT_MIN, labels = 0;
            } else if (call.name == "TextOut" && !call.text.empty() &&
                       call.text.find_first_not_of("-0123456789.,") == std::string::npos) {
                const bool bottom = (align & KsDraw::AlignBottom) != 0;
                labelsTop = std::min(labelsTop, bottom ? call.values[1] - height : call.values[1]);
                labelsBottom = std::max(labelsBottom, bottom ? call.values[1] : call.values[1] + height);
                ++labels;
            }
        }
        device.Clear();
    }
    EXPECT_EQ(checked, 10);
}

// Printed, the value labels of a diagram never overprint one another: where the envelope's two
// curves put labels at one support on the same side and close (G on both spans of 6 m, a small
// Q placed span by span, so both extremes over the middle support are hogging and less than a
// text's height apart on paper), the larger value stands and the smaller one is left out, as on
// the screen. Boxes as the recording device measures its text
// (a pixel 1/10 mm, a character half the font's height); the labels of each picture in turn.
TEST_F(ReportTest, PrintedDiagramLabelsNeverOverprintAndTheLargerValueStands)
{
    MakeBeam({6000.0f, 6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    AddLoad(g, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(g, CEnkLastKsRec::kindUniform, 1, 10.0f);
    CLastKBRec* q = AddLoadCase("Q");
    AddLoad(q, CEnkLastKsRec::kindUniform, 0, 1.0f);
    AddLoad(q, CEnkLastKsRec::kindUniform, 1, 1.0f);
    CKombKBRec* uls = AddCombination(KsCalcType::ultimate, {{g, CEnkKombKsRec::kindPermanent, 1.35f, 1.0f, 1.0f},
                                                             {q, CEnkKombKsRec::kindVariableBySpan, 1.5f, 0.0f, 1.0f}});
    uls->SetFieldString("Brudd", 1);
    ASSERT_EQ(Calculate() & 0x2, 0x2) << "the section forces";
    ChooseAll(0);
    std::unique_ptr<CTovPrintFile> file(root->GetPrintSelection()->GenerateReport());
    ASSERT_NE(file, nullptr);
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(*file));
    RecordingDevice device;
    struct Box {
        int left, top, right, bottom;
        std::string text;
    };
    std::vector<std::string> printed;
    int pictures = 0;
    for (int page = 1; page < 30 && printer.PrintPage(device, {page, false}) == CKsPrinter::PageResult::printed; ++page) {
        int height = 0, align = 0;
        std::vector<Box> labels;
        auto check = [&] {
            for (std::size_t i = 0; i < labels.size(); ++i)
                for (std::size_t j = i + 1; j < labels.size(); ++j) {
                    const Box& a = labels[i];
                    const Box& b = labels[j];
                    EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                        << "page " << page << ": " << a.text << " and " << b.text;
                }
            if (!labels.empty())
                ++pictures;
            labels.clear();
        };
        for (const KsRecordedCall& call : device.Calls()) {
            if (call.name == "SetViewportOrg")
                check();
            else if (call.name == "SelectFont")
                height = std::abs(call.values[0]);
            else if (call.name == "SetTextAlign")
                align = call.values[0];
            else if (call.name == "TextOut" && !call.text.empty() &&
                     call.text.find_first_not_of("-0123456789.,") == std::string::npos) {
                const int h = height > 0 ? height : 35;
                const int width = static_cast<int>(call.text.size()) * (h / 2);
                const int x = call.values[0], y = call.values[1];
                const int left = (align & 6) == 2 ? x - width : (align & 6) == 6 ? x - width / 2 : x;
                const int top = (align & 24) == 8 ? y - h : y;
                labels.push_back({left, top, left + width, top + h, call.text});
                printed.push_back(call.text);
            }
        }
        check();
        device.Clear();
    }
    EXPECT_GT(pictures, 0);
    // Over the middle support, ultimate (two equal spans, closed form M = -wL²/8): all loaded
    // -(1.35·10 + 1.5·1)·36/8 = -67.5 kNm; the least hogging, G at 1.0 and no Q, -10·36/8 =
    // -45.0 kNm, drawn at 45/67.5 of the curve's depth: its label meets the larger one's. The
    // larger is printed, the smaller not.
    EXPECT_TRUE(Has(printed, "-67.50") || Has(printed, "-67,50"));
    EXPECT_FALSE(Has(printed, "-45.00") || Has(printed, "-45,00"));
}

TEST_F(ReportTest, AFireCombinationIsHeadedBrannAndPrintsTheUltimateEnvelope)
{
    MakeBeam({6000.0f, 6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    AddLoad(g, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(g, CEnkLastKsRec::kindUniform, 1, 10.0f);
    CKombKBRec* fire = AddCombination(KsCalcType::fire, {{g, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
    fire->SetFieldString("B1", 1);
    Settings()->SetFieldInt(0, CStaBjeBerRec::fieldDisplacements);
    ASSERT_EQ(Calculate(), 0x2);
    ChooseAll(0);
    const std::string dump = Report();
    EXPECT_TRUE(Has(Quoted(dump, KsPrint::opHeading), "Resultater for kombinasjon: B1 (Brann)")) << dump;
    const std::vector<std::string> titles = Quoted(dump, KsPrint::opTextOut);
    EXPECT_TRUE(Has(titles, "Moment fra bruddgrensekombinasjoner"));
    EXPECT_FALSE(Has(titles, "bruksgrensekombinasjoner")) << "no serviceability envelope";
}

// A generated serviceability combination is named after its type ("... er dominerende. Ofte
// forekommende"): its headings give the type's caption once, with what the type text adds; a
// name that does not say its type is followed by the type text in parentheses.
TEST_F(ReportTest, ACombinationsHeadingSaysItsTypesCaptionOnce)
{
    MakeBeam({6000.0f, 6000.0f});
    CLastKBRec* g = AddLoadCase("G");
    AddLoad(g, CEnkLastKsRec::kindUniform, 0, 10.0f);
    AddLoad(g, CEnkLastKsRec::kindUniform, 1, 10.0f);
    const struct {
        int type;
        const char* name;
        const char* heading;
    } rows[] = {
        {KsCalcType::ultimate, "Ingen dominerende", "Ingen dominerende (Brudd)"},
        {KsCalcType::frequent, "G er dominerende. Ofte forekommende", "G er dominerende. Ofte forekommende (Bruksgrense)"},
        {KsCalcType::frequent, "G er dominerende. Ofte forekommende.", "G er dominerende. Ofte forekommende (Bruksgrense)"},
        {KsCalcType::quasiPermanent, "Tilnærmet permanent", "Tilnærmet permanent (Bruksgrense)"},
    };
    for (const auto& row : rows)
        AddCombination(row.type, {{g, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}})->SetFieldString(row.name, 1);
    ASSERT_NE(Calculate(), 0);
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
        ChooseAll(i);
    const std::string dump = Report();
    const std::vector<std::string> headings = Quoted(dump, KsPrint::opHeading);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(HasWhole(headings, std::string("Resultater for kombinasjon: ") + row.heading)) << dump;
    }
    EXPECT_FALSE(Has(headings, "Ofte forekommende (Ofte forekommende")) << dump;
    EXPECT_FALSE(Has(headings, "Tilnærmet permanent (Tilnærmet")) << dump;
}

TEST_F(ReportTest, GeometryTablesNeedTheirRows)
{
    struct Row {
        const char* name;
        bool spans, column;
        bool mainTable, columnTable;
    } rows[] = {
        {"an empty node list", false, false, false, false},
        {"spans, no column", true, false, true, false},
        {"spans and a column", true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Restart();
        SetModulus(modulus);
        AddGeometry(secondMoment, 1e7f, 5000.0f);
        if (row.spans)
            AddSpans({6000.0f});
        else
            root->GetList(KsList::nodes)->RemoveAll();
        if (row.column)
            root->GetList(KsList::columnGeometries)->AddTail(nullptr);
        const std::string dump = Report();
        EXPECT_TRUE(Has(Quoted(dump, KsPrint::opHeading), "Geometri")) << dump;
        EXPECT_EQ(dump.find("Hovedgeometri") != std::string::npos, row.mainTable) << dump;
        EXPECT_EQ(dump.find("Søylegeometrier") != std::string::npos, row.columnTable) << dump;
    }
}

TEST_F(ReportTest, TheResultTablesPrintThePlaneBeamsColumnsAndTheTwoSpanValues)
{
    TwoSpansCalculated();
    ChooseAll(0);
    ChooseSpans(Print()->GetSpanChoices());
    ChooseSpans(Print()->GetCombinationChoice(0)->GetSpanChoices());
    const std::string dump = Report();
    const std::vector<std::string> headings = Quoted(dump, KsPrint::opHeading);
    for (const char* title :
         {"Forskyvninger fra alle bruksgrensekombinasjoner", "Sammendrag av snittkrefter fra alle bruddkombinasjoner",
          "Snittkrefter fra alle bruddkombinasjoner", "Ekstremverdier fra alle bruddkombinasjoner",
          "Sammendrag snittkrefter", "Snittkrefter", "Oppleggskrefter"})
        EXPECT_TRUE(std::any_of(headings.begin(), headings.end(), [&](const std::string& h) {
            const std::string tail = std::string("\" \"") + title;
            return h.size() >= tail.size() && h.compare(h.size() - tail.size(), tail.size(), tail) == 0;
        })) << title;

    // q = 10 kN/m on two spans of L = 6 m; sections every 300 mm.
    const std::vector<std::string> cells = Quoted(dump, KsPrint::opTabText);
    struct Run {
        const char* what;
        std::vector<std::string> texts;
    } runs[] = {
        // Support forces: 3qL/8 = 22.5 kN at the ends, 10qL/8 = 75.0 kN in the middle; simple
        // supports take no moment.
        {"support groups", {"Nmax", "---", "---", "Nmin", "---", "---", "Mmax", "---", "---", "Mmin", "---", "---"}},
        {"support columns", {"Oppl", "N1", "M1U", "M1O", "N2", "M2U", "M2O", "N3", "M3U", "M3O", "N4", "M4U", "M4O"}},
        {"support units", {"kN", "kNm", "kNm", "kN", "kNm", "kNm", "kN", "kNm", "kNm", "kN", "kNm", "kNm"}},
        {"end support", {"1", "22.5", "0.0", "0.0", "22.5", "0.0", "0.0", "22.5", "0.0", "0.0", "22.5", "0.0", "0.0"}},
        {"middle support", {"2", "75.0", "0.0", "0.0", "75.0", "0.0", "0.0", "75.0", "0.0", "0.0", "75.0", "0.0", "0.0"}},
        {"support explained", {"N1: ", "Maksimal oppleggskraft", "M1U: ",
                               "Moment fra søyle under, basert på maksimal oppleggskraft"}},
        // Span summary: 9qL²/128 = 25.3 kNm at 3L/8, where the shear is zero; at the middle support V = −5qL/8 =
        // −37.5 kN and M = −qL²/8 = −45.0 kNm; no axial-force column.
        {"summary columns", {"Felt", "x", "Mf", "Vv", "Mv", "Vh", "Mh", "mm", "kNm", "kN", "kNm", "kN", "kNm"}},
        {"first span", {"1", "2250", "25.3", "22.5", "0.0", "-37.5", "-45.0", "  "}},
        {"second span", {"2", "3750", "25.3", "37.5", "-45.0", "-22.5", "0.0", "  "}},
        // Section forces in four states with their companions, moments positive sagging.
        {"section groups", {"Mmax", "---", "Mmin", "---", "Vmax", "---", "Vmin", "---"}},
        {"section columns", {"x", "V1", "M1", "V2", "M2", "V3", "M3", "V4", "M4"}},
        {"section units", {"mm", "kN", "kNm", "kN", "kNm", "kN", "kNm", "kN", "kNm"}},
        {"section at 2100", {"2100", "1.5", "25.2", "1.5", "25.2", "1.5", "25.2", "1.5", "25.2"}},
        {"section over the support", {"6000", "-37.5", "-45.0", "-37.5", "-45.0", "-37.5", "-45.0", "-37.5", "-45.0"}},
        {"section explained", {"V1: ", "Skjærkraft, basert på maksimalt moment", "M1: ", "Maksimalt moment"}},
        // Displacements: the largest w = qL⁴/(185EI) = 4.0 mm, none smaller than 0 at the supports.
        {"displacement columns", {"Felt", "fg", "fmax", "fmin", "mm", "mm", "mm"}},
        {"displacements", {"1", "4.0", "4.0", "0.0"}},
        {"displacements explained", {"fg: ", "Forskyvning fra permanente laster", "fmax: ", "Maksimal forskyvning",
                                     "fmin: ", "Minimal forskyvning"}},
        // The general section: area and its one second moment.
        {"general section", {"Tverrsnittsareal", "A", "mm2", "5.00e+03", "Treghetsmoment", "I", "mm4", "8.36e+07"}},
    };
    for (const Run& run : runs)
        EXPECT_TRUE(HasRun(cells, run.texts)) << run.what;
    // None of the continuous beam's columns of two planes and axial force.
    for (const char* symbol : {"Iz", "My+", "Vz+", "N+", "Nv+", "Mv-", "Nx+", "fvg", "fvmax", "N"})
        EXPECT_FALSE(std::find(cells.begin(), cells.end(), symbol) != cells.end()) << symbol;
    EXPECT_TRUE(Has(Quoted(dump, KsPrint::opText), "Generelt tverrsnitt: "));
}

}  // namespace lastra::test

namespace lastra::test {
// The input part as the printer file holds its text records: the single loads in the six
// columns of the plane beam's loads, no direction; each combination's entries name their load
// case ("G"), not its place in the list.
TEST_F(ReportTest, TheLoadsPrintWithoutDirectionAndTheCombinationsNameTheirLoadCases)
{
    TwoSpansCalculated();
    const std::vector<std::string> cells = Quoted(Report(), KsPrint::opTabText);
    EXPECT_TRUE(HasRun(cells, {"Felt", "Ltype", "x1", "q1/P/M", "x2", "q2", "mm", "kN/m, kN, kNm", "mm", "kN/m"}));
    for (const char* span : {"1", "2"})
        EXPECT_TRUE(HasRun(cells, {span, "Jevn last", "0", "10.0", "0", "0.0"})) << span;
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "Retn"), 0);
    EXPECT_TRUE(HasRun(cells, {"LTnavn", "Ltype", "Max gamma", "Min gamma", "Psi", "G", "Permanent", "1.00", "1.00",
                               "1.00"}));
    // "Brudd" and "Bruks": one entry each.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "G"), 2);
}
}  // namespace lastra::test
