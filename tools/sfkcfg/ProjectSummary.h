#pragma once
// The readable summary "sfkcfg info" prints about a project.
#include <QStringList>

#include "model/CheeperUnit.h"
#include "model/Project.h"
#include "storage/FlashExport.h"

namespace sfk::cli {

QStringList SummarizeProject(const TProject& p, const TImageOptions& options);
QStringList SummarizeDevice(const TCheeperDevice& d);

} // namespace sfk::cli
