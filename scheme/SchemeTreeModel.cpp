#include "scheme/SchemeTreeModel.h"

#include <QBrush>
#include <QMimeData>

#include "model/Project.h"
#include "scheme/SchemeIcons.h"

namespace sfk {

namespace {

// Internal ids: 0 for a direction row; (direction << 2) | 1 for an object row; the object's
// address (even, never 0) for a point row.
constexpr quintptr DirectionId = 0;
quintptr ObjectId(int direction) {
    return (quintptr(direction) << 2) | 1u;
}

const char* const MimeType = "application/x-sfk-scheme-object";

} // namespace

TSchemeTreeModel::TSchemeTreeModel(TProject& project, QObject* parent)
    : QAbstractItemModel(parent), project_(project) {}

const TSchemeDocument& TSchemeTreeModel::Doc() const {
    return project_.Scheme;
}

void TSchemeTreeModel::Reset() {
    if (changeDepth_ > 0)
        return;
    beginResetModel();
    endResetModel();
}

void TSchemeTreeModel::BeginChange() {
    if (changeDepth_++ == 0)
        beginResetModel();
}

void TSchemeTreeModel::EndChange() {
    if (changeDepth_ > 0 && --changeDepth_ == 0) {
        selectedObject_ = nullptr;
        selectedPoint_ = -1;
        endResetModel();
    }
}

void TSchemeTreeModel::SetSelection(const TqxSchemeObject* object, int point) {
    if (object == selectedObject_ && point == selectedPoint_)
        return;
    selectedObject_ = object;
    selectedPoint_ = point;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
    // Icons below the top level follow too.
    for (int d = 0; d < rowCount(); ++d) {
        const QModelIndex di = index(d, 0);
        const int n = rowCount(di);
        if (n > 0)
            emit dataChanged(index(0, 0, di), index(n - 1, 0, di), {Qt::DecorationRole});
        for (int k = 0; k < n; ++k) {
            const QModelIndex oi = index(k, 0, di);
            const int m = rowCount(oi);
            if (m > 0)
                emit dataChanged(index(0, 0, oi), index(m - 1, 0, oi), {Qt::DecorationRole});
        }
    }
}

// ---- structure ----

TSchemeNode TSchemeTreeModel::Node(const QModelIndex& index) const {
    TSchemeNode n;
    if (!index.isValid() || index.model() != this)
        return n;
    const quintptr id = index.internalId();
    if (id == DirectionId) {
        n.level = 0;
        n.direction = index.row();
    } else if (id & 1u) {
        n.level = 1;
        n.direction = int(id >> 2);
        const auto& list = Doc().Objects(n.direction);
        n.object = list.at(size_t(index.row())).get();
    } else {
        n.level = 2;
        n.object = reinterpret_cast<TqxSchemeObject*>(id);
        n.direction = Doc().DirectionOf(n.object);
        n.point = index.row();
    }
    return n;
}

QModelIndex TSchemeTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, 0, DirectionId);
    const TSchemeNode p = Node(parent);
    if (p.level == 0)
        return createIndex(row, 0, ObjectId(p.direction));
    return createIndex(row, 0, reinterpret_cast<quintptr>(p.object));
}

QModelIndex TSchemeTreeModel::parent(const QModelIndex& child) const {
    const TSchemeNode n = Node(child);
    if (n.level == 1)
        return createIndex(n.direction, 0, DirectionId);
    if (n.level == 2)
        return ObjectIndex(n.object);
    return {};
}

int TSchemeTreeModel::rowCount(const QModelIndex& parent) const {
    if (changeDepth_ > 0)
        return 0;
    if (!parent.isValid())
        return Doc().DirectionCount();
    const TSchemeNode p = Node(parent);
    if (p.level == 0)
        return int(Doc().Objects(p.direction).size());
    if (p.level == 1)
        if (const auto* arrow = dynamic_cast<const TqxArrow*>(p.object))
            return arrow->Points.Count();
    return 0;
}

int TSchemeTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QModelIndex TSchemeTreeModel::DirectionIndex(int direction) const {
    if (direction < 0 || direction >= rowCount())
        return {};
    return createIndex(direction, 0, DirectionId);
}

QModelIndex TSchemeTreeModel::ObjectIndex(const TqxSchemeObject* object) const {
    const int d = Doc().DirectionOf(object);
    if (d < 0 || changeDepth_ > 0)
        return {};
    const auto& list = Doc().Objects(d);
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].get() == object)
            return createIndex(int(k), 0, ObjectId(d));
    return {};
}

QModelIndex TSchemeTreeModel::PointIndex(const TqxSchemeObject* object, int point) const {
    const QModelIndex oi = ObjectIndex(object);
    return oi.isValid() ? index(point, 0, oi) : QModelIndex();
}

// ---- look ----

bool TSchemeTreeModel::Green(const TqxSchemeObject& object) const {
    const auto* arrow = dynamic_cast<const TqxArrow*>(&object);
    return arrow && arrow->Points.LineColor() == scheme_colors::clLime;
}

QVariant TSchemeTreeModel::Decoration(const TSchemeNode& n) const {
    if (n.level == 0) {
        const TTrend* trend = project_.TrendGroupList.ListedByIndex(n.direction);
        return trend ? DirectionIcon(KindIndex(trend->Kind())) : QIcon();
    }
    const auto* arrow = dynamic_cast<const TqxArrow*>(n.object);
    if (n.level == 1) {
        if (!arrow)
            return ObjectIcon(siLabel);
        if (n.object == selectedObject_)
            return ObjectIcon(siSelectedTrajectory);
        return ObjectIcon(!selectedObject_ || Green(*arrow) ? siTrajectory : siOtherTrajectory);
    }
    if (!arrow)
        return {};
    const TqxArrowPoints& pts = arrow->Points;
    int role = 3;
    if (n.point == 0)
        role = pts.StartArrow() ? 0 : 2;
    else if (n.point == pts.Count() - 1)
        role = pts.EndArrow() ? 1 : 4;
    int state = 15;
    if (n.object == selectedObject_)
        state = n.point == selectedPoint_ ? 5 : 0;
    else if (!selectedObject_ || Green(*arrow))
        state = 10;
    return PointIcon(role + state);
}

QVariant TSchemeTreeModel::data(const QModelIndex& index, int role) const {
    const TSchemeNode n = Node(index);
    if (n.level < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (n.level == 0) {
            const TTrend* trend = project_.TrendGroupList.ListedByIndex(n.direction);
            return trend ? QString::fromStdString(trend->Caption()) : QString();
        }
        if (n.level == 1)
            return QStringLiteral("#%1").arg(index.row() + 1);
        return {};
    case Qt::DecorationRole:
        return Decoration(n);
    case Qt::BackgroundRole:
        if (n.level == 2)
            return QBrush(QColor(234, 255, 255));
        return {};
    default:
        return {};
    }
}

QVariant TSchemeTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("№");
    return {};
}

Qt::ItemFlags TSchemeTreeModel::flags(const QModelIndex& index) const {
    const TSchemeNode n = Node(index);
    if (n.level < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (n.level == 0)
        f |= Qt::ItemIsDropEnabled;
    if (n.level == 1 && dynamic_cast<const TqxArrow*>(n.object))
        f |= Qt::ItemIsDragEnabled;
    return f;
}

// ---- drag and drop of trajectories ----

QStringList TSchemeTreeModel::mimeTypes() const {
    return {QString::fromLatin1(MimeType)};
}

QMimeData* TSchemeTreeModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.size() != 1)
        return nullptr;
    const TSchemeNode n = Node(indexes.front());
    if (n.level != 1 || !dynamic_cast<const TqxArrow*>(n.object))
        return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(MimeType),
                  QByteArray::number(reinterpret_cast<quintptr>(n.object)));
    return data;
}

// Only an object of this document that is a trajectory; the address is checked against the
// document before it is used.
TqxSchemeObject* TSchemeTreeModel::DraggedObject(const QMimeData* data) const {
    if (!data || !data->hasFormat(QString::fromLatin1(MimeType)))
        return nullptr;
    bool ok = false;
    const quintptr id = data->data(QString::fromLatin1(MimeType)).toULongLong(&ok);
    if (!ok)
        return nullptr;
    for (int d = 0; d < Doc().DirectionCount(); ++d)
        for (const auto& o : Doc().Objects(d))
            if (reinterpret_cast<quintptr>(o.get()) == id && dynamic_cast<TqxArrow*>(o.get()))
                return o.get();
    return nullptr;
}

bool TSchemeTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                       const QModelIndex& parent) const {
    return action == Qt::MoveAction && Node(parent).level == 0 && DraggedObject(data);
}

bool TSchemeTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                    int column, const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    TqxSchemeObject* object = DraggedObject(data);
    const int to = Node(parent).direction;
    const int from = Doc().DirectionOf(object);
    const auto& list = Doc().Objects(from);
    int at = -1;
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k].get() == object)
            at = int(k);
    if (row < 0)
        row = int(Doc().Objects(to).size());
    else if (from == to && at < row)
        --row;
    beginResetModel();
    std::unique_ptr<TqxSchemeObject> taken = project_.Scheme.TakeObject(object);
    project_.Scheme.InsertObject(to, row, std::move(taken));
    endResetModel();
    emit TrajectoryMoved(object);
    // The move is done here; the view must not remove the source row itself.
    return false;
}

} // namespace sfk
