// The fixed stored forms of fonts and pens that the printer file keeps.

#include "KsGdiValues.h"

#include <gtest/gtest.h>

#include <string>

TEST(StoredForms, FontWithAFullFaceNameEncodesToSixtyBytesAndDecodesEqual)
{
    KsLogFont font;
    font.height = -28;
    font.width = 3;
    font.escapement = 900;
    font.orientation = 900;
    font.weight = 700;
    font.italic = 1;
    font.underline = 1;
    font.strikeOut = 0;
    font.charSet = 0;
    font.outPrecision = 7;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 0x22;
    font.SetFaceName("Skrift for tegninger på brø 123");   // 31 characters, 33 bytes of UTF-8
    ASSERT_EQ(font.faceName, "Skrift for tegninger på brø 123");

    KsStoredLogFont bytes = KsEncodeLogFont(font);
    EXPECT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes[0], 0xE4);   // −28, little-endian
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(bytes[8], 0x84);   // 900
    EXPECT_EQ(bytes[9], 0x03);
    EXPECT_EQ(bytes[27], 0x22);
    EXPECT_EQ(bytes[28], 'S');
    EXPECT_EQ(bytes[28 + 26], 0xF8);   // ø in the files' code page
    EXPECT_EQ(bytes[59], 0);           // 31 characters and the terminating zero
    EXPECT_EQ(KsDecodeLogFont(bytes), font);
}

TEST(StoredForms, FaceNamesAreCutAndCharactersOutsideTheCodePageBecomeQuestionMarks)
{
    KsLogFont font;
    font.faceName = "Ω" + std::string(40, 'x');
    KsLogFont back = KsDecodeLogFont(KsEncodeLogFont(font));
    EXPECT_EQ(back.faceName, "?" + std::string(30, 'x'));

    KsStoredLogFont noZero{};
    for (int i = 28; i < 60; ++i)
        noZero[i] = 'A';
    EXPECT_EQ(KsDecodeLogFont(noZero).faceName, std::string(31, 'A'));
}

TEST(StoredForms, PenIsSixteenBytes)
{
    KsLogPen pen{2, 5, 0x00336699};
    KsStoredLogPen bytes = KsEncodeLogPen(pen);
    const KsStoredLogPen expected{2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0x99, 0x66, 0x33, 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(KsDecodeLogPen(bytes), pen);
    EXPECT_EQ(KsDecodeLogPen(KsEncodeLogPen({-1, -1, 0xFFFFFFFF})), (KsLogPen{-1, -1, 0xFFFFFFFF}));
}
