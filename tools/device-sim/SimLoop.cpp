#include "SimLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include "progbox/proto/Prog_un.h"

namespace sfk::sim {
namespace {

volatile sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

constexpr int MaxReadyRepeats = 20;
constexpr int64_t Ms = 1000000;

speed_t StandardSpeed(int baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return 0;
    }
}

} // namespace

TSimLoop::TSimLoop(const TSimOptions& options, TDeviceModel& model)
    : o_(options), model_(model), faults_(options.seed, options.faults),
      byteNs_(int64_t(1e9) * options.BitsPerByte() / options.baud) {}

TSimLoop::TNs TSimLoop::Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return TNs(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool TSimLoop::OpenLine() {
    fd_ = ::open(o_.tty.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) {
        std::fprintf(stderr, "sfk-device-sim: cannot open %s: %s\n", o_.tty.c_str(),
                     std::strerror(errno));
        return false;
    }
    termios t{};
    if (tcgetattr(fd_, &t) == 0) {
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        t.c_cflag &= ~(PARENB | PARODD | CMSPAR | CSTOPB);
        if (o_.parity != 0)
            t.c_cflag |= PARENB;
        if (o_.parity == 1 || o_.parity == 3)
            t.c_cflag |= PARODD;
        if (o_.parity >= 3)
            t.c_cflag |= CMSPAR;
        if (speed_t s = StandardSpeed(o_.baud))
            cfsetspeed(&t, s);
        tcsetattr(fd_, TCSANOW, &t); // a pseudo-terminal takes any setting
    }
    return true;
}

int TSimLoop::Run() {
    if (!OpenLine())
        return 1;
    prctl(PR_SET_TIMERSLACK, 1UL); // pacing needs sub-millisecond wake-ups
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sigset_t block, waitMask;
    sigemptyset(&block);
    sigaddset(&block, SIGTERM);
    sigaddset(&block, SIGINT);
    sigprocmask(SIG_BLOCK, &block, &waitMask); // signals arrive only inside ppoll
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);

    TNs now = Now();
    nextHello_ = now;
    lastActivity_ = now;
    while (!g_stop && !lineClosed_) {
        now = Now();
        ProcessReceived(now);
        RunTimers(now);
        FlushTx(now);
        TNs wake = NextWake(now);
        pollfd p{fd_, short(POLLIN | (txBlocked_ ? POLLOUT : 0)), 0};
        TNs wait = std::max<TNs>(0, wake - Now());
        timespec ts{time_t(wait / 1000000000), long(wait % 1000000000)};
        int n = ppoll(&p, 1, &ts, &waitMask);
        if (n < 0 && errno != EINTR)
            break;
        if (n > 0) {
            if (p.revents & POLLOUT)
                txBlocked_ = false;
            if (p.revents & (POLLIN | POLLHUP | POLLERR))
                ReadLine(Now());
        }
    }
    SaveMemory();
    PrintSummary();
    ::close(fd_);
    return 0;
}

void TSimLoop::ReadLine(TNs now) {
    uint8_t buf[4096];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        lineClosed_ = true;
        return;
    }
    if (n < 0)
        return;
    total_.bytesIn += uint64_t(n);
    session_.bytesIn += uint64_t(n);
    if (txIdleSince_ >= 0 && connected_ && now > txIdleSince_) {
        TNs wait = now - txIdleSince_;
        ++session_.turnarounds;
        session_.turnaroundNs += wait;
        session_.maxTurnaroundNs = std::max(session_.maxTurnaroundNs, wait);
    }
    txIdleSince_ = -1;
    std::vector<uint8_t> arrived;
    for (ssize_t i = 0; i < n; ++i)
        faults_.Pass(buf[i], arrived);
    for (uint8_t b : arrived) {
        TNs due = now;
        if (o_.pace) // a byte is there once its last bit has come in
            due = rxBusyUntil_ = std::max(rxBusyUntil_, now) + byteNs_;
        rx_.emplace_back(b, due);
    }
}

void TSimLoop::ProcessReceived(TNs now) {
    std::vector<uint8_t> due;
    while (!rx_.empty() && rx_.front().second <= now) {
        due.push_back(rx_.front().first);
        rx_.pop_front();
    }
    if (due.empty())
        return;
    lastActivity_ = now;
    std::optional<TFrameBytes> newest;
    scanner_.Feed(due, [&](const TFrame& f) {
        ++total_.framesIn;
        newest = f.Bytes();
    });
    // Like a device with a single command register: only the newest command counts.
    if (newest)
        OnCommand(TFrame(*newest), now);
}

void TSimLoop::OnCommand(const TFrame& f, TNs now) {
    readyRepeats_ = 0;
    if (o_.silent)
        return;
    // A connect while connected answers a hello sent before: the ready frame that answered
    // the first connect is already on its way, a second one would double every command.
    if (f.Code() == cmd::Connect && connected_)
        return;
    if (f.Code() != cmd::EndSession)
        connected_ = true;
    if (!busyCommand_ && faults_.Busy()) {
        Enqueue(MakeFrame(cmd::Busy, 0), now);
        busyCommand_ = f.Bytes();
        busyDue_ = now + o_.busyDelayMs * Ms;
        return;
    }
    Execute(f, now);
}

void TSimLoop::Execute(const TFrame& f, TNs now) {
    TDeviceReply r = model_.Handle(f, std::time(nullptr));
    if (r.memoryChanged)
        SaveMemory();
    if (r.sessionEnded) {
        EndSession();
        nextHello_ = now + o_.helloIntervalMs * Ms;
        return;
    }
    if (faults_.Lose())
        return;
    for (const auto& frame : r.frames)
        Enqueue(frame, now);
    if (r.ready)
        Enqueue(MakeFrame(cmd::Connect, 0), now);
}

void TSimLoop::RunTimers(TNs now) {
    if (busyCommand_ && now >= busyDue_) {
        TFrameBytes c = *busyCommand_;
        busyCommand_.reset();
        Execute(TFrame(c), now);
    }
    if (o_.silent || !tx_.empty() || busyCommand_)
        return;
    if (!connected_ && now >= nextHello_) {
        session_ = {}; // a session is counted from the hello that the host answers
        Enqueue(MakeFrame(cmd::Hello, 0), now);
        nextHello_ = now + o_.helloIntervalMs * Ms;
    } else if (connected_ && rx_.empty() && now - lastActivity_ >= o_.readyRepeatMs * Ms) {
        // The command or the ready frame got lost: say again that the device is ready.
        if (++readyRepeats_ > MaxReadyRepeats) {
            connected_ = false;
            nextHello_ = now;
        } else {
            Enqueue(MakeFrame(cmd::Connect, 0), now);
        }
        lastActivity_ = now;
    }
}

void TSimLoop::Enqueue(const TFrameBytes& frame, TNs now) {
    ++total_.framesOut;
    std::vector<uint8_t> wire;
    for (uint8_t b : frame)
        faults_.Pass(b, wire);
    if (tx_.empty())
        txNextDue_ = std::max(now, txBusyUntil_) + (o_.pace ? byteNs_ : 0);
    tx_.insert(tx_.end(), wire.begin(), wire.end());
}

void TSimLoop::FlushTx(TNs now) {
    if (tx_.empty() || txBlocked_ || now < txNextDue_)
        return;
    size_t n = tx_.size();
    if (o_.pace)
        n = std::min<size_t>(n, size_t((now - txNextDue_) / byteNs_) + 1);
    std::vector<uint8_t> out(tx_.begin(), tx_.begin() + long(n));
    ssize_t w = ::write(fd_, out.data(), out.size());
    if (w < 0) {
        if (errno == EAGAIN)
            txBlocked_ = true;
        else
            lineClosed_ = true;
        return;
    }
    tx_.erase(tx_.begin(), tx_.begin() + w);
    total_.bytesOut += uint64_t(w);
    session_.bytesOut += uint64_t(w);
    if (o_.pace) {
        txBusyUntil_ = txNextDue_ + (w - 1) * byteNs_;
        txNextDue_ += w * byteNs_;
    } else {
        txBusyUntil_ = now;
    }
    if (tx_.empty()) {
        lastActivity_ = std::max(now, txBusyUntil_);
        txIdleSince_ = rx_.empty() ? lastActivity_ : -1;
    }
}

TSimLoop::TNs TSimLoop::NextWake(TNs now) const {
    TNs wake = now + 1000 * Ms;
    if (!rx_.empty())
        wake = std::min(wake, rx_.front().second);
    if (!tx_.empty() && !txBlocked_)
        wake = std::min(wake, txNextDue_);
    if (busyCommand_)
        wake = std::min(wake, busyDue_);
    if (!o_.silent && tx_.empty() && !busyCommand_)
        wake = std::min(wake, connected_ ? lastActivity_ + o_.readyRepeatMs * Ms : nextHello_);
    return wake;
}

void TSimLoop::SaveMemory() {
    std::string tmp = o_.memoryFile + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return;
    const auto& m = model_.Memory();
    bool ok = std::fwrite(m.data(), 1, m.size(), f) == m.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok)
        std::rename(tmp.c_str(), o_.memoryFile.c_str());
    else
        std::remove(tmp.c_str());
}

double TSimLoop::WireSeconds(uint64_t bytes) const {
    return double(bytes) * o_.BitsPerByte() / o_.baud;
}

void TSimLoop::EndSession() {
    connected_ = false;
    ++sessions_;
    double avgMs = session_.turnarounds
                       ? double(session_.turnaroundNs) / double(session_.turnarounds) / 1e6
                       : 0.0;
    std::printf("session %d: %llu bytes in, %llu bytes out, wire time %.3f s, host turnaround "
                "%lld times, average %.3f ms, longest %.3f ms\n",
                sessions_, (unsigned long long)session_.bytesIn,
                (unsigned long long)session_.bytesOut,
                WireSeconds(session_.bytesIn + session_.bytesOut), (long long)session_.turnarounds,
                avgMs, double(session_.maxTurnaroundNs) / 1e6);
    session_ = {};
}

void TSimLoop::PrintSummary() const {
    const TFaultCounts& f = faults_.Counts();
    std::printf("summary: %llu frames in, %llu frames out, %d sessions\n",
                (unsigned long long)total_.framesIn, (unsigned long long)total_.framesOut,
                sessions_);
    std::printf("faults: %llu corrupted, %llu dropped, %llu inserted, %llu busy, %llu lost\n",
                (unsigned long long)f.corrupted, (unsigned long long)f.dropped,
                (unsigned long long)f.inserted, (unsigned long long)f.busy,
                (unsigned long long)f.lost);
    std::printf("wire: %llu bytes in, %llu bytes out, %.3f s at %d baud, %d bits a byte\n",
                (unsigned long long)total_.bytesIn, (unsigned long long)total_.bytesOut,
                WireSeconds(total_.bytesIn + total_.bytesOut), o_.baud, o_.BitsPerByte());
    std::fflush(stdout);
}

} // namespace sfk::sim
