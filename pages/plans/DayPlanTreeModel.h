#pragma once
// The day-plan tree vtDayPlans: columns "Время" and "Цикл"; a root row per day plan, a child
// row per entry.
#include "pages/plans/PlanTreeModel.h"

namespace sfk {

class TDayPlanTreeModel : public TPlanTreeModel {
    Q_OBJECT
public:
    explicit TDayPlanTreeModel(TProject& project, QObject* parent = nullptr);

protected:
    int RootCount() const override;
    int EntryCount(int plan) const override;
    QVariant RootData(int plan, int column, int role) const override;
    QVariant EntryData(int plan, int entry, int column, int role) const override;
};

} // namespace sfk
