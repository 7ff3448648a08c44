#pragma once
// The simulator's single-threaded event loop on a tty: paced line, timers, faults, summary.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "DeviceModel.h"
#include "LineFaults.h"
#include "SimOptions.h"
#include "progbox/proto/Frame.h"

namespace sfk::sim {

struct TLineStats {
    uint64_t bytesIn = 0, bytesOut = 0, framesIn = 0, framesOut = 0;
    // From the end of the device's last byte to the first byte of the host's answer.
    int64_t turnarounds = 0, turnaroundNs = 0, maxTurnaroundNs = 0;
};

class TSimLoop {
public:
    TSimLoop(const TSimOptions& options, TDeviceModel& model);
    // Runs until SIGTERM/SIGINT or until the line closes. Returns the exit code.
    int Run();

private:
    using TNs = int64_t;
    static TNs Now();
    bool OpenLine();
    void ReadLine(TNs now);
    void ProcessReceived(TNs now);
    void RunTimers(TNs now);
    void FlushTx(TNs now);
    TNs NextWake(TNs now) const;
    void OnCommand(const TFrame& f, TNs now);
    void Execute(const TFrame& f, TNs now);
    void Enqueue(const TFrameBytes& frame, TNs now);
    void SaveMemory();
    void EndSession();
    double WireSeconds(uint64_t bytes) const;
    void PrintSummary() const;

    const TSimOptions& o_;
    TDeviceModel& model_;
    TLineFaults faults_;
    TFrameScanner scanner_{512};
    int fd_ = -1;
    TNs byteNs_;
    bool lineClosed_ = false;

    std::deque<std::pair<uint8_t, TNs>> rx_; // bytes and the time they have fully arrived
    TNs rxBusyUntil_ = 0;
    std::deque<uint8_t> tx_;
    TNs txNextDue_ = 0, txBusyUntil_ = 0;
    bool txBlocked_ = false;
    TNs txIdleSince_ = -1; // the line from the device fell quiet then, waiting for the host

    bool connected_ = false;
    TNs nextHello_ = 0;
    TNs lastActivity_ = 0;
    int readyRepeats_ = 0;
    std::optional<TFrameBytes> busyCommand_;
    TNs busyDue_ = 0;

    TLineStats total_, session_;
    int sessions_ = 0;
};

} // namespace sfk::sim
