#pragma once
// The program-wide settings sfkcfg uses: section "General" of the program's settings file, or
// of the file given with --settings.
#include <QString>

#include "progbox/GeneralSettings.h"

namespace sfk::cli {

using TCliSettings = TGeneralSettings;

// Points the programmer's settings at file too. A file that does not exist is refused;
// an empty name keeps the program's settings file.
void UseSettingsFile(const QString& file);
TCliSettings LoadCliSettings();

} // namespace sfk::cli
