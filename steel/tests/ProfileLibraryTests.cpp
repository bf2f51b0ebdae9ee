// A profile library as the design documents search it: table keys give kind, title and group;
// a key of another origin is filed under the library's origin; profiles, tables and groups are
// found in list order; the rows learn their table's kind, group and flags from it.

#include "KsDocument.h"
#include "ProfileLibraryRoot.h"
#include "StlHUPProfil.h"
#include "StlIProfil.h"
#include "StlRorProfil.h"
#include "StlDobbelLProfil.h"
#include "StlGenProfil.h"
#include "StlHattProfil.h"
#include "StlLProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"
#include "StlUsymmIProfil.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class ProfileLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = new CStalProfilKjoringRec;
        doc.SetRootRecord(library);
        library->CreateSubLists();
    }
    CProLibProfilTabellHolder* HolderOf(CProLibProfilGruppeHolder* group, const std::string& key)
    {
        bool created = false;
        return group ? group->FindOrCreateTableHolder(key, created) : nullptr;
    }
    CProLibProfilGruppeHolder* File(std::string key)
    {
        bool created = false;
        return library->FindOrCreateGroup(key, created);
    }

    CTovDocument doc;
    CStalProfilKjoringRec* library = nullptr;
};
}

// Kinds 8 and 16 have paths of their own, so a text round trip files their rows under their own
// kind; the paths of 7 and 15 still mean 7 and 15. A built-up path is no standard table.
TEST_F(ProfileLibraryTest, KeysGiveKindTitleAndGroup)
{
    struct Row {
        const char* name;
        const char* key;
        int kind;
        const char* title;
        int group;
        const char* groupTitle;
        bool hotFinished;
    };
    const Row table[] = {
        {"IPE", "//STD/NOR/STL/I/IPE", 4, "IPE-profiler", 0, "Profiler med I-tverrsnitt", true},
        {"cold-formed hollow: always 7", "//STD/NOR/STL/RH/KKR", 7, "Kaldvalsede liksidige firkantrør", 2,
         "Profiler med firkant-tverrsnitt", false},
        {"unequal cold-formed hollow", "//STD/NOR/STL/RH/KKRU", 8, "Kaldvalsede uliksidige firkantrør", 2,
         "Profiler med firkant-tverrsnitt", false},
        {"tee: always 15", "//STD/NOR/STL/T/T", 15, "Liksidige T-profiler", 5, "Profiler med T-tverrsnitt", true},
        {"unequal tee", "//STD/NOR/STL/T/TU", 16, "Uliksidige T-profiler", 5, "Profiler med T-tverrsnitt", true},
        {"no prefix: filed under itself", "/STL/I/IPE", 4, "IPE-profiler", 0, "Profiler med I-tverrsnitt", true},
        {"built-up I", "//OPS/NOR/STL/I/OPS3", -1, "Oppsveiste profiler", 0, "Profiler med I-tverrsnitt", true},
        {"unknown path", "//STD/NOR/STL/X/Y", -1, "Ukjent profiltabell", -1, "Ukjent profiltabell", true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CProLibProfilGruppeHolder* group = File(row.key);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetGroupType(), row.group);
        EXPECT_EQ(group->GetFieldString(CProLibProfilGruppeHolder::fieldTitle), row.groupTitle);
        CProLibProfilTabellHolder* holder = HolderOf(group, row.key);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->GetKind(), row.kind);
        EXPECT_EQ(holder->GetFieldString(CProLibProfilTabellHolder::fieldTitle), row.title);
        auto* steel = dynamic_cast<KsSteelProfileTable*>(holder->GetTable());
        ASSERT_NE(steel, nullptr);
        EXPECT_EQ(steel->GetTableKind(), row.kind);
        EXPECT_EQ(steel->GetTableKey(), row.key);
        EXPECT_EQ(steel->GetGroupType(), row.group);
        EXPECT_TRUE(steel->IsRolled());
        EXPECT_EQ(steel->IsHotFinished(), row.hotFinished);
    }
}

// Each group's holders make the row class of their kind (UNP rows for kind 9, mono-symmetric I
// rows for kind 17); a built-up I table plain I rows; a holder made without a key takes its
// group's default kind (an I holder is an HEA table, hat 19, general 20); kinds 8 and 16 make
// hollow and tee rows; the tables are the shape tables.
TEST_F(ProfileLibraryTest, RowClassFollowsTheKind)
{
    struct Row {
        const char* key;
        const KsRuntimeClass* rowClass;
    };
    const Row table[] = {
        {"//STD/NOR/STL/I/HEA", KS_RUNTIME_CLASS(CStlHEAProfil)},
        {"//STD/NOR/STL/I/INP", KS_RUNTIME_CLASS(CStlINPProfil)},
        {"//STD/NOR/STL/I/IPE", KS_RUNTIME_CLASS(CStlProfil_I)},
        {"//OPS/NOR/STL/I/OPS3", KS_RUNTIME_CLASS(CStlProfil_I)},
        {"//STD/NOR/STL/CH/PIPE", KS_RUNTIME_CLASS(CStlProfil_Ror)},
        {"//STD/NOR/STL/RH/VKR", KS_RUNTIME_CLASS(CStlProfil_HUP)},
        {"//STD/NOR/STL/RH/KKR", KS_RUNTIME_CLASS(CStlProfil_HUP)},
        {"//STD/NOR/STL/RH/KKRU", KS_RUNTIME_CLASS(CStlProfil_HUP)},
        {"//STD/NOR/STL/U/UNP", KS_RUNTIME_CLASS(CStlUNPProfil)},
        {"//STD/NOR/STL/U/PFC", KS_RUNTIME_CLASS(CStlProfil_U)},
        {"//STD/NOR/STL/U/UAP", KS_RUNTIME_CLASS(CStlProfil_U)},
        {"//STD/NOR/STL/U/UPE", KS_RUNTIME_CLASS(CStlProfil_U)},
        {"//STD/NOR/STL/L/LEQ", KS_RUNTIME_CLASS(CStlProfil_L)},
        {"//STD/NOR/STL/L/LNEQ", KS_RUNTIME_CLASS(CStlProfil_L)},
        {"//STD/NOR/STL/L/DOBB", KS_RUNTIME_CLASS(CStlDobbel_L_Profil)},
        {"//STD/NOR/STL/T/T", KS_RUNTIME_CLASS(CStlProfil_T)},
        {"//STD/NOR/STL/T/TU", KS_RUNTIME_CLASS(CStlProfil_T)},
        {"//STD/NOR/STL/I/USYM", KS_RUNTIME_CLASS(CStlUsymm_I_Profil)},
        {"//STD/NOR/STL/HATT/HATT", KS_RUNTIME_CLASS(CStlProfil_HATT)},
        {"//STD/NOR/STL/GEN/GEN", KS_RUNTIME_CLASS(CStlProfil_GEN)},
        {"//OPS/NOR/STL/HATT/OPS1", KS_RUNTIME_CLASS(CStlProfil_HATT)},
        {"//OPS/NOR/STL/GEN/OPS1", KS_RUNTIME_CLASS(CStlProfil_GEN)},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.key);
        CProLibProfilTabellHolder* holder = HolderOf(File(row.key), row.key);
        ASSERT_NE(holder, nullptr);
        CKsRecord* added = CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr));
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetRuntimeClass(), row.rowClass);
    }
    struct Shape {
        const char* key;
        const KsRuntimeClass* tableClass;
    } const shapes[] = {
        {"//STD/NOR/STL/I/IPE", KS_RUNTIME_CLASS(C_I_ProfilTabell)},
        {"//STD/NOR/STL/CH/PIPE", KS_RUNTIME_CLASS(C_Ror_ProfilTabell)},
        {"//STD/NOR/STL/RH/VKR", KS_RUNTIME_CLASS(C_HUP_ProfilTabell)},
        {"//STD/NOR/STL/U/UNP", KS_RUNTIME_CLASS(C_U_ProfilTabell)},
        {"//STD/NOR/STL/L/LEQ", KS_RUNTIME_CLASS(C_L_ProfilTabell)},
        {"//STD/NOR/STL/T/T", KS_RUNTIME_CLASS(C_T_ProfilTabell)},
        {"//STD/NOR/STL/I/USYM", KS_RUNTIME_CLASS(C_I_ProfilTabell)},
        {"//STD/NOR/STL/HATT/HATT", KS_RUNTIME_CLASS(C_HATT_ProfilTabell)},
        {"//STD/NOR/STL/GEN/GEN", KS_RUNTIME_CLASS(C_GEN_ProfilTabell)},
    };
    for (const Shape& shape : shapes)
        EXPECT_EQ(HolderOf(File(shape.key), shape.key)->GetTable()->GetRuntimeClass(), shape.tableClass) << shape.key;

    // Holders appended without a key.
    struct Unnamed {
        const char* groupKey;
        int kind;
        const KsRuntimeClass* rowClass;
    } const unnamed[] = {
        {"//STD/NOR/STL/I/IPE", 0, KS_RUNTIME_CLASS(CStlHEAProfil)},
        {"//STD/NOR/STL/HATT/HATT", 19, KS_RUNTIME_CLASS(CStlProfil_HATT)},
        {"//STD/NOR/STL/GEN/GEN", 20, KS_RUNTIME_CLASS(CStlProfil_GEN)},
    };
    for (const Unnamed& u : unnamed) {
        SCOPED_TRACE(u.groupKey);
        CKsRecordList* holders = File(u.groupKey)->GetHolders();
        auto* plain = dynamic_cast<CProLibProfilTabellHolder*>(CKsRecordList::GetAt(holders->AddTail(nullptr)));
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->GetKind(), u.kind);
        CKsRecord* row = CKsRecordList::GetAt(plain->GetTable()->AddTail(nullptr));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetRuntimeClass(), u.rowClass);
    }
}

// A key of a higher origin lifts the library and every existing key to it; a key of a lower
// origin is filed under the library's prefix; a key without prefix stays as it is.
TEST_F(ProfileLibraryTest, OriginOfTheKeys)
{
    library->SetFieldInt(0, CProLibProfilKjoringRec::fieldOrigin);
    CProLibProfilGruppeHolder* group = File("//STD/NOR/STL/I/IPE");
    std::string edited = "//EDI/NOR/STL/I/HEA";
    bool created = false;
    EXPECT_EQ(library->FindOrCreateGroup(edited, created), group);
    EXPECT_TRUE(created);
    EXPECT_EQ(library->GetOrigin(), 2);
    EXPECT_EQ(group->GetKey(), "//EDI/NOR/STL/I");
    EXPECT_NE(library->FindTable(4), nullptr);
    EXPECT_EQ(library->FindTable(4)->GetHolder()->GetKey(), "//EDI/NOR/STL/I/IPE");

    std::string standard = "//STD/NOR/STL/U/UNP";
    CProLibProfilGruppeHolder* channels = library->FindOrCreateGroup(standard, created);
    EXPECT_EQ(standard, "//EDI/NOR/STL/U/UNP");
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->GetKey(), "//EDI/NOR/STL/U");
    EXPECT_EQ(library->GetOrigin(), 2);

    std::string bare = "/EGNE/STL/MINE";
    CProLibProfilGruppeHolder* own = library->FindOrCreateGroup(bare, created);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetKey(), "/EGNE/STL");
    EXPECT_EQ(bare, "/EGNE/STL/MINE");
}

// Look-ups walk groups, holders and rows in list order; a profile is the same only when its
// class and every field agree.
TEST_F(ProfileLibraryTest, LookUpsInListOrder)
{
    EXPECT_EQ(library->FindGroupHolder(-1), nullptr);
    EXPECT_EQ(library->GetFirstProfileOfGroup(0), nullptr);
    CProLibProfilGruppeHolder* pipes = File("//STD/NOR/STL/CH/PIPE");
    CProLibProfilGruppeHolder* beams = File("//STD/NOR/STL/I/IPE");
    EXPECT_EQ(library->FindGroupHolder(-1), pipes) << "no group of unknown type: the first";
    CProLibProfilGruppeHolder* unknown = File("//STD/NOR/STL/X/Y");
    EXPECT_EQ(library->FindGroupHolder(-1), unknown);
    EXPECT_EQ(library->FindGroupHolder(0), beams);

    CProLibProfilTabell* ipe = library->FindTable(4);
    ASSERT_NE(ipe, nullptr);
    EXPECT_EQ(library->GetFirstTableOfGroup(0), ipe);
    auto* first = static_cast<CStlProfil_I*>(CKsRecordList::GetAt(ipe->AddTail(nullptr)));
    auto* second = static_cast<CStlProfil_I*>(CKsRecordList::GetAt(ipe->AddTail(nullptr)));
    first->SetFieldString("IPE 200", CProLibProfil::fieldName);
    second->SetFieldString("IPE 200", CProLibProfil::fieldName);
    second->SetFieldFloat(0.2f, CStlProfil_I::fieldH);
    EXPECT_EQ(library->GetFirstProfileOfGroup(0), first);
    EXPECT_EQ(ipe->GetRowAfter(first), second);
    EXPECT_EQ(ipe->GetRowAfter(second), nullptr);

    CStlProfil_I probe;
    probe.CopyFrom(second);
    EXPECT_EQ(library->FindProfile(&probe), second) << "same name, the equal row";
    probe.SetFieldFloat(0.3f, CStlProfil_I::fieldH);
    EXPECT_EQ(library->FindProfile(&probe), nullptr);
    CStlProfil other;
    other.SetFieldString("IPE 200", CProLibProfil::fieldName);
    EXPECT_EQ(library->FindProfile(&other), nullptr) << "another class";
}

// Origin 0 and 1 ignore the editing switch; a user-changed library may be edited, and its rows
// compute their constants only while the switch is off.
TEST_F(ProfileLibraryTest, PermissionsByOriginAndSwitch)
{
    struct Row {
        const char* name;
        int origin;
        bool switchOn, enabled, canEdit, byOrigin;
    };
    const Row table[] = {
        {"delivered", 0, false, false, false, false},
        {"delivered, switch on", 0, true, false, false, false},
        {"built-up", 1, false, false, true, true},
        {"changed by the user, switch off", 2, false, false, true, true},
        {"changed by the user, switch on", 2, true, true, true, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        library->SetFieldInt(row.origin, CProLibProfilKjoringRec::fieldOrigin);
        library->SetEditingSwitch(row.switchOn);
        EXPECT_EQ(library->IsEditingEnabled(), row.enabled);
        EXPECT_EQ(library->CanEdit(), row.canEdit);
        EXPECT_EQ(library->IsEditableByOrigin(), row.byOrigin);
    }
}

// A library that goes away is no longer searched.
TEST(OpenProfileLibraries, ALibraryThatGoesAwayIsClosed)
{
    auto* library = new CStalProfilKjoringRec;
    KsOpenProfileLibraries::Add(library);
    KsOpenProfileLibraries::Add(library);
    EXPECT_EQ(KsOpenProfileLibraries::GetAll().size(), 1u);
    delete library;
    EXPECT_TRUE(KsOpenProfileLibraries::GetAll().empty());
}
