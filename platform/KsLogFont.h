#pragma once

#include "KsText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A colour as the documents store it: 0x00BBGGRR.
using KsColorRef = std::uint32_t;

// A font as the documents and the page-layout settings describe it, members in their stored
// order. The face name holds at most maxFaceName characters.
struct KsLogFont {
    static constexpr std::size_t maxFaceName = 31;

    std::int32_t height = 0;   // negative: character height in pixels
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;   // 400 normal, 700 bold
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;

    // The first maxFaceName characters of the UTF-8 text; a character is never split.
    static std::string CutFaceName(std::string_view text) { return KsUtf8Prefix(text, maxFaceName); }
    void SetFaceName(std::string_view text) { faceName = CutFaceName(text); }

    bool operator==(const KsLogFont&) const = default;
};
