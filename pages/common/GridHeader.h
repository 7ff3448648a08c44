#pragma once
// The header of the pages' grids and trees: one or two fixed rows that stay in place while
// the grid scrolls, cells that span columns, pictures, hints, frame-coloured lines.
#include <QHeaderView>

namespace sfk {

class TGridHeaderSource;
struct THeaderCell;

class TGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TGridHeader(QWidget* parent = nullptr);

    // The colour of the header cells (the grids' header colour by default; trees use the
    // window's colour).
    void SetCellColor(const QColor& color);
    // Height of one header row; the header is as high as its rows.
    void SetRowHeight(int height);
    int RowHeight() const { return rowHeight_; }
    int Rows() const;

    QSize sizeHint() const override;
    // The header cell under a point of the header, false when none.
    bool CellAt(const QPoint& pos, int& headerRow, int& column) const;

signals:
    // Any mouse press on the header rows.
    void HeaderPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const TGridHeaderSource* Source() const;
    THeaderCell CellOf(int headerRow, int column) const;
    QRect CellRect(const THeaderCell& cell, int headerRow) const;
    void PaintCell(QPainter& p, const THeaderCell& cell, const QRect& rect) const;

    QColor cellColor_;
    int rowHeight_ = 19;
};

} // namespace sfk
