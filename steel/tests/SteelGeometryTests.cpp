// The steel geometry record forwards every section question to its linked profile, maps the axes
// to the principal axes only when both the geometry and the profile work in them, and answers
// neutrally without a profile. Linked to a library row, it keeps the design document's copy and
// steps through the row's table for the member design.

#include "KsGlobals.h"
#include "ProfileLibraryRoot.h"
#include "SectionFixture.h"
#include "StalBibKjorKsRec.h"
#include "StalGeomKsRec.h"
#include "SteelWarnings.h"
#include "StlIProfil.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace sectiontest;

namespace {
// A profile that works in principal axes and reports the axis it was asked about.
class CSecPrincipal : public CSecRectangle {
public:
    bool UsesPrincipalAxes() override { return true; }
    float GetRadiusOfGyration(int axis) override { return float(axis); }
};

class CSecAngleGeometry : public CStalGeomKsRec {
public:
    bool AsksPrincipalAxes() override { return GetFieldInt(fieldPrincipalAxes) != 0; }
};

class SteelGeometryTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        section = design->AddSection();
        load = static_cast<CStaalKapSnittRec*>(CKsRecordList::GetAt(section->capacities.AddTail(nullptr)));
        profile = static_cast<CSecRectangle*>(CKsRecordList::GetAt(design->copies.AddTail(nullptr)));
        profile->SetSize(0.1f, 0.2f);
    }
    CSecSection* section = nullptr;
    CStaalKapSnittRec* load = nullptr;
    CSecRectangle* profile = nullptr;
};
}

TEST_F(SteelGeometryTest, NeutralAnswersWithoutProfile)
{
    CStalGeomKsRec geometry;
    int axis = 7;
    EXPECT_EQ(geometry.GetBucklingCurve(2, 355), -1);
    EXPECT_EQ(geometry.ClassifySection(nullptr, load->GetResult(), nullptr), 0);
    EXPECT_FALSE(geometry.AllowsPlasticCheck(load));
    EXPECT_FALSE(geometry.CanTakeTorsion());
    EXPECT_EQ(geometry.GetArea(3, nullptr), 0);
    EXPECT_EQ(geometry.GetSectionModulus(2, 1, nullptr), 0);
    EXPECT_FALSE(geometry.GetStrongAxis(axis));
    EXPECT_FALSE(geometry.FillStressPoints(load, load->GetResult(), 3));
    EXPECT_FALSE(geometry.CheckSingleResistances(load, load->GetResult(), 355, 3));
    EXPECT_EQ(geometry.GetCompressionRatioY(nullptr), 1);
    EXPECT_EQ(geometry.GetMinStressZ(nullptr), 0);
    EXPECT_FALSE(geometry.IsRolled());
    EXPECT_EQ(geometry.GetProfileGroupType(), -1);
    EXPECT_EQ(geometry.GetProfileTableKind(), -1);
    EXPECT_EQ(geometry.GetKindNumber(), 12);
}

// A torsional moment of 2e-19 kNm makes a plastic check impossible whatever the profile says.
TEST_F(SteelGeometryTest, PlasticCheckOnlyWithoutTorsion)
{
    CStalGeomKsRec geometry;
    geometry.SetFieldRecord(profile, CProLibGeomKsRec::fieldProfile);
    struct Row {
        const char* name;
        float t;
        bool allowed;
    };
    const Row rows[] = {{"no torsion", 0, true}, {"1e-19 counts as zero", 1e-19f, true}, {"2e-19", 2e-19f, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        load->SetFieldFloat(row.t, CStaalKapSnittRec::fieldT);
        EXPECT_EQ(geometry.AllowsPlasticCheck(load), row.allowed);
    }
}

TEST_F(SteelGeometryTest, PrincipalAxesOnlyWhenGeometryAndProfileUseThem)
{
    CSecPrincipal angle;
    CSecAngleGeometry geometry;
    geometry.SetFieldRecord(&angle, CProLibGeomKsRec::fieldProfile);
    EXPECT_EQ(geometry.GetRadiusOfGyration(2), 2);
    geometry.SetFieldBool(1, CStalGeomKsRec::fieldPrincipalAxes);
    EXPECT_EQ(geometry.GetRadiusOfGyration(2), 4);
    EXPECT_EQ(geometry.GetRadiusOfGyration(3), 5);
    geometry.SetFieldRecord(profile, CProLibGeomKsRec::fieldProfile);
    EXPECT_EQ(geometry.MapAxis(2), 2);
    // The forwarded constants are the profile's: A = b·h = 0.02 m².
    EXPECT_FLOAT_EQ(geometry.GetArea(3, nullptr), 0.02f);
    geometry.SetFieldRecord(nullptr, CProLibGeomKsRec::fieldProfile);
}

// Linking a geometry to a profile of an open library and stepping to the next larger one ---------

namespace {
// A view that keeps the messages its document sends.
class CLinkView : public KsViewSink {
public:
    struct Message {
        KsViewMsg message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    std::intptr_t OnViewMessage(KsViewMsg message, std::uintptr_t wParam, std::intptr_t lParam) override
    {
        messages.push_back({message, wParam, lParam});
        return 0;
    }
    int Count(KsViewMsg message) const
    {
        int n = 0;
        for (const Message& m : messages)
            n += m.message == message;
        return n;
    }
    std::vector<Message> messages;
};

// The steel document's warning texts.
class CLinkDocument : public CTovDocument {
public:
    int GetWarningId(unsigned bit, int) override { return KsSteelWarningId(bit); }
};

// A steel design root with a list of geometries.
class CLinkDesignRoot : public CStalBibKjorKsRec {
public:
    void CreateSubLists() override
    {
        AddChildList(&geometries);
        CStalBibKjorKsRec::CreateSubLists();
    }
    CKsRecord* CreateListRecord(CKsRecordList* list, int typeValue, int fieldId) override
    {
        if (list == &geometries)
            return new CStalGeomKsRec;
        return CStalBibKjorKsRec::CreateListRecord(list, typeValue, fieldId);
    }
    CKsRecordList geometries;
};

// Published IPE dimensions (EN 10365), mm: h, b, tf, r, tw.
struct IpeRow {
    const char* name;
    float h, b, tf, r, tw;
};
constexpr IpeRow ipeRows[] = {
    {"IPE 200", 200, 100, 8.5f, 12, 5.6f},
    {"IPE 220", 220, 110, 9.2f, 12, 5.9f},
    {"IPE 240", 240, 120, 9.8f, 15, 6.2f},
};

// An open steel library with the IPE table (kind 4) in increasing size and a design document
// whose geometry links to its rows; the design document's view records what it is told.
class ProfileLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scope = std::make_unique<KsScopedMessageSink>(&messages);
        library = new CStalProfilKjoringRec;
        libraryDoc.SetRootRecord(library);
        library->CreateSubLists();
        std::string key = "//STD/NOR/STL/I/IPE";
        bool created = false;
        CProLibProfilGruppeHolder* group = library->FindOrCreateGroup(key, created);
        ASSERT_NE(group, nullptr);
        table = group->GetTable(4);
        ASSERT_NE(table, nullptr);
        for (const IpeRow& ipe : ipeRows) {
            auto* row = static_cast<CStlProfil_I*>(CKsRecordList::GetAt(table->AddTail(nullptr)));
            row->SetFieldString(ipe.name, CProLibProfil::fieldName);
            const float dims[] = {ipe.h, ipe.b, ipe.tf, ipe.r, ipe.tw};
            for (int i = 0; i < 5; ++i)
                row->SetFieldFloat(dims[i] / 1000, CStlProfil_I::fieldH + i);
            rows.push_back(row);
        }
        KsOpenProfileLibraries::Add(library);

        design = new CLinkDesignRoot;
        designDoc.SetRootRecord(design);
        design->CreateSubLists();
        designDoc.AddView(&view);
        geometry = static_cast<CStalGeomKsRec*>(CKsRecordList::GetAt(design->geometries.AddTail(nullptr)));
    }
    void TearDown() override { KsOpenProfileLibraries::Remove(library); }

    CKsRecordList* Copies() { return design->GetProfileCopies(); }

    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
    // Before the documents: a document tells its views it is gone as it goes.
    CLinkView view;
    CTovDocument libraryDoc;
    CLinkDocument designDoc;
    CStalProfilKjoringRec* library = nullptr;
    CProLibProfilTabell* table = nullptr;
    std::vector<CStlProfil_I*> rows;
    CLinkDesignRoot* design = nullptr;
    CStalGeomKsRec* geometry = nullptr;
};
}

// The geometry links a copy kept by the design document, takes the profile's name and tells the
// views; choosing an equal row again reuses the copy, a different row adds one.
TEST_F(ProfileLinkTest, SetProfileLinksTheDocumentsCopyAndRenamesTheGeometry)
{
    ASSERT_TRUE(geometry->SetProfile(rows[1]));
    CProLibProfil* copy = geometry->GetProfile();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, rows[1]) << "the design document keeps its own copy";
    EXPECT_TRUE(copy->IsSameProfile(rows[1]));
    EXPECT_EQ(copy->GetOwnerList(), Copies());
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE 220");
    ASSERT_EQ(view.Count(CProLibGeomKsRec::msgProfileLinked), 1);
    EXPECT_EQ(view.messages.back().wParam, reinterpret_cast<std::uintptr_t>(copy));

    CStalGeomKsRec* other = static_cast<CStalGeomKsRec*>(CKsRecordList::GetAt(design->geometries.AddTail(nullptr)));
    ASSERT_TRUE(other->SetProfile(rows[1]));
    EXPECT_EQ(other->GetProfile(), copy);
    EXPECT_EQ(Copies()->GetCount(), 1);
    ASSERT_TRUE(other->SetProfile(rows[2]));
    EXPECT_EQ(Copies()->GetCount(), 2);

    // The library answers the table questions of the copy.
    EXPECT_EQ(geometry->GetProfileTableKind(), 4);
    EXPECT_EQ(geometry->GetProfileGroupType(), 0);
    EXPECT_TRUE(geometry->IsRolled());
}

// Without a design root that keeps copies nothing is linked.
TEST_F(ProfileLinkTest, SetProfileFailsWithoutCopyList)
{
    CStalGeomKsRec loose;
    EXPECT_FALSE(loose.SetProfile(rows[0]));
    EXPECT_EQ(loose.GetProfile(), nullptr);
    EXPECT_FALSE(geometry->SetProfile(nullptr));
}

// The stored reference is the copy's index in the list of used profiles.
TEST_F(ProfileLinkTest, StoredProfileIndexResolvesToTheCopy)
{
    design->FindOrAddProfile(rows[0]);
    CProLibProfil* second = design->FindOrAddProfile(rows[2]);
    EXPECT_EQ(geometry->GetReferencedRecord(CProLibGeomKsRec::fieldProfile, 1), second);
    EXPECT_EQ(geometry->GetReferencedRecord(CProLibGeomKsRec::fieldProfile, 2), nullptr);
    EXPECT_EQ(geometry->GetReferencedRecord(CProLibGeomKsRec::fieldProfile, -1), nullptr);
}

// The member design steps through the table in its order, stops at the last row without a
// message, and cannot search when no open library holds the profile: warning 22148 as an
// error, shown even while the design run has the warnings off, and only once.
TEST_F(ProfileLinkTest, SelectNextProfileWalksTheTable)
{
    EXPECT_FALSE(geometry->SelectNextProfile()) << "no profile linked";
    ASSERT_TRUE(geometry->SetProfile(rows[0]));
    view.messages.clear();

    ASSERT_TRUE(geometry->SelectNextProfile());
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE 220");
    ASSERT_EQ(view.Count(CStalGeomKsRec::hintGeometryChanged), 1);
    EXPECT_EQ(view.messages.back().lParam, reinterpret_cast<std::intptr_t>(geometry));
    ASSERT_TRUE(geometry->SelectNextProfile());
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE 240");
    EXPECT_FALSE(geometry->SelectNextProfile()) << "last row";
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE 240");
    EXPECT_TRUE(messages.messages.empty());

    KsOpenProfileLibraries::Remove(library);
    designDoc.EnableWarnings(false);
    EXPECT_FALSE(geometry->SelectNextProfile());
    EXPECT_FALSE(geometry->SelectNextProfile());
    EXPECT_FALSE(designDoc.AreWarningsEnabled()) << "the document's switch is restored";
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Ingen profiltabell med valgt profil er åpen. Kan ikke søke etter andre tverrsnitt.");
    EXPECT_EQ(messages.messages[0].type & KsMb::iconError, unsigned(KsMb::iconError));
    EXPECT_EQ(geometry->GetProfileTableKind(), -1);
}

// A step links the design document's copy of the next row: a copy made for it, or the one the
// document already keeps for an equal row.
TEST_F(ProfileLinkTest, StepLinksTheNextRowsCopy)
{
    ASSERT_TRUE(geometry->SetProfile(rows[0]));
    ASSERT_TRUE(geometry->SelectNextProfile());
    CProLibProfil* next = geometry->GetProfile();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, rows[1]) << "never the library's own row";
    EXPECT_EQ(next->GetOwnerList(), Copies());
    EXPECT_TRUE(next->IsSameProfile(rows[1]));
    EXPECT_EQ(Copies()->GetCount(), 2);

    CProLibProfil* kept = design->FindOrAddProfile(rows[2]);
    ASSERT_TRUE(geometry->SelectNextProfile());
    EXPECT_EQ(geometry->GetProfile(), kept);
    EXPECT_EQ(Copies()->GetCount(), 3);
}

// Files before version 612 carry neither the orientation (field 10) nor the principal-axes flag
// (field 11): they are read field by field and the two start from their defaults.
TEST_F(ProfileLinkTest, FilesBefore612HaveNoOrientationOrPrincipalAxes)
{
    struct Row {
        const char* name;
        int fileVersion;
        bool accepted, stored, fieldByField;
    } table[] = {
        {"version 611", 611, true, false, true},
        {"version 612", 612, true, true, false},
        {"newer than the program", KsProgramInfo::Running().version + 1, false, true, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        designDoc.SetFileVersion(row.fileVersion);
        int loadFlags = 0;
        EXPECT_EQ(geometry->CheckVersion(loadFlags), row.accepted);
        EXPECT_EQ(geometry->IsFieldStored(CProLibGeomKsRec::fieldOrientation), row.stored);
        EXPECT_EQ(geometry->IsFieldStored(CStalGeomKsRec::fieldPrincipalAxes), row.stored);
        EXPECT_TRUE(geometry->IsFieldStored(CProLibGeomKsRec::fieldProfile));
        if (row.accepted) {
            EXPECT_EQ((loadFlags & KsLoad::fieldByField) != 0, row.fieldByField);
        }
    }
}

// The profile is applied only once the new link is stored: a change that is only checked before
// the store leaves the geometry's own name alone.
TEST_F(ProfileLinkTest, ProfileAppliedOnlyAfterTheStore)
{
    ASSERT_TRUE(geometry->SetProfile(rows[0]));
    geometry->SetFieldString("Egen", CTGeomKsRec::fieldName);
    CProLibProfil* copy = design->FindOrAddProfile(rows[2]);
    geometry->ChangeFieldRecord(copy, KsChange::checkBefore, nullptr, CProLibGeomKsRec::fieldProfile);
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "Egen");
    geometry->ChangeFieldRecord(copy, KsChange::checkBefore | KsChange::checkAfter, nullptr,
                                CProLibGeomKsRec::fieldProfile);
    EXPECT_EQ(geometry->GetFieldString(CTGeomKsRec::fieldName), "IPE 240");
}
