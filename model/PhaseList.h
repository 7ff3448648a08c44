#pragma once
// An ordered, owning list of phases, walked cyclically for the transitions, and its flattened
// sequence of steps as the editors, the report and the image builder see it.
#include <functional>
#include <memory>
#include <string>

#include "model/Phase.h"
#include "model/SafeLst.h"

namespace sfk {

class TTrendGroup;

enum class TPhaseListKind { Work, Special, Call1, Call2, AllRed };

// Collapsed: a phase is its main step plus one transition step when it has any.
// Detailed: its main step plus one step per intermediate step.
enum class TStepMode { Collapsed, Detailed };

// Codes a collapsed transition step reports instead of a state.
constexpr int StepCodeOpenBoth = 8;
constexpr int StepCodeClosedBoth = 6;
constexpr int StepCodeOpens = 10;
constexpr int StepCodeCloses = 11;

struct TStepLocation {
    TPhase* Phase = nullptr;
    int PhaseIndex = -1;
    int Sub = 0; // 0 = main step, j >= 1 = the j-th intermediate or transition step
};

class TPhaseList {
public:
    TPhaseList(TPhaseStg& storage, TPhaseListKind kind) : storage_(&storage), kind_(kind) {}
    ~TPhaseList() { Clear(); }
    TPhaseList(const TPhaseList&) = delete;
    TPhaseList& operator=(const TPhaseList&) = delete;

    TPhaseStg& Storage() const { return *storage_; }
    TPhaseListKind Kind() const { return kind_; }
    bool IsCallList() const;
    // Work and call phases carry one duration per cycle.
    bool HoldsCycleTimes() const {
        return kind_ != TPhaseListKind::Special && kind_ != TPhaseListKind::AllRed;
    }

    int Count() const { return phases_.Count(); }
    bool Empty() const { return phases_.Empty(); }
    TPhase* ByIndex(int index) const { return phases_.Items(index); }
    TPhase* First() const { return phases_.First(); }
    TPhase* Last() const { return phases_.Last(); }
    int IndexOf(const TPhase* p) const { return phases_.IndexOf(p); }
    // The first phase with that number, or null.
    TPhase* ByNumber(int number) const;
    // The phase after p, the first after the last.
    TPhase* NextOf(const TPhase* p) const;

    // Creates a phase at index (before the phase there; at the end from Count on), with copy
    // taking the phase now at index (the last one at the end); then recalculates and calls
    // OnPhasesChanged.
    TPhase* Insert(int index, bool copy);
    TPhase* Append(bool copy) { return Insert(Count(), copy); }
    // A copy of p, placed right after it (before the first phase when p is not in the list).
    TPhase* InsertAfter(const TPhase* p);
    // Special phases lose p as successor; p is destroyed; then recalculation and
    // OnPhasesChanged.
    void Delete(TPhase* p);
    // Destroys every phase and forgets the call group.
    void Clear();

    // Recomputes the transition of every phase towards the next one.
    void Recalc();
    std::function<void()> OnPhasesChanged;

    // Call lists: the list is in use exactly while it has its call (ТВП) group.
    TTrendGroup* CallGroup() const { return callGroup_; }
    bool CallUsed() const { return callGroup_ != nullptr; }
    // On: creates a call group in the project's group list; off: removes and destroys it.
    void SetCallUsed(bool on);
    // Switches off, then adopts group (used when reading a project); the group already in
    // use is kept as it is.
    void SetCallGroup(TTrendGroup* group);

    // The flattened step sequence.
    int StepCount(TStepMode mode) const;
    static int StepsOf(const TPhase& p, TStepMode mode);
    // Raises "Incorrect Step number %d" beyond the last step.
    TStepLocation Locate(int step, TStepMode mode) const;
    // Start of the step in cycle c (c = -1: with the phases' MinTime).
    int StepStart(int step, TStepMode mode, int cycle) const;
    int StepDuration(int step, TStepMode mode, int cycle) const;
    // The phase whose main step this is, or null.
    TPhase* PhaseOfStep(int step, TStepMode mode) const;
    // Number of the phase's main step; -1 when the phase is not in this list.
    int FirstStepOf(const TPhase* p, TStepMode mode) const;
    // "Ф<number>" for a main step, ">>" for any other.
    std::string StepCaption(int step, TStepMode mode) const;
    // Detailed: the TSignalState value; collapsed: 1 or 6 for a main step, else 8, 6, 10, 11.
    int StepState(const TTrend& trend, int step, TStepMode mode) const;
    // Sum over the phases of (duration in cycle c + transition length), and its "%d с" text.
    int CycleLength(int cycle) const;
    std::string CycleLengthText(int cycle) const;

    auto begin() const { return phases_.begin(); }
    auto end() const { return phases_.end(); }

private:
    friend class TPhaseStg;

    // Creates a phase at index (already within 0..Count), taking source's contents if given.
    TPhase* InsertCopy(int index, const TPhase* source);

    TPhaseStg* storage_;
    TPhaseListKind kind_;
    TSafeObjList<TPhase> phases_;
    TTrendGroup* callGroup_ = nullptr;
};

} // namespace sfk
