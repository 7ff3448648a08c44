#pragma once
// Real events for the scheme window's menus and dialogs: right clicks through the window
// system (which is what makes a context menu), menu items clicked, and modal dialogs answered
// while their exec() runs.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

namespace sfk::test {

// A right click at a point of the widget, delivered to its window as the window system does,
// so that the widget receives the press and the context-menu event.
inline void RightClick(QWidget* widget, QPoint at) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    QTest::mouseClick(window, Qt::RightButton, {}, inWindow);
}

// The popup menu shown now, if any.
inline QMenu* ShownMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

inline void ClickItem(QMenu* menu, QAction* item) {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// The actions of a menu the user sees (separators left out), by their texts.
inline QStringList ShownItems(const QMenu* menu) {
    QStringList items;
    for (const QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            items << a->text();
    return items;
}

// Runs `answer` on the next modal window of type T once it shows (its exec() blocks).
template <typename T> void WhenShown(std::function<void(T*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(w);
        }
    });
    timer->start();
}

} // namespace sfk::test
