#include "model/WeekPlans.h"

#include <cassert>

#include "model/SFKTypes.h"

namespace sfk {

uint8_t TWeekdayPlan::EntryDay(int i) const {
    const TWeekdayItem* e = Entry(i);
    return e ? e->FirstDay() : 0;
}

int TWeekdayPlan::FirstDay(int i) const {
    return i <= 0 ? 0 : EntryDay(i - 1) + 1;
}

int TWeekdayPlan::LastDay(int i) const {
    return i >= ItemCount() - 1 ? LastWeekDay : EntryDay(i + 1) - 1;
}

bool TWeekdayPlan::CanAddItem(int i) const {
    if (ItemCount() == 0)
        return true;
    if (i < 0 || i >= ItemCount())
        return false;
    return EntryDay(i) < LastDay(i);
}

TWeekdayItem* TWeekdayPlan::InsertEntryAfter(int i) {
    if (ItemCount() >= MaxWeekPlanItems || i < 0 || i >= ItemCount() || !CanAddItem(i))
        return nullptr;
    const uint8_t day = static_cast<uint8_t>(EntryDay(i) + 1);
    return static_cast<TWeekdayItem*>(AddItem(i, &day, Entry(i)->Link()));
}

TWeekdayItem* TWeekdayPlan::AppendEntry(uint8_t day, TLinkedObject* dayPlan) {
    if (ItemCount() >= MaxWeekPlanItems)
        return nullptr;
    return static_cast<TWeekdayItem*>(ItemList().Insert(ItemCount(), NewItem(&day, dayPlan)));
}

std::unique_ptr<TLinkedObjItem> TWeekdayPlan::NewItem(const void* data, TLinkedObject* link) {
    return std::make_unique<TWeekdayItem>(data, link);
}

TWeekPlan::TWeekPlan(std::string name, TDayPlan* firstDayPlan)
    : TWeekdayPlan(std::move(name), true) {
    AppendEntry(0, firstDayPlan);
}

TWeekPlan::~TWeekPlan() {
    assert(RefCount() == 0);
}

std::unique_ptr<TLinkedObjItem> TWeekPlan::NewItem(const void* data, TLinkedObject* link) {
    return std::make_unique<TWeekPlanItem>(data, link);
}

TWeekPlan* TWeekPlanList::AddWeekPlan() {
    return plans_.Add(
        std::make_unique<TWeekPlan>(names::DefaultWeekPlan, dayPlans_.DayPlanByIndex(0)));
}

bool TWeekPlanList::CanDeleteWeekPlan(int i) const {
    const TWeekPlan* p = WeekPlanByIndex(i);
    return p && Count() > 1 && p->RefCount() == 0;
}

bool TWeekPlanList::DeleteWeekPlan(int i) {
    if (!CanDeleteWeekPlan(i))
        return false;
    plans_.Delete(i);
    return true;
}

void TWeekPlanList::ResetWeekPlans() {
    plans_.Clear();
    AddWeekPlan();
}

} // namespace sfk
