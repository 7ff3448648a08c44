#pragma once
// What the controller runs at a moment of its clock: the year-plan entry, the week plan, the
// weekday's day plan, the active entry and its cycle (or "ЖМ"/"ОС"), and the position inside
// the cycle. The rules are described in docs/diagram.md.
#include <chrono>
#include <cstdint>

namespace sfk {

class TCycle;
class TDayPlan;
class TProject;
class TWeekPlan;

// A reading of the controller's clock (calendar date and time of day, no time zone).
using TClockTime = std::chrono::sys_seconds;

enum class TRunKind { Cycle, YellowFlash, LightsOff, Nothing };

// The chain for one calendar day: year entry -> week plan -> week entry -> day plan.
struct TDayChain {
    int YearEntry = -1; // -1: the year plan is empty and the first week plan applies
    const TWeekPlan* WeekPlan = nullptr;
    int WeekPlanIndex = -1;
    int WeekEntry = -1;
    const TDayPlan* DayPlan = nullptr;
    int DayPlanIndex = -1;
};

// Where in the work cycle a moment falls.
struct TCyclePosition {
    int Length = 0;     // seconds of the cycle
    int Second = 0;     // 0 .. Length-1
    int PhaseIndex = 0; // in the work list
    int PhaseNumber = 0;
    int Sub = 0;        // 0: main step, j >= 1: intermediate step j
    int StepSecond = 0; // seconds into the step
    int StepLength = 0;
};

struct TPlanResolution {
    std::chrono::sys_days Date{};
    int Weekday = 0;    // 0 = Monday
    TDayChain Day;      // the chain of the asked date
    TDayChain EntryDay; // the chain of the day whose entry is active
    int DaysBack = 0;   // 0: the entry is the asked day's own; n: from n days before
    int DayEntry = -1;  // in EntryDay.DayPlan; -1 when nothing is active
    int EntryMinute = 0;
    TRunKind Kind = TRunKind::Nothing;
    const TCycle* Cycle = nullptr;
    int CycleIndex = -1;    // in CycleList, for TRunKind::Cycle
    int64_t SinceEntry = 0; // seconds since the active entry began
    bool HasPosition = false;
    TCyclePosition Position; // for a cycle with a non-zero length
};

// Days looked back for an enabled entry before giving up (covers a whole year plan).
constexpr int MaxDaysBack = 366;

TDayChain ResolveDay(const TProject& project, std::chrono::sys_days date);
TPlanResolution ResolvePlan(const TProject& project, TClockTime when);
// The position of second s (any value, taken modulo the length) in cycle c.
TCyclePosition CyclePositionAt(const TProject& project, int cycle, int64_t second);

} // namespace sfk
