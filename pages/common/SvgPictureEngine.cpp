#include "pages/common/SvgPictureEngine.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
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

bool TSvgPictureEngine::isNull() {
    return !QFile::exists(resource_);
}

QImage TSvgPictureEngine::Render(const QSize& pixels, QIcon::Mode mode) const {
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource_);
    if (renderer.isValid()) {
        QPainter p(&image);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    if (mode == QIcon::Disabled)
        Disable(image);
    return image;
}

QPixmap TSvgPictureEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                        qreal scale) {
    // Qt asks with the size in device pixels already.
    const QSize pixels = size;
    if (pixels.isEmpty())
        return {};
    const QString key = QStringLiteral("sfk-svg:%1:%2x%3:%4")
                            .arg(resource_)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(int(mode == QIcon::Disabled));
    QPixmap pm;
    if (!QPixmapCache::find(key, &pm)) {
        pm = QPixmap::fromImage(Render(pixels, mode));
        QPixmapCache::insert(key, pm);
    }
    pm.setDevicePixelRatio(scale);
    return pm;
}

QPixmap TSvgPictureEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

void TSvgPictureEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
}

} // namespace sfk
