#pragma once
// The passport's pictures of the scheme: 200 by 200 GIF images of the plan with the
// trajectories and labels. They need no scheme window (a QApplication is enough, on any
// platform, offscreen included) and leave the window's colours alone.
#include <QByteArray>

namespace sfk {

class TProject;

inline constexpr int SchemeImageSize = 200;
// The panel the images are drawn on: the window's size, cut to the image from its corner.
inline constexpr int SchemePanelSize = 204;

// Every trajectory and label of every direction, trajectories in silver.
QByteArray WriteSchemeImage(const TProject& project);
// Only the directions open in the phase of that number (work, special, call 1, call 2),
// trajectories in green; empty when no phase has the number.
QByteArray WritePhaseImage(const TProject& project, int number);

} // namespace sfk
