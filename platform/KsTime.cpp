#include "KsTime.h"

#include <ctime>

KsTime::Local KsTime::ToLocal() const
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

KsTime KsTime::FromLocal(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return {static_cast<std::int64_t>(std::mktime(&tm))};
}

namespace {
std::int64_t (*g_clock)() = nullptr;
}

KsTime KsTime::Now()
{
    return {g_clock ? g_clock() : static_cast<std::int64_t>(std::time(nullptr))};
}

void KsTime::SetClock(std::int64_t (*clock)())
{
    g_clock = clock;
}
