#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "storage/FileKind.h"

namespace sfk {
namespace {

std::vector<uint8_t> Bytes(std::string head, size_t size) {
    head.resize(size, '\0');
    return {head.begin(), head.end()};
}

TEST(FileKind, DecidedBySignatureAndSize) {
    const std::string sfk = std::string("\0\0\0\0", 4) + "\xD1\xD4\xCA";
    struct Case {
        std::string head;
        size_t size;
        TFileKind kind;
    } cases[] = {
        {sfk, 15, TFileKind::ControllerProject},
        {sfk, 14, TFileKind::Unknown}, // 14 bytes or less: unknown whatever they hold
        {"ZVU", 200, TFileKind::CheeperProject},
        {"ZVUs", 200, TFileKind::CheeperProject}, // the project signature is checked first
        {std::string("\x05", 1) + "ZVUs", 512, TFileKind::CheeperImage},
        {"zvu", 200, TFileKind::Unknown}, // signatures are case-sensitive
        {"", 0, TFileKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectFileKind(Bytes(c.head, c.size)), c.kind) << c.size;
}

TEST(FileKind, ReadsOnlyTheHeadOfAFile) {
    const std::string path = ::testing::TempDir() + "kind.z0";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string("\x01ZVUs", 5) << std::string(507, '\xFF');
    }
    EXPECT_EQ(DetectFileKind(path), TFileKind::CheeperImage);
    EXPECT_EQ(DetectFileKind(path + ".missing"), TFileKind::Unknown);
    std::remove(path.c_str());
}

} // namespace
} // namespace sfk
