#include "progbox/proto/DeviceClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace sfk {
namespace {

constexpr const char* WeekdayNames[7] = {"Понедельник", "Вторник", "Среда",      "Четверг",
                                         "Пятница",     "Суббота", "Воскресенье"};

std::string WeekdayText(int weekday) {
    if (weekday >= 0 && weekday <= 6)
        return WeekdayNames[weekday];
    return "(д.н. передан неверно)";
}

bool IsValidTime(int h, int m, int s) {
    return h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60;
}

std::string FormatTime(const TClockTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

} // namespace

bool IsValidDate(int year, int month, int day) {
    using namespace std::chrono;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    return year_month_day(std::chrono::year(year), std::chrono::month(unsigned(month)),
                          std::chrono::day(unsigned(day)))
        .ok();
}

int WeekdayOf(int year, int month, int day) {
    using namespace std::chrono;
    weekday wd{sys_days(year_month_day(std::chrono::year(year), std::chrono::month(unsigned(month)),
                                       std::chrono::day(unsigned(day))))};
    return static_cast<int>((wd.c_encoding() + 6) % 7); // Sunday is 0 in C encoding
}

TClockTime LocalClockAt(std::time_t moment) {
    std::tm tm{};
    localtime_r(&moment, &tm);
    TClockTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = (tm.tm_wday + 6) % 7;
    return t;
}

TClockTime LocalClockNow() {
    return LocalClockAt(std::time(nullptr));
}

uint8_t ClockParam(const TClockTime& t) {
    return static_cast<uint8_t>(t.second);
}

std::array<uint8_t, 6> ClockData(const TClockTime& t) {
    return {static_cast<uint8_t>(t.minute),    static_cast<uint8_t>(t.hour),
            static_cast<uint8_t>(t.weekday),   static_cast<uint8_t>(t.day - 1),
            static_cast<uint8_t>(t.month - 1), static_cast<uint8_t>(t.year - 2000)};
}

TClockTime ClockFromFrame(const TFrame& frame) {
    // A missing byte reads as FFh, which no field accepts.
    auto at = [&](size_t offset) { return static_cast<int>(frame.At(offset).value_or(0xFF)); };
    TClockTime t;
    t.second = at(3);
    t.minute = at(4);
    t.hour = at(5);
    t.weekday = at(6);
    t.day = at(7) + 1;
    t.month = at(8) + 1;
    t.year = 2000 + at(9);
    return t;
}

std::string FormatDateTime(const TClockTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d ", t.day, t.month, t.year);
    return buf + FormatTime(t);
}

std::string DescribeClock(const TFrame& frame) {
    TClockTime t = ClockFromFrame(frame);
    std::string weekday = WeekdayText(t.weekday);
    bool timeOk = IsValidTime(t.hour, t.minute, t.second);
    if (timeOk && IsValidDate(t.year, t.month, t.day))
        return "Дата и время устройства: " + FormatDateTime(t) + " " + weekday;
    if (timeOk)
        return "Дата передана неверно! Время устройства: " + FormatTime(t) + " " + weekday;
    return "Дата и время переданы неверно!";
}

} // namespace sfk
