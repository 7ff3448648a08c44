#include "pages/common/PageCheckBox.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace sfk {

void TPageCheckBox::Show(bool checked) {
    const QSignalBlocker block(this);
    setChecked(checked);
}

void TPageCheckBox::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled() &&
        !event->isAutoRepeat()) {
        animateClick();
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

} // namespace sfk
