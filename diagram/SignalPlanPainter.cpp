#include "diagram/SignalPlanPainter.h"

#include <QPainter>

namespace sfk {

namespace {

const QColor Green(31, 170, 46);
const QColor Yellow(255, 200, 0);
const QColor Red(217, 38, 28);
const QColor Grey(160, 160, 160);
const QColor Frame(60, 60, 60);
const QColor Boundary(0, 60, 115);
const QColor TransitionShade(228, 232, 240);

QFont DiagramFont(int pixelSize, bool bold = false) {
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void PaintBar(QPainter& p, const QRectF& r, TSignalState state) {
    switch (state) {
    case TSignalState::GreenBlink:
        p.fillRect(r, Qt::white);
        p.fillRect(r, QBrush(Green, Qt::BDiagPattern));
        break;
    case TSignalState::YellowFlash:
        p.fillRect(r, Qt::white);
        p.fillRect(r, QBrush(Yellow.darker(115), Qt::BDiagPattern));
        break;
    case TSignalState::RedYellow: {
        QRectF top = r;
        top.setHeight(r.height() / 2);
        p.fillRect(top, Red);
        p.fillRect(r.adjusted(0, r.height() / 2, 0, 0), Yellow);
        break;
    }
    default:
        p.fillRect(r, StateColor(state));
    }
    p.setPen(QPen(Frame, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void PaintHeader(QPainter& p, const TSignalPlanLayout& layout) {
    const QRect header = layout.HeaderRect();
    const QRect plot = layout.PlotRect();
    p.setFont(DiagramFont(12, true));
    for (const TPhaseSpan& span : layout.Plan().Phases) {
        const double x0 = layout.XOf(span.Start);
        const double x1 = layout.XOf(span.Start + span.MainLength);
        const double x2 = layout.XOf(span.Start + span.MainLength + span.TransitionLength);
        p.fillRect(QRectF(x1, header.top(), x2 - x1, header.height()), TransitionShade);
        p.setPen(Qt::black);
        p.drawText(QRectF(x0, header.top(), x1 - x0, header.height()), Qt::AlignCenter,
                   QString("Ф%1").arg(span.Number));
        p.setPen(QPen(Boundary, 1.5));
        p.drawLine(QPointF(x0, header.top()), QPointF(x0, plot.bottom()));
        p.setPen(QPen(Boundary, 1, Qt::DashLine));
        p.drawLine(QPointF(x1, header.top()), QPointF(x1, plot.bottom()));
    }
    p.setPen(QPen(Boundary, 1.5));
    p.drawLine(QPointF(layout.XOf(layout.Plan().Length), header.top()),
               QPointF(layout.XOf(layout.Plan().Length), plot.bottom()));
}

void PaintAxis(QPainter& p, const TSignalPlanLayout& layout) {
    const QRect plot = layout.PlotRect();
    const int length = layout.Plan().Length;
    const int y = plot.bottom() + 2;
    p.setPen(QPen(Frame, 1));
    p.drawLine(QPointF(layout.XOf(0), y), QPointF(layout.XOf(length), y));
    p.setFont(DiagramFont(10));
    const int step = layout.TickStep();
    for (int s = 0; s <= length; ++s) {
        const double x = layout.XOf(s);
        const bool labelled = s % step == 0 || s == length;
        p.drawLine(QPointF(x, y), QPointF(x, y + (labelled ? 5 : 2)));
        if (labelled && (s == length || length - s >= step / 2 + 1))
            p.drawText(QRectF(x - 20, y + 6, 40, 14), Qt::AlignCenter, QString::number(s));
    }
}

void PaintRows(QPainter& p, const TSignalPlanLayout& layout) {
    p.setFont(DiagramFont(12, true));
    const auto& rows = layout.Plan().Rows;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TDirectionRow& row = rows[static_cast<size_t>(i)];
        p.setPen(Qt::black);
        p.drawText(layout.CaptionRect(i), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(row.Caption));
        for (const TInterval& interval : row.Intervals)
            PaintBar(p, layout.IntervalRect(i, interval), interval.State);
    }
}

} // namespace

QColor StateColor(TSignalState state) {
    switch (state) {
    case TSignalState::Green:
    case TSignalState::ExtraGreen:
    case TSignalState::AdvanceGreen:
    case TSignalState::GreenBlink:
        return Green;
    case TSignalState::Yellow:
    case TSignalState::YellowFlash:
        return Yellow;
    case TSignalState::Off:
        return Grey;
    default:
        return Red;
    }
}

void PaintSignalPlan(QPainter& painter, const TSignalPlanLayout& layout, const QString& title) {
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), layout.Size()), Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(DiagramFont(13, true));
    painter.drawText(QRect(TSignalPlanLayout::Margin, TSignalPlanLayout::Margin,
                           layout.Size().width() - 2 * TSignalPlanLayout::Margin,
                           TSignalPlanLayout::TitleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    PaintHeader(painter, layout);
    PaintRows(painter, layout);
    PaintAxis(painter, layout);
    painter.restore();
}

} // namespace sfk
