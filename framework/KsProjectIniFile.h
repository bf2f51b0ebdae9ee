#pragma once

#include "KsIniFile.h"
#include "KsLogFont.h"

#include <cstdint>
#include <string>

// The page layout of reports outside a document: a template file (a private ini file), or the
// user's default layout in the registry key "Software\Orvik\KLARO\Lerkan". Every getter reads
// with the default of its key; a missing store reads as all defaults.
class CProjectIniFile : public CKsIniFile {
public:
    static constexpr const char* defaultKey = "Software\\Orvik\\KLARO\\Lerkan";
    static constexpr std::int32_t defaultFlag = 0x077F7FDE;
    static constexpr int defaultFontCount = 12;
    static constexpr int defaultBlankLineCount = 7;
    static constexpr int idPageNumberPrefix = 27019;
    static constexpr int idFirstFontName = 27312;
    static constexpr int idFirstBlankLineName = 27328;

    // A template file, or the default layout when path is null.
    explicit CProjectIniFile(const char* path = nullptr);

    std::int32_t GetFlag();
    bool SetFlag(std::int32_t flag);
    double GetTopMargin();
    bool SetTopMargin(double mm);
    double GetBottomMargin();
    bool SetBottomMargin(double mm);
    double GetLeftMargin();
    bool SetLeftMargin(double mm);
    double GetRightMargin();
    bool SetRightMargin(double mm);
    double GetPenWidth();
    bool SetPenWidth(double mm);
    int GetPageNumberStart();
    bool SetPageNumberStart(int number);
    std::string GetPageNumberPrefix();
    bool SetPageNumberPrefix(const std::string& prefix);
    std::string GetHeaderText();
    bool SetHeaderText(const std::string& text);
    std::string GetFooterText();
    bool SetFooterText(const std::string& text);
    std::string GetInitials();
    bool SetInitials(const std::string& initials);
    // Multi-line texts, lines joined with CR LF.
    std::string GetFirstPageText();
    void SetFirstPageText(const std::string& text);
    std::string GetLastPageText();
    void SetLastPageText(const std::string& text);
    bool SetProjectTitle(const std::string& title);

    int GetBlankLineCount();
    bool SetBlankLineCount(int count);
    // Entries from 0.
    int GetBlankLines(int index);
    bool SetBlankLines(int index, int lines);

    int GetFontCount();
    bool SetFontCount(int count);
    // Fonts from 0. The raw value, or the default font's value when the key is missing.
    std::string GetFontString(int index);
    bool SetFontString(int index, const std::string& value);
    // False, and nothing changed, when the stored value is an empty text. A field that is not a
    // whole integer literal, and every field a short value lacks, takes the default of the font.
    bool GetFont(int index, KsLogFont& font, int& pointSize, KsColorRef& colour);
    bool SetFont(int index, const KsLogFont& font, int pointSize, KsColorRef colour);

    // The default tables. Fonts 0 to 11 and entries 0 to 6 are the table's; a font beyond the
    // table is the data font (10), an entry beyond it has no blank lines.
    static bool GetDefaultFont(int index, KsLogFont& font, int& pointSize, KsColorRef& colour);
    static int GetDefaultBlankLines(int index);
    // The value text of a font, as it is stored.
    static std::string FormatFont(const KsLogFont& font, int pointSize, KsColorRef colour);

    // Writes every value of a default layout.
    void ResetToDefaults();
    // Count 7 (12), then the defaults from the index to the end of the table.
    void WriteDefaultBlankLines(int fromIndex);
    void WriteDefaultFonts(int fromIndex);
};
