#include "model/PhaseList.h"

#include <algorithm>

#include "model/PhaseStg.h"

namespace sfk {

bool TPhaseList::IsCallList() const {
    return kind_ == TPhaseListKind::Call1 || kind_ == TPhaseListKind::Call2;
}

TPhase* TPhaseList::ByNumber(int number) const {
    for (TPhase* p : phases_)
        if (p->Number() == number)
            return p;
    return nullptr;
}

TPhase* TPhaseList::NextOf(const TPhase* p) const {
    int i = IndexOf(p);
    if (i < 0)
        return nullptr;
    return ByIndex((i + 1) % Count());
}

TPhase* TPhaseList::Insert(int index, bool copy) {
    int count = Count();
    if (index >= count)
        return InsertCopy(count, copy ? Last() : nullptr);
    index = std::max(index, 0);
    return InsertCopy(index, copy ? ByIndex(index) : nullptr);
}

TPhase* TPhaseList::InsertAfter(const TPhase* p) {
    int i = IndexOf(p);
    if (i < 0)
        return Insert(0, true);
    return InsertCopy(i + 1, p);
}

TPhase* TPhaseList::InsertCopy(int index, const TPhase* source) {
    auto created = std::make_unique<TPhase>(*storage_, HoldsCycleTimes());
    if (source)
        created->CopyFrom(*source);
    created->owner_ = this;
    TPhase* p = phases_.Insert(index, std::move(created));
    Recalc();
    if (OnPhasesChanged)
        OnPhasesChanged();
    return p;
}

void TPhaseList::Delete(TPhase* p) {
    int i = IndexOf(p);
    if (i < 0)
        return;
    storage_->ForgetNextPhase(p);
    phases_.Delete(i);
    Recalc();
    if (OnPhasesChanged)
        OnPhasesChanged();
}

void TPhaseList::Clear() {
    for (const TPhase* p : phases_)
        storage_->ForgetNextPhase(p);
    phases_.Clear();
    callGroup_ = nullptr;
}

void TPhaseList::Recalc() {
    if (!storage_->AllowRecalc())
        return;
    int n = Count();
    for (int i = 0; i < n; ++i)
        ByIndex(i)->ComputeTransition(*ByIndex((i + 1) % n));
}

void TPhaseList::SetCallUsed(bool on) {
    if (on == CallUsed())
        return;
    TTrendGroupList& groups = storage_->Groups();
    if (on) {
        callGroup_ = groups.Add(TTrendKind::Call);
        return;
    }
    TTrendGroup* group = callGroup_;
    callGroup_ = nullptr;
    groups.Remove(group);
}

void TPhaseList::SetCallGroup(TTrendGroup* group) {
    // Switching off would destroy the very group to adopt.
    if (group == callGroup_)
        return;
    SetCallUsed(false);
    callGroup_ = group;
}

} // namespace sfk
