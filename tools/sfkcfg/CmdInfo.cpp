// sfkcfg info FILE: the kind of the file, by its content, and a summary of what it holds.
#include "CliCommon.h"
#include "Commands.h"
#include "ProjectFiles.h"
#include "ProjectSummary.h"
#include "storage/FileKind.h"

namespace sfk::cli {

namespace {
QString KindName(TFileKind kind) {
    switch (kind) {
    case TFileKind::ControllerProject:
        return "проект контроллера";
    case TFileKind::CheeperProject:
        return "проект ЗВУ";
    case TFileKind::CheeperImage:
        return "образ ЗВУ";
    case TFileKind::Unknown:
        break;
    }
    return "неизвестен";
}
} // namespace

int RunInfo(const QStringList& args) {
    TSubcommand cmd("info", "Определяет вид файла по содержимому и выводит его сводку.",
                    "ФАЙЛ: файл .sfk, .zvu или .z0 (- : стандартный ввод)");
    cmd.Parse(args);
    const QString path = cmd.Positional(1)[0];
    const TCliSettings settings = LoadCliSettings();
    const TBytes data = ReadProjectBytes(path);
    // The kind is told even of a file its reader then refuses.
    PrintLine("Вид: " + KindName(DetectFileKind(data)));
    const TOpenedFile f = OpenProjectData(path, data, settings);
    const QStringList lines =
        f.Project ? SummarizeProject(*f.Project, {settings.Certified, settings.YBTime})
                  : SummarizeDevice(*f.Device);
    for (const QString& line : lines)
        PrintLine(line);
    return ExitOk;
}

} // namespace sfk::cli
