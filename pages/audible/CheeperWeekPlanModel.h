#pragma once
// The rows of the audible device's week plan ("ДН", "Суточный план"), one per entry, read
// from the device the window holds now.
#include "pages/common/GridModel.h"

namespace sfk {

class TEditorHost;

class TCheeperWeekPlanModel : public TGridModel {
    Q_OBJECT
public:
    enum Columns { DAY, DAY_PLAN, COLUMNS };

    explicit TCheeperWeekPlanModel(TEditorHost& host, QObject* parent = nullptr)
        : TGridModel(parent), host_(host) {}

    // Shown rows: none while the page is cleared, one per entry once filled.
    void SetFilled(bool filled);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return COLUMNS; }
    QVariant data(const QModelIndex& index, int role) const override;
    THeaderCell HeaderCell(int headerRow, int column) const override;

private:
    TEditorHost& host_;
    bool filled_ = false;
};

} // namespace sfk
