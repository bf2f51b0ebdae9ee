#pragma once

#include <cstdint>

// A point in time as seconds since 1970-01-01 00:00 UTC; shown in the machine's local time.
struct KsTime {
    std::int64_t seconds = 0;

    struct Local {
        int year, month, day;       // month 1..12, day 1..31
        int hour, minute, second;
        int weekday;                // 0 Sunday .. 6 Saturday
    };
    Local ToLocal() const;
    static KsTime Now();
    // Replaces the clock of Now (tests stamp documents with a fixed time); null restores it.
    static void SetClock(std::int64_t (*clock)());
    static KsTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    friend bool operator==(KsTime a, KsTime b) { return a.seconds == b.seconds; }
    friend bool operator!=(KsTime a, KsTime b) { return a.seconds != b.seconds; }
};
