#include "pages/common/GridDelegate.h"

#include <QPainter>

#include "pages/common/GridColors.h"
#include "pages/common/GridRoles.h"
#include "pages/common/HighlightFrame.h"

namespace sfk {

TGridDelegate::TGridDelegate(const TGridSelectionInfo& selection, QObject* parent)
    : QStyledItemDelegate(parent), selection_(selection) {}

QImage TGridDelegate::Faded(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    auto fade = [](int v) { return (72 * 255 + v * 183 + 127) / 255; };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(fade(qRed(p)), fade(qGreen(p)), fade(qBlue(p)), qAlpha(p));
        }
    }
    return image;
}

void TGridDelegate::PaintPicture(QPainter& p, const QRect& rect, const QModelIndex& index,
                                 QRect& textRect) const {
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (icon.isNull())
        return;
    const auto layout = TPictureLayout(index.data(PictureLayoutRole).toInt());
    const int side = std::max(4, std::min(rect.height() - 4, p.fontMetrics().height() + 2));
    QRect pic;
    if (layout == TPictureLayout::Stretch) {
        pic = rect.adjusted(1, 1, -1, -1);
    } else if (layout == TPictureLayout::Center) {
        pic = QRect(rect.center().x() - side / 2 + 1, rect.center().y() - side / 2 + 1, side, side);
    } else {
        pic = QRect(rect.left() + 3, rect.center().y() - side / 2 + 1, side, side);
        textRect.setLeft(pic.right() + 4);
    }
    if (!index.data(FadedRole).toBool()) {
        icon.paint(&p, pic);
        return;
    }
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    QImage image = Faded(icon.pixmap(pic.size(), dpr).toImage());
    p.drawImage(pic, image);
}

void TGridDelegate::PaintText(QPainter& p, const QRect& rect, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QVariant alignment = index.data(AlignmentRole);
    const auto align =
        alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::Alignment(Qt::AlignCenter);
    QRect box = rect.adjusted(3, 0, -3, 0);
    if (index.data(FramedRole).toBool()) {
        const int w = p.fontMetrics().horizontalAdvance(text) + 8;
        const int h = p.fontMetrics().height() + 2;
        QRect frame(rect.left() + 2, rect.center().y() - h / 2, w, h);
        if (align & Qt::AlignHCenter)
            frame.moveLeft(rect.center().x() - w / 2);
        p.fillRect(frame, colors::Cell);
        p.setPen(colors::Frame);
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        box = frame;
    }
    const QVariant fg = index.data(Qt::ForegroundRole);
    p.setPen(fg.isValid() ? fg.value<QColor>() : QColor(Qt::black));
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, box.width());
    p.drawText(box, int(index.data(FramedRole).toBool() ? Qt::AlignCenter : align), shown);
}

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QPainter& p = *painter;
    p.save();
    p.setFont(option.font);
    const QRect rect = option.rect;
    const QVariant bg = index.data(Qt::BackgroundRole);
    const QColor color = bg.isValid() ? bg.value<QColor>() : colors::Cell;
    if (selection_.Highlighted(index))
        PaintHighlighted(p, rect.adjusted(0, 0, -1, -1), color);
    else
        p.fillRect(rect, color);
    QRect textRect = rect;
    PaintPicture(p, rect, index, textRect);
    PaintText(p, textRect, index);
    if (selection_.GridLines()) {
        p.setPen(colors::Frame);
        p.drawLine(rect.topRight(), rect.bottomRight());
        p.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    if (selection_.CellSelected(index))
        PaintSelectedCellFrame(p, rect.adjusted(0, 0, -1, -1));
    p.restore();
}

QSize TGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics fm(option.font);
    int w = fm.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 10;
    if (!index.data(Qt::DecorationRole).value<QIcon>().isNull())
        w += fm.height() + 6;
    return QSize(w, fm.height() + 6);
}

} // namespace sfk
