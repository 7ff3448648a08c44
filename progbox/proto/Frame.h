#pragma once
// Frames of the serial link: D3h, L, command, parameter, L-2 data bytes, additive checksum.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace sfk {

using TFrameBytes = std::vector<uint8_t>;

constexpr uint8_t FrameStart = 0xD3;
constexpr size_t FrameMinSize = 5; // start, L = 2, command, parameter, checksum

// Sum of the bytes modulo 256.
uint8_t FrameChecksum(std::span<const uint8_t> bytes);

// A whole frame: command, parameter and data.
TFrameBytes MakeFrame(uint8_t command, uint8_t param, std::span<const uint8_t> data = {});

// A received frame whose checksum was good. Offsets are those of the frame layout.
class TFrame {
public:
    explicit TFrame(std::span<const uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}
    uint8_t Length() const { return bytes_[1]; } // L
    uint8_t Code() const { return bytes_[2]; }
    uint8_t Param() const { return bytes_[3]; }
    // Bytes 4 .. 1+L: the data after the parameter.
    std::span<const uint8_t> Data() const {
        return std::span<const uint8_t>(bytes_).subspan(4, Length() - 2u);
    }
    // The byte at a frame offset when it lies inside L (offsets 2 .. 1+L), else nothing.
    std::optional<uint8_t> At(size_t offset) const {
        if (offset < 2 || offset > 1u + Length())
            return std::nullopt;
        return bytes_[offset];
    }
    const TFrameBytes& Bytes() const { return bytes_; }

private:
    TFrameBytes bytes_;
};

// The receive buffer and its scan. Bytes are taken in as far as the buffer has room; each good
// frame is removed and handed on, and the bytes behind it stay to be scanned too. Garbage in
// front of the first possible frame start is dropped, so the buffer never stays full.
class TFrameScanner {
public:
    static constexpr size_t DefaultCapacity = 151;
    using THandler = std::function<void(const TFrame&)>;

    explicit TFrameScanner(size_t capacity = DefaultCapacity);
    void Feed(std::span<const uint8_t> chunk, const THandler& onFrame);
    void Clear() { count_ = 0; }
    size_t Count() const { return count_; }
    size_t Capacity() const { return buffer_.size(); }

private:
    void Scan(const THandler& onFrame);
    void DropFront(size_t n);

    std::vector<uint8_t> buffer_;
    size_t count_ = 0;
};

} // namespace sfk
