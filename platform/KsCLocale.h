#pragma once

#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

// Numbers in files and settings are written and read in the C locale, whatever locale the
// toolkit took from the environment: a decimal comma would make them unreadable elsewhere.
// For the scope of the object, the C library's printf and scanf families of this thread use
// the C locale.
class KsCLocaleScope {
public:
    KsCLocaleScope();
    ~KsCLocaleScope();
    KsCLocaleScope(const KsCLocaleScope&) = delete;
    KsCLocaleScope& operator=(const KsCLocaleScope&) = delete;

private:
    locale_t m_previous;
};

namespace KsCNumber {
// The value as printf's "%.<decimals>f" gives it in the C locale.
std::string Fixed(double value, int decimals);
// Like strtod in the C locale: leading blanks and a plus sign are skipped, the longest number
// that follows is taken, and a text without one gives nothing.
std::optional<double> ParseDouble(std::string_view text);
}
