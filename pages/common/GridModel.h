#pragma once
// Base of the pages' grid models: a table model whose header is one or two rows of spanning
// cells (TGridHeaderSource), with helpers to repaint cells after an edit and to rebuild the
// grid after a structural change.
#include <QAbstractTableModel>
#include <functional>

#include "pages/common/GridHeaderSource.h"

namespace sfk {

class TGridModel : public QAbstractTableModel, public TGridHeaderSource {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    THeaderCell HeaderCell(int headerRow, int column) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every cell of the rows (all rows when last < 0) repaints.
    void RowsChanged(int first = 0, int last = -1);
    // Every cell of the column repaints (nothing for a column outside the grid).
    void ColumnChanged(int column);
    // The whole grid is rebuilt from the model (rows or columns came or went).
    void Rebuild();
    // Rebuilds with the structural change done in between, so views never see it half done.
    void Rebuild(const std::function<void()>& change);
};

} // namespace sfk
