#include "CliSettings.h"

#include <QFile>
#include <QSettings>
#include <algorithm>

#include "CliCommon.h"
#include "progbox/ProgSettings.h"

namespace sfk::cli {

namespace {

// Read as the window reads them: a number, blanks around it allowed; a flag is on when its
// number is not 0.
int ReadInt(const QSettings& s, const char* key, int fallback) {
    bool ok = false;
    const int v = s.value(key).toString().trimmed().toInt(&ok);
    return ok ? v : fallback;
}

int ReadClamped(const QSettings& s, const char* key, int fallback) {
    return std::clamp(ReadInt(s, key, fallback), 1, 255);
}

bool ReadBool(const QSettings& s, const char* key) {
    return ReadInt(s, key, 0) != 0;
}

} // namespace

void UseSettingsFile(const QString& file) {
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw ECliError(file + ": " + f.errorString());
    qputenv("SFK_SETTINGS_FILE", file.toLocal8Bit());
}

// Keys of the section "General" are the file's top-level keys to QSettings.
TCliSettings LoadCliSettings() {
    const QSettings s(SettingsFilePath(), QSettings::IniFormat);
    TCliSettings out;
    out.Certified = ReadBool(s, "Certified");
    out.YBTime = ReadClamped(s, "YBTime", out.YBTime);
    out.AllRedTime = ReadClamped(s, "AllRedTime", out.AllRedTime);
    out.NoAskAboutFix = ReadBool(s, "NoAskAboutFix");
    return out;
}

} // namespace sfk::cli
