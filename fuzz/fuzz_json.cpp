// The JSON form of projects: no crash on any text, and whatever the import accepts exports to
// a text that imports to a project exporting the same text and saving the same file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "storage/ProjExp.h"
#include "storage/ProjExpCheeper.h"
#include "storage/ProjectJson.h"
#include "tests/storage/ProjectFixtures.h"

namespace {

void ControllerProject(std::string_view text) {
    sfk::TProject project(&sfk::test::FixtureModels());
    if (!sfk::ImportProjectJson(text, project).empty())
        return;
    const std::string first = sfk::ExportProjectJson(project);
    sfk::TProject again(&sfk::test::FixtureModels());
    if (!sfk::ImportProjectJson(first, again).empty() || sfk::ExportProjectJson(again) != first)
        std::abort();
    try {
        if (sfk::BuildProjectFile(again) != sfk::BuildProjectFile(project))
            std::abort();
    } catch (const sfk::EProjectFileLimit&) {
    }
}

void CheeperProject(std::string_view text) {
    sfk::TCheeperDevice device;
    if (!sfk::ImportCheeperJson(text, device).empty())
        return;
    const std::string first = sfk::ExportCheeperJson(device);
    sfk::TCheeperDevice again;
    if (!sfk::ImportCheeperJson(first, again).empty() || sfk::ExportCheeperJson(again) != first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ControllerProject(text);
    CheeperProject(text);
    return 0;
}
