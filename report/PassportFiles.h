#pragma once
// The files of a passport in one folder: the phase pictures, the cycles' signal plans,
// "Scheme.gif", "General.js" and copies of the template's pages.
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "report/core/ReportExport.h"

namespace sfk {

class TProject;

// A passport that cannot be made; the text says why (UTF-8, shown to the user).
class EPassportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Phase numbers 1..32 that some phase carries, less the reserved 13..15.
QList<int> PassportPhaseNumbers(const TProject& project);

// Width of a signal plan picture: the page's printable width (A4 portrait, 180 mm) at about
// 135 dots an inch, so bars of one second stay apart in print.
constexpr int SignalPlanPictureWidth = 960;

// "SignalPlan1.png" for the first cycle (cycle index 0), as the pages name it.
QString SignalPlanFileName(int cycle);

// Writes the generated files into folder and returns their names in the project's order.
QStringList WriteGeneratedFiles(const TProject& project, const TReportInfo& info,
                                const QString& folder);

// Copies the template files (names relative to templateFolder) into folder.
void CopyTemplateFiles(const QString& templateFolder, const QStringList& names,
                       const QString& folder);

} // namespace sfk
