#include "model/DayPlans.h"

#include <cassert>

#include "model/SFKTypes.h"

namespace sfk {

void TMinuteItem::SetEntryTime(int minute) {
    if (minute < 0 || minute > MaxDayMinute)
        throw EPlanError(InvalidTimeText);
    SetDataU16(static_cast<uint16_t>(minute));
}

uint16_t TMinutePlan::EntryMinute(int i) const {
    const TMinuteItem* e = Entry(i);
    return e ? e->StartMinute() : 0;
}

int TMinutePlan::EntryStart(int i) const {
    return i <= 0 ? 0 : EntryMinute(i - 1) + MinEntryGap;
}

int TMinutePlan::EntryEnd(int i) const {
    return i >= ItemCount() - 1 ? MaxDayMinute : EntryMinute(i + 1) - MinEntryGap;
}

bool TMinutePlan::CanAddItem(int i) const {
    const int n = ItemCount();
    if (n == 0)
        return true;
    if (i < 0 || i >= n)
        return false;
    if (i == n - 1)
        return EntryMinute(i) < MaxDayMinute;
    return EntryMinute(i + 1) - EntryMinute(i) > MinEntryGap;
}

uint16_t TMinutePlan::NewEntryMinute(uint16_t a, uint16_t b) {
    const int gap = b - a;
    if (gap > DefaultEntryGap)
        return static_cast<uint16_t>(a + DefaultEntryGap);
    if (gap > MinEntryGap)
        return static_cast<uint16_t>(a + MinEntryGap);
    return a;
}

bool TMinutePlan::MinuteAfter(int i, uint16_t& minute) const {
    if (!CanAddItem(i))
        return false;
    const uint16_t a = EntryMinute(i);
    if (i == ItemCount() - 1) {
        minute = NewEntryMinute(a, MaxDayMinute);
        // The last minute of the day is free too: an entry at 23:58 is followed by 23:59,
        // never by a second 23:58.
        if (minute == a)
            minute = static_cast<uint16_t>(a + MinEntryGap);
    } else {
        minute = NewEntryMinute(a, EntryMinute(i + 1));
    }
    return true;
}

std::unique_ptr<TLinkedObjItem> TMinutePlan::NewItem(const void* data, TLinkedObject* link) {
    return std::make_unique<TMinuteItem>(data, link);
}

TDayPlan::TDayPlan(std::string name, TCycle* lightsOff)
    : TMinutePlan(std::move(name), true), lightsOff_(lightsOff) {
    const uint16_t zero = 0;
    AddItem(-1, &zero, lightsOff_);
}

TDayPlan::~TDayPlan() {
    assert(RefCount() == 0);
}

std::unique_ptr<TLinkedObjItem> TDayPlan::NewItem(const void* data, TLinkedObject* link) {
    return std::make_unique<TDayPlanItem>(data, link);
}

TDayPlanItem* TDayPlan::InsertEntryAfter(int i) {
    if (ItemCount() == 0) {
        const uint16_t zero = 0;
        return static_cast<TDayPlanItem*>(AddItem(-1, &zero, lightsOff_));
    }
    uint16_t minute = 0;
    if (!MinuteAfter(i, minute))
        return nullptr;
    return static_cast<TDayPlanItem*>(AddItem(i, &minute, Entry(i)->Link()));
}

TDayPlanItem* TDayPlan::AppendEntry(uint16_t minute, TCycle* cycle, bool enabled) {
    if (minute > MaxDayMinute)
        throw EPlanError(InvalidTimeText);
    auto item = std::make_unique<TDayPlanItem>(&minute, cycle);
    item->Enabled = enabled;
    return static_cast<TDayPlanItem*>(ItemList().Insert(ItemCount(), std::move(item)));
}

TDayPlan* TDayPlanList::AddDayPlan() {
    return plans_.Add(std::make_unique<TDayPlan>(names::DefaultDayPlan, lightsOff_));
}

bool TDayPlanList::CanDeleteDayPlan(int i) const {
    const TDayPlan* p = DayPlanByIndex(i);
    return p && Count() > 1 && p->RefCount() == 0;
}

bool TDayPlanList::DeleteDayPlan(int i) {
    if (!CanDeleteDayPlan(i))
        return false;
    plans_.Delete(i);
    return true;
}

void TDayPlanList::ResetDayPlans() {
    plans_.Clear();
    AddDayPlan();
}

} // namespace sfk
