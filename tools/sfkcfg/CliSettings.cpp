#include "CliSettings.h"

#include <QFile>
#include <QSettings>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "CliCommon.h"
#include "progbox/ProgSettings.h"
#include "storage/FileErrors.h"

namespace sfk::cli {

void UseSettingsFile(const QString& file) {
    if (file.isEmpty())
        return;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ECliError(FileErrorText(TFileAction::Open, file.toStdString(), errno));
    ::close(fd);
    qputenv("SFK_SETTINGS_FILE", file.toLocal8Bit());
}

// Read as the window reads them.
TCliSettings LoadCliSettings() {
    return ReadGeneralSettings(QSettings(SettingsFilePath(), QSettings::IniFormat));
}

} // namespace sfk::cli
