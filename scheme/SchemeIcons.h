#pragma once
// The scheme tree's icons, drawn at every pixel ratio.
#include <QIcon>

namespace sfk {

// Roles of a level-1 node.
enum TSchemeObjectIcon {
    siTrajectory = 20,         // a trajectory when nothing is selected, or a green one
    siSelectedTrajectory = 21, // the selected trajectory
    siOtherTrajectory = 22,    // a trajectory of another direction
    siLabel = 23,
};

// A level-2 node: the point's role (0 first with a start arrowhead, 1 last with an end
// arrowhead, 2 first, 3 inner, 4 last) plus its state (5 selected point, 0 point of the
// selected trajectory, 10 nothing selected or green, 15 otherwise).
QIcon PointIcon(int roleAndState);
QIcon ObjectIcon(TSchemeObjectIcon role);
// A direction's icon by the kind's index.
QIcon DirectionIcon(int kindIndex);

} // namespace sfk

namespace sfk {

// Glyphs of the window's buttons: "plus" (new trajectory), "minus" (delete it).
QIcon CommandIcon(const char* name);

} // namespace sfk
