/*
 * Tests how a run record takes its print layout from the settings store and how the layout
 * survives writing to and reading from a document file. The fixture points XDG_CONFIG_HOME at a
 * temporary folder before each test, so a CProjectIniFile made without a path and the record's
 * LoadPrintSettings meet in the same private store. Layout tests fill that store first and then
 * build a NewDocument, which reads it while being constructed. The template tests instead give
 * CProjectIniFile a path and check the stored values themselves. Fonts are compared as text:
 * Describe turns an entry into one string, and the expected entry comes from DefaultFont or
 * StoredFont, which share no face name, so a mismatch shows which source was used.
 */
#include "KjoringRecord.h"
#include "KsArchive.h"
#include "KsDocument.h"
#include "KsGlobals.h"
#include "KsProjectIniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A font with its size and colour, as one comparable text.
struct FontEntry {
    KsLogFont font;
    // Counted in tenths of a point: 110 means 11 points.
    int pointSize = 0;
    KsColorRef colour = 0;
};

std::string Describe(const FontEntry& e)
{
    // A field left out of this text could differ without failing a test, so a new font field has
    // to be added here too.
    const KsLogFont& f = e.font;
    std::string s = "colour " + std::to_string(e.colour) + " size " + std::to_string(e.pointSize);
    // The casts make the one-byte fields print as numbers, and the braces need one common type for
    // the loop.
    for (int v : {f.height, f.width, f.escapement, f.orientation, f.weight, int(f.italic), int(f.underline),
                  int(f.strikeOut), int(f.charSet), int(f.outPrecision), int(f.clipPrecision), int(f.quality),
                  int(f.pitchAndFamily)})
        s += " " + std::to_string(v);
    // The quotes make leading or trailing blanks in the face name visible in a failure message.
    return s + " '" + f.faceName + "'";
}

// The default report fonts: Arial, quality 2, pitch and family 0x22, colour 0, the rest 0.
FontEntry DefaultFont(int number)
{
    // Just the columns that vary between the default fonts; DefaultFont sets the shared values
    // itself.
    struct Row {
        int height, weight, underline, points;
    };
    // Indexed from 0 without a range check, so number must be 0 to 11. Number 5, for example,
    // gives height -15, weight 700, underlined, 110 tenths of a point. Callers that loop past 11
    // must take those entries from StoredFont.
    static const Row table[12] = {
        {-27, 700, 0, 200}, {-21, 400, 0, 160}, {-12, 400, 0, 90}, {-12, 400, 0, 90},
        {-11, 400, 0, 80},  {-15, 700, 1, 110}, {-13, 700, 1, 100}, {-12, 700, 0, 90},
        {-12, 700, 1, 90},  {-12, 400, 0, 90},  {-12, 400, 0, 90},  {-11, 400, 0, 80},
    };
    FontEntry e;
    e.font.height = table[number].height;
    e.font.weight = table[number].weight;
    e.font.underline = static_cast<std::uint8_t>(table[number].underline);
    e.font.quality = 2;
    e.font.pitchAndFamily = 0x22;
    e.font.faceName = "Arial";
    e.pointSize = table[number].points;
    return e;
}

// A font unlike every default, different for every number.
FontEntry StoredFont(int number)
{
    FontEntry e;
    // Number 3 gives height -103, width 3, size 303, colour 0x00102033 and face "Lagret 3". The
    // number goes into several fields, so two entries that have changed places are noticed.
    e.font.height = -100 - number;
    e.font.width = number;
    e.font.weight = 300;
    e.font.italic = 1;
    e.font.charSet = 186;
    e.font.faceName = "Lagret " + std::to_string(number);
    e.pointSize = 300 + number;
    e.colour = 0x00102030u + static_cast<KsColorRef>(number);
    return e;
}

FontEntry FontOf(CSkriftRecord* record)
{
    FontEntry e;
    // Fills all three parts through reference arguments, so the comparison covers what callers of
    // GetLogFont receive and not the raw record fields.
    record->GetLogFont(e.font, e.pointSize, e.colour);
    return e;
}

// Every test has a settings folder of its own and runs as a program without a user id.
class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to be a writable array, because mkdtemp replaces the six X characters in place with
        // the name it chose.
        char pattern[] = "/tmp/ks-runrecord-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // The text is copied before setenv runs, since the pointer from getenv may stop being
        // valid once the variable changes. The optional keeps an unset variable apart from one
        // that is set but empty.
        oldConfig = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        oldUserId = KsProgramInfo::Running().userId;
        // With a user id present the signature would come from it and not from the stored
        // initials, so results would depend on who runs the tests.
        KsProgramInfo::Running().userId.clear();
    }
    void TearDown() override
    {
        KsProgramInfo::Running().userId = oldUserId;
        if (oldConfig)
            setenv("XDG_CONFIG_HOME", oldConfig->c_str(), 1);
        // The error_code overload reports a failed removal here instead of throwing, so a leftover
        // folder doesn't fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string dir;
    std::optional<std::string> oldConfig;
    std::string oldUserId;
};

class RunRecordTest : public SettingsFolderTest {
protected:
    // A document after File New, its layout from the default store.
    struct NewDocument {
        // Owns the record once SetRootRecord has been called, so tests use run but don't delete
        // it, except the one that checks deletion itself.
        CTovDocument doc;
        CKjoringRecord* run = new CKjoringRecord;
        // The store is read in here, so a test must write its settings, and set the user id it
        // wants, before it declares a NewDocument; later changes to the store don't reach this
        // record. The sublists are created before the layout is loaded, because the layout
        // includes fonts and blank-line entries.
        NewDocument()
        {
            doc.SetRootRecord(run);
            run->CreateSubLists();
            run->AfterNew();
            run->LoadPrintSettings();
        }
    };
};

class ProjectIniTest : public SettingsFolderTest {
protected:
    // Lies inside the temporary folder, so TearDown removes it along with the default store.
    std::string TemplatePath() const { return dir + "/mal.vpk"; }
};

}  // namespace

TEST_F(RunRecordTest, NewDocumentFromAnEmptyStoreGetsTheDefaultLayout)
{
    NewDocument d;
    CKjoringRecord* run = d.run;

    // The same number as the decimal 125796318 that ResetToDefaults writes under Flag.
    EXPECT_EQ(run->GetFieldInt(CKjoringRecord::fieldFlag), 0x077F7FDE);
    struct FloatRow {
        const char* name;
        int id;
        float expected;
    };
    const FloatRow floats[] = {
        {"top margin", CKjoringRecord::fieldTopMargin, 10.0f},
        {"bottom margin", CKjoringRecord::fieldBottomMargin, 10.0f},
        {"left margin", CKjoringRecord::fieldLeftMargin, 20.0f},
        {"right margin", CKjoringRecord::fieldRightMargin, 10.0f},
        {"pen width", CKjoringRecord::fieldPenWidth, 0.1f},
        {"second pen width", CKjoringRecord::fieldPenWidth2, 0.1f},
    };
    for (const FloatRow& row : floats) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(run->GetFieldFloat(row.id), row.expected);
    }
    EXPECT_EQ(run->GetFieldInt(CKjoringRecord::fieldPageNumberStart), 1);
    EXPECT_EQ(run->GetFieldString(CKjoringRecord::fieldPageNumberPrefix), "Side:  ");
    for (int id : {9, 10, 11, 12, 13, 31, 32}) {
        SCOPED_TRACE("text field " + std::to_string(id));
        EXPECT_EQ(run->GetFieldString(id), "");
    }

    ASSERT_EQ(run->GetFontList()->GetCount(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("font " + std::to_string(i));
        EXPECT_EQ(Describe(FontOf(run->GetFont(i))), Describe(DefaultFont(i)));
    }
    // The last entry is the odd one out with 0, which also catches a loader that fills the list
    // with a single value.
    const int blanks[7] = {1, 1, 1, 1, 1, 1, 0};
    ASSERT_EQ(run->GetBlankLineList()->GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("blank-line entry " + std::to_string(i));
        EXPECT_EQ(run->GetBlankLine(i)->GetValue(), blanks[i]);
    }

    // Layout changes never make results stale.
    EXPECT_TRUE(run->GetInfoFlags() & 0x2);
    EXPECT_TRUE(run->GetFont(0)->GetInfoFlags() & 0x2);
    EXPECT_TRUE(run->GetBlankLine(0)->GetInfoFlags() & 0x2);
}

TEST_F(RunRecordTest, StoredLayoutGoesIntoItsFields)
{
    // Made without a path, so it writes to the default store in the temporary folder, the one
    // NewDocument loads from.
    CProjectIniFile store;
    store.SetFlag(0x15);
    store.SetTopMargin(12.5);
    store.SetBottomMargin(7.25);
    store.SetLeftMargin(25);
    store.SetRightMargin(5);
    // The store has one pen width for the record's two pen fields; both must end up as 0.35.
    store.SetPenWidth(0.35);
    store.SetPageNumberStart(3);
    store.SetPageNumberPrefix("s. ");
    store.SetHeaderText("Topptekst prosjekt");
    store.SetFooterText("Bunntekst");
    // The store keeps this text as a count and numbered lines, so the line break has to be put
    // back as CR LF on reading.
    store.SetFirstPageText("Linje 1\r\nLinje 2");
    store.SetLastPageText("Slutt");

    NewDocument d;
    CKjoringRecord* run = d.run;
    EXPECT_EQ(run->GetFieldInt(CKjoringRecord::fieldFlag), 0x15);
    struct Row {
        const char* name;
        int id;
        float expected;
    };
    // Compared with EXPECT_FLOAT_EQ because 0.35 has no exact binary form and passes through the
    // store on its way from double to float.
    const Row floats[] = {
        {"top margin", 1, 12.5f}, {"bottom margin", 2, 7.25f}, {"left margin", 3, 25.0f},
        {"right margin", 4, 5.0f}, {"pen width", 5, 0.35f}, {"second pen width takes the first", 6, 0.35f},
    };
    for (const Row& row : floats) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(run->GetFieldFloat(row.id), row.expected);
    }
    EXPECT_EQ(run->GetFieldInt(CKjoringRecord::fieldPageNumberStart), 3);
    struct TextRow {
        const char* name;
        int id;
        const char* expected;
    };
    // The stored header and first-page texts land in the project headings, fields 31 and 32. The
    // document's own headings, fields 10 and 12, must stay empty, or the same text would sit in
    // both places.
    const TextRow texts[] = {
        {"page-number prefix", 8, "s. "},
        {"document heading of the header stays empty", 10, ""},
        {"footer", 11, "Bunntekst"},
        {"document heading of the front page stays empty", 12, ""},
        {"last page", 13, "Slutt"},
        {"project heading of the header", 31, "Topptekst prosjekt"},
        {"project heading of the front page", 32, "Linje 1\r\nLinje 2"},
    };
    for (const TextRow& row : texts) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run->GetFieldString(row.id), row.expected);
    }
}

TEST_F(RunRecordTest, SignatureIsTheUserIdElseTheStoredInitials)
{
    struct Row {
        const char* name;
        const char* userId;
        const char* expected;
    };
    const Row rows[] = {
        {"user id known", "KS", "KS"},
        {"no user id", "", "ABC"},
    };
    // Written once and left in place for both rows, so the first row shows that the user id wins
    // even when initials are stored.
    CProjectIniFile().SetInitials("ABC");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before the NewDocument below, which picks the signature while it is
        // constructed. TearDown restores the former id.
        KsProgramInfo::Running().userId = row.userId;
        NewDocument d;
        EXPECT_EQ(d.run->GetFieldString(CKjoringRecord::fieldSignature), row.expected);
    }
}

TEST_F(RunRecordTest, EveryReportGetsAtLeastTheTwelveFonts)
{
    // Every key holds a stored font, so that a font taken from the default table shows.
    {
        CProjectIniFile store;
        // Fourteen entries are written whatever count a row sets later, so the stored count alone
        // decides how many are used.
        for (int i = 0; i < 14; ++i) {
            const FontEntry e = StoredFont(i);
            store.SetFont(i, e.font, e.pointSize, e.colour);
        }
    }
    struct Row {
        const char* name;
        int storedCount;
        int expectedCount;
        // How many leading fonts come from the store; the rest come from the default table. With a
        // count of 3, fonts 0 to 2 are stored ones and 3 to 11 are defaults. In the row with 14
        // fonts this is also 14, which keeps DefaultFont away from indexes past its table.
        int storedUsed;
    };
    const Row rows[] = {
        {"three stored, nine from the table", 3, 12, 3},
        {"nine stored, three from the table", 9, 12, 9},
        {"more than twelve kept", 14, 14, 14},
        {"negative count reads as none", -2, 12, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Changes the count only; the font entries written above remain for the next row.
        CProjectIniFile().SetFontCount(row.storedCount);
        NewDocument d;
        ASSERT_EQ(d.run->GetFontList()->GetCount(), row.expectedCount);
        for (int i = 0; i < row.expectedCount; ++i) {
            SCOPED_TRACE("font " + std::to_string(i));
            const FontEntry expected = i < row.storedUsed ? StoredFont(i) : DefaultFont(i);
            EXPECT_EQ(Describe(FontOf(d.run->GetFont(i))), Describe(expected));
        }
    }
}

TEST_F(RunRecordTest, AlwaysSevenBlankLineEntries)
{
    CProjectIniFile store;
    // Ten entries with values 2 to 11 are offered and the first seven, 2 to 8, must be taken. The
    // default entries are 0 or 1, so a value from the defaults can't pass for a stored one.
    store.SetBlankLineCount(10);
    for (int i = 0; i < 10; ++i)
        store.SetBlankLines(i, i + 2);

    NewDocument d;
    ASSERT_EQ(d.run->GetBlankLineList()->GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(d.run->GetBlankLine(i)->GetValue(), i + 2);
    }
}

TEST_F(RunRecordTest, LogFontRoundTripCutsTheFaceNameTo31Characters)
{
    NewDocument d;
    // One record serves all rows, so each SetLogFont call must also replace what the previous row
    // left behind.
    CSkriftRecord* record = d.run->GetFont(4);
    struct Row {
        const char* name;
        std::string face;
        std::string expectedFace;
    };
    // The last row has 20 plain letters and 12 Norwegian ones, 32 characters in all, so exactly
    // one is dropped. In UTF-8 the Norwegian letters take two bytes each; cutting after 31 bytes
    // would leave five of them and half of the sixth.
    const Row rows[] = {
        {"short face name", "Times New Roman", "Times New Roman"},
        {"40 characters", std::string(40, 'x'), std::string(31, 'x')},
        {"Norwegian letters count as one", std::string(20, 'a') + "æøåÆØÅæøåÆØÅ", std::string(20, 'a') + "æøåÆØÅæøåÆØ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FontEntry in;
        // Values follow the declaration order of KsLogFont. None is zero, so a field that is lost
        // on the way shows up.
        in.font = {-16, 7, 900, 450, 600, 1, 1, 1, 204, 3, 2, 4, 0x31, row.face};
        in.pointSize = 125;
        in.colour = 0xFF123456u;
        record->SetLogFont(in.font, in.pointSize, in.colour);

        FontEntry expected = in;
        expected.font.faceName = row.expectedFace;
        EXPECT_EQ(Describe(FontOf(record)), Describe(expected));
        EXPECT_EQ(record->GetFieldString(CSkriftRecord::fieldFaceName), row.expectedFace);
        // The top bit is set, so the integer field reads as 4279383126 - 4294967296 = -15584170,
        // while GetLogFont must still return the original bits.
        EXPECT_EQ(record->GetFieldInt(CSkriftRecord::fieldColour), -15584170);  // 0xFF123456 as signed
    }
}

// A file of a program older than version 605 has no fields 31 and 32.
TEST_F(RunRecordTest, FilesOlderThan605AreReadFieldByFieldWithoutTheProjectHeadings)
{
    struct Row {
        const char* name;
        int version;
        bool stored;
    };
    // 604 and 605 stand on either side of the limit; 0 and 623 show that the rule holds away from
    // it too.
    const Row rows[] = {
        {"version 0", 0, false},
        {"version 604", 604, false},
        {"version 605", 605, true},
        {"version 623", 623, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTovDocument doc;
        auto* run = new CKjoringRecord;
        doc.SetRootRecord(run);
        doc.SetFileVersion(row.version);
        int flags = 0;
        EXPECT_TRUE(run->CheckVersion(flags));
        // Reading field by field is asked for exactly when the two headings are absent.
        // CheckVersion accepts the old versions as well; it only reports how they have to be read.
        EXPECT_EQ((flags & KsLoad::fieldByField) != 0, !row.stored);
        EXPECT_EQ(run->IsFieldStored(31), row.stored);
        EXPECT_EQ(run->IsFieldStored(32), row.stored);
        // Field 13 is the control: an old version may lose the two headings but not the other
        // texts.
        EXPECT_TRUE(run->IsFieldStored(13));
    }

    // The same record written by the current program, and with the two headings taken out as a
    // version 604 program wrote it.
    std::string bytes;
    {
        NewDocument d;
        d.run->SetFieldString("Prosjekt i topptekst", CKjoringRecord::fieldProjectHeader);
        d.run->SetFieldString("Prosjekt på forsiden", CKjoringRecord::fieldProjectFirstPage);
        d.run->SetFieldString("Bunn", CKjoringRecord::fieldFooterText);
        // The default for this entry is 0, so a 4 found after reading must have come from the
        // file.
        d.run->GetBlankLine(6)->SetValue(4);
        KsArchive out;
        out.m_pDocument = &d.doc;
        out.WriteObject(d.run);
        bytes = out.GetBytes();
    }
    std::string oldBytes = bytes;
    // The archive holds å as the single byte E5, unlike the two bytes of the UTF-8 literal used
    // above, hence the escape.
    for (std::string text : {"Prosjekt i topptekst", "Prosjekt p\xE5 forsiden"}) {
        // A short string is stored as one length byte followed by its text; both texts here are 20
        // bytes long. The length byte is cut out as well, since if left behind it would be read as
        // the start of the next field.
        const std::string counted = std::string(1, static_cast<char>(text.size())) + text;
        const std::size_t at = oldBytes.find(counted);
        ASSERT_NE(at, std::string::npos);
        oldBytes.erase(at, counted.size());
    }

    struct FileRow {
        const char* name;
        int version;
        const std::string* file;
        const char* header;
        const char* firstPage;
    };
    const FileRow files[] = {
        {"current file", 623, &bytes, "Prosjekt i topptekst", "Prosjekt på forsiden"},
        {"version 604 file", 604, &oldBytes, "", ""},
    };
    for (const FileRow& row : files) {
        SCOPED_TRACE(row.name);
        CTovDocument doc;
        // Must be set before the read, because the version decides whether fields 31 and 32 are
        // expected in the bytes.
        doc.SetFileVersion(row.version);
        KsArchive in(*row.file, "dokument.ksdok");
        in.m_pDocument = &doc;
        CKjoringRecord* run = nullptr;
        {
            // The reading mode covers only the ReadObject call and ends with this block, before
            // AfterLoad runs.
            KsOperationModeScope reading(ksModeReading);
            // The cast gives null if the archive yields another class, which the assertion below
            // catches before the pointer is used.
            run = dynamic_cast<CKjoringRecord*>(in.ReadObject(KS_RUNTIME_CLASS(CKjoringRecord)));
        }
        ASSERT_NE(run, nullptr);
        ASSERT_TRUE(in.Adopt(run));
        doc.SetRootRecord(run);
        run->AfterLoad("dokument.ksdok");
        EXPECT_EQ(run->GetFieldString(CKjoringRecord::fieldProjectHeader), row.header);
        EXPECT_EQ(run->GetFieldString(CKjoringRecord::fieldProjectFirstPage), row.firstPage);
        // The footer, the blank-line entry and the fonts must come through unchanged in both
        // files, which shows that reading stays in step when the headings are absent.
        EXPECT_EQ(run->GetFieldString(CKjoringRecord::fieldFooterText), "Bunn");
        EXPECT_EQ(run->GetFontList()->GetCount(), 12);
        ASSERT_EQ(run->GetBlankLineList()->GetCount(), 7);
        EXPECT_EQ(run->GetBlankLine(6)->GetValue(), 4);
        EXPECT_EQ(Describe(FontOf(run->GetFont(5))), Describe(DefaultFont(5)));
    }
}

TEST_F(RunRecordTest, ClosingDetachesAndTheDocumentNeverKeepsADeadRoot)
{
    NewDocument d;
    d.run->BeforeClose();
    EXPECT_TRUE(d.run->IsDetached());
    EXPECT_TRUE(d.run->GetFont(0)->IsDetached());
    // AfterLoad attaches the record again, and BeforeClose and AfterLoad both reach down to the
    // fonts as well as the record itself.
    d.run->AfterLoad("igjen.ksdok");
    EXPECT_FALSE(d.run->IsDetached());
    EXPECT_FALSE(d.run->GetFont(0)->IsDetached());

    // Deleted by itself: the document is left without a root and deletes nothing later.
    delete d.run;
    EXPECT_EQ(d.doc.GetRootRecord(), nullptr);

    // Replaced: the document deletes the old root once and keeps the new one.
    auto* first = new CKjoringRecord;
    auto* second = new CKjoringRecord;
    d.doc.SetRootRecord(first);
    // This deletes first, so only second may be touched afterwards; it belongs to the document and
    // goes with it.
    d.doc.SetRootRecord(second);
    EXPECT_EQ(d.doc.GetRootRecord(), second);
}

TEST_F(ProjectIniTest, ResetToDefaultsWritesEveryValue)
{
    CProjectIniFile store(TemplatePath().c_str());
    // Something else in every key first, and three lines where the reset writes one.
    store.SetFlag(1);
    // The braces need one common type, so only setters with the same signature can join this list.
    // 99 differs from each of their defaults.
    for (auto set : {&CProjectIniFile::SetTopMargin, &CProjectIniFile::SetBottomMargin,
                     &CProjectIniFile::SetLeftMargin, &CProjectIniFile::SetRightMargin, &CProjectIniFile::SetPenWidth})
        (store.*set)(99);
    store.SetPageNumberStart(9);
    store.SetPageNumberPrefix("x");
    store.SetHeaderText("x");
    store.SetFooterText("x");
    store.SetInitials("x");
    store.SetFirstPageText("a\r\nb\r\nc");
    store.SetLastPageText("a\r\nb");
    store.SetBlankLineCount(3);
    store.SetFontCount(2);
    // Setter indexes start at 0 and the keys in the file at 1, so index 0 is Blanks1 and Font1.
    // Entries beyond the counts set above are filled too, so each of the twelve fonts must really
    // be rewritten.
    for (int i = 0; i < 12; ++i) {
        store.SetBlankLines(i, 9);
        store.SetFontString(i, "x");
    }

    store.ResetToDefaults();

    struct Row {
        const char* section;
        const char* key;
        const char* raw;  // null: no value
    };
    // Values as they stand in the file. Margins and pen width have six decimals, and the
    // page-number prefix is quoted with its two trailing blanks inside. A font is colour, point
    // size, height, width, escapement, orientation, weight, italic, underline, strike-out,
    // character set, output precision, clip precision, quality, pitch and family, then face name.
    // Font6 is index 5: size 110, height -15, weight 700, underline 1, and 34 is 0x22. The null
    // rows check that lines left over from the longer texts are gone, not merely emptied.
    const Row rows[] = {
        {"PageLayout", "Flag", "125796318"},
        {"PageLayout", "TopMargin", "10.000000"},
        {"PageLayout", "BottomMargin", "10.000000"},
        {"PageLayout", "LeftMargin", "20.000000"},
        {"PageLayout", "RightMargin", "10.000000"},
        {"PageLayout", "PenWidth1", "0.100000"},
        {"PageLayout", "PagenoStart", "1"},
        {"PageLayout", "PagenoPrefix", "\"Side:  \""},
        {"PageLayout", "HeaderText", ""},
        {"PageLayout", "FooterText", ""},
        {"PageLayout", "Initials", ""},
        {"FirstPageText", "Count", "1"},
        {"FirstPageText", "Line1", ""},
        {"FirstPageText", "Line2", nullptr},
        {"FirstPageText", "Line3", nullptr},
        {"LastPageText", "Count", "1"},
        {"LastPageText", "Line1", ""},
        {"LastPageText", "Line2", nullptr},
        {"BlankLines", "Count", "7"},
        {"BlankLines", "Blanks1", "1"},
        {"BlankLines", "Blanks2", "1"},
        {"BlankLines", "Blanks3", "1"},
        {"BlankLines", "Blanks4", "1"},
        {"BlankLines", "Blanks5", "1"},
        {"BlankLines", "Blanks6", "1"},
        {"BlankLines", "Blanks7", "0"},
        {"Fonts", "Count", "12"},
        {"Fonts", "Font1", "0,200,-27,0,0,0,700,0,0,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font2", "0,160,-21,0,0,0,400,0,0,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font3", "0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font4", "0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font5", "0,80,-11,0,0,0,400,0,0,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font6", "0,110,-15,0,0,0,700,0,1,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font7", "0,100,-13,0,0,0,700,0,1,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font8", "0,90,-12,0,0,0,700,0,0,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font9", "0,90,-12,0,0,0,700,0,1,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font10", "0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font11", "0,90,-12,0,0,0,400,0,0,0,0,0,0,2,34,Arial"},
        {"Fonts", "Font12", "0,80,-11,0,0,0,400,0,0,0,0,0,0,2,34,Arial"},
    };
    // Reads through the plain ini class, so a mistake made alike in the store's writing and
    // reading can't hide.
    CKsIniFile raw;
    raw.SetFileName(TemplatePath().c_str());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        std::string value;
        // The fallback text keeps a missing key apart from a key with an empty value, which the
        // rows treat as different results.
        raw.GetString(row.section, row.key, "<none>", value);
        EXPECT_EQ(value, row.raw ? row.raw : "<none>");
    }
}

TEST_F(ProjectIniTest, FontValueRoundTrip)
{
    CProjectIniFile store(TemplatePath().c_str());
    FontEntry in;
    in.font = {-16, 7, 900, 450, 600, 1, 0, 1, 204, 3, 2, 4, 0x31, "Times New Roman"};
    in.pointSize = 125;
    in.colour = 0xFF123456u;
    ASSERT_TRUE(store.SetFont(2, in.font, in.pointSize, in.colour));
    // The colour is written as a signed decimal and 0x31 as 49. Index 2 is a default font without
    // italic or strike-out, so the ones in this value can't come from the table.
    EXPECT_EQ(store.GetFontString(2), "-15584170,125,-16,7,900,450,600,1,0,1,204,3,2,4,49,Times New Roman");

    FontEntry out;
    ASSERT_TRUE(store.GetFont(2, out.font, out.pointSize, out.colour));
    EXPECT_EQ(Describe(out), Describe(in));
}

// Font 5 of the default table: height -15, weight 700, underlined, 11 points.
TEST_F(ProjectIniTest, FontValueParsingTrustsNothing)
{
    // Expected results start from default font 5, because an unusable field falls back to the
    // default of that same font and not to zero. Each row then states only what its text changes.
    auto font5 = [](auto change) {
        FontEntry e = DefaultFont(5);
        change(e);
        return e;
    };
    struct Row {
        const char* name;
        std::string value;
        FontEntry expected;
    };
    // A number must be valid as a whole: "12x" isn't read as 12 but gives the default height -15,
    // and "abc" gives size 110. One-byte fields are cut and not rejected, so 257 becomes 1 and -1
    // becomes 255. The colour takes the full unsigned range, so 4294967295 is 0xFFFFFFFF, while
    // 99999999999 is too large for the size and gives 110. After the fifteenth comma the rest is
    // face name, which may itself contain commas.
    const Row rows[] = {
        {"hexadecimal and octal literals", "0xFF,0x6E,-0x1F,010,0,0,0x2BC,1,0,0,0xBA,03,2,1,0x31,Courier New",
         font5([](FontEntry& e) {
             // Size 0x6E and weight 0x2BC are missing here because they equal the defaults, 110
             // and 700. The width 010 is octal, so it is 8.
             e.colour = 255, e.font.height = -31, e.font.width = 8, e.font.italic = 1, e.font.underline = 0;
             e.font.charSet = 186, e.font.outPrecision = 3, e.font.clipPrecision = 2, e.font.quality = 1;
             e.font.pitchAndFamily = 0x31, e.font.faceName = "Courier New";
         })},
        {"one-byte fields keep their low byte", "0,110,-15,0,0,0,700,257,-1,0,0,0,0,2,34,Arial",
         font5([](FontEntry& e) { e.font.italic = 1, e.font.underline = 255; })},
        {"face name beyond 31 characters is cut",
         "0,110,-15,0,0,0,700,0,1,0,0,0,0,2,34," + std::string(40, 'F'),
         font5([](FontEntry& e) { e.font.faceName = std::string(31, 'F'); })},
        {"face name is the whole rest, commas and blanks too", "0,110,-15,0,0,0,700,0,1,0,0,0,0,2,34,Arial Narrow, Bold",
         font5([](FontEntry& e) { e.font.faceName = "Arial Narrow, Bold"; })},
        {"fields that are not numbers take the font's defaults", "7,abc,12x,,0x,5,9,0,0,0,0,0,0,2,34,Arial",
         font5([](FontEntry& e) { e.colour = 7, e.font.orientation = 5, e.font.weight = 9, e.font.underline = 0; })},
        {"out of range takes the default", "4294967295,99999999999,-15,0,0,0,700,0,1,0,0,0,0,2,34,Arial",
         font5([](FontEntry& e) { e.colour = 0xFFFFFFFFu; })},
        {"fields a short value lacks take the defaults", "255,120", font5([](FontEntry& e) {
             e.colour = 255, e.pointSize = 120;
         })},
        {"just a colour", "16711680", font5([](FontEntry& e) { e.colour = 0xFF0000; })},
    };
    CProjectIniFile store(TemplatePath().c_str());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        store.SetFontString(5, row.value);
        // Starts out blank for each row, so a default such as height -15 appears only if GetFont
        // really wrote it.
        FontEntry out;
        ASSERT_TRUE(store.GetFont(5, out.font, out.pointSize, out.colour));
        EXPECT_EQ(Describe(out), Describe(row.expected));
    }

    // An empty value leaves the entry as it was.
    store.SetFontString(5, "");
    // Starts from values unlike any default, so a GetFont that returned false but had already
    // written something would be noticed.
    FontEntry out = StoredFont(1);
    EXPECT_FALSE(store.GetFont(5, out.font, out.pointSize, out.colour));
    EXPECT_EQ(Describe(out), Describe(StoredFont(1)));
}

// A file may hold fewer than the twelve fonts every report uses: opening it makes the rest up
// from the default table, keeps the stored ones, and leaves the document unmodified.
TEST_F(RunRecordTest, AnOpenedDocumentAlwaysHasTheTwelveFonts)
{
    const std::string path = dir + "/fonter.ksn";
    // No fonts, too few, exactly enough, and more than enough; the 14 must not be cut down to 12.
    for (int stored : {0, 3, 12, 14}) {
        SCOPED_TRACE(std::to_string(stored) + " fonts in the file");
        {
            // The writing document lives in its own block and is gone before the file is opened,
            // so the second document can get the fonts only from the file.
            CTovDocument doc;
            auto* run = new CKjoringRecord;
            doc.SetRootRecord(run);
            run->CreateSubLists();
            ASSERT_TRUE(doc.OnNewDocument());
            CKsRecordList* fonts = run->GetFontList();
            // Clears what the new document already has, so that the file holds exactly the number
            // of fonts this round asks for.
            fonts->RemoveAll();
            for (int i = 0; i < stored; ++i) {
                auto* font = new CSkriftRecord;
                fonts->AddTail(font);
                const FontEntry e = StoredFont(i);
                font->SetLogFont(e.font, e.pointSize, e.colour);
            }
            ASSERT_TRUE(doc.OnSaveDocument(path));
        }
        CTovDocument doc;
        auto* run = new CKjoringRecord;
        doc.SetRootRecord(run);
        run->CreateSubLists();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // Three stored fonts give 12 and fourteen stay 14. DefaultFont is asked only for indexes
        // from stored up to 11.
        const int expected = std::max(stored, 12);
        ASSERT_EQ(run->GetFontList()->GetCount(), expected);
        for (int i = 0; i < expected; ++i) {
            SCOPED_TRACE("font " + std::to_string(i));
            EXPECT_EQ(Describe(FontOf(run->GetFont(i))), Describe(i < stored ? StoredFont(i) : DefaultFont(i)));
        }
        // Making up the missing fonts is part of opening, so it must neither mark the document as
        // changed nor leave a step to undo.
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.CanUndo());
    }
}
