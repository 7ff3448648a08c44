#pragma once
// What a project must keep to fit a controller image: one-byte lengths and counts, 16-bit
// offsets, phase numbers that cannot be taken for record types. Internal to the image builder.
#include "model/Project.h"
#include "storage/FlashLayout.h"

namespace sfk::flash {

// Throws EImageBuild naming the first plan, phase or list that does not fit.
void CheckImageLimits(const TProject& project, const TImageLayout& layout);

} // namespace sfk::flash
