#include "pages/common/SvgPictureRender.h"

#include <QPainter>
#include <QSvgRenderer>

namespace sfk {
namespace {

// Grey at 45 % opacity: readable, but clearly not available.
void Disable(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int grey = qGray(p) / 2 + 100;
            line[x] = qRgba(grey, grey, grey, qAlpha(p) * 45 / 100);
        }
    }
}

} // namespace

QImage RenderSvgPicture(const QString& file, const QSize& pixels, bool disabled) {
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    if (renderer.isValid()) {
        QPainter p(&image);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    if (disabled)
        Disable(image);
    return image;
}

} // namespace sfk
