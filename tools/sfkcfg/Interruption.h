#pragma once
// Ctrl-C (SIGINT) and SIGTERM while a device operation runs: the signal is only noted in the
// handler and acted on in the event loop, so the port is closed and its lock file released
// by the normal stop procedure.
#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

namespace sfk::cli {

class TInterruption {
public:
    // onInterrupt runs in the event loop at the first signal.
    explicit TInterruption(std::function<void()> onInterrupt);
    ~TInterruption();
    TInterruption(const TInterruption&) = delete;
    TInterruption& operator=(const TInterruption&) = delete;

    bool Happened() const { return happened_; }

private:
    std::function<void()> onInterrupt_;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction oldInt_ {
    }, oldTerm_{};
    bool happened_ = false;
};

} // namespace sfk::cli
