#include "progbox/GeneralSettings.h"

#include <algorithm>

namespace sfk {
namespace {

int ReadClamped(const QSettings& s, const char* key, int fallback) {
    return std::clamp(ReadSettingsInt(s, key, fallback), 1, 255);
}

} // namespace

int ReadSettingsInt(const QSettings& s, const char* key, int fallback) {
    bool ok = false;
    const int v = s.value(key).toString().trimmed().toInt(&ok);
    return ok ? v : fallback;
}

bool ReadSettingsFlag(const QSettings& s, const char* key, bool fallback) {
    return ReadSettingsInt(s, key, fallback ? 1 : 0) != 0;
}

TGeneralSettings ReadGeneralSettings(const QSettings& s) {
    TGeneralSettings g;
    g.AllRedTime = ReadClamped(s, "AllRedTime", g.AllRedTime);
    g.YBTime = ReadClamped(s, "YBTime", g.YBTime);
    g.NoAskAboutFix = ReadSettingsFlag(s, "NoAskAboutFix", g.NoAskAboutFix);
    g.Certified = ReadSettingsFlag(s, "Certified", g.Certified);
    return g;
}

} // namespace sfk
