#include "shell/ProjectSnapshot.h"

#include <exception>

#include "storage/ProjExp.h"
#include "storage/ProjExpCheeper.h"

namespace sfk {

std::vector<uint8_t> ControllerSnapshot(const TProject& project) {
    try {
        return BuildProjectFile(project);
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<uint8_t> CheeperSnapshot(const TCheeperDevice& device) {
    try {
        return BuildCheeperFile(device);
    } catch (const std::exception&) {
        return {};
    }
}

std::string RestoreControllerSnapshot(const std::vector<uint8_t>& bytes, TProject& project,
                                      int defaultAllRedTime) {
    TLoadOptions options;
    options.NewProjectAllRedTime = defaultAllRedTime;
    return LoadProjectFile(std::span<const uint8_t>(bytes), project, options);
}

std::string RestoreCheeperSnapshot(const std::vector<uint8_t>& bytes, TCheeperDevice& device) {
    // The reader leaves the device alone when it refuses the bytes.
    return LoadCheeperFile(std::span<const uint8_t>(bytes), device);
}

} // namespace sfk
