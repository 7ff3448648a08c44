#pragma once
// What the audible-device pages need from the window beyond the editor host: the two device
// commands of the general page.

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
};

class TEditorHost;

// True when an addition of growth bytes fits into the device's 512 bytes; otherwise the host
// shows the warning and the addition is refused.
bool CheckCheeperMemory(TEditorHost& host, int growth);

} // namespace sfk
