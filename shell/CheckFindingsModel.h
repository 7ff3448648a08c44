#pragma once
// The findings of the project check as a table: severity, element, message.
#include <QAbstractTableModel>

#include "check/CheckFinding.h"

namespace sfk {

class TCheckFindingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columns { colSeverity, colWhere, colMessage, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void SetFindings(TFindings findings);
    const TFindings& Findings() const { return findings_; }
    const TFinding& Finding(int row) const { return findings_.at(size_t(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TFindings findings_;
};

} // namespace sfk
