#pragma once
// Texts the audible-device pages show for the device's plans.
#include <QString>

namespace sfk {

class TCheeperDevice;
class TCheeperDayPlan;

// "%s (#%d)": the plan's name and its number in the device's list.
QString DayPlanCaption(const TCheeperDevice& device, const TCheeperDayPlan* plan);
// "312 из 512 байт": the image the device's memory would take.
QString MemoryUseText(const TCheeperDevice& device);

} // namespace sfk
