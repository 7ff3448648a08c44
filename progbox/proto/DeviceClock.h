#pragma once
// The device clock as carried by the clock frames: seconds in the parameter, then minute,
// hour, weekday (0 = Monday), day - 1, month - 1, year - 2000.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "progbox/proto/Frame.h"

namespace sfk {

struct TClockTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int weekday = 0; // 0 = Monday .. 6 = Sunday
};

// A moment as the host's local time.
TClockTime LocalClockAt(std::time_t moment);
// The host's local time now.
TClockTime LocalClockNow();
// Weekday of a calendar date, 0 = Monday.
int WeekdayOf(int year, int month, int day);
bool IsValidDate(int year, int month, int day);

// The parameter byte and the six data bytes of a clock frame.
uint8_t ClockParam(const TClockTime& t);
std::array<uint8_t, 6> ClockData(const TClockTime& t);
// Back from a frame's parameter and data.
TClockTime ClockFromFrame(const TFrame& frame);

// The status line for a clock reply: date and time, time only, or neither valid.
std::string DescribeClock(const TFrame& frame);
// "dd.MM.yyyy hh:mm:ss", the short date-time form the programmer shows.
std::string FormatDateTime(const TClockTime& t);

} // namespace sfk
