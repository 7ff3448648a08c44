// The JSON form of projects: no crash on any text, and whatever the import accepts exports to
// a text that imports to a project exporting the same text and saving the same file, and the
// saved file opens to a project exporting that text again.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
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
    sfk::TBytes file;
    try {
        file = sfk::BuildProjectFile(project);
    } catch (const sfk::EProjectFileLimit&) {
        return;
    }
    if (sfk::BuildProjectFile(again) != file)
        std::abort();
    sfk::TProject opened(&sfk::test::FixtureModels());
    if (!sfk::LoadProjectFile(file, opened).empty() || sfk::ExportProjectJson(opened) != first)
        std::abort();
}

void CheeperProject(std::string_view text) {
    sfk::TCheeperDevice device;
    if (!sfk::ImportCheeperJson(text, device).empty())
        return;
    const std::string first = sfk::ExportCheeperJson(device);
    sfk::TCheeperDevice again;
    if (!sfk::ImportCheeperJson(first, again).empty() || sfk::ExportCheeperJson(again) != first)
        std::abort();
    sfk::TBytes file;
    try {
        file = sfk::BuildCheeperFile(device);
    } catch (const std::runtime_error&) {
        return; // more than the file's counts hold
    }
    sfk::TCheeperDevice opened;
    if (!sfk::LoadCheeperFile(file, opened).empty() || sfk::ExportCheeperJson(opened) != first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ControllerProject(text);
    CheeperProject(text);
    return 0;
}
