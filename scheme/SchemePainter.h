#pragma once
// Painting of scheme objects on a QPainter. Coordinates are the scheme's logical pixels; the
// painter's device may have any pixel ratio.
#include <QColor>
#include <QPainter>

#include "model/SFKUtils.h"
#include "scheme/core/qxSchemeObject.h"

namespace sfk {

inline QColor ToQColor(TRGB c) {
    return QColor(c.r, c.g, c.b);
}

// The object as the user sees it: shadow, lines or box, and markers and grips when selected.
// Nothing for an invisible object.
void DrawSchemeObject(QPainter& p, const TqxSchemeObject& object);
// The whole pickable area in one solid colour, without antialiasing, so that every pixel
// holds exactly that colour.
void DrawSchemeObjectPick(QPainter& p, const TqxSchemeObject& object, QColor colour);
// The outline shown while the object is dragged: the destination under it inverted, as an
// overlay over a frame that is repainted (never accumulated).
void DrawSchemeObjectRubber(QPainter& p, const TqxSchemeObject& object);

} // namespace sfk
