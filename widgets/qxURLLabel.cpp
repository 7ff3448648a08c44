#include "qxURLLabel.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
bool OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

qxURLLabel::Opener& CurrentOpener() {
    static qxURLLabel::Opener opener = OpenWithDesktop;
    return opener;
}
} // namespace

qxURLLabel::qxURLLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    applyColor();
}

qxURLLabel::qxURLLabel(const QString& text, const QUrl& target, QWidget* parent)
    : qxURLLabel(parent) {
    setText(text);
    setTarget(target);
}

void qxURLLabel::setOpener(Opener opener) {
    CurrentOpener() = opener ? std::move(opener) : Opener(OpenWithDesktop);
}

void qxURLLabel::setNormalColor(const QColor& c) {
    normal_ = c;
    applyColor();
}

void qxURLLabel::setHoverColor(const QColor& c) {
    hover_ = c;
    applyColor();
}

void qxURLLabel::setVisitedColor(const QColor& c) {
    visited_ = c;
    applyColor();
}

QColor qxURLLabel::currentColor() const {
    if (hovered_)
        return hover_;
    return visited_state_ ? visited_ : normal_;
}

void qxURLLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    hovered_ = true;
    applyColor();
}

void qxURLLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    hovered_ = false;
    applyColor();
}

void qxURLLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void qxURLLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        open();
        return;
    }
    QLabel::keyPressEvent(event);
}

void qxURLLabel::open() {
    if (!target_.isValid() || target_.isEmpty())
        return;
    CurrentOpener()(target_);
    visited_state_ = true;
    applyColor();
    emit clicked(target_);
}

void qxURLLabel::applyColor() {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, currentColor());
    setPalette(pal);
}
