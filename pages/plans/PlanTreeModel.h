#pragma once
// Base of the plan trees' models: root rows (the plans, or the year plan's entries) with child
// rows (a plan's entries), two columns. A row's position is the model's index, so the trees
// mirror the model lists without keeping anything of their own.
#include <QAbstractItemModel>
#include <functional>

namespace sfk {

class TProject;

class TPlanTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TPlanTreeModel(TProject& project, QStringList headers, QObject* parent = nullptr)
        : QAbstractItemModel(parent), project_(project), headers_(std::move(headers)) {}

    // The plan of a row (its own for a root row, its parent's for a child) and the entry of a
    // child row (-1 for a root row).
    static int PlanOf(const QModelIndex& index);
    static int EntryOf(const QModelIndex& index);
    QModelIndex RootIndex(int plan, int column = 0) const;
    QModelIndex EntryIndex(int plan, int entry, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Structural changes, done between the begin and end notifications.
    void InsertRow(int plan, int entry, const std::function<void()>& change);
    void RemoveRow(int plan, int entry, const std::function<void()>& change);
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // Every row repaints (names, numbers and tool tips follow other pages' changes).
    void RefreshAll();
    // The rows of one plan repaint (an entry's end time follows its neighbours).
    void RefreshPlan(int plan);

protected:
    TProject& Project() const { return project_; }
    virtual int RootCount() const = 0;
    virtual int EntryCount(int /*plan*/) const { return 0; }
    virtual QVariant RootData(int plan, int column, int role) const = 0;
    virtual QVariant EntryData(int /*plan*/, int /*entry*/, int /*column*/, int /*role*/) const {
        return {};
    }

private:
    TProject& project_;
    QStringList headers_;
};

} // namespace sfk
