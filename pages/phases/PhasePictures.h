#pragma once
// How a direction's signal state in a step is shown: which of the seven phase pictures, and
// the words of its tool tip.
#include <QString>

#include "model/PhaseList.h"

namespace sfk {

// The phase pictures, in the order of the phase picture list.
enum class TPhasePicture {
    None = -1,
    Green = 0,
    GreenBlink = 1,
    Yellow = 2,
    Red = 3,
    RedYellow = 4,
    Closing = 5,
    Opening = 6,
};
constexpr int PhasePictureCount = 7;

// A step's state (detailed mode) or code (collapsed mode) as a picture.
TPhasePicture PhasePictureOf(int stateOrCode, TStepMode mode);
// "зелёный мигающий", "закрывается", ...
QString StateWords(int stateOrCode, TStepMode mode);

} // namespace sfk
