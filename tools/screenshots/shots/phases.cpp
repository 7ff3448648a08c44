// The phase pages beyond their page shots: the work phases with the intermediate steps
// expanded, and the special phases (the four-arm example has none, so two are added).
#include <QAction>

#include "model/Project.h"
#include "pages/common/PageEditor.h"
#include "shell/MainForm.h"
#include "tools/screenshots/ShotRegistry.h"

namespace {

using namespace sfk;

TShotRegistration expanded("tsPhases-expanded", [](TShotContext& c) {
    c.OpenExample("four-arm.sfk");
    QAction* details = c.Form().Actions().actShowDetails;
    details->setChecked(true);
    c.ShowPage(TPageKind::Phases);
    c.Save("tsPhases-expanded");
    details->setChecked(false);
});

TShotRegistration special("tsSpecPhases", [](TShotContext& c) {
    c.OpenExample("four-arm.sfk");
    c.ShowPage(TPageKind::SpecPhases);
    TPageEditor& editor = c.Form().Editor(TPageKind::SpecPhases);
    editor.Add();
    editor.Add();
    TPhaseStg& s = c.Form().Project().PhaseStorage;
    TTrendGroupList& groups = c.Form().Project().TrendGroupList;
    TPhase* first = s.DispPhaseList.First();
    first->SetNextPhase(s.WorkPhaseList.ByIndex(1));
    for (int d : {0, 2})
        first->SetTrendOpen(groups.ListedByIndex(d), true);
    s.DispPhaseList.Last()->SetTrendOpen(groups.ListedByIndex(3), true);
    c.ShowPage(TPageKind::SpecPhases);
    c.Save("tsSpecPhases");
    c.Form().SetProjectModified(false);
});

} // namespace
