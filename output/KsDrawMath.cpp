/*
 * Rounds and scales numbers for device use, and checks and applies the printf formats of value
 * labels. The two integer functions stand alone and saturate at their limits. KsFormatValue passes
 * its format through KsIsValueFormat first, so snprintf gets a conversion that matches its one
 * double argument.
 */
#include "KsDrawMath.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int KsRoundHalfUp(double v)
{
    // NaN fails both limit comparisons below, so it has to leave before the cast to int.
    if (std::isnan(v))
        return 0;
    if (v >= KsMaxDeviceCoord)
        return KsMaxDeviceCoord;
    if (v <= -KsMaxDeviceCoord)
        return -KsMaxDeviceCoord;
    double f = std::floor(v);
    // A tie goes up: −2.5 has floor −3 and difference 0.5, so ceil gives −2.
    return static_cast<int>(v - f < 0.5 ? f : std::ceil(v));
}

int KsMulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // The product of two ints is at most 2^62 in magnitude, so 64 bits hold it.
    std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t den = c;
    bool negative = (num < 0) != (den < 0);
    std::uint64_t n = num < 0 ? static_cast<std::uint64_t>(-num) : static_cast<std::uint64_t>(num);
    std::uint64_t d = den < 0 ? static_cast<std::uint64_t>(-den) : static_cast<std::uint64_t>(den);
    std::uint64_t q = (n + d / 2) / d;   // half away from zero on the magnitude
    if (!negative)
        return q > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(q);
    // INT_MIN has a magnitude one above INT_MAX, so the negative limit is one higher.
    return q > static_cast<std::uint64_t>(INT_MAX) + 1 ? INT_MIN
                                                       : static_cast<int>(-static_cast<std::int64_t>(q));
}

namespace {
// Reads at most two digits; false when more follow.
bool skipSmallNumber(const char*& p)
{
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        ++p;
        if (++digits > 2)
            return false;
    }
    return true;
}
}

bool KsIsValueFormat(const char* format)
{
    if (!format)
        return false;
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        if (!skipSmallNumber(p))
            return false;
        if (*p == '.') {
            ++p;
            if (!skipSmallNumber(p))
                return false;
        }
        if (*p == 'l')
            ++p;
        // strchr also finds the terminating zero, so the end of the text is tested first; a lone
        // '%' at the end fails here.
        if (!*p || !std::strchr("fFeEgGaA", *p))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

std::string KsFormatValue(const char* format, double value)
{
    const char* use = KsIsValueFormat(format) ? format : "%.0f";
    char small[64];
    int n = std::snprintf(small, sizeof small, use, value);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    // The extra character holds the zero that snprintf writes; resize then drops it.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), use, value);
    text.resize(static_cast<std::size_t>(n));
    return text;
}
