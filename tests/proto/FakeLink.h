#pragma once
// A recording host and a scripted device for driving the protocol state machine in tests.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "progbox/proto/Prog_un.h"

namespace sfk::test {

using Bytes = std::vector<uint8_t>;

inline Bytes Frame(uint8_t code, uint8_t param, Bytes data = {}) {
    return MakeFrame(code, param, data);
}
inline Bytes Ready() {
    return Frame(0x80, 0);
}
inline Bytes Hello() {
    return Frame(0x00, 0);
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct FakeHost : TProgHost {
    std::deque<Bytes> sent;
    std::vector<std::string> statuses, info, questions;
    int progress = -1, progressMax = -1;
    bool timerRunning = false;
    int timerRestarts = 0;
    int successes = 0;
    int sessionEnds = 0, lastCloseDelay = -1;
    TClockTime now{2024, 6, 16, 10, 20, 30, 6}; // a Sunday
    std::function<void(const std::string&)> onQuestion;

    void SendFrame(const TFrameBytes& f) override { sent.push_back(f); }
    void ShowStatus(const std::string& t) override { statuses.push_back(t); }
    void ClearInfo() override { info.clear(); }
    void AddInfo(const std::string& l) override { info.push_back(l); }
    void ShowProgress(int p, int m) override { progress = p, progressMax = m; }
    void RestartTimeOut() override { timerRunning = true, ++timerRestarts; }
    void StopTimeOut() override { timerRunning = false; }
    void AskQuestion(const std::string& q) override {
        questions.push_back(q);
        if (onQuestion)
            onQuestion(q);
    }
    void OperationSucceeded() override { ++successes; }
    void SessionEnded(int delay) override { ++sessionEnds, lastCloseDelay = delay; }
    TClockTime LocalTime() override { return now; }
    std::string Status() const { return statuses.empty() ? std::string() : statuses.back(); }
    bool Saw(const std::string& s) const {
        for (const auto& t : statuses)
            if (t == s)
                return true;
        return false;
    }
};

// The device end: answers each command with its reply frame and a ready frame.
struct FakeDevice {
    Bytes memory = Bytes(2048, 0xFF);
    Bytes status = {0x31, 0x25, 0x17, 0x06, 0x01, 0x01, 0x00};
    TClockTime clock{2024, 3, 1, 12, 0, 0, 4};
    // Lets a test change or drop a reply before it goes out (an empty result drops it).
    std::function<Bytes(const TFrame& command, Bytes reply)> tamper;
    int commands = 0;

    Bytes Answer(const Bytes& raw) {
        ++commands;
        TFrame f(raw);
        Bytes reply = Reply(f);
        if (tamper)
            reply = tamper(f, reply);
        if (f.Code() == 0x8F)
            return reply;
        return Cat({reply, Ready()});
    }

    Bytes Reply(const TFrame& f) {
        size_t at = size_t(f.Param()) * 16;
        switch (f.Code()) {
        case 0x81:
        case 0x85:
            return Frame(f.Code(), f.Param(), Bytes(memory.begin() + at, memory.begin() + at + 16));
        case 0x82:
        case 0x86: {
            auto d = f.Data();
            std::copy(d.begin(), d.end(), memory.begin() + at);
            return Frame(0x83, f.Param(), Bytes(d.begin(), d.end()));
        }
        case 0x87:
            return ClockFrame(0x87);
        case 0x88:
            clock = ClockFromFrame(f);
            return ClockFrame(0x88);
        case 0x8B:
            return Frame(0x8B, status.at(0), Bytes(status.begin() + 1, status.end()));
        default:
            return {};
        }
    }
    Bytes ClockFrame(uint8_t code) {
        auto d = ClockData(clock);
        return Frame(code, ClockParam(clock), Bytes(d.begin(), d.end()));
    }
};

// Runs host and device against each other until the host stops sending or a limit is hit.
inline int Pump(TProgUn& proto, FakeHost& host, FakeDevice& dev, int limit = 10000) {
    int steps = 0;
    while (!host.sent.empty() && steps < limit) {
        Bytes cmd = host.sent.front();
        host.sent.pop_front();
        Bytes answer = dev.Answer(cmd);
        proto.Feed(answer);
        ++steps;
    }
    return steps;
}

} // namespace sfk::test
