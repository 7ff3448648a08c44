#pragma once
// The week-plan tree's menus, as on the controller's week-plan page: PopupWeekDays (the days
// the entry may start on) and PopupDayPlans (every day plan). The current choice is checked; a
// pick of anything else runs pick with the weekday (0 = Monday) or the plan's index.
#include <functional>

class QMenu;

namespace sfk {

class TCheeperDevice;

void FillWeekDayMenu(QMenu* menu, const TCheeperDevice& device, int entry,
                     const std::function<void(int)>& pick);
void FillDayPlanMenu(QMenu* menu, const TCheeperDevice& device, int entry,
                     const std::function<void(int)>& pick);

} // namespace sfk
