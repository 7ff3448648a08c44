#pragma once
// The project check before an export: the export goes on without a question when the check
// finds no error, and asks otherwise.
#include <QString>

#include "check/ProjectCheck.h"

namespace sfk {

struct TShellSettings;

// The settings the controller images are built with.
TCheckOptions CheckOptionsOf(const TShellSettings& settings);

// True to go on: no error found, or the user answered Yes to the warning that lists them.
bool ConfirmExportAfterCheck(const TProject& project, const TCheckOptions& options);
bool ConfirmExportAfterCheck(const TCheeperDevice& device);
// The question asked for these findings.
QString ExportCheckQuestion(const TFindings& findings);

} // namespace sfk
