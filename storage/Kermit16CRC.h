#pragma once
// CRC-16/KERMIT (reflected polynomial 1021h, initial value 0, no final XOR).
#include <cstddef>
#include <cstdint>

namespace sfk {

uint16_t UpdateKermitCrc(uint16_t crc, const void* data, size_t size);
inline uint16_t KermitCrc(const void* data, size_t size) {
    return UpdateKermitCrc(0, data, size);
}

} // namespace sfk
