#pragma once
// Draws one SVG picture into an image of the asked pixel size. A disabled picture is the same
// picture in grey at reduced opacity, so a disabled tool button is plainly so. The window draws
// through this at run time, and the build bakes the sizes the window starts with through it too
// (tools/bake-pictures), so both give the same pixels.
#include <QImage>

class QString;

namespace sfk {

QImage RenderSvgPicture(const QString& file, const QSize& pixels, bool disabled);

} // namespace sfk
