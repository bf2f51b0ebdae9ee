#include "KsCountrySettings.h"

#include "KsCLocale.h"
#include "KsStringTable.h"
#include "KsText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include <locale.h>
#include <strings.h>

namespace {

constexpr std::size_t kTextLimit = 255;    // settings texts are read into 256 bytes
constexpr std::size_t kBufferSize = 100;   // grouping and decimals: text and terminator
constexpr std::size_t kPrintLimit = 100;   // characters kept from a printf
constexpr std::size_t kNameLimit = 50;     // characters of a weekday or month name
// A double's exact decimal expansion ends within 1074 fraction digits: more only adds zeros.
constexpr int kMaxPrecision = 1100;

constexpr int kFirstWeekdayName = 27402;   // Sunday
constexpr int kFirstMonthName = 27409;     // January

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string ReadText(const KsIntlSource& source, const char* key)
{
    std::string text = source.GetValue(key).value_or(std::string());
    if (text.size() > kTextLimit) {
        std::size_t end = kTextLimit;
        while (end > 0 && IsUtf8Continuation(text[end]))
            --end;
        text.resize(end);
    }
    return text;
}

// The first character, or none when the text is empty or starts beyond ASCII (a char cannot
// hold it, and half a UTF-8 sequence would corrupt every text it is put into).
char ReadChar(const KsIntlSource& source, const char* key)
{
    const std::optional<std::string> text = source.GetValue(key);
    if (!text || text->empty() || static_cast<unsigned char>(text->front()) >= 0x80)
        return '\0';
    return text->front();
}

// The leading integer of the value, as a settings file reads it; a value with none gives 0.
int ReadInt(const KsIntlSource& source, const char* key, int absent)
{
    const std::optional<std::string> text = source.GetValue(key);
    if (!text)
        return absent;
    std::string_view s = TrimBlanks(*text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::int64_t n = 0;
    for (char c : s) {
        if (!IsDigit(c))
            break;
        n = std::min<std::int64_t>(n * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(negative ? -n : n);
}

int DateCode(char letter, int length)
{
    switch (letter) {
    case 'd':
    case 'D':
        return length <= 4 ? length : 0;
    case 'm':
    case 'M':
        return length <= 4 ? 4 + length : 0;
    case 'y':
    case 'Y':
        return length == 2 ? 9 : length == 4 ? 10 : 0;
    }
    return 0;
}

bool IsDateLetter(char c) { return c != '\0' && std::strchr("dDmMyY", c) != nullptr; }

std::vector<CKsDateFmtElement> ParseDateFormat(std::string_view format)
{
    std::vector<CKsDateFmtElement> elements;
    std::string plain;     // unquoted literal characters since the last run
    std::string quoted;    // quoted literal characters since the last run; wins over plain
    char quote = '\0';     // the open quote character
    char runLetter = '\0';
    int runLength = 0;
    char previous = '\0';

    auto endRun = [&] {
        if (runLetter == '\0')
            return;
        if (int code = DateCode(runLetter, runLength))
            elements.push_back({code, {}});
        runLetter = '\0';
        runLength = 0;
    };
    auto addLiteral = [&] {
        const std::string& text = quoted.empty() ? plain : quoted;
        if (!text.empty())
            elements.push_back({0, text});
        plain.clear();
        quoted.clear();
    };

    for (char c : format) {
        if (quote != '\0') {
            // A quote right after the same quote character stays literal.
            if (c == quote && previous != quote)
                quote = '\0';
            else
                quoted += c;
        } else if (runLetter != '\0' && c == runLetter) {
            ++runLength;
        } else {
            endRun();
            if (IsDateLetter(c)) {
                addLiteral();
                runLetter = c;
                runLength = 1;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else {
                plain += c;
            }
        }
        previous = c;
    }
    endRun();
    addLiteral();
    return elements;
}

enum class Length { none, h, hh, l, ll, L };

struct Conversion {
    Length length;
    char type;
};

// The single conversion of a printf format when it has exactly one and of the kind wanted.
// Anything else (a second conversion, '*', a positional argument, %n, %s) would read an
// argument we do not pass, so the caller falls back to its default form.
std::optional<Conversion> SingleConversion(const char* format, bool floating)
{
    if (format == nullptr)
        return std::nullopt;
    std::optional<Conversion> found;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
            ++p;
        // A width or precision beyond what a double can show only costs time and memory in
        // the C library: such a format is not taken.
        auto bounded = [&p] {
            int n = 0;
            for (; IsDigit(*p); ++p)
                if ((n = n * 10 + (*p - '0')) > kMaxPrecision)
                    return false;
            return true;
        };
        if (!bounded())
            return std::nullopt;
        if (*p == '.') {
            ++p;
            if (!bounded())
                return std::nullopt;
        }
        Length length = Length::none;
        if (*p == 'h') {
            ++p;
            length = Length::h;
            if (*p == 'h') {
                ++p;
                length = Length::hh;
            }
        } else if (*p == 'l') {
            ++p;
            length = Length::l;
            if (*p == 'l') {
                ++p;
                length = Length::ll;
            }
        } else if (*p == 'L') {
            ++p;
            length = Length::L;
        }
        if (*p == '\0' || found)
            return std::nullopt;
        const bool fits = floating
            ? std::strchr("fFeEgGaA", *p) != nullptr
                && (length == Length::none || length == Length::l || length == Length::L)
            : std::strchr("diouxX", *p) != nullptr && length != Length::L;
        if (!fits)
            return std::nullopt;
        found = Conversion{length, *p};
    }
    return found;
}

std::string Printed(int written, const char* buffer)
{
    return written < 0 ? std::string() : std::string(buffer);
}

// int and long are 32 bits in our files' world: an unsigned conversion shows the 32-bit
// pattern, whatever width the format's length modifier names.
std::string PrintInteger(const char* format, Conversion c, std::int32_t value)
{
    char buffer[kPrintLimit + 1];
    // The national characters are put in afterwards; the C library must not put in its own.
    KsCLocaleScope c_numbers;
    const bool isSigned = c.type == 'd' || c.type == 'i';
    const auto bits = static_cast<std::uint32_t>(value);
    int written = 0;
    switch (c.length) {
    case Length::l:
        written = isSigned ? std::snprintf(buffer, sizeof buffer, format, static_cast<long>(value))
                           : std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned long>(bits));
        break;
    case Length::ll:
        written = isSigned ? std::snprintf(buffer, sizeof buffer, format, static_cast<long long>(value))
                           : std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned long long>(bits));
        break;
    default:
        written = isSigned ? std::snprintf(buffer, sizeof buffer, format, static_cast<int>(value))
                           : std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(bits));
        break;
    }
    return Printed(written, buffer);
}

std::string PrintFloating(const char* format, Conversion c, double value)
{
    char buffer[kPrintLimit + 1];
    KsCLocaleScope c_numbers;
    const int written = c.length == Length::L
        ? std::snprintf(buffer, sizeof buffer, format, static_cast<long double>(value))
        : std::snprintf(buffer, sizeof buffer, format, value);
    return Printed(written, buffer);
}

// A point and zeros, as many as fit with the text and its terminator in the buffer.
void AppendZeroDecimals(std::string& text, int decimals)
{
    if (decimals < 1 || text.size() + 2 > kBufferSize)
        return;
    const std::size_t zeros = std::min<std::size_t>(decimals, kBufferSize - 2 - text.size());
    text += '.';
    text.append(zeros, '0');
}

std::string TwoDigits(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// The one character of a locale's separator as a setting; the no-break spaces many locales
// group with become plain blanks.
std::optional<std::string> SeparatorSetting(const char* text)
{
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    if (static_cast<unsigned char>(*text) < 0x80)
        return std::string(text);
    if (std::strcmp(text, "\u00A0") == 0 || std::strcmp(text, "\u202F") == 0)
        return std::string(" ");
    return std::nullopt;
}

}

KsIntlMapSource::KsIntlMapSource(std::initializer_list<std::pair<const std::string, std::string>> values)
    : m_values(values)
{
}

bool KsIntlMapSource::NoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

std::optional<std::string> KsIntlMapSource::GetValue(const std::string& key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

KsIntlLocaleSource::KsIntlLocaleSource()
{
    // newlocale with "" takes each category from LC_ALL, LC_xxx or LANG as setlocale would.
    if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{})) {
        if (auto decimal = SeparatorSetting(nl_langinfo_l(RADIXCHAR, numeric)))
            m_values.Set("sDecimal", *decimal);
        if (auto thousands = SeparatorSetting(nl_langinfo_l(THOUSEP, numeric)))
            m_values.Set("sThousand", *thousands);
        freelocale(numeric);
    }
    if (locale_t time = newlocale(LC_TIME_MASK, "", locale_t{})) {
        if (auto pattern = DatePatternFromPosix(nl_langinfo_l(D_FMT, time)))
            m_values.Set("sShortDate", *pattern);

        const std::string_view timeFormat = nl_langinfo_l(T_FMT, time);
        for (std::size_t i = 0; i + 1 < timeFormat.size(); ++i) {
            if (timeFormat[i] != '%')
                continue;
            const char c = timeFormat[i + 1];
            const bool twelve = c == 'I' || c == 'l' || c == 'r';
            if (!twelve && c != 'H' && c != 'k' && c != 'R' && c != 'T')
                continue;
            m_values.Set("iTime", twelve ? "0" : "1");
            if (c == 'r' || c == 'R' || c == 'T')
                m_values.Set("sTime", ":");
            else if (i + 2 < timeFormat.size() && timeFormat[i + 2] != '%')
                m_values.Set("sTime", std::string(1, timeFormat[i + 2]));
            if (twelve) {
                m_values.Set("s1159", nl_langinfo_l(AM_STR, time));
                m_values.Set("s2359", nl_langinfo_l(PM_STR, time));
            }
            break;
        }
        freelocale(time);
    }
}

std::optional<std::string> KsIntlLocaleSource::GetValue(const std::string& key) const
{
    return m_values.GetValue(key);
}

std::optional<std::string> KsIntlLocaleSource::DatePatternFromPosix(std::string_view posixFormat)
{
    std::string pattern;
    std::string gap;
    bool ok = true;

    // Literal text between fields goes in quotes when it holds a date letter or a quote, the
    // whole gap at once: plain text beside a quoted part would be dropped when read.
    auto addGap = [&] {
        if (gap.empty())
            return;
        if (gap.find_first_of("dDmMyY'\"") == std::string::npos)
            pattern += gap;
        else if (gap.find('\'') == std::string::npos)
            pattern += '\'' + gap + '\'';
        else if (gap.find('"') == std::string::npos)
            pattern += '"' + gap + '"';
        else
            ok = false;
        gap.clear();
    };
    auto addField = [&](std::string_view field) {
        // Two fields of one letter side by side would read back as one longer run.
        if (gap.empty() && !pattern.empty() && pattern.back() == field.front())
            ok = false;
        addGap();
        pattern += field;
    };

    for (std::size_t i = 0; i < posixFormat.size() && ok; ++i) {
        if (posixFormat[i] != '%') {
            gap += posixFormat[i];
            continue;
        }
        bool unpadded = false;
        while (++i < posixFormat.size() && posixFormat[i] != '\0'
               && std::strchr("-_0^#EO", posixFormat[i]) != nullptr)
            unpadded = unpadded || posixFormat[i] == '-';
        if (i == posixFormat.size())
            return std::nullopt;
        switch (posixFormat[i]) {
        case 'd': addField(unpadded ? "d" : "dd"); break;
        case 'e': addField("d"); break;
        case 'm': addField(unpadded ? "M" : "MM"); break;
        case 'y': addField("yy"); break;
        case 'Y': addField("yyyy"); break;
        case 'a': addField("ddd"); break;
        case 'A': addField("dddd"); break;
        case 'b':
        case 'h': addField("MMM"); break;
        case 'B': addField("MMMM"); break;
        case 'D': addField("MM"); gap = "/"; addField("dd"); gap = "/"; addField("yy"); break;
        case 'F': addField("yyyy"); gap = "-"; addField("MM"); gap = "-"; addField("dd"); break;
        case '%': gap += '%'; break;
        case 'n': gap += '\n'; break;
        case 't': gap += '\t'; break;
        default: return std::nullopt;
        }
    }
    addGap();
    if (!ok || pattern.empty())
        return std::nullopt;
    return pattern;
}

CKsCountrySettings::CKsCountrySettings()
{
    Reload();
}

CKsCountrySettings::CKsCountrySettings(std::shared_ptr<const KsIntlSource> source)
    : m_source(std::move(source))
{
    Reload();
}

bool CKsCountrySettings::Reload(const char* section)
{
    if (section != nullptr && strcasecmp(section, "Intl") != 0)
        return false;
    if (m_source) {
        ReadAll(*m_source);
    } else {
        const KsIntlLocaleSource machine;
        ReadAll(machine);
    }
    return true;
}

void CKsCountrySettings::ReadAll(const KsIntlSource& source)
{
    m_countryCode = ReadInt(source, "iCountry", 47);
    m_countryName = ReadText(source, "sCountry");
    m_language = ReadText(source, "sLanguage");
    m_listSeparator = ReadChar(source, "sList");
    m_measurementSystem = ReadInt(source, "iMeasure", 0);
    m_clock24 = ReadInt(source, "iTime", 1);
    m_timeSeparator = ReadChar(source, "sTime");
    m_morningText = ReadText(source, "s1159");
    m_afternoonText = ReadText(source, "s2359");
    m_timeLeadingZeros = ReadInt(source, "iTLZero", 1);
    m_currencySymbol = ReadText(source, "sCurrency");
    m_currencyFormat = ReadInt(source, "iCurrency", 0);
    m_currencyDecimals = ReadInt(source, "iCurrDigits", 2);
    m_negativeCurrencyFormat = ReadInt(source, "iNegCurr", 2);
    m_thousandsChar = ReadChar(source, "sThousand");
    m_decimalChar = ReadChar(source, "sDecimal");
    m_decimals = ReadInt(source, "iDigits", 2);
    m_leadingZero = ReadInt(source, "iLzero", 1);
    m_shortDateFormat = ParseDateFormat(ReadText(source, "sShortDate"));
    m_longDateFormat = ParseDateFormat(ReadText(source, "sLongDate"));
    m_lastError = 0;
}

void CKsCountrySettings::FormatDate(KsTime time, std::string& out,
                                    const std::vector<CKsDateFmtElement>& format) const
{
    const KsTime::Local t = time.ToLocal();
    out.clear();
    for (const CKsDateFmtElement& element : format) {
        switch (element.code) {
        case 0: out += element.literal; break;
        case 1: out += std::to_string(t.day); break;
        case 2: out += TwoDigits(t.day); break;
        case 3:
        case 4: {
            const std::string name = KsUtf8Prefix(KsStringTable::Load(kFirstWeekdayName + t.weekday), kNameLimit);
            out += element.code == 3 ? KsUtf8Prefix(name, 2) : name;
            out += ' ';
            break;
        }
        case 5: out += std::to_string(t.month); break;
        case 6: out += TwoDigits(t.month); break;
        case 7:
        case 8: {
            const std::string name = KsUtf8Prefix(KsStringTable::Load(kFirstMonthName + t.month - 1), kNameLimit);
            out += element.code == 7 ? KsUtf8Prefix(name, 3) : name;
            out += ' ';
            break;
        }
        case 9: out += TwoDigits(t.year % 100); break;
        case 10: out += std::to_string(t.year); break;
        }
    }
}

void CKsCountrySettings::FormatTime(KsTime time, std::string& out) const
{
    const KsTime::Local t = time.ToLocal();
    auto number = [this](int n) { return HasTimeLeadingZeros() ? TwoDigits(n) : std::to_string(n); };
    // The 12-hour clock shows noon as 0, as it always has.
    const int hour = !Is24HourClock() && t.hour > 11 ? t.hour - 12 : t.hour;
    out = number(hour);
    if (m_timeSeparator != '\0')
        out += m_timeSeparator;
    out += number(t.minute);
    if (m_timeSeparator != '\0')
        out += m_timeSeparator;
    out += number(t.second);
    out += t.hour > 11 ? m_afternoonText : m_morningText;
}

void CKsCountrySettings::FormatInt(std::int32_t value, std::string& out, const char* format, bool group,
                                   int decimals) const
{
    FormatInteger(value, out, format, group, decimals);
}

void CKsCountrySettings::FormatLong(std::int32_t value, std::string& out, const char* format, bool group,
                                    int decimals) const
{
    FormatInteger(value, out, format, group, decimals);
}

void CKsCountrySettings::FormatFloat(float value, std::string& out, const char* format, bool group,
                                     int decimals) const
{
    FormatFloating(value, out, format, group, decimals);
}

void CKsCountrySettings::FormatDouble(double value, std::string& out, const char* format, bool group,
                                      int decimals) const
{
    FormatFloating(value, out, format, group, decimals);
}

void CKsCountrySettings::FormatInteger(std::int32_t value, std::string& out, const char* format, bool group,
                                       int decimals) const
{
    if (auto conversion = SingleConversion(format, false)) {
        out = PrintInteger(format, *conversion, value);
    } else {
        out = std::to_string(value);
        AppendZeroDecimals(out, decimals);
    }
    FinishNumber(out, group);
}

void CKsCountrySettings::FormatFloating(double value, std::string& out, const char* format, bool group,
                                        int decimals) const
{
    if (auto conversion = SingleConversion(format, true)) {
        out = PrintFloating(format, *conversion, value);
    } else {
        const std::string fallback = "%." + std::to_string(std::clamp(decimals, 0, kMaxPrecision)) + "f";
        out = PrintFloating(fallback.c_str(), {Length::none, 'f'}, value);
    }
    FinishNumber(out, group);
}

void CKsCountrySettings::FinishNumber(std::string& text, bool group) const
{
    if (m_decimalChar != '\0') {
        const std::size_t point = text.rfind('.');
        if (point != std::string::npos)
            text[point] = m_decimalChar;
    }
    if (group)
        GroupThousands(text);
}

void CKsCountrySettings::GroupThousands(std::string& text) const
{
    if (m_thousandsChar == '\0' || text.empty())
        return;
    const bool sign = text.front() == '+' || text.front() == '-';
    if (!sign && !IsDigit(text.front()))
        return;
    // The integer part is the run of digits after the sign; the decimal character, an
    // exponent or any other text after it follows unchanged.
    const std::size_t start = sign ? 1 : 0;
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    const std::size_t digits = end - start;
    if (digits <= 3)
        return;
    const std::size_t separators = (digits - 1) / 3;
    if (text.size() + separators + 1 > kBufferSize)
        return;

    const std::size_t first = digits % 3 == 0 ? 3 : digits % 3;
    std::string grouped = text.substr(0, start + first);
    for (std::size_t i = start + first; i < end; i += 3) {
        grouped += m_thousandsChar;
        grouped.append(text, i, 3);
    }
    grouped.append(text, end, std::string::npos);
    text = std::move(grouped);
}

int CKsCountrySettings::ParseInt(const std::string& text, std::int32_t& value)
{
    return m_lastError = ParseInteger(text, value);
}

int CKsCountrySettings::ParseLong(const std::string& text, std::int32_t& value)
{
    return m_lastError = ParseInteger(text, value);
}

int CKsCountrySettings::ParseInteger(const std::string& text, std::int32_t& value)
{
    value = 0;
    std::string_view s = TrimBlanks(text);
    if (s.empty())
        return parseEmpty;
    // Badly grouped digits are read as they stand: the separator is then an invalid character.
    const std::optional<std::string> joined = JoinDigitGroups(s);
    if (joined)
        s = *joined;
    bool negative = false;
    if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s.remove_prefix(1);
        if (s.empty())
            return parseSignOnly;
    }
    // The magnitude, in a wider type: -2147483648 has no positive int32 counterpart.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (char c : s) {
        if (!IsDigit(c)) {
            value = static_cast<std::int32_t>(magnitude);
            return parseInvalidChar;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            value = negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
            return parseOverflow;
        }
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return parseOk;
}

std::size_t CKsCountrySettings::ThousandsSeparatorAt(std::string_view text) const
{
    if (m_thousandsChar == '\0' || text.empty())
        return 0;
    if (text.front() == m_thousandsChar)
        return 1;
    // A blank groups as the no-break spaces do that the desktop's locales group with.
    if (m_thousandsChar == ' ')
        for (std::string_view space : {std::string_view("\u00A0"), std::string_view("\u202F")})
            if (text.starts_with(space))
                return space.size();
    return 0;
}

std::optional<std::string> CKsCountrySettings::JoinDigitGroups(std::string_view text) const
{
    std::string joined;
    joined.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        joined += text[i++];
    // The integer part: a first group of one to three digits, then groups of exactly three,
    // each after one separator. Grouping stops at the first character that is neither.
    std::size_t run = 0;
    bool grouped = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            joined += text[i++];
            ++run;
            continue;
        }
        const std::size_t separator = ThousandsSeparatorAt(text.substr(i));
        if (separator == 0)
            break;
        if (run == 0 || run > 3 || (grouped && run != 3))
            return std::nullopt;
        grouped = true;
        run = 0;
        i += separator;
    }
    if (grouped && run != 3)
        return std::nullopt;
    joined.append(text.substr(i));
    return joined;
}

int CKsCountrySettings::ParseDouble(const std::string& text, double& value)
{
    return m_lastError = ParseFloating(text, value);
}

int CKsCountrySettings::ParseFloat(const std::string& text, float& value)
{
    double d = 0.0;
    int code = ParseFloating(text, d);
    if (code == parseUnderflow) {
        value = d < 0 ? -std::numeric_limits<float>::min() : std::numeric_limits<float>::min();
    } else if (d > std::numeric_limits<float>::max()) {
        value = std::numeric_limits<float>::max();
        code = parseOverflow;
    } else if (d < -std::numeric_limits<float>::max()) {
        value = -std::numeric_limits<float>::max();
        code = parseOverflow;
    } else {
        value = static_cast<float>(d);
    }
    return m_lastError = code;
}

int CKsCountrySettings::ParseFloating(const std::string& text, double& value) const
{
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double smallest = std::numeric_limits<double>::min();   // smallest normalised
    value = 0.0;
    std::string_view s = TrimBlanks(text);
    if (s.empty())
        return parseEmpty;
    // Badly grouped digits are read as they stand: the separator is then an invalid character.
    const std::optional<std::string> joined = JoinDigitGroups(s);
    if (joined)
        s = *joined;
    double sign = 1.0;
    if (s.front() == '-' || s.front() == '+') {
        sign = s.front() == '-' ? -1.0 : 1.0;
        s.remove_prefix(1);
        if (s.empty())
            return parseSignOnly;
    }

    std::size_t i = 0;
    bool mantissaDigits = false;
    double integer = 0.0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        const int digit = s[i] - '0';
        // integer·10 + digit must stay within the largest double
        if ((largest - digit) * 0.1 < integer) {
            value = sign * largest;
            return parseOverflow;
        }
        integer = integer * 10.0 + digit;
        mantissaDigits = true;
    }

    double fraction = 0.0;
    if (i < s.size() && IsDecimalMark(s[i])) {
        ++i;
        for (int k = 1; i < s.size() && IsDigit(s[i]); ++i, ++k) {
            fraction += (s[i] - '0') / std::pow(10.0, k);
            mantissaDigits = true;
        }
    }

    bool hasExponent = false;
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        hasExponent = true;
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
            negativeExponent = s[i] == '-';
            ++i;
            if (i == s.size())
                return parseSignOnly;
        }
        for (; i < s.size(); ++i) {
            if (!IsDigit(s[i]))
                return parseInvalidChar;
            exponent = std::min(exponent * 10 + (s[i] - '0'), 100000);   // far past any limit
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i < s.size())
        return parseInvalidChar;

    if (exponent < -307) {
        value = sign * smallest;
        return parseUnderflow;
    }
    if (exponent > 308) {
        value = sign * largest;
        return parseOverflow;
    }

    double result = mantissaDigits ? integer + fraction : hasExponent ? 1.0 : 0.0;
    if (result > largest) {
        value = sign * largest;
        return parseOverflow;
    }
    if (exponent != 0) {
        const double power = std::pow(10.0, exponent);
        if (exponent > 0 && result > largest / power) {
            value = sign * largest;
            return parseOverflow;
        }
        result *= power;
        if (!std::isfinite(result)) {
            value = sign * largest;
            return parseOverflow;
        }
    }
    value = sign * result;
    return parseOk;
}

CKsCountrySettings& KsCountry()
{
    static CKsCountrySettings settings;
    return settings;
}
