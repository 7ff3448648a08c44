#include "shell/PageRegistry.h"

#include "pages/controllers/ControllersPage.h"
#include "pages/trends/TrendsPage.h"
#include "shell/PlaceholderPage.h"

namespace sfk {

std::unique_ptr<TPageEditor> CreatePageEditor(TPageKind kind, TEditorHost& host) {
    // Each page editor, as it lands, returns its own class here for its kinds.
    switch (kind) {
    case TPageKind::Controllers:
        return std::make_unique<TControllersPage>(host);
    case TPageKind::Trends:
        return std::make_unique<TTrendsPage>(host);
    default:
        return std::make_unique<TPlaceholderPage>(kind, host);
    }
}

} // namespace sfk
