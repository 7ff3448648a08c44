#include "shell/CopyTable.h"

#include <QWidget>

namespace sfk {

QImage CopyTableImage(const QImage& image) {
    if (image.format() != QImage::Format_RGB888 || image.isNull())
        return image;
    int width = image.width();
    int height = image.height();
    const QRgb corner = image.pixel(0, 0);
    const QRgb topEnd = image.pixel(width - 1, 0);
    if (topEnd != corner) {
        int x = width - 1;
        while (x > 0 && image.pixel(x, 0) == topEnd)
            --x;
        width = x + 1;
    }
    const QRgb bottomStart = image.pixel(0, height - 1);
    if (bottomStart != corner) {
        for (int y = height - 2; y >= 2; --y)
            if (image.pixel(0, y) != bottomStart) {
                height = y + 1;
                break;
            }
    }
    if (width == image.width() && height == image.height())
        return image;
    return image.copy(0, 0, width, height);
}

QImage GrabTableImage(QWidget* table, bool isTree) {
    const QImage image = table->grab().toImage();
    if (isTree)
        return image.convertToFormat(QImage::Format_RGB32);
    return CopyTableImage(image.convertToFormat(QImage::Format_RGB888));
}

} // namespace sfk
