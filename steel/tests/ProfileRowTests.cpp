// The profile row's text line: its exact form, its round trip under both decimal characters and
// the reading of values that cannot be trusted.

#include "SectionFixture.h"

#include "KsArchive.h"

#include <array>
#include <limits>

using namespace sectiontest;

namespace {
constexpr float largest = std::numeric_limits<float>::max();
constexpr float kept = 9.0f;   // the value every field holds before a line is read

// A general section: one declared value field but no values in its text line.
class CSecGeneral : public CStlProfil {
    KS_DECLARE_SERIAL(CSecGeneral)
    KS_DECLARE_RECORD_INFO()
public:
    void DescribeFields(CKsDataExchange* pDX) override
    {
        CStlProfil::DescribeFields(pDX);
        AddFloatField(pDX, &m_value, firstValueField, KsField::hasDefault, 0, "%.4f", 5.0f);
    }
    float m_value = 0;
};

// The rectangle under another class name, with the same fields.
class CSecOtherShape : public CSecRectangle {
    KS_DECLARE_SERIAL(CSecOtherShape)
    KS_DECLARE_RECORD_INFO()
};

// A row that logs its drawing steps.
class CSecDrawnRow : public CProLibProfil {
public:
    void SetupDrawing(CKsDrawing*, int flag) override { steps.push_back("setup " + std::to_string(flag)); }
    void DrawProfile(CKsDrawing*, int flag) override { steps.push_back("outline " + std::to_string(flag)); }
    std::vector<std::string> steps;
};

// The values text of a line: what follows its seventh ";", empty when it has fewer.
std::string ValuesOf(const std::string& line)
{
    std::size_t pos = 0;
    for (int i = 0; i < 7; ++i) {
        pos = line.find(';', pos);
        if (pos == std::string::npos)
            return {};
        ++pos;
    }
    return line.substr(pos);
}

class ProfileRowTest : public SectionTest {
protected:
    CSecRectangle* AddRow(const std::string& name)
    {
        CSecRectangle* row = library->AddRow(name, 0.1f, 0.2f);
        row->SetFieldString("Ekstra", CProLibProfil::fieldText);
        row->SetFieldInt(7, CProLibProfil::fieldInteger);
        row->SetFieldFloat(4.58e-5f, CSecRectangle::fIT);
        return row;
    }
};
}

KS_IMPLEMENT_SERIAL(CSecGeneral, CStlProfil, 510)
KS_IMPLEMENT_SERIAL(CSecOtherShape, CSecRectangle, 510)

// Under Norwegian settings (decimal comma, the fixture's) the values are still written with a
// period: a table file reads the same on every machine.
TEST_F(ProfileRowTest, LineHasTheFixedFormWithAPeriodUnderAnySettings)
{
    ASSERT_EQ(KsCountry().GetDecimalChar(), ',');
    CSecRectangle* row = AddRow("RHS 100x200");
    EXPECT_EQ(row->FormatTextLine(),
              "//STD/NOR/STL/GEN;   7;\t'RHS 100x200';\t\t'Ekstra';\t'';\t'';\t 0;"
              "\t0.1000;\t0.2000;\t2.000e-02;\t6.667e-05;\t1.667e-05;\t6.667e-04;\t3.333e-04;\t4.580e-05");

    // A field holding the largest float shows "****".
    row->SetFieldFloat(-largest, CSecRectangle::fIT);
    EXPECT_TRUE(row->FormatTextLine().ends_with(";\t3.333e-04;\t****"));

    // The file form: the line and a line end in the code page.
    row->SetFieldString("RØR", CProLibProfil::fieldName);
    KsArchive out;
    EXPECT_EQ(row->WriteTextLine(out), 1);
    std::string expected = row->FormatTextLine();
    expected.replace(expected.find("RØR"), std::string("RØR").size(), "R\xD8R");
    EXPECT_EQ(out.GetBytes(), expected + "\n");
}

// Names of at most 12 characters get one more tab, so that the columns line up.
TEST_F(ProfileRowTest, ShortNamesGetOneMoreTab)
{
    struct Row {
        const char* name;
        const char* profile;
        bool twoTabs;
    };
    const Row rows[] = {
        {"12 characters", "ABCDEFGHIJKL", true},
        {"13 characters", "ABCDEFGHIJKLM", false},
        {"12 characters, one of two bytes", "RØR 100x10x5", true},
        {"empty name", "", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CSecRectangle* row = AddRow(r.profile);
        const std::string quoted = "'" + std::string(r.profile) + "';";
        const std::string line = row->FormatTextLine();
        const std::size_t at = line.find(quoted);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(line.substr(at + quoted.size(), 3), r.twoTabs ? "\t\t'" : "\t'E");
    }
}

TEST_F(ProfileRowTest, RowWithoutValuesEndsWithTheZeroAndReadsZeroIntoField3)
{
    auto* row = new CSecGeneral;
    library->table.AddTail(row);
    row->SetFieldString("GEN 1", CProLibProfil::fieldName);
    ASSERT_EQ(row->GetFieldFloat(CProLibProfil::firstValueField), 5.0f);
    const std::string line = row->FormatTextLine();
    EXPECT_EQ(line, "//STD/NOR/STL/GEN;   0;\t'GEN 1';\t\t'';\t'';\t'';\t 0");
    EXPECT_EQ(row->ParseTextLine(ValuesOf(line)), 1);
    EXPECT_EQ(row->GetFieldFloat(CProLibProfil::firstValueField), 0.0f);
}

// Written (always with a period) and read back under either decimal character, every value
// survives to the precision of its format (%.4f: 5e-5 absolute; %.3e: 5e-4 relative), the texts
// and the integer exactly, and writing the read row again gives the same line.
TEST_F(ProfileRowTest, LineRoundTripsUnderBothDecimalCharacters)
{
    struct Row {
        const char* name;
        bool norwegian;
    };
    const Row rows[] = {{"decimal point", false}, {"decimal comma", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        UseSettings(r.norwegian ? NorwegianIntl() : EnglishIntl());
        CSecRectangle* written = AddRow("HUP 200x100x5");
        written->SetFieldFloat(0.123456f, CSecRectangle::fB);
        written->SetFieldFloat(1234.5678f, CSecRectangle::fWz);
        const std::string line = written->FormatTextLine();
        EXPECT_EQ(line.find(','), std::string::npos) << line;

        auto* read = static_cast<CSecRectangle*>(CKsRecordList::GetAt(library->table.AddTail(nullptr)));
        EXPECT_EQ(read->ApplyTextLine("HUP 200x100x5", "Ekstra", ValuesOf(line), 7), 1);
        EXPECT_EQ(read->GetFieldString(CProLibProfil::fieldName), "HUP 200x100x5");
        EXPECT_EQ(read->GetFieldString(CProLibProfil::fieldText), "Ekstra");
        EXPECT_EQ(read->GetFieldInt(CProLibProfil::fieldInteger), 7);
        EXPECT_NEAR(read->GetFieldFloat(CSecRectangle::fB), 0.1235, 5e-5);
        EXPECT_NEAR(read->GetFieldFloat(CSecRectangle::fH), 0.2, 5e-5);
        for (int id = CSecRectangle::fA; id <= CSecRectangle::fIT; ++id) {
            const float original = written->GetFieldFloat(id);
            EXPECT_NEAR(read->GetFieldFloat(id), original, original * 5e-4) << id;
        }
        EXPECT_EQ(read->FormatTextLine(), line);
        EXPECT_EQ(read->derivedCalls, 1);
    }
}

// A line is never trusted: each row reads a values text into a rectangle whose eight value
// fields (3 to 10) hold 9 beforehand.
TEST_F(ProfileRowTest, ReadingValuesOfAnyLine)
{
    std::string manyItems = "1";
    for (int i = 0; i < 65539; ++i)
        manyItems += i < 10 ? ";1" : ";7";
    struct Row {
        const char* name;
        const char* values;
        std::array<float, 8> expected;
    };
    const Row rows[] = {
        {"good values", "0.1;0.2;0.02", {0.1f, 0.2f, 0.02f, kept, kept, kept, kept, kept}},
        {"Norwegian decimal comma", "0,1;\t0,25", {0.1f, 0.25f, kept, kept, kept, kept, kept, kept}},
        {"blanks and tabs before the number", " \t0.5", {0.5f, kept, kept, kept, kept, kept, kept, kept}},
        {"missing fields keep their values", "0.3", {0.3f, kept, kept, kept, kept, kept, kept, kept}},
        {"empty text stores 0 into field 3", "", {0, kept, kept, kept, kept, kept, kept, kept}},
        {"bad number stores 0", "abc;0.2", {0, 0.2f, kept, kept, kept, kept, kept, kept}},
        {"number followed by text, exponents", "12abc;1.5e-3;2E2", {12, 0.0015f, 200, kept, kept, kept, kept, kept}},
        {"trailing separator stores 0 after the last value", "0.1;0.2;", {0.1f, 0.2f, 0, kept, kept, kept, kept, kept}},
        {"surplus fields are ignored", "1;2;3;4;5;6;7;8;9;10;11", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"not finite as a float reads 0", "nan;inf;1e50;-1e50;-inf", {0, 0, 0, 0, 0, kept, kept, kept}},
        {"the writer's overflow mark", "****;-5", {largest, -5, kept, kept, kept, kept, kept, kept}},
        {"signs and bare points", "+.5;-2.;.;-;+", {0.5f, -2, 0, 0, 0, kept, kept, kept}},
        {"exponent without digits", "1e;2e+;3E-x", {1, 2, 3, kept, kept, kept, kept, kept}},
        {"only separators", ";;", {0, 0, 0, kept, kept, kept, kept, kept}},
        // Field ids are 16 bits: item 65 536 must not come round to field 3.
        {"65 540 items", manyItems.c_str(), {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CSecRectangle* row = AddRow("RHS");
        for (int id = CSecRectangle::fB; id <= CSecRectangle::fIT; ++id)
            row->SetFieldFloat(kept, id);
        EXPECT_EQ(row->ParseTextLine(r.values), 1);
        for (int i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(row->GetFieldFloat(CSecRectangle::fB + i), r.expected[i]) << "field " << 3 + i;
        // The derived values are recomputed once, after every value was stored.
        EXPECT_EQ(row->derivedCalls, 1);
        EXPECT_EQ(row->heightAtDerived, row->GetFieldFloat(CSecRectangle::fH));
        EXPECT_EQ(row->GetFieldString(CProLibProfil::fieldName), "RHS");
    }
}

TEST_F(ProfileRowTest, CopiesAreTheSameProfileUntilEitherChanges)
{
    CSecRectangle* row = AddRow("RHS");
    CSecRectangle* copy = design->AddCopy(row);
    EXPECT_TRUE(copy->IsSameProfile(row));
    EXPECT_TRUE(row->IsSameProfile(copy));
    EXPECT_EQ(copy->GetFieldString(CProLibProfil::fieldText), "Ekstra");

    copy->SetFieldFloat(0.11f, CSecRectangle::fB);
    EXPECT_FALSE(copy->IsSameProfile(row));

    // Another shape class with equal field values is another profile.
    auto* other = new CSecOtherShape;
    library->table.AddTail(other);
    other->CopyFrom(row);
    EXPECT_TRUE(other->IsEqual(row, -1));
    EXPECT_FALSE(other->IsSameProfile(row));
    EXPECT_FALSE(row->IsSameProfile(nullptr));

    // The base row: no values in its line, nothing read.
    CProLibProfil base;
    EXPECT_EQ(base.FormatTextLine(), "");
    EXPECT_EQ(base.ParseTextLine("1;2"), 0);
    EXPECT_EQ(base.GetFieldCount(), 3);
    EXPECT_FALSE(base.HasDrawing());
    EXPECT_EQ(base.CreateColumnLayout(), nullptr);
}

TEST(ProfileRowDrawing, DrawsSetupThenOutlineUnlessSuppressed)
{
    CSecDrawnRow row;
    row.Draw(nullptr, 3);
    EXPECT_EQ(row.steps, (std::vector<std::string>{"setup 0", "outline 0"}));
    row.steps.clear();
    row.SetSourceFlag(CKsDataSource::flagDetached, true);
    row.Draw(nullptr, 0);
    EXPECT_TRUE(row.steps.empty());
}
