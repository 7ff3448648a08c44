#pragma once
// What the audible-device pages need from the window beyond the editor host: the two device
// commands of the general page and a warning box with the program's caption.
#include <QString>
#include <functional>

namespace sfk {

class TCheeperDeviceCommands {
public:
    virtual ~TCheeperDeviceCommands() = default;
    // "Загрузить установки с устройства".
    virtual void ReadFromDevice() = 0;
    // "Восстановить заводские установки".
    virtual void RestoreFactorySettings() = 0;
};

struct TCheeperPageServices {
    TCheeperDeviceCommands* device = nullptr;
    std::function<void(const QString&)> warn;
};

// The refusal of an addition that would not fit into the device's 512 bytes; true when it fits.
bool CheckCheeperMemory(const class TCheeperDevice& device, int growth,
                        const TCheeperPageServices& services);

} // namespace sfk
