#include "pages/plans/PlanTreeModel.h"

namespace sfk {

namespace {

// A root row's internal id is 0; a child's is its plan + 1.
constexpr quintptr RootId = 0;

} // namespace

int TPlanTreeModel::PlanOf(const QModelIndex& index) {
    if (!index.isValid())
        return -1;
    return index.internalId() == RootId ? index.row() : int(index.internalId()) - 1;
}

int TPlanTreeModel::EntryOf(const QModelIndex& index) {
    return index.isValid() && index.internalId() != RootId ? index.row() : -1;
}

QModelIndex TPlanTreeModel::RootIndex(int plan, int column) const {
    return plan >= 0 && plan < RootCount() ? createIndex(plan, column, RootId) : QModelIndex();
}

QModelIndex TPlanTreeModel::EntryIndex(int plan, int entry, int column) const {
    if (plan < 0 || plan >= RootCount() || entry < 0 || entry >= EntryCount(plan))
        return {};
    return createIndex(entry, column, quintptr(plan) + 1);
}

QModelIndex TPlanTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
        return RootIndex(row, column);
    if (parent.internalId() != RootId)
        return {};
    return EntryIndex(parent.row(), row, column);
}

QModelIndex TPlanTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == RootId)
        return {};
    return createIndex(int(child.internalId()) - 1, 0, RootId);
}

int TPlanTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return RootCount();
    if (parent.internalId() != RootId || parent.column() != 0)
        return 0;
    return EntryCount(parent.row());
}

int TPlanTreeModel::columnCount(const QModelIndex&) const {
    return int(headers_.size());
}

QVariant TPlanTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int entry = EntryOf(index);
    if (entry < 0)
        return RootData(index.row(), index.column(), role);
    return EntryData(PlanOf(index), entry, index.column(), role);
}

QVariant TPlanTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers_.value(section);
    return {};
}

Qt::ItemFlags TPlanTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TPlanTreeModel::InsertRow(int plan, int entry, const std::function<void()>& change) {
    const QModelIndex parent = entry < 0 ? QModelIndex() : RootIndex(plan);
    const int row = entry < 0 ? plan : entry;
    beginInsertRows(parent, row, row);
    change();
    endInsertRows();
}

void TPlanTreeModel::RemoveRow(int plan, int entry, const std::function<void()>& change) {
    const QModelIndex parent = entry < 0 ? QModelIndex() : RootIndex(plan);
    const int row = entry < 0 ? plan : entry;
    beginRemoveRows(parent, row, row);
    change();
    endRemoveRows();
}

void TPlanTreeModel::RefreshAll() {
    const int roots = RootCount();
    if (roots == 0)
        return;
    emit dataChanged(RootIndex(0), RootIndex(roots - 1, columnCount() - 1));
    for (int plan = 0; plan < roots; ++plan)
        RefreshPlan(plan);
}

void TPlanTreeModel::RefreshPlan(int plan) {
    const int entries = EntryCount(plan);
    if (entries > 0)
        emit dataChanged(EntryIndex(plan, 0), EntryIndex(plan, entries - 1, columnCount() - 1));
    if (const QModelIndex root = RootIndex(plan); root.isValid())
        emit dataChanged(root, RootIndex(plan, columnCount() - 1));
}

} // namespace sfk
