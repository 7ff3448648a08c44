#include "shell/PageRegistry.h"

#include "shell/PlaceholderPage.h"

namespace sfk {

std::unique_ptr<TPageEditor> CreatePageEditor(TPageKind kind, TEditorHost& host) {
    // Each page editor, as it lands, returns its own class here for its kinds.
    return std::make_unique<TPlaceholderPage>(kind, host);
}

} // namespace sfk
