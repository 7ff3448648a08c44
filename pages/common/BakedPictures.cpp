#include "pages/common/BakedPictures.h"

namespace sfk {

QImage FindBakedPicture(QStringView resource, const QSize& pixels, bool disabled) {
    if (pixels.width() != pixels.height())
        return {};
    for (const TBakedPicture& p : BakedPictures()) {
        if (p.size == pixels.width() && p.disabled == disabled &&
            resource == QStringView(p.resource)) {
            return QImage(reinterpret_cast<const uchar*>(p.pixels), p.size, p.size,
                          p.size * qsizetype(sizeof(std::uint32_t)), QImage::Format_ARGB32);
        }
    }
    return {};
}

} // namespace sfk
