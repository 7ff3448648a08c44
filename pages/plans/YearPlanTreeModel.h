#pragma once
// The year-plan tree vtYearPlan: columns "Дата" and "План", one row per entry.
#include "pages/plans/PlanTreeModel.h"

namespace sfk {

class TYearPlanTreeModel : public TPlanTreeModel {
    Q_OBJECT
public:
    explicit TYearPlanTreeModel(TProject& project, QObject* parent = nullptr);

protected:
    int RootCount() const override;
    QVariant RootData(int entry, int column, int role) const override;
};

} // namespace sfk
