#pragma once

#include "KsLogFont.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A pen as the drawing interface selects it: style (KsDraw::Pen...), width in device units and
// colour.
struct KsLogPen {
    std::int32_t style = 0;
    std::int32_t width = 0;
    KsColorRef colour = 0;
    bool operator==(const KsLogPen&) const = default;
};

// A brush: style (KsDraw::Brush...), colour and, for a hatched brush, the hatch style.
struct KsLogBrush {
    std::int32_t style = 0;
    KsColorRef colour = 0;
    std::int32_t hatch = 0;
    bool operator==(const KsLogBrush&) const = default;
};

// The fixed stored forms the printer file keeps, little-endian.
// A font: height, width, escapement, orientation, weight (4 bytes each), the eight byte values,
// and the face name in the files' code page in 32 bytes, zero-terminated.
constexpr std::size_t KsStoredLogFontSize = 5 * 4 + 8 + 32;
// A pen: style, width as a point (x = width, y = 0) and colour, 4 bytes each.
constexpr std::size_t KsStoredLogPenSize = 4 + 2 * 4 + 4;
static_assert(KsStoredLogFontSize == 60, "the printer file stores a font in 60 bytes");
static_assert(KsStoredLogPenSize == 16, "the printer file stores a pen in 16 bytes");

using KsStoredLogFont = std::array<std::uint8_t, KsStoredLogFontSize>;
using KsStoredLogPen = std::array<std::uint8_t, KsStoredLogPenSize>;

// The face name is cut to 31 characters; characters the code page lacks become '?'.
KsStoredLogFont KsEncodeLogFont(const KsLogFont& font);
// The face name ends at the first zero byte or after 32 bytes.
KsLogFont KsDecodeLogFont(const KsStoredLogFont& bytes);
KsStoredLogPen KsEncodeLogPen(const KsLogPen& pen);
KsLogPen KsDecodeLogPen(const KsStoredLogPen& bytes);
