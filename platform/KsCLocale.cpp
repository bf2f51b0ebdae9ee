#include "KsCLocale.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {
locale_t cLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}
}

KsCLocaleScope::KsCLocaleScope() : m_previous(uselocale(cLocale())) {}

KsCLocaleScope::~KsCLocaleScope()
{
    uselocale(m_previous);
}

std::string KsCNumber::Fixed(double value, int decimals)
{
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    return std::string(buffer, end);
}

std::optional<double> KsCNumber::ParseDouble(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // from_chars takes no sign of its own but a minus; the sign is applied here.
    if (i < text.size() && text[i] == '-')
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (end == text.data() + i)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // strtod's answers: the largest magnitude on overflow, zero on underflow.
        const std::string_view digits = text.substr(i, static_cast<std::size_t>(end - (text.data() + i)));
        const bool tiny = digits.find_first_of("eE") != std::string_view::npos &&
                          digits.find('-', digits.find_first_of("eE")) != std::string_view::npos;
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}
