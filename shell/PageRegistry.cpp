#include "shell/PageRegistry.h"

#include "pages/audible/CheeperDayPlansPage.h"
#include "pages/audible/CheeperPage.h"
#include "pages/controllers/ControllersPage.h"
#include "pages/trends/TrendsPage.h"
#include "shell/CheeperDeviceFlow.h"
#include "shell/MainForm.h"
#include "shell/PlaceholderPage.h"

namespace sfk {
namespace {

TCheeperPageServices CheeperServices(TEditorHost& host) {
    TCheeperPageServices s;
    if (auto* form = dynamic_cast<TMainForm*>(&host))
        s.device = &form->DeviceFlow();
    return s;
}

} // namespace

std::unique_ptr<TPageEditor> CreatePageEditor(TPageKind kind, TEditorHost& host) {
    // Each page editor, as it lands, returns its own class here for its kinds.
    switch (kind) {
    case TPageKind::Controllers:
        return std::make_unique<TControllersPage>(host);
    case TPageKind::Trends:
        return std::make_unique<TTrendsPage>(host);
    case TPageKind::Cheeper:
        return std::make_unique<TCheeperPage>(host, CheeperServices(host));
    case TPageKind::CheeperDayPlans:
        return std::make_unique<TCheeperDayPlansPage>(host, CheeperServices(host));
    default:
        return std::make_unique<TPlaceholderPage>(kind, host);
    }
}

} // namespace sfk
