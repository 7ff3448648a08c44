#pragma once
// The columns of the directions grid: caption, kind, seven lamp outputs, two control flags,
// five main times and (with calculated intermediate steps) five calculated times.
#include "model/SFKTypes.h"

namespace sfk::trendcols {

constexpr int Caption = 0;
constexpr int Kind = 1;
constexpr int FirstLamp = 2; // lamp = column - 2
constexpr int LastLamp = 8;
constexpr int RedControl = 9;
constexpr int GreenControl = 10;
constexpr int FirstTime = 11; // 11..15 main times, 16..20 calculated times
constexpr int FirstCalcTime = 16;
constexpr int Count = 16;
constexpr int CountWithCalc = 21;

inline bool IsLamp(int column) {
    return column >= FirstLamp && column <= LastLamp;
}
inline TLampKind LampOf(int column) {
    return TLampKind(column - FirstLamp);
}
inline bool IsControl(int column) {
    return column == RedControl || column == GreenControl;
}
inline bool IsTime(int column) {
    return column >= FirstTime && column < CountWithCalc;
}
inline bool IsCalcTime(int column) {
    return column >= FirstCalcTime && column < CountWithCalc;
}
// The states 2, 3, 4, 7, 8 in the five time columns of each block.
inline TSignalState StateOf(int column) {
    static constexpr TSignalState states[] = {TSignalState::GreenBlink, TSignalState::Yellow,
                                              TSignalState::AdvanceRed, TSignalState::RedYellow,
                                              TSignalState::AdvanceGreen};
    return states[(column - FirstTime) % 5];
}
// States 2..4 close a direction, 7 and 8 open it.
inline bool IsClosingState(TSignalState s) {
    return StateIndex(s) <= 4;
}

} // namespace sfk::trendcols
