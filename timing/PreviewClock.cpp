#include "timing/PreviewClock.h"

#include <algorithm>
#include <cmath>

namespace sfk {

double TPreviewClock::Position(int64_t nowMs) const {
    if (!playing_)
        return anchorPosition_;
    // A wall clock read before the anchor (a time source reset) shows no movement.
    const int64_t elapsed = std::max<int64_t>(nowMs - anchorMs_, 0);
    return anchorPosition_ + double(elapsed) * speed_ / 1000.0;
}

void TPreviewClock::Anchor(int64_t nowMs) {
    anchorPosition_ = Position(nowMs);
    anchorMs_ = nowMs;
}

void TPreviewClock::Play(int64_t nowMs) {
    Anchor(nowMs);
    playing_ = true;
}

void TPreviewClock::Pause(int64_t nowMs) {
    Anchor(nowMs);
    playing_ = false;
}

void TPreviewClock::SetSpeed(int speed, int64_t nowMs) {
    Anchor(nowMs);
    speed_ = std::max(speed, 1);
}

void TPreviewClock::Seek(double position, int64_t nowMs) {
    anchorPosition_ = position;
    anchorMs_ = nowMs;
}

double CycleSecond(double s, int length) {
    if (length <= 0)
        return 0;
    const double r = std::fmod(s, double(length));
    // fmod keeps the sign of s; a tiny negative remainder rounds up to length itself.
    return r < 0 ? (r + length < length ? r + length : 0) : r;
}

} // namespace sfk
