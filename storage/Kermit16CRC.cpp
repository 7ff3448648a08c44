#include "storage/Kermit16CRC.h"

#include <array>

namespace sfk {
namespace {
constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t c = static_cast<uint16_t>(i);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? static_cast<uint16_t>((c >> 1) ^ 0x8408) : static_cast<uint16_t>(c >> 1);
        t[i] = c;
    }
    return t;
}
constexpr auto kTable = MakeTable();
} // namespace

uint16_t UpdateKermitCrc(uint16_t crc, const void* data, size_t size) {
    auto p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ kTable[(crc ^ p[i]) & 0xFF]);
    return crc;
}

std::optional<std::span<const uint8_t>> KermitCheckedBody(std::span<const uint8_t> file) {
    if (file.size() < 2)
        return std::nullopt;
    const auto body = file.first(file.size() - 2);
    const uint16_t stored = static_cast<uint16_t>(file[file.size() - 2] | file.back() << 8);
    if (KermitCrc(body.data(), body.size()) != stored)
        return std::nullopt;
    return body;
}

} // namespace sfk
