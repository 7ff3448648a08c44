// The configurator's program: the main window over the project model.
#include <QApplication>
#include <exception>

#include "shell/MainForm.h"
#include "shell/MenuStyle.h"
#include "shell/MessageBoxes.h"
#include "shell/QtTranslation.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("sfk-configurator");
    const sfk::TShellEnvironment env =
        sfk::TShellEnvironment::FromProcess(QApplication::arguments());
    sfk::InstallQtTranslation(env.programFolder);
    sfk::InstallShellStyle();
    sfk::TMainForm form(env);
    try {
        form.Start();
    } catch (const std::exception& e) {
        sfk::ShowError(QString::fromStdString(e.what()));
        return 1;
    }
    form.OpenCommandLineFile();
    form.show();
    return QApplication::exec();
}
