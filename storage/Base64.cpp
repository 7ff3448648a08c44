#include "storage/Base64.h"

namespace sfk {

namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string EncodeBase64(std::span<const uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        const size_t n = std::min<size_t>(3, data.size() - i);
        uint32_t v = uint32_t(data[i]) << 16;
        if (n > 1)
            v |= uint32_t(data[i + 1]) << 8;
        if (n > 2)
            v |= data[i + 2];
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? Alphabet[(v >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

std::optional<TBytes> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    TBytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        size_t pad = 0;
        if (last)
            pad = (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=');
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int d = k >= 4 - pad ? 0 : ValueOf(text[i + k]);
            if (d < 0)
                return std::nullopt;
            v = v << 6 | uint32_t(d);
        }
        // Bits below the last whole byte must be zero, so each data has one text.
        if ((pad == 1 && (v & 0xFF)) || (pad == 2 && (v & 0xFFFF)))
            return std::nullopt;
        out.push_back(uint8_t(v >> 16));
        if (pad < 2)
            out.push_back(uint8_t(v >> 8));
        if (pad < 1)
            out.push_back(uint8_t(v));
    }
    return out;
}

} // namespace sfk
