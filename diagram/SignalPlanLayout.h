#pragma once
// Where the parts of a signal plan diagram go: caption column, phase header, one row per
// direction, seconds axis. The painter draws by it; a window finds the hovered interval by it.
#include <QRect>
#include <QString>

#include "timing/SignalPlan.h"

namespace sfk {

class TSignalPlanLayout {
public:
    static constexpr int CaptionWidth = 56;
    static constexpr int TitleHeight = 24;
    static constexpr int HeaderHeight = 22;
    static constexpr int RowHeight = 20;
    static constexpr int RowGap = 4;
    static constexpr int AxisHeight = 26;
    static constexpr int Margin = 8;
    // Room right of the plot for the last axis label.
    static constexpr int TailWidth = 12;

    // plotWidth 0: ten pixels a second, within bounds.
    explicit TSignalPlanLayout(const TSignalPlan& plan, int plotWidth = 0);
    // The plot width that makes the whole picture imageWidth pixels wide.
    static int PlotWidthFor(int imageWidth);

    QSize Size() const;
    // Left edge of second s on the plot.
    double XOf(double second) const;
    QRect PlotRect() const;
    QRect HeaderRect() const;
    QRect RowRect(int row) const;
    QRect CaptionRect(int row) const;
    QRectF IntervalRect(int row, const TInterval& interval) const;
    // The row and interval under point p; false outside every bar.
    bool HitTest(const QPoint& p, int& row, int& interval) const;
    // Seconds between labelled ticks of the axis.
    int TickStep() const;

    const TSignalPlan& Plan() const { return *plan_; }

private:
    const TSignalPlan* plan_;
    int plotWidth_;
};

// "Ф1: зелёный мигающий, с 30 по 33 с (3 с)": what hovering a bar shows.
QString IntervalText(const TDirectionRow& row, const TInterval& interval);

} // namespace sfk
