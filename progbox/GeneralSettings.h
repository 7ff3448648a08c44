#pragma once
// Section "General" of the program's settings file: the reading rules and the keys the window
// and sfkcfg both use. Keys of "General" are the file's top-level keys to QSettings.
#include <QSettings>

namespace sfk {

struct TGeneralSettings {
    int AllRedTime = 3; // 1..255, of new projects
    int YBTime = 1;     // 1..255
    bool NoAskAboutFix = false;
    bool Certified = false;
};

// A number, blanks around it allowed; fallback when the key is absent or not a number.
int ReadSettingsInt(const QSettings& s, const char* key, int fallback);
// A flag is on when its number is not 0.
bool ReadSettingsFlag(const QSettings& s, const char* key, bool fallback);
TGeneralSettings ReadGeneralSettings(const QSettings& s);

} // namespace sfk
