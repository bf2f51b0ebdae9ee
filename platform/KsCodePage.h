#pragma once

#include <string>

// Text in files is in the 8-bit Western code page; in memory it is UTF-8.
namespace KsCodePage {
std::string ToUtf8(const std::string& western);
// Characters the code page lacks become '?'; malformed UTF-8 bytes too.
std::string FromUtf8(const std::string& utf8);
// UTF-16 little-endian code units to UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf16ToUtf8(const std::u16string& text);
}
