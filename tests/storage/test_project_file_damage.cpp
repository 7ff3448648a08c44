// Damaged controller project files: the reader gives an error text and a new project, or a
// consistent project, and never reads past the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ProjectFileBytes.h"
#include "ProjectFixtures.h"
#include "storage/FileErrors.h"

using namespace sfk;
using namespace sfk::test;
using namespace sfk::projfile;

namespace {

// What a new project computes and saves.
const std::pair<std::string, TBytes>& NewProjectData() {
    static const std::pair<std::string, TBytes> data = [] {
        TProject p(&FixtureModels());
        p.NewProject();
        return std::make_pair(ComputedData(p), BuildProjectFile(p));
    }();
    return data;
}

// A refused file leaves a new project behind; an accepted one is consistent.
void ExpectErrorOrConsistent(const TBytes& file, TProject& p) {
    const std::string result = LoadProjectFile(file, p);
    if (result.empty()) {
        ExpectConsistent(p);
        return;
    }
    EXPECT_EQ(ComputedData(p), NewProjectData().first) << result;
    EXPECT_EQ(BuildProjectFile(p), NewProjectData().second) << result;
    EXPECT_TRUE(p.Scheme.Picture.empty());
}

} // namespace

// CRC-16 sees every change of one byte.
TEST(ProjectFileDamage, EverySingleByteChangeFailsTheCrc) {
    TProject small(&FixtureModels());
    BuildSmallProject(small);
    const TBytes file = BuildProjectFile(small);
    TProject p(&FixtureModels());
    for (size_t at = 0; at < file.size(); ++at)
        for (int delta = 1; delta < 256; ++delta) {
            TBytes changed = file;
            changed[at] = static_cast<uint8_t>(changed[at] + delta);
            ASSERT_EQ(LoadProjectFile(changed, p), CrcErrorText("file")) << at << " " << delta;
        }
    const TBytes full = FullProjectFile();
    for (size_t at = 0; at < full.size(); ++at) {
        TBytes changed = full;
        changed[at] ^= 0x10;
        ASSERT_EQ(LoadProjectFile(changed, p), CrcErrorText("file")) << at;
    }
}

TEST(ProjectFileDamage, ShortFiles) {
    TProject p(&FixtureModels());
    BuildFullProject(p);
    EXPECT_EQ(LoadProjectFile(TBytes{}, p), CrcErrorText("file"));
    EXPECT_EQ(p.ControllerList.Count(), 0);
    EXPECT_EQ(LoadProjectFile(TBytes{0x00}, p), CrcErrorText("file"));
    EXPECT_EQ(LoadProjectFile(TBytes{0x00, 0x00}, p), DamagedDataText("header"));
    EXPECT_EQ(LoadProjectFile(WithCrc({137, 0, 0, 0, 0xD1}), p), DamagedDataText("header"));
    // A header that says it is shorter than its signature.
    EXPECT_EQ(LoadProjectFile(WithCrc({4, 0, 0, 0, 0xD1, 0xD4, 0xCA, 5}), p), BadSignatureText);
}

// Every length of the file, both as cut (the CRC no longer matches) and with its CRC made
// right again, so that the reader meets sections that end early.
TEST(ProjectFileDamage, EveryTruncation) {
    const TBytes file = FullProjectFile();
    TProject p(&FixtureModels());
    for (size_t n = 0; n < file.size(); ++n) {
        SCOPED_TRACE(n);
        const TBytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        ExpectErrorOrConsistent(cut, p);
        if (n >= 2) {
            ExpectErrorOrConsistent(WithCrc(TBytes(cut.begin(), cut.end() - 2)), p);
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

// Changes of one byte with the CRC made right: every position, a few values each.
TEST(ProjectFileDamage, SingleByteChangesBehindAValidCrc) {
    const TBytes body = Body(FullProjectFile());
    TProject p(&FixtureModels());
    for (size_t at = 0; at < body.size(); ++at) {
        const uint8_t b = body[at];
        // Counts and offsets a little off, far off, and zero.
        for (uint8_t v : {uint8_t(b ^ 0x01), uint8_t(b ^ 0x80), uint8_t(0)}) {
            if (v == b)
                continue;
            SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int(v));
            TBytes changed = body;
            changed[at] = v;
            ExpectErrorOrConsistent(WithCrc(std::move(changed)), p);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(ProjectFileDamage, ErrorTexts) {
    const TBytes file = FullProjectFile();
    TProject p(&FixtureModels());

    TBytes body = Body(file);
    body[Get32(file, fControllers) + 1] = 42; // the first controller's model identifier
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p),
              "Модель контроллера (ID=42) не найдена. Необходима соответствующая "
              "библиотека .CML.");

    body = Body(file);
    Put32(body, fLinks, static_cast<uint32_t>(body.size()));
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p), DamagedDataText("links"));

    // A day-plan entry at 24:00.
    body = Body(file);
    ByteReader r = Section(file, fDayPlans);
    r.Skip(1 + 41 + 1);
    const double midnight = 1.0 - 1e-12;
    std::memcpy(&body[r.Pos()], &midnight, sizeof midnight);
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p), "Invalid time value.");

    // A call list bound to a group that is not a call group.
    body = Body(file);
    Put32(body, fCallGroup2, 0);
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p), DamagedDataText("call groups"));
    // Both call lists bound to the same group.
    Put32(body, fCallGroup2, 7);
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p), DamagedDataText("call groups"));

    // A direction outside its group.
    body = Body(file);
    body[Get32(file, fWorkPhases) + 1 + 2 + 1] = 1; // Ф1's first open direction: 1Т -> 1Т #2
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p), DamagedDataText("work phases"));
    EXPECT_EQ(p.ControllerList.Count(), 0);
}

// The scheme block: an unknown object ends the load; a trajectory of 77 points or more is
// passed by and the objects after it are read.
TEST(ProjectFileDamage, SchemeObjects) {
    TProject full(&FixtureModels());
    BuildFullProject(full);
    const TBytes file = BuildProjectFile(full);
    const int directions = full.Scheme.DirectionCount();

    ByteWriter w;
    w.I32(directions);
    w.I32(0);
    w.I32(2);
    w.U16(100);
    w.U8(1);
    w.I32(77);
    for (int i = 0; i < 77; ++i) {
        w.I32(i);
        w.I32(i);
        w.I16(0);
    }
    w.U8(1);
    w.U16(200);
    w.I32(5);
    w.I32(6);
    w.U8(2);
    w.Bytes(std::string_view("1T"));
    for (int d = 1; d < directions; ++d) {
        w.I32(d);
        w.I32(0);
    }
    TProject p(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(WithSection(file, fScheme, w.Data()), p), "");
    ASSERT_EQ(p.Scheme.ObjectCount(), 1);
    EXPECT_EQ(p.Scheme.Objects(0).size(), 1u);

    TBytes unknown = w.Take();
    unknown[12] = 150;
    EXPECT_EQ(LoadProjectFile(WithSection(file, fScheme, unknown), p), "Unknown Scheme Object");
    EXPECT_EQ(p.Scheme.DirectionCount(), 0);
}

TEST(ProjectFileDamage, PictureBeyondTheEnd) {
    const TBytes file = FullProjectFile();
    TBytes body = Body(file);
    Put32(body, fPictureSize, static_cast<uint32_t>(body.size()));
    TProject p(&FixtureModels());
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p), DamagedDataText("picture"));
    Put32(body, fPictureSize, 0xFFFFFFFFu);
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p), DamagedDataText("picture"));
}

// The fuzzer starts from files the program writes; set SFK_WRITE_SEEDS to a folder to write
// them again.
TEST(ProjectFileDamage, FuzzSeedsLoad) {
    std::vector<std::pair<std::string, TBytes>> seeds;
    {
        TProject p(&FixtureModels());
        BuildFullProject(p);
        seeds.emplace_back("full.sfk", BuildProjectFile(p));
        BuildSmallProject(p);
        seeds.emplace_back("small.sfk", BuildProjectFile(p));
        seeds.emplace_back("old-108.sfk", WithHeaderLength(BuildProjectFile(p), 108));
        p.NewProject();
        seeds.emplace_back("new.sfk", BuildProjectFile(p));
    }
    const char* out = std::getenv("SFK_WRITE_SEEDS");
    for (const auto& [name, bytes] : seeds) {
        TProject p(&FixtureModels());
        EXPECT_EQ(LoadProjectFile(bytes, p, Answer(true)), "") << name;
        if (out) {
            std::ofstream f(std::filesystem::path(out) / name, std::ios::binary);
            f.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<std::streamsize>(bytes.size()));
        }
    }
}
