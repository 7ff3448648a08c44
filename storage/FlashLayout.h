#pragma once
// Where every record of a controller image lies, worked out before anything is written, and
// the links each sequence record carries. Internal to the image builder.
#include <array>
#include <vector>

#include "model/Project.h"

namespace sfk::flash {

// What governs every record of one project's images.
struct TImageShape {
    bool CallTwo = false;    // the call-2 list has inner phases
    int StepLength = 19;     // D: 19, or 21 with the call-2 link
    bool QuickCall = false;  // only while some call list has inner phases
    bool QuickStart = false; // the all-red steps are left out
    bool CalcTProm = false;  // the output timing table is written
    bool SpecPhases = false; // the special-phase table is written (needs CalcTProm)
    int HeaderLength = 38;
    int CycleCount = 0;

    int PhaseRecordLength() const { return StepLength + CycleCount; }
    int TableEntryLength() const { return CallTwo ? 22 : 20; }
};
TImageShape ShapeOf(const TProject& project);

// A call list is written only when it holds phases between its two copies.
inline bool HasInnerPhases(const TPhaseList& list) {
    return list.Count() > 2;
}

// A phase record followed by the step records of its intermediate steps.
struct TPhaseSpan {
    const TPhase* Phase = nullptr;
    int Record = 0;
    int Steps = 0;
};

struct TCallArea {
    bool Present = false;
    int Start = -1; // the steps of the list's first phase, or the first inner phase record
    int Entry = -1; // the first inner phase record
    const TPhase* First = nullptr;
    std::vector<TPhaseSpan> Inner;
};

struct TImageLayout {
    TImageShape Shape;
    int StartRecord = 0;
    int FirstStartStep = 0;
    const TPhase* StartPhase = nullptr; // its steps are the start steps
    int AllRed = 0;
    const TPhase* AllRedPhase = nullptr;
    int AllRedSteps = 0; // written only without QuickStart
    int PhaseArea = 0;
    std::vector<TPhaseSpan> Work;
    std::array<TCallArea, 2> Calls;
    int SpecialTable = -1;
    std::vector<const TPhase*> TableEntries;
    std::vector<int> DayPlans;
    std::vector<int> WeekPlans;
    int YearPlan = 0;
    int Timing = -1;
    int Total = 0;

    int TableEntryOffset(size_t index) const {
        return SpecialTable + 1 + static_cast<int>(index) * Shape.TableEntryLength();
    }
    // The span whose phase record is p (work and inner call phases), or null.
    const TPhaseSpan* SpanOf(const TPhase* p) const;
};

// The phases of the special-phase table: for each number 1..32 the phase FindByNumber gives,
// so every number is listed once.
std::vector<const TPhase*> SpecialTablePhases(const TPhaseStg& storage);

TImageLayout PlanImage(const TProject& project);

// The four links of a sequence record; -1 for none. Call2 is written only with CallTwo.
struct TLinks {
    int Next = -1;
    int Second = -1;
    int Call1 = -1;
    int Call2 = -1;
};

TLinks StartRecordLinks(const TImageLayout& l);
TLinks StartStepLinks(const TImageLayout& l, int step);
TLinks AllRedRecordLinks(const TImageLayout& l);
TLinks AllRedStepLinks(const TImageLayout& l, int step);
TLinks WorkPhaseLinks(const TImageLayout& l, size_t phase);
TLinks WorkStepLinks(const TImageLayout& l, size_t phase, int step);
// call: 0 for call 1, 1 for call 2.
TLinks CallFirstStepLinks(const TImageLayout& l, int call, int step);
TLinks CallPhaseLinks(const TImageLayout& l, int call, size_t phase);
TLinks CallStepLinks(const TImageLayout& l, int call, size_t phase, int step);

} // namespace sfk::flash
