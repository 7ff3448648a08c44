#include "model/PhaseStg.h"

#include <algorithm>

namespace sfk {

TPhaseStg::TPhaseStg(TTrendGroupList& groups) : groups_(&groups) {
    groups.SetObserver(this);
    Reset();
}

TPhaseStg::~TPhaseStg() {
    groups_->SetObserver(nullptr);
    ClearLists();
}

void TPhaseStg::ClearLists() {
    WorkPhaseList.OnPhasesChanged = nullptr;
    // Special phases first: they are the ones that refer to other phases.
    DispPhaseList.Clear();
    Call1PhaseList.Clear();
    Call2PhaseList.Clear();
    AllRedPhaseList.Clear();
    WorkPhaseList.Clear();
}

template <class F> void TPhaseStg::ForEachList(F f) const {
    for (const TPhaseList* l :
         {&WorkPhaseList, &Call1PhaseList, &Call2PhaseList, &DispPhaseList, &AllRedPhaseList})
        f(const_cast<TPhaseList&>(*l));
}

void TPhaseStg::Reset(int allRedTime) {
    ClearLists();
    cycleCount_ = 0;

    for (int i = 0; i < 3; ++i)
        AllRedPhaseList.Append(true)->number_ = 0;
    AllRedPhase()->minTime_ = static_cast<uint8_t>(std::clamp(allRedTime, 0, 255));

    WorkPhaseList.Append(false);
    WorkPhaseList.OnPhasesChanged = [this] { OnWorkPhasesChanged(); };

    for (TPhaseList* call : {&Call1PhaseList, &Call2PhaseList}) {
        call->Append(false)->CopyFrom(*WorkPhaseList.Last());
        call->Append(false)->CopyFrom(*WorkPhaseList.First());
    }
    RecalcAll();
}

bool TPhaseStg::AllowRecalc() {
    if (updateDepth_ > 0) {
        pending_ = true;
        return false;
    }
    return true;
}

void TPhaseStg::EndUpdate() {
    if (updateDepth_ > 0)
        --updateDepth_;
    if (updateDepth_ == 0 && pending_) {
        pending_ = false;
        RecalcAll();
    }
}

void TPhaseStg::RecalcAll() {
    RefreshCopies();
    WorkPhaseList.Recalc();
    Call1PhaseList.Recalc();
    Call2PhaseList.Recalc();
    AllRedPhaseList.Recalc();
    DispPhaseList.Recalc();
}

void TPhaseStg::OnWorkPhasesChanged() {
    RefreshCopies();
    Call1PhaseList.Recalc();
    Call2PhaseList.Recalc();
    AllRedPhaseList.Recalc();
}

void TPhaseStg::RefreshCopies() {
    const TPhase* first = WorkPhaseList.First();
    const TPhase* last = WorkPhaseList.Last();
    if (!first)
        return;
    for (TPhaseList* list : {&Call1PhaseList, &Call2PhaseList, &AllRedPhaseList})
        if (list->Count() >= 2) {
            list->First()->CopyFrom(*last);
            list->Last()->CopyFrom(*first);
        }
    SyncCopyNumbers();
}

void TPhaseStg::SyncCopyNumbers() {
    const TPhase* first = WorkPhaseList.First();
    const TPhase* last = WorkPhaseList.Last();
    if (!first)
        return;
    for (TPhaseList* call : {&Call1PhaseList, &Call2PhaseList})
        if (call->Count() >= 2) {
            call->First()->number_ = last->number_;
            call->Last()->number_ = first->number_;
        }
}

void TPhaseStg::SetAllRedTime(int t) {
    if (TPhase* p = AllRedPhase())
        p->SetMinTime(t);
}

TPhase* TPhaseStg::FindByNumber(int number) const {
    for (const TPhaseList* l : {&WorkPhaseList, &DispPhaseList, &Call1PhaseList, &Call2PhaseList})
        if (TPhase* p = l->ByNumber(number))
            return p;
    return nullptr;
}

bool TPhaseStg::CanDelete(const TPhase* p) const {
    if (!p || !p->owner_ || &p->owner_->Storage() != this)
        return false;
    switch (p->owner_->Kind()) {
    case TPhaseListKind::Work:
        return WorkPhaseList.Count() > 1;
    case TPhaseListKind::Special:
        return true;
    case TPhaseListKind::Call1:
    case TPhaseListKind::Call2:
        return IsInnerCallPhase(p);
    case TPhaseListKind::AllRed:
        return false;
    }
    return false;
}

bool TPhaseStg::IsInnerCallPhase(const TPhase* p) const {
    for (const TPhaseList* call : {&Call1PhaseList, &Call2PhaseList}) {
        int i = call->IndexOf(p);
        if (i > 0 && i < call->Count() - 1)
            return true;
    }
    return false;
}

int TPhaseStg::RealPhaseCount() const {
    return WorkPhaseList.Count() + DispPhaseList.Count() + Call1PhaseList.Count() +
           Call2PhaseList.Count() - 4;
}

void TPhaseStg::NormalizeNumbers() {
    int counter = 1;
    auto give = [&counter](TPhase* p) {
        if (counter == 13)
            counter = 16;
        p->number_ = static_cast<uint8_t>(std::min(counter++, 255));
    };
    for (TPhase* p : WorkPhaseList)
        give(p);
    for (TPhase* p : DispPhaseList)
        give(p);
    for (const TPhaseList* call : {&Call1PhaseList, &Call2PhaseList})
        if (call->CallUsed())
            for (int i = 1; i < call->Count() - 1; ++i)
                give(call->ByIndex(i));
    SyncCopyNumbers();
}

std::bitset<TrackedPhaseNumbers> TPhaseStg::UsedPhaseNumbers() const {
    std::bitset<TrackedPhaseNumbers> used;
    used.set(13).set(14).set(15);
    ForEachList([&used](TPhaseList& l) {
        for (const TPhase* p : l)
            if (p->Number() < TrackedPhaseNumbers)
                used.set(p->Number());
    });
    return used;
}

int TPhaseStg::NextFreeNumber() const {
    auto used = UsedPhaseNumbers();
    for (int n = 1; n <= 32; ++n)
        if (!used.test(static_cast<size_t>(n)))
            return n;
    return 32;
}

void TPhaseStg::OnCycleAdded() {
    ++cycleCount_;
    for (TPhaseList* list : {&WorkPhaseList, &Call1PhaseList, &Call2PhaseList})
        for (TPhase* p : *list)
            p->cycleTimes_.push_back(p->minTime_);
    RefreshCopies();
}

void TPhaseStg::OnCycleDeleted(int index) {
    if (index < 0 || index >= cycleCount_)
        return;
    --cycleCount_;
    for (TPhaseList* list : {&WorkPhaseList, &Call1PhaseList, &Call2PhaseList})
        for (TPhase* p : *list)
            if (index < static_cast<int>(p->cycleTimes_.size()))
                p->cycleTimes_.erase(p->cycleTimes_.begin() + index);
    RefreshCopies();
}

void TPhaseStg::ForgetNextPhase(const TPhase* p) {
    for (TPhase* s : DispPhaseList)
        if (s->nextPhase_ == p)
            s->nextPhase_ = nullptr;
}

void TPhaseStg::TrendGroupAdded(TTrendGroup& group, bool added) {
    if (added) {
        ForEachList([&group](TPhaseList& l) {
            for (TPhase* p : l)
                group.Normalize(p->trends_);
            l.Recalc();
        });
        return;
    }
    for (TPhaseList* call : {&Call1PhaseList, &Call2PhaseList})
        if (call->callGroup_ == &group)
            call->callGroup_ = nullptr;
    ForEachList([&](TPhaseList& l) {
        for (TPhase* p : l) {
            for (const TTrend* t : group)
                p->trends_.Remove(t);
            groups_->Normalize(p->trends_);
        }
    });
    RecalcAll();
}

} // namespace sfk
