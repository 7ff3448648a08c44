#include "pages/diagram/SignalPlanView.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "diagram/SignalPlanPainter.h"

namespace sfk {

namespace {

// Narrower than this the seconds run together; the view scrolls instead.
constexpr int MinPlotWidth = 240;
// Half the width repainted around the cursor line (line and its marker).
constexpr int CursorHalfWidth = 6;
const QColor CursorColor(20, 20, 20);

} // namespace

TSignalPlanView::TSignalPlanView(QWidget* parent)
    : QAbstractScrollArea(parent), layout_(std::make_unique<TSignalPlanLayout>(plan_)) {
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
}

TSignalPlanView::~TSignalPlanView() = default;

void TSignalPlanView::SetPlan(TSignalPlan plan, const QString& title) {
    plan_ = std::move(plan);
    title_ = title;
    if (highlighted_ >= int(plan_.Phases.size()))
        highlighted_ = -1;
    Relayout();
    updateGeometry();
    viewport()->update();
}

void TSignalPlanView::Relayout() {
    // The layout's fixed part (margins, captions) around a plot of any width.
    const int fixed = TSignalPlanLayout(plan_, MinPlotWidth).Size().width() - MinPlotWidth;
    const int plot = std::max(MinPlotWidth, viewport()->width() - fixed);
    layout_ = std::make_unique<TSignalPlanLayout>(plan_, plot);
    const QSize size = layout_->Size();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, size.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(TSignalPlanLayout::RowHeight + TSignalPlanLayout::RowGap);
}

QPoint TSignalPlanView::Offset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TSignalPlanView::SetCursorSecond(std::optional<double> second) {
    if (second == cursor_)
        return;
    viewport()->update(CursorStrip(cursor_));
    cursor_ = second;
    viewport()->update(CursorStrip(cursor_));
}

void TSignalPlanView::SetHighlightedPhase(int phase) {
    if (phase < 0 || phase >= int(plan_.Phases.size()))
        phase = -1;
    if (phase == highlighted_)
        return;
    viewport()->update(PhaseStrip(highlighted_));
    highlighted_ = phase;
    viewport()->update(PhaseStrip(highlighted_));
}

QRect TSignalPlanView::CursorStrip(std::optional<double> second) const {
    if (!second)
        return {};
    const int x = int(layout_->XOf(*second)) - Offset().x();
    return {x - CursorHalfWidth, 0, 2 * CursorHalfWidth + 1, viewport()->height()};
}

QRect TSignalPlanView::PhaseStrip(int phase) const {
    if (phase < 0 || phase >= int(plan_.Phases.size()))
        return {};
    const TPhaseSpan& span = plan_.Phases[size_t(phase)];
    const int x0 = int(layout_->XOf(span.Start)) - Offset().x();
    const int x1 =
        int(layout_->XOf(span.Start + span.MainLength + span.TransitionLength)) - Offset().x();
    return {x0 - 2, 0, x1 - x0 + 5, viewport()->height()};
}

QString TSignalPlanView::TextAt(const QPoint& viewportPoint) const {
    int row = -1, interval = -1;
    if (!layout_->HitTest(viewportPoint + Offset(), row, interval))
        return {};
    const TDirectionRow& r = plan_.Rows[size_t(row)];
    return IntervalText(r, r.Intervals[size_t(interval)]);
}

QPoint TSignalPlanView::PointOf(int row, double second) const {
    return QPoint(int(layout_->XOf(second)), layout_->RowRect(row).center().y()) - Offset();
}

QSize TSignalPlanView::sizeHint() const {
    const int frame = 2 * frameWidth();
    const QSize size = TSignalPlanLayout(plan_).Size();
    return {std::min(size.width(), 900) + frame, std::min(size.height(), 320) + frame};
}

QSize TSignalPlanView::minimumSizeHint() const {
    return {240, 120};
}

void TSignalPlanView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPoint offset = Offset();
    painter.translate(-offset);
    const QRect visible = event->rect().translated(offset);
    painter.fillRect(visible, Qt::white);
    PaintSignalPlan(painter, *layout_, title_, visible);
    PaintPreview(painter);
}

void TSignalPlanView::PaintPreview(QPainter& painter) const {
    const QRect header = layout_->HeaderRect();
    const double top = header.top();
    const double plotTop = layout_->PlotRect().top();
    const double bottom = layout_->PlotRect().bottom() + 4;
    if (highlighted_ >= 0) {
        const TPhaseSpan& span = plan_.Phases[size_t(highlighted_)];
        const double x0 = layout_->XOf(span.Start);
        const double x1 = layout_->XOf(span.Start + span.MainLength + span.TransitionLength);
        // The header is tinted and the span framed; the bars keep their signal colours.
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlpha(64);
        painter.fillRect(QRectF(x0, top, x1 - x0, header.height()), fill);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(x0, top, x1 - x0, bottom - top));
    }
    if (cursor_) {
        const double x = layout_->XOf(*cursor_);
        painter.setPen(QPen(CursorColor, 2));
        painter.drawLine(QPointF(x, plotTop), QPointF(x, bottom));
        // A marker over the first row, below the phase's number.
        const QPointF marker[] = {{x - 5, plotTop - 7}, {x + 5, plotTop - 7}, {x, plotTop}};
        painter.setPen(Qt::NoPen);
        painter.setBrush(CursorColor);
        painter.drawPolygon(marker, 3);
    }
}

void TSignalPlanView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

bool TSignalPlanView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = TextAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TSignalPlanView::scrollContentsBy(int, int) {
    viewport()->update();
}

} // namespace sfk
