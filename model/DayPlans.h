#pragma once
// Day plans: by time of day, which cycle (or built-in mode) runs from that minute on.
// The timing rules live in TMinutePlan, which the audible device's day plans share.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "model/Cycles.h"
#include "model/LinkedObjs.h"
#include "model/SafeLst.h"

namespace sfk {

// A plan operation refused with one of the system's messages.
class EPlanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr uint16_t MaxDayMinute = 1439; // 23:59
constexpr uint16_t MinEntryGap = 1;
constexpr uint16_t DefaultEntryGap = 60;
inline constexpr const char* InvalidTimeText = "Invalid time value.";

// An entry that starts at a minute of the day (2 data bytes).
class TMinuteItem : public TLinkedObjItem {
public:
    TMinuteItem(const void* data, TLinkedObject* link) : TLinkedObjItem(2, data, link) {}
    uint16_t StartMinute() const { return DataU16(); }
    // Raises "Invalid time value." above 23:59 and leaves the entry unchanged.
    void SetEntryTime(int minute);
};

// A plan whose entries start at strictly ascending minutes of the day.
class TMinutePlan : public TLinkedObject {
public:
    using TLinkedObject::TLinkedObject;

    TMinuteItem* Entry(int i) const { return static_cast<TMinuteItem*>(Item(i)); }
    uint16_t EntryMinute(int i) const;
    // The earliest and latest minute entry i may take.
    int EntryStart(int i) const;
    int EntryEnd(int i) const;
    bool CanAddItem(int i) const override;
    // Deletes entry i unless it is the only one.
    bool DeleteEntry(int i) { return DeleteItem(i); }

    // Where a new entry between minutes a and b goes: an hour later when there is room,
    // else a minute later, else a itself.
    static uint16_t NewEntryMinute(uint16_t a, uint16_t b);

protected:
    // The minute of an entry inserted after entry i; false when there is no room.
    bool MinuteAfter(int i, uint16_t& minute) const;
    std::unique_ptr<TLinkedObjItem> NewItem(const void* data, TLinkedObject* link) override;
};

class TDayPlanItem : public TMinuteItem {
public:
    using TMinuteItem::TMinuteItem;
    TCycle* Cycle() const { return static_cast<TCycle*>(Link()); }
    // Moves the counted link to another cycle (or a built-in one).
    void SetEntryCycle(TCycle* cycle) { SetLink(cycle); }
    // A disabled entry is kept but never becomes active.
    bool Enabled = true;
};

class TDayPlan : public TMinutePlan {
public:
    // One entry at 00:00 selecting lightsOff ("ОС").
    TDayPlan(std::string name, TCycle* lightsOff);
    ~TDayPlan() override;

    TDayPlanItem* Entry(int i) const { return static_cast<TDayPlanItem*>(Item(i)); }
    // Inserts an entry after entry i taking its cycle; null when there is no room.
    TDayPlanItem* InsertEntryAfter(int i);
    // Appends an entry as read from a file (no timing rule applied).
    TDayPlanItem* AppendEntry(uint16_t minute, TCycle* cycle, bool enabled);

protected:
    std::unique_ptr<TLinkedObjItem> NewItem(const void* data, TLinkedObject* link) override;

private:
    TCycle* lightsOff_;
};

class TDayPlanList {
public:
    explicit TDayPlanList(TCycle* lightsOff) : lightsOff_(lightsOff) {}
    TDayPlanList(const TDayPlanList&) = delete;
    TDayPlanList& operator=(const TDayPlanList&) = delete;

    int Count() const { return plans_.Count(); }
    // Null outside 0..Count-1.
    TDayPlan* DayPlanByIndex(int i) const { return plans_.Items(i); }
    int IndexOf(const TLinkedObject* p) const { return plans_.IndexOf(p); }

    // Appends "Новый суточный план" with its one entry.
    TDayPlan* AddDayPlan();
    // Only while more than one plan is left and no week-plan entry selects it.
    bool CanDeleteDayPlan(int i) const;
    bool DeleteDayPlan(int i);
    // Week plans must be gone before.
    void Clear() { plans_.Clear(); }
    void ResetDayPlans();

    auto begin() const { return plans_.begin(); }
    auto end() const { return plans_.end(); }

private:
    TSafeObjList<TDayPlan> plans_{true, false};
    TCycle* lightsOff_;
};

} // namespace sfk
