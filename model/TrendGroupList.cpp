/*
 * Keeps the project's direction groups in an owning list and runs the steps around each group's
 * life. Adding creates the group, gives its directions free membership slots, connects free
 * outputs and tells the observer. Deleting tells the observer, releases outputs and slots, then
 * destroys the group. Listed directions are numbered by walking the groups in order, and time
 * changes reach the observer through NotifyTimesChanged.
 */
#include "model/TrendGroupList.h"

#include "model/Controllers.h"

#include <array>

namespace sfk {

TTrendGroup* TTrendGroupList::Add(TTrendKind kind) {
    std::unique_ptr<TTrendGroup> created = TTrendGroup::Create(kind);
    created->owner_ = this;
    AssignSlots(*created);
    TTrendGroup* group = groups_.Add(std::move(created));
    if (!group->IsCallGroup())
        ConnectFreeOutputs(*group);
    // Outputs are connected before AfterCreate, because the monitoring flags it requests stay off
    // without a supporting output.
    group->AfterCreate();
    if (observer_)
        observer_->TrendGroupAdded(*group, true);
    return group;
}

int TTrendGroupList::AddTrendGroup(TTrendKind kind) {
    // The group is counted before it is appended last. With 5 listed directions already present,
    // its first one is number 5.
    int first = ListedCount();
    Add(kind);
    return first;
}

bool TTrendGroupList::CanAddGroup() const {
    if (!controllers_ || controllers_->Empty())
        return true;
    return Count() < MaxTrendGroups && controllers_->HasFreeOutput();
}

void TTrendGroupList::Delete(int index) {
    // An out-of-range index yields null and nothing happens. Otherwise the group is destroyed when
    // this pointer goes, after the observer has seen it and its outputs and slots are freed.
    std::unique_ptr<TTrendGroup> group = groups_.Extract(index);
    if (!group)
        return;
    if (observer_)
        observer_->TrendGroupAdded(*group, false);
    group->ReleaseAllOutputs();
    FreeSlots(*group);
    group->owner_ = nullptr;
}

void TTrendGroupList::DeleteGroupOf(const TTrend* trend) {
    if (trend)
        Remove(trend->Group());
}

void TTrendGroupList::Clear() {
    // Deleting from the end through Delete gives each group the same notification and release as a
    // single deletion.
    while (!groups_.Empty())
        Delete(groups_.Count() - 1);
}

int TTrendGroupList::ListedCount() const {
    int n = 0;
    for (const TTrendGroup* g : groups_)
        n += g->ListedCount();
    return n;
}

TTrend* TTrendGroupList::ListedByIndex(int index) const {
    if (index < 0)
        return nullptr;
    // Example: groups listing 1, 3 and 1 directions with index 2. The first group leaves 1, which
    // the second group resolves to its second listed direction.
    for (const TTrendGroup* g : groups_) {
        int n = g->ListedCount();
        if (index < n)
            return g->ListedTrend(index);
        index -= n;
    }
    return nullptr;
}

int TTrendGroupList::ListedIndexOf(const TTrend* trend) const {
    if (!trend || !trend->IsListed())
        return -1;
    int base = 0;
    for (const TTrendGroup* g : groups_) {
        if (g == trend->Group()) {
            for (int i = 0; i < g->ListedCount(); ++i)
                if (g->ListedTrend(i) == trend)
                    return base + i;
            return -1;
        }
        base += g->ListedCount();
    }
    return -1;
}

TControllerOutput* TTrendGroupList::FindFreeOutput(TLampKind lamp) const {
    if (!controllers_)
        return nullptr;
    using O = TCtlOption;
    std::array<O, 3> order = {O::Plain, O::RedControl, O::GreenControl};
    if (lamp == TLampKind::Red)
        order = {O::RedControl, O::Plain, O::GreenControl};
    else if (lamp == TLampKind::Green)
        order = {O::GreenControl, O::Plain, O::RedControl};
    // Each option is tried over all controllers before the next option. So for a red lamp, a
    // red-monitoring output on a later controller wins over a plain output on the first.
    for (O option : order)
        for (const TController* c : *controllers_)
            for (int i = 0; i < c->OutputCount(); ++i) {
                TControllerOutput* out = c->OutputByIndex(i);
                if (!out->UsedBy() && out->Supports(option))
                    return out;
            }
    return nullptr;
}

void TTrendGroupList::ConnectFreeOutputs(TTrendGroup& group) {
    for (int lamp = 0; lamp < LampKindCount; ++lamp)
        if (InSet(group.Lamps(), lamp)) {
            auto kind = static_cast<TLampKind>(lamp);
            // SetOutput marks the output used, so the next lamp's search skips it.
            if (TControllerOutput* out = FindFreeOutput(kind))
                group.SetOutput(nullptr, kind, out);
        }
}

void TTrendGroupList::ReleaseOutput(const TControllerOutput& output) {
    for (TTrendGroup* g : groups_)
        g->ReleaseOutput(output);
}

void TTrendGroupList::Normalize(TTrendSet& open) const {
    for (const TTrendGroup* g : groups_)
        g->Normalize(open);
}

void TTrendGroupList::NotifyTimesChanged() {
    if (observer_)
        observer_->TrendTimesChanged();
}

void TTrendGroupList::AssignSlots(TTrendGroup& group) {
    size_t next = 0;
    for (TTrend* t : group) {
        // First fit: with slots [used, free, used], a two-direction group gets slots 1 and 3, and
        // the vector grows by one.
        while (next < slotUsed_.size() && slotUsed_[next])
            ++next;
        if (next == slotUsed_.size())
            slotUsed_.push_back(false);
        slotUsed_[next] = true;
        t->slot_ = static_cast<int>(next);
    }
}

void TTrendGroupList::FreeSlots(TTrendGroup& group) {
    for (TTrend* t : group) {
        if (t->slot_ >= 0)
            slotUsed_[static_cast<size_t>(t->slot_)] = false;
        t->slot_ = -1;
    }
}

} // namespace sfk
