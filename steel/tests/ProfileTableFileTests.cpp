// A profile library's text form as files carry it: the shipped standard table read and written
// again byte for byte, every row of it with its constants (and those the row classes compute
// within 1 % of the shipped ones), a library's groups, kinds, keys, rows and flags through a
// write and a read, lines that cannot be applied, and the origin a line's prefix brings.

#include "KsCodePage.h"
#include "KsFiles.h"
#include "KsGlobals.h"
#include "ProfileLibraryDocument.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileTextFile.h"
#include "SectionFixture.h"
#include "StlGenProfil.h"
#include "StlHUPProfil.h"
#include "StlIProfil.h"
#include "StlLProfil.h"
#include "StlRorProfil.h"
#include "StlTProfil.h"
#include "StlUProfil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace sectiontest;

namespace {
constexpr float largest = std::numeric_limits<float>::max();

// A steel library in a document of its own.
struct Library {
    explicit Library(int origin)
    {
        root = new CStalProfilKjoringRec;
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->SetFieldInt(origin, CProLibProfilKjoringRec::fieldOrigin);
    }
    CProLibProfilTabellHolder* Holder(std::string key)
    {
        bool created = false;
        CProLibProfilGruppeHolder* group = root->FindOrCreateGroup(key, created);
        return group ? group->FindOrCreateTableHolder(key, created) : nullptr;
    }
    template <class Visit>
    void ForEachHolder(Visit visit)
    {
        for (int g = 0; g < root->GetGroups()->GetCount(); ++g) {
            auto* group = static_cast<CProLibProfilGruppeHolder*>(root->GetGroups()->GetRecord(g));
            for (int h = 0; h < group->GetHolders()->GetCount(); ++h)
                visit(group, static_cast<CProLibProfilTabellHolder*>(group->GetHolders()->GetRecord(h)));
        }
    }
    CProLibProfil* Row(int kind, const std::string& name)
    {
        CProLibProfilTabell* table = root->FindTable(kind);
        return table ? table->FindRowByName(name) : nullptr;
    }
    CTovDocument doc;
    CStalProfilKjoringRec* root = nullptr;
};

std::string Bytes(const std::string& path) { return KsFiles::ReadAll(path); }

class ProfileTableFileTest : public SectionTest {};
}  // namespace

// The shipped table read into an empty library and written again gives the same file (CR LF,
// code page and all); every series is there.
TEST_F(ProfileTableFileTest, ShippedTableReadAndWrittenIsTheSameFile)
{
    Library library(KsProfileKey::originStandard);
    const KsProfileTextFile::ReadReport report = KsProfileTextFile::Read(*library.root, KS_SHIPPED_TABLE);
    EXPECT_EQ(report.refused, 0);
    EXPECT_TRUE(messages.messages.empty());
    const std::string shipped = Bytes(KS_SHIPPED_TABLE);
    int rowLines = 0;
    for (std::size_t at = 0; at < shipped.size(); at = shipped.find('\n', at) + 1) {
        rowLines += shipped[at] != '!';
        ASSERT_NE(shipped.find('\n', at), std::string::npos);
        EXPECT_EQ(shipped[shipped.find('\n', at) - 1], '\r');
    }
    EXPECT_EQ(report.applied, rowLines);

    const std::string written = std::string(KS_TEST_OUTPUT_DIR) + "/stalprofiler-written.sd";
    KsProfileTextFile::Write(*library.root, written);
    EXPECT_TRUE(Bytes(written) == shipped) << "cmp " << written << " " << KS_SHIPPED_TABLE;

    // IPE, HE A, HE B, HE M, UPN, UPE, equal and unequal angles, hot-finished SHS and RHS, CHS.
    for (int kind : {4, 0, 1, 2, 9, 12, 13, 14, 6, 5}) {
        SCOPED_TRACE(kind);
        CProLibProfilTabell* table = library.root->FindTable(kind);
        ASSERT_NE(table, nullptr);
        EXPECT_GE(table->GetCount(), 7);
    }
    for (const char* name : {"SHS100x100x5", "RHS200x100x8"})
        EXPECT_NE(library.Row(6, name), nullptr) << name;
}

// No row of any family lacks its constants; a row class that computes its constants from the
// dimensions gives every shipped value within 1 % (the tolerance of CheckTableValue), so a wrong
// dimension or constant in the file is caught.
TEST_F(ProfileTableFileTest, EveryShippedRowHasItsConstants)
{
    Library shipped(KsProfileKey::originStandard);
    KsProfileTextFile::Read(*shipped.root, KS_SHIPPED_TABLE);
    Library computing(KsProfileKey::originBuiltUp);
    int rows = 0;
    shipped.ForEachHolder([&](CProLibProfilGruppeHolder*, CProLibProfilTabellHolder* holder) {
        CProLibProfilTabell* table = holder->GetTable();
        for (int i = 0; i < table->GetCount(); ++i) {
            auto* row = dynamic_cast<CStlProfil*>(table->GetRecord(i));
            ASSERT_NE(row, nullptr);
            const std::string name = row->GetFieldString(CProLibProfil::fieldName);
            SCOPED_TRACE(name);
            ++rows;
            const float values[] = {row->GetArea(3, nullptr),
                                    row->GetSecondMoment(CStlProfil::axisY, 3, nullptr),
                                    row->GetSecondMoment(CStlProfil::axisZ, 3, nullptr),
                                    row->GetSectionModulus(CStlProfil::axisY, 3, nullptr),
                                    row->GetSectionModulus(CStlProfil::axisZ, 3, nullptr),
                                    row->GetTorsionConstant()};
            for (float value : values)
                EXPECT_TRUE(std::isfinite(value) && value > 0 && value < largest) << value;

            // The same line in a library that computes its constants.
            std::string line = row->GetTextLine(0);
            line.replace(0, line.find("/STL"), KsProfileKey::GetOriginPrefix(KsProfileKey::originBuiltUp));
            ASSERT_TRUE(computing.root->ReadTextLine(line));
            CProLibProfil* computed = computing.Row(holder->GetKind(), name);
            ASSERT_NE(computed, nullptr);
            for (int field = CProLibProfil::firstValueField; field < row->GetFieldCount(); ++field) {
                const float value = row->GetFieldFloat(field);
                if (value != 0 && value != largest) {
                    EXPECT_NEAR(computed->GetFieldFloat(field), value, std::fabs(value) * 0.01) << "field " << field;
                }
            }
        }
    });
    EXPECT_GE(rows, 100);
}

// A handful of rows against the published constants of their series (cm², cm⁴, cm³), within
// 0.5 %.
TEST_F(ProfileTableFileTest, ShippedRowsAgainstPublishedConstants)
{
    Library shipped(KsProfileKey::originStandard);
    KsProfileTextFile::Read(*shipped.root, KS_SHIPPED_TABLE);
    struct Case {
        int kind;
        const char* name;
        int field;
        double value, unit;
    } const cases[] = {
        {4, "IPE200", CStlProfil_I::fieldA, 28.48, 1e-4},     {4, "IPE200", CStlProfil_I::fieldWpy, 220.6, 1e-6},
        {1, "HE200B", CStlProfil_I::fieldIy, 5696, 1e-8},     {2, "HE300M", CStlProfil_I::fieldIT, 1408, 1e-8},
        {0, "HE300A", CStlProfil_I::fieldIz, 6310, 1e-8},     {9, "UNP200", CStlProfil_U::fieldIy, 1910, 1e-8},
        {12, "UPE200", CStlProfil_U::fieldWy, 190.9, 1e-6},   {13, "L100x100x10", CStlProfil_L::fieldIv, 73.0, 1e-8},
        {5, "CHS168.3x8", CStlProfil_Ror::fieldA, 40.3, 1e-4}, {6, "SHS100x100x5", CStlProfil_HUP::fieldIy, 279, 1e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProLibProfil* row = shipped.Row(c.kind, c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(row->GetFieldFloat(c.field), c.value * c.unit, c.value * c.unit * 0.005);
    }
}

// Written and read into an empty library, under Norwegian and English settings: the same groups,
// tables (kinds 8 and 16 too, and flags that are not the key's), rows of the same classes with
// the same names ("Ø" is 0xD8 on disk), second texts, integers and values to their formats, in
// order.
TEST_F(ProfileTableFileTest, LibraryRoundTripKeepsGroupsTablesRowsAndFlags)
{
    for (bool norwegian : {true, false}) {
        SCOPED_TRACE(norwegian ? "Norwegian" : "English");
        UseSettings(norwegian ? NorwegianIntl() : EnglishIntl());
        Library original(KsProfileKey::originStandard);
        struct Table {
            const char* key;
            int flags;   // 0 the key's, else set to rolled/hot-finished
            bool rolled, hot;
        } const tables[] = {
            {"//STD/NOR/STL/I/IPE", 0, true, true},      {"//STD/NOR/STL/RH/KKRU", 0, true, false},
            {"//STD/NOR/STL/T/TU", 0, true, true},       {"//STD/NOR/STL/RH/VKR", 1, true, false},
            {"//STD/NOR/STL/I/HEB", 1, false, false},    {"//STD/NOR/STL/L/LEQ", 0, true, true},
        };
        int n = 0;
        for (const Table& t : tables) {
            CProLibProfilTabellHolder* holder = original.Holder(t.key);
            ASSERT_NE(holder, nullptr);
            if (t.flags) {
                holder->SetFieldBool(t.rolled, CStalProfilTabellHolder::fieldRolled);
                holder->SetFieldBool(t.hot, CStalProfilTabellHolder::fieldHotFinished);
            }
            for (int r = 0; r < 2; ++r, ++n) {
                auto* row = static_cast<CStlProfil*>(CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr)));
                row->SetFieldString((r ? "Ø-" : "P-") + std::to_string(n), CProLibProfil::fieldName);
                row->SetFieldString("tekst " + std::to_string(n), CProLibProfil::fieldText);
                row->SetFieldInt(10 * n + 1, CProLibProfil::fieldInteger);
                for (int field = CProLibProfil::firstValueField; field < row->GetFieldCount(); ++field)
                    row->SetFieldFloat(0.001f * float(n + 1) * float(field), field);
            }
        }
        const std::string path = std::string(KS_TEST_OUTPUT_DIR) + "/roundtrip.sd";
        KsProfileTextFile::Write(*original.root, path);
        EXPECT_NE(Bytes(path).find("'\xD8-1'"), std::string::npos) << "Ø in the code page";

        Library read(KsProfileKey::originStandard);
        EXPECT_EQ(KsProfileTextFile::Read(*read.root, path).refused, 0);
        std::vector<CProLibProfilTabellHolder*> expected, actual;
        original.ForEachHolder([&](auto*, CProLibProfilTabellHolder* h) { expected.push_back(h); });
        read.ForEachHolder([&](auto*, CProLibProfilTabellHolder* h) { actual.push_back(h); });
        ASSERT_EQ(read.root->GetGroups()->GetCount(), original.root->GetGroups()->GetCount());
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            CProLibProfilTabellHolder *a = actual[i], *e = expected[i];
            SCOPED_TRACE(e->GetKey());
            EXPECT_EQ(a->GetKey(), e->GetKey());
            EXPECT_EQ(a->GetKind(), e->GetKind());
            EXPECT_EQ(a->GetRuntimeClass(), e->GetRuntimeClass());
            EXPECT_EQ(a->GetFieldString(CProLibProfilTabellHolder::fieldTitle),
                      e->GetFieldString(CProLibProfilTabellHolder::fieldTitle));
            for (int field : {CStalProfilTabellHolder::fieldRolled, CStalProfilTabellHolder::fieldHotFinished})
                EXPECT_EQ(a->GetFieldInt(field), e->GetFieldInt(field)) << field;
            CProLibProfilTabell *ta = a->GetTable(), *te = e->GetTable();
            ASSERT_EQ(ta->GetCount(), te->GetCount());
            for (int r = 0; r < te->GetCount(); ++r) {
                auto* ra = static_cast<CProLibProfil*>(ta->GetRecord(r));
                auto* re = static_cast<CProLibProfil*>(te->GetRecord(r));
                EXPECT_EQ(ra->GetRuntimeClass(), re->GetRuntimeClass());
                EXPECT_EQ(ra->GetFieldInt(CProLibProfil::fieldInteger), re->GetFieldInt(CProLibProfil::fieldInteger));
                EXPECT_EQ(ra->GetTextLine(0), re->GetTextLine(0)) << "names, texts and values to their formats";
            }
        }
        EXPECT_EQ(read.root->FindTable(8), read.Row(8, "P-2") ? read.Row(8, "P-2")->GetOwnerList() : nullptr);
        EXPECT_NE(read.Row(16, "Ø-5"), nullptr);
    }
}

// Rows without values (a bare steel row of an unknown table) end their line after the seventh
// piece; they come back as they were, beside a general section's row with its curve and
// constants, from a file written and read into an empty library.
TEST_F(ProfileTableFileTest, RowsWithoutValuesComeBackFromTheTextForm)
{
    Library original(KsProfileKey::originStandard);
    CProLibProfilTabellHolder* unknown = original.Holder("//STD/NOR/STL/X/Y");
    CProLibProfilTabellHolder* general = original.Holder("//STD/NOR/STL/GEN/GEN");
    ASSERT_NE(unknown, nullptr);
    ASSERT_NE(general, nullptr);
    for (int n = 0; n < 2; ++n) {
        CKsRecord* bare = CKsRecordList::GetAt(unknown->GetTable()->AddTail(nullptr));
        ASSERT_EQ(bare->GetRuntimeClass(), KS_RUNTIME_CLASS(CStlProfil));
        bare->SetFieldString("Bar " + std::to_string(n), CProLibProfil::fieldName);
        bare->SetFieldString(n ? "tekst" : "", CProLibProfil::fieldText);
        bare->SetFieldInt(7 + n, CProLibProfil::fieldInteger);
    }
    auto* gen = static_cast<CStlProfil_GEN*>(CKsRecordList::GetAt(general->GetTable()->AddTail(nullptr)));
    ASSERT_EQ(gen->GetRuntimeClass(), KS_RUNTIME_CLASS(CStlProfil_GEN));
    gen->SetFieldString("Generell 1", CProLibProfil::fieldName);
    gen->SetFieldInt(3, CProLibProfil::fieldInteger);
    gen->SetFieldInt(2, CStlProfil_GEN::fieldCurve);
    gen->SetFieldFloat(0.5f, CStlProfil_GEN::fieldSurface);
    gen->SetFieldFloat(12.5f, CStlProfil_GEN::fieldMass);
    // Values that their formats ("%.3e") write exactly.
    const struct {
        int field;
        float value;
    } constants[] = {{CStlProfil_GEN::fieldA, 6.25e-3f},    {CStlProfil_GEN::fieldShearArea, 1.875e-3f},
                     {CStlProfil_GEN::fieldIy, 5.125e-5f},  {CStlProfil_GEN::fieldIz, 1.75e-6f},
                     {CStlProfil_GEN::fieldWy, 4.25e-4f},   {CStlProfil_GEN::fieldWz, 3.5e-5f},
                     {CStlProfil_GEN::fieldWpy, 4.875e-4f}, {CStlProfil_GEN::fieldWpz, 5.5e-5f},
                     {CStlProfil_GEN::fieldIT, 2.25e-7f},   {CStlProfil_GEN::fieldIw, 1.125e-8f}};
    for (const auto& c : constants)
        gen->SetFieldFloat(c.value, c.field);
    const std::string bareLine = static_cast<CProLibProfil*>(unknown->GetTable()->GetRecord(0))->GetTextLine(0);
    EXPECT_EQ(std::count(bareLine.begin(), bareLine.end(), ';'), 6) << bareLine;

    const std::string path = std::string(KS_TEST_OUTPUT_DIR) + "/valueless.sd";
    KsProfileTextFile::Write(*original.root, path);
    Library read(KsProfileKey::originStandard);
    const KsProfileTextFile::ReadReport report = KsProfileTextFile::Read(*read.root, path);
    EXPECT_EQ(report.refused, 0);
    EXPECT_EQ(report.applied, 3);
    EXPECT_TRUE(messages.messages.empty());
    for (const char* key : {"//STD/NOR/STL/X/Y", "//STD/NOR/STL/GEN/GEN"}) {
        SCOPED_TRACE(key);
        CProLibProfilTabell* expected = original.Holder(key)->GetTable();
        CProLibProfilTabell* actual = read.Holder(key)->GetTable();
        ASSERT_EQ(actual->GetCount(), expected->GetCount());
        for (int r = 0; r < expected->GetCount(); ++r) {
            auto* e = static_cast<CProLibProfil*>(expected->GetRecord(r));
            EXPECT_TRUE(e->IsSameProfile(actual->GetRecord(r))) << e->GetTextLine(0);
        }
    }
}

// A file with a blank line, a line of tabs, a line without ";", one of five pieces, one without
// key and one without name: the good lines around them are read, "010" as 10, and one message
// tells how many lines were refused and which came first. Read twice, the rows are updated in
// place.
TEST_F(ProfileTableFileTest, MalformedLinesAreRefusedAndReportedOnce)
{
    const std::string good = ";\t'';\t'';\t 0;\t0.2;\t0.1";
    const std::string text = "!     Dette er en automatisk generert profiltabell.\r\n"
                             "//STD/NOR/STL/I/IPE; 010;\t'IPE A';\t'a'" + good + "\r\n"
                             "\r\n"
                             "\t\t\r\n"
                             "ingen semikolon\r\n"
                             "//STD/NOR/STL/I/IPE;   1;\t'IPE B';\t'b';\t''\r\n"
                             ";   2;\t'IPE C';\t'c'" + good + "\r\n"
                             "//STD/NOR/STL/I/IPE;   3;\t'';\t'd'" + good + "\r\n"
                             "//STD/NOR/STL/I/IPE;   4;\t'IPE E';\t'e'" + good + "\r\n";
    const std::string path = std::string(KS_TEST_OUTPUT_DIR) + "/malformed.sd";
    KsFiles::WriteAllReplacing(path, text);
    Library library(KsProfileKey::originStandard);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        messages.messages.clear();
        const KsProfileTextFile::ReadReport report = KsProfileTextFile::Read(*library.root, path);
        EXPECT_EQ(report.applied, 2);
        EXPECT_EQ(report.refused, 4);
        EXPECT_EQ(report.firstRefused, 5);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "4 linjer i tekstfilen ble ikke lest inn fordi de mangler tabellkode, "
                                             "navn eller verdier. Den første er linje 5.");
        CProLibProfilTabell* table = library.root->FindTable(4);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetCount(), 2);
        EXPECT_EQ(table->GetRecord(0)->GetFieldString(CProLibProfil::fieldName), "IPE A");
        EXPECT_EQ(table->GetRecord(0)->GetFieldInt(CProLibProfil::fieldInteger), 10);
        EXPECT_EQ(table->GetRecord(1)->GetFieldString(CProLibProfil::fieldName), "IPE E");
    }
}

// A line's prefix: "//EDI/NOR" read into a delivered library gives every key that prefix and the
// library origin 2 before the line is applied; "//STD/NOR" read into a built-up library is filed
// under "//OPS/NOR"; a key without prefix is filed under itself.
TEST_F(ProfileTableFileTest, TheLinesPrefixDecidesTheOrigin)
{
    const std::string row = ";   0;\t'R';\t'';\t'';\t'';\t 0;\t0.2";
    Library delivered(KsProfileKey::originStandard);
    ASSERT_TRUE(delivered.root->ReadTextLine("//STD/NOR/STL/I/HEB" + row));
    ASSERT_TRUE(delivered.root->ReadTextLine("//EDI/NOR/STL/I/IPE" + row));
    EXPECT_EQ(delivered.root->GetOrigin(), KsProfileKey::originEdited);
    std::vector<std::string> keys;
    delivered.ForEachHolder([&](CProLibProfilGruppeHolder* group, CProLibProfilTabellHolder* holder) {
        EXPECT_EQ(group->GetKey(), "//EDI/NOR/STL/I");
        keys.push_back(holder->GetKey());
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"//EDI/NOR/STL/I/HEB", "//EDI/NOR/STL/I/IPE"}));

    Library builtUp(KsProfileKey::originBuiltUp);
    ASSERT_TRUE(builtUp.root->ReadTextLine("//STD/NOR/STL/I/IPE" + row));
    ASSERT_TRUE(builtUp.root->ReadTextLine("/STL/I/IPE" + row));
    keys.clear();
    builtUp.ForEachHolder([&](auto*, CProLibProfilTabellHolder* holder) { keys.push_back(holder->GetKey()); });
    EXPECT_EQ(keys, (std::vector<std::string>{"//OPS/NOR/STL/I/IPE", "/STL/I/IPE"}));
    EXPECT_EQ(builtUp.root->GetOrigin(), KsProfileKey::originBuiltUp);
}

// "Valset?" switched off by the user switches "Varmvalset?" off; switched on it leaves it off.
TEST_F(ProfileTableFileTest, RolledOffTurnsHotFinishedOff)
{
    Library library(KsProfileKey::originBuiltUp);
    CProLibProfilTabellHolder* holder = library.Holder("//OPS/NOR/STL/RH/VKR");
    ASSERT_NE(holder, nullptr);
    const unsigned edit = KsChange::checkBefore | KsChange::checkAfter;
    ASSERT_EQ(holder->GetFieldInt(CStalProfilTabellHolder::fieldHotFinished), 1);
    holder->ChangeFieldInt(0, edit, nullptr, CStalProfilTabellHolder::fieldRolled);
    EXPECT_EQ(holder->GetFieldInt(CStalProfilTabellHolder::fieldHotFinished), 0);
    holder->ChangeFieldInt(1, edit, nullptr, CStalProfilTabellHolder::fieldRolled);
    EXPECT_EQ(holder->GetFieldInt(CStalProfilTabellHolder::fieldRolled), 1);
    EXPECT_EQ(holder->GetFieldInt(CStalProfilTabellHolder::fieldHotFinished), 0);
}

// The library document ---------------------------------------------------------------------------

namespace {
// A library document with its steel library of the given origin.
struct LibraryDocument {
    explicit LibraryDocument(int origin)
    {
        root = new CStalProfilKjoringRec;
        doc.SetRootRecord(root);
        root->CreateSubLists();
        root->SetFieldInt(origin, CProLibProfilKjoringRec::fieldOrigin);
    }
    CKsProLibProfilDoc doc;
    CStalProfilKjoringRec* root = nullptr;
};
}  // namespace

// Which commands a library offers, by origin and editing switch: a delivered library only closes
// and switches editing; the text commands need the switch, which counts only in a changed
// library; printing never.
TEST_F(ProfileTableFileTest, CommandsFollowOriginAndEditingSwitch)
{
    using D = CKsProLibProfilDoc;
    const int commands[] = {D::cmdClose, D::cmdSave, D::cmdSaveAs, D::cmdSaveText, D::cmdReadText,
                            D::cmdEditing, D::cmdNewTable, D::cmdNewBuiltUp, D::cmdPrint, D::cmdPrintPreview,
                            D::cmdPrintContents};
    struct Case {
        int origin;
        bool switchOn;
        const char* enabled;   // per command above: 1 enabled
    } const cases[] = {
        {0, false, "10000100000"}, {0, true, "10000100000"}, {1, false, "11100111000"},
        {1, true, "11100111000"},  {2, false, "11100111000"}, {2, true, "11111111000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.origin) + (c.switchOn ? " on" : " off"));
        LibraryDocument library(c.origin);
        library.root->SetEditingSwitch(c.switchOn);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(library.doc.IsCommandEnabled(commands[i]), c.enabled[i] == '1') << commands[i];
        EXPECT_EQ(library.doc.IsCommandChecked(D::cmdEditing), c.origin == 2 && c.switchOn);
    }
}

// Allowing editing of a delivered library asks first: Cancel leaves it delivered and the switch
// off, OK makes it a changed library with the switch on, whose keys carry its prefix, so that
// its text file read back updates its own table; switching off asks nothing.
TEST_F(ProfileTableFileTest, AllowingEditingOfADeliveredLibraryAsksFirst)
{
    LibraryDocument library(KsProfileKey::originStandard);
    const std::string line = "//STD/NOR/STL/I/IPE;   0;\t'IPE 100';\t'';\t'';\t'';\t 0;\t0.4";
    ASSERT_TRUE(library.root->ReadTextLine(line));
    messages.answers = {KsMb::idCancel};
    library.doc.ToggleEditing();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Du velger å endre data i din profiltabell.\n"
                                         "Brekkom Vanto svarer ikke for tverrsnittskonstantene etter dette.");
    EXPECT_EQ(messages.messages[0].type & KsMb::okCancel, KsMb::okCancel);
    EXPECT_EQ(library.root->GetOrigin(), KsProfileKey::originStandard);
    EXPECT_FALSE(library.root->IsEditingEnabled());

    messages.answers = {KsMb::idOk};
    library.doc.ToggleEditing();
    EXPECT_EQ(library.root->GetOrigin(), KsProfileKey::originEdited);
    EXPECT_TRUE(library.root->IsEditingEnabled());
    EXPECT_FALSE(library.doc.CanUndo());
    EXPECT_EQ(library.root->FindTable(4)->GetHolder()->GetKey(), "//EDI/NOR/STL/I/IPE");
    ASSERT_TRUE(library.root->ReadTextLine(line));
    EXPECT_EQ(library.root->GetGroups()->GetCount(), 1);
    EXPECT_EQ(library.root->FindTable(4)->GetCount(), 1);
    library.doc.ToggleEditing();
    EXPECT_FALSE(library.root->IsEditingEnabled());
    EXPECT_EQ(messages.messages.size(), 2u);
}

// A new built-up profile in a library that may not be edited: the message, and neither the
// library nor its undo history changes (no table is asked for). In a built-up library the row is
// added to the chosen table, and taken out again when its edit is cancelled.
TEST_F(ProfileTableFileTest, NewBuiltUpProfileOnlyWhereTheLibraryMayBeEdited)
{
    LibraryDocument delivered(KsProfileKey::originStandard);
    int asked = 0;
    delivered.doc.chooseNewTable = [&](bool) -> CProLibProfilTabell* {
        ++asked;
        return delivered.root->FindOrCreateTable(0, CStalProfilKjoringRec::builtUpKind, true);
    };
    EXPECT_EQ(delivered.doc.NewBuiltUpProfile(), nullptr);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Systemversjonen gjør ikke dette direkte");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(delivered.root->GetGroups()->GetCount(), 0);
    EXPECT_FALSE(delivered.doc.CanUndo());

    LibraryDocument builtUp(KsProfileKey::originBuiltUp);
    builtUp.doc.chooseNewTable = [&](bool builtUpFlag) {
        EXPECT_TRUE(builtUpFlag);
        return builtUp.root->FindOrCreateTable(0, CStalProfilKjoringRec::builtUpKind, true);
    };
    bool accept = true;
    builtUp.doc.editProfile = [&](CProLibProfil*) { return accept; };
    CProLibProfil* row = builtUp.doc.NewBuiltUpProfile();
    ASSERT_NE(row, nullptr);
    CProLibProfilTabell* table = builtUp.root->FindOrCreateTable(0, CStalProfilKjoringRec::builtUpKind, true);
    EXPECT_EQ(row->GetOwnerList(), table);
    EXPECT_EQ(row->GetRuntimeClass(), KS_RUNTIME_CLASS(CStlProfil_I));
    auto* holder = table->GetHolder();
    EXPECT_EQ(holder->GetKey(), "//OPS/NOR/STL/I/OPS0");
    EXPECT_EQ(holder->GetFieldInt(CStalProfilTabellHolder::fieldRolled), 0) << "welded";
    EXPECT_EQ(holder->GetFieldInt(CStalProfilTabellHolder::fieldHotFinished), 0);
    accept = false;
    EXPECT_EQ(builtUp.doc.NewBuiltUpProfile(), nullptr);
    EXPECT_EQ(table->GetCount(), 1);
}

// The text commands of a changed library with editing on: the text form written leaves the
// document's path and modified flag alone; read into another library it merges and marks it
// modified.
TEST_F(ProfileTableFileTest, TextCommandsOfAnEditableLibrary)
{
    LibraryDocument source(KsProfileKey::originEdited);
    source.root->SetEditingSwitch(true);
    ASSERT_TRUE(source.root->ReadTextLine("//EDI/NOR/STL/I/IPE;   0;\t'IPE 100';\t'';\t'';\t'';\t 0;\t0.4;\t1e-3"));
    source.doc.SetPathName("bibliotek.spr");
    source.doc.SetModifiedFlag(false);
    const std::string path = std::string(KS_TEST_OUTPUT_DIR) + "/commands.sd";
    ASSERT_TRUE(source.doc.SaveText(path));
    EXPECT_EQ(source.doc.GetPathName(), "bibliotek.spr");
    EXPECT_FALSE(source.doc.IsModified());

    LibraryDocument target(KsProfileKey::originEdited);
    EXPECT_FALSE(target.doc.ReadText(path)) << "editing off";
    target.root->SetEditingSwitch(true);
    target.doc.promptForTextFile = [&] { return path; };
    ASSERT_TRUE(target.doc.ReadText());
    EXPECT_TRUE(target.doc.IsModified());
    ASSERT_NE(target.root->FindTable(4), nullptr);
    EXPECT_NE(target.root->FindTable(4)->FindRowByName("IPE 100"), nullptr);
}

// A library file (".spr") of ours, read field for field: a changed library (origin 2) saved with
// editing on comes back with the switch off; the table of unequal tees, which an older file stores
// under the path it shared with the equal tees, takes its own path; flags and rows as saved. The
// same file cut short opens nothing and says why.
TEST_F(ProfileTableFileTest, LibraryFileReadFieldForField)
{
    const std::string golden = KS_STEEL_TEST_DATA "/bibliotek.spr";
    {
        LibraryDocument opened(KsProfileKey::originBuiltUp);
        ASSERT_TRUE(opened.doc.OnOpenDocument(golden));
        CStalProfilKjoringRec* root = opened.root;
        EXPECT_EQ(root->GetOrigin(), KsProfileKey::originEdited);
        EXPECT_TRUE(root->CanEdit());
        EXPECT_FALSE(root->IsEditingEnabled()) << "the switch is not saved";
        std::vector<std::string> keys;
        for (int g = 0; g < root->GetGroups()->GetCount(); ++g) {
            auto* group = static_cast<CProLibProfilGruppeHolder*>(root->GetGroups()->GetRecord(g));
            EXPECT_EQ(group->GetRuntimeClass(), KS_RUNTIME_CLASS(CTovProfilGruppeHolder));
            for (int h = 0; h < group->GetHolders()->GetCount(); ++h) {
                auto* holder = static_cast<CProLibProfilTabellHolder*>(group->GetHolders()->GetRecord(h));
                keys.push_back(holder->GetKey() + " " + std::to_string(holder->GetKind()) + " " +
                               std::to_string(holder->GetFieldInt(CStalProfilTabellHolder::fieldRolled)) +
                               std::to_string(holder->GetFieldInt(CStalProfilTabellHolder::fieldHotFinished)));
            }
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"//EDI/NOR/STL/I/IPE 4 11", "//EDI/NOR/STL/RH/VKR 6 10",
                                                  "//EDI/NOR/STL/T/TU 16 11"}));
        CProLibProfilTabell* ipe = root->FindTable(4);
        ASSERT_NE(ipe, nullptr);
        EXPECT_EQ(ipe->GetRuntimeClass(), KS_RUNTIME_CLASS(C_I_ProfilTabell));
        auto* row = dynamic_cast<CStlProfil_I*>(ipe->FindRowByName("IPE 100"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetFieldString(CProLibProfil::fieldText), "rad");
        EXPECT_EQ(row->GetFieldInt(CProLibProfil::fieldInteger), 7);
        EXPECT_FLOAT_EQ(row->GetFieldFloat(CStlProfil_I::fieldA), 1.032e-3f);
        EXPECT_FLOAT_EQ(row->GetFieldFloat(CStlProfil_I::fieldIy), 1.71e-6f);
        EXPECT_FLOAT_EQ(row->GetFieldFloat(CStlProfil_I::fieldTw), 0.0041f);
        EXPECT_FLOAT_EQ(row->GetFieldFloat(CStlProfil_I::fieldIw), 3.51e-10f);
        ASSERT_NE(root->FindTable(16), nullptr);
        EXPECT_EQ(root->FindTable(16)->GetRecord(0)->GetRuntimeClass(), KS_RUNTIME_CLASS(CStlProfil_T));
        EXPECT_FLOAT_EQ(root->FindTable(6)->GetRecord(0)->GetFieldFloat(CStlProfil_HUP::fieldR), 0.0075f);
    }
    const std::string bytes = Bytes(golden);
    const std::string cut = std::string(KS_TEST_OUTPUT_DIR) + "/bibliotek-cut.spr";
    KsFiles::WriteAllReplacing(cut, bytes.substr(0, bytes.size() / 2));
    messages.messages.clear();
    LibraryDocument cutShort(KsProfileKey::originBuiltUp);
    EXPECT_FALSE(cutShort.doc.OnOpenDocument(cut));
    EXPECT_EQ(cutShort.root->GetGroups()->GetCount(), 0) << "nothing read survives";
    EXPECT_EQ(messages.messages.size(), 1u);
}
