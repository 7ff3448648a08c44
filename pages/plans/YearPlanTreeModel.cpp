#include "pages/plans/YearPlanTreeModel.h"

#include "model/Project.h"
#include "pages/plans/PlanCells.h"
#include "pages/plans/PlanTexts.h"

namespace sfk {

TYearPlanTreeModel::TYearPlanTreeModel(TProject& project, QObject* parent)
    : TPlanTreeModel(project, {"Дата", "План"}, parent) {}

int TYearPlanTreeModel::RootCount() const {
    return Project().YearPlan.ItemCount();
}

QVariant TYearPlanTreeModel::RootData(int entry, int column, int role) const {
    const TYearPlanItem* e = Project().YearPlan.Entry(entry);
    if (!e)
        return {};
    const TWeekPlan* week = e->WeekPlan();
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return QString::fromStdString(FormatPlanDate(e->FirstDate()));
        return week ? NumberedName(week->Name(), Project().WeekPlanList.IndexOf(week)) : QString();
    case Qt::DecorationRole:
        return column == 1 ? PlanPictureIcon(TPlanPicture::WeekPlan) : QIcon();
    case Qt::ToolTipRole:
        return YearEntryToolTip(Project(), entry);
    default:
        return YearCellStyle(column, role);
    }
}

} // namespace sfk
