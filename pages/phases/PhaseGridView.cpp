#include "pages/phases/PhaseGridView.h"

#include <QKeyEvent>

#include "pages/common/GridHeader.h"

namespace sfk {

TPhaseGridView::TPhaseGridView(QWidget* parent) : TGridView(parent) {
    SetHighlight(THighlight::Column);
    // "Фаза" and "Tmin" are rows of the grid: clicks and keys reach them like any cell.
    Header()->hide();
}

bool TPhaseGridView::Highlighted(const QModelIndex& index) const {
    return SelectedColumn() >= 0 && index.column() == SelectedColumn() &&
           index.row() >= firstHighlighted_;
}

bool TPhaseGridView::CellSelected(const QModelIndex& index) const {
    return hasFocus() && SelectedRow() >= 0 && index.row() == SelectedRow() &&
           index.column() == CursorColumn();
}

void TPhaseGridView::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text[0].isDigit() && !(event->modifiers() & Qt::ControlModifier)) {
        emit DigitTyped(text[0].digitValue());
        event->accept();
        return;
    }
    TGridView::keyPressEvent(event);
}

} // namespace sfk
