// The steel member's check driver and design loop: a member of IPE sections in S355 (γM0 = 1.0,
// f_y = 355 MPa) in bending, checked plastically. The stability check of a combination is a
// stand-in that holds while every section's utilisation is at most 1, so that the driver's
// outcome follows the cross-section resistances of published profiles.

#include "AppAdministrator.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "ProfileSeries.h"
#include "SectionFixture.h"
#include "StaalMatKsRec.h"
#include "StalGeomKsRec.h"
#include "StalStavKsElem.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace sectiontest;

namespace {

// A plastic steel member whose stability check holds while every section's utilisation is at
// most 1, storing the largest in field 31 and the status in field 38.
class CMcMember : public CStalStavKsElem {
    KS_DECLARE_SERIAL(CMcMember)
    KS_DECLARE_RECORD_INFO()
public:
    bool UsesPlasticCheck() override { return true; }
    bool CheckMemberStability(CStaalKapStavRec* capacity, CStalKapStavResult* result, bool& holds) override
    {
        ++stabilityCalls;
        float largest = 0;
        for (CStalTverrsnitt* section : GetSteelSections()) {
            CStalKapTverrResult* sectionResult = section->FindResultFor(capacity);
            if (!sectionResult)
                return holds = false;
            largest = std::max(largest, sectionResult->GetFieldFloat(CStalKapTverrResult::fieldUtilisation));
        }
        holds = largest <= 1;
        result->SetFieldFloat(largest, CStalKapStavResult::fieldMaxSectionUtilisation);
        result->SetFieldInt(holds ? 1 : 2, CStalKapStavResult::fieldStatus);
        return true;
    }
    int stabilityCalls = 0;
};
KS_IMPLEMENT_SERIAL(CMcMember, CStalStavKsElem, 510)

class CMcAdministrator : public CAppAdministrator {
public:
    CKsRecord* CreateListRecord(int listId, int, int) override
    {
        return listId == KsList::sectionCapacity ? new CStaalKapSnittRec : nullptr;
    }
};

// A design root holding an IPE series as its one table (rows in increasing size), the
// geometries, the material, the combinations and the members; it answers the next profile of
// the series.
class CMcRoot : public CTekKjoringRec, public KsProfileLibraryRoot, public KsProfileSeries {
    KS_DECLARE_SERIAL(CMcRoot)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override
    {
        for (CKsRecordList* list :
             {static_cast<CKsRecordList*>(&table), &loose, &geometries, &materials, &combinations, &members})
            AddChildList(list);
        CTekKjoringRec::CreateSubLists();
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (list == &table || list == &loose)
            return new CStlProfil_I;
        if (list == &geometries)
            return new CStalGeomKsRec;
        if (list == &materials)
            return new CStaalMatKsRec;
        if (list == &combinations)
            return new CSecCombination;
        if (list == &members)
            return new CMcMember;
        return CTekKjoringRec::CreateListRecord(list, typeValue, fieldId);
    }
    CKsRecordList* CreateList(int) override { return new CKsRecordList; }
    CAppAdministrator* GetAdministrator(int listId) override
    {
        return listId == KsList::sections ? new CMcAdministrator : nullptr;
    }
    bool UsesEurocodes() override { return true; }
    // The rows compute their constants from the dimensions only while they are added.
    bool IsEditableByOrigin() override { return computes; }
    CProLibProfil* GetNextProfile(CProLibProfil* current, bool& inTable) override
    {
        for (int i = 0; i < table.GetCount(); ++i)
            if (table.GetRecord(i) == current) {
                inTable = true;
                return i + 1 < table.GetCount() ? static_cast<CProLibProfil*>(table.GetRecord(i + 1)) : nullptr;
            }
        inTable = false;
        return nullptr;
    }

    CSecTable table;
    CKsRecordList loose;   // a profile in no table
    CKsRecordList geometries, materials, combinations, members;
    bool computes = false;
};
KS_IMPLEMENT_SERIAL(CMcRoot, CTekKjoringRec, 510)

// Published dimensions (mm) and A, Iy, Wel,y, Wpl,y (cm², cm⁴, cm³) of IPE sections (EN 10365
// tables); the row's other constants come from its dimensions.
struct Ipe {
    const char* name;
    float h, b, tw, tf, r, a, iy, wely, wply;
};
constexpr Ipe ipeSeries[] = {
    {"IPE 200", 200, 100, 5.6f, 8.5f, 12, 28.48f, 1943, 194.3f, 220.6f},
    {"IPE 220", 220, 110, 5.9f, 9.2f, 12, 33.37f, 2772, 252.0f, 285.4f},
    {"IPE 240", 240, 120, 6.2f, 9.8f, 15, 39.12f, 3892, 324.3f, 366.6f},
    {"IPE 270", 270, 135, 6.6f, 10.2f, 15, 45.95f, 5790, 428.9f, 484.0f},
    {"IPE 300", 300, 150, 7.1f, 10.7f, 15, 53.81f, 8356, 557.1f, 628.4f},
};

constexpr unsigned warningBits[] = {CStalStavKsElem::warnCapacityExceeded, CStalStavKsElem::warnNoProfileHolds,
                                    CStalStavKsElem::warnNoTable};
const char* const warningTexts[] = {
    "Kapasiteten er overskredet",
    "Ingen profil av valgt profiltype holder",
    "Ingen profiltabell med valgt profil er åpen. Kan ikke søke etter andre tverrsnitt.",
};
constexpr int firstWarningId = 29950;
enum Warning { capacityExceeded = 0, noProfileHolds = 1, noTable = 2 };

class CMcDocument : public CTovDocument {
public:
    int GetWarningId(unsigned bit, int) override
    {
        for (int i = 0; i < 3; ++i)
            if (bit == warningBits[i])
                return firstWarningId + i;
        return 0;
    }
};

class MemberCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            KsStringTable::SetProgramText(firstWarningId + i, warningTexts[i]);
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        root = new CMcRoot;
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->table.kind = 4;
        root->table.group = 0;
        for (const Ipe& ipe : ipeSeries)
            AddRow(root->table, ipe);
    }
    void TearDown() override { KsStringTable::ClearProgramTexts(); }

    template <class T>
    T* Append(CKsRecordList& list)
    {
        return static_cast<T*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
    }
    CStlProfil_I* AddRow(CKsRecordList& list, const Ipe& ipe)
    {
        auto* row = Append<CStlProfil_I>(list);
        row->SetFieldString(ipe.name, CProLibProfil::fieldName);
        const float dims[] = {ipe.h, ipe.b, ipe.tf, ipe.r, ipe.tw};
        for (int i = 0; i < 5; ++i)
            row->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
        root->computes = true;
        row->ComputeDerivedValues();
        root->computes = false;
        row->SetFieldFloat(ipe.a * 1e-4f, CStlProfil_I::fieldA);
        row->SetFieldFloat(ipe.iy * 1e-8f, CStlProfil_I::fieldIy);
        row->SetFieldFloat(ipe.wely * 1e-6f, CStlProfil_I::fieldWy);
        row->SetFieldFloat(ipe.wply * 1e-6f, CStlProfil_I::fieldWpy);
        return row;
    }
    CStlProfil_I* Series(int i) { return static_cast<CStlProfil_I*>(root->table.GetRecord(i)); }

    // A member of the profile in S355 with sections at the given positions (mm), one geometry.
    void Build(CStlProfil_I* profile, std::initializer_list<float> positions = {0.0f})
    {
        geometry = Append<CStalGeomKsRec>(root->geometries);
        geometry->SetFieldRecord(profile, CStalGeomKsRec::fieldProfile);
        auto* material = Append<CStaalMatKsRec>(root->materials);
        material->SetFieldInt(3, CStaalMatKsRec::fieldGrade);
        material->SetFieldFloat(1.0f, CStaalMatKsRec::fieldGammaM0);
        member = Append<CMcMember>(root->members);
        member->SetFieldRecord(material, CStavKsElem::fieldMaterial);
        for (float x : positions) {
            auto* section = Append<CStalTverrsnitt>(*member->GetList(KsList::sections));
            section->SetFieldFloat(x, CKsTverrElem::fieldPosition);
            section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
        }
    }
    // A combination of the type with My (kNm) at every section; its member capacity record.
    CStaalKapStavRec* AddLoad(int type, float my)
    {
        auto* combination = Append<CSecCombination>(root->combinations);
        combination->SetFieldInt(type, 0);
        auto* capacity = Append<CStaalKapStavRec>(*member->GetList(CStalStavKsElem::capacityListId));
        capacity->SetFieldRecord(combination, CStaalKapStavRec::fieldCombination);
        for (CStalTverrsnitt* section : member->GetSteelSections()) {
            auto* record = Append<CStaalKapSnittRec>(*section->GetList(KsList::sectionCapacity));
            record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
            record->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
            record->SetFieldFloat(my, CStaalKapSnittRec::fieldMy);
        }
        return capacity;
    }
    float SectionUtilisation(CStaalKapStavRec* capacity, int section = 0)
    {
        return member->GetSteelSections()[section]->FindResultFor(capacity)->GetFieldFloat(
            CStalKapTverrResult::fieldUtilisation);
    }
    void ExpectWarnings(const std::vector<Warning>& expected)
    {
        ASSERT_EQ(messages.messages.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(messages.messages[i].text, warningTexts[expected[i]]);
            const unsigned icon = expected[i] == noTable ? KsMb::iconError : KsMb::iconInformation;
            EXPECT_EQ(messages.messages[i].type & icon, icon);
        }
    }

    CMcDocument doc;
    CMcRoot* root = nullptr;
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    CStalGeomKsRec* geometry = nullptr;
    CMcMember* member = nullptr;
};
}

// The design steps through the series until the member holds. Hand check (EN 1993-1-1 6.2.5,
// class 1): Wpl,y ≥ MEd γM0/f_y = 150 kNm/355 MPa = 422.5 cm³, so IPE 240 (366.6 cm³) fails and
// IPE 270 (484.0 cm³) holds with u = 422.5/484.0 = 0.8730. MEd = 250 kNm needs 704.2 cm³, more
// than IPE 300 (628.4 cm³) has: the series ends with u = 704.2/628.4 = 1.1207. Tolerance 0.1 %
// (the published moduli are used as they stand).
TEST_F(MemberCheckTest, DesignStepsThroughTheSeriesUntilTheMemberHolds)
{
    struct Row {
        const char* name;
        int start;          // index in the series, −1: a profile in no table
        float my;           // kNm
        bool computed, holds, changed;
        int final;          // index in the series, −1: the start profile
        double utilisation;
        std::vector<Warning> warnings;
    };
    const Row table[] = {
        {"first profile holds: one check, no change", 3, 150, true, true, false, 3, 422.5 / 484.0, {}},
        {"IPE 200 steps to IPE 270", 0, 150, true, true, true, 3, 422.5 / 484.0, {}},
        {"series ends at IPE 300 without holding", 0, 250, true, false, true, 4, 704.2 / 628.4, {noProfileHolds}},
        {"profile in no open table", -1, 150, true, false, false, -1, 422.5 / 366.6, {noTable, noProfileHolds}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        doc.ClearShownWarnings();
        CStlProfil_I* start = row.start >= 0 ? Series(row.start) : AddRow(root->loose, ipeSeries[2]);
        Build(start);
        CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, row.my);

        EXPECT_EQ(member->DesignMember(), row.computed);
        EXPECT_EQ(member->Holds(), row.holds);
        EXPECT_EQ(member->HasProfileChanged(), row.changed);
        EXPECT_EQ(geometry->GetProfile(), row.final >= 0 ? Series(row.final) : start);
        EXPECT_NEAR(SectionUtilisation(capacity), row.utilisation, row.utilisation * 1e-3);
        EXPECT_EQ(capacity->GetResult()->GetFieldInt(CStalKapStavResult::fieldStatus), row.holds ? 1 : 2);
        EXPECT_TRUE(doc.AreWarningsEnabled());
        ExpectWarnings(row.warnings);
        if (row.final == row.start) {
            EXPECT_EQ(member->stabilityCalls, 2) << "the check and the final check";
        }
    }
}

// A section that cannot be checked in this run stops the member check: the member is reported as
// not checked and the stability check never reads the other sections' results of an earlier
// run, which here would hold (u = 0.8730, IPE 270, 150 kNm) though the new load (250 kNm,
// u = 1.4549) does not.
TEST_F(MemberCheckTest, FailingSectionLeavesNoStaleResultsToTheStabilityCheck)
{
    Build(Series(3), {0.0f, 2500.0f});
    CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, 150);
    ASSERT_TRUE(member->CheckMember());
    ASSERT_TRUE(member->Holds());
    ASSERT_EQ(member->stabilityCalls, 1);

    for (CStalTverrsnitt* section : member->GetSteelSections())
        section->FindCapacityRecordFor(capacity)->SetFieldFloat(250, CStaalKapSnittRec::fieldMy);
    member->GetSteelSections()[0]->SetFieldRecord(nullptr, CKsTverrElem::fieldGeometry);
    CStalKapStavResult* result = capacity->GetResult();
    result->SetFieldFloat(0.5f, CStalKapStavResult::fieldCriticalTemperature);

    EXPECT_FALSE(member->CheckMember());
    EXPECT_FALSE(member->Holds());
    EXPECT_EQ(member->stabilityCalls, 1) << "no stability check on stale section results";
    EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldStatus), 0) << "not checked";
    EXPECT_EQ(result->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature), ksNotApplicable);
    ExpectWarnings({capacityExceeded});
}

// The member results of ultimate combinations are filled (status, no critical temperature
// outside fire); serviceability combinations, and fire combinations outside a fire state, are
// left as they were and never reach the stability check.
TEST_F(MemberCheckTest, ResultsFilledForUltimateLeftAloneForOtherCombinations)
{
    struct Row {
        const char* name;
        int type;
        bool checked;
    };
    const Row table[] = {
        {"ultimate", KsCalcType::ultimate, true},
        {"characteristic", 1, false},
        {"frequent", 2, false},
        {"quasi-permanent", 3, false},
        {"fire outside a fire state", KsCalcType::fire, false},
    };
    for (bool byCombination : {false, true}) {
        for (const Row& row : table) {
            SCOPED_TRACE(std::string(row.name) + (byCombination ? ", one combination" : ", every combination"));
            Build(Series(3));
            CStaalKapStavRec* capacity = AddLoad(row.type, 150);
            CStalKapStavResult* result = capacity->GetResult();
            result->SetFieldFloat(0.25f, CStalKapStavResult::fieldCriticalTemperature);
            result->SetFieldInt(7, CStalKapStavResult::fieldStatus);

            const bool computed = byCombination
                                      ? member->CheckMember(KsMemberSelection::Of(
                                            capacity->GetFieldRecord(CStaalKapStavRec::fieldCombination)))
                                      : member->CheckMember();
            EXPECT_TRUE(computed);
            EXPECT_TRUE(member->Holds());
            EXPECT_EQ(member->stabilityCalls, row.checked ? 1 : 0);
            EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldStatus), row.checked ? 1 : 7);
            EXPECT_EQ(result->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature),
                      row.checked ? ksNotApplicable : 0.25f);
        }
    }
}

// A plain check warns once per calculation when the member does not hold; a member whose
// stability is not computed here (the base member) never holds.
TEST_F(MemberCheckTest, PlainCheckWarnsOnceWhenTheMemberDoesNotHold)
{
    Build(Series(3));
    AddLoad(KsCalcType::ultimate, 150);
    EXPECT_TRUE(member->CheckMember());
    ExpectWarnings({});

    AddLoad(KsCalcType::ultimate, 250);
    EXPECT_TRUE(member->CheckMember());
    EXPECT_FALSE(member->Holds());
    EXPECT_TRUE(member->CheckMember());
    ExpectWarnings({capacityExceeded});

    auto* plain = Append<CStalStavKsElem>(root->members);
    plain->SetFieldRecord(member->GetMaterial(), CStavKsElem::fieldMaterial);
    auto* section = Append<CStalTverrsnitt>(*plain->GetList(KsList::sections));
    section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
    auto* capacity = Append<CStaalKapStavRec>(*plain->GetList(CStalStavKsElem::capacityListId));
    EXPECT_FALSE(plain->CheckMember());
    EXPECT_FALSE(plain->Holds());
    EXPECT_EQ(capacity->GetResult()->GetFieldInt(CStalKapStavResult::fieldStatus), 0);
}

// θ_cr of EN 1993-1-2 (4.22): Table 4.1 gives 711 °C for μ0 = 0.22 and 585 °C for 0.50 (rounded,
// tolerance 0.5 °C); by hand μ0 = 1.0 gives 39.19 ln(1/0.9674 − 1) + 482 = 349.13 °C.
TEST(MemberCriticalTemperature, ByUtilisationAndClass)
{
    struct Row {
        const char* name;
        float mu0;
        bool class4;
        float expected, tolerance;
    };
    const Row table[] = {
        {"Table 4.1, 0.22", 0.22f, false, 711, 0.5f},
        {"Table 4.1, 0.50", 0.50f, false, 585, 0.5f},
        {"fully used: just below 350", 1.0f, false, 349.13f, 0.01f},
        {"class 4 limited to 350", 0.22f, true, 350, 0},
        {"class 4 below the limit stays", 1.0f, true, 349.13f, 0.01f},
        {"over-utilised: no temperature", 1.01f, false, ksNotApplicable, 0},
        {"not a number: no temperature", std::nanf(""), false, ksNotApplicable, 0},
        {"not computed: no temperature", ksNotApplicable, false, ksNotApplicable, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(CStalStavKsElem::CriticalTemperature(row.mu0, row.class4), row.expected, row.tolerance);
    }
    // μ0 is not taken below 0.013 (EN 1993-1-2 4.2.4): no utilisation gives an infinite θ_cr.
    const float unloaded = CStalStavKsElem::CriticalTemperature(0, false);
    EXPECT_TRUE(std::isfinite(unloaded));
    EXPECT_EQ(unloaded, CStalStavKsElem::CriticalTemperature(0.013f, false));
}

// A user edit of the member length rescales the buckling lengths by their factors (Lcr,y by
// field 3, Lcr,z by 4, L_LT by 5); a user edit of a buckling length sets its factor, unless the
// member has no length.
TEST_F(MemberCheckTest, BucklingLengthsFollowLengthEdits)
{
    struct Row {
        const char* name;
        float length;       // mm, stored before the edit
        int field;
        float value;
        float lcrY, lcrZ, lLT, factorY, factorZ, factorLT;
    };
    const Row table[] = {
        {"length edit rescales all", 0, CStavKsElem::fieldLength, 6000, 4200, 6000, 3000, 0.7f, 1.0f, 0.5f},
        {"Lcr,z edit sets its factor", 5000, CStalStavKsElem::fieldLcrZ, 3500, 0, 3500, 0, 0.7f, 0.7f, 0.5f},
        {"L_LT edit sets its factor", 5000, CStalStavKsElem::fieldLLT, 5000, 0, 0, 5000, 0.7f, 1.0f, 1.0f},
        {"Lcr,y edit on a member of length 0", 0, CStalStavKsElem::fieldLcrY, 2000, 2000, 0, 0, 0.7f, 1.0f, 0.5f},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        Build(Series(3));
        member->SetFieldFloat(row.length, CStavKsElem::fieldLength);
        member->SetFieldFloat(0.7f, CStavKsElem::fieldFactor1);
        member->SetFieldFloat(0.5f, CStavKsElem::fieldFactor3);
        member->ChangeFieldFloat(row.value, KsChange::checkBefore | KsChange::checkAfter, nullptr, row.field);
        EXPECT_FLOAT_EQ(member->GetFieldFloat(CStalStavKsElem::fieldLcrY), row.lcrY);
        EXPECT_FLOAT_EQ(member->GetFieldFloat(CStalStavKsElem::fieldLcrZ), row.lcrZ);
        EXPECT_FLOAT_EQ(member->GetFieldFloat(CStalStavKsElem::fieldLLT), row.lLT);
        EXPECT_FLOAT_EQ(member->GetFieldFloat(CStavKsElem::fieldFactor1), row.factorY);
        EXPECT_FLOAT_EQ(member->GetFieldFloat(CStavKsElem::fieldFactor2), row.factorZ);
        EXPECT_FLOAT_EQ(member->GetFieldFloat(CStavKsElem::fieldFactor3), row.factorLT);
    }
}
