#pragma once
// What the device does with a command: its memory, status bytes and clock. No I/O here.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "progbox/proto/DeviceClock.h"
#include "progbox/proto/Frame.h"

namespace sfk::sim {

// The moment a broken-down host local time stands for; -1 when it has none.
std::time_t LocalTimeOf(const TClockTime& clock);

enum class TDeviceKind { Controller, Zvu };

struct TDeviceReply {
    std::vector<TFrameBytes> frames; // the answer, if any
    bool ready = true;               // a ready frame follows
    bool memoryChanged = false;
    bool sessionEnded = false;
};

class TDeviceModel {
public:
    TDeviceModel(TDeviceKind kind, std::vector<uint8_t> memory);

    // Status bytes from frame offset 3 on; nothing means the device reports no fields.
    void SetStatus(std::optional<std::vector<uint8_t>> status) { status_ = std::move(status); }
    // Seconds the device clock runs ahead of the host's local time.
    void SetClockOffset(int64_t seconds) { clockOffset_ = seconds; }

    TDeviceReply Handle(const TFrame& command, std::time_t now);
    const std::vector<uint8_t>& Memory() const { return memory_; }

    static size_t DefaultMemorySize(TDeviceKind kind) {
        return kind == TDeviceKind::Zvu ? 512 : 2048;
    }
    static std::vector<uint8_t> DefaultStatus(TDeviceKind kind);

private:
    TFrameBytes ClockFrame(uint8_t code, std::time_t now) const;

    std::vector<uint8_t> memory_;
    std::optional<std::vector<uint8_t>> status_;
    int64_t clockOffset_ = 0;
};

} // namespace sfk::sim
