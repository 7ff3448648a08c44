#include "pages/controllers/ControllerTreeModel.h"

#include <QColor>
#include <QIcon>

#include "model/Project.h"
#include "pages/common/GridColors.h"
#include "pages/common/GridRoles.h"
#include "pages/common/PagePictures.h"

namespace sfk {
namespace {

// Root rows carry id 0; an output row carries its controller's index + 1.
constexpr quintptr RootId = 0;

QString LampTypeText(int type) {
    return type == LampTypeLED ? QStringLiteral("Светодиодный") : QStringLiteral("Ламповый");
}

} // namespace

QModelIndex TControllerTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= ColumnCount || row >= rowCount(parent))
        return {};
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : RootId);
}

QModelIndex TControllerTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == RootId)
        return {};
    return createIndex(int(child.internalId() - 1), 0, RootId);
}

int TControllerTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return project_.ControllerList.Count();
    if (parent.internalId() != RootId || parent.column() != 0)
        return 0;
    const TController* c = project_.ControllerList.ByIndex(parent.row());
    return c ? c->OutputCount() : 0;
}

TController* TControllerTreeModel::ControllerOf(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    const int row = index.internalId() == RootId ? index.row() : int(index.internalId() - 1);
    return project_.ControllerList.ByIndex(row);
}

TControllerOutput* TControllerTreeModel::OutputOf(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == RootId)
        return nullptr;
    const TController* c = ControllerOf(index);
    return c ? c->OutputByIndex(index.row()) : nullptr;
}

QModelIndex TControllerTreeModel::ControllerIndex(int controller, int column) const {
    return index(controller, column);
}

QModelIndex TControllerTreeModel::OutputIndex(int controller, int output, int column) const {
    return index(output, column, ControllerIndex(controller));
}

QVariant TControllerTreeModel::ControllerData(const TController& c, int column, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        if (column == ColNumber)
            return QString::number(c.Index() + 1);
        if (column == ColModel)
            return QString::fromStdString(c.Model().ModelDescription());
        return LampTypeText(c.LampType());
    case Qt::DecorationRole:
        if (column == ColNumber && c.UsedByDirections())
            return Picture(TPictureList::Direction, 27);
        return {};
    case Qt::BackgroundRole:
        return column == ColNumber ? colors::Cell : colors::Pink;
    case FramedRole:
        return column == ColNumber;
    case Qt::ToolTipRole:
        if (column == ColLampType)
            return QStringLiteral("Щелчок меняет тип ламп");
        if (column == ColNumber && c.UsedByDirections())
            return QStringLiteral("Выходы контроллера заняты направлениями");
        return {};
    default:
        return {};
    }
}

QVariant TControllerTreeModel::OutputData(const TControllerOutput& o, int column, int role) const {
    const TTrendGroup* group = o.UsedBy();
    switch (role) {
    case Qt::DisplayRole:
        if (column == ColNumber)
            return QString::fromStdString(o.Caption());
        if (!group)
            return {};
        if (column == ColModel)
            return QStringLiteral("%1 %2")
                .arg(group->Index() + 1)
                .arg(QString::fromStdString(group->GetName()));
        return QString::fromUtf8(LampLetters[LampIndex(group->LampOfOutput(&o))]);
    case Qt::DecorationRole:
        if (column == ColNumber)
            return OutputPicture(o.CtlOptions());
        if (!group || group->TrendCount() == 0)
            return {};
        if (column == ColModel)
            return KindPicture(group->Trend(group->TrendCount() - 1)->Kind());
        return LampPicture(group->LampOfOutput(&o));
    case Qt::BackgroundRole:
        return colors::Cream;
    case Qt::ToolTipRole:
        if (column == ColNumber) {
            const bool red = o.Supports(TCtlOption::RedControl);
            const bool green = o.Supports(TCtlOption::GreenControl);
            return red && green ? QStringLiteral("Контроль красного и зелёного")
                   : red        ? QStringLiteral("Контроль красного")
                   : green      ? QStringLiteral("Контроль зелёного")
                                : QStringLiteral("Без контроля");
        }
        return {};
    default:
        return {};
    }
}

QVariant TControllerTreeModel::data(const QModelIndex& index, int role) const {
    if (role == AlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (const TControllerOutput* o = OutputOf(index))
        return OutputData(*o, index.column(), role);
    if (const TController* c = ControllerOf(index))
        return ControllerData(*c, index.column(), role);
    return {};
}

QVariant TControllerTreeModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const captions[] = {"№/Вых.", "Модель/направление", "Тип ламп/сигнал"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(captions[section])
                                                 : QVariant();
}

Qt::ItemFlags TControllerTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TControllerTreeModel::Rebuild(const std::function<void()>& change) {
    beginResetModel();
    if (change)
        change();
    endResetModel();
}

void TControllerTreeModel::ControllerChanged(int controller) {
    const QModelIndex first = ControllerIndex(controller, 0);
    if (!first.isValid())
        return;
    emit dataChanged(first, ControllerIndex(controller, ColumnCount - 1));
    const int outputs = rowCount(first);
    if (outputs > 0)
        emit dataChanged(OutputIndex(controller, 0),
                         OutputIndex(controller, outputs - 1, ColumnCount - 1));
}

} // namespace sfk
