#pragma once
// An instant as the local calendar shows it, the zone's daylight saving
// included.
#include <cstdint>

struct CalendarFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0; // 0 = Sunday
};

// Seconds since 1 January 1970 UTC. Unlike _localtime64_s it sets no range of
// its own: any instant the C library breaks down, years before 1970
// included. False, the fields untouched, when it cannot.
bool localTimeFields(std::int64_t seconds, CalendarFields& fields);
