#include "progbox/proto/Frame.h"

#include <algorithm>
#include <cstring>

namespace sfk {

uint8_t FrameChecksum(std::span<const uint8_t> bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return static_cast<uint8_t>(sum & 0xFF);
}

TFrameBytes MakeFrame(uint8_t command, uint8_t param, std::span<const uint8_t> data) {
    TFrameBytes f;
    f.reserve(data.size() + FrameMinSize);
    f.push_back(FrameStart);
    f.push_back(static_cast<uint8_t>(data.size() + 2));
    f.push_back(command);
    f.push_back(param);
    f.insert(f.end(), data.begin(), data.end());
    f.push_back(FrameChecksum(f));
    return f;
}

TFrameScanner::TFrameScanner(size_t capacity) : buffer_(std::max(capacity, FrameMinSize)) {}

void TFrameScanner::Feed(std::span<const uint8_t> chunk, const THandler& onFrame) {
    while (!chunk.empty()) {
        size_t n = std::min(chunk.size(), buffer_.size() - count_);
        std::memcpy(buffer_.data() + count_, chunk.data(), n);
        count_ += n;
        chunk = chunk.subspan(n);
        Scan(onFrame);
    }
}

void TFrameScanner::DropFront(size_t n) {
    n = std::min(n, count_);
    std::memmove(buffer_.data(), buffer_.data() + n, count_ - n);
    count_ -= n;
}

void TFrameScanner::Scan(const THandler& onFrame) {
    size_t i = 0;
    while (true) {
        while (i < count_ && buffer_[i] != FrameStart)
            ++i;
        if (count_ - i < FrameMinSize) {
            DropFront(i); // wait for more bytes
            return;
        }
        size_t len = buffer_[i + 1];
        size_t total = len + 3;
        if (len < 2 || total > buffer_.size()) {
            ++i; // no frame can start here
            continue;
        }
        if (i + total > count_) {
            DropFront(i); // the frame is not complete yet
            return;
        }
        std::span<const uint8_t> candidate(buffer_.data() + i, total);
        if (FrameChecksum(candidate.first(total - 1)) != candidate[total - 1]) {
            ++i;
            continue;
        }
        TFrame frame(candidate);
        DropFront(i + total);
        onFrame(frame); // may clear the buffer
        i = 0;
    }
}

} // namespace sfk
