#include "pages/audible/CheeperMenus.h"

#include <QMenu>

#include "model/CheeperUnit.h"
#include "model/SFKTypes.h"
#include "pages/audible/CheeperTexts.h"
#include "pages/common/PagePictures.h"

namespace sfk {
namespace {

void AddChoice(QMenu* menu, const QString& text, bool checked, int value,
               const std::function<void(int)>& pick) {
    QAction* a = menu->addAction(text);
    a->setCheckable(true);
    a->setChecked(checked);
    a->setData(value);
    QObject::connect(a, &QAction::triggered, menu, [pick, value, checked] {
        if (!checked)
            pick(value);
    });
}

} // namespace

void FillWeekDayMenu(QMenu* menu, const TCheeperDevice& device, int entry,
                     const std::function<void(int)>& pick) {
    menu->clear();
    const TCheeperWeekPlan& plan = device.CheeperWeekPlan();
    const TCheeperWeekPlanItem* e = plan.Entry(entry);
    if (!e)
        return;
    for (int day = plan.FirstDay(entry); day <= plan.LastDay(entry) && day < 7; ++day)
        AddChoice(menu, WeekDayShortNames[size_t(day)], day == e->FirstDay(), day, pick);
}

void FillDayPlanMenu(QMenu* menu, const TCheeperDevice& device, int entry,
                     const std::function<void(int)>& pick) {
    menu->clear();
    const TCheeperWeekPlanItem* e = device.CheeperWeekPlan().Entry(entry);
    if (!e)
        return;
    for (int i = 0; i < device.DayPlanCount(); ++i) {
        const TCheeperDayPlan* plan = device.DayPlanByIndex(i);
        AddChoice(menu, DayPlanCaption(device, plan), plan == e->DayPlan(), i, pick);
        menu->actions().back()->setIcon(Picture(TPictureList::Plan, 6));
    }
}

} // namespace sfk
