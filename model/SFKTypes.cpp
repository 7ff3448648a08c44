#include "model/SFKTypes.h"

namespace sfk {
namespace {
constexpr TLampSet R = 1 << 0, Y = 1 << 1, G = 1 << 2, L = 1 << 3, M = 1 << 4, P = 1 << 5,
                   N = 1 << 6;
} // namespace

// Columns are the signal states 0..11.
const std::array<std::array<TLampSet, SignalStateCount>, TrendKindCount> LitLamps = {{
    {G, G, G, Y, R, R, R, R | Y, G, R, Y, 0},                             // Transport
    {G, G, G, 0, R, R, R, 0, G, R, 0, 0},                                 // Pedestrian
    {G, G, G, 0, R, R, R, 0, G, R, 0, 0},                                 // PedestrianGB
    {G, G, G, 0, 0, 0, 0, 0, G, 0, 0, 0},                                 // Arrow
    {L | N, L | N, 0, 0, 0, 0, 0, 0, L | N, 0, 0, 0},                     // TramLeft
    {M | N, M | N, 0, 0, 0, 0, 0, 0, M | N, 0, 0, 0},                     // TramMiddle
    {P | N, P | N, 0, 0, 0, 0, 0, 0, P | N, 0, 0, 0},                     // TramRight
    {L | M | P, L | M | P, 0, 0, 0, 0, 0, 0, L | M | P, L | M | P, 0, 0}, // TramStop
    {G, G, G, Y, 0, 0, 0, 0, 0, 0, 0, 0},                                 // Call
    {G, G, G, 0, 0, 0, 0, 0, G, 0, 0, 0},                                 // ArrowGB
}};

const std::array<std::array<TLampSet, SignalStateCount>, TrendKindCount> BlinkLamps = {{
    {0, 0, G, 0, 0, 0, 0, 0, 0, 0, Y, 0}, // Transport
    {0, 0, G, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // Pedestrian
    {G, G, G, 0, 0, 0, 0, 0, G, 0, 0, 0}, // PedestrianGB
    {0, 0, G, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // Arrow
    {},                                   // TramLeft
    {},                                   // TramMiddle
    {},                                   // TramRight
    {},                                   // TramStop
    {},                                   // Call
    {G, G, G, 0, 0, 0, 0, 0, G, 0, 0, 0}, // ArrowGB
}};

const std::array<const char*, SignalStateCount> SignalStateNames = {"Зеленый",
                                                                    "Доп. зеленый",
                                                                    "Зеленый мигающий",
                                                                    "Желтый",
                                                                    "Опережающий красный",
                                                                    "Красный",
                                                                    "Доп. красный",
                                                                    "Красный с желтым",
                                                                    "Опережающий зеленый",
                                                                    "Все красные",
                                                                    "ЖМ",
                                                                    "ОС"};

const std::array<const char*, LampKindCount> LampLetters = {"к", "ж", "з", "л", "в", "п", "н"};

// TramLeft's short name begins with the Latin capital T.
const std::array<const char*, TrendKindCount> TrendKindShortNames = {"Т",  "П",  "Пм", "С",   "Tл",
                                                                     "Тв", "Тп", "",   "ТВП", "См"};

const std::array<const char*, 7> WeekDayShortNames = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};

} // namespace sfk
