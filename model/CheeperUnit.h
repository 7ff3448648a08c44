#pragma once
// The audible pedestrian-signal device ЗВУ: general settings, day plans of signal volume and
// one week plan that picks a day plan by weekday.
#include <cstdint>
#include <memory>
#include <string>

#include "model/DayPlans.h"
#include "model/SafeLst.h"
#include "model/WeekPlans.h"

namespace sfk {

constexpr int MaxCheeperDayPlanItems = 50;
constexpr int MaxCheeperDayPlans = 7; // the editor's limit for adding a plan
constexpr int CheeperMemorySize = 512;
// Growth of the device image per addition.
constexpr int CheeperWeekEntryCost = 2;
constexpr int CheeperDayEntryCost = 3;
constexpr int CheeperDayPlanCost = 5; // a plan with its first entry
constexpr uint8_t MaxVolume = 100;

class TCheeperDayPlanItem : public TMinuteItem {
public:
    using TMinuteItem::TMinuteItem;
    uint8_t Volume() const { return volume_; }
    // Percent of the general volume; above 100 is ignored.
    void SetVolume(int v) {
        if (v >= 0 && v <= MaxVolume)
            volume_ = static_cast<uint8_t>(v);
    }

private:
    uint8_t volume_ = 0;
};

// Entries carry no link; at most 50 of them.
class TCheeperDayPlan : public TMinutePlan {
public:
    explicit TCheeperDayPlan(std::string name);
    ~TCheeperDayPlan() override;

    TCheeperDayPlanItem* Entry(int i) const { return static_cast<TCheeperDayPlanItem*>(Item(i)); }
    bool CanAddItem(int i) const override;
    // An empty plan gets an entry at 00:00; otherwise as a controller day plan.
    TCheeperDayPlanItem* InsertEntryAfter(int i);
    // Appends an entry as read from a file or image; null when the plan is full.
    TCheeperDayPlanItem* AppendEntry(uint16_t minute, uint8_t volume);

protected:
    std::unique_ptr<TLinkedObjItem> NewItem(const void* data, TLinkedObject* link) override;
};

class TCheeperWeekPlanItem : public TWeekdayItem {
public:
    using TWeekdayItem::TWeekdayItem;
    TCheeperDayPlan* DayPlan() const { return static_cast<TCheeperDayPlan*>(Link()); }
    void SetEntryPlan(TCheeperDayPlan* plan) { SetLink(plan); }
};

// Created without entries.
class TCheeperWeekPlan : public TWeekdayPlan {
public:
    TCheeperWeekPlan() : TWeekdayPlan("", true) {}
    TCheeperWeekPlanItem* Entry(int i) const { return static_cast<TCheeperWeekPlanItem*>(Item(i)); }
    TCheeperWeekPlanItem* InsertEntryAfter(int i) {
        return static_cast<TCheeperWeekPlanItem*>(TWeekdayPlan::InsertEntryAfter(i));
    }
    TCheeperWeekPlanItem* AppendEntry(uint8_t day, TCheeperDayPlan* plan) {
        return static_cast<TCheeperWeekPlanItem*>(TWeekdayPlan::AppendEntry(day, plan));
    }

protected:
    std::unique_ptr<TLinkedObjItem> NewItem(const void* data, TLinkedObject* link) override;
};

class TCheeperDevice {
public:
    TCheeperDevice();
    ~TCheeperDevice();
    // Moving swaps, so a moved-from device is a valid device.
    TCheeperDevice(TCheeperDevice&& other);
    TCheeperDevice& operator=(TCheeperDevice&& other);
    void Swap(TCheeperDevice& other);

    TCheeperWeekPlan& CheeperWeekPlan() const { return *weekPlan_; }
    TSafeObjList<TCheeperDayPlan>& CheeperDayPlans() const { return *dayPlans_; }
    int DayPlanCount() const { return dayPlans_->Count(); }
    TCheeperDayPlan* DayPlanByIndex(int i) const { return dayPlans_->Items(i); }
    int IndexOfDayPlan(const TLinkedObject* plan) const { return dayPlans_->IndexOf(plan); }

    bool SeasonTimeOff = false;
    bool Study = false;
    bool DefaultRestored = false;
    uint8_t QuickCheepTime = 8; // seconds before the end of green; stored as given
    void SetQuickCheepTime(uint8_t v) { QuickCheepTime = v; }

    uint8_t GeneralVolume() const { return generalVolume_; }
    // Ignored above 100.
    void SetGeneralVolume(int v);

    // Appends an empty day plan (as read from a file or image).
    TCheeperDayPlan* AppendDayPlan(std::string name);
    // A new day plan named "Новый суточный план" with its entry at 00:00, inserted after
    // plan index (appended when index is outside the list).
    TCheeperDayPlan* InsertDayPlan(int index);
    // Only a plan that no week-plan entry selects.
    bool CanDeleteDayPlan(int index) const;
    bool DeleteDayPlan(int index);
    // Drops the week plan's entries and every day plan.
    void ClearPlans();

    // One plan with one silent entry selected from Monday; with factory, also the factory
    // settings and the working-day and weekend plans.
    void ResetDevice(bool factory);

    // Bytes of the device image.
    int ImageSize() const;
    // Whether an addition of extra image bytes still fits into the device's memory.
    bool HasRoomFor(int extra) const { return ImageSize() + extra <= CheeperMemorySize; }

private:
    std::unique_ptr<TCheeperWeekPlan> weekPlan_;
    std::unique_ptr<TSafeObjList<TCheeperDayPlan>> dayPlans_;
    uint8_t generalVolume_ = MaxVolume;
};

// The editors' refusal when an addition would not fit into the device.
std::string CheeperMemoryWarning();

} // namespace sfk
