// Keys the scheme window shares with its owner. Qt keeps the owner's window shortcuts alive
// in a tool window, so a key both windows bind (F1, Ctrl+E) would be ambiguous and run in
// neither. Such a key is claimed before the shortcuts are looked up and runs the window's own
// command when it arrives; every other key of the owner still works here.
#include <QAction>
#include <QKeyEvent>
#include <QShortcut>

#include "scheme/SchemeUnit.h"

namespace sfk {

namespace {

const QKeySequence HelpKey(Qt::Key_F1);

bool WindowWide(Qt::ShortcutContext context) {
    return context == Qt::WindowShortcut || context == Qt::ApplicationShortcut;
}

// An enabled window-wide shortcut of the owner window (not of this one) on the key.
bool OwnerBinds(const QWidget& self, const QKeySequence& key) {
    const QWidget* owner = self.parentWidget() ? self.parentWidget()->window() : nullptr;
    if (!owner)
        return false;
    auto outside = [&self](const QObject* o) {
        for (; o; o = o->parent())
            if (o == &self)
                return false;
        return true;
    };
    for (const QAction* a : owner->findChildren<QAction*>())
        if (a->isEnabled() && WindowWide(a->shortcutContext()) && a->shortcuts().contains(key) &&
            outside(a))
            return true;
    for (const QShortcut* s : owner->findChildren<QShortcut*>())
        if (s->isEnabled() && WindowWide(s->context()) && s->key() == key && outside(s))
            return true;
    return false;
}

} // namespace

QAction* TSchemeForm::OwnCommandOf(const QKeySequence& key) const {
    for (QAction* a : actions())
        if (a->isEnabled() && a->shortcuts().contains(key))
            return a;
    return nullptr;
}

bool TSchemeForm::IsContestedKey(const QKeyEvent& event) const {
    const QKeySequence key(event.keyCombination());
    return (key == HelpKey || OwnCommandOf(key)) && OwnerBinds(*this, key);
}

bool TSchemeForm::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsContestedKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TSchemeForm::keyPressEvent(QKeyEvent* event) {
    if (!IsContestedKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QKeySequence key(event->keyCombination());
    if (key == HelpKey)
        ShowHelp();
    else if (QAction* a = OwnCommandOf(key))
        a->trigger();
}

} // namespace sfk
