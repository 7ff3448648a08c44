#pragma once
// The controller tree: one root row per controller, one child row per output of its model.
// Columns "№/Вых.", "Модель/направление", "Тип ламп/сигнал".
#include <QAbstractItemModel>
#include <functional>

namespace sfk {

class TProject;
class TController;
class TControllerOutput;

class TControllerTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TColumn { ColNumber, ColModel, ColLampType, ColumnCount };

    explicit TControllerTreeModel(TProject& project, QObject* parent = nullptr)
        : QAbstractItemModel(parent), project_(project) {}

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The controller of a row (an output row: its controller), null for none.
    TController* ControllerOf(const QModelIndex& index) const;
    // The output of an output row, null for a controller row.
    TControllerOutput* OutputOf(const QModelIndex& index) const;
    QModelIndex ControllerIndex(int controller, int column = 0) const;
    QModelIndex OutputIndex(int controller, int output, int column = 0) const;

    // Rebuilt from the model, with a structural change done in between.
    void Rebuild(const std::function<void()>& change = {});
    // A controller's row and its outputs repaint.
    void ControllerChanged(int controller);

private:
    QVariant ControllerData(const TController& c, int column, int role) const;
    QVariant OutputData(const TControllerOutput& o, int column, int role) const;

    TProject& project_;
};

} // namespace sfk
