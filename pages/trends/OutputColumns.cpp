#include "pages/trends/OutputColumns.h"

#include <QKeyEvent>
#include <QMenu>
#include <QStandardItemModel>

namespace sfk {

TOutputColumns::TOutputColumns(std::function<void(int)> picked, QWidget* parent)
    : QListView(parent), items_(new QStandardItemModel(this)), picked_(std::move(picked)) {
    setModel(items_);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The menu's colours, so the list reads as menu items.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void TOutputColumns::AddOutput(const QIcon& picture, const QString& caption, int data,
                               bool enabled) {
    auto* item = new QStandardItem(picture, caption);
    item->setData(data, Qt::UserRole);
    item->setFlags(enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    items_->appendRow(item);
}

void TOutputColumns::Finish() {
    const QFontMetrics fm = fontMetrics();
    int width = 0;
    for (int r = 0; r < items_->rowCount(); ++r)
        width = std::max(width, fm.horizontalAdvance(items_->item(r)->text()));
    const int height = fm.height() + 8;
    const int icon = fm.height() + 2;
    setIconSize(QSize(icon, icon));
    const QSize cell(width + icon + 28, height);
    setGridSize(cell);
    const int rows = std::min(items_->rowCount(), RowsPerColumn);
    const int columns = (items_->rowCount() + RowsPerColumn - 1) / RowsPerColumn;
    setFixedSize(std::max(1, columns) * cell.width() + 4, std::max(1, rows) * cell.height() + 4);
    for (int r = 0; r < items_->rowCount(); ++r)
        if (RowEnabled(r)) {
            setCurrentIndex(items_->index(r, 0));
            break;
        }
}

int TOutputColumns::RowOf(const QString& caption) const {
    for (int r = 0; r < items_->rowCount(); ++r)
        if (items_->item(r)->text() == caption)
            return r;
    return -1;
}

bool TOutputColumns::RowEnabled(int row) const {
    const QStandardItem* item = items_->item(row);
    return item && item->isEnabled();
}

void TOutputColumns::Pick(const QModelIndex& index) {
    if (done_ || !index.isValid() || !RowEnabled(index.row()))
        return;
    done_ = true;
    const int data = index.data(Qt::UserRole).toInt();
    // Close the whole menu chain first, as a menu item does.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* menu = qobject_cast<QMenu*>(w))
            menu->hide();
    picked_(data);
}

void TOutputColumns::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    // The submenu opened: the keys go to the outputs.
    setFocus(Qt::PopupFocusReason);
}

void TOutputColumns::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Pick(currentIndex());
        event->accept();
        return;
    case Qt::Key_Escape:
        // Back to the controller list, as in a submenu.
        event->ignore();
        QListView::keyPressEvent(event);
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void TOutputColumns::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && RowEnabled(index.row()))
        setCurrentIndex(index);
    QListView::mouseMoveEvent(event);
}

void TOutputColumns::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Pick(index);
}

} // namespace sfk
