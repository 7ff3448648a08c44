#include "diagram/SignalPlanExport.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "diagram/PngEncode.h"
#include "diagram/SignalPlanPainter.h"

namespace sfk {

QString SignalPlanTitle(const TSignalPlan& plan, const QString& cycleName) {
    if (plan.Cycle == MinimumCycle)
        return QString("Минимальные длительности — %1 с").arg(plan.Length);
    return QString("Цикл «%1» — %2 с").arg(cycleName).arg(plan.Length);
}

QImage RenderSignalPlan(const TSignalPlan& plan, const QString& title, int plotWidth) {
    const TSignalPlanLayout layout(plan, plotWidth);
    QImage image(layout.Size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSignalPlan(painter, layout, title);
    return image;
}

QByteArray SignalPlanPng(const TSignalPlan& plan, const QString& title, int plotWidth) {
    return EncodeFlatPng(RenderSignalPlan(plan, title, plotWidth));
}

QByteArray SignalPlanSvg(const TSignalPlan& plan, const QString& title) {
    const TSignalPlanLayout layout(plan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(layout.Size());
    svg.setViewBox(QRect(QPoint(0, 0), layout.Size()));
    svg.setTitle(title);
    QPainter painter(&svg);
    PaintSignalPlan(painter, layout, title);
    painter.end();
    return bytes;
}

} // namespace sfk
