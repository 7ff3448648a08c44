#include "pages/phases/PhaseGridModel.h"

#include <QFont>
#include <QIcon>

#include "pages/common/GridRoles.h"
#include "pages/common/PagePictures.h"

namespace sfk {

TPhaseGridModel::TPhaseGridModel(const TPhaseList& list, const TTrendGroupList& groups,
                                 QObject* parent)
    : TGridModel(parent), cells_(list, groups) {
    cells_.Refresh(TStepMode::Collapsed, false);
}

void TPhaseGridModel::Reload(TStepMode mode, bool certified) {
    certified_ = certified;
    Rebuild([&] { cells_.Refresh(mode, certified); });
}

bool TPhaseGridModel::Refresh() {
    const int columns = cells_.ColumnCount();
    const int rows = cells_.RowCount();
    cells_.Refresh(cells_.Mode(), certified_);
    if (cells_.ColumnCount() != columns || cells_.RowCount() != rows) {
        // The steps are walked again inside the reset so views never see them half done.
        Reload(cells_.Mode(), certified_);
        return true;
    }
    RowsChanged();
    return false;
}

void TPhaseGridModel::SetFadedColumn(int column) {
    if (column == faded_)
        return;
    const int old = faded_;
    faded_ = column;
    ColumnChanged(old);
    ColumnChanged(column);
}

int TPhaseGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.RowCount();
}

int TPhaseGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.ColumnCount();
}

QVariant TPhaseGridModel::data(const QModelIndex& index, int role) const {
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
    case Qt::FontRole:
        if (cells_.Bold(r, c)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::DecorationRole: {
        const TPhasePicture picture = cells_.Picture(r, c);
        return picture == TPhasePicture::None
                   ? QVariant()
                   : QVariant(Picture(TPictureList::Phase, int(picture)));
    }
    case AvailableRole: // only a phase's column can be selected
        return cells_.SelectablePhaseAt(c) != nullptr;
    case PictureLayoutRole:
        return int(TPictureLayout::Stretch);
    case FadedRole:
        return c == faded_;
    case Qt::ToolTipRole:
        return cells_.ToolTip(r, c);
    default:
        return {};
    }
}

} // namespace sfk
