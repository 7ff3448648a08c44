#pragma once
// The year plan: by date of the (leap) year 2000, which week plan applies from that date on.
// Dates are day numbers counted from 30 December 1899.
#include <chrono>
#include <string>

#include "model/LinkedObjs.h"
#include "model/WeekPlans.h"

namespace sfk {

constexpr double YearFirstDate = 36526.0; // 1 January 2000
constexpr double YearLastDate = 36891.0;  // 31 December 2000
// Not 366: the plan keeps one day of the leap year unused.
constexpr int MaxYearPlanItems = 365;

// Day number of a month and day in the year 2000 (month 1..12).
double PlanDate(unsigned month, unsigned day);
// Month and day of a day number; the year is ignored.
std::chrono::month_day PlanMonthDay(double date);
// "dd.MM".
std::string FormatPlanDate(double date);

class TYearPlanItem : public TLinkedObjItem {
public:
    TYearPlanItem(const void* data, TLinkedObject* link) : TLinkedObjItem(8, data, link) {}
    double FirstDate() const;
    void SetEntryDate(double date);
    TWeekPlan* WeekPlan() const { return static_cast<TWeekPlan*>(Link()); }
    void SetEntryPlan(TWeekPlan* plan) { SetLink(plan); }
};

class TYearPlan : public TLinkedObject {
public:
    // One entry on 1 January selecting firstWeekPlan; none when firstWeekPlan is null.
    explicit TYearPlan(TWeekPlan* firstWeekPlan = nullptr);

    TYearPlanItem* Entry(int i) const { return static_cast<TYearPlanItem*>(Item(i)); }
    double EntryDate(int i) const;
    // The first and last date entry i may take.
    double FirstDate(int i) const;
    double LastDate(int i) const;
    bool CanAddItem(int i) const override;
    // A new entry on the next day with the same week plan; null when there is no room.
    TYearPlanItem* InsertEntryAfter(int i);
    // Appends an entry as read from a file; null when the plan is full.
    TYearPlanItem* AppendEntry(double date, TWeekPlan* weekPlan);
    bool DeleteEntry(int i) { return DeleteItem(i); }

    // Drops every entry, releasing the week plans they select.
    void ClearEntries() { ItemList().Clear(); }
    // Back to one entry on 1 January selecting firstWeekPlan.
    void ResetYearPlan(TWeekPlan* firstWeekPlan);

protected:
    std::unique_ptr<TLinkedObjItem> NewItem(const void* data, TLinkedObject* link) override;
};

} // namespace sfk
