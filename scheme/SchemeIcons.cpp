#include "scheme/SchemeIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace sfk {

namespace {

QIcon Drawn(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap pm(QSize(16, 16) * ratio);
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, true);
        draw(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

void Arrow(QPainter& p, QColor colour) {
    p.setPen(QPen(QColor(128, 128, 128), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 14), QPointF(4, 7));
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath path(QPointF(3, 13));
    path.lineTo(3, 8);
    path.quadTo(3, 4, 7, 4);
    path.lineTo(10, 4);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(10, 0.5), QPointF(15, 4), QPointF(10, 7.5)}));
}

} // namespace

QIcon ObjectIcon(TSchemeObjectIcon role) {
    switch (role) {
    case siSelectedTrajectory:
        return Drawn([](QPainter& p) { Arrow(p, QColor(0, 0, 255)); });
    case siOtherTrajectory:
        return Drawn([](QPainter& p) { Arrow(p, QColor(192, 192, 192)); });
    case siLabel:
        return Drawn([](QPainter& p) {
            p.fillRect(QRectF(3, 5, 12, 9), QColor(128, 128, 128));
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(255, 255, 225));
            p.drawRect(QRectF(1.5, 3.5, 12, 9));
            p.drawLine(QPointF(4, 8), QPointF(11, 8));
        });
    default:
        return Drawn([](QPainter& p) { Arrow(p, QColor(0, 255, 0)); });
    }
}

QIcon PointIcon(int roleAndState) {
    const int state = roleAndState / 5 * 5;
    const int role = roleAndState % 5;
    QColor fill = state == 5    ? QColor(0, 0, 255)
                  : state == 0  ? QColor(Qt::white)
                  : state == 10 ? QColor(0, 255, 0)
                                : QColor(192, 192, 192);
    return Drawn([=](QPainter& p) {
        p.setPen(QPen(QColor(0, 60, 115), 1));
        p.setBrush(fill);
        p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        p.setBrush(QColor(0, 60, 115));
        p.setPen(Qt::NoPen);
        if (role == 0) // start arrowhead: pointing back
            p.drawPolygon(QPolygonF({QPointF(0, 8), QPointF(4, 5), QPointF(4, 11)}));
        else if (role == 1) // end arrowhead
            p.drawPolygon(QPolygonF({QPointF(16, 8), QPointF(12, 5), QPointF(12, 11)}));
        else if (role == 2)
            p.drawRect(QRectF(1, 7, 3, 2));
        else if (role == 4)
            p.drawRect(QRectF(12, 7, 3, 2));
    });
}

QIcon DirectionIcon(int kindIndex) {
    // One hue per kind of direction, on a small signal head.
    const QColor hue = QColor::fromHsv((kindIndex * 37) % 360, 160, 200);
    return Drawn([=](QPainter& p) {
        p.setPen(QPen(QColor(0, 60, 115), 1));
        p.setBrush(QColor(60, 60, 60));
        p.drawRoundedRect(QRectF(4.5, 0.5, 7, 15), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(hue);
        p.drawEllipse(QRectF(6, 2, 4, 4));
        p.drawEllipse(QRectF(6, 6, 4, 4));
        p.drawEllipse(QRectF(6, 10, 4, 4));
    });
}

} // namespace sfk

namespace sfk {

QIcon CommandIcon(const char* name) {
    const bool plus = QByteArray(name) == "plus";
    return Drawn([plus](QPainter& p) {
        const QColor c = plus ? QColor(0, 150, 0) : QColor(200, 0, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(2, 6.5, 12, 3), 1, 1);
        if (plus)
            p.drawRoundedRect(QRectF(6.5, 2, 3, 12), 1, 1);
    });
}

} // namespace sfk
