#include "pages/plans/WeekPlanTreeModel.h"

#include <QColor>

#include "model/Project.h"
#include "pages/plans/PlanCells.h"
#include "pages/plans/PlanTexts.h"

namespace sfk {

namespace {

constexpr int Saturday = 5;

} // namespace

TWeekPlanTreeModel::TWeekPlanTreeModel(TProject& project, QObject* parent)
    : TPlanTreeModel(project, {"ДН", "План"}, parent) {}

int TWeekPlanTreeModel::RootCount() const {
    return Project().WeekPlanList.Count();
}

int TWeekPlanTreeModel::EntryCount(int plan) const {
    const TWeekPlan* p = Project().WeekPlanList.WeekPlanByIndex(plan);
    return p ? p->ItemCount() : 0;
}

QVariant TWeekPlanTreeModel::RootData(int plan, int column, int role) const {
    const TWeekPlan* p = Project().WeekPlanList.WeekPlanByIndex(plan);
    if (!p)
        return {};
    return PlanRowData(*p, plan, column, role, TPlanPicture::WeekPlan);
}

QVariant TWeekPlanTreeModel::EntryData(int plan, int entry, int column, int role) const {
    const TWeekPlan* p = Project().WeekPlanList.WeekPlanByIndex(plan);
    const TWeekPlanItem* e = p ? p->Entry(entry) : nullptr;
    if (!e)
        return {};
    const TDayPlan* day = e->DayPlan();
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return QString(WeekDayShortNames[e->FirstDay() % 7]);
        return day ? NumberedName(day->Name(), Project().DayPlanList.IndexOf(day)) : QString();
    case Qt::DecorationRole:
        return column == 1 ? PlanPictureIcon(TPlanPicture::DayPlan) : QIcon();
    case Qt::ForegroundRole:
        if (column == 0 && e->FirstDay() >= Saturday)
            return QColor(Qt::red);
        return {};
    case Qt::ToolTipRole:
        return WeekEntryToolTip(*p, entry);
    default:
        return EntryCellStyle(column, role);
    }
}

} // namespace sfk
