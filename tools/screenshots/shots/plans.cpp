// The timing pages beyond one picture each: the year plan (shown only with the setting
// "UseYearPlan", which the tool's own settings lack), the cycle grid with a cycle selected and
// its spin editor open, and the cycle menu of a day-plan entry.
#include <QMenu>

#include "pages/common/GridView.h"
#include "pages/common/PageTreeView.h"
#include "pages/cycles/CyclesPage.h"
#include "pages/plans/DayPlansPage.h"
#include "pages/plans/PlanTreeModel.h"
#include "shell/MainForm.h"
#include "tools/screenshots/ShotRegistry.h"

namespace {

sfk::TShotRegistration yearPlan("tsYearPlan", [](sfk::TShotContext& c) {
    c.OpenExample("four-arm.sfk");
    c.ShowPage(sfk::TPageKind::YearPlan);
    c.Save("tsYearPlan");
});

sfk::TShotRegistration cycleEdit("tsCycles-edit", [](sfk::TShotContext& c) {
    c.OpenExample("four-arm.sfk");
    c.ShowPage(sfk::TPageKind::Cycles);
    auto* page = dynamic_cast<sfk::TCyclesPage*>(&c.Form().Editor(sfk::TPageKind::Cycles));
    if (!page)
        return;
    sfk::TGridView* grid = page->Grid();
    grid->SelectCell(2, 3);
    emit grid->CellPressed(2, 3, Qt::LeftButton);
    c.Settle();
    c.Save("tsCycles-edit");
});

sfk::TShotRegistration cycleMenu("tsDayPlans-cycles", [](sfk::TShotContext& c) {
    c.OpenExample("four-arm.sfk");
    c.ShowPage(sfk::TPageKind::DayPlans);
    auto* page = dynamic_cast<sfk::TDayPlansPage*>(&c.Form().Editor(sfk::TPageKind::DayPlans));
    if (!page)
        return;
    sfk::TPageTreeView* tree = page->Tree();
    auto* model = static_cast<sfk::TPlanTreeModel*>(tree->model());
    const QModelIndex cell = model->EntryIndex(0, 1, 1);
    tree->SelectRow(cell);
    emit tree->CellPressed(cell, Qt::LeftButton);
    c.Settle();
    if (page->Menu())
        c.Save("tsDayPlans-cycles", page->Menu());
    if (page->Menu())
        page->Menu()->close();
});

} // namespace
