#pragma once
// The page that shows the element a finding of the project check is about.
#include <optional>

#include "check/CheckFinding.h"
#include "pages/common/PageKind.h"

namespace sfk {

// None for the project as a whole.
std::optional<TPageKind> PageOfPlace(const TCheckPlace& place);

} // namespace sfk
