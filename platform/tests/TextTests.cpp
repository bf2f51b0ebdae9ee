#include "KsText.h"

#include <gtest/gtest.h>

TEST(TextHelpers, LinesOfATableText)
{
    struct Row {
        const char* text;
        const char* first;
        const char* second;
    } rows[] = {
        {"NS\nNorsk Standard", "NS", "Norsk Standard"},
        {"1044\r\nNorsk\r\nrest", "1044", "Norsk"},
        {"one line", "one line", ""},
        {"", "", ""},
        {"code\n", "code", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(KsFirstLine(row.text), row.first);
        EXPECT_EQ(KsSecondLine(row.text), row.second);
    }
}

TEST(TextHelpers, Utf8PrefixNeverSplitsACharacter)
{
    EXPECT_EQ(KsUtf8Prefix("Søndag", 2), "Sø");   // ø is two bytes
    EXPECT_EQ(KsUtf8Prefix("Søndag", 1), "S");
    EXPECT_EQ(KsUtf8Prefix("åøæ", 3), "åøæ");
    EXPECT_EQ(KsUtf8Prefix("ab", 10), "ab");
    EXPECT_EQ(KsUtf8Prefix("ab", 0), "");
    EXPECT_EQ(KsUtf8Prefix("\x80\x80x", 1), "\x80\x80");  // stray continuation bytes ride along
}

TEST(TextHelpers, PlaceholdersAreFilledInOrderAndNeverReadBeyondTheArguments)
{
    EXPECT_EQ(KsFillPlaceholders("%s versjon %i", {"Vertra", "6.23"}), "Vertra versjon 6.23");
    EXPECT_EQ(KsFillPlaceholders("Modul nummer %i", {"23"}), "Modul nummer 23");
    EXPECT_EQ(KsFillPlaceholders("100%% av %1", {"fil"}), "100% av fil");
    EXPECT_EQ(KsFillPlaceholders("%s og %s og %n", {"a"}), "a og %s og %n");
    EXPECT_EQ(KsFillPlaceholders("slutt %", {"a"}), "slutt %");
}
