// The file form of a member's end-force table: the base's fields, then the 2 × 7 table as a
// matrix; the beam program's 2 × 3 table read into the first columns.

#include "KsArchive.h"
#include "KsExceptions.h"
#include "KsMatrise.h"
#include "ResultRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Stored(CKsEndKreftRec& record)
{
    KsArchive ar;
    record.Serialize(ar);
    return ar.GetBytes();
}
std::string StoredMatrix(const CKsMatrise& m)
{
    KsArchive ar;
    const_cast<CKsMatrise&>(m).Serialize(ar);
    return ar.GetBytes();
}
}

// Archive form: the base's fields, then the 2 × 7 table as a matrix (int32 rows, columns, doubles).
TEST(EndForceRecordFile, TableRoundTripsAndAShortTableFillsTheFirstColumns)
{
    CKsEndKreftRec written;
    CKsMatrise load(2, 7);
    for (int c = 0; c < 7; ++c) {
        load.At(0, c) = 1.5 * (c + 1);
        load.At(1, c) = -1e6 * (c + 1);
    }
    written.AddForceTable(7, load);
    written.AddForceTable(7, load);
    const std::string bytes = Stored(written);
    const std::string table = StoredMatrix(*written.GetMatrix(7));
    ASSERT_EQ(table.size(), 8u + 14u * 8u);
    ASSERT_GE(bytes.size(), table.size());
    EXPECT_EQ(bytes.substr(bytes.size() - table.size()), table);

    CKsEndKreftRec read;
    KsArchive in(bytes, "end.bin");
    read.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_NE(read.GetMatrix(7), nullptr);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_DOUBLE_EQ(read.GetMatrix(7)->At(r, c), 2 * load.At(r, c));
    EXPECT_EQ(read.GetMatrix(3), nullptr);

    // The vertical-only module stores 2 × 3: columns 0 to 2, the rest 0.
    CKsMatrise shortTable(2, 3);
    shortTable.At(0, 0) = 7.0;
    shortTable.At(1, 2) = -3.0;
    const std::string fields = bytes.substr(0, bytes.size() - table.size());
    CKsEndKreftRec oldRead;
    KsArchive oldIn(fields + StoredMatrix(shortTable), "old.bin");
    oldRead.Serialize(oldIn);
    ASSERT_NE(oldRead.GetMatrix(7), nullptr);
    EXPECT_EQ(oldRead.GetMatrix(7)->At(0, 0), 7.0);
    EXPECT_EQ(oldRead.GetMatrix(7)->At(1, 2), -3.0);
    EXPECT_EQ(oldRead.GetMatrix(7)->At(1, 3), 0.0);

    // A table of another row count is refused and leaves the record's table whole.
    CKsEndKreftRec refused;
    KsArchive badIn(fields + StoredMatrix(CKsMatrise(3, 7)), "bad.bin");
    EXPECT_THROW(refused.Serialize(badIn), KsArchiveException);
    ASSERT_NE(refused.GetMatrix(7), nullptr);

    written.ResetResult();
    EXPECT_EQ(written.GetMatrix(7)->At(1, 6), 0.0);
}
