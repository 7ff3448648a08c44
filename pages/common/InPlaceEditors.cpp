#include "pages/common/InPlaceEditors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

#include "pages/common/GridColors.h"
#include "widgets/qxEditD5.h"

namespace sfk {
namespace {

class TEditorGuard;
QPointer<QWidget> openEditor;
QPointer<TEditorGuard> openGuard;

// Watches the open editor: Enter closes (commits), Esc cancels, losing the focus closes.
class TEditorGuard : public QObject {
public:
    TEditorGuard(QWidget* editor, QAbstractItemView* view, std::function<void()> commit,
                 std::function<void()> cancel)
        : QObject(editor), editor_(editor), view_(view), commit_(std::move(commit)),
          cancel_(std::move(cancel)) {}

    void Close(bool commit, bool refocusView) {
        if (closing_)
            return;
        closing_ = true;
        // The last report still comes from the open editor (one undo step with its changes).
        if (commit && commit_)
            commit_();
        else if (!commit && cancel_)
            cancel_();
        if (openEditor == editor_) {
            openEditor = nullptr;
            openGuard = nullptr;
        }
        editor_->hide();
        editor_->deleteLater();
        if (refocusView && view_)
            view_->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                Close(false, true);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Close(true, true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            auto* fe = static_cast<QFocusEvent*>(event);
            // A focus that moves inside the editor (spin buttons, its line) keeps it open.
            if (fe->reason() != Qt::PopupFocusReason &&
                !editor_->isAncestorOf(QApplication::focusWidget()))
                Close(true, false);
        }
        return false;
    }

private:
    QWidget* editor_;
    QPointer<QAbstractItemView> view_;
    std::function<void()> commit_;
    std::function<void()> cancel_;
    bool closing_ = false;
};

void Place(QWidget* editor, QAbstractItemView* view, const QModelIndex& index,
           TEditorGuard* guard) {
    CloseInPlaceEditor();
    editor->setGeometry(view->visualRect(index));
    editor->installEventFilter(guard);
    for (QWidget* child : editor->findChildren<QWidget*>())
        child->installEventFilter(guard);
    openEditor = editor;
    openGuard = guard;
    // A scrolled grid would leave the editor over another cell.
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, editor, [] { CloseInPlaceEditor(); });
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

} // namespace

qxEditD5* OpenInPlaceSpin(QAbstractItemView* view, const QModelIndex& index,
                          const TSpinEditorSpec& spec, std::function<void(int)> changed) {
    auto* spin = new qxEditD5(spec.minimum, spec.maximum, spec.step,
                              std::clamp(spec.value, spec.minimum, spec.maximum), view->viewport());
    spin->setObjectName("InPlaceSpin");
    spin->setInPlace(true);
    spin->setSuffix(spec.suffix);
    spin->setAlignment(Qt::AlignCenter);
    spin->setKeyboardTracking(true);
    const int first = spin->value();
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [changed](int value) { changed(value); });
    // Esc puts the value back the editor started with (one more change when it differs).
    auto* guard = new TEditorGuard(spin, view, nullptr, [spin, first] {
        if (spin->value() != first)
            spin->setValue(first);
    });
    Place(spin, view, index, guard);
    spin->selectAll();
    return spin;
}

QLineEdit* OpenInPlaceText(QAbstractItemView* view, const QModelIndex& index, const QString& text,
                           int maxLength, std::function<void(const QString&)> committed) {
    auto* edit = new QLineEdit(view->viewport());
    edit->setObjectName("InPlaceText");
    edit->setFrame(false);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setText(text);
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid rgb(0, 0, 255); }"));
    auto* guard = new TEditorGuard(
        edit, view,
        [edit, committed, text] {
            if (edit->text() != text)
                committed(edit->text());
        },
        nullptr);
    Place(edit, view, index, guard);
    edit->selectAll();
    return edit;
}

void OpenInPlaceWidget(QAbstractItemView* view, const QModelIndex& index, QWidget* editor,
                       std::function<void()> commit, std::function<void()> cancel) {
    Place(editor, view, index,
          new TEditorGuard(editor, view, std::move(commit), std::move(cancel)));
}

QWidget* InPlaceEditor() {
    return openEditor.data();
}

void CloseInPlaceEditor() {
    if (openGuard)
        openGuard->Close(true, false);
    openEditor = nullptr;
    openGuard = nullptr;
}

} // namespace sfk
