#pragma once
// The table model of a work or call grid (dgPhases, dgCall1, dgCall2): the cells of
// TPhaseGridCells in Qt's roles for the shared grid delegate.
#include "pages/common/GridModel.h"
#include "pages/phases/PhaseGridCells.h"

namespace sfk {

class TPhaseGridModel : public TGridModel {
    Q_OBJECT
public:
    TPhaseGridModel(const TPhaseList& list, const TTrendGroupList& groups, QObject* parent);

    const TPhaseGridCells& Cells() const { return cells_; }
    // Rebuilds the grid for the model as it is now (phases or directions came or went, the
    // display mode changed).
    void Reload(TStepMode mode, bool certified);
    // After an edit inside the list: repaints, or rebuilds when the step count changed (true).
    bool Refresh();
    // The column whose pictures are drawn faded, -1 for none.
    void SetFadedColumn(int column);
    int FadedColumn() const { return faded_; }

    int HeaderRows() const override { return 0; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    TPhaseGridCells cells_;
    bool certified_ = false;
    int faded_ = -1;
};

} // namespace sfk
