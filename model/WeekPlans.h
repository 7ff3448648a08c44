#pragma once
// Week plans: by weekday, which day plan applies from that day on. The weekday rules live in
// TWeekdayPlan, which the audible device's week plan shares.
#include <cstdint>
#include <string>

#include "model/DayPlans.h"
#include "model/LinkedObjs.h"
#include "model/SafeLst.h"

namespace sfk {

constexpr int MaxWeekPlanItems = 7;
constexpr uint8_t LastWeekDay = 6; // Sunday; 0 is Monday

// An entry that starts on a weekday (1 data byte).
class TWeekdayItem : public TLinkedObjItem {
public:
    TWeekdayItem(const void* data, TLinkedObject* link) : TLinkedObjItem(1, data, link) {}
    uint8_t FirstDay() const { return Data()[0]; }
    void SetEntryDay(uint8_t day) { SetData(&day); }
};

// A plan whose entries start on strictly ascending weekdays, at most seven.
class TWeekdayPlan : public TLinkedObject {
public:
    using TLinkedObject::TLinkedObject;

    TWeekdayItem* Entry(int i) const { return static_cast<TWeekdayItem*>(Item(i)); }
    uint8_t EntryDay(int i) const;
    // The first and last weekday entry i may take.
    int FirstDay(int i) const;
    int LastDay(int i) const;
    bool CanAddItem(int i) const override;
    // A new entry on the next weekday with the same day plan; null when there is no room.
    TWeekdayItem* InsertEntryAfter(int i);
    // Appends an entry as read from a file; null when the plan is full.
    TWeekdayItem* AppendEntry(uint8_t day, TLinkedObject* dayPlan);
    bool DeleteEntry(int i) { return DeleteItem(i); }
    // Drops every entry, releasing the day plans they select.
    void ClearEntries() { ItemList().Clear(); }

protected:
    std::unique_ptr<TLinkedObjItem> NewItem(const void* data, TLinkedObject* link) override;
};

class TWeekPlanItem : public TWeekdayItem {
public:
    using TWeekdayItem::TWeekdayItem;
    TDayPlan* DayPlan() const { return static_cast<TDayPlan*>(Link()); }
    void SetEntryPlan(TDayPlan* plan) { SetLink(plan); }
};

class TWeekPlan : public TWeekdayPlan {
public:
    // One entry on Monday selecting firstDayPlan.
    TWeekPlan(std::string name, TDayPlan* firstDayPlan);
    ~TWeekPlan() override;
    TWeekPlanItem* Entry(int i) const { return static_cast<TWeekPlanItem*>(Item(i)); }
    TWeekPlanItem* InsertEntryAfter(int i) {
        return static_cast<TWeekPlanItem*>(TWeekdayPlan::InsertEntryAfter(i));
    }
    TWeekPlanItem* AppendEntry(uint8_t day, TDayPlan* dayPlan) {
        return static_cast<TWeekPlanItem*>(TWeekdayPlan::AppendEntry(day, dayPlan));
    }

protected:
    std::unique_ptr<TLinkedObjItem> NewItem(const void* data, TLinkedObject* link) override;
};

class TWeekPlanList {
public:
    explicit TWeekPlanList(const TDayPlanList& dayPlans) : dayPlans_(dayPlans) {}
    TWeekPlanList(const TWeekPlanList&) = delete;
    TWeekPlanList& operator=(const TWeekPlanList&) = delete;

    int Count() const { return plans_.Count(); }
    // Null outside 0..Count-1.
    TWeekPlan* WeekPlanByIndex(int i) const { return plans_.Items(i); }
    int IndexOf(const TLinkedObject* p) const { return plans_.IndexOf(p); }

    // Appends "Новый недельный план" whose one entry selects day plan 0.
    TWeekPlan* AddWeekPlan();
    // Only while more than one plan is left and no year-plan entry selects it.
    bool CanDeleteWeekPlan(int i) const;
    bool DeleteWeekPlan(int i);
    // The year plan must be emptied before.
    void Clear() { plans_.Clear(); }
    void ResetWeekPlans();

    auto begin() const { return plans_.begin(); }
    auto end() const { return plans_.end(); }

private:
    TSafeObjList<TWeekPlan> plans_{true, false};
    const TDayPlanList& dayPlans_;
};

} // namespace sfk
