#pragma once
// Shared enumerations, option bits and name tables of a controller project.
#include <array>
#include <cstdint>
#include <string>

namespace sfk {

enum class TSignalState : uint8_t {
    Green = 0,
    ExtraGreen = 1,
    GreenBlink = 2,
    Yellow = 3,
    AdvanceRed = 4,
    Red = 5,
    ExtraRed = 6,
    RedYellow = 7,
    AdvanceGreen = 8,
    AllRed = 9,
    YellowFlash = 10,
    Off = 11,
};
constexpr int SignalStateCount = 12;

enum class TLampKind : uint8_t {
    Red = 0,
    Yellow = 1,
    Green = 2,
    TramLeft = 3,
    TramMiddle = 4,
    TramRight = 5,
    TramBottom = 6,
};
constexpr int LampKindCount = 7;

enum class TTrendKind : uint8_t {
    Transport = 0,
    Pedestrian = 1,
    PedestrianGB = 2,
    Arrow = 3,
    TramLeft = 4,
    TramMiddle = 5,
    TramRight = 6,
    TramStop = 7,
    Call = 8,
    ArrowGB = 9,
};
constexpr int TrendKindCount = 10;

// Bits of ProjectOptions.
enum TProjectOption : int {
    poUseRedBlink = 0,
    poQuickStart = 1,
    poQuickCall = 2,
    poCalcTProm = 3,
    poSeasonTimeOff = 4,
    poOffFilterASSUD = 5,
    poSaveBittDU = 6,
    poASUDDSystem = 7,
    poSpecPhases = 8,
};
constexpr int ProjectOptionCount = 9;

// Sets of small enumerations as bit masks (bit n = value n).
using TLampSet = uint8_t;
using TStateSet = uint16_t;
using TOptionSet = uint16_t;

constexpr bool InSet(uint32_t set, int bit) {
    return (set >> bit) & 1u;
}
constexpr uint32_t Bit(int n) {
    return 1u << n;
}
constexpr int StateIndex(TSignalState s) {
    return static_cast<int>(s);
}
constexpr int LampIndex(TLampKind l) {
    return static_cast<int>(l);
}
constexpr int KindIndex(TTrendKind k) {
    return static_cast<int>(k);
}

// Per kind: the lamps a group of that kind has, and the states a direction may take.
constexpr std::array<TLampSet, TrendKindCount> KindLamps = {0x07, 0x05, 0x05, 0x04, 0x48,
                                                            0x50, 0x60, 0x38, 0x06, 0x04};
constexpr std::array<TStateSet, TrendKindCount> KindStates = {
    0x0FFF, 0x0B77, 0x0B77, 0x0977, 0x0973, 0x0973, 0x0973, 0x0B73, 0x0973, 0x0977};
// Whether the user may open or close a direction of the kind in a work or special phase
// (and delete it), and whether it is listed as a direction of its own.
constexpr std::array<bool, TrendKindCount> KindEditable = {true, true, true,  true,  true,
                                                           true, true, false, false, true};
constexpr std::array<bool, TrendKindCount> KindListed = {true, true, true,  true, true,
                                                         true, true, false, true, true};

// Lamps lit and lamps blinking, per kind and signal state.
extern const std::array<std::array<TLampSet, SignalStateCount>, TrendKindCount> LitLamps;
extern const std::array<std::array<TLampSet, SignalStateCount>, TrendKindCount> BlinkLamps;

constexpr TLampSet LampsOf(TTrendKind k) {
    return KindLamps[KindIndex(k)];
}
constexpr bool StateAllowed(TTrendKind k, TSignalState s) {
    return InSet(KindStates[KindIndex(k)], StateIndex(s));
}
inline TLampSet LitLampsOf(TTrendKind k, TSignalState s) {
    return LitLamps[KindIndex(k)][StateIndex(s)];
}
inline TLampSet BlinkLampsOf(TTrendKind k, TSignalState s) {
    return BlinkLamps[KindIndex(k)][StateIndex(s)];
}

// Name tables (UTF-8).
extern const std::array<const char*, SignalStateCount> SignalStateNames;
extern const std::array<const char*, LampKindCount> LampLetters;
extern const std::array<const char*, TrendKindCount> TrendKindShortNames;
extern const std::array<const char*, 7> WeekDayShortNames; // Monday first

namespace names {
inline constexpr const char* GroupTransport = "Транспортное";
inline constexpr const char* GroupPedestrian = "Пешеходное";
inline constexpr const char* GroupPedestrianGB = "Пешеходное ЗМ";
inline constexpr const char* GroupArrow = "Стрелка";
inline constexpr const char* GroupArrowGB = "Стрелка ЗМ";
inline constexpr const char* GroupTram = "Трамвай";
inline constexpr const char* GroupCall = "ТВП";
inline constexpr const char* TitleController = "Конфигуратор контроллеров СФК";
inline constexpr const char* TitleCheeper = "Конфигуратор ЗВУ";
inline constexpr const char* PhasePrefix = "Ф";
inline constexpr const char* StepCaption = ">>";
inline constexpr const char* None = "[Нет]";
inline constexpr const char* DefaultProject = "Новый перекресток";
inline constexpr const char* DefaultCycle = "Новый цикл";
inline constexpr const char* DefaultDayPlan = "Новый суточный план";
inline constexpr const char* DefaultWeekPlan = "Новый недельный план";
inline constexpr const char* DefaultYearPlan = "";
inline constexpr const char* YellowFlashCycle = "ЖМ";
inline constexpr const char* LightsOffCycle = "ОС";
} // namespace names

// Settings defaults and limits of a controller project.
constexpr int DefaultAllRedTime = 3;
constexpr int MaxProjectNameLength = 40;

} // namespace sfk
