#include "shell/CheckFindingsModel.h"

#include <QApplication>
#include <QStyle>

namespace sfk {

namespace {

QIcon SeverityIcon(TSeverity s) {
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_MessageBoxCritical,
                                              QStyle::SP_MessageBoxWarning,
                                              QStyle::SP_MessageBoxInformation};
    return QApplication::style()->standardIcon(pixmaps[int(s)]);
}

} // namespace

void TCheckFindingsModel::SetFindings(TFindings findings) {
    beginResetModel();
    findings_ = std::move(findings);
    endResetModel();
}

int TCheckFindingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(findings_.size());
}

int TCheckFindingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TCheckFindingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TFinding& f = Finding(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case colSeverity:
            return QString::fromUtf8(SeverityText(f.Severity));
        case colWhere:
            return QString::fromStdString(f.Where);
        case colMessage:
            return QString::fromStdString(f.Message);
        }
    }
    if (role == Qt::DecorationRole && index.column() == colSeverity)
        return SeverityIcon(f.Severity);
    return {};
}

QVariant TCheckFindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const captions[ColumnCount] = {"Важность", "Элемент", "Замечание"};
    return section >= 0 && section < ColumnCount ? QString(captions[section]) : QVariant();
}

} // namespace sfk
