#pragma once
// The week-plan tree vtWeekPlans: columns "ДН" and "План"; a root row per week plan, a child
// row per entry.
#include "pages/plans/PlanTreeModel.h"

namespace sfk {

class TWeekPlanTreeModel : public TPlanTreeModel {
    Q_OBJECT
public:
    explicit TWeekPlanTreeModel(TProject& project, QObject* parent = nullptr);

protected:
    int RootCount() const override;
    int EntryCount(int plan) const override;
    QVariant RootData(int plan, int column, int role) const override;
    QVariant EntryData(int plan, int entry, int column, int role) const override;
};

} // namespace sfk
