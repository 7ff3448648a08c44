#pragma once
// The audible device's day plans as a tree ("Время", "Громкость сигнала"): a root row per day
// plan and a child row per entry, read from the device the window holds now. A row's position
// is the model's index: root row p is plan p, child row e of it is entry e.
#include <QAbstractItemModel>

#include "pages/common/GridHeaderSource.h"

namespace sfk {

class TEditorHost;
class TCheeperDevice;

class TCheeperDayPlanModel : public QAbstractItemModel, public TGridHeaderSource {
    Q_OBJECT
public:
    enum Columns { TIME, VOLUME, COLUMNS };

    explicit TCheeperDayPlanModel(TEditorHost& host, QObject* parent = nullptr)
        : QAbstractItemModel(parent), host_(host) {}

    void SetFilled(bool filled);
    // The tree is built again from the device (plans or entries came or went).
    void Rebuild();
    // Every row repaints (a name, time or volume changed, or a reference count).
    void Repaint();

    // The plan of a row and its entry, −1 for a plan row.
    static int PlanOf(const QModelIndex& index);
    static int EntryOf(const QModelIndex& index);
    QModelIndex PlanRow(int plan, int column = 0) const;
    QModelIndex EntryRow(int plan, int entry, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return COLUMNS; }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    THeaderCell HeaderCell(int headerRow, int column) const override;

private:
    QVariant PlanData(const TCheeperDevice& device, int plan, int column, int role) const;
    QVariant EntryData(const TCheeperDevice& device, int plan, int entry, int column,
                       int role) const;

    TEditorHost& host_;
    bool filled_ = false;
};

} // namespace sfk
