#pragma once
// The items of the phase editors' menus and their checked and enabled rules, as data; the
// pages turn them into menus.
#include <QString>
#include <vector>

#include "model/PhaseList.h"

namespace sfk {

class TPhaseStg;

struct TMenuItemSpec {
    QString Text; // empty for a separator
    int Tag = 0;
    bool Checked = false; // also the default item
    bool Enabled = true;
    bool IsSeparator() const { return Text.isEmpty(); }
};

// The numbers a phase may carry: 1..12 and 16..31.
bool IsOfferedPhaseNumber(int n);

// "Ф%d" for every offered number; checked for the phase's own number, enabled for it and for
// numbers no phase carries.
std::vector<TMenuItemSpec> PhaseNumberItems(const TPhaseStg& storage, const TPhase& phase);

// "КК"; the work phases; the special phases "(спецфаза)"; the inner phases of call lists
// that hold any, "(ТВП1)" and "(ТВП2)". Tag = number; the current successor checked (0
// without one); the special phase's own number disabled.
std::vector<TMenuItemSpec> SuccessorItems(const TPhaseStg& storage, const TPhase& special);

inline const char* const MissingStepText = "Пропускать во всех циклах, кроме особого";

// The step menu's one item for the step in stepColumn (1 = the list's first step).
struct TStepMark {
    bool Valid = false; // a pick toggles a mark
    TPhase* Phase = nullptr;
    int Sub = 0; // the mark's bit in the phase's StepFlags
    bool Checked = false;
    bool Enabled = true;
};
TStepMark StepMarkAt(const TPhaseList& list, TStepMode mode, bool certified, int stepColumn);
// The step menu drops down only on an intermediate step column in detailed mode with the
// setting Certified; in a call grid not on a main step.
bool StepMenuOffered(const TPhaseList& list, TStepMode mode, bool certified, int column);

} // namespace sfk
