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
        return "controller project";
    case TFileKind::CheeperProject:
        return "audible-device project";
    case TFileKind::CheeperImage:
        return "audible-device image";
    case TFileKind::Unknown:
        break;
    }
    return "unknown";
}
} // namespace

int RunInfo(const QStringList& args) {
    TSubcommand cmd("info", "Tells the kind of a file by its content and summarizes it.",
                    "FILE: a .sfk, .zvu or .z0 file");
    cmd.Parse(args);
    const QString path = cmd.Positional(1)[0];
    const TCliSettings settings = LoadCliSettings();
    const TBytes data = ReadProjectBytes(path);
    // The kind is told even of a file its reader then refuses.
    PrintLine("Kind: " + KindName(DetectFileKind(data)));
    const TOpenedFile f = OpenProjectData(path, data, settings);
    const QStringList lines =
        f.Project ? SummarizeProject(*f.Project, {settings.Certified, settings.YBTime})
                  : SummarizeDevice(*f.Device);
    for (const QString& line : lines)
        PrintLine(line);
    return ExitOk;
}

} // namespace sfk::cli
