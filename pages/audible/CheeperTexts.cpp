#include "pages/audible/CheeperTexts.h"

#include "model/CheeperUnit.h"

namespace sfk {

QString DayPlanCaption(const TCheeperDevice& device, const TCheeperDayPlan* plan) {
    if (!plan)
        return {};
    return QString("%1 (#%2)")
        .arg(QString::fromStdString(plan->Name()))
        .arg(device.IndexOfDayPlan(plan) + 1);
}

QString MemoryUseText(const TCheeperDevice& device) {
    return QString("%1 из %2 байт").arg(device.ImageSize()).arg(CheeperMemorySize);
}

} // namespace sfk
