#pragma once
// A menu of plan choices (the plan pages' and the audible device's week-plan menus): one
// checkable item per choice with its plan picture; a pick of anything but the current choice
// runs pick with the choice's value.
#include <functional>
#include <vector>

#include "pages/plans/PlanMenus.h"

class QMenu;

namespace sfk {

void FillChoiceMenu(QMenu* menu, const std::vector<TMenuChoice>& choices,
                    const std::function<void(int)>& pick);

} // namespace sfk
