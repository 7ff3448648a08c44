#pragma once
// The choices of the plan pages' menus, the current one checked.
#include <QString>
#include <vector>

#include "model/Project.h"

namespace sfk {

// The pictures of plan cells and menu items.
enum class TPlanPicture { None, YellowFlash, LightsOff, Cycle, DayPlan, WeekPlan };

struct TMenuChoice {
    QString text;
    TPlanPicture picture = TPlanPicture::None;
    bool checked = false;
    int value = 0; // what a pick sets: a cycle code, a weekday or a plan index
};

// Cycle codes of the cycle menu: the built-in cycles, then the list's indices from 0.
constexpr int YellowFlashChoice = -1;
constexpr int LightsOffChoice = -2;
int CycleChoiceValue(const TCycleList& cycles, const TCycle* cycle);
TCycle* CycleOfChoice(const TCycleList& cycles, int value);
TPlanPicture CyclePicture(const TCycleList& cycles, const TCycle* cycle);

// "ЖМ", "ОС", then every cycle.
std::vector<TMenuChoice> CycleChoices(const TCycleList& cycles, const TCycle* current);
// The weekdays entry may start on, from its FirstDay to its LastDay; for a controller's week
// plan and the audible device's alike.
std::vector<TMenuChoice> WeekDayChoices(const TWeekdayPlan& plan, int entry);
std::vector<TMenuChoice> DayPlanChoices(const TDayPlanList& plans, const TDayPlan* current);
std::vector<TMenuChoice> WeekPlanChoices(const TWeekPlanList& plans, const TWeekPlan* current);

} // namespace sfk
