#pragma once
// The host side of the serial link as a state machine without I/O: it takes received bytes,
// time-outs and the user's answers, and tells its host what to send and what to show.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "progbox/proto/DeviceClock.h"
#include "progbox/proto/Frame.h"

namespace sfk {

// Session states; the numbers are those the dialog keeps.
enum class TProgState : uint8_t {
    Idle = 0,
    StatusOnly = 1,
    Read = 2,
    Write = 3,
    ReadClock = 4,
    SetClock = 5,
    Finishing = 6,
    Creating = 7,
    Verify = 8,
};

// Command codes of the host and the device.
namespace cmd {
inline constexpr uint8_t Hello = 0x00;
inline constexpr uint8_t Connect = 0x80; // host; from the device: ready
inline constexpr uint8_t ReadBlock = 0x81;
inline constexpr uint8_t WriteBlock = 0x82;
inline constexpr uint8_t BlockWritten = 0x83;
inline constexpr uint8_t Busy = 0x84;
inline constexpr uint8_t ZvuReadBlock = 0x85;
inline constexpr uint8_t ZvuWriteBlock = 0x86;
inline constexpr uint8_t ReadClock = 0x87;
inline constexpr uint8_t SetClock = 0x88;
inline constexpr uint8_t Status = 0x8B;
inline constexpr uint8_t EndSession = 0x8F;
} // namespace cmd

constexpr int BlockSize = 16;
constexpr int ControllerBlocks = 128;
constexpr int ZvuBlocks = 32;
constexpr int MaxErrorsPerBlock = 3;
constexpr int SessionCloseDelayMs = 2000;

// What the state machine asks of the side that owns the port, the timer and the window.
class TProgHost {
public:
    virtual ~TProgHost() = default;
    virtual void SendFrame(const TFrameBytes& frame) = 0;
    virtual void ShowStatus(const std::string& text) = 0; // the one-line status
    virtual void ClearInfo() = 0;                         // the status memo
    virtual void AddInfo(const std::string& line) = 0;
    virtual void ShowProgress(int position, int maximum) = 0;
    virtual void RestartTimeOut() = 0;
    virtual void StopTimeOut() = 0;
    // A yes/no question; the answer comes back through TProgUn::Answer.
    virtual void AskQuestion(const std::string& text) = 0;
    // A read or a verified write has completed.
    virtual void OperationSucceeded() = 0;
    // The session is over: close the port after the delay and let the user start again.
    virtual void SessionEnded(int closeDelayMs) = 0;
    virtual TClockTime LocalTime() { return LocalClockNow(); }
};

class TProgUn {
public:
    explicit TProgUn(TProgHost& host) : host_(host) {}

    // ZVU mode selects the ZVU block commands and the device-kind questions.
    void SetZvuMode(bool zvu) { zvu_ = zvu; }
    bool ZvuMode() const { return zvu_; }
    void SetAutoGetStatus(bool on) { autoGetStatus_ = on; }
    int BlockLimit() const { return zvu_ ? ZvuBlocks : ControllerBlocks; }

    // Blocks that hold an image of the given length, or -1 when it does not fit the device.
    static int BlocksFor(int64_t length, int blockLimit);
    // The image to write, zero-padded to whole blocks; returns the block count or -1.
    int SetImage(std::span<const uint8_t> image);
    // Reads cover the whole memory of the device kind.
    void SetReadBlocks() { SetBlockCount(BlockLimit()); }
    void SetBlockCount(int n);
    int BlockCount() const { return blocks_; }

    // The start procedure up to opening the port. False for an invalid request.
    bool Begin(TProgState op);
    // The port is open: the exchange starts from block 0 and the time-out runs.
    void PortOpened();
    // The stop procedure's part: idle, time-out off, nothing pending.
    void Stop();

    void Feed(std::span<const uint8_t> bytes);
    void TimeOut();
    void Answer(bool yes);

    TProgState State() const { return state_; }
    bool Running() const { return state_ != TProgState::Idle && state_ != TProgState::Creating; }
    int DeviceType() const { return deviceType_; }
    // The blocks of the last complete read.
    const std::vector<uint8_t>& ReadData() const { return readData_; }
    const std::vector<uint8_t>& Image() const { return image_; }

private:
    void HandleFrame(const TFrame& f);
    void RunDeferred();
    void OnReady();
    void OnStatus(const TFrame& f);
    void OnBlockData(const TFrame& f);
    void OnBlockWritten(const TFrame& f);
    void OnClock(const TFrame& f);
    void CheckDeviceKind();
    void Send(uint8_t command, uint8_t param, std::span<const uint8_t> data = {});
    void SendBlockCommand();
    void Finish(const std::string& text);
    bool BlockReply(const TFrame& f) const;
    std::span<const uint8_t> ImageBlock(int block) const;
    bool CountError(); // true when the block has failed for good

    TProgHost& host_;
    TFrameScanner scanner_;
    TProgState state_ = TProgState::Creating;
    bool zvu_ = false;
    bool autoGetStatus_ = true;
    bool statusPending_ = false;
    bool awaitingAnswer_ = false;
    bool helloSeen_ = false; // acted on once the received bytes are scanned
    bool readySeen_ = false;
    int blocks_ = ControllerBlocks;
    int block_ = 0;
    int errors_ = 0;
    int deviceType_ = 0;
    std::vector<uint8_t> image_;
    std::vector<uint8_t> readData_;
    std::vector<uint8_t> reading_;
};

} // namespace sfk
