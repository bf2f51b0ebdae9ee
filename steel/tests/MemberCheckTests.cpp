// The steel member's check driver and design loop: a member of IPE sections in S355 (γM0 = 1.0,
// f_y = 355 MPa) in bending, checked plastically, its geometry linked to the design document's
// copies of the rows of an open profile library's IPE table. The stability check of a
// combination is a stand-in that holds while every section's utilisation is at most 1, so that
// the driver's outcome follows the cross-section resistances of published profiles. A member
// stored as a plain steel member runs the older member check, checked elastically against hand
// calculations (E 210000 MPa, G 81000 MPa).

#include "AppAdministrator.h"
#include "KsGlobals.h"
#include "KsModelIds.h"
#include "KsStringTable.h"
#include "ProfileLibraryRoot.h"
#include "ProfileTextFile.h"
#include "SectionFixture.h"
#include "StaalMatKsRec.h"
#include "StalBibKjorKsRec.h"
#include "StalGeomKsRec.h"
#include "StalStavKsElem.h"
#include "StalTverrsnitt.h"
#include "StlIProfil.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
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

// A design root: the steel run record, which keeps the copies of the profiles its geometries
// link, with the geometries, the material, the combinations and the members.
class CMcRoot : public CStalBibKjorKsRec {
    KS_DECLARE_SERIAL(CMcRoot)
    KS_DECLARE_RECORD_INFO()
public:
    void CreateSubLists() override
    {
        for (CKsRecordList* list : {&geometries, &materials, &combinations, &members})
            AddChildList(list);
        CStalBibKjorKsRec::CreateSubLists();
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (list == &geometries)
            return new CStalGeomKsRec;
        if (list == &materials)
            return new CStaalMatKsRec;
        if (list == &combinations)
            return new CSecCombination;
        if (list == &members)
            return plainMembers ? new CStalStavKsElem : new CMcMember;
        return CStalBibKjorKsRec::CreateListRecord(list, typeValue, fieldId);
    }
    CKsRecordList* CreateList(int) override { return new CKsRecordList; }
    CAppAdministrator* GetAdministrator(int listId) override
    {
        return listId == KsList::sections ? new CSecAdministrator : nullptr;
    }
    bool UsesEurocodes() override { return true; }

    CKsRecordList geometries, materials, combinations, members;
    bool plainMembers = false;   // members stored as plain steel members: the older check
};
KS_IMPLEMENT_SERIAL(CMcRoot, CStalBibKjorKsRec, 510)

// A view that counts the update hints telling it a geometry changed.
class CMcView : public KsViewSink {
public:
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t, std::intptr_t) override
    {
        hints += message == CStalGeomKsRec::hintGeometryChanged;
        return 0;
    }
    int hints = 0;
};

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
// A welded I 600 × 200, web 576 × 6, flanges 200 × 12 (mm), no fillets, with its constants by hand:
// A = 2·200·12 + 576·6 = 8256 mm², I_y = (200·600³ − 194·576³)/12 = 5.1050·10⁸ mm⁴,
// W_el,y = I_y/300, W_pl,y = 2·200·12·294 + 6·576²/4 = 1.9089·10⁶ mm³.
constexpr Ipe welded600 = {"Sveiset 600", 600, 200, 6, 12, 0, 82.56f, 51050, 1701.7f, 1908.9f};

constexpr unsigned warningBits[] = {CStalStavKsElem::warnCapacityExceeded, CStalStavKsElem::warnNoProfileHolds,
                                    CStalStavKsElem::warnNoTable, CStalStavKsElem::warnSlenderness};
const char* const warningTexts[] = {
    "Kapasiteten er overskredet",
    "Ingen profil av valgt profiltype holder",
    "Ingen profiltabell med valgt profil er åpen. Kan ikke søke etter andre tverrsnitt.",
    "Slankheten er større enn 250",
};
constexpr int warningCount = 4;
constexpr int firstWarningId = 29950;
enum Warning { capacityExceeded = 0, noProfileHolds = 1, noTable = 2, slenderness = 3 };

class CMcDocument : public CTovDocument {
public:
    int GetWarningId(unsigned bit, int) override
    {
        for (int i = 0; i < warningCount; ++i)
            if (bit == warningBits[i])
                return firstWarningId + i;
        return 0;
    }
};

class MemberCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < warningCount; ++i)
            KsStringTable::SetProgramText(firstWarningId + i, warningTexts[i]);
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        ipeTable = MakeIpeTable(libraryDoc);
        shelf = MakeIpeTable(shelfDoc);
        ASSERT_NE(ipeTable, nullptr);
        ASSERT_NE(shelf, nullptr);
        for (const Ipe& ipe : ipeSeries)
            AddRow(*ipeTable, ipe);
        KsOpenProfileLibraries::Add(Library());
        root = new CMcRoot;
        doc.SetRootRecord(root);
        root->CreateSubLists();
        doc.AddView(&view);
    }
    void TearDown() override
    {
        if (ipeTable)
            KsOpenProfileLibraries::Remove(Library());
        KsStringTable::ClearProgramTexts();
    }

    template <class T>
    T* Append(CKsRecordList& list)
    {
        return static_cast<T*>(CKsRecordList::GetAt(list.AddTail(nullptr)));
    }
    // A steel library of its own in the document, with an empty IPE table (kind 4, rolled).
    static CProLibProfilTabell* MakeIpeTable(CTovDocument& document)
    {
        auto* library = new CStalProfilKjoringRec;
        document.SetRootRecord(library);
        library->CreateSubLists();
        std::string key = "//STD/NOR/STL/I/IPE";
        bool created = false;
        CProLibProfilGruppeHolder* group = library->FindOrCreateGroup(key, created);
        return group ? group->GetTable(4) : nullptr;
    }
    CStlProfil_I* AddRow(CProLibProfilTabell& rows, const Ipe& ipe)
    {
        auto* row = Append<CStlProfil_I>(rows);
        row->SetFieldString(ipe.name, CProLibProfil::fieldName);
        const float dims[] = {ipe.h, ipe.b, ipe.tf, ipe.r, ipe.tw};
        for (int i = 0; i < 5; ++i)
            row->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
        // The rows of a library of built-up profiles compute their constants from the dimensions.
        CKsRecord* library = rows.GetRoot();
        library->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
        row->ComputeDerivedValues();
        library->SetFieldInt(KsProfileKey::originStandard, CProLibProfilKjoringRec::fieldOrigin);
        row->SetFieldFloat(ipe.a * 1e-4f, CStlProfil_I::fieldA);
        row->SetFieldFloat(ipe.iy * 1e-8f, CStlProfil_I::fieldIy);
        row->SetFieldFloat(ipe.wely * 1e-6f, CStlProfil_I::fieldWy);
        row->SetFieldFloat(ipe.wply * 1e-6f, CStlProfil_I::fieldWpy);
        return row;
    }
    CProLibProfilKjoringRec* Library() { return dynamic_cast<CProLibProfilKjoringRec*>(ipeTable->GetRoot()); }
    CStlProfil_I* Series(int i) { return static_cast<CStlProfil_I*>(ipeTable->GetRecord(i)); }

    // A member of the profile in S355 with sections at the given positions (mm), one geometry.
    void Build(CStlProfil_I* profile, std::initializer_list<float> positions = {0.0f})
    {
        geometry = Append<CStalGeomKsRec>(root->geometries);
        EXPECT_TRUE(geometry->SetProfile(profile));
        material = Append<CStaalMatKsRec>(root->materials);
        material->SetFieldInt(3, CStaalMatKsRec::fieldGrade);
        material->SetFieldFloat(1.0f, CStaalMatKsRec::fieldGammaM0);
        steel = Append<CStalStavKsElem>(root->members);
        member = dynamic_cast<CMcMember*>(steel);
        steel->SetFieldRecord(material, CStavKsElem::fieldMaterial);
        for (float x : positions) {
            auto* section = Append<CStalTverrsnitt>(*steel->GetList(KsList::sections));
            section->SetFieldFloat(x, CKsTverrElem::fieldPosition);
            section->SetFieldRecord(geometry, CKsTverrElem::fieldGeometry);
        }
    }
    // A combination of the type with My (kNm), N and Vz (kN) and Mz (kNm) at every section; its
    // member capacity record.
    CStaalKapStavRec* AddLoad(int type, float my, float n = 0, float vz = 0, float mz = 0)
    {
        auto* combination = Append<CSecCombination>(root->combinations);
        combination->SetFieldInt(type, 0);
        auto* capacity = Append<CStaalKapStavRec>(*steel->GetList(CStalStavKsElem::capacityListId));
        capacity->SetFieldRecord(combination, CStaalKapStavRec::fieldCombination);
        for (CStalTverrsnitt* section : steel->GetSteelSections()) {
            auto* record = Append<CStaalKapSnittRec>(*section->GetList(KsList::sectionCapacity));
            record->SetFieldRecord(combination, CStaalKapSnittRec::fieldCombination);
            record->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
            record->SetFieldFloat(my, CStaalKapSnittRec::fieldMy);
            record->SetFieldFloat(n, CStaalKapSnittRec::fieldN);
            record->SetFieldFloat(vz, CStaalKapSnittRec::fieldVz);
            record->SetFieldFloat(mz, CStaalKapSnittRec::fieldMz);
        }
        return capacity;
    }
    // A plain steel member of the profile over 6 m with every buckling check set and all buckling
    // lengths 6 m; sections at 0, 3 and 6 m.
    void BuildPlain(CStlProfil_I* profile)
    {
        root->plainMembers = true;
        Build(profile, {0.0f, 3000.0f, 6000.0f});
        root->plainMembers = false;
        steel->SetFieldFloat(6000, CStavKsElem::fieldLength);
        for (int field : {CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldBucklingZ,
                          CStalStavKsElem::fieldLateralTorsional})
            steel->SetFieldInt(1, field);
        for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ, CStalStavKsElem::fieldLLT})
            steel->SetFieldFloat(6000, field);
    }
    float SectionUtilisation(CStaalKapStavRec* capacity, int section = 0)
    {
        return steel->GetSteelSections()[section]->FindResultFor(capacity)->GetFieldFloat(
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

    CTovDocument libraryDoc, shelfDoc;
    CProLibProfilTabell* ipeTable = nullptr;   // the series, in the open library
    CProLibProfilTabell* shelf = nullptr;      // rows of a library that is not open
    CMcView view;
    CMcDocument doc;
    CMcRoot* root = nullptr;
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    CStalGeomKsRec* geometry = nullptr;
    CStaalMatKsRec* material = nullptr;
    CStalStavKsElem* steel = nullptr;
    CMcMember* member = nullptr;   // the stand-in member; null for a plain one
};

constexpr double pi = std::numbers::pi;
constexpr double fy = 355, e = 210000e3, g = 81000e3;   // MPa, kN/m²
const double epsilon = std::sqrt(235 / fy);

// χ = 1/(φ + √(φ² − λ̄²)), φ = 0.5 (1 + α (λ̄ − λ̄0) + λ̄²), 1 below λ̄0 and at most 1.
double HandChi(double lambda, double alpha, double plateau)
{
    if (lambda < plateau)
        return 1;
    double phi = 0.5 * (1 + alpha * (lambda - plateau) + lambda * lambda);
    return std::min(1 / (phi + std::sqrt(phi * phi - lambda * lambda)), 1.0);
}
}

// The design steps the geometry through the open library's table until the member holds; each
// step links the design document's copy of the next row, renames the geometry after it and tells
// the views. Hand check (EN 1993-1-1 6.2.5, class 1): Wpl,y ≥ MEd γM0/f_y = 150 kNm/355 MPa =
// 422.5 cm³, so IPE 240 (366.6 cm³) fails and IPE 270 (484.0 cm³) holds with u = 422.5/484.0 =
// 0.8730. MEd = 250 kNm needs 704.2 cm³, more than IPE 300 (628.4 cm³) has: the table ends with
// u = 704.2/628.4 = 1.1207. Tolerance 0.1 % (the published moduli are used as they stand).
TEST_F(MemberCheckTest, DesignStepsThroughTheTableUntilTheMemberHolds)
{
    struct Row {
        const char* name;
        int start;          // index in the series
        bool open;          // the library is open
        float my;           // kNm
        bool computed, holds, changed;
        int final;          // index in the series
        int steps;          // update hints to the views
        double utilisation;
        std::vector<Warning> warnings;
    };
    const Row table[] = {
        {"first profile holds: one check, no change", 3, true, 150, true, true, false, 3, 0, 422.5 / 484.0, {}},
        {"IPE 200 steps to IPE 270", 0, true, 150, true, true, true, 3, 3, 422.5 / 484.0, {}},
        {"table ends at IPE 300 without holding", 0, true, 250, true, false, true, 4, 4, 704.2 / 628.4,
         {noProfileHolds}},
        {"library closed: no table to search", 2, false, 150, true, false, false, 2, 0, 422.5 / 366.6,
         {noTable, noProfileHolds}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        doc.ClearShownWarnings();
        view.hints = 0;
        Build(Series(row.start));
        CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, row.my);

        if (!row.open)
            KsOpenProfileLibraries::Remove(Library());
        EXPECT_EQ(member->DesignMember(), row.computed);
        KsOpenProfileLibraries::Add(Library());
        EXPECT_EQ(member->Holds(), row.holds);
        EXPECT_EQ(member->HasProfileChanged(), row.changed);
        CStlProfil_I* final = Series(row.final);
        CProLibProfil* linked = geometry->GetProfile();
        ASSERT_NE(linked, nullptr);
        EXPECT_TRUE(linked->IsSameProfile(final));
        EXPECT_EQ(linked->GetOwnerList(), root->GetProfileCopies()) << "the design document's copy";
        EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), final->GetFieldString(CProLibProfil::fieldName));
        EXPECT_EQ(view.hints, row.steps);
        EXPECT_NEAR(SectionUtilisation(capacity), row.utilisation, row.utilisation * 1e-3);
        EXPECT_EQ(capacity->GetResult()->GetFieldInt(CStalKapStavResult::fieldStatus), row.holds ? 1 : 2);
        EXPECT_TRUE(doc.AreWarningsEnabled());
        ExpectWarnings(row.warnings);
        if (row.final == row.start) {
            EXPECT_EQ(member->stabilityCalls, 2) << "the check and the final check";
        }
    }
}

// A table that repeats a row further down offers a profile already tried: the search ends there,
// and the last profile it reached stands rather than the earlier, smaller one (IPE 300 with
// u = 704.2/628.4 = 1.1207 at 250 kNm, as above). A row repeated right after itself ends the
// search at once with the profile unchanged. Tolerance 0.1 %.
TEST_F(MemberCheckTest, DesignEndsWhereTheTableRepeatsAProfile)
{
    struct Row {
        const char* name;
        int repeated;   // index in the series of the row appended again at the end
        int start;
        bool changed;
    };
    const Row table[] = {
        {"IPE 240 again after IPE 300", 2, 2, true},
        {"IPE 300 twice in a row", 4, 4, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        doc.ClearShownWarnings();
        AddRow(*ipeTable, ipeSeries[row.repeated]);
        Build(Series(row.start));
        CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, 250);

        EXPECT_TRUE(member->DesignMember());
        EXPECT_FALSE(member->Holds());
        EXPECT_EQ(member->HasProfileChanged(), row.changed);
        ASSERT_NE(geometry->GetProfile(), nullptr);
        EXPECT_TRUE(geometry->GetProfile()->IsSameProfile(Series(4)));
        EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE 300");
        EXPECT_NEAR(SectionUtilisation(capacity), 704.2 / 628.4, 704.2 / 628.4 * 1e-3);
        ExpectWarnings({noProfileHolds});
        ipeTable->RemoveAtIndex(ipeTable->GetCount() - 1);
    }
}

// The design loop on the standard table shipped with the programs, read from its file: IPE 200
// at 150 kNm steps through IPE 220 and IPE 240 (Wpl,y 366.6 cm³ < 422.5 cm³ needed) to IPE 270,
// which holds with u = 422.5/484.0 = 0.8730 (the shipped published modulus), as by hand above.
TEST_F(MemberCheckTest, DesignStepsThroughTheShippedTable)
{
    CTovDocument shippedDoc;
    auto* shipped = new CStalProfilKjoringRec;
    shippedDoc.SetRootRecord(shipped);
    shipped->CreateSubLists();
    ASSERT_EQ(KsProfileTextFile::Read(*shipped, KS_SHIPPED_TABLE).refused, 0);
    KsOpenProfileLibraries::Remove(Library());
    KsOpenProfileLibraries::Add(shipped);
    CProLibProfilTabell* ipe = shipped->FindTable(4);
    ASSERT_NE(ipe, nullptr);
    auto* start = dynamic_cast<CStlProfil_I*>(ipe->FindRowByName("IPE200"));
    ASSERT_NE(start, nullptr);
    Build(start);
    CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, 150);

    EXPECT_TRUE(member->DesignMember());
    EXPECT_TRUE(member->Holds());
    EXPECT_TRUE(member->HasProfileChanged());
    ASSERT_NE(geometry->GetProfile(), nullptr);
    EXPECT_TRUE(geometry->GetProfile()->IsSameProfile(ipe->FindRowByName("IPE270")));
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE270");
    EXPECT_EQ(view.hints, 3);
    EXPECT_NEAR(SectionUtilisation(capacity), 422.5 / 484.0, 422.5 / 484.0 * 1e-3);
    KsOpenProfileLibraries::Remove(shipped);
    KsOpenProfileLibraries::Add(Library());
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

// A check reads each section's capacity record and result as they are when it starts, not as an
// earlier check found them: between two checks a record of 100 kNm comes to stand before the
// record of 150 kNm for the member's capacity record. IPE 270 in S355, γM0 = 1.0, class 1:
// M_pl,Rd = 484.0 cm³ · 355 MPa = 171.82 kNm, u = 150/171.82 = 0.8730 first, then 100/171.82.
TEST_F(MemberCheckTest, SecondCheckFindsTheSectionRecordsAsTheyAreThen)
{
    struct Row {
        const char* name;
        bool unlinkOld;   // the old record stays, linked to nothing; the new one follows it
    };
    const Row table[] = {{"new record placed before the old", false}, {"old record unlinked, new after it", true}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        Build(Series(3));
        CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, 150);
        CStalKapStavResult* result = capacity->GetResult();
        ASSERT_TRUE(member->CheckMember());
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 150 / 171.82,
                    150 / 171.82 * 1e-3);

        CStalTverrsnitt* section = member->GetSteelSections()[0];
        CKsRecordList& records = *section->GetList(KsList::sectionCapacity);
        CStaalKapSnittRec* old = section->FindCapacityRecordFor(capacity);
        auto* added = static_cast<CStaalKapSnittRec*>(
            CKsRecordList::GetAt(row.unlinkOld ? records.AddTail(nullptr) : records.InsertAtIndex(0, nullptr)));
        added->SetFieldRecord(old->GetFieldRecord(CStaalKapSnittRec::fieldCombination),
                              CStaalKapSnittRec::fieldCombination);
        added->SetFieldRecord(capacity, CStaalKapSnittRec::fieldMemberCapacity);
        added->SetFieldFloat(100, CStaalKapSnittRec::fieldMy);
        if (row.unlinkOld)
            old->SetFieldRecord(nullptr, CStaalKapSnittRec::fieldMemberCapacity);

        ASSERT_TRUE(member->CheckMember());
        EXPECT_EQ(section->FindCapacityRecordFor(capacity), added);
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), 100 / 171.82,
                    100 / 171.82 * 1e-3);
        EXPECT_NEAR(SectionUtilisation(capacity), 100 / 171.82, 100 / 171.82 * 1e-3);
    }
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
// stability check cannot read its section results never holds.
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

// The older check of a plain member: IPE 300 over 6 m, N = −150 kN, My = 40 kNm uniform at every
// section, β_M = 1.1 (uniform moment), checked elastically (class 3). By hand, with the row's
// constants: λ̄ = (L_cr/i)/(93.9 ε), χ with curve a (y) and b (z) of the rolled section (h/b > 1.2);
// k = 1 − μ·u_N/χ ≤ 1.5 with μ = λ̄ (2β_M − 4) (W_el/W_el − 1 = 0 in class 3); M_cr for C1 = 1,
// λ̄_LT = √(W_el f_y/M_cr), χ_LT with α_LT = 0.21 from λ̄_LT = 0.4; k_LT = 1 − μ_LT u_N/χ_z,
// μ_LT = 0.15 λ̄_z β_M − 0.15. Expressions: u_N/χ_y + k_y u_My, u_N/χ_z + k_y u_My and
// u_N/min(χ_y, χ_z) + k_LT u_My/χ_LT. Tolerance 0.5 %.
TEST_F(MemberCheckTest, OlderCheckOfAPlainMemberAgainstHandCalculation)
{
    CStlProfil_I* profile = Series(4);
    BuildPlain(profile);
    CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, 40, -150);
    capacity->SetBetaMy(1.1f);
    capacity->SetBetaMz(1.1f);

    const bool computed = steel->CheckMember();
    CStalKapStavResult* result = capacity->GetResult();

    const double a = profile->GetFieldFloat(CStlProfil_I::fieldA), iy = profile->GetFieldFloat(CStlProfil_I::fieldIy);
    const double iz = profile->GetFieldFloat(CStlProfil_I::fieldIz), wely = profile->GetFieldFloat(CStlProfil_I::fieldWy);
    const double it = profile->GetFieldFloat(CStlProfil_I::fieldIT), iw = profile->GetFieldFloat(CStlProfil_I::fieldIw);
    const double length = 6.0;
    const double slenderY = length / std::sqrt(iy / a), slenderZ = length / std::sqrt(iz / a);
    const double lambdaY = slenderY / (93.9 * epsilon), lambdaZ = slenderZ / (93.9 * epsilon);
    const double chiY = HandChi(lambdaY, 0.21, 0.2), chiZ = HandChi(lambdaZ, 0.34, 0.2);
    const double uN = 150 / (1000 * a * fy), uMy = 40 / (1000 * wely * fy);
    const double muY = lambdaY * (2 * 1.1 - 4), muZ = lambdaZ * (2 * 1.1 - 4);
    const double ky = std::min(1 - muY * uN / chiY, 1.5), kz = std::min(1 - muZ * uN / chiZ, 1.5);
    const double eiz = e * iz;
    const double mcr = pi * pi * eiz / (length * length) * std::sqrt(iw / iz + length * length * g * it / (pi * pi * eiz));
    const double lambdaLT = std::sqrt(1000 * wely * fy / mcr);
    const double chiLT = HandChi(lambdaLT, 0.21, 0.4);
    const double muLT = 0.15 * lambdaZ * 1.1 - 0.15;
    const double kLT = std::min(1 - muLT * uN / chiZ, 1.0);
    const double y = uN / chiY + ky * uMy, z = uN / chiZ + ky * uMy;
    const double lt = uN / std::min(chiY, chiZ) + kLT * uMy / chiLT;
    ASSERT_EQ(kz, 1.5) << "k_z reaches its cap in this case";

    struct Row {
        const char* name;
        int field;
        double expected;
    };
    const Row table[] = {
        {"L_cr/i_y", 11, slenderY},        {"L_cr/i_z", 12, slenderZ},
        {"λ̄_y", 13, lambdaY},             {"λ̄_z", 14, lambdaZ},
        {"χ_y", 8, chiY},                  {"χ_z", 9, chiZ},
        {"α_y", 4, 0.21},                  {"α_z", 5, 0.34},
        {"N_b,y,Rd", 17, chiY * 1000 * a * fy}, {"N_b,z,Rd", 18, chiZ * 1000 * a * fy},
        {"M_cr", 16, mcr},                 {"λ̄_LT", 15, lambdaLT},
        {"χ_LT", 10, chiLT},               {"β_w = W_el/W_pl", 7, wely / profile->GetFieldFloat(CStlProfil_I::fieldWpy)},
        {"M_b,Rd", 19, chiLT * 1000 * wely * fy},
        {"μ_y", 22, muY},                  {"μ_z", 23, muZ},
        {"k_y", 25, ky},                   {"k_z", 26, kz},
        {"μ_LT", 24, muLT},                {"k_LT", 27, kLT},
        {"u_N/χ_y", 20, uN / chiY},        {"u_N/χ_z", 21, uN / chiZ},
        {"expression about y", 28, y},     {"expression about z", 29, z},
        {"lateral-torsional expression", 30, lt},
        {"A_eff/A", 6, 1.0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(result->GetFieldFloat(row.field), row.expected, std::fabs(row.expected) * 0.005);
    }
    const double governing = std::max({y, z, lt});
    ASSERT_LT(governing, 1.0);
    EXPECT_TRUE(computed);
    EXPECT_TRUE(steel->Holds());
    EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldMaxClass), 3);
    EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldStatus), 1);
    EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldCurveY), 21406 + 1) << "curve a";
    EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldCurveZ), 21406 + 2) << "curve b";
    EXPECT_EQ(result->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature), ksNotApplicable);
    for (int field : {35, 36, 37}) {
        EXPECT_EQ(result->GetFieldFloat(field), ksNotApplicable) << "no shear buckling of an IPE 300 web, field " << field;
    }
    ExpectWarnings({});
}

// The older interaction factor about each axis with its own β_M and moduli, in class 1:
// μ = λ̄ (2β_M − 4) + (W_pl/W_el − 1), k = 1 − μ·u_N/(γM0·χ), γM0 = 1.0. IPE 300 with the row's
// moduli (W_pl/W_el 1.13 about y, 1.56 about z), β_M,y = 2.0 and β_M,z = 1.5, so an axis that took
// the other's factor or moduli gives another μ. λ̄ = 0.3, χ = 0.9, u_N = 0.2. Tolerance 1e-5.
TEST_F(MemberCheckTest, OlderInteractionFactorTakesItsOwnAxis)
{
    CStlProfil_I* profile = Series(4);
    BuildPlain(profile);
    CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, 40, -150);
    capacity->SetBetaMy(2.0f);
    capacity->SetBetaMz(1.5f);
    CStalTverrsnitt* section = steel->GetSteelSections()[0];
    const float lambda = 0.3f, chi = 0.9f, uN = 0.2f;

    struct Row {
        const char* name;
        bool aboutY;
        double betaM;
        int wpl, wel;
    };
    const Row rows[] = {
        {"about y", true, 2.0, CStlProfil_I::fieldWpy, CStlProfil_I::fieldWy},
        {"about z", false, 1.5, CStlProfil_I::fieldWpz, CStlProfil_I::fieldWz},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double mu = lambda * (2 * row.betaM - 4) +
                          (profile->GetFieldFloat(row.wpl) / profile->GetFieldFloat(row.wel) - 1);
        const double k = 1 - mu * uN / chi;
        float storedMu = -1;
        const float stored = row.aboutY ? steel->GetInteractionFactorY(section, capacity, uN, lambda, chi, 1, storedMu)
                                        : steel->GetInteractionFactorZ(section, capacity, uN, lambda, chi, 1, storedMu);
        EXPECT_NEAR(storedMu, mu, 1e-5);
        EXPECT_NEAR(stored, k, 1e-5);
    }
}

// Warning 1 when L_cr/i of a checked axis exceeds 250: IPE 300 (i_z = √(I_z/A)) with L_cr,z 9 m
// gives 9/i_z ≈ 270, with 6 m ≈ 180; an axis whose check is off or a member without compression
// does not warn.
TEST_F(MemberCheckTest, OlderCheckWarnsOnceOfASlenderMember)
{
    struct Row {
        const char* name;
        float lcrZ;      // mm
        bool checkZ;
        float n;         // kN
        std::vector<Warning> warnings;
    };
    const Row table[] = {
        {"L_cr,z/i_z ≈ 180", 6000, true, -50, {}},
        {"L_cr,z/i_z ≈ 270", 9000, true, -50, {slenderness}},
        {"L_cr,z/i_z ≈ 270, z not checked", 9000, false, -50, {}},
        {"L_cr,z/i_z ≈ 270, in tension", 9000, true, 50, {}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        doc.ClearShownWarnings();
        BuildPlain(Series(4));
        steel->SetFieldFloat(row.lcrZ, CStalStavKsElem::fieldLcrZ);
        steel->SetFieldInt(row.checkZ ? 1 : 0, CStalStavKsElem::fieldBucklingZ);
        CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, 10, row.n);
        AddLoad(KsCalcType::ultimate, 10, row.n);
        EXPECT_TRUE(steel->CheckMember());
        EXPECT_TRUE(steel->Holds());
        const double iz = std::sqrt(Series(4)->GetFieldFloat(CStlProfil_I::fieldIz) /
                                    Series(4)->GetFieldFloat(CStlProfil_I::fieldA));
        const double slenderZ = row.lcrZ / 1000 / iz;
        EXPECT_NEAR(capacity->GetResult()->GetFieldFloat(12), slenderZ, slenderZ * 1e-3) << "L_cr,z/i_z";
        ExpectWarnings(row.warnings);
    }
}

// Web shear buckling of the older check, unstiffened rules only (EN 1993-1-5 5.3 with
// 72ε/η, η = 1.2): the welded 600 web has h_w/t_w = 576/6 = 96 > 72ε/η = 48.8, so
// λ̄_w = 96/(86.4 ε) = 1.366, χ_w = 0.83/λ̄_w (λ̄_w ≥ 0.83/η) and
// V_b,Rd = χ_w f_y h_w t_w/(√3 γ) = 430.5 kN; the IPE 300 web (278.6/7.1 = 39.2) does not buckle.
// The member holds only while V_Ed ≤ V_b,Rd. Tolerance 0.5 %.
TEST_F(MemberCheckTest, OlderCheckWebShearBucklingOfAnUnstiffenedWeb)
{
    const double lambdaW = 96 / (86.4 * epsilon);
    const double chiW = 0.83 / lambdaW;
    const double vbRd = 1000 * chiW * fy * 0.576 * 0.006 / std::sqrt(3.0);
    ASSERT_GE(lambdaW, 0.83 / 1.2);
    struct Row {
        const char* name;
        bool slender;
        float vz;   // kN
        bool holds;
        int status;
    };
    const Row table[] = {
        {"slender web, V_Ed 300 kN", true, 300, true, 1},
        {"slender web, V_Ed 500 kN", true, 500, false, 2},
        {"IPE 300 web, V_Ed 300 kN", false, 300, true, 1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        BuildPlain(row.slender ? AddRow(*shelf, welded600) : Series(4));
        CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, 0, 0, row.vz);
        EXPECT_TRUE(steel->CheckMember());
        EXPECT_EQ(steel->Holds(), row.holds);
        CStalKapStavResult* result = capacity->GetResult();
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldStatus), row.status);
        CStalKapTverrResult* section = steel->GetSteelSections()[1]->FindResultFor(capacity);
        if (!row.slender) {
            for (int field : {35, 36, 37})
                EXPECT_EQ(result->GetFieldFloat(field), ksNotApplicable) << field;
            EXPECT_EQ(section->GetFieldFloat(28), ksNotApplicable);
            continue;
        }
        const double u = row.vz / vbRd;
        const struct {
            const char* name;
            CKsRecord* record;
            int field;
            double expected;
        } values[] = {
            {"χ_w", result, 36, chiW},           {"λ̄_w", result, 37, lambdaW},
            {"largest V_Ed/V_b,Rd", result, 35, u},
            {"V_Ed", section, 27, row.vz},      {"V_b,Rd", section, 28, vbRd},
            {"V_Ed/V_b,Rd", section, 29, u},
        };
        for (const auto& value : values) {
            SCOPED_TRACE(value.name);
            EXPECT_NEAR(value.record->GetFieldFloat(value.field), value.expected, value.expected * 0.005);
        }
    }
}

// In fire the older check takes curve c and χ/1.2 above 50 °C. IPE 200 in axial compression
// (N = −150 kN, L_cr 3 m, class 3 elastic): at 500 °C k_y,θ = 0.78 (Table 3.1) so u_N,θ = u_N/0.78
// and the expression about z is u_N,θ/(χ_z/1.2). The member buckles, so its critical temperature
// is not (4.22) of EN 1993-1-2 but where that expression reaches 1: k_y,θ = 1.2·u_N/χ_z, read
// back from Table 3.1 (linear between its rows). IPE 300 is class 4 in compression: its θ_cr is
// limited to 350 °C and at 500 °C the member cannot be computed. Tolerance 0.5 %.
TEST_F(MemberCheckTest, OlderCheckInFireWithItsCriticalTemperature)
{
    struct Row {
        const char* name;
        int profile;
        bool computed;
    };
    const Row table[] = {
        {"IPE 200, class 3", 0, true},
        {"IPE 300, class 4 above 350 °C", 4, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CStlProfil_I* profile = Series(row.profile);
        BuildPlain(profile);
        for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ})
            steel->SetFieldFloat(3000, field);
        CStaalKapStavRec* capacity = AddLoad(KsCalcType::fire, 0, -150);
        material->SetFireTemperature(500);
        const bool computed = steel->CheckMember();
        material->ResetTemperature();
        CStalKapStavResult* result = capacity->GetResult();
        EXPECT_EQ(computed, row.computed);
        const float theta = result->GetFieldFloat(CStalKapStavResult::fieldCriticalTemperature);
        if (!row.computed) {
            EXPECT_EQ(theta, 350.0f);
            EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldStatus), 0);
            continue;
        }
        const double a = profile->GetFieldFloat(CStlProfil_I::fieldA);
        const double iz = profile->GetFieldFloat(CStlProfil_I::fieldIz);
        const double lambdaZ = 3.0 / std::sqrt(iz / a) / (93.9 * epsilon);
        const double chiZ = HandChi(lambdaZ, 0.49, 0.2);
        const double uN = 150 / (1000 * a * fy);
        const double ky = 1.2 * uN / chiZ;
        constexpr double tableKy[] = {1, 1, 1, 1, 1, 0.78, 0.47, 0.23, 0.11, 0.06, 0.04, 0.02, 0};
        int step = 4;
        while (tableKy[step + 1] > ky)
            ++step;
        const double expectedTheta = 100 * step + 100 * (tableKy[step] - ky) / (tableKy[step] - tableKy[step + 1]);
        EXPECT_NEAR(theta, expectedTheta, expectedTheta * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(9), chiZ / 1.2, chiZ / 1.2 * 0.005);
        EXPECT_NEAR(result->GetFieldFloat(29), uN / 0.78 / (chiZ / 1.2), uN / 0.78 / (chiZ / 1.2) * 0.005);
        EXPECT_EQ(result->GetFieldInt(CStalKapStavResult::fieldCurveZ), 21406 + 3) << "curve c";
    }
}

// The older check of a plain member takes the section's utilisation from the section check, which
// adds N and the moments as the class asks, whatever the member's result records can hold:
// EN 1993-1-1 6.2.1 (7) in class 3, N/(A·f_y) + M_y/(W_el,y·f_y) + M_z/(W_el,z·f_y), and (6.44)
// in class 4. A member of 0.5 m, so that no buckling check applies (λ̄ < 0.2, λ̄_LT < 0.4), checked
// elastically, γM0 = 1.0. Published A, I and W_el of EN 10365 (cm², cm⁴, cm³): HE 300 A 112.5,
// I_y 18260, W_el,y 1260, I_z 6310, W_el,z 420.6; IPE 400 84.46, 23130, 1156, 1318, 146.4. The
// welded I (flanges 300 × 20, web 860 × 12, no fillets) by hand: A = 22320 mm², I_y = (300·900³ −
// 288·860³)/12, W_el,y = I_y/450; under N its web (c/t 71.7, ψ = 1, k_σ 4) keeps ρ·c with λ̄_p =
// (c/t)/(28.4ε·2), ρ = (λ̄_p − 0.22)/λ̄_p² (EN 1993-1-5 4.4), A_eff = A − (1 − ρ)·860·12; in
// bending (ψ = −1, k_σ 23.9) it stays whole, and e_N = 0 by symmetry. A single force reads as it
// did before, the single term. Tolerance 0.5 %.
TEST_F(MemberCheckTest, OlderCheckAddsAxialForceAndMomentsInTheSection)
{
    const double welded900Iy = (300.0 * 900 * 900 * 900 - 288.0 * 860 * 860 * 860) / 12 * 1e-4;   // cm⁴
    const double welded900Wpy = (2.0 * 300 * 20 * 440 + 12.0 * 860 * 860 / 4) * 1e-3;             // cm³
    struct Section {
        Ipe row;
        float iz, welz;   // cm⁴, cm³
    };
    const Section hea300{{"HE 300 A", 290, 300, 8.5f, 14, 27, 112.5f, 18260, 1260, 1383}, 6310, 420.6f};
    const Section ipe400{{"IPE 400", 400, 180, 8.6f, 13.5f, 21, 84.46f, 23130, 1156, 1307}, 1318, 146.4f};
    const Section welded900{{"Sveiset 900", 900, 300, 12, 20, 0, 223.2f, float(welded900Iy),
                             float(welded900Iy / 45), float(welded900Wpy)},
                            float((2 * 20.0 * 300 * 300 * 300 + 860.0 * 12 * 12 * 12) / 12 * 1e-4),
                            float((2 * 20.0 * 300 * 300 * 300 + 860.0 * 12 * 12 * 12) / 12 * 1e-4 / 15)};
    const double lambdaP = (860.0 / 12) / (28.4 * epsilon * 2);
    const double rho = (lambdaP - 0.22) / (lambdaP * lambdaP);
    const double weldedAeff = 223.2e-4 - (1 - rho) * 0.860 * 0.012;   // m²

    // Elastic sum of class 3: each term against the published resistance.
    auto elastic = [](const Section& s, double n, double my, double mz) {
        return std::fabs(n) / (s.row.a * 1e-4 * fy * 1000) + std::fabs(my) / (s.row.wely * 1e-6 * fy * 1000) +
               std::fabs(mz) / (s.welz * 1e-6 * fy * 1000);
    };
    struct Row {
        const char* name;
        const Section* section;
        float n, my, mz;   // kN, kNm
        double expected;
        int sectionClass;
    };
    const Row table[] = {
        {"HE 300 A, N −2000, M_y 150, M_z 30: fails", &hea300, -2000, 150, 30, elastic(hea300, 2000, 150, 30), 3},
        {"IPE 400, N −1200, M_y 250: fails", &ipe400, -1200, 250, 0, elastic(ipe400, 1200, 250, 0), 3},
        {"IPE 400, N −300, M_y 150", &ipe400, -300, 150, 0, elastic(ipe400, 300, 150, 0), 3},
        {"IPE 400, M_y 150 alone", &ipe400, 0, 150, 0, elastic(ipe400, 0, 150, 0), 3},
        {"HE 300 A, N −300 alone", &hea300, -300, 0, 0, elastic(hea300, 300, 0, 0), 3},
        {"welded I, class 4, N −100, M_y 10", &welded900, -100, 10, 0,
         100 / (weldedAeff * fy * 1000) + 10 / (welded900Iy / 45 * 1e-6 * fy * 1000), 4},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CStlProfil_I* profile = AddRow(*ipeTable, row.section->row);
        profile->SetFieldFloat(row.section->iz * 1e-8f, CStlProfil_I::fieldIz);
        profile->SetFieldFloat(row.section->welz * 1e-6f, CStlProfil_I::fieldWz);
        root->plainMembers = true;
        Build(profile, {0.0f, 250.0f, 500.0f});
        root->plainMembers = false;
        steel->SetFieldFloat(500, CStavKsElem::fieldLength);
        for (int field : {CStalStavKsElem::fieldBucklingY, CStalStavKsElem::fieldBucklingZ,
                          CStalStavKsElem::fieldLateralTorsional})
            steel->SetFieldInt(1, field);
        for (int field : {CStalStavKsElem::fieldLcrY, CStalStavKsElem::fieldLcrZ, CStalStavKsElem::fieldLLT})
            steel->SetFieldFloat(500, field);
        CStaalKapStavRec* capacity = AddLoad(KsCalcType::ultimate, row.my, row.n, 0, row.mz);
        capacity->SetBetaMy(1.1f);
        capacity->SetBetaMz(1.1f);

        EXPECT_TRUE(steel->CheckMember());
        CStalKapStavResult* result = capacity->GetResult();
        for (CStalTverrsnitt* section : steel->GetSteelSections()) {
            CStalKapTverrResult* sectionResult = section->FindResultFor(capacity);
            ASSERT_NE(sectionResult, nullptr);
            EXPECT_EQ(sectionResult->GetFieldInt(CStalKapTverrResult::fieldClass), row.sectionClass);
            EXPECT_NEAR(sectionResult->GetFieldFloat(CStalKapTverrResult::fieldUtilisation), row.expected,
                        row.expected * 0.005);
        }
        EXPECT_NEAR(result->GetFieldFloat(CStalKapStavResult::fieldMaxSectionUtilisation), row.expected,
                    row.expected * 0.005);
        for (int field : {CStalKapStavResult::fieldMaxExpressionY, CStalKapStavResult::fieldMaxExpressionZ,
                          CStalKapStavResult::fieldMaxExpressionLT})
            EXPECT_EQ(result->GetFieldFloat(field), ksNotApplicable) << "no buckling at 0.5 m, field " << field;
        EXPECT_EQ(steel->Holds(), row.expected <= 1);
    }
}
