#include "KsColInfo.h"

#include "KsCLocale.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

KS_IMPLEMENT_DYNAMIC(CKsColInfo, KsObject)
KS_IMPLEMENT_DYNAMIC(CKsNumColInfo, CKsColInfo)
KS_IMPLEMENT_DYNAMIC(CKsByteColInfo, CKsNumColInfo)
KS_IMPLEMENT_DYNAMIC(CKsIntColInfo, CKsNumColInfo)
KS_IMPLEMENT_DYNAMIC(CKsLongColInfo, CKsNumColInfo)
KS_IMPLEMENT_DYNAMIC(CKsFloatColInfo, CKsNumColInfo)
KS_IMPLEMENT_DYNAMIC(CKsBoolColInfo, CKsColInfo)
KS_IMPLEMENT_DYNAMIC(CKsStringColInfo, CKsColInfo)
KS_IMPLEMENT_DYNAMIC(CKsPtrColInfo, CKsColInfo)

void CKsColInfo::SetUserLimitFlags(unsigned flags)
{
    m_nFlags = static_cast<std::uint16_t>((m_nFlags & ~KsField::userLimitBits) | (flags & KsField::userLimitBits));
}

// Without a declared default: the lower limit when it is above 0; else 0 when the upper limit
// allows it; else the lower limit (or, with one limit only, the limit nearest to 0).
template <class T>
T KsNumColInfo<T>::EffDefault() const
{
    if (HasDefault())
        return m_Default;
    bool lower = HasLowerLimit(), upper = HasUpperLimit();
    if (lower && upper) {
        if (EffLower() > T(0))
            return EffLower();
        return EffUpper() >= T(0) ? T(0) : EffLower();
    }
    if (lower)
        return EffLower() > T(0) ? EffLower() : T(0);
    if (upper)
        return EffUpper() < T(0) ? EffUpper() : T(0);
    return T(0);
}

// Limits are inclusive; the declared default is valid whatever the limits. Not-a-number is
// never a valid value.
template <class T>
bool KsNumColInfo<T>::IsValidValue(T value) const
{
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value))
            return false;
    }
    if (HasDefault() && value == m_Default)
        return true;
    if (HasLowerLimit() && value < EffLower())
        return false;
    if (HasUpperLimit() && value > EffUpper())
        return false;
    return true;
}

// "flags,default,user lower,user upper"; only the default and user-limit bits are taken.
// Values that a short text leaves out keep what they held.
template <class T>
bool KsNumColInfo<T>::ParseUserLimits(const std::string& text)
{
    if (text.empty())
        return false;
    unsigned flags = 0;
    int read = 0;
    // Settings are written and read with a decimal point, whatever the process locale.
    KsCLocaleScope c_numbers;
    if constexpr (std::is_floating_point_v<T>) {
        float v[3] = {m_Default, m_UserLower, m_UserUpper};
        read = std::sscanf(text.c_str(), "%u,%f,%f,%f", &flags, &v[0], &v[1], &v[2]);
        if (read >= 2) m_Default = v[0];
        if (read >= 3) m_UserLower = v[1];
        if (read >= 4) m_UserUpper = v[2];
    } else {
        long v[3] = {long(m_Default), long(m_UserLower), long(m_UserUpper)};
        read = std::sscanf(text.c_str(), "%u,%li,%li,%li", &flags, &v[0], &v[1], &v[2]);
        if (read >= 2) m_Default = static_cast<T>(v[0]);
        if (read >= 3) m_UserLower = static_cast<T>(v[1]);
        if (read >= 4) m_UserUpper = static_cast<T>(v[2]);
    }
    if (read < 1)
        return false;
    SetUserLimitFlags(flags);
    return true;
}

template <class T>
void KsNumColInfo<T>::FormatUserLimits(std::string& out) const
{
    char buffer[200];
    KsCLocaleScope c_numbers;
    if constexpr (std::is_floating_point_v<T>)
        std::snprintf(buffer, sizeof buffer, "%u,%f,%f,%f", unsigned(m_nFlags), double(m_Default),
                      double(m_UserLower), double(m_UserUpper));
    else
        std::snprintf(buffer, sizeof buffer, "%u,%li,%li,%li", unsigned(m_nFlags), long(m_Default),
                      long(m_UserLower), long(m_UserUpper));
    out = buffer;
}

template class KsNumColInfo<std::uint8_t>;
template class KsNumColInfo<std::int32_t>;
template class KsNumColInfo<float>;

// "flags,default text"; the text ends at the first white space when read back.
bool CKsStringColInfo::ParseUserLimits(const std::string& text)
{
    if (text.empty())
        return false;
    unsigned flags = 0;
    char word[256] = "";
    int read = std::sscanf(text.c_str(), "%u,%255s", &flags, word);
    if (read < 1)
        return false;
    SetUserLimitFlags(flags);
    if (read >= 2)
        m_strFormat = word;
    return true;
}

void CKsStringColInfo::FormatUserLimits(std::string& out) const
{
    out = std::to_string(unsigned(m_nFlags)) + "," + m_strFormat;
}
