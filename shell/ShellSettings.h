#pragma once
// The configurator's settings: sections "General" and "Recent" of the program's settings file.
#include <QRect>
#include <QString>
#include <QStringList>

#include "host/ShellSettings.h"

namespace sfk {

TShellSettings ReadShellSettings(const QString& path);

// Rewrites "Recent" (recentNewestFirst: the newest first; a file that no longer exists keeps
// its number unused) and the keys written back at exit, unless the file holds them already.
// Errors are ignored.
void WriteShellSettings(const QString& path, const QStringList& recentNewestFirst,
                        const QRect& bounds, bool checkAssociation, bool isCheeper,
                        bool showDiagram, bool showConflicts);

// Writes the presence key "UseYearPlan" (on) or removes it (off). Errors are ignored.
void WriteUseYearPlan(const QString& path, bool on);

// The window's bounds within the work area: shrunk to fit, moved back from the right and
// bottom edges, never before the area's left or top edge.
QRect PlaceWindow(const QRect& stored, const QRect& workArea);

// A window of the size (frame included) beside the main window's frame: right of it when it
// fits there, else left of it, else over it; in every case wholly inside the work area
// (shrunk to it when larger).
QRect PlaceBeside(const QSize& size, const QRect& main, const QRect& workArea);

} // namespace sfk
