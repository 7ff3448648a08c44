#pragma once
// The messages with which file and image readers report what they refuse.
#include <string>

namespace sfk {

inline constexpr const char* UnknownErrorText = "Unknown error!";
inline constexpr const char* BadSignatureText = "неверная сигнатура.";
inline constexpr const char* DeviceOverflowText = "Размер данных превышает вместимость устройства!";

// "Данные повреждены (<part> CRC error)."
std::string CrcErrorText(const std::string& part);
// "Данные повреждены (<part>).": counts, offsets or references that lie outside the data or
// beyond what the device holds.
std::string DamagedDataText(const std::string& part);
std::string UnsupportedVersionText(int version);

} // namespace sfk
