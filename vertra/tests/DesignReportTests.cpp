// The design part of the report and the support table of a design document, as the printer file
// lists them (ksprintdump's listing), on the designed two-span beam: spans 6000 + 6000 mm, IPE 300
// S355, q = 40 kN/m, "Plastisk", annex 0, an ultimate combination at factor 1.0 and a fire
// combination at 500 °C. Hand values: M_B = qL²/8 = 180.0 kNm against M_pl,Rd = 628.4 cm³ · 355 MPa
// = 223.1 kNm gives 0.807; V_B = 5qL/8 = 150.0 kN against V_pl,Rd = 25.68 cm² · 355/√3 = 526.3 kN
// gives 0.285.

#include "BeamFixture.h"
#include "VertraFixture.h"

#include "CapacityRecords.h"
#include "EnkLastKsRec.h"
#include "KnuteOpplKBElem.h"
#include "KnuteOpplStlBList.h"
#include "KombStlBjRec.h"
#include "KsPrintFile.h"
#include "KsPrintFormat.h"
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

class QuietHost : public KsCalcHost {
public:
    int GetCancelSetting() override { return 0; }
    KsCalcProgress* CreateCalcDialog(bool) override { return nullptr; }
};

class DesignReportTest : public VertraTest {
protected:
    void SetUp() override
    {
        VertraTest::SetUp();
        KsSetCalcHost(&host);
        KsBeamReportGenerator::Install();
        OpenShippedTable();
        beam.root = root;
        for (int i = 0; i < 2; ++i)
            beam.AppendSpan(6000);
        for (int j = 0; j <= 2; ++j)
            beam.SetSupport(j, CKnuteOpplKBElem::pinned);
        root->SetNationalAnnex(0, 0);
        root->GetMaterialRecord()->ChangeFieldInt(gradeS355, userEdit, nullptr, CStaalMatKsRec::fieldGrade);
        auto* geometry = new CStalGeom_I_KBRec;
        List(KsList::geometries)->AddTail(geometry);
        ASSERT_TRUE(geometry->SetProfile(Row(tableI, "IPE300")));
        auto* members = dynamic_cast<CStavKBList*>(List(KsList::spans));
        for (int i = 0; i < 2; ++i) {
            members->AssignGeometry(beam.Span(i), geometry);
            beam.Span(i)->ChangeFieldFloat(0, userEdit, nullptr, CStalStavKsElem::fieldLLT);
        }
        load = beam.AddLoadCase("Nyttelast");
        for (int i = 0; i < 2; ++i)
            beam.AddLoad(load, CEnkLastKsRec::kindUniform, i, 40);
        uls = beam.AddCombination(KsCalcType::ultimate, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        uls->SetFieldString("Brudd", CKombKsRec::fieldName);
        fire = beam.AddCombination(KsCalcType::fire, {{load, CEnkKombKsRec::kindPermanent, 0.5f, 0.5f, 1.0f}});
        fire->SetFieldString("Brann", CKombKsRec::fieldName);
        fire->ChangeFieldFloat(500.0f, userEdit, nullptr, CKombStlBjRec::fieldTemperature);
        sls = beam.AddCombination(KsCalcType::characteristic, {{load, CEnkKombKsRec::kindPermanent, 1.0f, 1.0f, 1.0f}});
        sls->SetFieldString("Bruks", CKombKsRec::fieldName);
        Setting(CStaBjeBerRec::fieldDisplacements, 0);
        Setting(CStalBjeBerRec::fieldDesign, 1);
        Setting(CStalBjeBerRec::fieldMethod, CStalBjeBerRec::methodPlastic);
        // Nothing chosen yet: each test asks for what it prints.
        print()->SetFieldInt(0, CStalBjUtsRec::fieldUtilisations);
    }
    void TearDown() override
    {
        doc.reset();
        KsSetCalcHost(nullptr);
        VertraTest::TearDown();
    }

    void Setting(int field, int value)
    {
        List(KsList::calcSettings)->GetRecord(0)->ChangeFieldInt(value, userEdit, nullptr, field);
    }
    // A setting changed behind the results' back: the results stay valid.
    void SettingKeepingResults(int field, int value)
    {
        List(KsList::calcSettings)->GetRecord(0)->SetFieldInt(value, field);
    }
    // Compression in both spans: the buckling checks are made.
    void Compress()
    {
        for (int i = 0; i < 2; ++i)
            beam.AddLoad(load, CEnkLastKsRec::kindAxial, i, -50.0f, 6000.0f);
    }
    void Calculate()
    {
        ASSERT_TRUE(doc->OnCalculate() & CStalBjUtsRec::designValid);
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

    BeamModel beam;
    QuietHost host;
    CLastKBRec* load = nullptr;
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
// 1200, beam length, 2700, 116).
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
        windows += line.find("BildeStart 0 270 40 40 0.000 1200.000 12000.000 2700.000") != std::string::npos;
    EXPECT_EQ(windows, 5) << part;
}
