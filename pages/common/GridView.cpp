#include "pages/common/GridView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <utility>

#include "pages/common/GridColors.h"
#include "pages/common/GridHeader.h"
#include "pages/common/GridHeaderSource.h"
#include "pages/common/GridRoles.h"

namespace sfk {

int ScaledPixels(const QWidget* widget, int designed) {
    const int line = widget->fontMetrics().height();
    return std::max(designed, (designed * line + 6) / 13);
}

TGridView::TGridView(QWidget* parent) : QTableView(parent) {
    header_ = new TGridHeader(this);
    setHorizontalHeader(header_);
    delegate_ = new TGridDelegate(*this, this);
    setItemDelegate(delegate_);
    verticalHeader()->hide();
    rowHeight_ = fontMetrics().height() + 6;
    header_->SetRowHeight(rowHeight_);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setDefaultSectionSize(rowHeight_);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colors::Frame);
    setPalette(pal);
    connect(header_, &TGridHeader::HeaderPressed, this, [this] {
        setFocus(Qt::MouseFocusReason);
        ClearSelection();
    });
}

void TGridView::SetHighlight(THighlight highlight) {
    highlight_ = highlight;
    viewport()->update();
}

bool TGridView::CellAvailable(int row, int column) const {
    if (!model() || row < 0 || column < 0 || row >= model()->rowCount() ||
        column >= model()->columnCount())
        return false;
    const QVariant v = model()->index(row, column).data(AvailableRole);
    return !v.isValid() || v.toBool();
}

void TGridView::SelectCell(int row, int column) {
    const int rows = model() ? model()->rowCount() : 0;
    if (row < 0 || row >= rows) {
        row = -1;
        column = -1;
    }
    if (column >= 0)
        cursor_ = column;
    if (row >= 0 && !CellAvailable(row, column))
        column = -1;
    const bool changed = row != row_ || column != column_;
    row_ = row;
    column_ = column;
    if (row_ >= 0)
        scrollTo(model()->index(row_, std::max(0, column_ >= 0 ? column_ : 0)));
    viewport()->update();
    if (changed)
        emit SelectionChanged(row_, column_);
}

bool TGridView::Highlighted(const QModelIndex& index) const {
    if (highlight_ == THighlight::Row)
        return row_ >= 0 && index.row() == row_;
    return column_ >= 0 && index.column() == column_;
}

bool TGridView::CellSelected(const QModelIndex& index) const {
    return highlight_ == THighlight::Row && column_ >= 0 && index.row() == row_ &&
           index.column() == column_;
}

void TGridView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        event->accept();
        return;
    }
    SelectCell(index.row(), index.column());
    event->accept();
    emit CellPressed(index.row(), index.column(), event->button());
    menuShown_ = QApplication::activePopupWidget() != nullptr;
}

void TGridView::contextMenuEvent(QContextMenuEvent* event) {
    // A right press or the Menu key has already been answered here; the system's context-menu
    // event that follows it must not open the window's menu as well.
    if (std::exchange(menuShown_, false)) {
        event->accept();
        return;
    }
    // Where the page has no menu of its own, the window's menu opens.
    if (event->reason() == QContextMenuEvent::Keyboard)
        RequestMenu();
    event->setAccepted(std::exchange(menuShown_, false));
}

void TGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second press is a press of its own (a control cell toggles again).
    mousePressEvent(event);
}

void TGridView::MoveCursor(int dRow, int dColumn) {
    if (!model() || model()->rowCount() == 0)
        return;
    const int rows = model()->rowCount();
    const int columns = model()->columnCount();
    int row = row_ < 0 ? 0 : std::clamp(row_ + dRow, 0, rows - 1);
    int column = cursor_ < 0 ? 0 : std::clamp(cursor_ + dColumn, 0, columns - 1);
    if (row_ < 0)
        column = std::max(0, cursor_);
    SelectCell(row, column);
    cursor_ = column;
}

void TGridView::RequestMenu() {
    if (row_ < 0)
        return;
    emit MenuRequested(row_, cursor_);
    menuShown_ = QApplication::activePopupWidget() != nullptr;
}

void TGridView::keyPressEvent(QKeyEvent* event) {
    menuShown_ = false;
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight_) - 1);
    switch (event->key()) {
    case Qt::Key_Up:
        MoveCursor(-1, 0);
        break;
    case Qt::Key_Down:
        MoveCursor(1, 0);
        break;
    case Qt::Key_Left:
        MoveCursor(0, -1);
        break;
    case Qt::Key_Right:
        MoveCursor(0, 1);
        break;
    case Qt::Key_PageUp:
        MoveCursor(-page, 0);
        break;
    case Qt::Key_PageDown:
        MoveCursor(page, 0);
        break;
    case Qt::Key_Home:
        MoveCursor(0, -cursor_);
        break;
    case Qt::Key_End:
        MoveCursor(0, model() ? model()->columnCount() : 0);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (row_ >= 0 && column_ >= 0)
            emit CellActivated(row_, column_);
        break;
    case Qt::Key_Space:
        if (row_ >= 0 && column_ >= 0)
            emit CellToggled(row_, column_);
        break;
    case Qt::Key_Delete:
        emit DeletePressed();
        break;
    case Qt::Key_Insert:
        emit InsertPressed();
        break;
    case Qt::Key_Menu:
        RequestMenu();
        break;
    case Qt::Key_F10:
        if (event->modifiers() != Qt::ShiftModifier) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        RequestMenu();
        break;
    default:
        // Tab and the rest: the widget's usual handling (Tab leaves the grid).
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

int TGridView::HeaderWidth(int column) const {
    const auto* source = dynamic_cast<const TGridHeaderSource*>(model());
    if (!source)
        return 0;
    // Only cells of their own column; a spanning cell shares the width of its columns.
    int w = 0;
    for (int r = 0; r < source->HeaderRows(); ++r) {
        const THeaderCell cell = source->HeaderCell(r, column);
        if (cell.columnCount != 1)
            continue;
        int need = fontMetrics().horizontalAdvance(cell.text) + 10;
        if (!cell.picture.isNull())
            need += fontMetrics().height() + 5;
        w = std::max(w, need);
        if (cell.bothRows)
            break;
    }
    return w;
}

int TGridView::ScaledWidth(int designed) const {
    return ScaledPixels(this, designed);
}

void TGridView::SetColumnWidths(const QVector<int>& designed) {
    designed_ = designed;
    FitColumns();
}

void TGridView::FitColumns() {
    if (!model())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = model()->rowCount();
    for (int c = 0; c < model()->columnCount(); ++c) {
        int w = ScaledWidth(c < designed_.size() ? designed_[c]
                                                 : (designed_.isEmpty() ? 40 : designed_.back()));
        w = std::max(w, HeaderWidth(c));
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model()->index(r, c);
            if (!index.data(Qt::DisplayRole).toString().isEmpty())
                w = std::max(w, delegate_->sizeHint(option, index).width());
        }
        if (header_->sectionSize(c) != w)
            header_->resizeSection(c, w);
    }
}

QSize TGridView::ContentSize() const {
    int w = 2 * frameWidth();
    if (model())
        for (int c = 0; c < model()->columnCount(); ++c)
            w += header_->sectionSize(c);
    const int rows = model() ? model()->rowCount() : 0;
    const int h = 2 * frameWidth() + header_->sizeHint().height() + rows * rowHeight_;
    return QSize(w, h);
}

QSize TGridView::LayoutToSpace(const QSize& space) {
    const QSize content = ContentSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool needH = content.width() > space.width();
    bool needV = content.height() > space.height();
    if (needH && !needV)
        needV = content.height() > space.height() - bar;
    if (needV && !needH)
        needH = content.width() > space.width() - bar;
    setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const QSize size(std::min(content.width() + (needV ? bar : 0), space.width()),
                     std::min(content.height() + (needH ? bar : 0), space.height()));
    resize(size.expandedTo(QSize(0, 0)));
    if (row_ >= 0 && model())
        scrollTo(model()->index(row_, std::max(0, column_)));
    return size;
}

} // namespace sfk
