#pragma once
// The table model of the special-phase grid (dgSpecPhases): the cells of TSpecPhaseGridCells
// in Qt's roles for the shared grid delegate.
#include "pages/common/GridModel.h"
#include "pages/phases/SpecPhaseGridCells.h"

namespace sfk {

class TSpecPhaseGridModel : public TGridModel {
    Q_OBJECT
public:
    TSpecPhaseGridModel(const TPhaseStg& storage, QObject* parent)
        : TGridModel(parent), cells_(storage) {}

    const TSpecPhaseGridCells& Cells() const { return cells_; }
    void Reload() {
        Rebuild([this] { cells_.Refresh(); });
    }
    // The selected column: highlighted below row 0, its pictures faded; -1 for none.
    void SetSelectedColumn(int column);
    int SelectedColumn() const { return selected_; }

    int HeaderRows() const override { return 0; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TSpecPhaseGridCells cells_;
    int selected_ = -1;
};

} // namespace sfk
