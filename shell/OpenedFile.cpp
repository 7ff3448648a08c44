#include "shell/OpenedFile.h"

#include <exception>

#include "storage/FileErrors.h"
#include "storage/FileSave.h"
#include "storage/ProjExp.h"

namespace sfk {

QString ReadFileForOpen(const QString& name, TBytes& data) {
    try {
        data = ReadWholeFile(name.toStdString());
    } catch (const EFileError& e) {
        // The open's frame names the file already: the reason alone.
        return QString::fromStdString(e.Reason());
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

TOpenedFile ReadOpenedFile(TFileKind kind, const TBytes& data, const TOpenOptions& options) {
    TOpenedFile f;
    f.kind = kind;
    TOpenTargets targets;
    targets.Project = [&]() -> TProject& {
        f.project = std::make_unique<TProject>(options.models);
        return *f.project;
    };
    targets.Device = [&]() -> TCheeperDevice& {
        f.device = std::make_unique<TCheeperDevice>();
        return *f.device;
    };
    TLoadOptions load;
    load.NewProjectAllRedTime = options.newProjectAllRedTime;
    // The setting answers Yes without asking; either way a translated table is a change the
    // file does not hold yet.
    load.AskFixOutputs = [&](const std::string& projectName) {
        const bool fix =
            options.noAskAboutFix || (options.askFixOutputs && options.askFixOutputs(projectName));
        f.outputsFixed = fix;
        return fix;
    };
    try {
        f.error = QString::fromStdString(
            LoadFileOfKind(kind, std::span<const uint8_t>(data), targets, load));
    } catch (const std::exception& e) {
        f.error = QString::fromStdString(e.what());
    }
    if (!f.error.isEmpty()) {
        f.project.reset();
        f.device.reset();
        f.outputsFixed = false;
    }
    return f;
}

} // namespace sfk
