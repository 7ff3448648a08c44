// Controller image files: proposed names, pages and the device's capacity.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "ImageFixture.h"
#include "storage/FileErrors.h"
#include "storage/FileSave.h"
#include "storage/ImageFiles.h"

using namespace sfk;
using namespace sfk::test;
namespace fs = std::filesystem;

namespace {

TBytes Image(size_t n) {
    TBytes b(n);
    std::iota(b.begin(), b.end(), uint8_t(1));
    return b;
}

struct TTempDir {
    fs::path path =
        fs::temp_directory_path() /
        ("sfk-image-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TTempDir() { fs::create_directories(path); }
    ~TTempDir() { fs::remove_all(path); }
};

} // namespace

TEST(ImageFiles, ProposedNamesOfTwoControllers) {
    TImageFixture f;
    f.p.ControllerList.Add(*f.model2);
    const std::string d1 = f.model->ModelDescription(), d2 = f.model2->ModelDescription();
    EXPECT_EQ(ProposedImageFileName(f.p, 0), "Новый перекресток_1." + d1 + ".s0");
    EXPECT_EQ(ProposedImageFileName(f.p, 1), "Новый перекресток_2." + d2 + ".s1");
    EXPECT_EQ(ProposedImageFileName("Ленина/Мира", 2, "СФК-3.2 (М)"),
              "Ленина_Мира_3.СФК-3.2 (М).s2")
        << "one file name, never a path";
}

TEST(ImageFiles, PagesAndCapacity) {
    struct Case {
        size_t image, file;
        bool fits;
    };
    for (Case c : {Case{1, 1024, true}, Case{1024, 1024, true}, Case{1025, 2048, true},
                   Case{2008, 2048, true}, Case{2009, 1024, false}}) {
        const TBytes image = Image(c.image);
        const TBytes file = MakeImageFile(image);
        ASSERT_EQ(file.size(), c.file) << c.image;
        EXPECT_EQ(ImageFitsFile(c.image), c.fits);
        const size_t copied = c.fits ? c.image : 0;
        EXPECT_TRUE(std::equal(image.begin(), image.begin() + long(copied), file.begin()));
        EXPECT_TRUE(std::all_of(file.begin() + long(copied), file.end(), [](uint8_t b) {
            return b == 0;
        })) << c.image;
    }
}

TEST(ImageFiles, WritingReplacesTheFile) {
    TTempDir dir;
    const std::string path = (dir.path / "x.s0").string();
    SaveFileReplacing(path, Image(3000));
    const TBytes image = Image(1500);
    WriteImageFile(path, image);
    EXPECT_EQ(ReadWholeFile(path), MakeImageFile(image));
}

TEST(ImageFiles, TooLargeLeavesAZeroPageAndReportsTheCapacity) {
    TTempDir dir;
    const std::string path = (dir.path / "x.s1").string();
    try {
        WriteImageFile(path, Image(2009));
        FAIL() << "no capacity error";
    } catch (const EImageCapacity& e) {
        EXPECT_STREQ(e.what(), "Размер данных превышает вместимость устройства!");
        EXPECT_STREQ(e.what(), DeviceOverflowText);
    }
    EXPECT_EQ(ReadWholeFile(path), TBytes(1024, 0));
}

TEST(ImageFiles, BuiltImageOfTwoPhasesFitsOnePage) {
    TImageFixture f;
    f.AddWork({f.Add(TTrendKind::Transport)});
    const TBytes image = f.Build();
    const TBytes file = MakeImageFile(image);
    ASSERT_EQ(file.size(), 1024u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin()));
}
