// The audible device's project file reader: no crash, no read past the end, and whatever it
// accepts saves and loads back to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "storage/ProjExpCheeper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sfk::TCheeperDevice device;
    if (!sfk::LoadCheeperFile(std::span<const uint8_t>(data, size), device).empty())
        return 0;
    const sfk::TBytes first = sfk::BuildCheeperFile(device);
    sfk::TCheeperDevice again;
    if (!sfk::LoadCheeperFile(first, again).empty() || sfk::BuildCheeperFile(again) != first)
        std::abort();
    return 0;
}
