// The steel library's new tables and their keys, the permission to edit it in the programs and in
// profile-system mode, and the warnings a library file gives when it is read.

#include "KsDocument.h"
#include "KsGlobals.h"
#include "ProfileLibraryDocument.h"
#include "ProfileLibraryRoot.h"
#include "SectionFixture.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace sectiontest;

namespace {
constexpr int kindT = 15;          // "/STL/T/T"
constexpr int builtUp = CStalProfilKjoringRec::builtUpKind;
constexpr int groupI = 0, groupT = 5;

struct Library {
    explicit Library(int origin)
    {
        root = new CStalProfilKjoringRec;
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->SetFieldInt(origin, CProLibProfilKjoringRec::fieldOrigin);
    }
    std::vector<std::string> Keys(int groupType)
    {
        std::vector<std::string> keys;
        CProLibProfilGruppeHolder* group = root->FindGroupHolder(groupType);
        for (int i = 0; group && i < group->GetHolders()->GetCount(); ++i)
            keys.push_back(group->GetHolders()->GetRecord(i)->GetFieldString(CProLibProfilTabellHolder::fieldKey));
        return keys;
    }
    std::string NewTableKey(int groupType, int kind, bool forNewProfile)
    {
        CProLibProfilTabell* table = root->FindOrCreateTable(groupType, kind, forNewProfile);
        return table ? table->GetHolder()->GetKey() : "";
    }
    CKsProLibProfilDoc doc;
    CStalProfilKjoringRec* root = nullptr;
};

class ProfileTableKeyTest : public ::testing::Test {
protected:
    void SetUp() override { scope = std::make_unique<KsScopedMessageSink>(&messages); }
    void TearDown() override { KsProfileSystem::SetApplicationFlags(4); }
    KsRecordingMessageSink messages;
    std::unique_ptr<KsScopedMessageSink> scope;
};
}

// New built-up tables of a changed library: two T tables in an empty group are OPS0 and OPS1;
// beside one table the first is OPS1; a new built-up I profile makes OPS0 once and then uses it.
TEST_F(ProfileTableKeyTest, NewBuiltUpTablesTakeTheNextFreeNumber)
{
    Library empty(KsProfileKey::originEdited);
    EXPECT_EQ(empty.NewTableKey(groupT, builtUp, false), "//EDI/NOR/STL/T/OPS0");
    EXPECT_EQ(empty.NewTableKey(groupT, builtUp, false), "//EDI/NOR/STL/T/OPS1");

    Library withOne(KsProfileKey::originEdited);
    EXPECT_EQ(withOne.NewTableKey(groupT, kindT, false), "//EDI/NOR/STL/T/T");
    EXPECT_EQ(withOne.NewTableKey(groupT, builtUp, false), "//EDI/NOR/STL/T/OPS1");

    Library welded(KsProfileKey::originBuiltUp);
    CProLibProfilTabell* first = welded.root->FindOrCreateTable(groupI, builtUp, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetHolder()->GetKey(), "//OPS/NOR/STL/I/OPS0");
    EXPECT_EQ(welded.root->FindOrCreateTable(groupI, builtUp, true), first);
    EXPECT_EQ(welded.Keys(groupI).size(), 1u);
}

// After OPS0 of OPS0 and OPS1 is deleted, the next new table is OPS2: the count alone would name
// OPS1 a second time and put the second holder out of reach.
TEST_F(ProfileTableKeyTest, ANewTableAfterADeletionTakesAnUnusedKey)
{
    Library library(KsProfileKey::originEdited);
    library.NewTableKey(groupT, builtUp, false);
    library.NewTableKey(groupT, builtUp, false);
    CKsRecordList* holders = library.root->FindGroupHolder(groupT)->GetHolders();
    holders->RemoveAtIndex(0);
    EXPECT_EQ(library.NewTableKey(groupT, builtUp, false), "//EDI/NOR/STL/T/OPS2");
    EXPECT_EQ(library.Keys(groupT), (std::vector<std::string>{"//EDI/NOR/STL/T/OPS1", "//EDI/NOR/STL/T/OPS2"}));
}

// Holder field 3 is 1 for a table of a delivered library only.
TEST_F(ProfileTableKeyTest, TheHoldersFieldThreeMarksADeliveredLibrary)
{
    for (int origin = 0; origin < KsProfileKey::originCount; ++origin) {
        SCOPED_TRACE(origin);
        Library library(origin);
        CProLibProfilTabell* table = library.root->FindOrCreateTable(groupI, 4, false);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetHolder()->GetFieldInt(3), origin == 0 ? 1 : 0);
    }
}

// Enabling editing of a delivered library (OK to 22133) makes its keys the changed library's, so
// a new T table joins the existing T group; Cancel changes nothing.
TEST_F(ProfileTableKeyTest, AfterEnablingEditingANewTableJoinsItsGroup)
{
    Library library(KsProfileKey::originStandard);
    ASSERT_TRUE(library.root->ReadTextLine("//STD/NOR/STL/T/T;   0;\t'T 50';\t'';\t'';\t'';\t 0;\t0.05"));
    messages.answers = {KsMb::idCancel};
    library.root->SetEditingEnabled(true);
    EXPECT_EQ(library.root->GetOrigin(), KsProfileKey::originStandard);
    EXPECT_EQ(library.Keys(groupT), std::vector<std::string>{"//STD/NOR/STL/T/T"});
    EXPECT_FALSE(library.root->IsEditingEnabled());

    messages.answers = {KsMb::idOk};
    library.root->SetEditingEnabled(true);
    ASSERT_EQ(library.root->GetOrigin(), KsProfileKey::originEdited);
    EXPECT_EQ(library.NewTableKey(groupT, builtUp, false), "//EDI/NOR/STL/T/OPS1");
    EXPECT_EQ(library.root->GetGroups()->GetCount(), 1) << "no second T group";
    EXPECT_EQ(library.Keys(groupT), (std::vector<std::string>{"//EDI/NOR/STL/T/T", "//EDI/NOR/STL/T/OPS1"}));
}

// In profile-system mode (flags 2) a new library is a delivered one, and editing asks whether the
// user keeps the system (22132, Yes/No): No leaves it, Yes switches editing on in the delivered
// library without changing its origin.
TEST_F(ProfileTableKeyTest, ProfileSystemModeAsksTheSystemKeeper)
{
    KsProfileSystem::SetApplicationFlags(2);
    Library library(KsProfileKey::originBuiltUp);
    library.root->AfterNew();
    EXPECT_EQ(library.root->GetOrigin(), KsProfileKey::originStandard);

    messages.answers = {KsMb::idNo};
    library.root->SetEditingEnabled(true);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Denne tabellen hør til programsystemet.\nEr du systemansvarlig?");
    EXPECT_EQ(messages.messages[0].type & 0xF, unsigned(KsMb::yesNo));
    EXPECT_FALSE(library.root->IsEditingEnabled());

    messages.answers = {KsMb::idYes};
    library.root->SetEditingEnabled(true);
    EXPECT_TRUE(library.root->IsEditingEnabled());
    EXPECT_TRUE(library.root->CanEdit());
    EXPECT_EQ(library.root->GetOrigin(), KsProfileKey::originStandard);

    KsProfileSystem::SetApplicationFlags(4);
    Library programs(KsProfileKey::originStandard);
    programs.root->AfterNew();
    EXPECT_EQ(programs.root->GetOrigin(), KsProfileKey::originBuiltUp) << "the programs' flags";
    programs.root->SetFieldInt(KsProfileKey::originStandard, CProLibProfilKjoringRec::fieldOrigin);
    programs.root->SetEditingSwitch(true);
    EXPECT_FALSE(programs.root->IsEditingEnabled()) << "the switch counts only in a changed library";
}

// A library file read back warns by its origin and the version it was saved with; it opens in
// every case.
TEST_F(ProfileTableKeyTest, LoadWarningsByOriginAndVersion)
{
    char pattern[] = "/tmp/ks-table-warnings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const KsProgramInfo saved = KsProgramInfo::Running();
    KsProgramInfo::Running().version = 623;
    struct Row {
        int origin, version;
        const char* warning;   // empty: none
    } const rows[] = {
        {0, 622, "Profiltabellen er eldre enn de program du benytter.\nSøk etter nyere profiltabell."},
        {2, 623, "Denne tabellen er ikke laget av Brekkom Vanto..\nBrekkom Vanto svarer ikke for tverrsnittskonstantene i denne."},
        {0, 623, ""},
        {1, 620, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.origin) + " " + std::to_string(row.version));
        const std::string path = dir + "/t.spr";
        {
            Library written(row.origin);
            written.doc.OnNewDocument();
            written.root->SetFieldInt(row.origin, CProLibProfilKjoringRec::fieldOrigin);
            KsProgramInfo::Running().version = row.version;
            written.doc.StampCurrentVersion();
            KsProgramInfo::Running().version = 623;
            ASSERT_TRUE(written.doc.OnSaveDocument(path));
        }
        messages.messages.clear();
        Library read(1);
        ASSERT_TRUE(read.doc.OnOpenDocument(path)) << "a warning never stops the open";
        EXPECT_EQ(read.root->GetOrigin(), row.origin);
        if (*row.warning) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, row.warning);
            EXPECT_EQ(messages.messages[0].type & KsMb::iconWarning, unsigned(KsMb::iconWarning));
        } else {
            EXPECT_TRUE(messages.messages.empty());
        }
    }
    // The framework reads no data of a newer program, so such a library comes this far only in
    // memory: its version is said all the same.
    messages.messages.clear();
    Library newer(KsProfileKey::originStandard);
    newer.doc.SetFileVersion(624);
    newer.root->AfterLoad(dir + "/t.spr");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Programmet er eldre enn den profiltabell du benytter.\nInstaller programmet påny.");
    KsProgramInfo::Running() = saved;
    std::filesystem::remove_all(dir);
}
