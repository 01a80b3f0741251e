#pragma once

#include <chrono>

// A calendar date and time of day with milliseconds, as the formatting helpers take it.
struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static CalendarTime Local(std::chrono::system_clock::time_point when);
    static CalendarTime Utc(std::chrono::system_clock::time_point when);
    static CalendarTime Now() { return Local(std::chrono::system_clock::now()); }
};
