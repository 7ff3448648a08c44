#pragma once
// The scheme objects: trajectories with their points, and direction labels.
#include "scheme/core/qxArrow.h"
#include "scheme/core/qxArrowPoints.h"
#include "scheme/core/qxSchemeObject.h"
#include "scheme/core/qxTrendLabel.h"
