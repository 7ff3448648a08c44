#pragma once
// The directions grid dgTrends: one row per listed direction, two header rows; 21 columns
// with calculated intermediate steps, 16 without.
#include "pages/common/GridModel.h"

namespace sfk {

class TProject;
class TTrend;

class TTrendsModel : public TGridModel {
    Q_OBJECT
public:
    explicit TTrendsModel(TProject& project, QObject* parent = nullptr)
        : TGridModel(parent), project_(project) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    int HeaderRows() const override { return 2; }
    THeaderCell HeaderCell(int headerRow, int column) const override;

    TTrend* TrendAt(int row) const;
    // The rules that make a cell selectable and editable.
    bool CellAvailable(int row, int column) const;
    // The column count the option CalcTProm asks for.
    int WantedColumns() const;
    // Rows and columns follow the model (directions came or went, CalcTProm switched).
    void Refresh();

private:
    QVariant CellData(const TTrend& t, int column, int role) const;
    QVariant LampData(const TTrend& t, int column, int role) const;
    QVariant ControlData(const TTrend& t, int column, int role) const;
    QVariant TimeData(const TTrend& t, int column, int role) const;

    TProject& project_;
    int rows_ = 0;
    int columns_ = 16;
};

} // namespace sfk
