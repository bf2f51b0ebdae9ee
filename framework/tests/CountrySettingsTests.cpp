#include "KsCountrySettings.h"

#include "FrameworkFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>

void PrintTo(const CKsDateFmtElement& e, std::ostream* os)
{
    *os << "{" << e.code << ", \"" << e.literal << "\"}";
}

namespace {

using Values = std::initializer_list<std::pair<const std::string, std::string>>;
using Elements = std::vector<CKsDateFmtElement>;

CKsCountrySettings Settings(Values values)
{
    return CKsCountrySettings(std::make_shared<KsIntlMapSource>(values));
}

// Blank between groups, comma before decimals.
CKsCountrySettings Norwegian()
{
    return Settings({{"sThousand", " "}, {"sDecimal", ","}});
}

constexpr std::int32_t intMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
constexpr double dblMax = std::numeric_limits<double>::max();
constexpr double dblMin = std::numeric_limits<double>::min();
constexpr float fltMax = std::numeric_limits<float>::max();
constexpr float fltMin = std::numeric_limits<float>::min();

TEST(CountrySettingsReading, AbsentKeysGiveTheDefaults)
{
    const CKsCountrySettings s = Settings({});
    EXPECT_EQ(s.GetCountryCode(), 47);
    EXPECT_EQ(s.GetCountryName(), "");
    EXPECT_EQ(s.GetLanguage(), "");
    EXPECT_EQ(s.GetListSeparator(), '\0');
    EXPECT_EQ(s.GetMeasurementSystem(), 0);
    EXPECT_TRUE(s.Is24HourClock());
    EXPECT_EQ(s.GetTimeSeparator(), '\0');
    EXPECT_EQ(s.GetMorningText(), "");
    EXPECT_EQ(s.GetAfternoonText(), "");
    EXPECT_TRUE(s.HasTimeLeadingZeros());
    EXPECT_EQ(s.GetCurrencySymbol(), "");
    EXPECT_EQ(s.GetCurrencyFormat(), 0);
    EXPECT_EQ(s.GetCurrencyDecimals(), 2);
    EXPECT_EQ(s.GetNegativeCurrencyFormat(), 2);
    EXPECT_EQ(s.GetThousandsChar(), '\0');
    EXPECT_EQ(s.GetDecimalChar(), '\0');
    EXPECT_EQ(s.GetDecimals(), 2);
    EXPECT_TRUE(s.HasLeadingZero());
    EXPECT_TRUE(s.GetShortDateFormat().empty());
    EXPECT_TRUE(s.GetLongDateFormat().empty());
    EXPECT_EQ(s.GetLastError(), 0);
}

TEST(CountrySettingsReading, ReadsEveryKeyAndTakesTheFirstCharacterOfSeparators)
{
    const CKsCountrySettings s = Settings({
        {"iCountry", "46"}, {"sCountry", std::string(300, 'x')}, {"sLanguage", "sve"},
        {"sList", ";,"}, {"iMeasure", "1"}, {"iTime", "0"}, {"sTime", ".:"},
        {"s1159", "fm"}, {"s2359", "em"}, {"iTLZero", "0"}, {"sCurrency", "kr"},
        {"iCurrency", "3"}, {"iCurrDigits", "0"}, {"iNegCurr", "8"}, {"sThousand", "\u00A0"},
        {"sDecimal", ",."}, {"iDigits", "3"}, {"iLzero", "0"},
        {"sShortDate", "yy-M"}, {"sLongDate", "MMMM"},
    });
    EXPECT_EQ(s.GetCountryCode(), 46);
    EXPECT_EQ(s.GetCountryName(), std::string(255, 'x'));   // read into 256 bytes
    EXPECT_EQ(s.GetLanguage(), "sve");
    EXPECT_EQ(s.GetListSeparator(), ';');
    EXPECT_EQ(s.GetMeasurementSystem(), 1);
    EXPECT_FALSE(s.Is24HourClock());
    EXPECT_EQ(s.GetTimeSeparator(), '.');
    EXPECT_EQ(s.GetMorningText(), "fm");
    EXPECT_EQ(s.GetAfternoonText(), "em");
    EXPECT_FALSE(s.HasTimeLeadingZeros());
    EXPECT_EQ(s.GetCurrencySymbol(), "kr");
    EXPECT_EQ(s.GetCurrencyFormat(), 3);
    EXPECT_EQ(s.GetCurrencyDecimals(), 0);
    EXPECT_EQ(s.GetNegativeCurrencyFormat(), 8);
    EXPECT_EQ(s.GetThousandsChar(), '\0');   // beyond ASCII: cannot be one char
    EXPECT_EQ(s.GetDecimalChar(), ',');
    EXPECT_EQ(s.GetDecimals(), 3);
    EXPECT_FALSE(s.HasLeadingZero());
    EXPECT_EQ(s.GetShortDateFormat(), (Elements{{9, ""}, {0, "-"}, {5, ""}}));
    EXPECT_EQ(s.GetLongDateFormat(), (Elements{{8, ""}}));
}

TEST(CountrySettingsReading, ReloadRereadsOnlyForTheIntlSection)
{
    auto source = std::make_shared<KsIntlMapSource>(Values{{"sDecimal", "."}, {"sShortDate", "dd"}});
    CKsCountrySettings s(source);
    source->Set("sDecimal", ",");
    source->Erase("sShortDate");

    EXPECT_FALSE(s.Reload("Desktop"));
    EXPECT_EQ(s.GetDecimalChar(), '.');
    EXPECT_EQ(s.GetShortDateFormat().size(), 1u);

    EXPECT_TRUE(s.Reload("iNTL"));
    EXPECT_EQ(s.GetDecimalChar(), ',');
    EXPECT_TRUE(s.GetShortDateFormat().empty());

    s.SetSource(std::make_shared<KsIntlMapSource>(Values{{"sDecimal", ";"}}));
    EXPECT_EQ(s.GetDecimalChar(), ',');
    EXPECT_TRUE(s.Reload(nullptr));
    EXPECT_EQ(s.GetDecimalChar(), ';');
}

TEST(CountrySettingsDateFormat, PatternsBecomeElementLists)
{
    struct Row {
        const char* name;
        const char* pattern;
        Elements expected;
    };
    const Row rows[] = {
        {"short date", "dd.MM.yyyy", {{2, ""}, {0, "."}, {6, ""}, {0, "."}, {10, ""}}},
        {"long date with blanks", "dddd d. MMMM yyyy",
         {{4, ""}, {0, " "}, {1, ""}, {0, ". "}, {8, ""}, {0, " "}, {10, ""}}},
        {"either case", "D/m/YY", {{1, ""}, {0, "/"}, {5, ""}, {0, "/"}, {9, ""}}},
        {"cut names", "ddd MMM", {{3, ""}, {0, " "}, {7, ""}}},
        {"runs of other lengths give nothing", "ddddd-yyy-y-M",
         {{0, "-"}, {0, "-"}, {0, "-"}, {5, ""}}},
        {"quoted letters are literal", "d'. dag i 'MMMM", {{1, ""}, {0, ". dag i "}, {8, ""}}},
        {"double quotes", "yyyy\"y\"MM", {{10, ""}, {0, "y"}, {6, ""}}},
        {"plain text beside a quote is dropped", "dd x'de'z MM", {{2, ""}, {0, "de"}, {6, ""}}},
        {"quote right after the opening one is literal", "dd.''", {{2, ""}, {0, "'"}}},
        {"unclosed quote runs to the end", "dd'MM", {{2, ""}, {0, "MM"}}},
        {"literal before the first run", "'Dato: 'dd", {{0, "Dato: "}, {2, ""}}},
        {"empty", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Settings({{"sShortDate", row.pattern}}).GetShortDateFormat(), row.expected);
    }
}

TEST(CountrySettingsDateFormat, FormatsTheLocalDateElementByElement)
{
    struct Row {
        const char* name;
        const char* pattern;
        int year, month, day;
        const char* expected;
    };
    // 2024-03-05 is a Tuesday, 2024-03-02 a Saturday, 2024-03-03 a Sunday.
    const Row rows[] = {
        {"two-digit day and month", "dd.MM.yyyy", 2024, 3, 5, "05.03.2024"},
        {"plain numbers, two-digit year", "d.M.yy", 2009, 11, 23, "23.11.09"},
        {"year 2000 as two digits", "yy", 2000, 1, 1, "00"},
        {"names followed by a blank", "dddd d. MMMM yyyy", 2024, 3, 5, "tirsdag  5. mars  2024"},
        {"names cut by letters, not bytes", "ddd MMM", 2024, 3, 2, "lø  mar "},
        {"Sunday cut", "ddd", 2024, 3, 3, "sø "},
        {"short month name not cut", "MMM", 2024, 5, 17, "mai "},
        {"September cut", "MMM", 2024, 9, 1, "sep "},
        {"December in full", "MMMM", 2024, 12, 31, "desember "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CKsCountrySettings s = Settings({{"sLongDate", row.pattern}});
        std::string out = "old";
        s.FormatDate(KsTime::FromLocal(row.year, row.month, row.day, 12), out, s.GetLongDateFormat());
        EXPECT_EQ(out, row.expected);
    }
}

TEST(CountrySettingsTime, FormatsTheLocalTime)
{
    struct Row {
        const char* name;
        const char* clock24;
        const char* leadingZeros;
        const char* separator;
        const char* morning;
        const char* afternoon;
        int hour, minute, second;
        const char* expected;
    };
    const Row rows[] = {
        {"24-hour, leading zeros", "1", "1", ":", "", "", 9, 5, 7, "09:05:07"},
        {"24-hour, no leading zeros", "1", "0", ":", "", "", 9, 5, 7, "9:5:7"},
        {"24-hour evening", "1", "1", ":", "", "", 23, 59, 1, "23:59:01"},
        {"no separator", "1", "1", "", "", "", 9, 5, 7, "090507"},
        {"24-hour with an afternoon text", "1", "1", ".", "", "h", 14, 0, 0, "14.00.00h"},
        {"12-hour afternoon", "0", "1", ":", " am", " pm", 13, 5, 0, "01:05:00 pm"},
        {"12-hour noon shows 0", "0", "1", ":", " am", " pm", 12, 0, 0, "00:00:00 pm"},
        {"12-hour before noon", "0", "1", ":", " am", " pm", 11, 59, 59, "11:59:59 am"},
        {"12-hour after midnight", "0", "0", ":", " am", " pm", 0, 30, 0, "0:30:0 am"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CKsCountrySettings s = Settings({{"iTime", row.clock24}, {"iTLZero", row.leadingZeros},
                                               {"sTime", row.separator}, {"s1159", row.morning},
                                               {"s2359", row.afternoon}});
        std::string out;
        s.FormatTime(KsTime::FromLocal(2024, 6, 15, row.hour, row.minute, row.second), out);
        EXPECT_EQ(out, row.expected);
    }
}

TEST(CountrySettingsFormat, IntegersWithDecimalsGroupingAndFormats)
{
    struct Row {
        const char* name;
        std::int32_t value;
        const char* format;
        bool group;
        int decimals;
        const char* expected;
    };
    const Row rows[] = {
        {"grouped with zero decimals", 1234567, nullptr, true, 2, "1 234 567,00"},
        {"smallest int grouped", intMin, nullptr, true, 0, "-2 147 483 648"},
        {"largest int, no grouping asked", intMax, nullptr, false, 0, "2147483647"},
        {"three digits and a sign: one group", -999, nullptr, true, 0, "-999"},
        {"four digits", 1000, nullptr, true, 0, "1 000"},
        {"four digits and a sign", -1000, nullptr, true, 0, "-1 000"},
        {"zero with decimals", 0, nullptr, false, 3, "0,000"},
        {"format: no decimals appended", 42, "%05d", false, 2, "00042"},
        {"long format gets a long", -5, "%ld", false, 0, "-5"},
        {"unsigned long shows 32 bits", -1, "%lu", true, 0, "4 294 967 295"},
        {"hexadecimal", 255, "%x", false, 0, "ff"},
        {"floating format falls back", 1234, "%f", true, 1, "1 234,0"},
        {"%n falls back", 7, "%n", false, 0, "7"},
        {"star width falls back", 7, "%*d", false, 0, "7"},
        {"positional argument falls back", 7, "%1$d", false, 0, "7"},
        {"no conversion falls back", 7, "%%d", false, 0, "7"},
        {"two conversions fall back", 7, "%d%d", false, 0, "7"},
    };
    const CKsCountrySettings s = Norwegian();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string asInt, asLong;
        s.FormatInt(row.value, asInt, row.format, row.group, row.decimals);
        s.FormatLong(row.value, asLong, row.format, row.group, row.decimals);
        EXPECT_EQ(asInt, row.expected);
        EXPECT_EQ(asLong, row.expected);
    }
}

TEST(CountrySettingsFormat, FloatingPointWithDecimalCharacterAndGrouping)
{
    struct Row {
        const char* name;
        const char* thousands;
        const char* decimal;
        double value;
        const char* format;
        bool group;
        int decimals;
        const char* expected;
    };
    const Row rows[] = {
        {"blank groups, comma decimals", " ", ",", 1234567.891, nullptr, true, 2, "1 234 567,89"},
        {"negative, no decimals", " ", ",", -123456, nullptr, true, 0, "-123 456"},
        {"no grouping asked", " ", ",", 1234567.891, nullptr, false, 2, "1234567,89"},
        {"three digits: one group", " ", ",", -999.5, nullptr, true, 1, "-999,5"},
        {"no decimal character keeps the point", ",", "", 1234.5, nullptr, true, 2, "1,234.50"},
        {"no thousands character, no grouping", "", ",", 1234567, nullptr, true, 0, "1234567"},
        {"plus sign counted in the first group", " ", ",", 1234.5, "%+.1f", true, 0, "+1 234,5"},
        {"exponent form", " ", ",", 123456, "%.3e", true, 0, "1,235e+05"},
        {"leading blanks are not grouped", " ", ",", 12345, "%10.1f", true, 0, "   12345,0"},
        {"percent sign kept", " ", ",", 1234.5, "%.1f %%", true, 0, "1 234,5 %"},
        {"long double format", " ", ",", 1234.5, "%.2Lf", true, 0, "1 234,50"},
        {"integer format falls back", " ", ",", 1234.5, "%d", true, 2, "1 234,50"},
        {"two conversions fall back", " ", ",", 1234.5, "%f %f", true, 2, "1 234,50"},
        {"string conversion falls back", " ", ",", 1234.5, "%s", true, 2, "1 234,50"},
        {"star precision falls back", " ", ",", 1234.5, "%.*f", true, 2, "1 234,50"},
        {"negative decimals give none", " ", ",", 1234.4, nullptr, true, -3, "1 234"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CKsCountrySettings s = Settings({{"sThousand", row.thousands}, {"sDecimal", row.decimal}});
        std::string out;
        s.FormatDouble(row.value, out, row.format, row.group, row.decimals);
        EXPECT_EQ(out, row.expected);
    }
}

TEST(CountrySettingsFormat, FloatIsPrintedAsADouble)
{
    const CKsCountrySettings s = Norwegian();
    std::string out;
    s.FormatFloat(0.1f, out, "%.10f", false, 0);
    EXPECT_EQ(out, "0,1000000015");   // float 0.1 = 0.100000001490116...
    s.FormatFloat(16777217.0f, out, nullptr, true, 1);
    EXPECT_EQ(out, "16 777 216,0");   // 2^24 + 1 has no float
}

TEST(CountrySettingsFormat, TextStaysWithinTheBuffer)
{
    const CKsCountrySettings s = Norwegian();
    std::string out;

    // Text and terminator within 100 bytes: 11 + 1 + 87 characters at most.
    s.FormatInt(intMin, out, nullptr, false, 200);
    EXPECT_EQ(out, "-2147483648," + std::string(87, '0'));

    // Grouping adds three blanks: 96 + 3 fits, 97 + 3 does not.
    s.FormatInt(intMin, out, nullptr, true, 84);
    EXPECT_EQ(out, "-2 147 483 648," + std::string(84, '0'));
    s.FormatInt(intMin, out, nullptr, true, 85);
    EXPECT_EQ(out, "-2147483648," + std::string(85, '0'));

    // printf output is cut at 100 characters.
    s.FormatDouble(1.0, out, "%.150f", false, 0);
    EXPECT_EQ(out, "1," + std::string(98, '0'));
}

// A width or precision longer than any number (found by the number fuzzer: printing
// "%8.311111113g" took longer than the fuzzer's limit) makes the format unsuitable: the
// default form of the value, at once.
TEST(CountrySettingsFormat, HugeWidthOrPrecisionGivesTheDefaultForm)
{
    const CKsCountrySettings s = Norwegian();
    std::string out;
    for (const char* format : {"%8.311111113g", "%.1101f", "%999999999999999999999.2f", "%1101.2e"}) {
        SCOPED_TRACE(format);
        s.FormatDouble(1.5, out, format, false, 2);
        EXPECT_EQ(out, "1,50");
    }
    for (const char* format : {"%2000000000d", "%.1101i"}) {
        SCOPED_TRACE(format);
        s.FormatInt(12, out, format, false, 0);
        EXPECT_EQ(out, "12");
    }
    s.FormatDouble(1.5, out, "%.1100f", false, 0);
    EXPECT_EQ(out, "1,5" + std::string(97, '0')) << "the longest precision still prints";
}

struct IntRow {
    const char* name;
    const char* text;
    std::int32_t value;
    int code;
};

TEST(CountrySettingsParse, IntegersWithTheirResultCodes)
{
    const IntRow rows[] = {
        {"negative", "-10", -10, 0},
        {"blanks and plus sign", " \t+42  ", 42, 0},
        {"invalid character keeps the digits read", "3x", 3, 3},
        {"invalid character after a minus keeps the digits", "-34x", 34, 3},
        {"blank inside, not between groups of three", "4 2", 4, 3},
        {"grouped in threes", "-1 234 567", -1234567, 0},
        {"grouped with a no-break space", "1\u00A0000", 1000, 0},
        {"a point is a decimal mark, never grouping", "7.5", 7, 3},
        {"decimal character", "1,0", 1, 3},
        {"lone minus", "-", 0, 2},
        {"lone plus", " + ", 0, 2},
        {"blanks only", "   ", 0, 1},
        {"empty", "", 0, 1},
        {"far too large", "99999999999", intMax, 9},
        {"largest", "2147483647", intMax, 0},
        {"one above the largest", "2147483648", intMax, 9},
        {"smallest", "-2147483648", intMin, 0},
        {"one below the smallest", "-2147483649", intMin, 9},
    };
    CKsCountrySettings s = Norwegian();
    for (const IntRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::int32_t asInt = 99, asLong = 99;
        EXPECT_EQ(s.ParseInt(row.text, asInt), row.code);
        EXPECT_EQ(s.GetLastError(), row.code);
        EXPECT_EQ(asInt, row.value);
        EXPECT_EQ(s.ParseLong(row.text, asLong), row.code);
        EXPECT_EQ(s.GetLastError(), row.code);
        EXPECT_EQ(asLong, row.value);
    }
}

TEST(CountrySettingsParse, DoublesWithTheNationalDecimalCharacter)
{
    struct Row {
        const char* name;
        const char* decimal;
        std::string text;
        double value;
        int code;
    };
    const Row rows[] = {
        {"decimals and exponent", ",", "1,5e3", 1500, 0},
        {"exponent alone means a mantissa of 1", ",", "e3", 1000, 0},
        {"signed exponent alone", ",", "-E+2", -100, 0},
        {"blanks around a negative number", ",", "  -2,25 ", -2.25, 0},
        {"no integer digits", ",", ",5", 0.5, 0},
        {"a point marks the decimals as the comma does", ",", "1.5", 1.5, 0},
        {"a point, then the national character", ",", "1.2,3", 0, 3},
        {"second decimal character", ",", "1,2,3", 0, 3},
        {"decimal character in the exponent", ",", "1e3,5", 0, 3},
        {"letter", ",", "12a", 0, 3},
        {"sign at the end of the exponent", ",", "1e+", 0, 2},
        {"lone minus", ",", "-", 0, 2},
        {"blanks only", ",", "  ", 0, 1},
        {"exponent above 308", ",", "1e400", dblMax, 9},
        {"negative, exponent above 308", ",", "-1e400", -dblMax, 9},
        {"exponent pushes past the largest", ",", "9e308", dblMax, 9},
        {"integer part past the largest", ",", std::string(400, '9'), dblMax, 9},
        {"largest power of ten", ",", "1e308", 1e308, 0},
        {"exponent below -307", ",", "1e-400", dblMin, 10},
        {"negative, exponent below -307", ",", "-1e-400", -dblMin, 10},
        {"exponent -308", ",", "1e-308", dblMin, 10},
        {"exponent -307", ",", "1e-307", 1e-307, 0},
        {"no national character: the point", "", "1.5", 1.5, 0},
        {"a comma marks the decimals as the point does", ".", "1,5", 1.5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsCountrySettings s = Settings({{"sDecimal", row.decimal}});
        double value = 99;
        EXPECT_EQ(s.ParseDouble(row.text, value), row.code);
        EXPECT_EQ(s.GetLastError(), row.code);
        EXPECT_DOUBLE_EQ(value, row.value);
    }
}

// A number is read as typed or refused, never ten or a thousand times off: the thousands
// character groups the integer digits in threes and is never a decimal mark.
TEST(CountrySettingsParse, GroupedDigitsAndTheThousandsCharacter)
{
    struct Row {
        const char* name;
        const char* decimal;
        const char* thousands;
        const char* text;
        double value;
        int code;
    };
    const Row rows[] = {
        {"blank groups", ",", " ", "1 000", 1000, 0},
        {"blank groups with decimals by point", ",", " ", "-12 345.5", -12345.5, 0},
        {"no-break space", ",", " ", "1\u00A0000,25", 1000.25, 0},
        {"narrow no-break space", ",", " ", "1\u202F000", 1000, 0},
        {"a group of two", ",", " ", "1 00", 1, 3},
        {"a group of four", ",", " ", "1 0000", 1, 3},
        {"a first group of four", ",", " ", "1000 000", 1000, 3},
        {"grouping after the decimals", ",", " ", "1,000 5", 0, 3},
        {"no thousands character: a blank is invalid", ",", "", "1 000", 1, 3},
        {"point groups, comma marks the decimals", ",", ".", "1.000,5", 1000.5, 0},
        {"point groups: 7.5 is no number", ",", ".", "7.5", 7, 3},
        {"comma groups: 1,5 is no number", ".", ",", "1,5", 1, 3},
        {"comma groups, point marks the decimals", ".", ",", "1,234.5", 1234.5, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKsCountrySettings s = Settings({{"sDecimal", row.decimal}, {"sThousand", row.thousands}});
        double value = 99;
        EXPECT_EQ(s.ParseDouble(row.text, value), row.code);
        if (row.code == 0) {
            EXPECT_DOUBLE_EQ(value, row.value);
        }
        EXPECT_EQ(s.IsDecimalMark(row.thousands[0]), false) << "the thousands character never marks decimals";
    }
}

TEST(CountrySettingsParse, FloatsNarrowedWithinTheFloatRange)
{
    struct Row {
        const char* name;
        const char* text;
        float value;
        int code;
    };
    const Row rows[] = {
        {"below the most negative float", "-1e39", -fltMax, 9},
        {"above the largest float", "1e39", fltMax, 9},
        {"double overflow", "1e400", fltMax, 9},
        {"underflow", "1e-400", fltMin, 10},
        {"negative underflow", "-1e-400", -fltMin, 10},
        {"within range", "3,4e38", 3.4e38f, 0},
        {"rounded to float", "0,1", 0.1f, 0},
        {"invalid", "x", 0, 3},
    };
    CKsCountrySettings s = Norwegian();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float value = 99;
        EXPECT_EQ(s.ParseFloat(row.text, value), row.code);
        EXPECT_EQ(s.GetLastError(), row.code);
        EXPECT_EQ(value, row.value);
    }
}

TEST(CountrySettingsLocale, PosixDateFormatsBecomePatterns)
{
    struct Row {
        const char* name;
        const char* posix;
        std::optional<std::string> expected;
    };
    const Row rows[] = {
        {"Norwegian numeric", "%d.%m.%Y", "dd.MM.yyyy"},
        {"US numeric", "%m/%d/%y", "MM/dd/yy"},
        {"%D", "%D", "MM/dd/yy"},
        {"ISO", "%F", "yyyy-MM-dd"},
        {"unpadded fields", "%-d.%-m.%Y", "d.M.yyyy"},
        {"names", "%e. %B %Y (%a)", "d. MMMM yyyy (ddd)"},
        {"literal with date letters is quoted", "%d de %B de %Y", "dd' de 'MMMM' de 'yyyy"},
        {"time field", "%H:%M", std::nullopt},
        {"two day fields side by side", "%d%e", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KsIntlLocaleSource::DatePatternFromPosix(row.posix), row.expected);
    }

    const CKsCountrySettings s = Settings({{"sShortDate", "dd' de 'MMMM' de 'yyyy"}});
    EXPECT_EQ(s.GetShortDateFormat(), (Elements{{2, ""}, {0, " de "}, {8, ""}, {0, " de "}, {10, ""}}));
}

TEST(CountrySettingsLocale, ReadsTheEnvironmentLocaleWithoutSettingTheGlobalOne)
{
    const std::string global = std::setlocale(LC_ALL, nullptr);
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old ? old : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    const KsIntlLocaleSource source;
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");

    // glibc's C.UTF-8: point, no grouping, %m/%d/%y, %H:%M:%S.
    EXPECT_EQ(source.GetValue("sDecimal"), ".");
    EXPECT_EQ(source.GetValue("sThousand"), std::nullopt);
    EXPECT_EQ(source.GetValue("sShortDate"), "MM/dd/yy");
    EXPECT_EQ(source.GetValue("iTime"), "1");
    EXPECT_EQ(source.GetValue("sTime"), ":");
    EXPECT_EQ(source.GetValue("s1159"), std::nullopt);
    EXPECT_EQ(source.GetValue("iCountry"), std::nullopt);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), global);
}

}

// Shown numbers take their decimal and thousands characters from the country settings only,
// never from the process locale the toolkit set from the environment.
TEST(CountrySettingsFormat, TheProcessLocaleNeverReachesAFormattedNumber)
{
    NorwegianProcessLocale norwegian;
    if (!norwegian.IsAvailable())
        GTEST_SKIP() << "nb_NO.UTF-8 is not installed";
    struct Row {
        const char* name;
        const char* thousands;
        const char* decimal;
        double value;
        const char* format;
        int decimals;
        const char* expected;
    };
    const Row rows[] = {
        {"point settings, own format", ",", ".", 1234.5, "%.2f", 0, "1,234.50"},
        {"point settings, default form", ",", ".", 1234.5, nullptr, 1, "1,234.5"},
        {"no decimal setting keeps the point", "", "", 0.25, "%.3f", 0, "0.250"},
        {"comma settings", " ", ",", 1234.5, "%.2f", 0, "1 234,50"},
        {"exponent with point settings", "", ".", 123456, "%.3e", 0, "1.235e+05"},
        {"grouping flag of printf is not the locale's", "", ".", 1234567, "%'.0f", 0, "1234567"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CKsCountrySettings s = Settings({{"sThousand", row.thousands}, {"sDecimal", row.decimal}});
        std::string out;
        s.FormatDouble(row.value, out, row.format, true, row.decimals);
        EXPECT_EQ(out, row.expected);
    }
    CKsCountrySettings english = Settings({{"sThousand", ","}, {"sDecimal", "."}});
    std::string out;
    english.FormatInt(1234567, out, "%'d", true, 0);
    EXPECT_EQ(out, "1,234,567");
    double parsed = 0;
    EXPECT_EQ(english.ParseDouble("1234.5", parsed), 0);
    EXPECT_EQ(parsed, 1234.5);
}

// A width or precision from a damaged template would have the C library work for minutes or
// fail: such a format falls back to the default form.
TEST(CountrySettingsFormat, AHugeWidthOrPrecisionFallsBackToTheDefaultForm)
{
    const CKsCountrySettings s = Norwegian();
    for (const char* format : {"%.2000000000f", "%2000000000.1f", "%.99999999999999999999f", "%.1101f"}) {
        SCOPED_TRACE(format);
        std::string out;
        s.FormatDouble(1234.5, out, format, true, 2);
        EXPECT_EQ(out, "1 234,50");
    }
    std::string out;
    s.FormatInt(12, out, "%2000000000d", false, 0);
    EXPECT_EQ(out, "12");
    s.FormatDouble(0.5, out, "%.1100f", false, 0);
    EXPECT_EQ(out.substr(0, 4), "0,50") << "the largest precision a double needs is kept";
}
