// The check records: capacity records and their results, stress points and their derived and
// extreme values, the member capacity record's ψ and moment factors, the display of values that
// do not apply and the fields of older files.

#include "SectionFixture.h"

#include "KsArchive.h"
#include "KsGlobals.h"
#include "KsUndo.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

using namespace sectiontest;

namespace {
constexpr float largest = std::numeric_limits<float>::max();
constexpr int kWrite = 27446;   // undo action "Skrive data"

class CheckResultTest : public SectionTest {
protected:
    // A Eurocode section result with four stress points holding the given components.
    struct Components {
        float sigmaN, sigmaMy, sigmaMz, tauVy, tauVz, tauT, exactVy, exactVz;
    };
    CKsRecordList* Points(std::initializer_list<Components> values)
    {
        CSecSection* section = design->AddSection();
        auto* capacity = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)));
        CKsRecordList* points = capacity->GetResult()->GetStressPoints();
        EXPECT_TRUE(CreateStressPointRecords(points, static_cast<int>(values.size())));
        int i = 0;
        for (const Components& c : values) {
            const float all[] = {c.sigmaN, c.sigmaMy, c.sigmaMz, c.tauVy, c.tauVz, c.tauT, c.exactVy, c.exactVz};
            for (int field = 1; field <= 8; ++field)
                EXPECT_TRUE(SetStressPointValue(points, all[field - 1], i, field));
            ++i;
        }
        return points;
    }
};

// A field range of one type, as the record tables give them.
struct Fields {
    int first, last;
    int type;
};
constexpr int R = ksTypeRecord, I = ksTypeInt, B = ksTypeBool, F = ksTypeFloat, T = ksTypeText;
}

TEST_F(CheckResultTest, CapacityRecordsMakeLinkAndRemoveTheirResults)
{
    CSecSection* section = design->AddSection();
    CSecMember* member = design->AddMember();
    struct Row {
        const char* name;
        CKsRecordList* capacities;
        CKsRecordList* results;
        const KsRuntimeClass* resultClass;
    };
    const Row rows[] = {
        {"section: list 782", &section->capacities, &section->results, KS_RUNTIME_CLASS(CStalKapTverrResultEuro)},
        {"member: list 783", &member->capacities, &member->results, KS_RUNTIME_CLASS(CStalKapStavResultEuro)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsRecord* first = CKsRecordList::GetAt(row.capacities->AddTail(nullptr));
        CKsRecord* second = CKsRecordList::GetAt(row.capacities->AddTail(nullptr));
        ASSERT_EQ(row.results->GetCount(), 2);
        for (CKsRecord* capacity : {first, second}) {
            CKsRecord* result = capacity->GetFieldRecord(2);
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->GetRuntimeClass(), row.resultClass);
            EXPECT_EQ(result->GetFieldRecord(0), capacity);
        }
        CKsRecord* secondResult = second->GetFieldRecord(2);

        // Removing a capacity record removes its result; undo brings both back, linked.
        ASSERT_TRUE(designDoc.GetUndoList()->BeginAction(kWrite));
        row.capacities->RemoveAtIndex(0);
        designDoc.GetUndoList()->EndAction();
        ASSERT_EQ(row.results->GetCount(), 1);
        EXPECT_EQ(row.results->GetRecord(0), secondResult);
        designDoc.OnEditUndo();
        ASSERT_EQ(row.capacities->GetCount(), 2);
        ASSERT_EQ(row.results->GetCount(), 2);
        CKsRecord* back = row.capacities->GetRecord(0);
        ASSERT_NE(back->GetFieldRecord(2), nullptr);
        EXPECT_EQ(back->GetFieldRecord(2)->GetFieldRecord(0), back);

        // Undoing the insertion of a capacity record takes its result too; redo brings both.
        ASSERT_TRUE(designDoc.GetUndoList()->BeginAction(kWrite));
        row.capacities->AddTail(nullptr);
        designDoc.GetUndoList()->EndAction();
        ASSERT_EQ(row.results->GetCount(), 3);
        designDoc.OnEditUndo();
        EXPECT_EQ(row.capacities->GetCount(), 2);
        EXPECT_EQ(row.results->GetCount(), 2);
        designDoc.OnEditRedo();
        ASSERT_EQ(row.capacities->GetCount(), 3);
        ASSERT_EQ(row.results->GetCount(), 3);
        CKsRecord* redone = row.capacities->GetRecord(2);
        ASSERT_NE(redone->GetFieldRecord(2), nullptr);
        EXPECT_EQ(redone->GetFieldRecord(2)->GetFieldRecord(0), redone);
        row.capacities->RemoveAtIndex(2);
        ASSERT_EQ(row.results->GetCount(), 2);

        // Records that arrive from a file bring their results with them.
        {
            KsOperationModeScope reading(ksModeReading);
            row.capacities->AddTail(nullptr);
        }
        EXPECT_EQ(row.results->GetCount(), 2);
        EXPECT_EQ(row.capacities->GetRecord(2)->GetFieldRecord(2), nullptr);
    }
}

// A stored index of a result's capacity record, or of a capacity record's result, resolves
// through the owner's lists.
TEST_F(CheckResultTest, StoredIndexesResolveThroughTheOwnersLists)
{
    CSecSection* section = design->AddSection();
    CSecMember* member = design->AddMember();
    for (CKsRecordList* capacities : {&section->capacities, &member->capacities}) {
        capacities->AddTail(nullptr);
        capacities->AddTail(nullptr);
    }
    struct Row {
        const char* name;
        CKsRecord* from;
        int field;
        int index;
        CKsRecord* expected;
    };
    const Row rows[] = {
        {"section result to capacity", section->results.GetRecord(0), 0, 1, section->capacities.GetRecord(1)},
        {"member result to capacity", member->results.GetRecord(1), 0, 0, member->capacities.GetRecord(0)},
        {"section capacity to result", section->capacities.GetRecord(0), 2, 1, section->results.GetRecord(1)},
        {"member capacity to result", member->capacities.GetRecord(1), 2, 0, member->results.GetRecord(0)},
        {"index beyond the list", section->results.GetRecord(0), 0, 5, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.from->GetReferencedRecord(row.field, row.index), row.expected);
    }

    // The member result's combination is its capacity record's.
    auto* capacity = static_cast<CStaalKapStavRec*>(member->capacities.GetRecord(0));
    capacity->SetFieldRecord(section, CStaalKapStavRec::fieldCombination);
    EXPECT_EQ(capacity->GetResult()->GetCombination(), section);
    EXPECT_EQ(static_cast<CStalKapStavResult*>(member->results.GetRecord(1))->GetCombination(), nullptr);
}

// The field tables follow the record tables of the checks, parent fields first.
TEST(CheckRecordFields, TablesFollowTheRecordLayouts)
{
    struct Row {
        const char* name;
        std::unique_ptr<CKsRecord> record;
        std::vector<Fields> fields;
    };
    Row rows[] = {
        {"section capacity", std::make_unique<CStaalKapSnittRec>(), {{0, 0, R}, {1, 1, I}, {2, 2, R}, {3, 8, F}, {9, 9, R}}},
        {"member capacity", std::make_unique<CStaalKapStavRec>(), {{0, 0, R}, {1, 1, I}, {2, 2, R}, {3, 8, F}}},
        {"Eurocode member capacity", std::make_unique<CStaalKapStavEuroRec>(),
         {{0, 0, R}, {1, 1, I}, {2, 2, R}, {3, 16, F}, {17, 17, I}, {18, 21, F}}},
        {"section result", std::make_unique<CStalKapTverrResult>(),
         {{0, 0, R}, {1, 1, I}, {2, 7, F}, {8, 8, I}, {9, 25, F}, {26, 26, I}, {27, 30, F}}},
        {"Eurocode section result", std::make_unique<CStalKapTverrResultEuro>(),
         {{0, 0, R}, {1, 1, I}, {2, 7, F}, {8, 8, I}, {9, 25, F}, {26, 26, I}, {27, 32, F}, {33, 33, B},
          {34, 47, F}, {48, 49, B}, {50, 51, F}, {52, 52, I}}},
        {"member result", std::make_unique<CStalKapStavResult>(),
         {{0, 0, R}, {1, 3, I}, {4, 32, F}, {33, 33, T}, {34, 34, I}, {35, 37, F}, {38, 38, I}, {39, 39, F}}},
        {"Eurocode member result", std::make_unique<CStalKapStavResultEuro>(),
         {{0, 0, R}, {1, 3, I}, {4, 32, F}, {33, 33, T}, {34, 34, I}, {35, 37, F}, {38, 38, I}, {39, 41, F},
          {42, 42, B}, {43, 44, F}, {45, 45, B}, {46, 47, F}, {48, 48, I}, {49, 49, B}, {50, 50, F}, {51, 51, B},
          {52, 52, F}, {53, 53, B}, {54, 58, F}, {59, 59, B}, {60, 61, F}, {62, 62, I}, {63, 72, F}}},
        {"stress point", std::make_unique<CHjorneSpenning>(), {{0, 0, I}, {1, 6, F}}},
        {"Eurocode stress point", std::make_unique<CHjorneSpennEuro>(), {{0, 0, I}, {1, 8, F}}},
        {"concentrated load", std::make_unique<CStalKonsentrertLast>(), {{0, 2, B}, {3, 6, F}}},
        {"concentrated force", std::make_unique<CStalKonsentrertKraft>(), {{0, 0, R}, {1, 11, F}}},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::uint16_t> ids;
        for (const Fields& f : row.fields)
            for (int id = f.first; id <= f.last; ++id) {
                ids.push_back(static_cast<std::uint16_t>(id));
                EXPECT_EQ(row.record->GetFieldType(id), f.type) << "field " << id;
            }
        EXPECT_EQ(row.record->GetRecordInfo()->GetFieldIds(), ids);
    }

    // Defaults and limits of the member capacity record.
    CStaalKapStavEuroRec capacity;
    struct Limit {
        int field;
        float def, lower, upper;
    };
    const Limit limits[] = {
        {CStaalKapStavRec::fieldC1, 1, 0.01f, 5},  {CStaalKapStavRec::fieldC2, 1, 0, 5},
        {CStaalKapStavRec::fieldC3, 1, 0, 5},      {CStaalKapStavRec::fieldZg, 0, -1000, 1000},
        {CStaalKapStavEuroRec::fieldPsiY, 1, -1, 1}, {CStaalKapStavEuroRec::fieldKc, 1, 0.6f, 1},
        {CStaalKapStavEuroRec::fieldCmy, 1, 0, 2}, {CStaalKapStavEuroRec::fieldCmz, 1, 0, 2},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.field);
        CKsColInfo* info = capacity.GetColInfo(l.field);
        EXPECT_FLOAT_EQ(info->GetEffFloatDefault(), l.def);
        EXPECT_FLOAT_EQ(info->GetEffFloatLower(), l.lower);
        EXPECT_FLOAT_EQ(info->GetEffFloatUpper(), l.upper);
    }
    EXPECT_FLOAT_EQ(capacity.GetColInfo(CStaalKapStavRec::fieldBetaMy)->GetEffFloatDefault(), 1);
    CKsColInfo* method = capacity.GetColInfo(CStaalKapStavEuroRec::fieldMethod);
    EXPECT_EQ(method->GetEffIntDefault(), 2);
    EXPECT_EQ(method->GetEffIntLower(), 0);
    EXPECT_EQ(method->GetEffIntUpper(), 2);
}

// One point with σN = −5, σMy = −30, σMz = −15, τVy = 0.5, τVz = 1.5, τT = 0.2 and elastic
// τVy = 0.8, τVz = 2.4 MPa: σ = −50, N + My = −35, N + Mz = −20; mean shear 0.2 + √2.5 = 1.781139,
// elastic shear 0.2 + √6.4 = 2.729822; comparison √(σ² + 3τ²) = 50.095083 with the mean shear and
// 50.223060 with the elastic shear. Tolerance 1e-4 MPa.
TEST_F(CheckResultTest, StressPointDerivedValues)
{
    CKsRecordList* points = Points({{-5, -30, -15, 0.5f, 1.5f, 0.2f, 0.8f, 2.4f}});
    auto* euro = dynamic_cast<CHjorneSpennEuro*>(points->GetRecord(0));
    ASSERT_NE(euro, nullptr);
    EXPECT_NEAR(euro->GetNormalStress(), -50, 1e-4);
    EXPECT_NEAR(euro->GetNormalStressNMy(), -35, 1e-4);
    EXPECT_NEAR(euro->GetNormalStressNMz(), -20, 1e-4);
    EXPECT_NEAR(euro->GetMeanShearStress(), 1.781139, 1e-4);
    EXPECT_NEAR(euro->GetShearStress(), 2.729822, 1e-4);
    EXPECT_NEAR(euro->GetComparisonStress(), 50.223060, 1e-4);
    EXPECT_NEAR(GetMaxShearStress(points, 1), 1.781139, 1e-4);
    EXPECT_NEAR(GetMaxComparisonStress(points, 1), 50.223060, 1e-4);

    CHjorneSpenning base;
    const float values[] = {-5, -30, -15, 0.5f, 1.5f, 0.2f};
    for (int field = 1; field <= 6; ++field)
        base.SetFieldFloat(values[field - 1], field);
    EXPECT_NEAR(base.GetShearStress(), 1.781139, 1e-4);
    EXPECT_NEAR(base.GetComparisonStress(), 50.095083, 1e-4);

    EXPECT_NEAR(GetNormalStressPart(points, 0, 1), -5, 1e-6);
    EXPECT_NEAR(GetNormalStressPart(points, 0, 2), -30, 1e-6);
    EXPECT_NEAR(GetNormalStressPart(points, 0, 3), -15, 1e-6);
    EXPECT_NEAR(GetNormalStressPart(points, 0, 0), -50, 1e-4);
    // Points and components that are not there.
    EXPECT_EQ(GetStressPointValue(points, 1, 1), 0);
    EXPECT_EQ(GetStressPointValue(points, -1, 1), 0);
    EXPECT_FALSE(SetStressPointValue(points, 1, 1, 1));
    EXPECT_FALSE(SetStressPointValue(points, 1, 0, 9));
    EXPECT_FALSE(SetStressPointValue(nullptr, 1, 0, 1));
    EXPECT_EQ(GetStressPointValue(points, 0, 9), 0);
}

TEST_F(CheckResultTest, ExtremesOverTheStressPoints)
{
    // σ = −50, −20, 40, 10; N + My = −35, −35, 25, 25; N + Mz = −20, 10, 10, −20.
    CKsRecordList* points = Points({
        {-5, -30, -15, 0.5f, -1.5f, 0, 0.6f, 2.0f},
        {-5, -30, 15, 0.5f, 1.5f, 0, 0.6f, 2.0f},
        {-5, 30, 15, -0.7f, 1.5f, 0, 0.6f, 2.0f},
        {-5, 30, -15, 0.5f, 1.0f, 0.3f, 0.6f, 2.0f},
    });
    struct Row {
        const char* name;
        float value, expected;
    };
    const Row rows[] = {
        {"largest σ", GetMaxStressPointValue(points, 4), 40},
        {"largest σ of the first two points", GetMaxStressPointValue(points, 2), -20},
        {"smallest σ", GetMinStressPointValue(points, 4), -50},
        {"smallest σ, no point", GetMinStressPointValue(points, 0), largest},
        {"largest σ, no point", GetMaxStressPointValue(points, 0), -largest},
        {"count beyond the list", GetMaxStressPointValue(points, 10), 40},
        {"smallest N + My", GetMinCombinedStressY(points), -35},
        {"smallest N + Mz", GetMinCombinedStressZ(points), -20},
        {"largest |τVz|", GetMaxAbsComponent(points, 4, CHjorneSpenning::fieldTauVz), 1.5f},
        {"largest |τVy|", GetMaxAbsComponent(points, 4, CHjorneSpenning::fieldTauVy), 0.7f},
        // √(0.7² + 1.5²) = 1.655295 at point 2 (point 3: 0.3 + √(0.5² + 1.0²) = 1.418034).
        {"largest mean shear", GetMaxShearStress(points, 4), 1.655295f},
        // √(50² + 3(0.6² + 2²)) at point 0: 50.130629.
        {"largest comparison stress", GetMaxComparisonStress(points, 4), 50.130629f},
        {"empty list, largest |component|", GetMaxAbsComponent(nullptr, 4, 1), 0},
        {"empty list, smallest N + My", GetMinCombinedStressY(nullptr), largest},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.value, row.expected, std::fabs(row.expected) * 1e-6f + 1e-4f);
    }
}

// The stress ratio: over the points where σN + σM < 0, the largest (σN + σM)/σM, at most 1.
TEST_F(CheckResultTest, StressRatioOfTheCompressedPoints)
{
    struct Row {
        const char* name;
        float n, top, bottom;   // σN and σMy at a top and a bottom point
        float expected;
    };
    const Row rows[] = {
        {"pure bending: 1", 0, -30, 30, 1},
        {"tension reduces it: −20/−30", 10, -30, 30, 0.666667f},
        {"compression is capped at 1", -10, -30, 30, 1},
        {"no compressed point: 0", 40, -30, 30, 0},
        {"pure compression has no moment part: 0", -10, 0, 0, 0},
        {"compression beyond the moment is capped at 1", -35, -30, 30, 1},
        {"moment-free point passed over, the other −28/2", -30, 0, 2, -14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsRecordList* points = Points({{row.n, row.top, row.top, 0, 0, 0, 0, 0},
                                        {row.n, row.bottom, row.bottom, 0, 0, 0, 0, 0}});
        EXPECT_NEAR(GetStressRatioY(points), row.expected, 1e-5);
        EXPECT_NEAR(GetStressRatioZ(points), row.expected, 1e-5);
    }
    EXPECT_EQ(GetStressRatioY(nullptr), 0);
}

TEST_F(CheckResultTest, PsiAndMomentFactorsOfTheMemberCapacityRecord)
{
    CSecMember* member = design->AddMember();
    auto* capacity = static_cast<CStaalKapStavEuroRec*>(CKsRecordList::GetAt(member->capacities.AddTail(nullptr)));
    struct Row {
        const char* name;
        float a, b, psi;
    };
    const Row rows[] = {
        {"smaller over larger", 10, 5, 0.5f},
        {"either order", 5, 10, 0.5f},
        {"opposite signs", 10, -5, -0.5f},
        {"sign of the smaller", -10, 5, -0.5f},
        {"both zero: 1", 0, 0, 1},
        {"both below 1e-19: 1", 1e-20f, -1e-20f, 1},
        {"one zero end: 0", 0, 10, 0},
        {"equal: 1", -8, -8, 1},
        {"equal and opposite: −1", 7, -7, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        capacity->SetFieldFloat(0.25f, CStaalKapStavEuroRec::fieldPsiY);
        EXPECT_FLOAT_EQ(capacity->GetPsi(row.a, row.b, 0, false), row.psi);
        EXPECT_EQ(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldPsiY), 0.25f);
        EXPECT_FLOAT_EQ(capacity->GetPsi(row.a, row.b, 0, true), row.psi);
        EXPECT_FLOAT_EQ(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldPsiY), row.psi);
    }

    // A user edit of an end moment recomputes ψ_y; a store by the checks does not.
    capacity->SetFieldFloat(40, CStaalKapStavEuroRec::fieldMyEnd1);
    capacity->SetFieldFloat(-10, CStaalKapStavEuroRec::fieldMyEnd2);
    capacity->SetFieldFloat(1, CStaalKapStavEuroRec::fieldPsiY);
    capacity->ChangeFieldFloat(-20, 0, nullptr, CStaalKapStavEuroRec::fieldMyEnd2);
    EXPECT_FLOAT_EQ(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldPsiY), 1);
    capacity->ChangeFieldFloat(-20, KsChange::checkBefore | KsChange::checkAfter, nullptr,
                               CStaalKapStavEuroRec::fieldMyEnd2);
    EXPECT_FLOAT_EQ(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldPsiY), -0.5f);
    capacity->ChangeFieldFloat(80, KsChange::checkAfter, nullptr, CStaalKapStavEuroRec::fieldMyEnd1);
    EXPECT_FLOAT_EQ(capacity->GetFieldFloat(CStaalKapStavEuroRec::fieldPsiY), -0.25f);

    // β_M in fire, C_m otherwise; the base record always answers β_M.
    capacity->SetBetaMy(1.1f);
    capacity->SetBetaMz(1.2f);
    capacity->SetFieldFloat(0.6f, CStaalKapStavEuroRec::fieldCmy);
    capacity->SetFieldFloat(0.7f, CStaalKapStavEuroRec::fieldCmz);
    EXPECT_FLOAT_EQ(capacity->GetMomentFactorY(true), 1.1f);
    EXPECT_FLOAT_EQ(capacity->GetMomentFactorZ(true), 1.2f);
    EXPECT_FLOAT_EQ(capacity->GetMomentFactorY(false), 0.6f);
    EXPECT_FLOAT_EQ(capacity->GetMomentFactorZ(false), 0.7f);
    CStaalKapStavRec plain;
    plain.SetBetaMy(1.3f);
    EXPECT_FLOAT_EQ(plain.GetMomentFactorY(false), 1.3f);
}

TEST_F(CheckResultTest, ValuesThatDoNotApplyShowIkkeAktuelt)
{
    CSecSection* section = design->AddSection();
    CSecMember* member = design->AddMember();
    auto* sectionResult = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)))
                              ->GetResult();
    auto* memberResult = static_cast<CStaalKapStavRec*>(CKsRecordList::GetAt(member->capacities.AddTail(nullptr)))
                             ->GetResult();
    std::string text;
    struct Row {
        const char* name;
        CKsRecord* record;
        int field;
        float value;
        const char* expected;
    };
    const Row rows[] = {
        {"section utilisation", sectionResult, CStalKapTverrResult::fieldUNy, largest, "Ikke aktuelt"},
        {"negative largest", sectionResult, CStalKapTverrResultEuro::fieldMyRd, -largest, "Ikke aktuelt"},
        {"a value", sectionResult, CStalKapTverrResult::fieldUNy, 0.5f, "0,500000"},
        {"member expression", memberResult, CStalKapStavResult::fieldMaxExpressionY, largest, "Ikke aktuelt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.record->SetFieldFloat(row.value, row.field);
        row.record->FormatField(text, row.field, 0, 0);
        EXPECT_EQ(text, row.expected);
    }
    // Outside a fire combination the critical temperature does not apply from the start.
    EXPECT_EQ(memberResult->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature), largest);
    memberResult->FormatField(text, CStalKapStavResult::fieldCriticalTemperature, 0, 0);
    EXPECT_EQ(text, "Ikke aktuelt");
}

TEST(CheckRecordVersions, OlderFilesLackTheLaterFields)
{
    struct Row {
        const char* name;
        std::unique_ptr<CKsRecord> record;
        int version;
        std::set<int> missing;
    };
    Row rows[] = {
        {"section capacity 615", std::make_unique<CStaalKapSnittRec>(), 615, {8}},
        {"section capacity 616", std::make_unique<CStaalKapSnittRec>(), 616, {}},
        {"section result 611", std::make_unique<CStalKapTverrResultEuro>(), 611,
         {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        {"section result 612", std::make_unique<CStalKapTverrResult>(), 612, {30}},
        {"section result 616", std::make_unique<CStalKapTverrResult>(), 616, {}},
        {"member result 611", std::make_unique<CStalKapStavResultEuro>(), 611, {34, 35, 36, 37, 38, 39}},
        {"member result 612", std::make_unique<CStalKapStavResult>(), 612, {39}},
        {"member result 613", std::make_unique<CStalKapStavResult>(), 613, {}},
        {"stress point 615", std::make_unique<CHjorneSpennEuro>(), 615, {6}},
        {"stress point 623", std::make_unique<CHjorneSpenning>(), 623, {}},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTovDocument doc;
        doc.SetFileVersion(row.version);
        row.record->SetDocument(&doc);
        int flags = 0;
        EXPECT_TRUE(row.record->CheckVersion(flags));
        EXPECT_EQ((flags & KsLoad::fieldByField) != 0, !row.missing.empty());
        for (std::uint16_t id : row.record->GetRecordInfo()->GetFieldIds())
            EXPECT_EQ(row.record->IsFieldStored(id), !row.missing.count(id)) << "field " << id;
        row.record->SetDocument(nullptr);
    }
    // A file of a newer program is refused.
    CTovDocument newer;
    newer.SetFileVersion(KsProgramInfo::Running().version + 1);
    CStalKapTverrResult result;
    result.SetDocument(&newer);
    int flags = 0;
    EXPECT_FALSE(result.CheckVersion(flags));
    result.SetDocument(nullptr);
}

// A section result written by a version 611 program has no fields 21 to 30: read from such a
// file it shows no effective section, and the fields after them still read right.
TEST(CheckRecordVersions, Version611SectionResultReadsWithoutTheEffectiveSection)
{
    const std::int32_t flangeCode = 0x5A5A1234;   // an int no float of the test spells
    std::string bytes;
    {
        CTovDocument doc;
        doc.SetFileVersion(KsProgramInfo::Running().version);
        CStalKapTverrResultEuro result;
        result.SetDocument(&doc);
        result.CreateSubLists();
        result.SetFieldFloat(0.75f, CStalKapTverrResult::fieldUtilisation);
        result.SetFieldFloat(123.5f, CStalKapTverrResultEuro::fieldNRd);
        for (int id = 21; id <= 30; ++id)
            if (id != CStalKapTverrResult::fieldFlangeBuckling)
                result.SetFieldFloat(1000.0f + id, id);
        result.SetFieldInt(flangeCode, CStalKapTverrResult::fieldFlangeBuckling);
        KsArchive out;
        out.m_pDocument = &doc;
        out.WriteObject(&result);
        bytes = out.GetBytes();
        result.SetDocument(nullptr);
    }
    std::string oldBytes = bytes;
    for (int id = 21; id <= 30; ++id) {
        const float value = 1000.0f + id;
        char raw[4];
        if (id == CStalKapTverrResult::fieldFlangeBuckling)
            std::memcpy(raw, &flangeCode, 4);
        else
            std::memcpy(raw, &value, 4);
        const std::size_t at = oldBytes.find(std::string(raw, 4));
        ASSERT_NE(at, std::string::npos) << id;
        oldBytes.erase(at, 4);
    }

    CTovDocument doc;
    doc.SetFileVersion(611);
    KsArchive in(oldBytes, "dokument.ksdok");
    in.m_pDocument = &doc;
    CStalKapTverrResult* read = nullptr;
    {
        KsOperationModeScope reading(ksModeReading);
        read = dynamic_cast<CStalKapTverrResultEuro*>(in.ReadObject(KS_RUNTIME_CLASS(CStalKapTverrResult)));
    }
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(in.Adopt(read));
    std::unique_ptr<CStalKapTverrResult> owned(read);
    for (int id = 21; id <= 30; ++id) {
        if (id != CStalKapTverrResult::fieldFlangeBuckling) {
            EXPECT_EQ(read->GetFieldFloat(id), 0.0f) << id;
        }
    }
    EXPECT_EQ(read->GetFieldInt(CStalKapTverrResult::fieldFlangeBuckling), 0);
    EXPECT_EQ(read->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), 0.75f);
    EXPECT_EQ(read->GetFieldFloat(CStalKapTverrResultEuro::fieldNRd), 123.5f);
    ASSERT_NE(read->GetStressPoints(), nullptr);
    EXPECT_EQ(read->GetStressPoints()->GetCount(), 0);
    read->SetDocument(nullptr);
}

TEST_F(CheckResultTest, TheDocumentsRunRecordSetsTheFormatsOfEachRecordType)
{
    CSecSection* section = design->AddSection();
    CKsRecord* capacity = CKsRecordList::GetAt(section->capacities.AddTail(nullptr));
    CKsDataExchange dx(capacity->GetRecordInfo());
    design->formatTypes.clear();
    KsSetupSteelFieldFormats(&dx, capacity, CStaalKapSnittRec::recordType);
    EXPECT_EQ(design->formatTypes, std::vector<int>{780});

    // Outside a document, or under a run record that is no technical one, nothing is asked.
    CStaalKapSnittRec alone;
    KsSetupSteelFieldFormats(&dx, &alone, CStaalKapSnittRec::recordType);
    EXPECT_FALSE(KsIsEurocodeRun(&alone));
    CTovDocument plain;
    plain.SetRootRecord(new CKjoringRecord);
    alone.SetDocument(&plain);
    KsSetupSteelFieldFormats(&dx, &alone, CStaalKapSnittRec::recordType);
    EXPECT_FALSE(KsIsEurocodeRun(&alone));
    alone.SetDocument(nullptr);
    EXPECT_EQ(design->formatTypes.size(), 1u);
    EXPECT_TRUE(KsIsEurocodeRun(capacity));
}
