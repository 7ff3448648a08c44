#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include "storage/FileSave.h"

using namespace sfk;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "sfk-save-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(path); }
    size_t Entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(path), {}));
    }
};
} // namespace

TEST(FileSave, ReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    const std::string file = (dir.path / "a.zvu").string();
    SaveFileReplacing(file, TBytes{1, 2, 3});
    SaveFileReplacing(file, TBytes{4, 5});
    EXPECT_EQ(ReadWholeFile(file), (TBytes{4, 5}));
    EXPECT_EQ(dir.Entries(), 1u);
}

TEST(FileSave, MissingFolderIsReported) {
    TempDir dir;
    const std::string file = (dir.path / "no" / "a.zvu").string();
    try {
        SaveFileReplacing(file, TBytes{1});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
    EXPECT_THROW(ReadWholeFile(file), std::runtime_error);
}

TEST(FileSave, FailedWriteKeepsTheOldFileWhole) {
    TempDir dir;
    const std::string file = (dir.path / "a.zvu").string();
    SaveFileReplacing(file, TBytes{7, 7, 7});
    // A file-size limit makes the write of the new contents fail half way.
    auto old = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(SaveFileReplacing(file, TBytes(1000, 1)), std::runtime_error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old);
    EXPECT_EQ(ReadWholeFile(file), (TBytes{7, 7, 7}));
    EXPECT_EQ(dir.Entries(), 1u);
}

TEST(FileSave, KeepsPermissionsAndReplacesTheFileBehindALink) {
    TempDir dir;
    const fs::path file = dir.path / "a.zvu", link = dir.path / "link.zvu";
    SaveFileReplacing(file.string(), TBytes{1});
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(file, link);
    SaveFileReplacing(link.string(), TBytes{2});
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadWholeFile(file.string()), (TBytes{2}));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}
