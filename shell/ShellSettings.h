#pragma once
// The configurator's settings: sections "General" and "Recent" of the program's settings file.
#include <QRect>
#include <QString>
#include <QStringList>

#include "progbox/GeneralSettings.h"

namespace sfk {

struct TShellSettings : TGeneralSettings {
    bool MultiCascade = false; // presence key
    bool UseYearPlan = false;  // presence key
    bool ShowCopy = false;
    bool CheckAssociation = true;
    bool CanSetDef = false;
    bool IsCheeper = false;
    bool ShowDiagram = false;         // the panel "Диаграмма" under the pages
    QRect Bounds{320, 168, 861, 559}; // left, top, width, height
    // Values of the keys "1".."5" in ascending key order (so the highest number comes last).
    QStringList Recent;
};

TShellSettings ReadShellSettings(const QString& path);

// Rewrites "Recent" (recentNewestFirst: the newest first; a file that no longer exists keeps
// its number unused) and the keys written back at exit. Errors are ignored.
void WriteShellSettings(const QString& path, const QStringList& recentNewestFirst,
                        const QRect& bounds, bool checkAssociation, bool isCheeper,
                        bool showDiagram);

// The window's bounds within the work area: shrunk to fit, moved back from the right and
// bottom edges, never before the area's left or top edge.
QRect PlaceWindow(const QRect& stored, const QRect& workArea);

} // namespace sfk
