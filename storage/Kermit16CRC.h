#pragma once
// CRC-16/KERMIT (reflected polynomial 1021h, initial value 0, no final XOR).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sfk {

uint16_t UpdateKermitCrc(uint16_t crc, const void* data, size_t size);
inline uint16_t KermitCrc(const void* data, size_t size) {
    return UpdateKermitCrc(0, data, size);
}

// The bytes of a file before its closing CRC (two bytes, low first), when that CRC is theirs;
// nothing when the file is shorter than the CRC or the CRC does not match.
std::optional<std::span<const uint8_t>> KermitCheckedBody(std::span<const uint8_t> file);

} // namespace sfk
