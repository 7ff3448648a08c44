#include "pages/plans/DayPlanTreeModel.h"

#include "model/Project.h"
#include "pages/plans/PlanCells.h"
#include "pages/plans/PlanMenus.h"
#include "pages/plans/PlanTexts.h"

namespace sfk {

TDayPlanTreeModel::TDayPlanTreeModel(TProject& project, QObject* parent)
    : TPlanTreeModel(project, {"Время", "Цикл"}, parent) {}

int TDayPlanTreeModel::RootCount() const {
    return Project().DayPlanList.Count();
}

int TDayPlanTreeModel::EntryCount(int plan) const {
    const TDayPlan* p = Project().DayPlanList.DayPlanByIndex(plan);
    return p ? p->ItemCount() : 0;
}

QVariant TDayPlanTreeModel::RootData(int plan, int column, int role) const {
    const TDayPlan* p = Project().DayPlanList.DayPlanByIndex(plan);
    if (!p)
        return {};
    return PlanRowData(*p, plan, column, role, TPlanPicture::None);
}

QVariant TDayPlanTreeModel::EntryData(int plan, int entry, int column, int role) const {
    const TDayPlan* p = Project().DayPlanList.DayPlanByIndex(plan);
    const TDayPlanItem* e = p ? p->Entry(entry) : nullptr;
    if (!e)
        return {};
    const TCycleList& cycles = Project().CycleList;
    switch (role) {
    case Qt::DisplayRole:
        return column == 0 ? DayEntryTimeText(*e) : CycleChoiceText(cycles, e->Cycle());
    case Qt::DecorationRole:
        return column == 1 ? PlanPictureIcon(CyclePicture(cycles, e->Cycle())) : QIcon();
    case Qt::ToolTipRole:
        return DayEntryToolTip(Project(), *p, entry);
    default:
        return EntryCellStyle(column, role);
    }
}

} // namespace sfk
