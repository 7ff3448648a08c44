#include "shell/ExportCheck.h"

#include <QString>

#include "shell/MessageBoxes.h"
#include "shell/ShellSettings.h"

namespace sfk {

namespace {

// So many errors are listed in the question; the list window shows them all.
constexpr int ListedErrors = 5;

bool Confirm(const TFindings& findings) {
    return !HasErrors(findings) || AskYesNo(ExportCheckQuestion(findings)) == TMsgAnswer::Yes;
}

} // namespace

TCheckOptions CheckOptionsOf(const TShellSettings& settings) {
    return {{settings.Certified, settings.YBTime}};
}

QString ExportCheckQuestion(const TFindings& findings) {
    const int errors = CountOf(findings, TSeverity::Error);
    QString text = QString("Проверка проекта нашла ошибки (%1):").arg(errors);
    int listed = 0;
    for (const TFinding& f : findings)
        if (f.Severity == TSeverity::Error && listed++ < ListedErrors)
            text += "\n\r" + QString::fromStdString(f.Where + ": " + f.Message);
    if (errors > ListedErrors)
        text += QString("\n\r... и еще %1").arg(errors - ListedErrors);
    return text + "\n\rВсе равно выполнить экспорт?";
}

bool ConfirmExportAfterCheck(const TProject& project, const TCheckOptions& options) {
    return Confirm(CheckProject(project, options));
}

bool ConfirmExportAfterCheck(const TCheeperDevice& device) {
    return Confirm(CheckCheeperDevice(device));
}

} // namespace sfk
