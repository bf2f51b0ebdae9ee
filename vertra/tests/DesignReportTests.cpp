// The design part of the report and the support table of a design document, as the printer file
// lists them (ksprintdump's listing), on the designed two-span beam of DesignJob.h (with its hand
// values) and a serviceability combination beside it.

#include "DesignRunFixture.h"
#include "DesignJob.h"
#include "VertraFixture.h"

#include "CapacityRecords.h"
#include "EnkLastKsRec.h"
#include "KnuteOpplKBElem.h"
#include "KnuteOpplStlBList.h"
#include "KombStlBjRec.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsDrawConstants.h"
#include "KsPrinter.h"
#include "KsStringTable.h"
#include "RecordingDevice.h"
#include "KsCountrySettings.h"
#include "PrintedTextRuns.h"
#include "KsProgressHook.h"
#include "KsRecordList.h"
#include "KsReportTables.h"
#include "StaBjeBerRec.h"
#include "StaBjeUtsReport.h"
#include "StalBjUtsRec.h"
#include "StalBjeBerRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StavKBList.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using vertratest::VertraTest;
using vertratest::userEdit;

constexpr int tableI = 4;
constexpr int tableHEB = 1;

class DesignReportTest : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        KsSetCalcHost(&host);
        KsBeamReportGenerator::Install();
        OpenShippedTable();
        job.Build(root, Row(tableI, "IPE300"), true);
        uls = job.uls;
        uls->SetFieldString("Brudd", CKombKsRec::fieldName);
        fire = job.fire;
        fire->SetFieldString("Brann", CKombKsRec::fieldName);
        sls = beam.AddCombination(KsCalcType::characteristic, {{job.load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        sls->SetFieldString("Bruks", CKombKsRec::fieldName);
        // Nothing chosen yet: each test asks for what it prints.
        print()->SetFieldInt(0, CStalBjUtsRec::fieldUtilisations);
    }
    void TearDown() override
    {
        doc.reset();
        KsSetCalcHost(nullptr);
        VertraTest::TearDown();
    }

    // A setting changed behind the results' back: the results stay valid.
    void SettingKeepingResults(int field, int value)
    {
        List(KsList::calcSettings)->GetRecord(0)->SetFieldInt(value, field);
    }
    // Compression in both spans, on a stocky section whose web stays in class 1 in compression
    // (HE 300 B, c/t 18.9 against 33ε): the buckling checks are made.
    void Compress()
    {
        ASSERT_TRUE(job.geometry->SetProfile(Row(tableHEB, "HE300B")));
        for (int i = 0; i < 2; ++i)
            beam.AddLoad(job.load, CEnkLastKsRec::kindAxial, i, -50.0f, 3000.0f);
    }
    void Calculate()
    {
        std::vector<std::string> texts;
        const int state = doc->OnCalculate();
        for (const auto& m : messages.messages)
            texts.push_back(m.text);
        ASSERT_TRUE(state & CStalBjUtsRec::designValid) << state << ::testing::PrintToString(texts);
    }
    CStalBjUtsRec* print() { return dynamic_cast<CStalBjUtsRec*>(List(KsList::printSelection)->GetRecord(0)); }
    CKombValgStalBjRec* Choice(CKombKBRec* combination)
    {
        return dynamic_cast<CKombValgStalBjRec*>(print()->FindCombinationChoice(combination));
    }
    void Choose(CKombKBRec* combination, std::initializer_list<int> fields)
    {
        for (int field : fields)
            Choice(combination)->SetFieldInt(1, field);
    }
    void ChooseSpan(CKombKBRec* combination, int span)
    {
        Choice(combination)->GetSpanChoices()->GetRecord(span)->SetFieldInt(1, CFeltValgDimensRec::fieldPrintStresses);
    }
    CKnuteOpplStlBList* Nodes() { return dynamic_cast<CKnuteOpplStlBList*>(List(KsList::nodes)); }

    static std::string Dump(CTovPrintFile& file)
    {
        std::string listing;
        EXPECT_TRUE(KsPrint::Dump(*file.Target(), listing));
        return listing;
    }
    std::string Report()
    {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        std::unique_ptr<CTovPrintFile> file(print()->GenerateReport());
        return file ? Dump(*file) : std::string();
    }
    // What the print writes into a file of its own.
    static std::string Listing(const std::function<void(CTovPrintFile&)>& write)
    {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        CTovPrintFile file;
        EXPECT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        write(file);
        file.Finish();
        return Dump(file);
    }
    // How often the text is written (measuring a text writes nothing).
    static int Count(const std::string& listing, const std::string& text)
    {
        std::istringstream in(listing);
        std::string line;
        int n = 0;
        while (std::getline(in, line))
            n += line.find("MålTekst") == std::string::npos && line.find("\"" + text + "\"") != std::string::npos;
        return n;
    }
    static void ExpectInOrder(const std::string& listing, const std::vector<std::string>& texts)
    {
        std::size_t last = 0;
        for (const std::string& t : texts) {
            SCOPED_TRACE(t);
            const std::size_t at = listing.find("\"" + t + "\"", last);
            ASSERT_NE(at, std::string::npos) << listing;
            last = at + 1;
        }
    }

    vertratest::QuietHost host;
    vertratest::DesignJob job;
    BeamModel& beam = job.beam;
    CKombKBRec* uls = nullptr;
    CKombKBRec* fire = nullptr;
    CKombKBRec* sls = nullptr;
};

}  // namespace

// Without valid design results (never calculated, or an input change since) the report has no
// design part, whatever is chosen.
TEST_F(DesignReportTest, NoDesignPartWithoutValidDesignResults)
{
    print()->SetFieldInt(1, CStalBjUtsRec::fieldUtilisations);
    Choose(uls, {CKombValgStalBjRec::fieldUtilisation, CKombValgStalBjRec::fieldWeakAxis});
    EXPECT_EQ(Count(Report(), "Maksimale utnyttelser"), 0);
    Calculate();
    EXPECT_EQ(Count(Report(), "Maksimale utnyttelser"), 1);
    beam.Span(0)->ChangeFieldFloat(5000, userEdit, nullptr, CStavKsElem::fieldLength);
    ASSERT_FALSE(doc->GetCalcState() & CStalBjUtsRec::designValid);
    const std::string listing = Report();
    EXPECT_EQ(Count(listing, "Maksimale utnyttelser"), 0);
    EXPECT_EQ(Count(listing, "Dimensjonering for kombinasjon: Brudd"), 0);
    EXPECT_EQ(Count(listing, "Knekking om svak akse"), 0);
}

// The maximum utilisations come once, first; then each ultimate or fire combination that asks for
// anything, its tables in the design order; a combination that asks only for one span's stresses
// still gets its heading; a serviceability combination never does.
TEST_F(DesignReportTest, DesignPartInItsOrder)
{
    Calculate();
    print()->SetFieldInt(1, CStalBjUtsRec::fieldUtilisations);
    using C = CKombValgStalBjRec;
    Choose(uls, {C::fieldUtilisation, C::fieldWeakAxis, C::fieldStrongAxis, C::fieldTorsional, C::fieldInteraction,
                 C::fieldLateralTorsional, C::fieldPlateBuckling});
    ChooseSpan(uls, 0);
    ChooseSpan(fire, 1);
    Choose(sls, {C::fieldUtilisation, C::fieldWeakAxis});
    ChooseSpan(sls, 0);
    const std::string report = Report();
    // The design part: from the maximum utilisations on.
    const std::string listing = report.substr(report.find("\"Maksimale utnyttelser\""));
    EXPECT_EQ(Count(report, "Maksimale utnyttelser"), 1);
    ExpectInOrder(listing, {"Maksimale utnyttelser", "Dimensjonering for kombinasjon: Brudd", "Utnyttelser",
                            "Knekking om svak akse", "Knekking om sterk akse", "Torsjonsknekking", "Vipping",
                            "Interaksjon", "Plateknekking", "Spenninger", "Feltnummer: 1",
                            "Dimensjonering for kombinasjon: Brann", "Spenninger", "Feltnummer: 2"});
    EXPECT_EQ(Count(listing, "Dimensjonering for kombinasjon: Bruks"), 0);
    EXPECT_EQ(Count(listing, "Feltnummer: 1"), 1);
    EXPECT_EQ(Count(listing, "Grafisk presentasjon av utnyttelser"), 0);
    // Without compression the buckling checks were not made: their headings carry the text.
    EXPECT_EQ(Count(listing, "Fri knekking er ikke kontrollert. Enten er staven ikke trykt, eller så er 2 ordens "
                             "effekter allerede inkludert i snittkreftene."),
              1);
}

// The utilisation curves: their heading and five pictures, each in the window (0, 270, 40, 40, 0,
// 2000, beam length, 2700, 116): the title at its top, clear above the labels.
TEST_F(DesignReportTest, UtilisationCurvesPrintFivePicturesOverTheBeam)
{
    Calculate();
    Choose(uls, {CKombValgStalBjRec::fieldCurves});
    const std::string listing = Report();
    ExpectInOrder(listing, {"Dimensjonering for kombinasjon: Brudd", "Grafisk presentasjon av utnyttelser"});
    const std::string part = listing.substr(listing.find("\"Grafisk presentasjon av utnyttelser\""));
    std::istringstream in(part);
    std::string line;
    int windows = 0;
    while (std::getline(in, line))
        windows += line.find("BildeStart 0 270 40 40 0.000 2000.000 12000.000 2700.000") != std::string::npos;
    EXPECT_EQ(windows, 5) << part;
}

// On paper (the recording device, a pixel 1/10 mm) each utilisation curve's title ("Utnyttelse ved
// fri knekking", "Spenningsutnyttelse uten knekking eller vipping", ...) stands clear above the
// value labels of its curve: its lowest pixel above the top of the highest label (labels stand
// on their points, bottom-aligned; the title hangs from its point, top-aligned).
TEST_F(DesignReportTest, TheUtilisationTitlesStandAboveTheirValueLabels)
{
    Calculate();
    Choose(uls, {CKombValgStalBjRec::fieldCurves});
    CKsPrintFile::SetIntermediateFileSetting(0, 0);
    std::unique_ptr<CTovPrintFile> file(print()->GenerateReport());
    ASSERT_NE(file, nullptr);
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(*file));
    RecordingDevice device;
    std::vector<std::string> titles;
    for (int id : {3280, 3276, 3132, 3136, 3148})
        titles.push_back(KsStringTable::Load(id));
    std::vector<std::string> checked;
    for (int page = 1; page < 30 && printer.PrintPage(device, {page, false}) == CKsPrinter::PageResult::printed; ++page) {
        int height = 0, align = 0, labelsTop = INT_MAX, labels = 0;
        // A picture's title comes after its labels.
        for (const KsRecordedCall& call : device.Calls()) {
            if (call.name == "SetViewportOrg")
                labelsTop = INT_MAX, labels = 0;  // a picture's figure begins
            else if (call.name == "SelectFont")
                height = std::abs(call.values[0]);
            else if (call.name == "SetTextAlign")
                align = call.values[0];
            else if (call.name == "TextOut" && std::find(titles.begin(), titles.end(), call.text) != titles.end()) {
                EXPECT_EQ(align & KsDraw::AlignBottom, 0) << "hangs from its point";
                EXPECT_GT(labels, 0) << call.text;
                EXPECT_LT(call.values[1] + height, labelsTop) << call.text;
                checked.push_back(call.text);
                labelsTop = INT_MAX;
                labels = 0;
            } else if (call.name == "TextOut" && (align & KsDraw::AlignBottom) && !call.text.empty() &&
                       call.text.find_first_not_of("-0123456789.,") == std::string::npos) {
                labelsTop = std::min(labelsTop, call.values[1] - height);
                ++labels;
            }
        }
        device.Clear();
    }
    EXPECT_EQ(checked.size(), titles.size()) << ::testing::PrintToString(checked);
}

// The buckling tables' skip rules: second order in one plane skips the strong-axis table, in both
// planes also the weak-axis table, which then prints its not-checked text even though results
// exist. The torsional table is never skipped: no plane analysis covers torsional buckling.
TEST_F(DesignReportTest, SecondOrderSkipsTheBucklingTablesOfItsPlanes)
{
    Compress();
    Calculate();
    using C = CKombValgStalBjRec;
    Choose(uls, {C::fieldWeakAxis, C::fieldStrongAxis, C::fieldTorsional});
    const std::string weak = "Fri knekking er ikke kontrollert. Enten er staven ikke trykt, eller så er 2 ordens "
                             "effekter allerede inkludert i snittkreftene.";
    const std::string strong = "Styrt knekking er ikke kontrollert. Enten er staven ikke trykt, eller så er 2 ordens "
                               "effekter allerede inkludert i snittkreftene.";
    const std::string torsional = "Torsjonsknekking er ikke kontrollert. Enten er staven ikke trykt, eller så er 2 "
                                  "ordens effekter allerede inkludert i snittkreftene.";
    struct Case {
        int secondOrder, planes;
        bool weakSkipped, strongSkipped, torsionalSkipped;
    };
    for (const Case& c : {Case{0, 0, false, false, false}, Case{1, 0, false, true, false}, Case{1, 1, true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "second order " << c.secondOrder << ", planes " << c.planes);
        SettingKeepingResults(CStaBjeBerRec::fieldSecondOrder, c.secondOrder);
        SettingKeepingResults(CStaBjeBerRec::fieldPlanes, c.planes);
        const std::string listing = Report();
        ExpectInOrder(listing, {"Knekking om svak akse", "Knekking om sterk akse", "Torsjonsknekking"});
        EXPECT_EQ(Count(listing, weak), c.weakSkipped ? 1 : 0);
        EXPECT_EQ(Count(listing, strong), c.strongSkipped ? 1 : 0);
        EXPECT_EQ(Count(listing, torsional), c.torsionalSkipped ? 1 : 0);
        // A printed table has its column heads.
        EXPECT_EQ(Count(listing, "KurveZ"), c.weakSkipped ? 0 : 1);
        EXPECT_EQ(Count(listing, "KurveY"), c.strongSkipped ? 0 : 1);
    }
}

// The first weak-axis table of a report explains its columns (layout flags 3); the second takes
// the first's widths and explains nothing (flags 7).
TEST_F(DesignReportTest, TheSecondWeakAxisTableTakesTheFirstsLayout)
{
    Compress();
    Calculate();
    Choose(uls, {CKombValgStalBjRec::fieldWeakAxis});
    Choose(fire, {CKombValgStalBjRec::fieldWeakAxis});
    const std::string listing = Report();
    ExpectInOrder(listing, {"Dimensjonering for kombinasjon: Brudd", "KurveZ",
                            "KurveZ: ", "Knekkurve om vertikal akse (horisontal knekking)",
                            "Dimensjonering for kombinasjon: Brann", "KurveZ"});
    EXPECT_EQ(Count(listing, "KurveZ"), 2);
    EXPECT_EQ(Count(listing, "Knekkurve om vertikal akse (horisontal knekking)"), 1);
}

// The interaction columns by the combination's type and the settings' formula.
TEST_F(DesignReportTest, InteractionColumnsFollowTypeAndFormula)
{
    Compress();
    Calculate();
    struct Case {
        const char* name;
        bool fire;
        int formula;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        {"fire", true, CStalBjeBerRec::formulaAnnexB, {"UtnY", "UtnZ", "UtnLT", "ky", "kz", "kLT", "my y", "my z", "my LT"},
         {"Kyy", "Kyz", "Kzy", "Kzz", "Cyy"}},
        {"ultimate, Annex A", false, CStalBjeBerRec::formulaAnnexA,
         {"UtnY", "UtnZ", "Kyy", "Kyz", "Kzy", "Kzz", "my y", "my z", "Cyy", "Cyz", "Czy", "Czz"}, {"UtnLT", "kLT", "my LT"}},
        {"ultimate, Annex B", false, CStalBjeBerRec::formulaAnnexB, {"UtnY", "UtnZ", "Kyy", "Kyz", "Kzy", "Kzz"},
         {"UtnLT", "kLT", "my y", "my z", "my LT", "Cyy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingKeepingResults(CStalBjeBerRec::fieldFormula, c.formula);
        const std::string listing = Listing([&](CTovPrintFile& file) {
            Nodes()->PrintInteractionTable(file, true, c.fire ? fire : uls, -1);
        });
        EXPECT_EQ(Count(listing, "Interaksjon"), 1);
        for (const std::string& h : c.shown)
            EXPECT_EQ(Count(listing, h), 1) << h << "\n" << listing;
        for (const std::string& h : c.hidden)
            EXPECT_EQ(Count(listing, h), 0) << h;
    }
}

// The summary's moment-factor columns by type: none over all combinations, β_M in fire, C_mi for
// an ultimate combination; the utilisations and the critical temperature always.
TEST_F(DesignReportTest, SummaryColumnsFollowTheCombinationType)
{
    Calculate();
    struct Case {
        const char* name;
        CKombKBRec* combination;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        {"all", nullptr, {"Maksimale utnyttelser"}, {"BetaMy", "BetaMz", "Cmi.y", "Cmi.z"}},
        {"fire", fire, {"Utnyttelser", "BetaMy", "BetaMz"}, {"Cmi.y", "Cmi.z"}},
        {"ultimate", uls, {"Utnyttelser", "Cmi.y", "Cmi.z"}, {"BetaMy", "BetaMz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string listing = Listing([&](CTovPrintFile& file) {
            Nodes()->PrintSummaryTable(file, true, c.combination, c.combination ? -1 : 0);
        });
        for (const std::string& h : c.shown)
            EXPECT_EQ(Count(listing, h), 1) << h << "\n" << listing;
        for (const std::string& h : c.hidden)
            EXPECT_EQ(Count(listing, h), 0) << h;
        ExpectInOrder(listing, {"UtnY", "UtnZ", "UtnLT", "UtnW", "UtnS", "vMises", "Tv.Kl", "Beregn.", "Theta cr"});
    }
}

// The printed values against the hand values: the summary's UtnS 180.0/223.1 = 0.807 for both
// spans, in fire 0.517 with θcr 618 °C; span 1's stresses at x = 6000: Utn and my' 0.807, vz'
// 150.0/526.3 = 0.285, My,Rd 223.1 kNm, Vz,Rd 526.3 kN; KurveY and KurveZ "Ikke" (no compression).
TEST_F(DesignReportTest, PrintedValuesAreTheHandValues)
{
    Calculate();
    std::string listing = Listing([&](CTovPrintFile& file) { Nodes()->PrintSummaryTable(file, true, uls, -1); });
    EXPECT_EQ(Count(listing, "80.69 %"), 2) << listing;
    listing = Listing([&](CTovPrintFile& file) { Nodes()->PrintSummaryTable(file, true, fire, -1); });
    EXPECT_EQ(Count(listing, "51.72 %"), 2) << listing;
    EXPECT_EQ(Count(listing, "618"), 2);

    ChooseSpan(uls, 0);
    listing = Listing([&](CTovPrintFile& file) {
        Nodes()->PrintSpanStresses(file, uls, -1, Choice(uls)->GetSpanChoices(), true);
    });
    ExpectInOrder(listing, {"Spenninger", "Feltnummer: 1", "x", "Tv.Kl", "Utn", "n'", "my'", "mz'", "vy'", "vz'",
                            "vMises", "Nx,Rd", "My,Rd", "Mz,Rd", "Vy,Rd", "Vz,Rd"});
    EXPECT_EQ(Count(listing, "Feltnummer: 2"), 0);
    // The row of the middle support: x, class, Utn, n', my', mz', vy', vz'.
    ExpectInOrder(listing, {"6000", "1", "80.69 %", "0.00 %", "80.69 %", "0.00 %", "0.00 %", "28.50 %"});
    // Then vMises, Nx,Rd = 5381 mm² · 355 = 1910 kN, My,Rd 223 kNm, Mz,Rd = 125.2 cm³ · 355 = 44 kNm,
    // Vy,Rd, Vz,Rd 526 kN, printed without decimals.
    const std::string row = listing.substr(listing.rfind("TekstVedTab \"6000\""));
    ExpectInOrder(row, {"6000", "28.50 %", "1910", "223", "44", "526"});

    listing = Listing([&](CTovPrintFile& file) { Nodes()->PrintStrongAxisBucklingTable(file, false, true, uls, -1); });
    // Without compression no member was checked: not-checked text, no table.
    EXPECT_EQ(Count(listing, "KurveY"), 0);
}

// The support table: "Hovedgeometri" with the span's lateral-torsional length after L in a design
// model, without it in the statics model; the form of a design model is the steel one.
TEST_F(DesignReportTest, SupportTablePrintsTheLateralTorsionalLength)
{
    beam.Span(0)->ChangeFieldFloat(3000, userEdit, nullptr, CStalStavKsElem::fieldLLT);
    std::string listing = Listing([&](CTovPrintFile& file) { Nodes()->Print(file); });
    ExpectInOrder(listing, {"Hovedgeometri", "L", "Llt", "Oppl.type", "idU", "idO", "Ttype", "id", "S", "Iy", "A",
                            "6000", "3000", "Vippelengde"});
    CKsChangeView* view = Nodes()->GetChangeView(0, false);
    EXPECT_EQ(view->GetFormViewClass().name, "CKnuteOpplStlBAlfaView");
    EXPECT_EQ(view->GetFormViewFlags(), 2u);
    EXPECT_EQ(view->GetGraphicViewClass().name, "CKnuteOpplKBGrafFrame");
    EXPECT_EQ(view->GetGraphicViewFlags(), 0x8003Fu);
    // No tree owns the view here.
    Nodes()->RemoveChangeView(view, true);
    // The layout's column 15 is the span's field 13.
    CKnuteOpplStalBjInfo layout;
    layout.SetOwner(root);
    ASSERT_TRUE(layout.SetCellFloat(4500.0f, userEdit, nullptr, CKnuteOpplStalBjInfo::columnLtLength, 1));
    EXPECT_FLOAT_EQ(beam.Span(1)->GetFieldFloat(CStalStavKsElem::fieldLLT), 4500.0f);

    NewDocument(0);
    auto* nodes = dynamic_cast<CKnuteOpplStlBList*>(List(KsList::nodes));
    ASSERT_NE(nodes, nullptr);
    BeamModel statics;
    statics.root = root;
    statics.AppendSpan(6000);
    listing = Listing([&](CTovPrintFile& file) { nodes->Print(file); });
    EXPECT_EQ(Count(listing, "Hovedgeometri"), 1);
    EXPECT_EQ(Count(listing, "Llt"), 0);
    EXPECT_EQ(Count(listing, "Vippelengde"), 0);
    CKsChangeView* beamView = nodes->GetChangeView(0, false);
    EXPECT_NE(beamView->GetFormViewClass().name, "CKnuteOpplStlBAlfaView");
    nodes->RemoveChangeView(beamView, true);
}

// The design tables with "Ikke aktuelt" in many columns (no compression, one span in fire): no
// text of a printed table crosses into the next column; before, "Ikke aktuelt" ran out left over
// the span number and "0,00 %" ran into "OK".
TEST_F(DesignReportTest, NoPrintedTextRunsIntoTheNextColumn)
{
    Calculate();
    print()->SetFieldInt(1, CStalBjUtsRec::fieldUtilisations);
    using C = CKombValgStalBjRec;
    for (CKombKBRec* combination : {uls, fire})
        Choose(combination, {C::fieldUtilisation, C::fieldWeakAxis, C::fieldStrongAxis, C::fieldTorsional,
                             C::fieldInteraction, C::fieldLateralTorsional, C::fieldPlateBuckling});
    ChooseSpan(uls, 0);
    ChooseSpan(fire, 1);
    CKsPrintFile::SetIntermediateFileSetting(0, 0);
    std::unique_ptr<CTovPrintFile> file(print()->GenerateReport());
    ASSERT_NE(file, nullptr);
    const std::vector<KsPrintedRun> runs = KsReplayTextRuns(*file);
    ASSERT_GT(runs.size(), 100u);
    std::vector<std::string> clashes;
    for (const auto& [a, b] : KsClashingRuns(runs, KsCountry().GetDecimalChar()))
        clashes.push_back("page " + std::to_string(a.page) + ": \"" + a.text + "\" runs into \"" + b.text + "\"");
    EXPECT_EQ(clashes, std::vector<std::string>{});
}

// The buckling tables print the critical forces and the buckling resistances as the positive
// capacities the check stores, not negated.
TEST_F(DesignReportTest, BucklingCapacitiesPrintPositive)
{
    Compress();
    Calculate();
    using K = CKnuteOpplStlBList;
    for (auto print : {&K::PrintWeakAxisBucklingTable, &K::PrintStrongAxisBucklingTable, &K::PrintTorsionalBucklingTable}) {
        const std::string listing = Listing([&](CTovPrintFile& file) { (Nodes()->*print)(file, false, true, uls, -1); });
        ASSERT_NE(listing.find("Ncr."), std::string::npos) << listing;
        EXPECT_EQ(listing.find("TekstVedTab \"-"), std::string::npos) << listing;
    }
}
