#include "DeviceModel.h"

#include <algorithm>

#include "progbox/proto/Prog_un.h"

namespace sfk::sim {

std::time_t LocalTimeOf(const TClockTime& c) {
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TDeviceModel::TDeviceModel(TDeviceKind kind, std::vector<uint8_t> memory)
    : memory_(std::move(memory)), status_(DefaultStatus(kind)) {
    if (memory_.size() < DefaultMemorySize(kind))
        memory_.resize(DefaultMemorySize(kind), 0xFF); // erased memory
}

std::vector<uint8_t> TDeviceModel::DefaultStatus(TDeviceKind kind) {
    if (kind == TDeviceKind::Zvu) // ЗВУ-1 V1.0.3, EEPROM 512 bytes
        return {0x61, 0x03, 0x15, 0xFF, 0xFF, 0xFF, 0xFF};
    // СФК-3С V1.2.5, EEPROM 2 kB, model СФК-3.3С, alone in its cascade, one current board
    return {0x31, 0x25, 0x17, 0x06, 0x01, 0x01, 0x00, 0x11, 0x02};
}

TFrameBytes TDeviceModel::ClockFrame(uint8_t code, std::time_t now) const {
    TClockTime c = LocalClockAt(now + clockOffset_);
    auto data = ClockData(c);
    return MakeFrame(code, ClockParam(c), data);
}

TDeviceReply TDeviceModel::Handle(const TFrame& f, std::time_t now) {
    TDeviceReply r;
    size_t offset = size_t(f.Param()) * BlockSize;
    bool inMemory = offset + BlockSize <= memory_.size();
    switch (f.Code()) {
    case cmd::ReadBlock:
    case cmd::ZvuReadBlock:
        if (inMemory)
            r.frames.push_back(MakeFrame(
                f.Code(), f.Param(), std::span<const uint8_t>(memory_).subspan(offset, BlockSize)));
        break;
    case cmd::WriteBlock:
    case cmd::ZvuWriteBlock:
        if (inMemory && f.Length() == BlockSize + 2) {
            std::copy(f.Data().begin(), f.Data().end(), memory_.begin() + long(offset));
            r.memoryChanged = true;
            r.frames.push_back(
                MakeFrame(cmd::BlockWritten, f.Param(),
                          std::span<const uint8_t>(memory_).subspan(offset, BlockSize)));
        }
        break;
    case cmd::ReadClock:
        r.frames.push_back(ClockFrame(cmd::ReadClock, now));
        break;
    case cmd::SetClock:
        if (f.Length() == 8) {
            TClockTime c = ClockFromFrame(f);
            if (IsValidDate(c.year, c.month, c.day))
                clockOffset_ = int64_t(LocalTimeOf(c)) - int64_t(now);
            r.frames.push_back(ClockFrame(cmd::SetClock, now));
        }
        break;
    case cmd::Status:
        if (status_ && !status_->empty())
            r.frames.push_back(MakeFrame(cmd::Status, status_->front(),
                                         std::span<const uint8_t>(*status_).subspan(1)));
        else // the command is not supported: no field is reported
            r.frames.push_back(MakeFrame(cmd::Status, 0xFF));
        break;
    case cmd::EndSession:
        r.ready = false;
        r.sessionEnded = true;
        break;
    default:
        break; // connect and anything unknown: just ready
    }
    return r;
}

} // namespace sfk::sim
