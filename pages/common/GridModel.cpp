#include "pages/common/GridModel.h"

namespace sfk {

THeaderCell TGridModel::HeaderCell(int, int column) const {
    THeaderCell cell;
    cell.firstColumn = column;
    cell.text = headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return cell;
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
        return HeaderCell(HeaderRows() - 1, section).toolTip;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void TGridModel::ColumnChanged(int column) {
    if (column >= 0 && column < columnCount() && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void TGridModel::RowsChanged(int first, int last) {
    const int rows = rowCount();
    if (last < 0 || last >= rows)
        last = rows - 1;
    if (rows == 0 || first > last || columnCount() == 0)
        return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void TGridModel::Rebuild() {
    beginResetModel();
    endResetModel();
}

void TGridModel::Rebuild(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
}

} // namespace sfk
