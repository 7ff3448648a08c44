// The preview's simulated time: speed, pause, seek and the cycle second, driven by fake
// wall-clock readings.
#include <gtest/gtest.h>

#include "timing/PreviewClock.h"

using namespace sfk;

namespace {

enum class TStep { Play, Pause, Speed, Seek, Read };

struct TClockStep {
    TStep Step;
    int64_t AtMs;
    double Value;    // speed or seek position
    double Expected; // position read at AtMs after the step
};

TEST(PreviewClock, FollowsPlayPauseSpeedAndSeek) {
    const struct {
        const char* Name;
        std::vector<TClockStep> Steps;
    } cases[] = {
        {"paused clock stands still", {{TStep::Read, 0, 0, 0}, {TStep::Read, 5000, 0, 0}}},
        {"×1 runs one second a second",
         {{TStep::Play, 1000, 0, 0}, {TStep::Read, 1500, 0, 0.5}, {TStep::Read, 4000, 0, 3}}},
        {"×20 for 33 ms frames over 3 s gives 60 s",
         {{TStep::Speed, 0, 20, 0},
          {TStep::Play, 0, 0, 0},
          {TStep::Read, 33, 0, 0.66},
          {TStep::Read, 3000, 0, 60}}},
        {"speed change keeps the position reached",
         {{TStep::Play, 0, 0, 0}, {TStep::Speed, 2000, 5, 2}, {TStep::Read, 3000, 0, 7}}},
        {"pause holds, play goes on from there",
         {{TStep::Play, 0, 0, 0},
          {TStep::Pause, 2500, 0, 2.5},
          {TStep::Read, 9000, 0, 2.5},
          {TStep::Play, 10000, 0, 2.5},
          {TStep::Read, 11000, 0, 3.5}}},
        {"seek while playing runs on from the new position",
         {{TStep::Play, 0, 0, 0}, {TStep::Seek, 1000, 40, 40}, {TStep::Read, 2000, 0, 41}}},
        {"seek while paused stays there",
         {{TStep::Seek, 1000, -5, -5}, {TStep::Read, 8000, 0, -5}}},
        {"a wall clock going back shows no movement",
         {{TStep::Play, 5000, 0, 0}, {TStep::Read, 4000, 0, 0}, {TStep::Read, 6000, 0, 1}}},
        {"speed below 1 counts as 1",
         {{TStep::Speed, 0, 0, 0}, {TStep::Play, 0, 0, 0}, {TStep::Read, 1000, 0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPreviewClock clock;
        for (const TClockStep& s : c.Steps) {
            switch (s.Step) {
            case TStep::Play:
                clock.Play(s.AtMs);
                break;
            case TStep::Pause:
                clock.Pause(s.AtMs);
                break;
            case TStep::Speed:
                clock.SetSpeed(int(s.Value), s.AtMs);
                break;
            case TStep::Seek:
                clock.Seek(s.Value, s.AtMs);
                break;
            case TStep::Read:
                break;
            }
            EXPECT_DOUBLE_EQ(clock.Position(s.AtMs), s.Expected) << "at " << s.AtMs << " ms";
        }
    }
}

// Thirty frames a second for an hour at ×20: the position is exact, not a sum of frames.
TEST(PreviewClock, NoDriftOverManyFrames) {
    TPreviewClock clock;
    clock.SetSpeed(20, 0);
    clock.Play(0);
    double last = 0;
    for (int64_t ms = 0; ms <= 3600 * 1000; ms += 33) {
        const double p = clock.Position(ms);
        ASSERT_GE(p, last);
        last = p;
    }
    EXPECT_DOUBLE_EQ(clock.Position(3600 * 1000), 72000);
}

TEST(PreviewClock, CycleSecondWrapsBothWays) {
    const struct {
        double S;
        int Length;
        double Expected;
    } cases[] = {
        {0, 71, 0},       {70.5, 71, 70.5}, {71, 71, 0},     {142.25, 71, 0.25},
        {-0.5, 71, 70.5}, {-71, 71, 0},     {-1e-18, 71, 0}, {12, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.S);
        const double s = CycleSecond(c.S, c.Length);
        EXPECT_DOUBLE_EQ(s, c.Expected);
        EXPECT_GE(s, 0);
        if (c.Length > 0) {
            EXPECT_LT(s, c.Length);
        }
    }
}

} // namespace
