#pragma once
// A direction: one signal group of the intersection, owned by a direction group. It carries
// the moments, counted back from the end of a transition, at which it enters each state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/SFKTypes.h"

namespace sfk {

class TTrendGroup;
class TControllerOutput;

using TTimes = std::array<uint8_t, SignalStateCount>;

class TTrend {
public:
    TTrend(TTrendGroup& group, TTrendKind kind) : group_(&group), kind_(kind) {}
    // Unlinks the direction from every partner.
    ~TTrend();
    TTrend(const TTrend&) = delete;
    TTrend& operator=(const TTrend&) = delete;

    TTrendGroup* Group() const { return group_; }
    TTrendKind Kind() const { return kind_; }
    bool Allows(TSignalState s) const { return StateAllowed(kind_, s); }
    bool HasLamp(TLampKind lamp) const { return InSet(LampsOf(kind_), LampIndex(lamp)); }
    bool IsPhaseEditable() const { return KindEditable[KindIndex(kind_)]; }
    bool IsListed() const { return KindListed[KindIndex(kind_)]; }

    // Main times and the times of calculated intermediate steps, per signal state.
    const TTimes& Times() const { return times_; }
    const TTimes& CalcTimes() const { return calcTimes_; }
    uint8_t Time(TSignalState s) const { return times_[StateIndex(s)]; }
    uint8_t CalcTime(TSignalState s) const { return calcTimes_[StateIndex(s)]; }
    // Stores the value (when the kind allows the state and it differs), keeps the closing run
    // 1..4 and the opening run 6..8 non-increasing, then has all transitions recomputed.
    void SetTime(TSignalState s, uint8_t value);
    void SetCalcTime(TSignalState s, uint8_t value);
    // Take the times as a project file holds them, every entry unchanged (the file's times
    // already follow the ordering; entries of states the kind does not allow are carried as
    // they are), then have all transitions recomputed.
    void RestoreTimes(const TTimes& times);
    void RestoreCalcTimes(const TTimes& times);
    // Whether the state shows in the directions table, on the main or the calculated times.
    bool StateUsed(TSignalState s, bool calculated = false) const;

    bool RedControl() const { return redControl_; }
    bool GreenControl() const { return greenControl_; }
    // On only when asked for and the lamp's output supports that monitoring.
    void SetRedControl(bool on);
    void SetGreenControl(bool on);
    // Switches off a flag whose lamp output does not support it.
    void CheckControlFlags();

    TControllerOutput* Output(TLampKind lamp) const;
    // Connects the lamp of the group to output (null disconnects); ignored for a lamp the
    // kind does not have.
    void SetTrendOutput(TLampKind lamp, TControllerOutput* output);

    const std::vector<TTrend*>& Links() const { return links_; }

    // "%d%s": the group number and the kind's short name, e.g. "3Тв".
    std::string Caption() const;

    // Position in the group list's membership index; -1 while in no list.
    int Slot() const { return slot_; }

private:
    friend class TTrendGroupList;
    friend void LinkTrends(TTrend& a, TTrend& b, bool on);
    static void ApplyTime(TTimes& times, int s, uint8_t value);
    void TimesChanged();

    TTrendGroup* group_;
    TTrendKind kind_;
    TTimes times_{};
    TTimes calcTimes_{};
    bool redControl_ = false;
    bool greenControl_ = false;
    std::vector<TTrend*> links_;
    int slot_ = -1;
};

// Adds or removes the symmetric link between two directions; never links one to itself.
void LinkTrends(TTrend& a, TTrend& b, bool on);
bool IsLinked(const TTrend& a, const TTrend& b);

} // namespace sfk
