// The rows of each shape through their column layouts, the read-only rules of the forms, and the
// library's clipboard: a table copied and pasted whole, a broken payload or a name with ";"
// refused before anything changes.

#include "KsArchive.h"
#include "KsColInfo.h"
#include "KsDataObject.h"
#include "KsRecordList.h"
#include "KsStringTable.h"
#include "KsUndo.h"
#include "KsUserInterface.h"
#include "ProfileForms.h"
#include "ProfileLayouts.h"
#include "ProfileLibraryRoot.h"
#include "ProfileRow.h"
#include "ProfileShapes.h"
#include "ProfileTableDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
struct Library {
    CKsStalProfilDoc doc;
    CStalProfilKjoringRec* root = doc.GetSteelLibrary();

    CProLibProfilTabellHolder* Table(const std::string& path)
    {
        std::string key = KsProfileKey::GetOriginPrefix(root->GetOrigin()) + path;
        bool created = false;
        CProLibProfilGruppeHolder* group = root->FindOrCreateGroup(key, created);
        return group ? group->FindOrCreateTableHolder(key, created) : nullptr;
    }
    CProLibProfil* Row(CProLibProfilTabellHolder* holder, const std::string& name, float h = 0.3f)
    {
        auto* row = dynamic_cast<CProLibProfil*>(CKsRecordList::GetAt(holder->GetTable()->AddTail(nullptr)));
        row->SetFieldString(name, CProLibProfil::fieldName);
        if (row->GetFieldCount() > 7)
            row->SetFieldFloat(h, 7);
        return row;
    }
    std::vector<std::string> Names(CProLibProfilTabellHolder* holder)
    {
        std::vector<std::string> names;
        for (int i = 0; i < holder->GetTable()->GetCount(); ++i)
            names.push_back(holder->GetTable()->GetRecord(i)->GetFieldString(CProLibProfil::fieldName));
        return names;
    }
};

// Every field of the row a distinct value: texts, the integer and each value field.
void Fill(CProLibProfil* row, int seed)
{
    row->SetFieldString("P" + std::to_string(seed), CProLibProfil::fieldName);
    row->SetFieldString("tekst " + std::to_string(seed), CProLibProfil::fieldText);
    row->SetFieldInt(40 + seed, CProLibProfil::fieldInteger);
    for (int field = CProLibProfil::firstValueField; field < row->GetFieldCount(); ++field) {
        if (row->GetFieldType(field) == ksTypeFloat)
            row->SetFieldFloat(0.001f * static_cast<float>(field + seed), field);
        else if (row->GetFieldType(field) == ksTypeInt)
            row->SetFieldInt(1 + (field + seed) % 4, field);
    }
}

// The field's value as text, whatever its type.
std::string ValueOf(CKsRecord* row, int field)
{
    switch (row->GetFieldType(field)) {
    case ksTypeText: return row->GetFieldString(field);
    case ksTypeInt: return std::to_string(row->GetFieldInt(field));
    case ksTypeFloat: return std::to_string(row->GetFieldFloat(field));
    default: return "?";
    }
}
}

TEST(ProfileColumnLayout, EveryShapesRowWrittenAndReadBackKeepsEveryField)
{
    const std::pair<const char*, int> tables[] = {
        {"/STL/I/IPE", KsProfileShapes::shapeI},   {"/STL/I/USYM", KsProfileShapes::shapeUsymmI},
        {"/STL/HATT/HATT", KsProfileShapes::shapeHATT}, {"/STL/GEN/GEN", KsProfileShapes::shapeGEN},
        {"/STL/RH/VKR", KsProfileShapes::shapeHUP}, {"/STL/CH/PIPE", KsProfileShapes::shapeRor},
        {"/STL/L/LEQ", KsProfileShapes::shapeL},   {"/STL/T/T", KsProfileShapes::shapeT},
        {"/STL/U/UNP", KsProfileShapes::shapeU},
    };
    Library lib;
    for (const auto& [path, shape] : tables) {
        SCOPED_TRACE(path);
        CProLibProfilTabellHolder* holder = lib.Table(path);
        ASSERT_NE(holder, nullptr);
        CProLibProfil* row = lib.Row(holder, "a");
        CProLibProfil* fresh = lib.Row(holder, "b");
        Fill(row, 1);
        Fill(fresh, 7);
        std::unique_ptr<CKsSpreadInfo> writer(row->CreateColumnLayout());
        std::unique_ptr<CKsSpreadInfo> reader(fresh->CreateColumnLayout());
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(KsProfileShapes::ShapeOfClass(row), shape);
        static_cast<CProLibProfilInfo*>(writer.get())->BindRecord(lib.root, row);
        static_cast<CProLibProfilInfo*>(reader.get())->BindRecord(lib.root, fresh);
        KsArchive out;
        writer->WriteRows(out);
        KsArchive in(out.GetBytes(), {});
        reader->ReadRowsOverwrite(in);
        for (int field = 0; field < row->GetFieldCount(); ++field)
            EXPECT_EQ(ValueOf(fresh, field), ValueOf(row, field)) << "field " << field;
    }
}

TEST(ProfileColumnLayout, TheAngleShowsItsFurtherFieldsInTheirOwnColumns)
{
    CStlProfilInfo_L angle;
    const std::pair<int, int> columns[] = {{17, 31}, {19, 18}, {20, 19}, {24, 23}, {25, 24}, {1, 1}, {2, 2}};
    Library lib;
    CProLibProfil* row = lib.Row(lib.Table("/STL/L/LEQ"), "L 100x10");
    angle.BindRecord(lib.root, row);
    EXPECT_EQ(angle.GetColumnCount(), 32);
    for (const auto& [column, field] : columns)
        EXPECT_EQ(angle.GetColumnRowField(column), field) << "column " << column;
}

TEST(ProfileColumnLayout, WithoutARecordTheIBindsItsGroupsFirstRowTheMonoSymmetricIOnlyKind17)
{
    Library lib;
    CProLibProfil* hea = lib.Row(lib.Table("/STL/I/HEA"), "HE 200 A");
    CProLibProfil* usym = lib.Row(lib.Table("/STL/I/USYM"), "USYM 1");
    CStlProfilInfo_I i;
    CStlProfilInfo_Usymm_I mono;
    i.SetOwner(lib.root);
    mono.SetOwner(lib.root);
    EXPECT_EQ(i.GetMainSource(), static_cast<CKsDataSource*>(hea));
    EXPECT_EQ(mono.GetMainSource(), static_cast<CKsDataSource*>(usym));
    // A shape whose group and default table are missing stays unbound.
    CStlProfilInfo_T tee;
    tee.SetOwner(lib.root);
    EXPECT_EQ(tee.GetMainSource(), nullptr);
}

TEST(ProfileEditState, ReadOnlyByOriginSwitchAndRolledMark)
{
    // origin, switch, rolled -> read-only of L, K, R.
    struct Case {
        int origin;
        bool editing;
        bool rolled;
        int l, k, r;
    };
    const Case cases[] = {
        {0, false, true, 1, 1, 1}, {0, true, true, 1, 1, 1},    // a delivered library stays read-only
        {1, false, true, 0, 1, 0}, {1, false, false, 0, 1, 1},  // welded: no radius
        {1, true, false, 0, 1, 1},                               // the switch counts only once edited
        {2, false, true, 0, 1, 0}, {2, false, false, 0, 1, 1},
        {2, true, false, 0, 0, 0}, {2, true, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.origin) + (c.editing ? " on" : " off") + (c.rolled ? " rolled" : " welded"));
        Library lib;
        lib.root->SetFieldInt(c.origin, CProLibProfilKjoringRec::fieldOrigin);
        lib.root->SetEditingSwitch(c.editing);
        CProLibProfilTabellHolder* holder = lib.Table("/STL/I/IPE");
        holder->SetFieldInt(c.rolled ? 1 : 0, CStalProfilTabellHolder::fieldRolled);
        const KsProfileForms::Permission p = KsProfileForms::PermissionOf(lib.root, lib.Row(holder, "IPE 300"));
        EXPECT_EQ(KsProfileForms::ReadOnly('L', p, false), c.l);
        EXPECT_EQ(KsProfileForms::ReadOnly('K', p, false), c.k);
        EXPECT_EQ(KsProfileForms::ReadOnly('R', p, false), c.r);
        EXPECT_EQ(KsProfileForms::ReadOnly('-', p, false), -1) << "never switched";
        // The general section's form: every control under L.
        for (char rule : {'K', 'R', '-'})
            EXPECT_EQ(KsProfileForms::ReadOnly(rule, p, true), c.l);
    }
}

namespace {
class ProfileClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.root->SetFieldInt(KsProfileKey::originEdited, CProLibProfilKjoringRec::fieldOrigin);
        ipe = source.Table("/STL/I/IPE");
        source.Row(ipe, "IPE 200", 0.2f);
        source.Row(ipe, "IPE 300", 0.3f);
        target.root->SetFieldInt(KsProfileKey::originBuiltUp, CProLibProfilKjoringRec::fieldOrigin);
    }
    std::unique_ptr<KsDataObject> CopyTable(CProLibProfilTabellHolder* holder)
    {
        return std::unique_ptr<KsDataObject>(holder->CreateClipboardData());
    }

    Library source, target;
    CProLibProfilTabellHolder* ipe = nullptr;
    KsRecordingMessageSink messages;
    KsScopedMessageSink scope{&messages};
};
}

TEST_F(ProfileClipboardTest, ACopiedTableReplacesTheRowsOfItsKeyOrMakesTheTableElsewhere)
{
    std::unique_ptr<KsDataObject> copy = CopyTable(ipe);
    ASSERT_TRUE(copy->HasFormat(KsProfileShapes::TableFormat(KsProfileShapes::shapeI)));
    source.Row(ipe, "IPE 400", 0.4f);

    // Over its own key: the rows are those copied, as one undo action.
    EXPECT_TRUE(source.root->PasteTableOrProfile(copy.get()));
    EXPECT_EQ(source.Names(ipe), (std::vector<std::string>{"IPE 200", "IPE 300"}));
    EXPECT_FLOAT_EQ(ipe->GetTable()->GetRecord(1)->GetFieldFloat(7), 0.3f);
    source.doc.GetUndoList()->Undo();
    EXPECT_EQ(source.Names(ipe), (std::vector<std::string>{"IPE 200", "IPE 300", "IPE 400"}));

    // Into a library of built-up profiles: the table is made, and the edited table's key makes
    // the library one changed by the user.
    EXPECT_TRUE(target.root->PasteTableOrProfile(copy.get()));
    CProLibProfilTabell* made = target.root->FindTable(4);  // IPE
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetHolder()->GetKey(), "//EDI/NOR/STL/I/IPE");
    EXPECT_EQ(target.Names(made->GetHolder()), (std::vector<std::string>{"IPE 200", "IPE 300"}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ProfileClipboardTest, ABrokenPayloadOrANameWithASemicolonChangesNothingAndSaysSoOnce)
{
    CProLibProfilTabellHolder* own = target.Table("/STL/I/IPE");
    target.Row(own, "IPE 600");
    const int format = KsProfileShapes::TableFormat(KsProfileShapes::shapeI);
    const std::string whole = *CopyTable(ipe)->GetData(format);
    for (std::size_t cut : {whole.size() - 1, whole.size() / 2, std::size_t{6}}) {
        SCOPED_TRACE(cut);
        messages.messages.clear();
        KsDataObject broken;
        broken.SetData(format, whole.substr(0, cut));
        EXPECT_FALSE(target.root->PasteTableOrProfile(&broken));
        EXPECT_EQ(target.Names(own), std::vector<std::string>{"IPE 600"});
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Dette gikk til @&* @@£$!");
    }

    // A name written with ";" (a file may hold one) is refused when pasted.
    messages.messages.clear();
    ipe->GetTable()->GetRecord(0)->SetFieldString("IPE;200", CProLibProfil::fieldName);
    EXPECT_FALSE(target.root->PasteTableOrProfile(CopyTable(ipe).get()));
    EXPECT_EQ(target.Names(own), std::vector<std::string>{"IPE 600"});
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, KsStringTable::Load(CProLibProfil::idSemicolonRefused));
}

TEST_F(ProfileClipboardTest, ATypedNameOrTextWithASemicolonIsRefused)
{
    CKsRecord* row = ipe->GetTable()->GetRecord(0);
    for (int field : {int(CProLibProfil::fieldName), int(CProLibProfil::fieldText)}) {
        messages.messages.clear();
        const std::string before = row->GetFieldString(field);
        EXPECT_EQ(row->ChangeFieldString("IPE;X", 0x3800, nullptr, field), 0);
        EXPECT_EQ(row->GetFieldString(field), before);
        EXPECT_EQ(messages.messages.size(), 1u);
    }
    EXPECT_EQ(row->ChangeFieldString("IPE 220", 0x3800, nullptr, CProLibProfil::fieldName), 1);
}

TEST_F(ProfileClipboardTest, ACopiedProfileIsAppendedToTheTableOfItsKey)
{
    std::unique_ptr<KsDataObject> copy(ipe->GetTable()->GetRecord(1)->CreateClipboardData());
    ASSERT_TRUE(copy->HasFormat(KsProfileShapes::RowFormat(KsProfileShapes::shapeI)));
    CProLibProfilTabellHolder* own = target.Table("/STL/I/IPE");
    target.Row(own, "IPE 600");
    EXPECT_TRUE(target.root->PasteTableOrProfile(copy.get()));
    EXPECT_EQ(target.Names(own), (std::vector<std::string>{"IPE 600", "IPE 300"}));
}
