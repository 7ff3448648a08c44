#pragma once
// The cycle grid over the model: header rows "Рабочий", "Такт", "Время", "Фазы" (they stay in
// place while the cycles scroll), then the minimum-duration row and one row per cycle.
#include <vector>

#include "pages/common/GridModel.h"

namespace sfk {

class TProject;
class TPhase;

class TCycleGridModel : public TGridModel {
    Q_OBJECT
public:
    // The header rows; the model's rows are the grid rows from "Tmin" on.
    static constexpr int FixedRows = 4;

    explicit TCycleGridModel(TProject& project, QObject* parent = nullptr)
        : TGridModel(parent), project_(project) {}

    static int GridRow(int modelRow) { return modelRow + FixedRows; }
    static int ModelRow(int gridRow) { return gridRow - FixedRows; }

    // The grid row whose cycle the "Время" row follows (-1 for the minimum durations).
    void SetTimeRow(int gridRow) { timeRow_ = gridRow; }
    int TimeRow() const { return timeRow_; }

    // Takes the step columns from the work phases again; call inside Rebuild whenever phases
    // may have come or gone.
    void RefreshSteps();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    int HeaderRows() const override { return FixedRows; }
    THeaderCell HeaderCell(int headerRow, int column) const override;

private:
    // The duration cells, the bulk of the grid, are answered from the step columns instead of
    // walking the phase list for every cell.
    QVariant StepData(int row, int column, int role) const;

    TProject& project_;
    std::vector<const TPhase*> stepPhases_;   // per step column: its phase; null: a transition
    std::vector<const TPhase*> transitionOf_; // per step column: the phase the transition follows
    int timeRow_ = -1;
};

} // namespace sfk
