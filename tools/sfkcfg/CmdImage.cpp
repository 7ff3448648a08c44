// sfkcfg image: the controller image files of a controller project (or each controller's bare
// image with --raw), and the image of an audible-device project.
#include <QDir>
#include <QFileInfo>

#include "CliCommon.h"
#include "Commands.h"
#include "ProjectFiles.h"
#include "storage/CheeperFlashExport.h"
#include "storage/FileErrors.h"
#include "storage/FileSave.h"
#include "storage/FlashExport.h"
#include "storage/ImageFiles.h"

namespace sfk::cli {

namespace {

// As the window does before building: the option goes when there is no special phase.
// Each chosen controller's file; an image the device cannot hold writes no file at all.
void ControllerImages(TProject& p, int only, const QString& dir, bool raw,
                      const TImageOptions& options) {
    CheckSpecialPhases(p);
    if (only > p.ControllerList.Count())
        throw ECliError(QString("-c %1: the project has %2 controller(s)")
                            .arg(only)
                            .arg(p.ControllerList.Count()));
    if (p.ControllerList.Empty())
        throw ECliError("the project has no controller");
    for (int c = 0; c < p.ControllerList.Count(); ++c) {
        if (only > 0 && c != only - 1)
            continue;
        const TBytes image = BuildControllerImage(p, c, options);
        if (raw) {
            const QString path = QDir(dir).filePath(QString("controller-%1.bin").arg(c + 1));
            SaveFileReplacing(path.toStdString(), image);
            PrintLine(path);
            continue;
        }
        const QString path =
            QDir(dir).filePath(QString::fromStdString(ProposedImageFileName(p, c)));
        try {
            WriteImageFile(path.toStdString(), image);
        } catch (const EImageCapacity& e) {
            throw ECliError(QString("%1. %2: %3")
                                .arg(c + 1)
                                .arg(QString::fromStdString(
                                    p.ControllerList.ByIndex(c)->Model().ModelDescription()))
                                .arg(e.what()));
        }
        PrintLine(path);
    }
}

void DeviceImage(const TCheeperDevice& d, const QString& in, const QString& out) {
    const TBytes image = BuildCheeperImage(d);
    const QString path = out.isEmpty() ? QFileInfo(in).completeBaseName() + ".z0" : out;
    SaveFileReplacing(path.toStdString(), image);
    PrintLine(path);
}

} // namespace

int RunImage(const QStringList& args) {
    TSubcommand cmd("image",
                    "Writes the controller image files of a controller project (names as the "
                    "window proposes, 1024-byte pages), or the image of an audible-device "
                    "project (.z0).",
                    "FILE: a .sfk or .zvu file");
    QCommandLineParser& p = cmd.Parser();
    p.addOption({{"c", "controller"}, "Only controller <n>, counted from 1.", "n"});
    p.addOption({{"o", "output"},
                 "Folder of the controller images (default: the current one); the .z0 file of "
                 "an audible-device project.",
                 "path"});
    p.addOption({"raw", "Each controller's bare image as controller-N.bin, of any size."});
    p.addOption({"certified", "Build as with the setting Certified on."});
    p.addOption({"yb-time", "Duration of the start record, seconds (1..255).", "n"});
    cmd.Parse(args);
    const QString in = cmd.Positional(1)[0];
    const int only = cmd.IntOption("c", 1, 255, 0);
    const TCliSettings settings = LoadCliSettings();
    TImageOptions options;
    options.Certified = settings.Certified || p.isSet("certified");
    options.YBTime = cmd.IntOption("yb-time", 1, 255, settings.YBTime);
    TOpenedFile f = OpenProjectFile(in, settings);
    if (f.Project) {
        const QString dir = p.isSet("o") ? p.value("o") : ".";
        if (!QFileInfo(dir).isDir())
            throw ECliError(dir + ": not a folder");
        ControllerImages(*f.Project, only, dir, p.isSet("raw"), options);
    } else {
        DeviceImage(*f.Device, in, p.value("o"));
    }
    return ExitOk;
}

} // namespace sfk::cli
