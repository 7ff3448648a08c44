#pragma once
// The trajectories the "new trajectory" menu creates, by the tag of its item.
#include <QIcon>
#include <QString>

#include "scheme/core/qxArrow.h"

namespace sfk {

inline constexpr int FirstCurveTag = 1;
inline constexpr int LastCurveTag = 14;
inline constexpr int LabelTag = 15;

struct TCurveGroup {
    const char* caption;
    int firstTag;
    int lastTag;
};
// "Прямо" 1..4, "Направо" 5..8, "Налево" 9..12, "Пешеходы" 13..14.
const TCurveGroup (&CurveGroups())[4];

// Fills a fresh trajectory with the points of the tag, in green, with its arrowheads.
void FillCurve(TqxArrow& arrow, int tag);
// The menu item's picture of the trajectory.
QIcon CurveIcon(int tag);

} // namespace sfk
