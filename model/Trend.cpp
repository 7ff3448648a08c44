/*
 * Implements a direction's timing, monitoring flags and links. Times are countdowns at which the
 * direction enters each state: SetTime and SetCalcTime store a value, keep the closing and opening
 * runs ordered through ApplyTime, and pass the change through the group to the owning list's
 * observer. Lamp outputs belong to the group, so the output and control-flag methods read or write
 * the group's slots. Links stay symmetric because LinkTrends edits both partners and the
 * destructor strips this direction from every partner.
 */
#include "model/Trend.h"

#include <algorithm>

#include "model/Controllers.h"
#include "model/TrendGroupList.h"
#include "model/TrendGroups.h"

namespace sfk {

TTrend::~TTrend() {
    // Partners hold raw pointers back to this direction; removing them here keeps their lists free
    // of a destroyed object.
    for (TTrend* other : links_) {
        auto& back = other->links_;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
    }
}

void TTrend::ApplyTime(TTimes& times, int s, uint8_t value) {
    times[static_cast<size_t>(s)] = value;
    int low = 0, high = 0;
    // The runs are 1..4 (ExtraGreen to AdvanceRed) and 6..8 (ExtraRed to AdvanceGreen); any other
    // state is only stored. Example: the run 1..4 at 9,6,3,0 with Yellow set to 7 raises
    // GreenBlink to 7, stops at ExtraGreen 9 and leaves AdvanceRed at 0, giving 9,7,7,0.
    if (s >= 1 && s <= 4) {
        low = 1;
        high = 4;
    } else if (s >= 6 && s <= 8) {
        low = 6;
        high = 8;
    } else {
        return;
    }
    // Earlier states of the run start no later (larger countdown) than later ones.
    for (int i = s - 1; i >= low && times[static_cast<size_t>(i)] <= value; --i)
        times[static_cast<size_t>(i)] = value;
    for (int i = s + 1; i <= high && times[static_cast<size_t>(i)] >= value; ++i)
        times[static_cast<size_t>(i)] = value;
}

void TTrend::SetTime(TSignalState s, uint8_t value) {
    // An equal value returns early, so the observer hears of no change that did not happen.
    if (!Allows(s) || Time(s) == value)
        return;
    ApplyTime(times_, StateIndex(s), value);
    TimesChanged();
}

void TTrend::SetCalcTime(TSignalState s, uint8_t value) {
    if (!Allows(s) || CalcTime(s) == value)
        return;
    ApplyTime(calcTimes_, StateIndex(s), value);
    TimesChanged();
}

void TTrend::RestoreTimes(const TTimes& times) {
    times_ = times;
    TimesChanged();
}

void TTrend::RestoreCalcTimes(const TTimes& times) {
    calcTimes_ = times;
    TimesChanged();
}

void TTrend::TimesChanged() {
    // A group outside any list notifies nobody.
    if (TTrendGroupList* list = group_->Owner())
        list->NotifyTimesChanged();
}

bool TTrend::StateUsed(TSignalState s, bool calculated) const {
    if (!Allows(s))
        return false;
    const TTimes& t = calculated ? calcTimes_ : times_;
    auto at = [&](TSignalState x) { return t[StateIndex(x)]; };
    // A state that starts at the same countdown as the state after it has no duration and is
    // hidden. For example, GreenBlink 6 with Yellow 3 shows, but both at 3 does not.
    switch (s) {
    case TSignalState::GreenBlink:
        if (Allows(TSignalState::Yellow))
            return at(TSignalState::GreenBlink) > at(TSignalState::Yellow);
        if (Allows(TSignalState::AdvanceRed))
            return at(TSignalState::GreenBlink) > at(TSignalState::AdvanceRed);
        return true;
    case TSignalState::Yellow:
        return !Allows(TSignalState::AdvanceRed) ||
               at(TSignalState::Yellow) > at(TSignalState::AdvanceRed);
    case TSignalState::AdvanceRed:
    case TSignalState::AdvanceGreen:
        return at(s) > 0;
    case TSignalState::RedYellow:
        return !Allows(TSignalState::AdvanceGreen) ||
               at(TSignalState::RedYellow) > at(TSignalState::AdvanceGreen);
    default:
        return true;
    }
}

void TTrend::SetRedControl(bool on) {
    TControllerOutput* out = group_->Output(TLampKind::Red);
    // A missing output, or one without the option, leaves the flag off whatever was asked.
    redControl_ = on && out && out->Supports(TCtlOption::RedControl);
}

void TTrend::SetGreenControl(bool on) {
    TControllerOutput* out = group_->Output(TLampKind::Green);
    greenControl_ = on && out && out->Supports(TCtlOption::GreenControl);
}

void TTrend::CheckControlFlags() {
    // Only flags that are on are rechecked, so this can switch a flag off but never on.
    if (redControl_)
        SetRedControl(true);
    if (greenControl_)
        SetGreenControl(true);
}

TControllerOutput* TTrend::Output(TLampKind lamp) const {
    return group_->Output(lamp);
}

void TTrend::SetTrendOutput(TLampKind lamp, TControllerOutput* output) {
    if (!HasLamp(lamp) || group_->Output(lamp) == output)
        return;
    group_->SetOutput(this, lamp, output);
}

std::string TTrend::Caption() const {
    // A group in no list has index -1 and shows number 0.
    return std::to_string(group_->Index() + 1) + TrendKindShortNames[KindIndex(kind_)];
}

void LinkTrends(TTrend& a, TTrend& b, bool on) {
    if (&a == &b)
        return;
    auto set = [on](std::vector<TTrend*>& links, TTrend* other) {
        auto it = std::find(links.begin(), links.end(), other);
        // Presence is checked first, so repeated linking never duplicates an entry.
        if (on && it == links.end())
            links.push_back(other);
        else if (!on && it != links.end())
            links.erase(it);
    };
    set(a.links_, &b);
    set(b.links_, &a);
}

bool IsLinked(const TTrend& a, const TTrend& b) {
    return std::find(a.Links().begin(), a.Links().end(), &b) != a.Links().end();
}

} // namespace sfk
