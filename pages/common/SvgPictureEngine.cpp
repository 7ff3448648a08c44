#include "pages/common/SvgPictureEngine.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>

#include "pages/common/BakedPictures.h"
#include "pages/common/SvgPictureRender.h"

namespace sfk {
namespace {

QSize Square(const QSize& size) {
    const int side = std::min(size.width(), size.height());
    return {side, side};
}

} // namespace

bool TSvgPictureEngine::isNull() {
    // Styles and views ask before every drawing; the resources do not change.
    if (!exists_)
        exists_ = QFile::exists(resource_);
    return !*exists_;
}

QImage TSvgPictureEngine::Render(const QSize& pixels, QIcon::Mode mode) const {
    const bool disabled = mode == QIcon::Disabled;
    QImage baked = FindBakedPicture(resource_, pixels, disabled);
    return baked.isNull() ? RenderSvgPicture(resource_, pixels, disabled) : baked;
}

QPixmap TSvgPictureEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                        qreal scale) {
    // Qt asks with the size in device pixels already. The table pictures fill their box (the
    // lamps of a phase grow wide); a square one gets the largest square that fits.
    const QSize pixels = square_ ? Square(size) : size;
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
    QRect box(QPoint(), square_ ? Square(rect.size()) : rect.size());
    box.moveCenter(rect.center());
    painter->drawPixmap(box, scaledPixmap(box.size() * scale, mode, state, scale));
}

} // namespace sfk
