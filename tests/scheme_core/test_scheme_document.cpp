// The scheme objects block: stored form, round trips and damaged input.
#include <gtest/gtest.h>

#include <functional>

#include "ArrowTestUtil.h"
#include "scheme/core/SchemeDocument.h"

using namespace sfk;
using namespace sfk::test;

namespace {

// Every arrow is given the same line colour, so a difference in the stored bytes comes only from
// points and arrow flags.
std::unique_ptr<TqxArrow> MakeArrow(std::initializer_list<Pt> points, bool start, bool end) {
    auto arrow = std::make_unique<TqxArrow>();
    Build(arrow->Points, points);
    arrow->Points.SetStartArrow(start);
    arrow->Points.SetEndArrow(end);
    arrow->Points.SetLineColor(scheme_colors::clLime);
    return arrow;
}

// The label rectangle is 20 × 20 from the given top-left corner.
std::unique_ptr<TqxTrendLabel> MakeLabel(const char* text, int left, int top) {
    auto label = std::make_unique<TqxTrendLabel>();
    label->Text = text;
    label->Rect = {left, top, left + 20, top + 20};
    return label;
}

// Three directions: a corner and a label, nothing, two crossing pedestrians.
void Fill(TSchemeDocument& doc) {
    // Direction 1 stays empty; direction 2 holds two arrows, one of them hidden.
    doc.SetDirectionCount(3);
    doc.AddObject(0, MakeArrow({{10, 50}, {10, 10, 20}, {50, 10}}, false, true));
    doc.AddObject(0, MakeLabel("1Т", 20, 30));
    doc.AddObject(2, MakeArrow({{20, 100}, {20, 10}}, true, true));
    auto hidden = MakeArrow({{100, 20}, {10, 20}}, true, true);
    hidden->SetVisible(false);
    doc.AddObject(2, std::move(hidden));
}

// Serialises the whole objects block into a fresh byte buffer.
TBytes Write(const TSchemeDocument& doc) {
    ByteWriter w;
    doc.Write(w);
    return w.Take();
}

// Writes an arrow record by hand: kind 100, flags 3, the point count, then x = i, y = 2·i and
// radius 0 for each point, and finally arrow flags 1. Each point takes 4 + 4 + 2 = 10 bytes.
void PutArrow(ByteWriter& w, int count) {
    w.U16(100);
    w.U8(3);
    w.I32(count);
    for (int i = 0; i < count; ++i) {
        w.I32(i);
        w.I32(2 * i);
        w.I16(0);
    }
    w.U8(1);
}

// Writes a label record: kind 200, two 32-bit values, one length byte and the text bytes. The
// length byte holds the size in bytes, not in characters.
void PutLabel(ByteWriter& w, std::string_view text) {
    w.U16(200);
    w.I32(7);
    w.I32(8);
    w.U8(static_cast<uint8_t>(text.size()));
    w.Bytes(text);
}

} // namespace

TEST(SchemeDocument, BlockLayout) {
    TSchemeDocument doc;
    Fill(doc);
    const TBytes bytes = Write(doc);
    ByteReader r(bytes);
    // The block opens with the direction count. Then, for each direction, come its index, its
    // object count and its records.
    EXPECT_EQ(r.I32(), 3);
    EXPECT_EQ(r.I32(), 0);
    EXPECT_EQ(r.I32(), 2);
    EXPECT_EQ(r.U16(), 100);
    EXPECT_EQ(r.U8(), 3);
    EXPECT_EQ(r.I32(), 3);
    const int32_t firstPoint[] = {10, 50};
    EXPECT_EQ(r.I32(), firstPoint[0]);
    EXPECT_EQ(r.I32(), firstPoint[1]);
    EXPECT_EQ(r.I16(), 0);
    // Skips the remaining two points of the arrow, 10 bytes each.
    r.Skip(2 * 10);
    EXPECT_EQ(r.U8(), afEndArrow);
    r.Skip(13); // the label
    EXPECT_EQ(r.I32(), 1) << "a direction without objects keeps its index";
    EXPECT_EQ(r.I32(), 0);
    EXPECT_EQ(r.I32(), 2);
    EXPECT_EQ(r.I32(), 2);
    // ObjectCount adds up all directions: 2 in direction 0 and 2 in direction 2.
    EXPECT_EQ(doc.ObjectCount(), 4);
}

TEST(SchemeDocument, RoundTripIsByteIdentical) {
    TSchemeDocument doc;
    Fill(doc);
    const TBytes first = Write(doc);
    TSchemeDocument back;
    back.SetDirectionCount(3);
    ByteReader r(first);
    back.Read(r);
    EXPECT_TRUE(r.AtEnd());
    // Reading and writing again reproduces every byte, including the hidden arrow's flags.
    EXPECT_EQ(Write(back), first);
    ASSERT_EQ(back.Objects(0).size(), 2u);
    ASSERT_EQ(back.Objects(2).size(), 2u);
    const auto& corner = static_cast<const TqxArrow&>(*back.Objects(0)[0]);
    ExpectSameGeometry(corner.Points, static_cast<const TqxArrow&>(*doc.Objects(0)[0]).Points);
    EXPECT_FALSE(back.Objects(2)[1]->Visible());
}

TEST(SchemeDocument, ReadDeselectsAndMeasuresLabels) {
    TSchemeDocument doc;
    Fill(doc);
    doc.Objects(0)[0]->SetSelected(true);
    const TBytes bytes = Write(doc);
    TFixedTextMeasure measure(7, 13);
    TSchemeDocument back;
    back.Canvas = &measure;
    back.SetDirectionCount(3);
    ByteReader r(bytes);
    back.Read(r);
    EXPECT_FALSE(back.Objects(0)[0]->Selected());
    // The label's bounds come from the Canvas measure set before reading.
    EXPECT_EQ(back.Objects(0)[1]->GetBounds(), (TRect{20, 30, 40, 49}));
}

TEST(SchemeDocument, TrajectoryOf77PointsIsPassedBy) {
    for (int count : {76, 77, 1000}) {
        ByteWriter w;
        w.I32(1);
        w.I32(0);
        w.I32(2);
        PutArrow(w, count);
        PutLabel(w, "2Н");
        TSchemeDocument doc;
        doc.SetDirectionCount(1);
        ByteReader r(w.Data());
        doc.Read(r);
        EXPECT_TRUE(r.AtEnd());
        const auto& objects = doc.Objects(0);
        // Up to 76 points the arrow is kept. Beyond that its record is still read to the end and
        // then dropped, so the following label is read correctly.
        ASSERT_EQ(objects.size(), count <= 76 ? 2u : 1u) << count;
        EXPECT_EQ(objects.back()->KindCode(), 200);
        if (count == 76) {
            EXPECT_EQ(static_cast<const TqxArrow&>(*objects[0]).Points.Count(), 76);
        }
    }
}

TEST(SchemeDocument, UnknownKindStopsReadingAndKeepsWhatWasRead) {
    ByteWriter w;
    w.I32(1);
    w.I32(0);
    w.I32(3);
    PutLabel(w, "1");
    // Kind 150 matches neither the arrow code 100 nor the label code 200.
    w.U16(150);
    PutLabel(w, "2");
    TSchemeDocument doc;
    doc.SetDirectionCount(1);
    ByteReader r(w.Data());
    try {
        doc.Read(r);
        FAIL() << "no error";
    } catch (const ESchemeFormat& e) {
        EXPECT_STREQ(e.what(), "Unknown Scheme Object");
    }
    // The label read before the unknown kind stays; the one after it is never reached.
    EXPECT_EQ(doc.ObjectCount(), 1);
}

TEST(SchemeDocument, EveryShortBlockFailsCleanly) {
    TSchemeDocument doc;
    Fill(doc);
    const TBytes bytes = Write(doc);
    for (size_t n = 0; n < bytes.size(); ++n) {
        TSchemeDocument back;
        back.SetDirectionCount(3);
        ByteReader r(bytes.data(), n);
        // n runs up to one byte short of the whole block, so every prefix is incomplete. Each one
        // must throw, and objects read before the throw never exceed the four written.
        EXPECT_THROW(back.Read(r), EReadPastEnd) << n;
        EXPECT_LE(back.ObjectCount(), 4);
    }
}

TEST(SchemeDocument, DirectionCountsThatDisagree) {
    TSchemeDocument doc;
    Fill(doc);
    const TBytes bytes = Write(doc);
    // Fewer directions in the project: the rest of the block is left alone.
    TSchemeDocument fewer;
    fewer.SetDirectionCount(1);
    ByteReader r1(bytes);
    fewer.Read(r1);
    // Only direction 0's two objects are taken.
    EXPECT_EQ(fewer.ObjectCount(), 2);
    // More directions in the project than in the block: reading stops at the block's end.
    ByteWriter w;
    w.I32(1);
    w.I32(0);
    w.I32(1);
    PutLabel(w, "1");
    w.U8(0xEE); // whatever follows the block
    TSchemeDocument more;
    more.SetDirectionCount(4);
    ByteReader r2(w.Data());
    more.Read(r2);
    EXPECT_EQ(more.ObjectCount(), 1);
    // Reading stops after the single direction the block lists, leaving the trailing byte unread.
    EXPECT_EQ(r2.Remaining(), 1u);
    // A negative count reads nothing.
    ByteWriter neg;
    neg.I32(-1);
    ByteReader r3(neg.Data());
    more.Read(r3);
    // Read first drops the object from the earlier read, so the count falls to 0.
    EXPECT_EQ(more.ObjectCount(), 0);
}

TEST(SchemeDocument, OddTrajectoryRecordsAreReadSafely) {
    ByteWriter w;
    w.I32(1);
    w.I32(0);
    w.I32(2);
    // A negative point count reads as no points; coordinates beyond 16 bits are kept in range.
    w.U16(100);
    // Flags 7 here and 3 below; the point count −4 follows.
    w.U8(7);
    w.I32(-4);
    w.U8(0xFF);
    w.U16(100);
    w.U8(3);
    w.I32(1);
    w.I32(100000);
    w.I32(-100000);
    // A radius of −9 is stored as 0.
    w.I16(-9);
    w.U8(0);
    TSchemeDocument doc;
    doc.SetDirectionCount(1);
    ByteReader r(w.Data());
    doc.Read(r);
    ASSERT_EQ(doc.ObjectCount(), 2);
    const auto& empty = static_cast<const TqxArrow&>(*doc.Objects(0)[0]);
    EXPECT_EQ(empty.Points.Count(), 0);
    // 7 with the selected bit cleared gives 3, so that bit is 4.
    EXPECT_EQ(empty.Flags, 3) << "the selected bit is cleared";
    // The arrow-flags byte is kept whole, even with no points to draw it on.
    EXPECT_EQ(empty.Points.ArrowFlags(), 0xFF);
    const auto& far = static_cast<const TqxArrow&>(*doc.Objects(0)[1]);
    // Each coordinate is held to the 16-bit signed range: 100000 becomes 32767 and −100000 becomes
    // −32768.
    EXPECT_EQ(far.Points.PointAt(0)->Pos(), (TPoint{32767, -32768}));
    EXPECT_EQ(far.Points.PointAt(0)->Radius(), 0);
}

TEST(SchemeDocument, DirectionsComeAndGoWithTheirObjects) {
    TSchemeDocument doc;
    Fill(doc);
    const TqxSchemeObject* label = doc.Objects(0)[1].get();
    // Two empty directions go in at index 1, so the old direction 2 moves to 4 with its objects.
    doc.InsertDirections(1, 2);
    EXPECT_EQ(doc.DirectionCount(), 5);
    EXPECT_EQ(doc.Objects(4).size(), 2u);
    EXPECT_EQ(doc.DirectionOf(label), 0);
    doc.RemoveDirections(0, 1);
    // Removing direction 0 deletes its objects, so the label is no longer found.
    EXPECT_EQ(doc.DirectionOf(label), -1);
    EXPECT_EQ(doc.ObjectCount(), 2);
    // The two arrows that were in direction 4 now sit in direction 3.
    auto taken = doc.TakeObject(doc.Objects(3)[0].get());
    ASSERT_TRUE(taken);
    // The object taken out goes to position 0 of the now empty direction 0.
    doc.InsertObject(0, 0, std::move(taken));
    EXPECT_EQ(doc.Objects(0).size(), 1u);
    doc.Picture = {1, 2, 3};
    doc.Clear();
    EXPECT_EQ(doc.ObjectCount(), 0);
    EXPECT_TRUE(doc.Picture.empty());
    // Clear drops objects and Picture but keeps the number of directions.
    EXPECT_EQ(doc.DirectionCount(), 4);
}

// A view is told before objects go (so it drops them untouched) and after the new state is
// there (pairs may nest), also when reading fails half-way.
TEST(SchemeDocument, TheListenerHearsOfEveryChangeUnderAView) {
    struct Log : TSchemeListener {
        std::string events;
        void SchemeObjectsGoing() override { events += "G"; }
        void SchemeObjectsCame() override { events += "C"; }
    } log;
    TSchemeDocument doc;
    Fill(doc);
    const TBytes block = Write(doc);
    doc.SetListener(&log);

    // A single change reports one going/coming pair. A removal outside the directions raises none.
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* expected;
    } cases[] = {
        {"remove", [&] { doc.RemoveDirections(1, 1); }, "GC"},
        {"insert", [&] { doc.InsertDirections(0, 2); }, "GC"},
        {"count", [&] { doc.SetDirectionCount(3); }, "GC"},
        {"clear objects", [&] { doc.ClearObjects(); }, "GC"},
        {"clear", [&] { doc.Clear(); }, "GGCC"},
        {"read",
         [&] {
             ByteReader r(block);
             doc.Read(r);
         },
         "GGCC"},
        {"short read",
         [&] {
             // Cutting three bytes leaves the last record incomplete, so Read throws after its
             // pairs have begun.
             ByteReader r(block.data(), block.size() - 3);
             EXPECT_THROW(doc.Read(r), EReadPastEnd);
         },
         "GGCC"},
        {"remove nothing", [&] { doc.RemoveDirections(7, 1); }, ""},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty log, so the expected string covers only its own change.
        log.events.clear();
        c.change();
        EXPECT_EQ(log.events, c.expected) << c.name;
    }
    // After detaching the listener, changes raise no events.
    doc.SetListener(nullptr);
    doc.ClearObjects();
    EXPECT_EQ(log.events, "");
}

// Selecting is the editor's business: the stored flags leave it out, the rest stays.
TEST(SchemeDocument, ASelectedTrajectoryIsStoredUnselected) {
    TSchemeDocument doc;
    Fill(doc);
    const TBytes plain = Write(doc);
    doc.Objects(0).front()->SetSelected(true);
    // Selecting both arrows before writing leaves the output unchanged.
    doc.Objects(2).back()->SetSelected(true); // the hidden one keeps its visible bit clear
    // The bytes match the unselected write, so the selected bit never reaches the stored flags.
    EXPECT_EQ(Write(doc), plain);
}
