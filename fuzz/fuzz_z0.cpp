// The audible device's image reader: no crash, no read past the end, and whatever it accepts
// builds (when it fits the device) and loads back to the same image.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "storage/CheeperFlashExport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sfk::TCheeperDevice device;
    if (!sfk::LoadCheeperImage(std::span<const uint8_t>(data, size), device).empty())
        return 0;
    sfk::TBytes first;
    try {
        first = sfk::BuildCheeperImage(device);
    } catch (const std::runtime_error&) {
        return 0; // more than the device holds
    }
    sfk::TCheeperDevice again;
    if (!sfk::LoadCheeperImage(first, again).empty() || sfk::BuildCheeperImage(again) != first)
        std::abort();
    return 0;
}
