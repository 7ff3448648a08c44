#pragma once
// A few lines that describe a project of either kind, for pages that have no editor yet.
#include <QString>

namespace sfk {

class TProject;
class TCheeperDevice;

QString ControllerProjectSummary(const TProject& project);
QString CheeperProjectSummary(const TCheeperDevice& device);

} // namespace sfk
