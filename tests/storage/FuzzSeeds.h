#pragma once
// The fuzzers' seed files of one kind (fuzz/seeds/<kind>): files the program writes, which the
// tests load as well so that a seed never goes stale.
#include <filesystem>
#include <vector>

namespace sfk::test {

inline std::vector<std::filesystem::path> FuzzSeedFiles(const char* kind) {
    const std::filesystem::path folder =
        std::filesystem::path(SFK_TEST_DATA_DIR).parent_path().parent_path() / "fuzz/seeds" / kind;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    return files;
}

} // namespace sfk::test
