#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "report/core/TextStream.h"

using namespace sfk;
namespace fs = std::filesystem;

namespace {
fs::path TempFile(const char* name) {
    return fs::temp_directory_path() / (std::string("sfk-ts-") + std::to_string(getpid()) + name);
}
std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
} // namespace

TEST(TextStream, ReadsCrLfCrAndLfLineEnds) {
    auto p = TempFile("a");
    std::ofstream(p, std::ios::binary) << "one\r\ntwo\rthree\nfour\r\rsix";
    TTextStream s(p.string(), TTextStream::Mode::Read);
    std::vector<std::string> lines;
    std::string line;
    while (s.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
    EXPECT_TRUE(s.Eof());
    fs::remove(p);
}

TEST(TextStream, CrLfSplitAcrossBufferBoundary) {
    auto p = TempFile("b");
    std::string first(TTextStream::BufferSize - 1, 'x');
    std::ofstream(p, std::ios::binary) << first << "\r\nnext";
    TTextStream s(p.string(), TTextStream::Mode::Read);
    std::string line;
    ASSERT_TRUE(s.ReadLine(line));
    EXPECT_EQ(line, first);
    ASSERT_TRUE(s.ReadLine(line));
    EXPECT_EQ(line, "next");
    EXPECT_FALSE(s.ReadLine(line));
    fs::remove(p);
}

TEST(TextStream, WritesFormattedLinesWithCrLfBeyondOneBuffer) {
    auto p = TempFile("c");
    {
        TTextStream s(p.string(), TTextStream::Mode::Write);
        for (int i = 0; i < 3000; ++i)
            s.WriteFmt("\tTimes[%d] = %d;", i % 12, i);
    }
    std::string text = Slurp(p);
    EXPECT_EQ(text.substr(0, 17), "\tTimes[0] = 0;\r\n\t");
    EXPECT_EQ(text.substr(text.size() - 20), "\tTimes[11] = 2999;\r\n");
    fs::remove(p);
}

TEST(TextStream, ErrorTextsAndMissingFile) {
    EXPECT_EQ(StreamErrorText(1), "Seek error");
    EXPECT_EQ(StreamErrorText(2), "Invalid seek origin (%d)");
    EXPECT_EQ(StreamErrorText(3), "Putback overflow");
    EXPECT_EQ(StreamErrorText(0), "");
    EXPECT_THROW(TTextStream("/nonexistent/x/y", TTextStream::Mode::Read), std::system_error);
    auto p = TempFile("d");
    std::ofstream(p) << "abc";
    TTextStream s(p.string(), TTextStream::Mode::Read);
    try {
        s.Seek(0, 7);
        FAIL();
    } catch (const EStreamError& e) {
        EXPECT_STREQ(e.what(), "Invalid seek origin (7)");
    }
    EXPECT_THROW(s.PutBack('x'), EStreamError);
    fs::remove(p);
}

TEST(TextStream, WriteErrorIsThrownByCloseAndTheFileIsStillClosed) {
    TTextStream s("/dev/full", TTextStream::Mode::Write);
    s.WriteLine("a line the device has no room for");
    EXPECT_THROW(s.Close(), std::system_error);
    // Closed: nothing more goes in, and freeing the stream has nothing left to do.
    EXPECT_THROW(s.WriteLine("more"), std::system_error);
    EXPECT_NO_THROW(s.Close());
}

TEST(TextStream, FullBufferIsFlushedOnTheWay) {
    TTextStream s("/dev/full", TTextStream::Mode::Write);
    const std::string line(TTextStream::BufferSize, 'x');
    EXPECT_THROW(s.WriteLine(line), std::system_error);
}

TEST(TextStream, ReadOnlyStreamRefusesWriting) {
    auto p = TempFile("e");
    std::ofstream(p, std::ios::binary) << "abc\r\n";
    TTextStream s(p.string(), TTextStream::Mode::Read);
    EXPECT_THROW(s.WriteLine("x"), std::system_error);
    std::string line;
    ASSERT_TRUE(s.ReadLine(line));
    EXPECT_EQ(line, "abc");
    fs::remove(p);
}

TEST(TextStream, SeekFromCurrentCountsOnlyWhatWasRead) {
    auto p = TempFile("f");
    std::ofstream(p, std::ios::binary) << "first\r\nsecond\r\n";
    TTextStream s(p.string(), TTextStream::Mode::Read);
    std::string line;
    ASSERT_TRUE(s.ReadLine(line));
    EXPECT_EQ(s.Seek(0, TTextStream::FromCurrent), 7);
    ASSERT_TRUE(s.ReadLine(line));
    EXPECT_EQ(line, "second");
    EXPECT_TRUE(s.Eof());
    EXPECT_EQ(s.Seek(0, TTextStream::FromBeginning), 0);
    EXPECT_FALSE(s.Eof());
    ASSERT_TRUE(s.ReadLine(line));
    EXPECT_EQ(line, "first");
    s.Close();
    EXPECT_THROW(s.Seek(0, TTextStream::FromBeginning), EStreamError);
    fs::remove(p);
}

TEST(TextStream, CreatingReplacesAnExistingFile) {
    auto p = TempFile("g");
    std::ofstream(p, std::ios::binary) << std::string(100, 'o');
    {
        TTextStream s(p.string(), TTextStream::Mode::Write);
        s.WriteLine("new");
        s.Close();
    }
    EXPECT_EQ(Slurp(p), "new\r\n");
    fs::remove(p);
}
