#pragma once
// The pages' grid: a table view over a TGridModel with the shared delegate and header, its own
// selection (a row, and a cell when the cell is available), the keyboard of the pages (arrows,
// Enter/F2, Space, Delete, Insert, the context-menu keys; Tab leaves) and the layout rule that
// sizes it to its content or to the space of its page.
#include <QTableView>
#include <QVector>

#include "pages/common/GridDelegate.h"

namespace sfk {

class TGridHeader;

class TGridView : public QTableView, public TGridSelectionInfo {
    Q_OBJECT
public:
    enum class THighlight { Row, Column };

    explicit TGridView(QWidget* parent = nullptr);

    void SetHighlight(THighlight highlight);
    TGridHeader* Header() const { return header_; }
    int RowHeight() const { return rowHeight_; }

    // Selects a row and a cell in it; the column becomes -1 when the cell is not available
    // (only the row is selected). Row -1 clears the selection. Scrolls the row into view.
    void SelectCell(int row, int column);
    void ClearSelection() { SelectCell(-1, -1); }
    int SelectedRow() const { return row_; }
    int SelectedColumn() const { return column_; }
    // The column the keyboard moves from (kept when the cell under it is not available).
    int CursorColumn() const { return cursor_; }
    bool CellAvailable(int row, int column) const;

    // Column widths designed for the standard font, scaled to the font in use and widened
    // where a cell's content needs more.
    void SetColumnWidths(const QVector<int>& designed);
    void FitColumns();
    // Sizes the grid to its content, or to space where it does not fit, with scroll bars only
    // where needed. Returns the grid's new size.
    QSize LayoutToSpace(const QSize& space);
    QSize ContentSize() const;

    // TGridSelectionInfo
    bool Highlighted(const QModelIndex& index) const override;
    bool CellSelected(const QModelIndex& index) const override;

signals:
    void SelectionChanged(int row, int column);
    // A mouse press on a direction cell, after the selection followed it.
    void CellPressed(int row, int column, Qt::MouseButton button);
    // Enter or F2 on the selected cell.
    void CellActivated(int row, int column);
    // Space on the selected cell.
    void CellToggled(int row, int column);
    void DeletePressed();
    void InsertPressed();
    // The context-menu key (Menu or Shift+F10) on the selected row; column is the keyboard's
    // column, which may be a cell that cannot be selected (a step column).
    void MenuRequested(int row, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MoveCursor(int dRow, int dColumn);
    void RequestMenu();
    int ScaledWidth(int designed) const;
    // The width the column's own header cells need.
    int HeaderWidth(int column) const;

    TGridHeader* header_;
    TGridDelegate* delegate_;
    THighlight highlight_ = THighlight::Row;
    QVector<int> designed_;
    int rowHeight_ = 19;
    int row_ = -1;
    int column_ = -1;
    int cursor_ = -1;
    // The last press or menu key opened a menu of the page: the window's context menu, which
    // the system asks for right after, stays closed.
    bool menuShown_ = false;
};

// Designed pixel sizes are for a font whose lines are 13 pixels high; the same proportion
// applies to the font of the widget.
int ScaledPixels(const QWidget* widget, int designed);

} // namespace sfk
