#pragma once
// The names the JSON form of a project uses for the model's enumerations, and the texts of
// times of day and plan dates.
#include <array>
#include <optional>
#include <string>

#include "model/SFKTypes.h"

namespace sfk::jsonnames {

inline constexpr const char* ProjectFormat = "sfk-project";
inline constexpr const char* CheeperFormat = "zvu-project";
inline constexpr int FormatVersion = 1;

inline constexpr std::array<const char*, SignalStateCount> States = {
    "Green",    "ExtraGreen", "GreenBlink",   "Yellow", "AdvanceRed",  "Red",
    "ExtraRed", "RedYellow",  "AdvanceGreen", "AllRed", "YellowFlash", "Off"};
inline constexpr std::array<const char*, LampKindCount> Lamps = {
    "Red", "Yellow", "Green", "TramLeft", "TramMiddle", "TramRight", "TramBottom"};
inline constexpr std::array<const char*, ProjectOptionCount> Options = {
    "UseRedBlink",    "QuickStart", "QuickCall",   "CalcTProm", "SeasonTimeOff",
    "OffFilterASSUD", "SaveBittDU", "ASUDDSystem", "SpecPhases"};

// A group's kind is the kind of its first direction; the tram kinds all name the tram group.
std::string GroupKindName(TTrendKind firstKind);
std::optional<TTrendKind> GroupKindOf(const std::string& name);

// Index of name in a table, or -1.
template <size_t N> int IndexOf(const std::array<const char*, N>& table, const std::string& name) {
    for (size_t i = 0; i < N; ++i)
        if (name == table[i])
            return static_cast<int>(i);
    return -1;
}

// "hh:mm" for a minute of the day (0..1439).
std::string MinuteText(int minute);
// The minute of an "hh:mm" text, or nothing.
std::optional<int> ParseMinute(const std::string& text);

} // namespace sfk::jsonnames
