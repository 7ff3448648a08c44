#pragma once
// Keys and mouse moves of the scheme objects themselves, as the panel passes them on.
#include <QKeyEvent>
#include <optional>

#include "scheme/core/qxArrow.h"

namespace sfk {

// Shift, Ctrl and Alt of a modifier set (the numeric-pad flag dropped).
Qt::KeyboardModifiers ShiftState(Qt::KeyboardModifiers mods);
// The key is the given one typed on the numeric pad.
bool IsKeypad(const QKeyEvent* event, int key);
// One pixel towards an arrow key (Left, Up, Right, Down, or numeric-pad 4, 8, 6, 2).
std::optional<QPoint> ArrowStep(int key);

// A key the panel does not handle itself: flips, reverse, and with Ctrl+Shift the commands
// on the selected point of a trajectory. Labels have none.
void ObjectKeyDown(TqxSchemeObject& object, const QKeyEvent& event, const TRect& client);
// A drag from a trajectory's point: plain moves the point, with Alt changes its radius.
void ArrowMouseMove(TqxArrow& arrow, Qt::KeyboardModifiers mods, const TRect& client, int x, int y);

} // namespace sfk
