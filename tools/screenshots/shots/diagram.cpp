// The timing views: the panel "Диаграмма" under the cycle page, and the window "Что работает"
// stopped in the middle of a cycle at a fixed moment.
#include <QAction>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QPushButton>

#include "pages/diagram/WhatRunsDialog.h"
#include "shell/MainForm.h"
#include "tools/screenshots/ShotRegistry.h"

namespace {

sfk::TShotRegistration panel("tsCycles-diagram", [](sfk::TShotContext& c) {
    c.OpenExample("four-arm.sfk");
    sfk::TMainForm& form = c.Form();
    if (!form.Actions().actDiagram->isChecked())
        form.Actions().actDiagram->trigger();
    c.ShowPage(sfk::TPageKind::Cycles);
    c.Settle();
    c.Save("tsCycles-diagram");
    form.Actions().actDiagram->trigger();
    c.Settle();
});

sfk::TShotRegistration preview("WhatRunsDialog", [](sfk::TShotContext& c) {
    c.OpenExample("four-arm.sfk");
    sfk::TMainForm& form = c.Form();
    form.Actions().actWhatRuns->trigger();
    sfk::TWhatRunsDialog* dialog = form.WhatRuns();
    if (!dialog)
        return;
    // A stopped clock: the picture shows the moment asked, whatever the run's own time.
    dialog->SetTimeSource([] { return int64_t(0); });
    dialog->SetPlaying(false);
    dialog->MomentEdit()->setDateTime(QDateTime(QDate(2026, 12, 31), QTime(7, 0, 10)));
    dialog->PlayButton()->setFocus();
    c.Settle();
    c.Save("WhatRunsDialog", dialog);
    dialog->hide();
    c.Settle();
});

} // namespace
