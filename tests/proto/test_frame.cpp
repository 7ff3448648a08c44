#include <gtest/gtest.h>

#include "FakeLink.h"
#include "progbox/proto/Frame.h"

using namespace sfk;
using namespace sfk::test;

namespace {
std::vector<Bytes> ScanAll(TFrameScanner& s, const std::vector<Bytes>& chunks) {
    std::vector<Bytes> frames;
    for (const auto& c : chunks)
        s.Feed(c, [&](const TFrame& f) { frames.push_back(f.Bytes()); });
    return frames;
}
} // namespace

TEST(Frame, LayoutAndChecksum) {
    Bytes f = MakeFrame(0x82, 5, Bytes{1, 2, 3});
    EXPECT_EQ(f, (Bytes{0xD3, 5, 0x82, 5, 1, 2, 3, uint8_t(0xD3 + 5 + 0x82 + 5 + 6)}));
    EXPECT_EQ(Ready(), (Bytes{0xD3, 2, 0x80, 0, 0x55}));
    TFrame parsed(f);
    EXPECT_EQ(parsed.Code(), 0x82);
    EXPECT_EQ(parsed.Param(), 5);
    EXPECT_EQ(parsed.Data().size(), 3u);
    EXPECT_EQ(parsed.At(6), 3);
    EXPECT_FALSE(parsed.At(7)); // the checksum is not a field
}

TEST(FrameScanner, FrameSplitAcrossChunksIsRecognisedWhenComplete) {
    TFrameScanner s;
    Bytes f = Frame(0x83, 7, Bytes(16, 0x5A));
    std::vector<Bytes> chunks;
    for (uint8_t b : f)
        chunks.push_back({b});
    int seen = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
        s.Feed(chunks[i], [&](const TFrame&) { ++seen; });
        EXPECT_EQ(seen, i + 1 == chunks.size() ? 1 : 0);
    }
}

TEST(FrameScanner, StartByteInsideDataStartsNoFalseFrame) {
    TFrameScanner s;
    Bytes data(16, 0);
    data[3] = 0xD3;
    data[4] = 2; // looks like a frame header inside the data
    Bytes f = Frame(0x81, 1, data);
    auto frames = ScanAll(s, {Bytes(f.begin(), f.begin() + 10), Bytes(f.begin() + 10, f.end())});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], f);
}

TEST(FrameScanner, GarbageAndBadChecksumsAreSkipped) {
    TFrameScanner s;
    Bytes bad = Ready();
    bad.back() ^= 1;
    auto frames = ScanAll(s, {Cat({Bytes{1, 2, 0xD3, 0xD3}, bad, Bytes{7}, Hello()})});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], Hello());
}

TEST(FrameScanner, FramesBehindAGoodFrameInTheSameChunkAreKept) {
    TFrameScanner s;
    Bytes answer = Frame(0x8B, 0x31, Bytes{0x25, 0x17});
    auto frames = ScanAll(s, {Cat({answer, Ready(), Hello()})});
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], Ready());
    EXPECT_EQ(frames[2], Hello());
}

TEST(FrameScanner, ChunkLargerThanTheBufferNeverOverflowsAndLosesNoFrame) {
    TFrameScanner s;
    Bytes big;
    for (int i = 0; i < 40; ++i)
        big = Cat({big, Frame(0x83, uint8_t(i), Bytes(16, uint8_t(i))), Bytes{0x11, 0xD3}});
    ASSERT_GT(big.size(), 3 * s.Capacity());
    std::vector<int> params;
    s.Feed(big, [&](const TFrame& f) {
        params.push_back(f.Param());
        EXPECT_LE(s.Count(), s.Capacity());
    });
    ASSERT_EQ(params.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(params[size_t(i)], i);
}

TEST(FrameScanner, ClaimedLengthBeyondTheBufferCannotBlockIt) {
    TFrameScanner s;
    // A start byte whose length could never fit, then one that fits but never completes with
    // a good checksum: both must give way to the frames that follow.
    Bytes junk = {0xD3, 200, 0x81, 0, 0xD3, 140, 0x80, 0};
    Bytes stream = junk;
    for (int i = 0; i < 40; ++i)
        stream = Cat({stream, Ready()});
    int seen = 0;
    for (size_t i = 0; i < stream.size(); i += 7) {
        Bytes chunk(stream.begin() + long(i),
                    stream.begin() + long(std::min(i + 7, stream.size())));
        s.Feed(chunk, [&](const TFrame&) { ++seen; });
        EXPECT_LE(s.Count(), s.Capacity());
    }
    // The frames swallowed by the 140-byte candidate are found once it fails its checksum.
    EXPECT_GE(seen, 38);
}
