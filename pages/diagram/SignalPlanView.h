#pragma once
// A signal plan diagram in a window: painted through the diagram library (only the rows that
// show), the plot stretched to the window's width, a tool tip naming the interval under the
// mouse, and for the preview a cursor at a second of the cycle and one phase highlighted.
#include <QAbstractScrollArea>
#include <memory>
#include <optional>

#include "diagram/SignalPlanLayout.h"

namespace sfk {

class TSignalPlanView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TSignalPlanView(QWidget* parent = nullptr);
    ~TSignalPlanView() override;

    void SetPlan(TSignalPlan plan, const QString& title);
    const TSignalPlan& Plan() const { return plan_; }
    const TSignalPlanLayout& Layout() const { return *layout_; }
    const QString& Title() const { return title_; }

    // The preview's cursor (seconds into the cycle); none hides it.
    void SetCursorSecond(std::optional<double> second);
    std::optional<double> CursorSecond() const { return cursor_; }
    // The phase (index in the plan's phases) drawn highlighted; -1 for none.
    void SetHighlightedPhase(int phase);
    int HighlightedPhase() const { return highlighted_; }

    // What hovering the viewport point shows; empty outside every bar.
    QString TextAt(const QPoint& viewportPoint) const;
    // The viewport point of a second in a row (for the tests and the tool tip).
    QPoint PointOf(int row, double second) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Relayout();
    QPoint Offset() const;
    // The cursor's strip on the viewport, to repaint only it when the cursor moves.
    QRect CursorStrip(std::optional<double> second) const;
    QRect PhaseStrip(int phase) const;
    void PaintPreview(QPainter& painter) const;

    TSignalPlan plan_;
    QString title_;
    std::unique_ptr<TSignalPlanLayout> layout_;
    std::optional<double> cursor_;
    int highlighted_ = -1;
};

} // namespace sfk
