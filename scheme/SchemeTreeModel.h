#pragma once
// The scheme window's tree as a view of the project: level 0 one row per listed direction
// (its row is the direction's number), level 1 the scheme objects of that direction in
// stored order, level 2 the points of a trajectory.
#include <QAbstractItemModel>

#include "scheme/core/SchemeDocument.h"
#include "scheme/core/qxArrow.h"

namespace sfk {

class TProject;

// What a tree row stands for.
struct TSchemeNode {
    int level = -1; // -1: none
    int direction = -1;
    TqxSchemeObject* object = nullptr;
    int point = -1;
};

class TSchemeTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TSchemeTreeModel(TProject& project, QObject* parent = nullptr);

    // The row of a direction, an object or a trajectory's point (invalid when unknown).
    QModelIndex DirectionIndex(int direction) const;
    QModelIndex ObjectIndex(const TqxSchemeObject* object) const;
    QModelIndex PointIndex(const TqxSchemeObject* object, int point) const;
    TSchemeNode Node(const QModelIndex& index) const;

    // The selected object and point of the panel choose the icons.
    void SetSelection(const TqxSchemeObject* object, int point);
    // Everything may have changed (objects added, removed, moved, points changed).
    void Reset();
    // The document is about to change under the view; Reset follows.
    void BeginChange();
    void EndChange();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Dragging a trajectory onto another direction (or beside another trajectory).
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // A trajectory was moved to another place in the tree (a drag and drop).
    void TrajectoryMoved(sfk::TqxSchemeObject* object);

private:
    const TSchemeDocument& Doc() const;
    QVariant Decoration(const TSchemeNode& node) const;
    bool Green(const TqxSchemeObject& object) const;
    TqxSchemeObject* DraggedObject(const QMimeData* data) const;

    TProject& project_;
    const TqxSchemeObject* selectedObject_ = nullptr;
    int selectedPoint_ = -1;
    int changeDepth_ = 0;
};

} // namespace sfk
