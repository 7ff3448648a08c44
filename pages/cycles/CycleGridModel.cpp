#include "pages/cycles/CycleGridModel.h"

#include "model/Project.h"
#include "pages/common/GridColors.h"
#include "pages/common/GridRoles.h"
#include "pages/common/PagePictures.h"
#include "pages/cycles/CycleGridCells.h"

namespace sfk {

using namespace cyclegrid;

int TCycleGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount(project_) - FixedRows;
}

int TCycleGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount(project_);
}

void TCycleGridModel::RefreshSteps() {
    const TPhaseList& work = project_.PhaseStorage.WorkPhaseList;
    const int steps = work.StepCount(TStepMode::Collapsed);
    stepPhases_.assign(size_t(steps), nullptr);
    transitionOf_.assign(size_t(steps), nullptr);
    for (int step = 0; step < steps; ++step) {
        const TStepLocation at = work.Locate(step, TStepMode::Collapsed);
        (at.Sub == 0 ? stepPhases_ : transitionOf_)[size_t(step)] = at.Phase;
    }
}

QVariant TCycleGridModel::StepData(int row, int column, int role) const {
    const size_t step = size_t(column - 1);
    const TPhase* phase = stepPhases_[step];
    switch (role) {
    case Qt::DisplayRole:
        if (!phase)
            return QString::number(transitionOf_[step]->TransitionLength());
        return QString::number(row == MinTimeRow ? phase->MinTime()
                                                 : phase->CycleTime(CycleOfRow(row)));
    case Qt::BackgroundRole:
        return phase ? colors::Cell : colors::Mint; // main steps are edited, transitions not
    case AvailableRole:
        return phase != nullptr;
    default:
        return {};
    }
}

QVariant TCycleGridModel::data(const QModelIndex& index, int role) const {
    const int row = GridRow(index.row());
    const int column = index.column();
    if (column > LabelColumn && size_t(column) <= stepPhases_.size())
        return StepData(row, column, role);
    switch (role) {
    case Qt::DisplayRole:
        return CellText(project_, row, column, timeRow_);
    case Qt::BackgroundRole:
        return CellColour(project_, row, column);
    case Qt::DecorationRole:
        return CellAnchored(project_, row, column) ? Picture(TPictureList::Anchor, 1) : QIcon();
    case AvailableRole:
        return CellEdit(project_, row, column) != TEdit::None;
    case AlignmentRole:
        return int(column == LabelColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    default:
        return {};
    }
}

THeaderCell TCycleGridModel::HeaderCell(int headerRow, int column) const {
    THeaderCell cell;
    cell.firstColumn = column;
    if (headerRow == TitleRow && column > LabelColumn) {
        cell.firstColumn = 1;
        cell.columnCount = std::max(1, ColumnCount(project_) - 1);
    }
    cell.text = CellText(project_, headerRow, cell.firstColumn, timeRow_);
    cell.color = CellColour(project_, headerRow, column);
    if (CellTextRed(project_, headerRow, column))
        cell.textColor = Qt::red;
    return cell;
}

} // namespace sfk
