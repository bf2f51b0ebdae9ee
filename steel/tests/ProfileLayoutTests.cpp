// The layouts that bind a profile library to its list views: the holder's fields, each shape's
// list columns with the table it falls back on, and the double angle's row layout.

#include "KsArchive.h"
#include "KsDocument.h"
#include "ProfileLayouts.h"
#include "ProfileLibraryRoot.h"
#include "StlDobbelLProfil.h"
#include "StlUsymmIProfil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
class ProfileLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = new CStalProfilKjoringRec;
        doc.SetRootRecord(library);
        library->CreateSubLists();
    }
    // The table of a standard key, made with its group and holder.
    CProLibProfilTabell* Table(std::string key)
    {
        bool created = false;
        CProLibProfilGruppeHolder* group = library->FindOrCreateGroup(key, created);
        return group ? group->FindOrCreateTableHolder(key, created)->GetTable() : nullptr;
    }
    CKsRecord* AddRow(CProLibProfilTabell* table, const std::string& name)
    {
        CKsRecord* row = CKsRecordList::GetAt(table->AddTail(nullptr));
        row->SetFieldString(name, CProLibProfil::fieldName);
        return row;
    }
    static std::vector<std::pair<int, int>> Columns(CKsSpreadInfo& info, int count)
    {
        std::vector<std::pair<int, int>> map;
        for (int column = 0; column < count; ++column)
            if (info.HasColumn(column))
                map.emplace_back(column, info.GetColumnRowField(column));
        return map;
    }

    CTovDocument doc;
    CStalProfilKjoringRec* library = nullptr;
};
}

// Each shape's list shows its identifying fields in the documented columns, bound to the first
// table of its group.
TEST_F(ProfileLayoutTest, ListColumnsOfEachShape)
{
    using Map = std::vector<std::pair<int, int>>;
    struct Row {
        const char* name;
        const char* key;
        std::function<KsProfileListLayout*()> make;
        Map columns;
    };
    const Row table[] = {
        {"I", "//STD/NOR/STL/I/IPE", [] { return new CStlProfilListInfo_I; },
         {{0, 0}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}}},
        {"mono-symmetric I", "//STD/NOR/STL/I/USYM", [] { return new CStlProfilListInfo_Usymm_I; },
         {{0, 0}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 20}, {7, 21}}},
        {"hat", "//STD/NOR/STL/HATT/HATT", [] { return new CStlProfilListInfo_HATT; },
         {{0, 0}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}, {6, 12}, {7, 13}}},
        {"hollow", "//STD/NOR/STL/RH/VKR", [] { return new CStlProfilListInfo_HUP; }, {{0, 0}, {1, 6}, {2, 7}, {3, 8}}},
        {"angle", "//STD/NOR/STL/L/LEQ", [] { return new CStlProfilListInfo_L; }, {{0, 0}, {1, 6}, {2, 7}, {3, 8}}},
        {"tube", "//STD/NOR/STL/CH/PIPE", [] { return new CStlProfilListInfo_Ror; }, {{0, 0}, {1, 6}, {2, 7}}},
        {"tee", "//STD/NOR/STL/T/T", [] { return new CStlProfilListInfo_T; },
         {{0, 0}, {1, 6}, {2, 7}, {3, 8}, {4, 20}}},
        {"channel", "//STD/NOR/STL/U/UNP", [] { return new CStlProfilListInfo_U; },
         {{0, 0}, {1, 6}, {2, 7}, {3, 9}, {4, 8}}},
        {"general", "//STD/NOR/STL/GEN/GEN", [] { return new CStlProfilListInfo_GEN; }, {{0, 0}}},
        {"double angle", "//STD/NOR/STL/L/DOBB", [] { return new CStlProfilListInfo_DobbL; }, {{0, 0}}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        CProLibProfilTabell* shapeTable = Table(row.key);
        ASSERT_NE(shapeTable, nullptr);
        AddRow(shapeTable, "A");
        AddRow(shapeTable, "B");
        std::unique_ptr<KsProfileListLayout> info(row.make());
        info->SetOwner(library);
        EXPECT_EQ(info->GetMainSource(), shapeTable);
        EXPECT_EQ(info->GetOwnerSource(), library);
        EXPECT_EQ(info->GetRowCount(), 2);
        EXPECT_EQ(Columns(*info, 10), row.columns);
        std::string name;
        info->GetCellText(name, 0, 1);
        EXPECT_EQ(name, "B");
    }
}

// Without a table of its group a list takes its default table; the mono-symmetric I prefers its
// own table to the first I table; the double angle takes an angle table when it has none of its
// own, and nothing without either.
TEST_F(ProfileLayoutTest, ListsFallBackOnTheirDefaultTables)
{
    CStlProfilListInfo_DobbL doubleAngles;
    doubleAngles.SetOwner(library);
    EXPECT_EQ(doubleAngles.GetMainSource(), nullptr);
    EXPECT_EQ(doubleAngles.GetRowCount(), 0);

    CProLibProfilTabell* ipe = Table("//STD/NOR/STL/I/IPE");
    CStlProfilListInfo_Usymm_I mono;
    mono.SetOwner(library);
    EXPECT_EQ(mono.GetMainSource(), ipe) << "no mono-symmetric table: the first I table";
    CProLibProfilTabell* usym = Table("//STD/NOR/STL/I/USYM");
    CStlProfilListInfo_Usymm_I mono2;
    mono2.SetOwner(library);
    EXPECT_EQ(mono2.GetMainSource(), usym);
    CStlProfilListInfo_I plain;
    plain.SetOwner(library);
    EXPECT_EQ(plain.GetMainSource(), ipe);

    CProLibProfilTabell* unequal = Table("//STD/NOR/STL/L/LNEQ");
    doubleAngles.SetOwner(library);
    EXPECT_EQ(doubleAngles.GetMainSource(), unequal);
    CProLibProfilTabell* pairs = Table("//STD/NOR/STL/L/DOBB");
    CStlProfilListInfo_DobbL again;
    again.SetOwner(library);
    EXPECT_EQ(again.GetMainSource(), pairs);
    // Rebinding changes the rows only.
    again.BindList(library, unequal);
    EXPECT_EQ(again.GetMainSource(), unequal);
    EXPECT_EQ(again.GetColumnCount(), 1);
    again.BindKind(library, 10);
    EXPECT_EQ(again.GetMainSource(), unequal) << "no table of kind 10: unchanged";
}

// The holder's five fields in columns 0 to 4; the first table of the first group, another table
// by its kind, and an unknown kind changes nothing.
TEST_F(ProfileLayoutTest, TheHolderOfTheShownTable)
{
    CProLibProfilTabell* pipes = Table("//STD/NOR/STL/CH/PIPE");
    CProLibProfilTabell* hea = Table("//STD/NOR/STL/I/HEA");
    CStlProfilGruppeInfo info;
    info.SetOwner(library);
    EXPECT_EQ(info.GetMainSource(), pipes->GetHolder());
    EXPECT_EQ(Columns(info, 8), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    std::string code, title;
    info.GetCellText(code, 1, 0);
    info.GetCellText(title, 2, 0);
    EXPECT_EQ(code, "//STD/NOR/STL/CH/PIPE");
    EXPECT_EQ(title, "Sirkulære rør-profiler");

    info.BindRecordAt(library, 0);
    EXPECT_EQ(info.GetMainSource(), hea->GetHolder());
    info.BindRecordAt(library, 19);
    EXPECT_EQ(info.GetMainSource(), hea->GetHolder());
    std::int32_t rolled = 0;
    EXPECT_EQ(info.GetCellBool(rolled, 3, 0), 1);
    EXPECT_EQ(rolled, 1);
}

// A double-angle row written through its layout and read into another row carries exactly the
// layout's 24 columns: fields 0-14, 31, 17, 25, 26, 23, 24, 21, 22 and 32.
TEST_F(ProfileLayoutTest, DoubleAngleRowLayout)
{
    CProLibProfilTabell* pairs = Table("//STD/NOR/STL/L/DOBB");
    ASSERT_NE(pairs, nullptr);
    CStlProfilInfo_DobbL empty;
    empty.SetOwner(library);
    EXPECT_EQ(empty.GetMainSource(), nullptr) << "an empty table binds nothing";

    auto* source = dynamic_cast<CStlDobbel_L_Profil*>(AddRow(pairs, "2 * L 100x10"));
    auto* target = dynamic_cast<CStlDobbel_L_Profil*>(AddRow(pairs, "blank"));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    CStlProfilInfo_DobbL info;
    info.SetOwner(library);
    EXPECT_EQ(info.GetMainSource(), source);
    const std::vector<std::pair<int, int>> expected = {
        {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},
        {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 31},
        {16, 17}, {17, 25}, {18, 26}, {19, 23}, {20, 24}, {21, 21}, {22, 22}, {23, 32}};
    EXPECT_EQ(Columns(info, 30), expected);

    // Every float field gets its own value; the row's texts, integer and rolled mark too.
    KsNotifyChangesOff quiet;
    for (int field = CProLibProfil::firstValueField; field < CStlDobbel_L_Profil::fieldRolled; ++field)
        source->SetFieldFloat(1.0f + static_cast<float>(field), field);
    source->SetFieldString("andre", CProLibProfil::fieldText);
    source->SetFieldInt(7, CProLibProfil::fieldInteger);
    source->SetFieldInt(0, CStlDobbel_L_Profil::fieldRolled);
    KsArchive out;
    info.WriteRows(out);
    info.BindRecord(library, target);
    KsArchive in(out.GetBytes(), {});
    info.ReadRowsOverwrite(in);

    EXPECT_EQ(target->GetFieldString(CProLibProfil::fieldName), "2 * L 100x10");
    EXPECT_EQ(target->GetFieldString(CProLibProfil::fieldText), "andre");
    EXPECT_EQ(target->GetFieldInt(CProLibProfil::fieldInteger), 7);
    EXPECT_EQ(target->GetFieldInt(CStlDobbel_L_Profil::fieldRolled), 0);
    const std::vector<int> carried = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 31, 17, 25, 26, 23, 24, 21, 22};
    for (int field : carried)
        EXPECT_FLOAT_EQ(target->GetFieldFloat(field), 1.0f + static_cast<float>(field)) << "field " << field;
    for (int field : {15, 16, 18, 19, 20, 27, 28, 29, 30})
        EXPECT_NE(target->GetFieldFloat(field), 1.0f + static_cast<float>(field)) << "field " << field;
}
