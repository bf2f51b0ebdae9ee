// The report of a cross-section document as the printer file lists it (the listing of
// ksprintdump): which chapters, headings, columns and texts a print selection gives.
#include "SnitraFixture.h"

#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsPrinter.h"
#include "RecordingDevice.h"
#include "PrintedTextRuns.h"
#include "StalAnalKonsentrertLast.h"
#include "KsCountrySettings.h"
#include "KsRecordList.h"
#include "ProfileRow.h"
#include "StaalMatAnalRec.h"
#include "StalAnalCheckRecords.h"
#include "StalAnalStavElem.h"
#include "StalAnalyseKsRec.h"
#include "StalGeomAnalRec.h"
#include "StalTverrsnitt.h"
#include "StanalBerRec.h"
#include "StanalResultInfos.h"
#include "KsUndo.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

using namespace snitratest;

namespace {
constexpr unsigned userEdit = KsChange::checkBefore | KsChange::checkAfter;

class ReportTest : public SnitraTest {
protected:
    // IPE 300 S355, L 6000, one set My,Ed 100 kNm with its factors computed, calculated.
    void Prepare(const std::string& profile = "IPE300", int kind = 4)
    {
        ASSERT_TRUE(Use(profile, kind));
        SetGrade(3);
        SetLength(6000);
        AddSet(100);
    }
    void Calculate() { ASSERT_EQ(doc->OnCalculate(), 1); }
    CStanalUtsRec* Selection() { return root->GetPrintSelection(); }
    void Select(std::initializer_list<int> on)
    {
        for (int field = 0; field < CStanalUtsRec::switchCount; ++field)
            Selection()->SetFieldInt(0, field);
        for (int field : on)
            Selection()->SetFieldInt(1, field);
    }
    // The report of every chapter, finished.
    std::unique_ptr<CTovPrintFile> WholeReport()
    {
        for (int field = 0; field < CStanalUtsRec::switchCount; ++field)
            Selection()->SetFieldInt(1, field);
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        std::unique_ptr<CTovPrintFile> file = Selection()->GenerateReport(*root);
        file->Finish();
        return file;
    }
    // The listing of the report, one record per line.
    std::string Listing()
    {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        std::unique_ptr<CTovPrintFile> file = Selection()->GenerateReport(*root);
        EXPECT_TRUE(file->IsOpen());
        file->Finish();
        std::string listing;
        EXPECT_TRUE(KsPrint::Dump(*file->Target(), listing));
        return listing;
    }
    // The lines that write a heading of the level with the text.
    static int Headings(const std::string& listing, const std::string& text, int level)
    {
        std::istringstream in(listing);
        std::string line;
        int n = 0;
        while (std::getline(in, line))
            n += line.find("\"" + text + "\"") != std::string::npos && line.find("Overskrift") != std::string::npos
                 && line.find(" " + std::to_string(level) + " ") != std::string::npos;
        return n;
    }
    static bool Has(const std::string& listing, const std::string& text)
    {
        return listing.find("\"" + text + "\"") != std::string::npos;
    }
    // The text runs of every line of the report that run into one another, as printed.
    std::vector<std::string> Clashes()
    {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        std::unique_ptr<CTovPrintFile> file = Selection()->GenerateReport(*root);
        file->Finish();
        std::vector<std::string> out;
        for (const auto& [a, b] : KsClashingRuns(KsReplayTextRuns(*file), KsCountry().GetDecimalChar()))
            out.push_back("page " + std::to_string(a.page) + ": \"" + a.text + "\" runs into \"" + b.text + "\"");
        return out;
    }
    // The first row of the table under the heading, by the head of each column (header row 1).
    static std::map<std::string, std::string> FirstRow(const std::string& listing, const std::string& title)
    {
        std::istringstream in(listing.substr(listing.find("\"" + title + "\"")));
        std::vector<std::string> heads, values;
        std::string line;
        auto quoted = [](const std::string& l) {
            const std::size_t a = l.find('"');
            return l.substr(a + 1, l.find('"', a + 1) - a - 1);
        };
        // The header rows stand between the repeat marks; the values follow the rows' font.
        enum { before, header, afterHeader, row } state = before;
        while (std::getline(in, line)) {
            const bool text = line.rfind("51 TekstVedTab", 0) == 0;
            const bool newLine = line.rfind("37 NyeLinjer", 0) == 0;
            if (state == before && line.rfind("23 GjentaStart", 0) == 0)
                state = header;
            else if (state == header && text)
                heads.push_back(quoted(line));
            else if (state == header && newLine && !heads.empty())
                state = afterHeader;
            else if (state == afterHeader && line.rfind("24 GjentaSlutt", 0) == 0)
                state = row;
            else if (state == row && text)
                values.push_back(quoted(line));
            else if (state == row && newLine && !values.empty())
                break;
        }
        std::map<std::string, std::string> cells;
        for (std::size_t i = 0; i < heads.size() && i < values.size(); ++i)
            cells[heads[i]] = values[i];
        return cells;
    }
};
}  // namespace

// A new document with one calculated set prints every chapter but the concentrated loads; the
// results under one "Resultater" with the buckling tables under one "Knekkingskontroll".
TEST_F(ReportTest, NewDocumentPrintsEveryChapterButConcentratedLoads)
{
    Prepare();
    Calculate();
    const std::string listing = Listing();
    const std::pair<const char*, int> headings[] = {
        {"Materialdata", 0}, {"Geometri", 0}, {"Tverrsnittskonstanter", 1}, {"Lastvirkninger", 0},
        {"Resultater", 0}, {"Tverrsnittskontroll", 1}, {"Detaljer til tverrsnittskontroll", 1},
        {"Plateknekking", 1}, {"Knekkingskontroll", 1}, {"Knekking om horisontal akse", 2},
        {"Knekking om vertikal akse", 2}, {"Torsjonsknekking", 2}, {"Vipping", 2}, {"Interaksjon N, M og V", 2}};
    for (auto [text, level] : headings)
        EXPECT_EQ(Headings(listing, text, level), 1) << text;
    EXPECT_FALSE(Has(listing, "Konsentrerte laster"));
    EXPECT_TRUE(Has(listing, "IPE300"));
    // Fields 40 and 43 are resistances: the plate-buckling table heads them as such.
    EXPECT_TRUE(Has(listing, "Vbz,Rd"));
    EXPECT_TRUE(Has(listing, "Vby,Rd"));
}

// The patch-loading check switched on puts its chapter into the report; the chapter switched off
// again by the user stays off while the check is only stored on again (dialog 131's OK).
TEST_F(ReportTest, SwitchingThePatchLoadingCheckOnPrintsItsChapter)
{
    Prepare();
    CStanalBerRec* settings = root->GetCalcSettings();
    const struct Step {
        const char* name;
        int print;    // -1: the print selection untouched
        int setting;  // the check as stored
        bool printed;
    } steps[] = {
        {"a new document", -1, 0, false},
        {"the check switched on", -1, 1, true},
        {"the chapter switched off, the check stored on again", 0, 1, false},
        {"the check switched off", -1, 0, false},
        {"and on again", -1, 1, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.print >= 0)
            Selection()->ChangeFieldInt(step.print, userEdit, nullptr, CStanalUtsRec::fieldConcentratedLoads);
        settings->ChangeFieldInt(step.setting, userEdit, nullptr, CStanalBerRec::fieldConcentratedLoads);
        EXPECT_EQ(Selection()->GetFieldInt(CStanalUtsRec::fieldConcentratedLoads) != 0, step.printed);
    }
}

// "Liten utskrift": material, geometry without its constants, forces and the summary only.
TEST_F(ReportTest, SmallSelectionPrintsInputAndSummary)
{
    Prepare();
    Calculate();
    Select({0, 1, 3, 4});
    const std::string listing = Listing();
    for (const char* text : {"Materialdata", "Geometri", "Lastvirkninger", "Resultater"})
        EXPECT_EQ(Headings(listing, text, 0), 1) << text;
    for (const char* text : {"Tverrsnittskonstanter", "Tverrsnittskontroll", "Plateknekking", "Knekkingskontroll",
                             "Vipping", "Interaksjon N, M og V"})
        EXPECT_FALSE(Has(listing, text)) << text;
    EXPECT_TRUE(Has(listing, "Utn.y"));
}

// Only the stability tables: the two shared headings once each, before the first of them.
TEST_F(ReportTest, StabilityTablesAloneWriteTheSharedHeadingsOnce)
{
    Prepare();
    Calculate();
    Select({8, 9, 10, 11, 12});
    const std::string listing = Listing();
    EXPECT_EQ(Headings(listing, "Resultater", 0), 1);
    EXPECT_EQ(Headings(listing, "Knekkingskontroll", 1), 1);
    EXPECT_LT(listing.find("\"Resultater\""), listing.find("\"Knekkingskontroll\""));
    EXPECT_LT(listing.find("\"Knekkingskontroll\""), listing.find("\"Knekking om horisontal akse\""));
    EXPECT_FALSE(Has(listing, "Materialdata"));
}

// Checks that were not made: their heading at level 2 and the text, no table.
TEST_F(ReportTest, ChecksNotMadePrintTheirText)
{
    Prepare();
    member->SetFieldInt(0, CStalStavKsElem::fieldLateralTorsional);
    Calculate();
    std::string listing = Listing();
    EXPECT_EQ(Headings(listing, "Vipping", 2), 1);
    EXPECT_TRUE(Has(listing, "Vipping er ikke kontrollert."));
    EXPECT_FALSE(Has(listing, "Mcr"));
    EXPECT_FALSE(Has(listing, "Plateknekking er ikke kontrollert.")) << "an I section has a web";

    // A circular tube has no web that buckles in shear.
    ASSERT_TRUE(Use("CHS60.3x4", 5));
    SetLength(3000);
    Calculate();
    listing = Listing();
    EXPECT_EQ(Headings(listing, "Plateknekking", 2), 1);
    EXPECT_TRUE(Has(listing, "Plateknekking er ikke kontrollert."));
}

// Fire: the interaction table's fire columns, and two more material rows.
TEST_F(ReportTest, FireChangesTheInteractionColumnsAndTheMaterialRows)
{
    Prepare();
    Calculate();
    std::string listing = Listing();
    EXPECT_FALSE(Has(listing, "Temperatur for konstruksjonen"));
    EXPECT_FALSE(Has(listing, "Partialfaktor ved brannberegning"));
    EXPECT_TRUE(Has(listing, "Kyz"));

    CStaalMatAnalRec* material = root->GetAnalMaterial();
    material->ChangeFieldInt(1, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
    material->ChangeFieldFloat(400, userEdit, nullptr, CStaalMatAnalRec::fieldFireTemperature);
    Calculate();
    listing = Listing();
    for (const char* text : {"Ky", "Kz", "kLT", "my LT", "Temperatur for konstruksjonen",
                             "Partialfaktor ved brannberegning"})
        EXPECT_TRUE(Has(listing, text)) << text;
    for (const char* text : {"Kyz", "Kzy", "Kyy"})
        EXPECT_FALSE(Has(listing, text)) << text;
}

// Without sets the force table is not printed at all.
TEST_F(ReportTest, NoSetsNoForceTable)
{
    ASSERT_TRUE(Use("IPE300"));
    const std::string listing = Listing();
    EXPECT_FALSE(Has(listing, "Lastvirkninger"));
    EXPECT_FALSE(Has(listing, "N,Ed"));
    EXPECT_TRUE(Has(listing, "Materialdata"));
}

// An angle in its principal axes: the u/v symbols in the tables and the geometry.
TEST_F(ReportTest, PrincipalAxesGiveTheUVSymbols)
{
    ASSERT_TRUE(Use("L100x100x10", 13));
    SetLength(3000);
    root->GetGeometry()->ChangeFieldInt(1, userEdit, nullptr, CStalGeomKsRec::fieldPrincipalAxes);
    ASSERT_TRUE(root->GetGeometry()->IsPrincipalAxesChosen());
    AddSet(5);
    Calculate();
    const std::string listing = Listing();
    for (const char* text : {"Mu,Ed", "ChiU", "Lku", "Lkv", "U og V"})
        EXPECT_TRUE(Has(listing, text)) << text;
    for (const char* text : {"My,Ed", "ChiY", "Lky"})
        EXPECT_FALSE(Has(listing, text)) << text;
}

// The print selection changes as one undoable action, as the dialog's OK makes it.
TEST_F(ReportTest, SelectionChangesUndoAsOneAction)
{
    CStanalUtsInfo info;
    ASSERT_TRUE(info.Bind(root));
    {
        KsUndoActionScope action(doc->GetUndoList(), 27443);
        for (int field : {2, 12})
            EXPECT_EQ(info.SetCellBool(0, userEdit, nullptr, field, 0), 1);
    }
    EXPECT_EQ(Selection()->GetFieldInt(12), 0);
    doc->OnEditUndo();
    EXPECT_EQ(Selection()->GetFieldInt(12), 1);
    EXPECT_EQ(Selection()->GetFieldInt(2), 1);
}

// The geometry chapter of every shape: the section's picture, then its constants as the published
// tables give them (SI units, as the profile rows hold them).
TEST_F(ReportTest, EveryShapePrintsItsPictureAndPublishedConstants)
{
    struct Value {
        const char* symbol;
        double published;
    };
    struct Case {
        int kind;
        const char* name;
        const char* dimension;   // a published dimension written in the section's picture
        std::vector<Value> values;
    };
    // HE 200 B: A 78.1 cm2, Iy 5696 cm4, Iz 2003 cm4, Wpl,y 642.5 cm3, It 59.28 cm4, Iw 171.1e3 cm6.
    // UNP 200: A 32.2 cm2, Iy 1910 cm4, Iz 148 cm4, Wel,y 191 cm3, Wel,z 27.0 cm3.
    // L 100x100x10: A 19.2 cm2, Iy 177 cm4, Iu 280 cm4, Iv 73.0 cm4, e 2.82 cm.
    // SHS 100x100x5 (EN 10210): A 18.7 cm2, I 279 cm4, Wel 55.9 cm3, Wpl 66.4 cm3, It 439 cm4.
    const Case cases[] = {
        {1, "HE200B", "b = 200", {{"Atot", 78.1e-4}, {"Iy", 5696e-8}, {"Iz", 2003e-8}, {"Wpy", 642.5e-6}, {"IT", 59.28e-8}, {"Iw", 171.1e-9}}},
        {9, "UNP200", "b = 75", {{"Atot", 32.2e-4}, {"Iy", 1910e-8}, {"Iz", 148e-8}, {"Wy", 191e-6}, {"Wz", 27.0e-6}}},
        {13, "L100x100x10", "t = 10.0", {{"Atot", 19.2e-4}, {"Iy", 177e-8}, {"Iu", 280e-8}, {"Iv", 73.0e-8}, {"cz", 2.82e-2}}},
        {6, "SHS100x100x5", "t = 5.0", {{"Atot", 18.7e-4}, {"Iy", 279e-8}, {"Wy", 55.9e-6}, {"Wpy", 66.4e-6}, {"IT", 439e-8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Use(c.name, c.kind));
        SetLength(6000);
        Select({1, 2});  // "Geometri", "Tverrsnittskonstanter"
        const std::string listing = Listing();
        const std::size_t geometry = listing.find("\"Geometri\"");
        ASSERT_NE(geometry, std::string::npos);
        EXPECT_NE(listing.rfind("BildeSlutt", geometry), std::string::npos) << "the picture before the group";
        EXPECT_NE(listing.rfind(std::string("\"") + c.dimension + "\"", geometry), std::string::npos)
            << "the section drawn to scale, not its sketch";
        const std::size_t constants = listing.find("\"Tverrsnittskonstanter\"", geometry);
        ASSERT_NE(constants, std::string::npos);
        for (const Value& v : c.values) {
            SCOPED_TRACE(v.symbol);
            // The symbol's line, then its value: the next text written at a value tab.
            const std::size_t at = listing.find("TekstVedTab \"" + std::string(v.symbol) + "\"", constants);
            ASSERT_NE(at, std::string::npos);
            std::istringstream rest(listing.substr(at));
            std::string line;
            std::getline(rest, line);
            double printed = -1;
            while (std::getline(rest, line))
                if (line.find("TekstVedTab") != std::string::npos && line.size() > 2 && line.substr(line.size() - 2) == " 1") {
                    const std::size_t open = line.find('"');
                    printed = std::stod(line.substr(open + 1, line.find('"', open + 1) - open - 1));
                    break;
                }
            EXPECT_NEAR(printed, v.published, 0.005 * v.published);
        }
    }
}

// The buckling and plate-buckling tables of IPE 300 S355, L 6000, N,Ed = -500 kN: the curves and
// status texts printed as texts, the critical forces and resistances as positive capacities.
// EN 1993-1-1 by hand (A 53.81 cm², Iy 8356 cm⁴, Iz 603.8 cm⁴, E 210000, gammaM1 1.05):
// Table 6.2, rolled I with h/b = 2 > 1.2 and tf <= 40 mm: curve a about y, b about z;
// Ncr,y = pi² E Iy / L² = 4810.8 kN, lambda = 0.630, chi = 0.878, Nb,Rd,y = 1597.7 kN;
// Ncr,z = 347.6 kN, lambda = 2.344, chi = 0.157, Nb,Rd,z = 286.0 kN. EN 1993-1-5 8 (flange-induced
// web buckling): hw/tw = 39.2 <= 0.3 E/fy sqrt(Aw/Afc) = 197, so IndY is "OK".
TEST_F(ReportTest, BucklingTablesPrintTextsAndPositiveCapacities)
{
    Prepare();
    root->GetSectionForceList()->GetRecord(0)->ChangeFieldFloat(-500, userEdit, nullptr, CStaalKapSnittRec::fieldN);
    Calculate();
    const std::string listing = Listing();
    const char dec = KsCountry().GetDecimalChar();
    auto number = [dec](std::string text) {
        std::replace(text.begin(), text.end(), '.', dec);
        return text;
    };
    struct Cell {
        const char* table;
        const char* head;
        std::string text;
    };
    const Cell cells[] = {
        {"Knekking om horisontal akse", "KurveY", "a"},
        {"Knekking om horisontal akse", "Ncr.Y", number("4810.8")},
        {"Knekking om horisontal akse", "Nb.Rdy", number("1597.7")},
        {"Knekking om vertikal akse", "KurveZ", "b"},
        {"Knekking om vertikal akse", "Ncr.Z", number("347.6")},
        {"Knekking om vertikal akse", "Nb.Rdz", number("286.0")},
        {"Plateknekking", "IndY", "OK"},
    };
    for (const Cell& cell : cells)
        EXPECT_EQ(FirstRow(listing, cell.table)[cell.head], cell.text) << cell.table << " " << cell.head;
    const std::set<std::string> statuses = {"Ikke aktuelt", "OK", "Ikke OK"};
    EXPECT_TRUE(statuses.count(FirstRow(listing, "Plateknekking")["IndZ"]));
    EXPECT_TRUE(statuses.count(FirstRow(listing, "Resultater")["UtnW"]));
    const std::string curveLT = FirstRow(listing, "Vipping")["KurveLT"];
    EXPECT_TRUE(curveLT == "a" || curveLT == "b" || curveLT == "c" || curveLT == "d") << curveLT;
}

// Every chapter printed, with "Ikke aktuelt" in most result columns (no axial force, no fire, one
// flange loaded): no text of a printed table crosses into the next column, whatever it prints;
// before, "Ikke aktuelt" covered Mz,Rd and Vz,Rd and "0,00 %" ran into "OK".
TEST_F(ReportTest, NoPrintedTextRunsIntoTheNextColumn)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        {"bending only, a concentrated load", [&] {
             root->GetCalcSettings()->ChangeFieldInt(1, userEdit, nullptr, CStanalBerRec::fieldConcentratedLoads);
             auto* loads = root->GetConcentratedLoads();
             loads->ChangeFieldFloat(100, userEdit, nullptr, CStalKonsentrertLast::fieldWidth);
             loads->GetForces()->AddTail(nullptr);
             loads->GetForces()->GetRecord(0)->ChangeFieldFloat(150, userEdit, nullptr, CStalKonsentrertKraft::fieldForce);
         }},
        {"compression and fire", [&] {
             root->GetSectionForceList()->GetRecord(0)->ChangeFieldFloat(-500, userEdit, nullptr, CStaalKapSnittRec::fieldN);
             root->GetAnalMaterial()->ChangeFieldInt(1, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare();
        c.prepare();
        Calculate();
        Select({});
        for (int field = 0; field < CStanalUtsRec::switchCount; ++field)
            Selection()->SetFieldInt(1, field);
        EXPECT_EQ(Clashes(), std::vector<std::string>{});
    }
}

// The concentrated loads' chapter says which flange a force on one flange acts on; a force from
// both flanges away from the end has no such row.
TEST_F(ReportTest, TheLoadedFlangeIsPrintedWithTheConcentratedLoads)
{
    Prepare();
    root->GetCalcSettings()->ChangeFieldInt(1, userEdit, nullptr, CStanalBerRec::fieldConcentratedLoads);
    auto* loads = root->GetConcentratedLoads();
    loads->ChangeFieldFloat(100, userEdit, nullptr, CStalKonsentrertLast::fieldWidth);
    loads->ChangeFieldFloat(1, userEdit, nullptr, CStalKonsentrertLast::fieldFurther);
    loads->GetForces()->AddTail(nullptr);
    loads->GetForces()->GetRecord(0)->ChangeFieldFloat(150, userEdit, nullptr, CStalKonsentrertKraft::fieldForce);
    Calculate();
    Select({CStanalUtsRec::fieldConcentratedLoads});
    std::string listing = Listing();
    EXPECT_TRUE(Has(listing, "Virker lasten på underflensen?"));
    EXPECT_TRUE(Has(listing, "Underflens"));
    std::string shown;
    loads->FormatField(shown, CStalKonsentrertLast::fieldFurther, 0, 0);
    EXPECT_EQ(shown, "Ja");

    loads->ChangeFieldInt(1, userEdit, nullptr, CStalKonsentrertLast::fieldBothFlanges);
    listing = Listing();
    EXPECT_TRUE(Has(listing, "Tosidig"));
    EXPECT_FALSE(Has(listing, "Virker lasten på underflensen?"));
}

// A channel is checked with its load at the shear centre, which lies behind the web: a load in
// the web's plane twists it (UPE 200: e = c_s + t_w/2 ≈ 31.5 mm), and that torsion is not checked.
// A run of a channel with shear along its web and no torque given says so once, and the report
// says it beside the section; an I section, or a channel whose torque the user gives, does not.
TEST_F(ReportTest, AChannelShearedInItsWebsPlaneSaysItsLoadIsTakenAtTheShearCentre)
{
    const std::string note = Text(CStalTverrsnitt::msgLoadAtShearCentre);
    auto count = [&] {
        return std::count_if(messages.messages.begin(), messages.messages.end(),
                             [&](const auto& m) { return m.text == note; });
    };
    ASSERT_TRUE(Use("UPE200", 12));
    SetGrade(3);
    SetLength(4000);
    CStalAnalKapSnittRec* set = AddSet(20);
    set->ChangeFieldFloat(20, userEdit, nullptr, CStaalKapSnittRec::fieldVz);
    AddSet(10)->ChangeFieldFloat(-10, userEdit, nullptr, CStaalKapSnittRec::fieldVz);
    messages.messages.clear();
    Calculate();
    EXPECT_EQ(count(), 1) << "once per calculation";
    Select({1});   // "Geometri"
    EXPECT_TRUE(Has(Listing(), note));

    // The torque given: nothing to tell of the calculation.
    for (int i = 0; i < root->GetSectionForceList()->GetCount(); ++i)
        root->GetSectionForceList()->GetRecord(i)->ChangeFieldFloat(0.5f, userEdit, nullptr, CStaalKapSnittRec::fieldT);
    messages.messages.clear();
    Calculate();
    EXPECT_EQ(count(), 0);

    ASSERT_TRUE(Use("IPE300", 4));
    SetLength(4000);
    for (int i = 0; i < root->GetSectionForceList()->GetCount(); ++i)
        root->GetSectionForceList()->GetRecord(i)->ChangeFieldFloat(0, userEdit, nullptr, CStaalKapSnittRec::fieldT);
    messages.messages.clear();
    Calculate();
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(Has(Listing(), note));
}

// A typed torque is taken as uniform (St Venant) torsion, without the warping stresses of a
// bimoment (EN 1993-1-1 6.2.7): a run with a torque in any set says so once, and the report says
// it beside the section forces; a run without a torque says nothing of it.
TEST_F(ReportTest, ATorqueIsSaidToBeUniformTorsionInTheRunAndTheReport)
{
    const std::string note = Text(CStalTverrsnitt::msgUniformTorsion);
    auto count = [&] {
        return std::count_if(messages.messages.begin(), messages.messages.end(),
                             [&](const auto& m) { return m.text == note; });
    };
    Prepare();
    AddSet(40)->ChangeFieldFloat(20, userEdit, nullptr, CStaalKapSnittRec::fieldVz);
    messages.messages.clear();
    Calculate();
    EXPECT_EQ(count(), 0);
    Select({3});   // the section forces
    EXPECT_FALSE(Has(Listing(), note));

    root->GetSectionForceList()->GetRecord(1)->ChangeFieldFloat(-1.5f, userEdit, nullptr, CStaalKapSnittRec::fieldT);
    messages.messages.clear();
    Calculate();
    EXPECT_EQ(count(), 1) << "once per calculation";
    const std::string listing = Listing();
    EXPECT_TRUE(Has(listing, note));
    EXPECT_EQ(listing.find(note), listing.rfind(note)) << "once in the report";
}

// The note on uniform torsion is longer than the line: on paper it wraps at its words and reads
// whole, every line inside the page's frame (it was cut at the right margin after "EN 1993-1-").
TEST_F(ReportTest, TheUniformTorsionNoteReadsWholeOnPaper)
{
    const std::string note = Text(CStalTverrsnitt::msgUniformTorsion);
    Prepare();
    root->GetSectionForceList()->GetRecord(0)->ChangeFieldFloat(-1.5f, userEdit, nullptr, CStaalKapSnittRec::fieldT);
    Calculate();
    std::unique_ptr<CTovPrintFile> file = WholeReport();
    std::map<int, KsDeviceRect> frames;
    const std::vector<KsPrintedRun> runs = KsReplayTextRuns(*file, &frames);
    std::string read;
    const KsPrintedRun* previous = nullptr;
    for (const KsPrintedRun& run : runs) {
        const bool starts = run.text.rfind("Torsjonsmomentet er regnet", 0) == 0;
        if (read.empty() && !starts)
            continue;
        if (!read.empty() && (run.page != previous->page || run.y != previous->y)) {
            if (read.size() >= note.size())
                break;
            // A line broken after a hyphen goes on without a blank.
            if (read.back() != '-')
                read += ' ';
        }
        const std::size_t last = run.text.find_last_not_of(' ');
        read += run.text.substr(0, last == std::string::npos ? 0 : last + 1);
        const auto frame = frames.find(run.page);
        ASSERT_NE(frame, frames.end());
        EXPECT_LE(run.x + run.width * static_cast<int>(last + 1) / static_cast<int>(run.text.size()), frame->second.right)
            << run.text;
        previous = &run;
    }
    EXPECT_EQ(read, note);
}

// The section's picture as printed, small on paper: IPE 300 (h 300, b 150, t_f 10.7, t_w 7.1) in
// the report's first picture. A thickness's text is longer than the room between its arrows'
// heads, so it stands past the head it runs towards (along the line: its start lies outside the
// stretch between the heads), never across the arrows; the height's and the width's texts have room
// and stand on their lines, between the heads.
TEST_F(ReportTest, APrintedSectionsThicknessesStandPastTheirArrowsNotUnderThem)
{
    Prepare();
    Calculate();
    std::unique_ptr<CTovPrintFile> file = WholeReport();
    CKsPrinter printer;
    ASSERT_TRUE(printer.Open(*file));
    RecordingDevice device;
    for (int page = 1; page < 100 && printer.PrintPage(device, {page, false}) == CKsPrinter::PageResult::printed;)
        ++page;
    const std::vector<KsRecordedCall>& calls = device.Calls();
    struct Label {
        const char* start;
        bool upright;   // the dimension line runs down the page
        bool room;      // the text fits between the heads
    } labels[] = {{"tf = ", true, false}, {"tw = ", false, false}, {"h = ", true, true}, {"b = ", false, true}};
    for (const Label& label : labels) {
        SCOPED_TRACE(label.start);
        auto text = std::find_if(calls.begin(), calls.end(), [&](const KsRecordedCall& c) {
            return c.name == "TextOut" && c.text.rfind(label.start, 0) == 0;
        });
        ASSERT_NE(text, calls.end()) << "the picture prints the dimension";
        // The dimension's line: the longest stretch in its direction drawn since the text before.
        int from = 0, to = 0, across = 0;
        KsDevicePoint at{};
        for (auto c = std::make_reverse_iterator(text); c != calls.rend() && c->name != "TextOut"; ++c) {
            if (c->name != "LineTo")
                continue;
            // The point the line starts from: the call before it (a MoveTo or a LineTo).
            auto before = std::next(c);
            if (before == calls.rend() || (before->name != "MoveTo" && before->name != "LineTo"))
                continue;
            at = {before->values[0], before->values[1]};
            const int x = c->values[0], y = c->values[1];
            const bool along = label.upright ? x == at.x : y == at.y;
            const int a = label.upright ? at.y : at.x, b = label.upright ? y : x;
            if (along && std::abs(b - a) > to - from) {
                from = std::min(a, b);
                to = std::max(a, b);
                across = label.upright ? x : y;
            }
        }
        ASSERT_GT(to - from, 0) << "no dimension line before the text";
        const int start = label.upright ? text->values[1] : text->values[0];
        const int side = label.upright ? text->values[0] : text->values[1];
        if (label.room)
            EXPECT_TRUE(start > from && start < to) << start << " outside " << from << ".." << to;
        else
            EXPECT_TRUE(start < from || start > to) << "\"" << text->text << "\" starts at " << start
                                                    << ", between the heads " << from << ".." << to;
        EXPECT_LT(std::abs(side - across), 60) << "on its line's side of the picture";
    }
}

// Every chapter printed on A4 with the layout's page frame (a new document's layout: margins 20
// and 10 mm, the frame 2 mm outside them): every text of every page, the widest tables' heads and
// their "Ikke aktuelt" among them, lies inside the frame drawn on its page, and no column is left
// out for it. Before, "Detaljer til tverrsnittskontroll" ran 62 mm past the frame and off the
// paper, "Plateknekking" 17 mm.
TEST_F(ReportTest, EveryPrintedTextStaysInsideThePageFrame)
{
    auto concentratedLoad = [&] {
        root->GetCalcSettings()->ChangeFieldInt(1, userEdit, nullptr, CStanalBerRec::fieldConcentratedLoads);
        auto* loads = root->GetConcentratedLoads();
        loads->ChangeFieldFloat(100, userEdit, nullptr, CStalKonsentrertLast::fieldWidth);
        loads->GetForces()->AddTail(nullptr);
        loads->GetForces()->GetRecord(0)->ChangeFieldFloat(150, userEdit, nullptr, CStalKonsentrertKraft::fieldForce);
    };
    auto compression = [&] {
        root->GetSectionForceList()->GetRecord(0)->ChangeFieldFloat(-500, userEdit, nullptr, CStaalKapSnittRec::fieldN);
    };
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> heads;   // heads at the wide tables' ends, printed still
    } cases[] = {
        {"compression, bending and a concentrated load", [&] { Prepare(); compression(); concentratedLoad(); },
         {"mvz'", "Alfa", "Beta", "Lambdaw'y", "Chiw.y"}},
        {"compression in fire", [&] {
             Prepare();
             compression();
             root->GetAnalMaterial()->ChangeFieldInt(1, userEdit, nullptr, CStaalMatAnalRec::fieldFireDesign);
             root->GetAnalMaterial()->ChangeFieldFloat(400, userEdit, nullptr, CStaalMatAnalRec::fieldFireTemperature);
         },
         {"Beta", "Lambdaw'y"}},
        {"an angle in its principal axes under twelve sets", [&] {
             ASSERT_TRUE(Use("L100x100x10", 13));
             SetLength(3000);
             root->GetGeometry()->ChangeFieldInt(1, userEdit, nullptr, CStalGeomKsRec::fieldPrincipalAxes);
             for (int i = 1; i <= 12; ++i)
                 AddSet(0.5f * i);
         },
         {"Beta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        Calculate();
        std::unique_ptr<CTovPrintFile> file = WholeReport();
        std::map<int, KsDeviceRect> frames;
        const std::vector<KsPrintedRun> runs = KsReplayTextRuns(*file, &frames);
        ASSERT_FALSE(runs.empty());
        std::set<std::string> printed;
        for (const KsPrintedRun& run : runs) {
            const std::size_t last = run.text.find_last_not_of(' ');
            if (last == std::string::npos)
                continue;
            printed.insert(run.text);
            // Trailing blanks are space, not text.
            const int right = run.x + run.width * static_cast<int>(last + 1) / static_cast<int>(run.text.size());
            const auto frame = frames.find(run.page);
            ASSERT_NE(frame, frames.end()) << "page " << run.page << " has no frame";
            const KsDeviceRect& f = frame->second;
            EXPECT_TRUE(run.x >= f.left && right <= f.right && run.y > f.top && run.y < f.bottom)
                << "page " << run.page << ": \"" << run.text << "\" from " << run.x << " to " << right << " at "
                << run.y << ", the frame " << f.left << ".." << f.right << " across, " << f.top << ".." << f.bottom
                << " down";
        }
        for (const std::string& head : c.heads)
            EXPECT_TRUE(printed.count(head)) << head;
        TearDown();
        SetUp();
    }
}
