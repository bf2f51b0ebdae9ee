// The steel material: strengths by grade and thickness, moduli, ε and η, the grade edit, the
// reduction of strength and stiffness in fire, and the material in a document file.

#include "MaterialFixture.h"

#include "KsCountrySettings.h"
#include "KsFiles.h"
#include "KsGlobals.h"
#include "StalNasjonalDefault.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
using Mat = CStaalMatEuroRec;

// A cross-section with plate thickness t in millimetres.
FakeSection Plate(double tMillimetres) { return FakeSection(tMillimetres / 1000.0); }
}

// Source: EN 1993-1-1 Table 3.1 (EN 10025-2, -3, -4, -6; EN 10219-1 for the MH/MLH grades).
// ε = √(235/f_y), E/f_y with E = 210000 and η of EN 1993-1-5 5.1 (2) worked by hand, 4 decimals.
// Strengths are exact; ε to 1e-4; E/f_y to 0.01.
TEST_F(MaterialTest, StrengthsEpsilonAndEtaFollowGradeAndThickness)
{
    struct Row {
        const char* name;
        int grade;
        double t;   // mm
        double fy, fu, epsilon, ratio, eta;
    };
    const Row rows[] = {
        {"S235, t = 16 mm", 1, 16.0, 235, 360, 1.0000, 893.62, 1.2},
        {"S235, t = 40.0 mm is still the t ≤ 40 column", 1, 40.0, 235, 360, 1.0000, 893.62, 1.2},
        {"S235, t = 40.1 mm takes the 40 < t ≤ 80 column", 1, 40.1, 215, 360, 1.0455, 976.74, 1.2},
        {"S275, t = 20 mm", 2, 20.0, 275, 430, 0.9244, 763.64, 1.2},
        {"S275, t = 60 mm", 2, 60.0, 255, 410, 0.9600, 823.53, 1.2},
        {"S355, t = 40 mm: f_u 510", 3, 40.0, 355, 510, 0.8136, 591.55, 1.2},
        {"S355 W, t = 30 mm: f_u 510", 15, 30.0, 355, 510, 0.8136, 591.55, 1.2},
        {"S355 W, t = 50 mm", 15, 50.0, 335, 490, 0.8376, 626.87, 1.2},
        {"S355, t = 80.0 mm is still the 40 < t ≤ 80 column", 3, 80.0, 335, 470, 0.8376, 626.87, 1.2},
        {"S420 N/NL, t = 30 mm", 7, 30.0, 420, 520, 0.7480, 500.00, 1.2},
        {"S420 N/NL, t = 50 mm", 7, 50.0, 390, 520, 0.7763, 538.46, 1.2},
        {"S460 N/NL, t = 12 mm: η = 1.2 up to f_y = 460", 8, 12.0, 460, 540, 0.7148, 456.52, 1.2},
        {"S460 N/NL, t = 63 mm", 8, 63.0, 430, 540, 0.7393, 488.37, 1.2},
        {"S460 Q/QL/QL1, t = 70 mm", 13, 70.0, 440, 550, 0.7308, 477.27, 1.2},
        {"S355 MH/MLH, t = 12.5 mm", 24, 12.5, 355, 470, 0.8136, 591.55, 1.2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Mat* m = AddMaterialOfGrade(row.grade);
        FakeSection section = Plate(row.t);
        int column = row.t <= 40.0 ? Mat::upTo40 : Mat::upTo80;
        EXPECT_DOUBLE_EQ(m->GetYieldStrength(&section, false), row.fy);
        EXPECT_DOUBLE_EQ(m->GetGradeYieldStrength(column), row.fy);
        EXPECT_DOUBLE_EQ(m->GetGradeUltimateStrength(column), row.fu);
        EXPECT_NEAR(m->GetEpsilon(&section, false, false), row.epsilon, 1e-4);
        EXPECT_NEAR(m->GetModulusRatio(&section, false), row.ratio, 0.01);
        EXPECT_DOUBLE_EQ(m->GetEta(&section), row.eta);
    }
    EXPECT_TRUE(messages.messages.empty());
}

// EN 1993-1-1 Table 3.1 gives no yield strength above 80 mm, nor above 40 mm for the EN 10219
// grades 23-26: the material answers f_y = 0 (never a thinner plate's value) and warns once per
// calculation, naming the grade and the thickness. Grade 0 takes the user's value at any thickness.
TEST_F(MaterialTest, NoStrengthForThePlateWarnsOnceNamingGradeAndThickness)
{
    const char decimal = KsCountry().GetDecimalChar();
    struct Row {
        const char* name;
        int grade;
        double t;   // mm
        const char* gradeName;
        const char* thickness;   // with '.' for the decimal character
    };
    const Row rows[] = {
        {"S355 above 80 mm", 3, 80.1, "S355", "80.1"},
        {"S235 at 150 mm", 1, 150.0, "S235", "150.0"},
        {"S355 MH/MLH above 40 mm", 24, 50.0, "S355 MH/MLH", "50.0"},
        {"S460 MH/MLH just above 40 mm", 26, 40.1, "S460 MH/MLH", "40.1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        doc.ClearShownWarnings();
        Mat* m = AddMaterialOfGrade(row.grade);
        FakeSection plate = Plate(row.t), thin = Plate(20.0);
        EXPECT_FALSE(m->HasStrengthFor(&plate));
        EXPECT_TRUE(m->HasStrengthFor(&thin));
        EXPECT_DOUBLE_EQ(m->GetYieldStrength(&plate, false), 0.0);
        EXPECT_DOUBLE_EQ(m->GetYieldStrength(&plate, false), 0.0);
        EXPECT_DOUBLE_EQ(m->GetEpsilon(&plate, false, false), 0.0);
        std::string thickness = row.thickness;
        thickness[thickness.find('.')] = decimal;
        ASSERT_EQ(messages.messages.size(), 1u) << "once per calculation";
        EXPECT_EQ(messages.messages[0].text, std::string("Stålsort ") + row.gradeName +
                                                 " har ingen flytegrense i EN 1993-1-1 for godstykkelse " + thickness +
                                                 " mm. Du må bruke Ukjent stålsort for å kunne beregne.");
        EXPECT_TRUE(messages.messages[0].type & KsMb::iconError);
    }

    messages.messages.clear();
    Mat* unknown = AddMaterialOfGrade(0);
    EditFloat(unknown, Mat::fieldFy, 300.0f);
    FakeSection veryThick = Plate(150.0);
    EXPECT_TRUE(unknown->HasStrengthFor(&veryThick));
    EXPECT_DOUBLE_EQ(unknown->GetYieldStrength(&veryThick, false), 300.0);
    EXPECT_NEAR(unknown->GetEpsilon(&veryThick, false, false), 0.8851, 1e-4);   // √(235/300)
    EXPECT_TRUE(messages.messages.empty());
}

// A grade number outside 0-26 (a damaged file; raw stores bypass the limits) is read as "Ukjent".
TEST_F(MaterialTest, GradeOutsideTheTableIsReadAsUserValues)
{
    Mat* m = AddMaterial();
    m->SetFieldFloat(275.0f, Mat::fieldFy);
    m->SetFieldFloat(400.0f, Mat::fieldFu);
    for (int grade : {27, -1, 1000}) {
        SCOPED_TRACE(grade);
        m->SetFieldInt(grade, Mat::fieldGrade);
        FakeSection section = Plate(60.0);
        EXPECT_DOUBLE_EQ(m->GetYieldStrength(&section, false), 275.0);
        EXPECT_DOUBLE_EQ(m->GetGradeYieldStrength(Mat::upTo80), 275.0);
        EXPECT_DOUBLE_EQ(m->GetGradeUltimateStrength(Mat::upTo80), 400.0);
        EXPECT_EQ(Mat::GetGradeNameId(grade), 0);
    }
    EXPECT_EQ(Mat::GetGradeNameId(1), 21273);
    EXPECT_EQ(Mat::GetGradeNameId(26), 21298);
}

// EN 1993-1-1 3.2.6: E = 210000 MPa, ν = 0.3, G = E / (2 (1 + ν)) = 80769 (the standard rounds it
// to 81000). Hand values; tolerance 0.5 MPa (float fields).
TEST_F(MaterialTest, ShearModulusFollowsEAndPoissonsRatio)
{
    Mat* m = AddMaterial();
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldE), 210000.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldPoisson), 0.3f);
    EXPECT_NEAR(m->GetShearModulus(false), 80769.2, 0.5);
    EXPECT_NEAR(m->GetShearModulus(false), 81000.0, 81000.0 * 0.003) << "within the rounding of 3.2.6";

    EditFloat(m, Mat::fieldE, 200000.0f);
    EXPECT_NEAR(m->GetFieldFloat(Mat::fieldG), 76923.1, 0.5);   // 200000 / 2.6
    EditFloat(m, Mat::fieldPoisson, 0.25f);
    EXPECT_NEAR(m->GetFieldFloat(Mat::fieldG), 80000.0, 0.5);   // 200000 / 2.5

    doc.OnEditUndo();
    EXPECT_NEAR(m->GetFieldFloat(Mat::fieldG), 76923.1, 0.5) << "G goes back with its edit";
    doc.OnEditUndo();
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldE), 210000.0f);
    EXPECT_NEAR(m->GetFieldFloat(Mat::fieldG), 80769.2, 0.5);

    // A raw store is no user edit: G stays.
    m->SetFieldFloat(190000.0f, Mat::fieldE);
    EXPECT_NEAR(m->GetFieldFloat(Mat::fieldG), 80769.2, 0.5);
}

// A chosen grade brings all four strengths of EN 1993-1-1 Table 3.1 and resets ρ, ν and α; grade 0
// and raw stores change nothing else; one undo takes the whole edit back.
TEST_F(MaterialTest, GradeEditBringsTheGradesValuesAndUndoesAsOne)
{
    Mat* m = AddMaterial();
    m->SetFieldFloat(7800.0f, Mat::fieldDensity);
    m->SetFieldFloat(0.28f, Mat::fieldPoisson);
    m->SetFieldFloat(1.0e-5f, Mat::fieldExpansion);

    EditInt(m, Mat::fieldGrade, 3);   // S355
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFy), 355.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFu), 510.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFyThick), 335.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFuThick), 470.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldDensity), 7850.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldPoisson), 0.3f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldExpansion), 1.2e-5f);

    doc.OnEditUndo();
    EXPECT_EQ(m->GetFieldInt(Mat::fieldGrade), 1);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFy), 235.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFu), 360.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFyThick), 215.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFuThick), 360.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldDensity), 7800.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldPoisson), 0.28f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldExpansion), 1.0e-5f);
    EXPECT_FALSE(doc.CanUndo());

    EditInt(m, Mat::fieldGrade, 0);
    m->SetFieldInt(8, Mat::fieldGrade);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFy), 235.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldFyThick), 215.0f);
    EXPECT_FLOAT_EQ(m->GetFieldFloat(Mat::fieldDensity), 7800.0f);
}

// EN 1993-1-2 Table 3.1 (carbon steel) at tabulated temperatures and, by 3.2.1, linearly between
// them; no reduction below 100 °C, none left above 1199 °C. Tolerance 1e-9.
TEST_F(MaterialTest, FireReductionFactorsFollowTable31OfEN1993_1_2)
{
    struct Row {
        const char* name;
        double theta;
        double ky, kp, kE;
    };
    const Row rows[] = {
        {"20 °C", 20, 1.000, 1.000, 1.000},
        {"99.9 °C, just below 100", 99.9, 1.000, 1.000, 1.000},
        {"100 °C", 100, 1.000, 1.000, 1.000},
        {"150 °C, k_E halfway between 100 and 200", 150, 1.000, 0.9035, 0.950},
        {"200 °C", 200, 1.000, 0.807, 0.900},
        {"300 °C", 300, 1.000, 0.613, 0.800},
        {"400 °C", 400, 1.000, 0.420, 0.700},
        {"500 °C", 500, 0.780, 0.360, 0.600},
        {"550 °C, between 500 and 600", 550, 0.625, 0.270, 0.455},
        {"550.5 °C, a fraction of a degree counts", 550.5, 0.62345, 0.2691, 0.45355},
        {"600 °C", 600, 0.470, 0.180, 0.310},
        {"700 °C", 700, 0.230, 0.075, 0.130},
        {"800 °C", 800, 0.110, 0.050, 0.090},
        {"900 °C", 900, 0.060, 0.0375, 0.0675},
        {"1000 °C", 1000, 0.040, 0.0250, 0.0450},
        {"1100 °C", 1100, 0.020, 0.0125, 0.0225},
        {"1150 °C", 1150, 0.010, 0.00625, 0.01125},
        {"1199.5 °C, above 1199", 1199.5, 0.0, 0.0, 0.0},
        {"1200 °C", 1200, 0.0, 0.0, 0.0},
        {"1500 °C", 1500, 0.0, 0.0, 0.0},
        {"not a number", std::nan(""), 0.0, 0.0, 0.0},
    };
    Mat* m = AddMaterial();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m->SetFireTemperature(row.theta);
        EXPECT_NEAR(m->GetYieldReduction(), row.ky, 1e-9);
        EXPECT_NEAR(m->GetProportionalLimitReduction(), row.kp, 1e-9);
        EXPECT_NEAR(m->GetModulusReduction(), row.kE, 1e-9);
    }
    m->ResetTemperature();
    EXPECT_DOUBLE_EQ(m->GetTemperature(), 20.0);
    EXPECT_FALSE(m->IsFireActive());
    EXPECT_DOUBLE_EQ(m->GetFireReductionFactor(600.0, Mat::fireYield), 1.0) << "no reduction outside fire";
}

// S355, t = 20 mm at 600 °C (EN 1993-1-2 Table 3.1: k_y = 0.47, k_E = 0.31), by hand:
// f_y,θ = 166.85, f_u,θ = 510 · 0.47 = 239.7, E_θ = 65100, G_θ = 80769.2 · 0.31 = 25038.5, E_θ/f_y,θ = 390.17.
// γM,fi replaces γM0 and γM1 in fire (EN 1993-1-2 2.3); χ_LT is not modified in fire.
TEST_F(MaterialTest, FireReducesStrengthAndStiffnessAndTakesGammaMfi)
{
    Mat* m = AddMaterialOfGrade(3);
    m->SetNationalAnnex(CStalNasjonalDefault::annexNorwegian, 0);
    m->SetFieldFloat(1.15f, Mat::fieldGammaM1);
    FakeSection section = Plate(20.0);

    m->SetFireTemperature(600.0);
    EXPECT_NEAR(m->GetYieldStrength(&section, true), 166.85, 1e-9);
    EXPECT_DOUBLE_EQ(m->GetYieldStrength(&section, false), 355.0);
    EXPECT_NEAR(m->GetGradeUltimateStrength(Mat::upTo40), 239.7, 1e-9);
    EXPECT_NEAR(m->GetElasticModulus(true), 65100.0, 1e-6);
    EXPECT_NEAR(m->GetModulus(), 65100.0, 1e-6);
    EXPECT_NEAR(m->GetShearModulus(true), 25038.5, 0.2);
    EXPECT_NEAR(m->GetModulusRatio(&section, true), 390.17, 0.01);
    EXPECT_DOUBLE_EQ(m->GetMaterialFactor(true, Mat::factorM0), 1.0);
    EXPECT_DOUBLE_EQ(m->GetMaterialFactor(true, Mat::factorM1), 1.0);
    EXPECT_NEAR(m->GetMaterialFactor(false, Mat::factorM1), 1.15, 1e-6);
    EXPECT_DOUBLE_EQ(m->GetLTModificationFactor(0.6, 0.2), 1.0);

    m->ResetTemperature();
    EXPECT_DOUBLE_EQ(m->GetYieldStrength(&section, true), 355.0);
    EXPECT_DOUBLE_EQ(m->GetElasticModulus(true), 210000.0);
    EXPECT_NEAR(m->GetMaterialFactor(true, Mat::factorM0), 1.05, 1e-6) << "γM0 of the Norwegian annex";
    EXPECT_NEAR(m->GetMaterialFactor(true, Mat::factorM1), 1.15, 1e-6);
    EXPECT_NEAR(m->GetLTModificationFactor(0.6, 0.2), 0.944, 1e-12);   // 1 − 0.2 · (1 − 2 · 0.36)
}

// EN 1993-1-2 4.2.2: in fire ε = 0.85 √(235/f_y) with f_y at 20 °C, whatever the
// temperature, also at 20 °C. Hand values, tolerance 1e-4.
TEST_F(MaterialTest, EpsilonInFireUsesTheYieldStrengthAt20Degrees)
{
    struct Row {
        const char* name;
        int grade;
        double t;        // mm
        double theta;    // °C; below 0: no fire combination
        bool fire, reduce;
        double epsilon;
    };
    const Row rows[] = {
        {"S355 at 600 °C, reduced", 3, 20, 600, true, true, 0.6916},
        {"S355 at 600 °C, not reduced", 3, 20, 600, true, false, 0.6916},
        {"S355 fire combination at 20 °C", 3, 20, 20, true, true, 0.6916},
        {"S355 at 600 °C, ε asked without fire", 3, 20, 600, false, true, 0.8136},
        {"S355 outside fire, fire asked", 3, 20, -1, true, true, 0.8136},
        {"S235 at 500 °C", 1, 20, 500, true, true, 0.8500},
        {"S355, t = 50 mm at 700 °C", 3, 50, 700, true, true, 0.7119},
        {"S355 at 1200 °C: nothing of f_y left, ε still from 20 °C", 3, 20, 1200, true, true, 0.6916},
        {"S355 MH/MLH, t = 50 mm: no strength, no ε", 24, 50, 600, true, true, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Mat* m = AddMaterialOfGrade(row.grade);
        if (row.theta >= 0)
            m->SetFireTemperature(row.theta);
        FakeSection section = Plate(row.t);
        EXPECT_NEAR(m->GetEpsilon(&section, row.fire, row.reduce), row.epsilon, 1e-4);
    }
}

// The bound λ̄ ≤ 1.1 carried to temperature with λ̄_θ = λ̄ √(k_y,θ / k_E,θ) (EN 1993-1-2 4.2.3.2):
// at 600 °C 1.1 √(0.47 / 0.31) = 1.3544; 1.1 outside fire; a number, not NaN, once k_E is 0.
// Tolerance 1e-4.
TEST_F(MaterialTest, FireSlendernessLimit)
{
    Mat* m = AddMaterial();
    EXPECT_NEAR(m->GetFireSlendernessLimit(), 1.1, 1e-12);
    m->SetFireTemperature(600.0);
    EXPECT_NEAR(m->GetFireSlendernessLimit(), 1.3544, 1e-4);
    m->SetFireTemperature(1200.0);
    EXPECT_DOUBLE_EQ(m->GetFireSlendernessLimit(), 0.0);
}

// The plain material (no national set): ε_θ = √(k_E,θ · 235 / (k_y,θ · f_y)); at 500 °C for S235
// √(0.60 / 0.78) = 0.8771 (hand, 1e-4). Its only fire factor is 1.0.
TEST_F(MaterialTest, PlainMaterialScalesEpsilonByTheStiffnessAndStrengthReductions)
{
    auto* m = new CStaalMatKsRec;
    root->m_materials.AddTail(m);
    FakeSection section = Plate(20.0);
    EXPECT_NEAR(m->GetEpsilon(&section, true, true), 1.0, 1e-12);
    m->SetFireTemperature(500.0);
    EXPECT_NEAR(m->GetEpsilon(&section, true, true), 0.8771, 1e-4);
    EXPECT_NEAR(m->GetEpsilon(&section, true, false), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(m->GetMaterialFactor(true, CStaalMatKsRec::factorM1), 1.0);
    EXPECT_NEAR(m->GetMaterialFactor(false, CStaalMatKsRec::factorM1), 1.1, 1e-6) << "field 4";
}

namespace {
// A document of the test program on disk.
class MaterialFileTest : public MaterialTest {
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        char pattern[] = "/tmp/ks-steel-matfile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        saved = KsProgramInfo::Running();
        KsProgramInfo::Running().moduleId = 23;
        KsProgramInfo::Running().version = 623;
        KsProgramInfo::Running().acceptsModule = nullptr;
    }
    void TearDown() override
    {
        KsProgramInfo::Running() = saved;
        std::filesystem::remove_all(dir);
        MaterialTest::TearDown();
    }

    static std::unique_ptr<CMatTestDocument> EmptyDocument()
    {
        auto d = std::make_unique<CMatTestDocument>();
        auto* r = new CMatTestRoot;
        d->SetRootRecord(r);
        r->CreateSubLists();
        return d;
    }
    static Mat* AddMaterialTo(CTovDocument& d)
    {
        auto& list = static_cast<CMatTestRoot*>(d.GetRootRecord())->m_materials;
        return static_cast<Mat*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
    }
    static Mat* MaterialOf(CTovDocument& d)
    {
        return static_cast<Mat*>(static_cast<CMatTestRoot*>(d.GetRootRecord())->m_materials.GetRecord(0));
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
    KsProgramInfo saved;
};

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}

// The national set is not stored: after loading it is rebuilt from field 8; G is read, not
// recomputed; the temperature and the fire flag stay in memory.
TEST_F(MaterialFileTest, SavedMaterialReadsBackWithItsNationalSetAndWithoutFire)
{
    auto original = EmptyDocument();
    ASSERT_TRUE(original->OnNewDocument());
    Mat* m = AddMaterialTo(*original);
    m->SetNationalAnnex(CStalNasjonalDefault::annexNorwegian, 0);
    m->SetFieldInt(3, Mat::fieldGrade);
    m->SetFieldFloat(81000.0f, Mat::fieldG);
    m->SetFireTemperature(600.0);
    ASSERT_TRUE(original->OnSaveDocument(Path("a.ksn")));

    auto copy = EmptyDocument();
    ASSERT_TRUE(copy->OnOpenDocument(Path("a.ksn")));
    Mat* read = MaterialOf(*copy);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(m, -1));
    EXPECT_FLOAT_EQ(read->GetFieldFloat(Mat::fieldG), 81000.0f);
    ASSERT_NE(read->GetNationalSet(), nullptr);
    EXPECT_TRUE(read->GetNationalSet()->IsKindOf(KS_RUNTIME_CLASS(CStalNasjonalNorwegian)));
    EXPECT_EQ(read->GetNationalSet()->GetMaterial(), read);
    EXPECT_NEAR(read->GetGammaM1(), 1.05, 1e-12);
    EXPECT_FALSE(read->IsFireActive());
    EXPECT_DOUBLE_EQ(read->GetTemperature(), 20.0);
}

// A file before version 613 has neither grade nor f_u: the record reads without them, takes
// grade 0 and keeps the strength of the file.
TEST_F(MaterialFileTest, FileBeforeVersion613HasNoGradeAndKeepsItsStrength)
{
    constexpr float markFu = 123.456f;
    constexpr std::int32_t markGrade = 0x5A5A5A5A;
    auto original = EmptyDocument();
    ASSERT_TRUE(original->OnNewDocument());
    Mat* m = AddMaterialTo(*original);
    m->SetFieldFloat(300.0f, Mat::fieldFy);
    m->SetFieldFloat(markFu, Mat::fieldFu);
    m->SetFieldInt(markGrade, Mat::fieldGrade);
    ASSERT_TRUE(original->OnSaveDocument(Path("new.ksn")));

    // The old form: version 612 in the header, and the two fields (f_u, then the grade, in the
    // file's field order) taken out.
    std::string bytes = KsFiles::ReadAll(Path("new.ksn"));
    char pair[8];
    std::memcpy(pair, &markFu, 4);
    std::memcpy(pair + 4, &markGrade, 4);
    std::size_t at = bytes.find(std::string(pair, 8));
    ASSERT_NE(at, std::string::npos);
    bytes.erase(at, 8);
    std::int32_t version = 612 + CKsDocument::versionOffset;
    std::memcpy(bytes.data(), &version, 4);
    WriteBytes(Path("old.ksn"), bytes);

    auto copy = EmptyDocument();
    ASSERT_TRUE(copy->OnOpenDocument(Path("old.ksn")));
    Mat* read = MaterialOf(*copy);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetFieldInt(Mat::fieldGrade), 0);
    EXPECT_FLOAT_EQ(read->GetFieldFloat(Mat::fieldFu), 360.0f) << "the field's default";
    FakeSection thick = Plate(60.0);
    EXPECT_DOUBLE_EQ(read->GetYieldStrength(&thick, false), 300.0);
    EXPECT_TRUE(messages.messages.empty());
}
