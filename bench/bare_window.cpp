// The yardstick of the start-up measurement (startup.sh): a bare Qt window with one widget,
// shown and ended the way sfk-configurator is under SFK_QUIT_WHEN_SHOWN.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Конфигуратор");
    label.resize(861, 559);
    label.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
