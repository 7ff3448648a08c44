#pragma once
// Creates the editor of each page. A page whose editor is not built yet gets a placeholder.
#include <memory>

#include "pages/common/PageEditor.h"

namespace sfk {

std::unique_ptr<TPageEditor> CreatePageEditor(TPageKind kind, TEditorHost& host);

} // namespace sfk
