#include "pages/phases/SpecPhaseGridModel.h"

#include <QIcon>

#include "pages/common/GridRoles.h"
#include "pages/common/PagePictures.h"

namespace sfk {

void TSpecPhaseGridModel::SetSelectedColumn(int column) {
    if (column == selected_)
        return;
    const int old = selected_;
    selected_ = column;
    ColumnChanged(old);
    ColumnChanged(column);
}

int TSpecPhaseGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.RowCount();
}

int TSpecPhaseGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.ColumnCount();
}

QVariant TSpecPhaseGridModel::data(const QModelIndex& index, int role) const {
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cells_.Text(r, c);
    case Qt::BackgroundRole:
        return cells_.Background(r, c);
    case Qt::ForegroundRole: {
        const QColor color = cells_.TextColor(r, c);
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::DecorationRole: {
        const TPhasePicture picture = cells_.Picture(r, c);
        return picture == TPhasePicture::None
                   ? QVariant()
                   : QVariant(Picture(TPictureList::Phase, int(picture)));
    }
    case AvailableRole: // only a phase's column can be selected
        return c > 0;
    case PictureLayoutRole:
        return int(TPictureLayout::Stretch);
    case FadedRole:
        return c == selected_;
    default:
        return {};
    }
}

} // namespace sfk
