// The statics report of the beam program read back as the dump tool lists its printer file: the
// picture windows, the combination headings with their calculation type, the sign rules without
// the order note, and the geometry tables that need rows.
#include "FigureFixture.h"

#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "PrintChoiceRecords.h"
#include "StaBjeUtsReport.h"

#include <algorithm>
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
    EXPECT_TRUE(Has(headings, "Resultater for kombinasjon: Brudd (Brudd)")) << dump;
    EXPECT_TRUE(Has(headings, "Resultater for kombinasjon: Bruks (Bruks)"));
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
    const std::string result = " 0 270 40 40 0.000 1200.000 12000.000 2700.000 100";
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

}  // namespace lastra::test
