#include "progbox/proto/Prog_un.h"

#include <algorithm>

#include "progbox/proto/ProgTexts.h"
#include "progbox/proto/StatusDecoder.h"

namespace sfk {
namespace {

std::string WithName(const char* text, const std::string& name) {
    std::string s = text;
    if (auto pos = s.find("%s"); pos != std::string::npos)
        s.replace(pos, 2, name);
    return s;
}

} // namespace

int TProgUn::BlocksFor(int64_t length, int blockLimit) {
    if (length <= 0)
        return 0;
    if (length > int64_t(blockLimit) * BlockSize)
        return -1;
    return static_cast<int>(length / BlockSize + (length % BlockSize ? 1 : 0));
}

int TProgUn::SetImage(std::span<const uint8_t> image) {
    int n = BlocksFor(static_cast<int64_t>(image.size()), BlockLimit());
    image_.assign(static_cast<size_t>(std::max(n, 0)) * BlockSize, 0);
    if (n > 0)
        std::copy(image.begin(), image.end(), image_.begin());
    blocks_ = std::max(n, 0);
    return n;
}

void TProgUn::SetBlockCount(int n) {
    blocks_ = std::clamp(n, 0, 256);
}

bool TProgUn::Begin(TProgState op) {
    const char* opText = nullptr;
    switch (op) {
    case TProgState::StatusOnly:
        opText = progtext::OpStatus;
        break;
    case TProgState::Read:
        opText = progtext::OpRead;
        break;
    case TProgState::Write:
        opText = progtext::OpWrite;
        break;
    case TProgState::ReadClock:
        opText = progtext::OpReadClock;
        break;
    case TProgState::SetClock:
        opText = progtext::OpSetClock;
        break;
    default:
        host_.ShowStatus(progtext::InvalidRequest);
        Stop();
        return false;
    }
    state_ = op;
    awaitingAnswer_ = helloSeen_ = readySeen_ = false;
    deviceType_ = 0;
    // A write always checks what it is writing into.
    statusPending_ = (autoGetStatus_ || op == TProgState::Write) && op != TProgState::StatusOnly;
    if (statusPending_)
        opText = progtext::OpStatus;
    host_.ShowStatus(std::string(progtext::Connecting) + " (" + opText + ")");
    return true;
}

void TProgUn::PortOpened() {
    block_ = 0;
    errors_ = 0;
    scanner_.Clear();
    reading_.assign(static_cast<size_t>(blocks_) * BlockSize, 0);
    host_.ShowProgress(0, blocks_);
    host_.RestartTimeOut();
}

void TProgUn::Stop() {
    state_ = TProgState::Idle;
    statusPending_ = awaitingAnswer_ = helloSeen_ = readySeen_ = false;
    host_.StopTimeOut();
}

void TProgUn::Feed(std::span<const uint8_t> bytes) {
    scanner_.Feed(bytes, [this](const TFrame& f) { HandleFrame(f); });
    RunDeferred();
}

void TProgUn::HandleFrame(const TFrame& f) {
    if (!Running())
        return; // an idle session answers nothing
    if (awaitingAnswer_) {
        // Only remember that the device is waiting; act once the user has answered.
        helloSeen_ |= f.Code() == cmd::Hello;
        readySeen_ |= f.Code() == cmd::Connect;
        return;
    }
    host_.RestartTimeOut();
    switch (f.Code()) {
    case cmd::Hello:
        helloSeen_ = true;
        break;
    case cmd::Connect:
        readySeen_ = true;
        break;
    case cmd::Status:
        OnStatus(f);
        break;
    case cmd::ReadBlock:
    case cmd::ZvuReadBlock:
        OnBlockData(f);
        break;
    case cmd::BlockWritten:
        OnBlockWritten(f);
        break;
    case cmd::ReadClock:
    case cmd::SetClock:
        OnClock(f);
        break;
    default:
        break; // busy and anything else: wait for the next ready frame
    }
}

// Hello and ready frames are answered once per batch of received bytes, after the replies
// in front of them, so that a backlog of repeated ready frames sends one command, not many.
void TProgUn::RunDeferred() {
    if (!Running()) {
        helloSeen_ = readySeen_ = false;
        return;
    }
    if (awaitingAnswer_)
        return;
    if (helloSeen_) {
        helloSeen_ = readySeen_ = false;
        Send(cmd::Connect, 0);
        if (block_ == 0) {
            host_.ShowProgress(0, blocks_);
            // Once the outcome is known it stays on the status line.
            if (state_ != TProgState::Finishing)
                host_.ShowStatus(progtext::Connected);
        }
    } else if (readySeen_) {
        readySeen_ = false;
        OnReady();
    }
}

void TProgUn::OnReady() {
    // A pending status request goes first, whatever the operation.
    bool status = statusPending_ || state_ == TProgState::StatusOnly;
    if (status && state_ != TProgState::Finishing) {
        host_.ShowStatus(progtext::ReadingStatus);
        host_.ClearInfo();
        Send(cmd::Status, 0);
        return;
    }
    switch (state_) {
    case TProgState::Read:
    case TProgState::Verify:
    case TProgState::Write:
        SendBlockCommand();
        break;
    case TProgState::ReadClock:
        host_.ShowStatus(progtext::ReadingClock);
        Send(cmd::ReadClock, 0);
        break;
    case TProgState::SetClock: {
        host_.ShowStatus(progtext::SettingClock);
        TClockTime t = host_.LocalTime();
        auto data = ClockData(t);
        Send(cmd::SetClock, ClockParam(t), data);
        break;
    }
    case TProgState::Finishing:
        Send(cmd::EndSession, 0);
        state_ = TProgState::Idle;
        statusPending_ = false;
        host_.StopTimeOut();
        host_.SessionEnded(SessionCloseDelayMs);
        break;
    default:
        break;
    }
}

void TProgUn::SendBlockCommand() {
    if (block_ >= blocks_) {
        Finish({}); // nothing (left) to transfer
        return;
    }
    uint8_t block = static_cast<uint8_t>(block_);
    if (state_ == TProgState::Write) {
        host_.ShowStatus(progtext::Writing);
        Send(zvu_ ? cmd::ZvuWriteBlock : cmd::WriteBlock, block, ImageBlock(block_));
    } else {
        host_.ShowStatus(state_ == TProgState::Read ? progtext::Reading : progtext::Verifying);
        Send(zvu_ ? cmd::ZvuReadBlock : cmd::ReadBlock, block);
    }
}

void TProgUn::Send(uint8_t command, uint8_t param, std::span<const uint8_t> data) {
    host_.SendFrame(MakeFrame(command, param, data));
    host_.RestartTimeOut();
}

void TProgUn::OnStatus(const TFrame& f) {
    if (state_ == TProgState::Finishing || !(statusPending_ || state_ == TProgState::StatusOnly))
        return; // a late or repeated status reply
    TDeviceStatus s = DecodeStatus(f);
    for (const auto& line : s.lines)
        host_.AddInfo(line);
    host_.ShowStatus(progtext::StatusRead);
    deviceType_ = s.deviceType;
    statusPending_ = false;
    if (state_ == TProgState::StatusOnly)
        Finish({});
    else if (state_ == TProgState::Read || state_ == TProgState::Write)
        CheckDeviceKind();
}

void TProgUn::CheckDeviceKind() {
    bool controller = IsControllerType(deviceType_);
    bool zvuDevice = deviceType_ == ZvuDeviceType;
    bool write = state_ == TProgState::Write;
    std::string name = DeviceTypeName(deviceType_);
    std::string question;
    if (zvu_ && controller)
        question = WithName(
            write ? progtext::AskWriteZvuIntoController : progtext::AskReadZvuFromController, name);
    else if (!zvu_ && zvuDevice)
        question =
            WithName(write ? progtext::AskWriteSfkIntoZvu : progtext::AskReadSfkFromZvu, name);
    else if (zvu_ && !controller && !zvuDevice)
        question = write ? progtext::AskWriteZvuIntoUnknown : progtext::AskReadZvuFromUnknown;
    if (question.empty())
        return;
    // The link waits for the user, not for the device.
    awaitingAnswer_ = true;
    host_.StopTimeOut();
    host_.AskQuestion(question);
}

void TProgUn::Answer(bool yes) {
    if (!awaitingAnswer_)
        return;
    awaitingAnswer_ = false;
    if (!Running())
        return;
    if (!yes)
        Finish(progtext::Cancelled);
    host_.RestartTimeOut();
    RunDeferred();
}

bool TProgUn::BlockReply(const TFrame& f) const {
    return block_ < blocks_ && f.Length() == BlockSize + 2 && f.Param() == block_;
}

std::span<const uint8_t> TProgUn::ImageBlock(int block) const {
    size_t offset = static_cast<size_t>(block) * BlockSize;
    if (offset + BlockSize > image_.size())
        return {};
    return std::span<const uint8_t>(image_).subspan(offset, BlockSize);
}

bool TProgUn::CountError() {
    return ++errors_ >= MaxErrorsPerBlock;
}

void TProgUn::OnBlockData(const TFrame& f) {
    if ((state_ != TProgState::Read && state_ != TProgState::Verify) || statusPending_)
        return;
    bool read = state_ == TProgState::Read;
    bool ok = BlockReply(f);
    // The read buffer was sized when the port opened; a block beyond it is not taken.
    if (ok && read && (static_cast<size_t>(block_) + 1) * BlockSize > reading_.size())
        ok = false;
    if (ok && !read) {
        auto expected = ImageBlock(block_);
        ok = std::equal(expected.begin(), expected.end(), f.Data().begin(), f.Data().end());
    }
    if (!ok) {
        if (CountError())
            Finish(read ? progtext::ReadError : progtext::VerifyError);
        return;
    }
    if (read)
        std::copy(f.Data().begin(), f.Data().end(),
                  reading_.begin() + static_cast<ptrdiff_t>(block_) * BlockSize);
    ++block_;
    errors_ = 0;
    host_.ShowProgress(block_, blocks_);
    if (block_ < blocks_)
        return;
    if (read)
        readData_ = reading_;
    Finish(read ? progtext::ReadDone : progtext::WriteDone);
    host_.OperationSucceeded();
}

void TProgUn::OnBlockWritten(const TFrame& f) {
    if (state_ != TProgState::Write || statusPending_)
        return;
    auto expected = ImageBlock(block_);
    bool ok = BlockReply(f) &&
              std::equal(expected.begin(), expected.end(), f.Data().begin(), f.Data().end());
    if (!ok) {
        if (CountError())
            Finish(progtext::WriteError);
        return;
    }
    ++block_;
    errors_ = 0;
    host_.ShowProgress(block_, blocks_);
    if (block_ >= blocks_) {
        state_ = TProgState::Verify;
        block_ = 0;
        host_.ShowProgress(0, blocks_);
    }
}

void TProgUn::OnClock(const TFrame& f) {
    bool clockOp = state_ == TProgState::ReadClock || state_ == TProgState::SetClock;
    if (!clockOp || statusPending_ || f.Length() != 8)
        return;
    host_.ShowStatus(DescribeClock(f));
    Finish({});
}

void TProgUn::Finish(const std::string& text) {
    if (!text.empty())
        host_.ShowStatus(text);
    state_ = TProgState::Finishing;
    statusPending_ = false;
}

void TProgUn::TimeOut() {
    if (!Running())
        return;
    // A finished operation keeps its result text when the closing ready frame never comes.
    bool finishing = state_ == TProgState::Finishing;
    Stop();
    if (!finishing)
        host_.ShowStatus(progtext::NoLink);
    host_.SessionEnded(0);
}

} // namespace sfk
