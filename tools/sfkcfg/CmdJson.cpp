// sfkcfg export-json / import-json: projects as JSON text and back.
#include <QFileInfo>
#include <cstdio>

#include "CliCommon.h"
#include "Commands.h"
#include "ProjectFiles.h"
#include "storage/FileSave.h"
#include "storage/ProjExp.h"
#include "storage/ProjExpCheeper.h"
#include "storage/ProjectJson.h"

namespace sfk::cli {

int RunExportJson(const QStringList& args) {
    TSubcommand cmd("export-json",
                    "Writes a project (or an audible-device image) as JSON: every stored field, "
                    "and what the program computes under \"computed\".",
                    "FILE: a .sfk, .zvu or .z0 file");
    cmd.Parser().addOption({{"o", "output"}, "Write to <file> instead of stdout.", "file"});
    cmd.Parser().addOption({"no-computed", "Leave out the computed part."});
    cmd.Parse(args);
    const QString path = cmd.Positional(1)[0];
    const TCliSettings settings = LoadCliSettings();
    const TOpenedFile f = OpenProjectFile(path, settings);
    TJsonExportOptions options;
    options.Image = {settings.Certified, settings.YBTime};
    options.Computed = !cmd.Parser().isSet("no-computed");
    const std::string text =
        f.Project ? ExportProjectJson(*f.Project, options) : ExportCheeperJson(*f.Device, options);
    if (!cmd.Parser().isSet("o")) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return ExitOk;
    }
    SaveFileReplacing(cmd.Parser().value("o").toStdString(),
                      std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return ExitOk;
}

namespace {
// The extension names the kind the window expects in the file; a mismatch is refused.
void CheckExtension(const QString& out, TJsonKind kind) {
    const QString ext = QFileInfo(out).suffix().toLower();
    if (kind == TJsonKind::ControllerProject && ext == "zvu")
        throw ECliError(out + ": the JSON holds a controller project; save it as .sfk");
    if (kind == TJsonKind::CheeperProject && ext == "sfk")
        throw ECliError(out + ": the JSON holds an audible-device project; save it as .zvu");
}
} // namespace

int RunImportJson(const QStringList& args) {
    TSubcommand cmd("import-json",
                    "Builds a project from its JSON form and saves it as a project file; the "
                    "\"computed\" part is ignored.",
                    "IN.json: the JSON text");
    cmd.Parser().addOption({{"o", "output"}, "The project file to write (.sfk or .zvu).", "file"});
    cmd.Parse(args);
    const QString in = cmd.Positional(1)[0];
    if (!cmd.Parser().isSet("o"))
        throw ECliError("import-json: -o OUT is needed", ExitUsage);
    const QString out = cmd.Parser().value("o");
    const TBytes bytes = ReadWholeFile(in.toStdString());
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const TJsonKind kind = JsonKindOf(text);
    CheckExtension(out, kind);
    std::string error;
    TBytes file;
    if (kind == TJsonKind::CheeperProject) {
        TCheeperDevice device;
        error = ImportCheeperJson(text, device);
        if (error.empty())
            file = BuildCheeperFile(device);
    } else {
        // Anything else is read as a controller project, whose reader names what is wrong.
        TProject project(&ProgramModels());
        error = ImportProjectJson(text, project);
        if (error.empty())
            file = BuildProjectFile(project);
    }
    if (!error.empty())
        throw ECliError(in + ": " + QString::fromStdString(OneLine(error)));
    SaveFileReplacing(out.toStdString(), file);
    return ExitOk;
}

} // namespace sfk::cli
