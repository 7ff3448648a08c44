#include "CliSettings.h"

#include <QFile>
#include <QSettings>

#include "CliCommon.h"
#include "progbox/ProgSettings.h"

namespace sfk::cli {

void UseSettingsFile(const QString& file) {
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw ECliError(file + ": " + f.errorString());
    qputenv("SFK_SETTINGS_FILE", file.toLocal8Bit());
}

// Read as the window reads them.
TCliSettings LoadCliSettings() {
    return ReadGeneralSettings(QSettings(SettingsFilePath(), QSettings::IniFormat));
}

} // namespace sfk::cli
