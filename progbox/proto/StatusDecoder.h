#pragma once
// Decoding of the device's status reply into the lines the programmer shows.
#include <string>
#include <vector>

#include "progbox/proto/Frame.h"

namespace sfk {

struct TDeviceStatus {
    std::vector<std::string> lines;
    int deviceType = 0; // 1..6 when reported and known, else 0
};

TDeviceStatus DecodeStatus(const TFrame& frame);

// "СФК-3, AT89C(S)52" ... "ЗВУ-1, Atmega8" for types 1..6; empty otherwise.
std::string DeviceTypeName(int type);
constexpr bool IsControllerType(int type) {
    return type >= 1 && type <= 5;
}
constexpr int ZvuDeviceType = 6;

} // namespace sfk
