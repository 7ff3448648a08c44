#include "pages/audible/CheeperPageServices.h"

#include "model/CheeperUnit.h"

namespace sfk {

bool CheckCheeperMemory(const TCheeperDevice& device, int growth,
                        const TCheeperPageServices& services) {
    if (device.HasRoomFor(growth))
        return true;
    if (services.warn)
        services.warn(QString::fromStdString(CheeperMemoryWarning()));
    return false;
}

} // namespace sfk
