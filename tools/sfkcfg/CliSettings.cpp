#include "CliSettings.h"

#include <QFile>
#include <QSettings>
#include <algorithm>

#include "CliCommon.h"
#include "progbox/ProgSettings.h"

namespace sfk::cli {

namespace {

int ReadInt(const QSettings& s, const char* key, int fallback) {
    bool ok = false;
    const int v = s.value(key).toInt(&ok);
    return std::clamp(ok ? v : fallback, 1, 255);
}

bool ReadBool(const QSettings& s, const char* key) {
    const QString v = s.value(key).toString().trimmed().toLower();
    return v == "1" || v == "true";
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
    out.YBTime = ReadInt(s, "YBTime", out.YBTime);
    out.AllRedTime = ReadInt(s, "AllRedTime", out.AllRedTime);
    out.NoAskAboutFix = ReadBool(s, "NoAskAboutFix");
    return out;
}

} // namespace sfk::cli
