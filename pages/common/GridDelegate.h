#pragma once
// Paints a cell of the pages' grids and trees from its model roles (GridRoles.h): colour,
// picture, text, the frame-coloured grid lines, the highlighted frame of a selected row or
// column and the blue frame of the selected cell.
#include <QStyledItemDelegate>

namespace sfk {

// What the view tells the delegate about the selection.
class TGridSelectionInfo {
public:
    virtual ~TGridSelectionInfo() = default;
    // Drawn with the highlighted frame (selected row or column).
    virtual bool Highlighted(const QModelIndex& index) const = 0;
    // The selected cell, framed in blue.
    virtual bool CellSelected(const QModelIndex& index) const = 0;
    // Grid lines drawn (trees draw theirs too).
    virtual bool GridLines() const { return true; }
};

class TGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TGridDelegate(const TGridSelectionInfo& selection, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Selection, editing and keys belong to the view; the delegate only paints.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        return nullptr;
    }

    // Each colour channel v of a faded picture is drawn as 72 + v * 183 / 255.
    static QImage Faded(const QImage& image);

private:
    void PaintPicture(QPainter& p, const QRect& rect, const QModelIndex& index,
                      QRect& textRect) const;
    void PaintText(QPainter& p, const QRect& rect, const QModelIndex& index) const;

    const TGridSelectionInfo& selection_;
};

} // namespace sfk
