#pragma once

#include "KsRuntimeClass.h"
#include "KsTime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the international settings come from: a value per key ("iCountry", "sDecimal",
// "sShortDate", ...), or nothing when the key is not set.
class KsIntlSource {
public:
    virtual ~KsIntlSource() = default;
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
};

// Settings given by the program or a test. Keys compare without case, as in a settings file.
class KsIntlMapSource : public KsIntlSource {
public:
    KsIntlMapSource() = default;
    KsIntlMapSource(std::initializer_list<std::pair<const std::string, std::string>> values);

    void Set(const std::string& key, const std::string& value) { m_values[key] = value; }
    void Erase(const std::string& key) { m_values.erase(key); }
    std::optional<std::string> GetValue(const std::string& key) const override;

private:
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, std::string, NoCaseLess> m_values;
};

// The machine's settings, taken from the environment's LC_NUMERIC and LC_TIME when made:
// decimal and thousands characters, the short-date pattern, the clock. Keys it cannot derive
// are absent. The process's global locale is left alone.
class KsIntlLocaleSource : public KsIntlSource {
public:
    KsIntlLocaleSource();
    std::optional<std::string> GetValue(const std::string& key) const override;

    // A POSIX date format ("%d.%m.%Y") as a date pattern ("dd.MM.yyyy"), or nothing when it
    // holds a conversion that has no date element.
    static std::optional<std::string> DatePatternFromPosix(std::string_view posixFormat);

private:
    KsIntlMapSource m_values;
};

// A point or a comma marks the decimals, as does the national decimal character, whatever the
// settings say, so that a number typed either way is never read ten or a thousand times off;
// only the national thousands character is never a decimal mark.
inline bool KsIsDecimalMark(char c, char national, char thousands)
{
    return c != '\0' && c != thousands && (c == '.' || c == ',' || c == national);
}

// One element of a date format: a code 1..10 for a date field, or 0 with a literal text.
struct CKsDateFmtElement {
    int code = 0;
    std::string literal;

    friend bool operator==(const CKsDateFmtElement&, const CKsDateFmtElement&) = default;
};

// The user's international settings and the formatting and parsing of numbers, dates and
// times that follows them. Reads its members from a KsIntlSource (the machine's locale unless
// another is set); owns the two date-element lists; remembers the result of the last parse.
class CKsCountrySettings : public KsObject {
public:
    // Parse result codes.
    enum : int {
        parseOk = 0,
        parseEmpty = 1,
        parseSignOnly = 2,
        parseInvalidChar = 3,
        parseOverflow = 9,
        parseUnderflow = 10,
    };

    CKsCountrySettings();
    explicit CKsCountrySettings(std::shared_ptr<const KsIntlSource> source);

    // Null returns to the machine's locale; takes effect at the next Reload.
    void SetSource(std::shared_ptr<const KsIntlSource> source) { m_source = std::move(source); }

    // Rereads every member when the section is null or "Intl" (any case) and returns true;
    // any other section is not ours: nothing changes and the answer is false.
    bool Reload(const char* section = nullptr);

    void FormatDate(KsTime time, std::string& out, const std::vector<CKsDateFmtElement>& format) const;
    void FormatTime(KsTime time, std::string& out) const;

    // A null or unsuitable format gives the default form. Decimals are appended as zeros only
    // without a format.
    void FormatInt(std::int32_t value, std::string& out, const char* format, bool group, int decimals) const;
    void FormatLong(std::int32_t value, std::string& out, const char* format, bool group, int decimals) const;
    void FormatFloat(float value, std::string& out, const char* format, bool group, int decimals) const;
    void FormatDouble(double value, std::string& out, const char* format, bool group, int decimals) const;

    // Each returns the parse result code and keeps it as the last error. A point and a comma
    // both mark the decimals, as the national decimal character does, unless one of them is the
    // national thousands character; the thousands character, and for a blank a no-break space,
    // may group the integer digits in threes.
    int ParseInt(const std::string& text, std::int32_t& value);
    int ParseLong(const std::string& text, std::int32_t& value);
    int ParseFloat(const std::string& text, float& value);
    int ParseDouble(const std::string& text, double& value);

    int GetCountryCode() const { return m_countryCode; }
    const std::string& GetCountryName() const { return m_countryName; }
    const std::string& GetLanguage() const { return m_language; }
    char GetListSeparator() const { return m_listSeparator; }
    int GetMeasurementSystem() const { return m_measurementSystem; }
    bool Is24HourClock() const { return m_clock24 != 0; }
    char GetTimeSeparator() const { return m_timeSeparator; }
    const std::string& GetMorningText() const { return m_morningText; }
    const std::string& GetAfternoonText() const { return m_afternoonText; }
    bool HasTimeLeadingZeros() const { return m_timeLeadingZeros != 0; }
    const std::string& GetCurrencySymbol() const { return m_currencySymbol; }
    int GetCurrencyFormat() const { return m_currencyFormat; }
    int GetCurrencyDecimals() const { return m_currencyDecimals; }
    int GetNegativeCurrencyFormat() const { return m_negativeCurrencyFormat; }
    char GetThousandsChar() const { return m_thousandsChar; }
    char GetDecimalChar() const { return m_decimalChar; }
    int GetDecimals() const { return m_decimals; }
    bool HasLeadingZero() const { return m_leadingZero != 0; }
    const std::vector<CKsDateFmtElement>& GetShortDateFormat() const { return m_shortDateFormat; }
    const std::vector<CKsDateFmtElement>& GetLongDateFormat() const { return m_longDateFormat; }
    int GetLastError() const { return m_lastError; }
    // Whether a typed or read character marks the decimals (see the parse operations).
    bool IsDecimalMark(char c) const { return KsIsDecimalMark(c, m_decimalChar, m_thousandsChar); }

private:
    void ReadAll(const KsIntlSource& source);
    void FinishNumber(std::string& text, bool group) const;
    void FormatInteger(std::int32_t value, std::string& out, const char* format, bool group, int decimals) const;
    void FormatFloating(double value, std::string& out, const char* format, bool group, int decimals) const;
    int ParseInteger(const std::string& text, std::int32_t& value);
    int ParseFloating(const std::string& text, double& value) const;
    void GroupThousands(std::string& text) const;
    // The length of a thousands separator at the start of the text; 0 when there is none.
    std::size_t ThousandsSeparatorAt(std::string_view text) const;
    // The text with its digit groups joined; empty when a separator does not stand between
    // groups of three digits in the integer part.
    std::optional<std::string> JoinDigitGroups(std::string_view text) const;

    std::shared_ptr<const KsIntlSource> m_source;

    int m_countryCode = 47;
    std::string m_countryName;
    std::string m_language;
    char m_listSeparator = '\0';
    int m_measurementSystem = 0;
    int m_clock24 = 1;
    char m_timeSeparator = '\0';
    std::string m_morningText;
    std::string m_afternoonText;
    int m_timeLeadingZeros = 1;
    std::string m_currencySymbol;
    int m_currencyFormat = 0;
    int m_currencyDecimals = 2;
    int m_negativeCurrencyFormat = 2;
    char m_thousandsChar = '\0';
    char m_decimalChar = '\0';
    int m_decimals = 2;
    int m_leadingZero = 1;
    std::vector<CKsDateFmtElement> m_shortDateFormat;
    std::vector<CKsDateFmtElement> m_longDateFormat;
    int m_lastError = 0;
};

// The process-wide settings, read from the machine's locale on first use.
CKsCountrySettings& KsCountry();
