#include "ProjectFiles.h"

#include "CliCommon.h"
#include "model/SFKUtils.h"
#include "storage/CheeperFlashExport.h"
#include "storage/FileSave.h"
#include "storage/ProjExp.h"
#include "storage/ProjExpCheeper.h"

namespace sfk::cli {

const TModelList& ProgramModels() {
    static TModelList models;
    static bool loaded = false;
    if (!loaded) {
        try {
            LoadModelLibraries(ProgramFolder(), models);
        } catch (const ESFKModel& e) {
            throw ECliError(OneLine(std::string(e.what())));
        }
        loaded = true;
    }
    return models;
}

void FailOpen(const QString& path, const std::string& reason) {
    throw ECliError(OneLine(QString("Невозможно открыть файл\n\r%1\n\rОшибка: %2")
                                .arg(path, QString::fromStdString(reason))));
}

TBytes ReadFileBytes(const QString& path) {
    try {
        return ReadWholeFile(path.toStdString());
    } catch (const std::exception& e) {
        throw ECliError(OneLine(std::string(e.what())));
    }
}

void WriteFileBytes(const QString& path, std::span<const uint8_t> data) {
    try {
        SaveFileReplacing(path.toStdString(), data);
    } catch (const std::exception& e) {
        throw ECliError(OneLine(std::string(e.what())));
    }
}

TOpenedFile OpenProjectFile(const QString& path, const TCliSettings& settings) {
    TBytes data;
    try {
        data = ReadWholeFile(path.toStdString());
    } catch (const std::exception& e) {
        FailOpen(path, e.what());
    }
    TOpenedFile f;
    f.Kind = DetectFileKind(data);
    std::string error;
    switch (f.Kind) {
    case TFileKind::ControllerProject: {
        f.Project = std::make_unique<TProject>(&ProgramModels());
        TLoadOptions options;
        options.NoAskAboutFix = settings.NoAskAboutFix;
        options.NewProjectAllRedTime = settings.AllRedTime;
        error = LoadProjectFile(data, *f.Project, options);
        break;
    }
    case TFileKind::CheeperProject:
        f.Device = std::make_unique<TCheeperDevice>();
        error = LoadCheeperFile(data, *f.Device);
        break;
    case TFileKind::CheeperImage:
        f.Device = std::make_unique<TCheeperDevice>();
        error = LoadCheeperImage(data, *f.Device);
        break;
    case TFileKind::Unknown:
        error = UnknownFileKindText();
        break;
    }
    if (!error.empty())
        FailOpen(path, error);
    return f;
}

} // namespace sfk::cli
