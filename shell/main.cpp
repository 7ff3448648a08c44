// The configurator's program: the main window over the project model.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <exception>

#include "shell/FontConfigWarmUp.h"
#include "shell/MainForm.h"
#include "shell/MenuStyle.h"
#include "shell/MessageBoxes.h"
#include "shell/ProgramHelp.h"
#include "shell/QtTranslation.h"
#include "shell/StartupTrace.h"

namespace {

// Marks the window's first paint in the start-up trace; with SFK_QUIT_WHEN_PAINTED the program
// then ends (the start-up measurement to the window drawn).
class TFirstPaintMark : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            sfk::StartupMark("first paint");
            watched->removeEventFilter(this);
            if (qEnvironmentVariableIsSet("SFK_QUIT_WHEN_PAINTED"))
                QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (sfk::PrintProgramHelp(argc, argv))
        return 0;
    sfk::StartupMark("main");
    sfk::TFontConfigWarmUp fonts;
    QApplication app(argc, argv);
    sfk::StartupMark("application");
    QApplication::setApplicationName("sfk-configurator");
    const sfk::TShellEnvironment env =
        sfk::TShellEnvironment::FromProcess(QApplication::arguments());
    sfk::InstallQtTranslation(env.programFolder);
    sfk::InstallShellStyle();
    fonts.Wait();
    // The project outlives the window and its views.
    sfk::TProjectDocument document;
    sfk::TMainForm form(document, env);
    sfk::StartupMark("window built");
    try {
        form.Start();
        sfk::StartupMark("started");
    } catch (const std::exception& e) {
        sfk::ShowError(QString::fromStdString(e.what()));
        return 1;
    }
    form.OpenCommandLineFile();
    sfk::StartupMark("file opened");
    TFirstPaintMark firstPaint;
    form.installEventFilter(&firstPaint);
    form.show();
    sfk::StartupMark("shown");
    // The start-up measurement (bench/startup.sh) ends the program once the window is up, or
    // once it is drawn (a window never drawn, without a screen, still ends such a run).
    if (qEnvironmentVariableIsSet("SFK_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    else if (qEnvironmentVariableIsSet("SFK_QUIT_WHEN_PAINTED"))
        QTimer::singleShot(10000, &app, &QApplication::quit);
    const int code = QApplication::exec();
    sfk::StartupMark("event loop left");
    return code;
}
