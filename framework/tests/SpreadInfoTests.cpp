// Table bindings with a column map: cells, the order of the columns, rows through an archive and
// a source that goes away.
#include "FrameworkFixture.h"

#include "KsArchive.h"
#include "KsExceptions.h"
#include "KsSpreadInfo.h"

#include <cstring>
#include <memory>

namespace {
class SpreadInfoTest : public FrameworkTest {
protected:
    // Columns over the test record: byte, bool, int, float, text, and the reference as the
    // target's position in the root's list.
    void DeclareColumns(CKsSpreadInfo& info)
    {
        info.SetColumn(0, tfByte, -1, nullptr);
        info.SetColumn(1, tfBool, -1, nullptr);
        info.SetColumn(2, tfInt, -1, nullptr);
        info.SetColumn(3, tfFloat, -1, nullptr);
        info.SetColumn(4, tfText, -1, nullptr);
        info.SetColumn(5, tfRef, CKsSpreadInfo::positionField, list);
    }
    void Fill(CTestRecord* r, int n, CKsRecord* target)
    {
        r->SetFieldByte(static_cast<std::uint8_t>(10 + n), tfByte);
        r->SetFieldBool(n % 2, tfBool);
        r->SetFieldInt(-100 * n, tfInt);
        r->SetFieldFloat(1.25f * static_cast<float>(n), tfFloat);
        r->SetFieldString("rad " + std::to_string(n), tfText);
        r->SetFieldRecord(target, tfRef);
    }
    void ExpectFilled(CKsRecord* r, int n, CKsRecord* target)
    {
        SCOPED_TRACE("row " + std::to_string(n));
        EXPECT_EQ(r->GetFieldByte(tfByte), 10 + n);
        EXPECT_EQ(r->GetFieldInt(tfBool), n % 2);
        EXPECT_EQ(r->GetFieldInt(tfInt), -100 * n);
        EXPECT_EQ(r->GetFieldFloat(tfFloat), 1.25f * static_cast<float>(n));
        EXPECT_EQ(r->GetFieldString(tfText), "rad " + std::to_string(n));
        EXPECT_EQ(r->GetFieldRecord(tfRef), target);
    }
};
}

TEST_F(SpreadInfoTest, ColumnsAreWalkedByGroupOfSixteenIdsAndNewestFirstWithinAGroup)
{
    CKsSpreadInfo info;
    // Groups: (id / 16) mod 17. 0, 1, 2 → 0; 16, 17 → 1; 300 → 18 mod 17 = 1; 280 → 17 mod 17 = 0.
    for (int id : {0, 16, 1, 300, 2, 17, 280})
        info.SetColumn(id, 1, -1, nullptr);
    EXPECT_EQ(info.GetColumnOrder(), (std::vector<int>{280, 2, 1, 0, 17, 300, 16}));
    // Mapping a column again keeps its place.
    info.SetColumn(1, 2, -1, nullptr);
    EXPECT_EQ(info.GetColumnOrder(), (std::vector<int>{280, 2, 1, 0, 17, 300, 16}));
    EXPECT_EQ(info.GetColumnFieldId(1), 2);
    info.RemoveColumn(2);
    EXPECT_EQ(info.GetColumnOrder(), (std::vector<int>{280, 1, 0, 17, 300, 16}));
}

TEST_F(SpreadInfoTest, CellsOfPlainPointerPositionAndFixedColumns)
{
    CTestRecord* a = AddRecord();
    CTestRecord* b = AddRecord();
    a->SetFieldRecord(b, tfRef);
    b->SetFieldString("mål", tfText);
    auto fixed = std::make_unique<CTestRecord>();

    CKsSpreadInfo info;
    info.SetMainSource(list);
    info.SetColumn(0, tfInt, -1, nullptr);
    info.SetColumn(1, tfRef, tfText, list);
    info.SetColumn(2, tfRef, CKsSpreadInfo::positionField, list);
    info.SetDerivedColumn(3, tfFloat, fixed.get());

    struct Row {
        const char* name;
        int column, row;
        CKsRecord* record;
        int field;
    } rows[] = {
        {"plain", 0, 0, a, tfInt},
        {"pointer to b", 1, 0, b, tfText},
        {"pointer without a target", 1, 1, nullptr, -1},
        {"position", 2, 0, a, tfRef},
        {"fixed record", 3, 1, fixed.get(), tfFloat},
        {"row beyond the list", 0, 2, nullptr, -1},
        {"no such column", 9, 0, nullptr, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsDataCell cell = info.GetCell(row.column, row.row);
        EXPECT_EQ(cell.GetRecord(), row.record);
        if (row.record) {
            EXPECT_EQ(cell.GetFieldId(), row.field);
        }
    }
}

// The archive form: int32 count, then per row each column in map order (here 5, 4, ..., 0):
// reference index int32, text counted, float 4 bytes, int and bool int32, byte 1 byte.
TEST_F(SpreadInfoTest, RowsAreWrittenInTheStoredFormOfEachField)
{
    CTestRecord* r0 = AddRecord();
    CTestRecord* r1 = AddRecord();
    Fill(r0, 0, r1);
    Fill(r1, 1, nullptr);
    CKsSpreadInfo info;
    info.SetMainSource(list);
    DeclareColumns(info);
    KsArchive ar;
    info.WriteRows(ar);

    KsArchive expected;
    expected.WriteInt32(2);
    expected.WriteInt32(1), expected.WriteString("rad 0"), expected.WriteFloat(0.0f), expected.WriteInt32(0),
        expected.WriteInt32(0), expected.WriteByte(10);
    expected.WriteInt32(-1), expected.WriteString("rad 1"), expected.WriteFloat(1.25f), expected.WriteInt32(-100),
        expected.WriteInt32(1), expected.WriteByte(11);
    EXPECT_EQ(ar.GetBytes(), expected.GetBytes());
}

TEST_F(SpreadInfoTest, ListBindingReadsItsRowsBackOverAndInPlaceOfTheRecords)
{
    CTestRecord* r0 = AddRecord();
    CTestRecord* r1 = AddRecord();
    CTestRecord* r2 = AddRecord();
    Fill(r0, 0, r2);
    Fill(r1, 1, nullptr);
    Fill(r2, 2, r0);
    CKsSpreadInfo info;
    info.SetMainSource(list);
    DeclareColumns(info);
    KsArchive out;
    info.WriteRows(out);

    // Overwrite: the existing records take the values back, references by position included.
    for (CTestRecord* r : {r0, r1, r2})
        Fill(r, 7, nullptr);
    KsArchive in(out.GetBytes(), {});
    info.ReadRowsOverwrite(in);
    EXPECT_EQ(in.Remaining(), 0u);
    ExpectFilled(r0, 0, r2);
    ExpectFilled(r1, 1, nullptr);
    ExpectFilled(r2, 2, r0);

    // Overwrite into fewer rows: the surplus is read and dropped, no record is made.
    list->RemoveAtIndex(2);
    list->RemoveAtIndex(1);
    KsArchive fewer(out.GetBytes(), {});
    info.ReadRowsOverwrite(fewer);
    EXPECT_EQ(fewer.Remaining(), 0u);
    EXPECT_EQ(list->GetCount(), 1);

    // Replace: the list is emptied and gets one new record per row.
    KsArchive replace(out.GetBytes(), {});
    info.ReadRowsReplace(replace);
    // (Whether a record is new cannot be told by its address: a freed one's may be reused.)
    ASSERT_EQ(list->GetCount(), 3);
    ExpectFilled(list->GetRecord(1), 1, nullptr);
    EXPECT_EQ(list->GetRecord(2)->GetFieldString(tfText), "rad 2");
    // Row 0 named the third record, which did not exist yet when it was read.
    EXPECT_EQ(list->GetRecord(0)->GetFieldRecord(tfRef), nullptr);
    EXPECT_EQ(list->GetRecord(2)->GetFieldRecord(tfRef), list->GetRecord(0));
}

TEST_F(SpreadInfoTest, EveryReadStoreIsCheckedAndMarkedAsPastedWithMoreToFollowButTheLast)
{
    CTestRecord* r0 = AddRecord();
    CKsSpreadInfo info;
    info.SetMainSource(list);
    info.SetColumn(0, tfInt, -1, nullptr);
    info.SetColumn(1, tfFloat, -1, nullptr);
    KsArchive out;
    info.WriteRows(out);
    r0->checkFlags.clear();
    KsArchive in(out.GetBytes(), {});
    info.ReadRowsOverwrite(in);
    // Two columns, each asked before and after its store.
    ASSERT_EQ(r0->checkFlags.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(r0->checkFlags[i] & KsChange::pasted);
        EXPECT_EQ((r0->checkFlags[i] & CKsSpreadInfo::moreFollowBit) != 0, i < 2);
    }
}

TEST_F(SpreadInfoTest, ABrokenBlockThrowsAndLeavesTheListAsItWas)
{
    Fill(AddRecord(), 0, nullptr);
    Fill(AddRecord(), 1, nullptr);
    list->SetMaxCount(5);
    CKsSpreadInfo info;
    info.SetMainSource(list);
    DeclareColumns(info);
    KsArchive out;
    info.WriteRows(out);
    const std::string bytes = out.GetBytes();
    auto count = [](std::int32_t n) {
        KsArchive ar;
        ar.WriteInt32(n);
        return ar.GetBytes() + std::string(64, '\0');
    };

    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"cut inside the second row", bytes.substr(0, bytes.size() - 3)},
        {"only the count", bytes.substr(0, 4)},
        {"a count the rest cannot hold", std::string("\xFF\xFF\x00\x00", 4)},
        {"a count of -1", count(-1)},
        {"a count above the list's maximum", count(6)},
        {"a count of 2^31 - 1", count(2147483647)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (bool append : {false, true}) {
            KsArchive in(row.bytes, {});
            EXPECT_THROW(append ? info.ReadRowsAppend(in) : info.ReadRowsReplace(in), KsArchiveException);
            KsArchive now;
            info.WriteRows(now);
            EXPECT_EQ(now.GetBytes(), bytes) << (append ? "append" : "replace");
        }
    }
}

TEST_F(SpreadInfoTest, AppendedRowsFollowTheRecordsThatWereThere)
{
    CTestRecord* r0 = AddRecord();
    Fill(r0, 0, nullptr);
    CKsSpreadInfo info;
    info.SetMainSource(list);
    DeclareColumns(info);
    KsArchive out;
    info.WriteRows(out);
    KsArchive in(out.GetBytes(), {});
    info.ReadRowsAppend(in);
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetRecord(0), r0);
    ExpectFilled(list->GetRecord(1), 0, nullptr);
}

TEST_F(SpreadInfoTest, ASourceThatGoesAwayIsLetGoOf)
{
    auto fixed = std::make_unique<CTestRecord>();
    auto info = std::make_unique<CKsSpreadInfo>();
    info->SetMainSource(list);
    info->SetColumn(0, tfInt, -1, nullptr);
    info->SetDerivedColumn(1, tfFloat, fixed.get());
    AddRecord();
    ASSERT_EQ(info->GetRecordAt(1, 0), fixed.get());

    fixed.reset();
    EXPECT_EQ(info->GetRecordAt(1, 0), nullptr) << "the column lost its sub-source";
    EXPECT_EQ(info->GetMainSource(), list);

    // A main source set first (no earlier one) is let go of when it goes.
    auto record = std::make_unique<CTestRecord>();
    CKsSpreadInfo single;
    single.SetMainSource(record.get());
    record.reset();
    EXPECT_EQ(single.GetMainSource(), nullptr);

    // A binding destroyed first leaves no entry behind in its sources.
    auto other = std::make_unique<CTestRecord>();
    info->SetDerivedColumn(2, tfInt, other.get());
    info.reset();
    EXPECT_EQ(other->GetSpreadInfos(), nullptr);
    EXPECT_FALSE(list->GetSpreadInfos() && !list->GetSpreadInfos()->empty());
}

TEST_F(SpreadInfoTest, AMovedBindingLeavesItsOldSourceAndLetsGoOfTheNewOneWhenItGoes)
{
    auto first = std::make_unique<CTestRecord>();
    auto second = std::make_unique<CTestRecord>();
    CKsSpreadInfo binding;
    binding.SetMainSource(first.get());
    binding.SetMainSource(second.get());
    EXPECT_EQ(first->GetSpreadInfos(), nullptr) << "the old source no longer lists the binding";
    ASSERT_NE(second->GetSpreadInfos(), nullptr);
    EXPECT_EQ(*second->GetSpreadInfos(), (std::vector<CKsSpreadInfo*>{&binding}));

    first.reset();
    EXPECT_EQ(binding.GetMainSource(), second.get()) << "the old source's going away is not the binding's concern";
    second.reset();
    EXPECT_EQ(binding.GetMainSource(), nullptr);

    // Back to a source that a column also shows: the column keeps the binding on its list.
    auto shared = std::make_unique<CTestRecord>();
    auto other = std::make_unique<CTestRecord>();
    binding.SetMainSource(shared.get());
    binding.SetDerivedColumn(0, tfInt, shared.get());
    binding.SetMainSource(other.get());
    ASSERT_NE(shared->GetSpreadInfos(), nullptr);
    shared.reset();
    EXPECT_EQ(binding.GetRecordAt(0, 0), nullptr);
    EXPECT_EQ(binding.GetMainSource(), other.get());
}
