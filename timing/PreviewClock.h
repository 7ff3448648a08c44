#pragma once
// The simulated time of the "what runs when" preview: seconds since the moment asked, running
// at a chosen speed while playing. Every reading is computed from the last change (play,
// pause, speed, seek) and a wall-clock reading, never summed frame by frame, so a preview left
// running does not drift and a late frame only shows a later position.
#include <cstdint>

namespace sfk {

class TPreviewClock {
public:
    // nowMs: a monotonic wall-clock reading in milliseconds (any origin).
    double Position(int64_t nowMs) const;
    bool Playing() const { return playing_; }
    int Speed() const { return speed_; }

    void Play(int64_t nowMs);
    void Pause(int64_t nowMs);
    // Speeds below 1 count as 1.
    void SetSpeed(int speed, int64_t nowMs);
    // Jumps to a position; playing goes on from there.
    void Seek(double position, int64_t nowMs);

private:
    void Anchor(int64_t nowMs);

    double anchorPosition_ = 0;
    int64_t anchorMs_ = 0;
    int speed_ = 1;
    bool playing_ = false;
};

// Second s (any value) of a cycle of that length, in [0, length); 0 for a cycle without length.
double CycleSecond(double s, int length);

} // namespace sfk
