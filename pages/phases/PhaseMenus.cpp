#include "pages/phases/PhaseMenus.h"

#include "model/PhaseStg.h"

namespace sfk {

bool IsOfferedPhaseNumber(int n) {
    return (n >= 1 && n <= 12) || (n >= 16 && n <= 31);
}

static QString PhaseText(int number, const char* suffix = "") {
    return QString(names::PhasePrefix) + QString::number(number) + suffix;
}

std::vector<TMenuItemSpec> PhaseNumberItems(const TPhaseStg& storage, const TPhase& phase) {
    const auto used = storage.UsedPhaseNumbers();
    std::vector<TMenuItemSpec> items;
    for (int n = 1; n <= 31; ++n) {
        if (!IsOfferedPhaseNumber(n))
            continue;
        const bool own = n == phase.Number();
        items.push_back({PhaseText(n), n, own, own || !used.test(size_t(n))});
    }
    return items;
}

std::vector<TMenuItemSpec> SuccessorItems(const TPhaseStg& storage, const TPhase& special) {
    const int current = special.NextPhase() ? special.NextPhase()->Number() : 0;
    std::vector<TMenuItemSpec> items;
    auto add = [&](QString text, int tag) {
        items.push_back({std::move(text), tag, tag == current, tag != special.Number()});
    };
    auto separator = [&] { items.push_back({}); };
    add("КК", 0);
    separator();
    for (const TPhase* p : storage.WorkPhaseList)
        add(PhaseText(p->Number()), p->Number());
    separator();
    for (const TPhase* p : storage.DispPhaseList)
        add(PhaseText(p->Number(), " (спецфаза)"), p->Number());
    const std::pair<const TPhaseList*, const char*> calls[] = {
        {&storage.Call1PhaseList, " (ТВП1)"}, {&storage.Call2PhaseList, " (ТВП2)"}};
    for (auto [list, suffix] : calls) {
        if (list->Count() <= 2)
            continue;
        separator();
        for (int i = 1; i + 1 < list->Count(); ++i)
            add(PhaseText(list->ByIndex(i)->Number(), suffix), list->ByIndex(i)->Number());
    }
    return items;
}

TStepMark StepMarkAt(const TPhaseList& list, TStepMode mode, bool certified, int stepColumn) {
    TStepMark mark;
    if (stepColumn <= 0 || !certified || stepColumn > list.StepCount(mode))
        return mark;
    const TStepLocation at = list.Locate(stepColumn - 1, mode);
    mark.Phase = at.Phase;
    mark.Sub = at.Sub;
    mark.Checked = at.Phase->StepFlag(at.Sub);
    mark.Enabled = !(list.IsCallList() && at.Phase == list.Last());
    mark.Valid = mode == TStepMode::Detailed;
    return mark;
}

bool StepMenuOffered(const TPhaseList& list, TStepMode mode, bool certified, int column) {
    if (mode != TStepMode::Detailed || !certified || column < 1 || column > list.StepCount(mode))
        return false;
    return !(list.IsCallList() && list.Locate(column - 1, mode).Sub == 0);
}

} // namespace sfk
