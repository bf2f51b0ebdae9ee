// What a design document's material, combinations and geometries print, as the printer file
// lists them (the listing of ksprintdump): texts, values and their order.

#include "BeamFixture.h"
#include "VertraFixture.h"

#include "CapacityRecords.h"
#include "KombStlBjRec.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
#include "KsRecordList.h"
#include "KsReportTables.h"
#include "LasterKBList.h"
#include "PrintChoiceRecords.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"
#include "SoylOpplSlbjElem.h"
#include "StaalMatKBRec.h"
#include "StalBjelkStavElem.h"
#include "StalGeomKBRec.h"
#include "StavKBList.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using vertratest::VertraTest;
using vertratest::userEdit;

constexpr int gradeS355 = 3;
constexpr int tableI = 4;

// Two spans of 6000 mm on an IPE 300 geometry, S355, one load case.
class ReportTest : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        libraryDoc = std::make_unique<CTovDocument>();
        library = new CStalProfilKjoringRec;
        libraryDoc->SetRootRecord(library);
        library->CreateSubLists();
        ASSERT_EQ(KsProfileTextFile::Read(*library, KS_SHIPPED_TABLE).refused, 0);
        KsOpenProfileLibraries::Add(library);
        beam.root = root;
        for (int i = 0; i < 2; ++i)
            beam.AppendSpan(6000);
        material()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(library->FindTable(tableI)->FindRowByName("IPE300")));
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (int i = 0; i < 2; ++i)
            members->AssignGeometry(beam.Span(i), geometry);
        load = beam.AddLoadCase("Egenlast");
    }
    void TearDown() override
    {
        doc.reset();
        KsOpenProfileLibraries::Remove(library);
        libraryDoc.reset();
        VertraTest::TearDown();
    }
    CStaalMatKsRec* material() { return root->GetMaterialRecord(); }
    CKombKBRec* AddCombination(const std::string& name, int type)
    {
        CKombKBRec* c = beam.AddCombination(type, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        c->SetFieldString(name, CKombKsRec::fieldName);
        return c;
    }
    CStalBjelkStavElem* Member(int i) { return dynamic_cast<CStalBjelkStavElem*>(beam.Span(i)); }

    // The listing of what the print writes into a report of its own.
    static std::string Listing(const std::function<void(KsPrintTables&)>& print)
    {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        CTovPrintFile file;
        EXPECT_TRUE(file.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        {
            KsReportTables tables(file);
            print(tables);
        }
        file.Finish();
        std::string listing;
        EXPECT_TRUE(KsPrint::Dump(*file.Target(), listing));
        return listing;
    }
    // How often the text is written (measuring a text for the tabs writes nothing).
    static int Count(const std::string& listing, const std::string& text)
    {
        std::istringstream in(listing);
        std::string line;
        int n = 0;
        while (std::getline(in, line))
            n += line.find("MålTekst") == std::string::npos && line.find("\"" + text + "\"") != std::string::npos;
        return n;
    }
    // Where the quoted texts stand, in the order given; npos for a missing one.
    static std::vector<std::size_t> Positions(const std::string& listing, const std::vector<std::string>& texts)
    {
        std::vector<std::size_t> at;
        for (const std::string& t : texts)
            at.push_back(listing.find("\"" + t + "\""));
        return at;
    }
    static void ExpectInOrder(const std::string& listing, const std::vector<std::string>& texts)
    {
        const auto at = Positions(listing, texts);
        for (std::size_t i = 0; i < at.size(); ++i) {
            SCOPED_TRACE(texts[i]);
            ASSERT_NE(at[i], std::string::npos) << listing;
            if (i > 0) {
                EXPECT_GT(at[i], at[i - 1]);
            }
        }
    }

    BeamModel beam;
    CStalGeom_I_KBRec* geometry = nullptr;
    CLastKBRec* load = nullptr;
    std::unique_ptr<CTovDocument> libraryDoc;
    CStalProfilKjoringRec* library = nullptr;
};

// S355 (EN 1993-1-1 Table 3.1): f_y 355 and f_u 510 MPa up to 40 mm, 335 and 470 above. The grade
// prints by its name; the lines come grade, strengths, partial factors, then the elastic values.
TEST_F(ReportTest, MaterialPrintsItsGradeByNameAndTheLinesInTheirOrder)
{
    auto* steel = dynamic_cast<CStaalMatKBRec*>(material());
    ASSERT_NE(steel, nullptr);
    const std::string listing = Listing([&](KsPrintTables& file) { steel->Print(file); });
    EXPECT_EQ(Count(listing, "Materialdata"), 1);
    ExpectInOrder(listing, {"Stålsort etter NS3472", "Stålkvalitet (flytespenning)", "Bruddgrense for stålet",
                            "Stålets reduserte flytegrense ved tykt gods",
                            "Stålets reduserte bruddgrense ved tykt gods", "Materialfaktor for spenningskontroll",
                            "Materialfaktor ved stabilitetskontroll", "Materialfaktor ved kontroll for brudd",
                            "Materialfaktor ved brannberegning", "Stålets Elastisitetsmodul", "Stålets Skjærmodul",
                            "Bjelkens massetetthet", "Poissons tall", "Varmeutvidelseskoeffisient"});
    EXPECT_EQ(Count(listing, "S355"), 1);
    // Each value keeps its own format (the decimal tab lines them up): the strengths and the
    // density without decimals, α in its exponent form.
    for (const char* value : {"355", "510", "335", "470", "7850", "1.200e-05"})
        EXPECT_EQ(Count(listing, value), 1) << value;
    for (const char* symbol : {"Stl", "Fy", "fu", "fy,red", "fu,red", "GammaM0", "GammaM1", "GammaM2", "Gamma.fi",
                               "E", "G", "Rho", "ny", "Alfa", "kg/m3", "1/K"})
        EXPECT_GE(Count(listing, symbol), 1) << symbol;
}

// The material's tree item is complete when the run record's material check passes.
TEST_F(ReportTest, MaterialIsCompleteByTheRunRecordsCheck)
{
    auto* steel = dynamic_cast<CStaalMatKBRec*>(material());
    ASSERT_NE(steel, nullptr);
    CKsChangeView* view = steel->GetChangeView(0, false);
    EXPECT_EQ(steel->GetDataStatus(view), 1);
    EXPECT_TRUE(messages.messages.empty());
    steel->RemoveChangeView(view, true);
}

// Ultimate and fire combinations print their member factor table, a row per member, each with its
// column heads; the fire combination its temperature; a serviceability
// combination its entries alone.
TEST_F(ReportTest, DesignedCombinationsPrintTheirFactorsTheFireOneItsTemperature)
{
    CKombKBRec* uls = AddCombination("Brudd 1", KsCalcType::ultimate);
    CKombKBRec* fire = AddCombination("Brann", KsCalcType::fire);
    AddCombination("Bruks 1", KsCalcType::characteristic);
    // C1 = 1.127 of a simply supported span under uniform load (ECCS tables), on member 2 in fire.
    CStalBjelkKapStavRec* capacity = Member(1)->GetCapacityRecord(fire);
    ASSERT_NE(capacity, nullptr);
    capacity->ChangeFieldFloat(1.13f, userEdit, nullptr, CStaalKapStavRec::fieldC1);
    capacity->ChangeFieldFloat(-150.0f, userEdit, nullptr, CStaalKapStavRec::fieldZg);
    ASSERT_FLOAT_EQ(fire->GetFieldFloat(CKombStlBjRec::fieldTemperature), 20.0f);
    ASSERT_NE(Member(0)->GetCapacityRecord(uls), nullptr);

    auto* list = dynamic_cast<CKombinasjonerKBList*>(List(KsList::combinations));
    ASSERT_NE(list, nullptr);
    const std::string listing = Listing([&](KsPrintTables& file) { list->Print(file); });
    ExpectInOrder(listing, {"Lastkombinasjoner", "Brudd 1 (Brudd)", "C1", "C2", "C3", "zg", "Brann",
                            "Temperatur for konstruksjonen", "grader C", "Bruks 1 (Karakteristisk (Bruksgrense))"});
    // The factor table's heads and its explanations under each designed combination, as the
    // entry tables'.
    EXPECT_EQ(Count(listing, "C1"), 2);
    EXPECT_EQ(Count(listing, "Konstant C1 (kap. B.12.3.4)"), 2);
    EXPECT_EQ(Count(listing, "Avstand fra skjærsenter til lastens angrepspunkt."), 2);
    EXPECT_EQ(Count(listing, "Temperatur for konstruksjonen"), 1);
    const std::size_t fireAt = listing.find("\"Brann\"");
    const std::string fireSection = listing.substr(fireAt, listing.find("\"Bruks 1") - fireAt);
    EXPECT_EQ(Count(fireSection, "1.13"), 1) << fireSection;
    EXPECT_EQ(Count(fireSection, "-150"), 1) << fireSection;
    EXPECT_EQ(Count(fireSection, "20"), 1) << fireSection;
    // The serviceability combination ends the listing with its entry table alone.
    const std::string last = listing.substr(listing.find("\"Bruks 1"));
    EXPECT_EQ(Count(last, "-150"), 0) << last;
    EXPECT_EQ(Count(last, "Temperatur for konstruksjonen"), 0) << last;
}

// A geometry prints "Stålprofil: name" and its rotation when the print content asks for the
// geometry; a renamed geometry always does, so that the profile behind the name shows.
TEST_F(ReportTest, GeometryPrintsItsProfileAndRotation)
{
    CStaBjeUtsRec* choice = root->GetPrintSelection();
    ASSERT_NE(choice, nullptr);
    geometry->ChangeFieldInt(1, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
    auto print = [&](KsPrintTables& file) { geometry->Print(file); };

    choice->SetFieldInt(1, CStaBjeUtsRec::fieldGeometry);
    std::string listing = Listing(print);
    ExpectInOrder(listing, {"Stålprofil: IPE300", "Rotert om X-aksen", "Rot.", "90", "grader"});
    EXPECT_EQ(Count(listing, "U og V"), 0) << "only an angle asks for its principal axes";

    choice->SetFieldInt(0, CStaBjeUtsRec::fieldGeometry);
    choice->SetFieldInt(0, CStaBjeUtsRec::fieldGeometryFigure);
    EXPECT_EQ(Count(Listing(print), "Stålprofil: IPE300"), 0);

    geometry->ChangeFieldString("Bjelke", userEdit, nullptr, CTGeomKsRec::fieldName);
    listing = Listing(print);
    ExpectInOrder(listing, {"Stålprofil: Bjelke", "Rotert om X-aksen", "90"});
}

// A steel-profile column prints under its profile's name with its own identification beside it;
// a general column under "Generelt søyletverrsnitt" and its name, without that line.
TEST_F(ReportTest, ColumnsPrintTheirProfileOrTheirName)
{
    auto* steel = dynamic_cast<CSoylOpplSlbjElem*>(CKsRecordList::GetAt(List(KsList::columnGeometries)->AddTail(nullptr)));
    ASSERT_NE(steel, nullptr);
    steel->ChangeFieldInt(CSoylOpplSlbjElem::steelProfile, userEdit, nullptr, CSoylOpplKsElem::fieldKind);
    ASSERT_TRUE(KsTakeColumnProfile(doc.get(), steel, library->FindTable(1)->FindRowByName("HE200B")));
    steel->ChangeFieldString("Søyle A", userEdit, nullptr, CSoylOpplKsElem::fieldName);
    // What is written, without the measuring of the texts for the tabs.
    auto written = [](const std::string& listing) {
        std::istringstream in(listing);
        std::string line, out;
        while (std::getline(in, line))
            if (line.find("MålTekst") == std::string::npos)
                out += line + "\n";
        return out;
    };
    std::string listing = written(Listing([&](KsPrintTables& file) { steel->Print(file); }));
    ExpectInOrder(listing, {"Søyletverrsnitt av stålprofil: HE200B", "Identifikasjon for tverrsnittsdata", "Søyle A",
                            "Søyletype", "Stålprofil", "Søylelengde", "Treghetsmoment", "E-modul"});
    // Each value in its field's own format at the group's decimal tab, which lines them up on the
    // separator: Ls "%.0f", Is "%.2e" (HE 200 B, EN 10365: Iy 5696 cm⁴ = 5.70e+07 mm⁴), Es; the
    // exponent's seven decimals only widen the column.
    for (const char* value : {"2500", "5.70e+07", "210000"})
        EXPECT_NE(listing.find("TekstVedTab \"" + std::string(value) + "\" 3 1"), std::string::npos) << value;
    EXPECT_NE(listing.find("DefinerDesimalTab 3 -19 2 10 -2 7"), std::string::npos);

    auto* general = dynamic_cast<CSoylOpplSlbjElem*>(CKsRecordList::GetAt(List(KsList::columnGeometries)->AddTail(nullptr)));
    ASSERT_NE(general, nullptr);
    listing = written(Listing([&](KsPrintTables& file) { general->Print(file); }));
    ExpectInOrder(listing, {"Generelt søyletverrsnitt: Navn på søyledata", "Søyletype", "Generell"});
    EXPECT_EQ(Count(listing, "Identifikasjon for tverrsnittsdata"), 0);
}

// The print content's geometry switches: with "Utskrift Geometri" the profile's values follow
// the rotation as label, symbol, value and unit lines (IPE 300, EN 10365: I_y 8356 cm⁴ =
// 8.356e-05 m⁴, W_el,y 557.1 cm³), the name only for a renamed geometry; with "Figur Geometri"
// the section is drawn in a picture of its own, its world window turned with the geometry
// (h + 4e by b + 4e, e = 0.1 h: 0.27 by 0.42 m upright, 0.42 by 0.27 turned 90°).
TEST_F(ReportTest, GeometryPrintsItsProfilesValuesAndItsTurnedSection)
{
    CStaBjeUtsRec* choice = root->GetPrintSelection();
    ASSERT_NE(choice, nullptr);
    auto print = [&](KsPrintTables& file) { geometry->Print(file); };
    // The picture's world width and height, empty without a picture.
    auto window = [](const std::string& listing) -> std::vector<std::string> {
        std::istringstream in(listing);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("32 BildeStart", 0) == 0) {
                std::istringstream words(line);
                std::vector<std::string> w;
                for (std::string word; words >> word;)
                    w.push_back(word);
                return {w[w.size() - 3], w[w.size() - 2]};
            }
        return {};
    };

    // The texts as written at their tabs, in order (measuring writes them before).
    auto written = [](const std::string& listing, const std::vector<std::string>& texts) {
        std::size_t from = 0;
        for (const std::string& t : texts) {
            const std::size_t at = listing.find("TekstVedTab \"" + t + "\"", from);
            ASSERT_NE(at, std::string::npos) << t << "\n" << listing;
            from = at + 1;
        }
    };

    choice->SetFieldInt(1, CStaBjeUtsRec::fieldGeometry);
    choice->SetFieldInt(0, CStaBjeUtsRec::fieldGeometryFigure);
    std::string listing = Listing(print);
    EXPECT_NE(listing.find("\"Stålprofil: IPE300\""), std::string::npos);
    written(listing, {"Rotert om X-aksen", "Totalt tverrsnittsareal", "Atot",
                            "m2", "5.381e-03", "Treghetsmoment om horisontal akse", "Iy", "m4", "8.356e-05",
                            "Motstandsmoment om horisontal akse", "Wy", "m3", "5.571e-04"});
    EXPECT_EQ(Count(listing, "Betegnelse for profil"), 0) << "the heading names it";
    EXPECT_TRUE(window(listing).empty());

    choice->SetFieldInt(0, CStaBjeUtsRec::fieldGeometry);
    choice->SetFieldInt(1, CStaBjeUtsRec::fieldGeometryFigure);
    listing = Listing(print);
    EXPECT_EQ(Count(listing, "Stålprofil: IPE300"), 1);
    EXPECT_EQ(Count(listing, "Iy"), 0);
    EXPECT_EQ(window(listing), (std::vector<std::string>{"0.270", "0.420"}));
    EXPECT_NE(listing.find("\"h = 300\""), std::string::npos);
    EXPECT_NE(listing.find("33 BildeSlutt"), std::string::npos);
    geometry->ChangeFieldInt(1, userEdit, nullptr, CProLibGeomKsRec::fieldOrientation);
    EXPECT_EQ(window(Listing(print)), (std::vector<std::string>{"0.420", "0.270"}));

    // A renamed geometry prints its profile's name among the values.
    choice->SetFieldInt(0, CStaBjeUtsRec::fieldGeometryFigure);
    geometry->ChangeFieldString("Bjelke", userEdit, nullptr, CTGeomKsRec::fieldName);
    listing = Listing(print);
    EXPECT_NE(listing.find("\"Stålprofil: Bjelke\""), std::string::npos);
    written(listing, {"Rotert om X-aksen", "Betegnelse for profil", "Navn", "IPE300", "Iy"});
}

// Not the I alone: an angle L 100 × 100 × 10 (EN 10056-1, tan alpha 1.000) prints its section
// drawn to scale with its dimensions; in its principal axes the picture frames the section turned
// by −45° (m = 10 mm: 3m cos α + m + b cos α + (h + 3m) sin α + m = 0.204 m wide and
// b sin α + m + (h + 3m) cos α + m = 0.183 m high, against 0.150 by 0.150 upright).
TEST_F(ReportTest, AnAnglePrintsItsSectionTurnedIntoItsPrincipalAxes)
{
    CStaBjeUtsRec* choice = root->GetPrintSelection();
    ASSERT_NE(choice, nullptr);
    choice->SetFieldInt(0, CStaBjeUtsRec::fieldGeometry);
    choice->SetFieldInt(1, CStaBjeUtsRec::fieldGeometryFigure);
    auto* angle = new CStalGeom_L_KBRec;
    List(KsList::geometries)->AddTail(angle);
    ASSERT_TRUE(angle->SetProfile(library->FindTable(13)->FindRowByName("L100x100x10")));
    auto picture = [&]() {
        const std::string listing = Listing([&](KsPrintTables& file) { angle->Print(file); });
        std::istringstream in(listing);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("32 BildeStart", 0) == 0)
                return line;
        return std::string();
    };
    const std::string upright = picture();
    EXPECT_NE(upright.find(" 0.150 0.150 "), std::string::npos) << upright;
    EXPECT_NE(Listing([&](KsPrintTables& file) { angle->Print(file); }).find("\"b = 100\""), std::string::npos);
    angle->ChangeFieldInt(1, userEdit, nullptr, CStalGeomKsRec::fieldPrincipalAxes);
    const std::string turned = picture();
    EXPECT_NE(turned.find(" 0.204 0.183 "), std::string::npos) << turned;
}

}  // namespace
