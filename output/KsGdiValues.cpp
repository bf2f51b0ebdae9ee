/*
 * Converts fonts and pens to fixed byte arrays and back. Each encoder and its decoder share the
 * same hard-coded offsets, so a change to one needs the same change in the other. Numbers go
 * through put32 and get32, which shift bytes and so do not depend on the machine's byte order;
 * face names pass through the code page conversion.
 */
#include "KsGdiValues.h"

#include "KsCodePage.h"

#include <string>

namespace {
// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Each byte is widened before the shift, so the top byte cannot run into an int's sign bit.
std::uint32_t get32(const std::uint8_t* p)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

std::int32_t getInt(const std::uint8_t* p) { return static_cast<std::int32_t>(get32(p)); }
}

KsStoredLogFont KsEncodeLogFont(const KsLogFont& font)
{
    // Zero-filling matters: the bytes after the face name stay 0 and end it for the decoder.
    KsStoredLogFont b{};
    put32(&b[0], static_cast<std::uint32_t>(font.height));
    put32(&b[4], static_cast<std::uint32_t>(font.width));
    put32(&b[8], static_cast<std::uint32_t>(font.escapement));
    put32(&b[12], static_cast<std::uint32_t>(font.orientation));
    put32(&b[16], static_cast<std::uint32_t>(font.weight));
    b[20] = font.italic;
    b[21] = font.underline;
    b[22] = font.strikeOut;
    b[23] = font.charSet;
    b[24] = font.outPrecision;
    b[25] = font.clipPrecision;
    b[26] = font.quality;
    b[27] = font.pitchAndFamily;
    std::string face = KsCodePage::FromUtf8(KsLogFont::CutFaceName(font.faceName));
    // The limit is applied again to the converted bytes, because the stored field counts code page
    // bytes; this also keeps the loop below inside the array.
    if (face.size() > KsLogFont::maxFaceName)
        face.resize(KsLogFont::maxFaceName);
    for (std::size_t i = 0; i < face.size(); ++i)
        b[28 + i] = static_cast<std::uint8_t>(face[i]);
    return b;
}

KsLogFont KsDecodeLogFont(const KsStoredLogFont& b)
{
    KsLogFont font;
    font.height = getInt(&b[0]);
    font.width = getInt(&b[4]);
    font.escapement = getInt(&b[8]);
    font.orientation = getInt(&b[12]);
    font.weight = getInt(&b[16]);
    font.italic = b[20];
    font.underline = b[21];
    font.strikeOut = b[22];
    font.charSet = b[23];
    font.outPrecision = b[24];
    font.clipPrecision = b[25];
    font.quality = b[26];
    font.pitchAndFamily = b[27];
    std::string face;
    // The size test stops a name that fills the whole field without a zero.
    for (std::size_t i = 28; i < b.size() && b[i] != 0; ++i)
        face += static_cast<char>(b[i]);
    font.SetFaceName(KsCodePage::ToUtf8(face));
    return font;
}

KsStoredLogPen KsEncodeLogPen(const KsLogPen& pen)
{
    KsStoredLogPen b{};
    put32(&b[0], static_cast<std::uint32_t>(pen.style));
    put32(&b[4], static_cast<std::uint32_t>(pen.width));
    // The y of the width point; KsDecodeLogPen skips these four bytes.
    put32(&b[8], 0);
    put32(&b[12], pen.colour);
    return b;
}

KsLogPen KsDecodeLogPen(const KsStoredLogPen& b)
{
    return {getInt(&b[0]), getInt(&b[4]), get32(&b[12])};
}
