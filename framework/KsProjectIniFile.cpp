#include "KsProjectIniFile.h"

#include "KsStringTable.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {
const char* const sectionLayout = "PageLayout";
const char* const sectionBlankLines = "BlankLines";
const char* const sectionFonts = "Fonts";

constexpr double defaultTopMargin = 10, defaultBottomMargin = 10;    // mm
constexpr double defaultLeftMargin = 20, defaultRightMargin = 10;    // mm
constexpr double defaultPenWidth = 0.1;                              // mm

// The report fonts of a default layout; all Arial, quality 2, pitch and family 0x22, black.
struct DefaultFont {
    std::int32_t height;
    std::int32_t weight;
    std::uint8_t underline;
    int pointSize;   // tenths of a point
};
constexpr DefaultFont defaultFonts[CProjectIniFile::defaultFontCount] = {
    {-27, 700, 0, 200},  // company name
    {-21, 400, 0, 160},  // address
    {-12, 400, 0, 90},   // project and document heading
    {-12, 400, 0, 90},   // header
    {-11, 400, 0, 80},   // footer
    {-15, 700, 1, 110},  // chapter heading, level 1
    {-13, 700, 1, 100},  // chapter heading, level 2 and below
    {-12, 700, 0, 90},   // table headings
    {-12, 700, 1, 90},   // other headings
    {-12, 400, 0, 90},   // fixed texts
    {-12, 400, 0, 90},   // data
    {-11, 400, 0, 80},   // legends
};
constexpr int dataFont = 10;

constexpr int defaultBlankLines[CProjectIniFile::defaultBlankLineCount] = {1, 1, 1, 1, 1, 1, 0};

std::string numberedKey(const char* prefix, int index)
{
    return CKsIniFile::MakeNumberedKey(prefix, index, false);
}

// A whole integer literal of the C notation (0x hexadecimal, leading 0 octal), blanks around it
// allowed; anything else is not a number.
bool parseInteger(std::string_view field, long long& value)
{
    const std::string text(field);
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 0);
    if (end == begin || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end)
        return false;
    value = parsed;
    return true;
}

bool fitsInt32(long long v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Fields in stored order: colour, point size, the five ints and the eight bytes of the font, the
// face name. Starts from the defaults of the font number; a field that is not a number keeps it.
void parseFont(const std::string& text, int index, KsLogFont& font, int& pointSize, KsColorRef& colour)
{
    CProjectIniFile::GetDefaultFont(index, font, pointSize, colour);
    std::int32_t* const ints[] = {&pointSize, &font.height, &font.width, &font.escapement,
                                  &font.orientation, &font.weight};
    std::uint8_t* const bytes[] = {&font.italic,  &font.underline,     &font.strikeOut,
                                   &font.charSet, &font.outPrecision,  &font.clipPrecision,
                                   &font.quality, &font.pitchAndFamily};
    constexpr int numberCount = 15;
    std::size_t pos = 0;
    for (int field = 0; field < numberCount; ++field) {
        const std::size_t comma = text.find(',', pos);
        const std::size_t length = comma == std::string::npos ? std::string::npos : comma - pos;
        const std::string_view piece = std::string_view(text).substr(pos, length);
        long long v = 0;
        if (parseInteger(piece, v)) {
            if (field == 0) {
                // Written signed; a colour with the top bit set reads back the same.
                if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::uint32_t>::max())
                    colour = static_cast<KsColorRef>(v);
            } else if (field <= 6) {
                if (fitsInt32(v))
                    *ints[field - 1] = static_cast<std::int32_t>(v);
            } else {
                *bytes[field - 7] = static_cast<std::uint8_t>(v);  // the low byte
            }
        }
        if (comma == std::string::npos)
            return;  // a short value: the fields it lacks keep their defaults
        pos = comma + 1;
    }
    font.SetFaceName(std::string_view(text).substr(pos));
}
}

CProjectIniFile::CProjectIniFile(const char* path)
{
    if (path) {
        SetFileName(path);
        return;
    }
    OpenRegistryKey(defaultKey, false);
    // Without the key the default layout is in the application profile, never in an ini file.
    m_nStoreKind = storeRegistry;
}

std::int32_t CProjectIniFile::GetFlag() { return GetInt(sectionLayout, "Flag", defaultFlag); }
bool CProjectIniFile::SetFlag(std::int32_t flag) { return WriteInt(sectionLayout, "Flag", flag); }
double CProjectIniFile::GetTopMargin() { return GetDouble(sectionLayout, "TopMargin", defaultTopMargin); }
bool CProjectIniFile::SetTopMargin(double mm) { return WriteDouble(sectionLayout, "TopMargin", mm); }
double CProjectIniFile::GetBottomMargin() { return GetDouble(sectionLayout, "BottomMargin", defaultBottomMargin); }
bool CProjectIniFile::SetBottomMargin(double mm) { return WriteDouble(sectionLayout, "BottomMargin", mm); }
double CProjectIniFile::GetLeftMargin() { return GetDouble(sectionLayout, "LeftMargin", defaultLeftMargin); }
bool CProjectIniFile::SetLeftMargin(double mm) { return WriteDouble(sectionLayout, "LeftMargin", mm); }
double CProjectIniFile::GetRightMargin() { return GetDouble(sectionLayout, "RightMargin", defaultRightMargin); }
bool CProjectIniFile::SetRightMargin(double mm) { return WriteDouble(sectionLayout, "RightMargin", mm); }
double CProjectIniFile::GetPenWidth() { return GetDouble(sectionLayout, "PenWidth1", defaultPenWidth); }
bool CProjectIniFile::SetPenWidth(double mm) { return WriteDouble(sectionLayout, "PenWidth1", mm); }
int CProjectIniFile::GetPageNumberStart() { return GetInt(sectionLayout, "PagenoStart", 1); }
bool CProjectIniFile::SetPageNumberStart(int number) { return WriteInt(sectionLayout, "PagenoStart", number); }

std::string CProjectIniFile::GetPageNumberPrefix()
{
    std::string prefix;
    GetQuotedString(sectionLayout, "PagenoPrefix", KsStringTable::Load(idPageNumberPrefix).c_str(), prefix);
    return prefix;
}

bool CProjectIniFile::SetPageNumberPrefix(const std::string& prefix)
{
    return WriteQuotedString(sectionLayout, "PagenoPrefix", prefix.c_str());
}

std::string CProjectIniFile::GetHeaderText()
{
    std::string text;
    GetString(sectionLayout, "HeaderText", "", text);
    return text;
}

bool CProjectIniFile::SetHeaderText(const std::string& text) { return WriteString(sectionLayout, "HeaderText", text); }

std::string CProjectIniFile::GetFooterText()
{
    std::string text;
    GetString(sectionLayout, "FooterText", "", text);
    return text;
}

bool CProjectIniFile::SetFooterText(const std::string& text) { return WriteString(sectionLayout, "FooterText", text); }

std::string CProjectIniFile::GetInitials()
{
    std::string text;
    GetString(sectionLayout, "Initials", "", text);
    return text;
}

bool CProjectIniFile::SetInitials(const std::string& initials) { return WriteString(sectionLayout, "Initials", initials); }

std::string CProjectIniFile::GetFirstPageText()
{
    std::string text;
    GetText("FirstPageText", "", text);
    return text;
}

void CProjectIniFile::SetFirstPageText(const std::string& text) { WriteText("FirstPageText", text); }

std::string CProjectIniFile::GetLastPageText()
{
    std::string text;
    GetText("LastPageText", "", text);
    return text;
}

void CProjectIniFile::SetLastPageText(const std::string& text) { WriteText("LastPageText", text); }

bool CProjectIniFile::SetProjectTitle(const std::string& title) { return WriteString("Project", "Title", title); }

int CProjectIniFile::GetBlankLineCount() { return GetInt(sectionBlankLines, "Count", defaultBlankLineCount); }
bool CProjectIniFile::SetBlankLineCount(int count) { return WriteInt(sectionBlankLines, "Count", count); }

int CProjectIniFile::GetBlankLines(int index)
{
    return GetInt(sectionBlankLines, numberedKey("Blanks", index), GetDefaultBlankLines(index));
}

bool CProjectIniFile::SetBlankLines(int index, int lines)
{
    return WriteInt(sectionBlankLines, numberedKey("Blanks", index), lines);
}

int CProjectIniFile::GetFontCount() { return GetInt(sectionFonts, "Count", defaultFontCount); }
bool CProjectIniFile::SetFontCount(int count) { return WriteInt(sectionFonts, "Count", count); }

std::string CProjectIniFile::GetFontString(int index)
{
    KsLogFont font;
    int pointSize = 0;
    KsColorRef colour = 0;
    GetDefaultFont(index, font, pointSize, colour);
    std::string value;
    GetString(sectionFonts, numberedKey("Font", index), FormatFont(font, pointSize, colour).c_str(), value);
    return value;
}

bool CProjectIniFile::SetFontString(int index, const std::string& value)
{
    return WriteString(sectionFonts, numberedKey("Font", index), value);
}

bool CProjectIniFile::GetFont(int index, KsLogFont& font, int& pointSize, KsColorRef& colour)
{
    const std::string value = GetFontString(index);
    if (value.empty())
        return false;
    parseFont(value, index, font, pointSize, colour);
    return true;
}

bool CProjectIniFile::SetFont(int index, const KsLogFont& font, int pointSize, KsColorRef colour)
{
    return SetFontString(index, FormatFont(font, pointSize, colour));
}

bool CProjectIniFile::GetDefaultFont(int index, KsLogFont& font, int& pointSize, KsColorRef& colour)
{
    const bool inTable = index >= 0 && index < defaultFontCount;
    const DefaultFont& d = defaultFonts[inTable ? index : dataFont];
    font = KsLogFont{};
    font.height = d.height;
    font.weight = d.weight;
    font.underline = d.underline;
    font.quality = 2;
    font.pitchAndFamily = 0x22;
    font.faceName = "Arial";
    pointSize = d.pointSize;
    colour = 0;
    return inTable;
}

int CProjectIniFile::GetDefaultBlankLines(int index)
{
    return index >= 0 && index < defaultBlankLineCount ? defaultBlankLines[index] : 0;
}

std::string CProjectIniFile::FormatFont(const KsLogFont& font, int pointSize, KsColorRef colour)
{
    std::string text = std::to_string(static_cast<std::int32_t>(colour));
    for (long long v : {static_cast<long long>(pointSize), static_cast<long long>(font.height),
                        static_cast<long long>(font.width), static_cast<long long>(font.escapement),
                        static_cast<long long>(font.orientation), static_cast<long long>(font.weight)})
        text += ',' + std::to_string(v);
    for (std::uint8_t v : {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                           font.clipPrecision, font.quality, font.pitchAndFamily})
        text += ',' + std::to_string(static_cast<unsigned>(v));
    text += ',';
    text += KsLogFont::CutFaceName(font.faceName);
    return text;
}

void CProjectIniFile::ResetToDefaults()
{
    SetFlag(defaultFlag);
    SetTopMargin(defaultTopMargin);
    SetBottomMargin(defaultBottomMargin);
    SetLeftMargin(defaultLeftMargin);
    SetRightMargin(defaultRightMargin);
    SetPenWidth(defaultPenWidth);
    SetPageNumberStart(1);
    SetPageNumberPrefix(KsStringTable::Load(idPageNumberPrefix));
    SetHeaderText("");
    SetFooterText("");
    SetInitials("");
    SetFirstPageText("");
    SetLastPageText("");
    WriteDefaultBlankLines(0);
    WriteDefaultFonts(0);
}

void CProjectIniFile::WriteDefaultBlankLines(int fromIndex)
{
    SetBlankLineCount(defaultBlankLineCount);
    for (int i = fromIndex < 0 ? 0 : fromIndex; i < defaultBlankLineCount; ++i)
        SetBlankLines(i, defaultBlankLines[i]);
}

void CProjectIniFile::WriteDefaultFonts(int fromIndex)
{
    SetFontCount(defaultFontCount);
    for (int i = fromIndex < 0 ? 0 : fromIndex; i < defaultFontCount; ++i) {
        KsLogFont font;
        int pointSize = 0;
        KsColorRef colour = 0;
        GetDefaultFont(i, font, pointSize, colour);
        SetFont(i, font, pointSize, colour);
    }
}
