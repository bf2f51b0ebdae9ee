// The printer file's bytes and its writer.
#include "KsCountrySettings.h"
#include "KsIniFile.h"
#include "KsPrintFile.h"
#include "KsPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace KsPrint;

namespace {
// The reference form of dynamic_cast throws std::bad_cast when the target is not a CKsMemFile, so
// a writer that went to disk stops the test instead of handing back wrong bytes. The writer must
// be open.
std::vector<std::uint8_t> bytesOf(CKsPrintFile& w)
{
    return dynamic_cast<CKsMemFile&>(*w.Target()).Bytes();
}

// Builds the expected int32s lowest byte first, whatever the machine's own byte order. The cast to
// unsigned keeps the shift of negative values well defined: 500 gives F4 01 00 00, -30 gives E2 FF
// FF FF.
std::vector<std::uint8_t> le(std::initializer_list<std::int32_t> values)
{
    std::vector<std::uint8_t> out;
    for (std::int32_t v : values)
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
    return out;
}

struct MemoryWriter : ::testing::Test {
    MemoryWriter()
    {
        // The setting is static, outlives a test and can override the flags given to Open, so it
        // is put back to 0, 0 before the writer opens.
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        EXPECT_TRUE(w.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
    }
    // The bytes after the header and the identification record.
    std::vector<std::uint8_t> body()
    {
        auto b = bytesOf(w);
        // 20 header bytes, then opcode 42 and length 32 at 4 bytes apiece, then 31 characters and
        // their zero: a test's own records start at byte 60.
        return std::vector<std::uint8_t>(b.begin() + 20 + 8 + 32, b.end());
    }
    CTovPrintFile w;
};
}

TEST_F(MemoryWriter, HeaderAndIdentificationByteForByte)
{
    auto b = bytesOf(w);
    ASSERT_GE(b.size(), 60u);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 12), le({19940930, 500, 0}));
    EXPECT_EQ(b[16], static_cast<std::uint8_t>(KsCountry().GetDecimalChar()));
    auto id = le({42, 32});
    for (char c : std::string("Dette er en K-LARO printer fil."))
        id.push_back(static_cast<std::uint8_t>(c));
    id.push_back(0);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 20, b.begin() + 60), id);
}

// Two calls give one opcode 1 and one closing zero. The run stays open after "cd", and Finish
// closes it before writing its own opcode 0: 4 + 5 + 4 = 13 bytes.
TEST_F(MemoryWriter, ConsecutiveTextsFormOneRunEndedBeforeTheNextRecord)
{
    w.WriteText("ab");
    w.WriteText("cd");
    w.Finish();
    auto expected = le({1});
    for (std::uint8_t c : {0x61, 0x62, 0x63, 0x64, 0x00})
        expected.push_back(c);
    auto end = le({0});
    expected.insert(expected.end(), end.begin(), end.end());
    EXPECT_EQ(body(), expected);
}

TEST_F(MemoryWriter, RecordsReadBackAsWritten)
{
    KsLogFont font;
    font.height = -30;
    font.faceName = "Arial";
    w.SelectFontIndirect(font, true);
    const std::size_t afterFont = bytesOf(w).size();
    w.PolyPolygon(nullptr, nullptr, 0);
    w.WriteComment("");
    w.WriteString(nullptr);   // an absent string as an operand of its own
    w.Finish();
    // opcode 75 with 60 font bytes and the push flag
    EXPECT_EQ(afterFont - 60, 4u + 64u);

    Reader reader(*w.Target());
    // The reader was made before this seek yet starts at byte 20, so it reads from wherever the
    // target stands. The seek skips the header, which is no record.
    w.Target()->Seek(20);
    Record r;
    ASSERT_EQ(reader.Next(r), ReadResult::ok);   // identification
    ASSERT_EQ(reader.Next(r), ReadResult::ok);
    EXPECT_EQ(r.op, opSelectFontIndirect);
    ASSERT_EQ(r.bytes.size(), 60u);
    KsStoredLogFont stored{};
    std::copy(r.bytes.begin(), r.bytes.end(), stored.begin());
    EXPECT_EQ(KsDecodeLogFont(stored).faceName, "Arial");
    ASSERT_EQ(reader.Next(r), ReadResult::ok);
    EXPECT_EQ(r.op, opPolyPolygon);
    EXPECT_EQ(r.ints, std::vector<std::int32_t>{0});
    ASSERT_EQ(reader.Next(r), ReadResult::ok);
    EXPECT_EQ(r.op, opComment);   // the record after the empty polygon set is intact
    EXPECT_EQ(r.strings, std::vector<std::string>{""});
}

// The two forms differ just in size: the absent string is the opcode and one int32, 8 bytes, and
// the empty one adds its terminating zero, 9 bytes.
TEST(PrintFileCodec, AbsentAndEmptyStringsBothReadEmpty)
{
    for (bool absent : {true, false}) {
        CKsMemFile f;
        PutInt(f, opComment);
        if (absent)
            PutAbsentString(f);
        else
            PutString(f, "", 0);
        f.Seek(0);
        Reader reader(f);
        Record r;
        ASSERT_EQ(reader.Next(r), ReadResult::ok);
        EXPECT_EQ(r.strings, std::vector<std::string>{""});
        EXPECT_EQ(f.Size(), absent ? 8u : 9u);
    }
}

// Operands(op) gives one letter per operand, and the switch fills the Record fields to match. The
// counter n makes successive values differ, so operands read in the wrong order fail the
// comparison: "ii" gives -21 and -24. A new operand letter needs a case here.
TEST(PrintFileCodec, EveryOpcodeRoundTrips)
{
    for (int op = 0; op <= lastOpcode; ++op) {
        SCOPED_TRACE(op);
        Record r;
        r.op = op;
        int n = 7;
        for (const char* c = Operands(op); *c; ++c) {
            switch (*c) {
            case 'i': r.ints.push_back(n++ * -3); break;
            case 'f': r.floats.push_back(static_cast<float>(n++) / 4.0f); break;
            case 's': r.strings.push_back("s" + std::to_string(n++) + "\xe6"); break;
            case 'T': r.strings.push_back("linje\nto\xf8"); break;
            case 'p': r.points = {{1.5f, 2.5f}, {3, 4}, {5, 6}}; break;
            case 'F': r.bytes.insert(r.bytes.end(), 60, 0x41); break;
            case 'P': r.bytes.insert(r.bytes.end(), 16, 0x42); break;
            case 'B': r.bytes.insert(r.bytes.end(), 8, 0x43); break;
            // Two counts, 1 and 2, which add up to the three points that 'p' supplies.
            case 'N': r.ints.insert(r.ints.end(), {2, 1, 2}); break;
            case 'K': r.ints.insert(r.ints.end(), {2, 99}); break;
            }
        }
        CKsMemFile f;
        PutRecord(f, r);
        f.Seek(0);
        Reader reader(f);
        Record back;
        ASSERT_EQ(reader.Next(back), ReadResult::ok) << reader.Error();
        EXPECT_EQ(back, r);
        // Equal values are not enough: a reader that stopped short would take the next record from
        // the wrong byte.
        EXPECT_EQ(f.Position(), f.Size());
    }
}

TEST(PrintFileCodec, WrongMagicOrVersionIsRefused)
{
    // Byte 0 holds 19940930 and byte 4 holds 500. Writing 1 over one of them at a time shows that
    // either alone makes the printer refuse the file.
    for (int field : {0, 4}) {
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        CKsPrintFile w;
        ASSERT_TRUE(w.Open("", CKsPrintFile::flagMemory));
        w.Finish();
        w.Target()->Seek(static_cast<std::uint64_t>(field));
        PutInt(*w.Target(), 1);
        CKsPrinter printer;
        EXPECT_FALSE(printer.Open(w));
    }
}

TEST(PrintFileCodec, HeaderCarriesTheCountrysDecimalCharacter)
{
    CKsCountrySettings& country = KsCountry();
    for (char decimal : {',', '.'}) {
        // A new source takes effect with Reload. The header is written during Open, so a new
        // writer is made after the reload for each character.
        country.SetSource(std::make_shared<KsIntlMapSource>(KsIntlMapSource{{"sDecimal", std::string(1, decimal)}}));
        country.Reload();
        CKsPrintFile::SetIntermediateFileSetting(0, 0);
        CKsPrintFile w;
        ASSERT_TRUE(w.Open("", CKsPrintFile::flagMemory));
        EXPECT_EQ(bytesOf(w)[16], static_cast<std::uint8_t>(decimal));
    }
    country.SetSource(nullptr);
    country.Reload();
}

// The number after the comma is held between 1024 and 65535: 500 becomes 1024, 4096 stays, 100000
// becomes 65535. A missing number gives 1024.
TEST(PrintFileWriter, GrowSizeOfTheLargeMemoryBlock)
{
    struct Row {
        const char* setting;
        std::size_t growBy;
    } rows[] = {{"2,500", 1024}, {"2,4096", 4096}, {"2,100000", 65535}, {"2", 1024}};
    CAppUserFile user;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        user.CKsIniFile::WriteString("Oppsett", "Mellomfil", row.setting);
        CKsPrintFile::ReadIntermediateFileSetting(user);
        CKsPrintFile w;
        ASSERT_TRUE(w.Open("", 0));   // a disk target asked for; the setting makes it memory
        auto* block = dynamic_cast<CKsLargeMemFile*>(w.Target());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GrowBy(), row.growBy);
    }
    CKsPrintFile::SetIntermediateFileSetting(0, 0);
}

// Setting 1 wins over flagMemory, and Flags() shows the outcome. The inner block ends the writer's
// life, so the name is copied out to be looked up afterwards.
TEST(PrintFileWriter, TemporaryDiskFileIsDeletedWithItsWriter)
{
    CKsPrintFile::SetIntermediateFileSetting(1, 0);
    std::string name;
    {
        CKsPrintFile w;
        ASSERT_TRUE(w.Open("", CKsPrintFile::flagMemory | CKsPrintFile::flagTemporary));
        EXPECT_FALSE(w.Flags() & CKsPrintFile::flagMemory);
        name = w.Name();
        w.WriteText("x");
        w.Finish();
        EXPECT_TRUE(std::filesystem::exists(name));
    }
    EXPECT_FALSE(std::filesystem::exists(name));
    CKsPrintFile::SetIntermediateFileSetting(0, 0);
}

// A heading restarts the numbers below its level, and a level passed over counts as 0: after "2."
// a jump to level 2 gives "2.0.1". Top-level numbers end in a dot, deeper ones do not. Level -1 is
// unnumbered and empties the last number.
TEST_F(MemoryWriter, HeadingNumbersFollowTheLevels)
{
    w.SetNewPageAtChapter(false);
    std::vector<std::string> numbers;
    for (int level : {0, 1, 1, 0, 2}) {
        w.WriteHeadingEntry("t", level, -1, 0);
        numbers.push_back(w.LastHeadingNumber());
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1.", "1.1", "1.2", "2.", "2.0.1"}));
    w.WriteHeadingEntry("u", -1, -1, 0);
    EXPECT_EQ(w.LastHeadingNumber(), "");
}

TEST_F(MemoryWriter, DeferredPictureIsRecordedRightBeforeTheFirstDrawing)
{
    // Bit 0x10 holds the picture's start back until something is drawn. The origin can be asked
    // for at once, and the flags 0x12 reach the file as 0x2.
    w.SetWorldWindow(500, 300, 0, 0, 1.5f, 2.5f, 10, 10, 0x10 | 0x2);
    CKsPoint origin;
    ASSERT_TRUE(w.GetOrigin(origin));
    EXPECT_EQ(origin.x, 1.5f);
    EXPECT_EQ(origin.y, 2.5f);
    EXPECT_EQ(body().size(), 0u);   // nothing yet
    w.LineTo(1, 1);
    w.Finish();
    w.Target()->Seek(60);
    Reader reader(*w.Target());
    Record r;
    ASSERT_EQ(reader.Next(r), ReadResult::ok);
    EXPECT_EQ(r.op, opPictureStart);
    EXPECT_EQ(r.ints.back(), 0x2);   // the deferral bit never reaches the file
    ASSERT_EQ(reader.Next(r), ReadResult::ok);
    EXPECT_EQ(r.op, opLineTo);
}

// A deferred picture that nothing was drawn into leaves nothing behind: no start, no end, and the
// next picture's drawing is not taken for it.
TEST_F(MemoryWriter, EmptyDeferredPictureLeavesNoTrace)
{
    w.SetWorldWindow(500, 300, 0, 0, 0, 0, 10, 10, 0x10);
    // EndPicture drops a picture that is still pending, so the line drawn afterwards has to be the
    // first record at byte 60.
    w.EndPicture();
    EXPECT_EQ(body().size(), 0u);
    EXPECT_FALSE(w.HasPendingPicture());
    w.LineTo(1, 1);
    w.Finish();
    w.Target()->Seek(60);
    Reader reader(*w.Target());
    Record r;
    ASSERT_EQ(reader.Next(r), ReadResult::ok);
    EXPECT_EQ(r.op, opLineTo) << "drawn outside any picture";
}
