#pragma once
// The two device buttons of the audible-device page: read the device's configuration back
// into a project, and restore the factory settings (from "cheeper.dat" when it is there).
#include <QString>
#include <memory>

#include "pages/audible/CheeperPageServices.h"

namespace sfk {

class TCheeperDevice;
class TMainForm;

inline constexpr const char* FactoryFileName = "cheeper.dat";
inline constexpr const char* DeviceDataLoadedText = "Данные успешно загружены в проект.";
inline constexpr int DeviceReadBufferSize = 65535;

class TCheeperDeviceFlow : public TCheeperDeviceCommands {
public:
    explicit TCheeperDeviceFlow(TMainForm& form) : form_(form) {}

    // "Загрузить установки с устройства".
    void ReadFromDevice() override;
    // "Восстановить заводские установки".
    void RestoreFactorySettings() override;

private:
    // Makes the device the project, as opening a file does: a fresh page set and undo history.
    void TakeDevice(std::unique_ptr<TCheeperDevice> device);
    void ResetToFactory();
    QString ReadFactoryFile(TCheeperDevice& device) const;

    TMainForm& form_;
};

} // namespace sfk
