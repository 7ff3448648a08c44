#include <gtest/gtest.h>

#include "ArrowTestUtil.h"
#include "scheme/core/qxTrendLabel.h"

using namespace sfk;

TEST(TrendLabel, StoredFormOf1TAt20_30) {
    TqxTrendLabel label;
    label.Text = "1Т"; // Cyrillic Т
    label.Rect = {20, 30, 99, 99};
    ByteWriter w;
    label.SaveToStream(w);
    const TBytes expected = {0xC8, 0x00, 20, 0, 0, 0, 30, 0, 0, 0, 2, '1', 0xD2};
    EXPECT_EQ(w.Data(), expected);

    // The container reads the kind; the body follows. The size comes from the font.
    TFixedTextMeasure measure(7, 13);
    TqxTrendLabel loaded;
    loaded.SetCanvas(&measure);
    ByteReader r(w.Data());
    ASSERT_EQ(r.U16(), 200);
    ASSERT_TRUE(loaded.LoadFromStream(r));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(loaded.Text, "1Т");
    EXPECT_EQ(loaded.Rect, (TRect{20, 30, 20 + 14 + 6, 30 + 13 + 6}));
}

TEST(TrendLabel, WithoutCanvasTheSizeIsNotMeasured) {
    TqxTrendLabel label;
    EXPECT_EQ(label.Text, "Test");
    EXPECT_EQ(label.Rect, (TRect{0, 0, 50, 50}));
    const TBytes body = {5, 0, 0, 0, 6, 0, 0, 0, 0};
    ByteReader r(body);
    ASSERT_TRUE(label.LoadFromStream(r));
    EXPECT_EQ(label.Rect, (TRect{5, 6, 0, 0}));
    EXPECT_EQ(label.Text, "");
}

TEST(TrendLabel, LongTextsAreCutTo255Bytes) {
    TqxTrendLabel label;
    label.Text = std::string(300, 'x');
    ByteWriter w;
    label.SaveToStream(w);
    ASSERT_EQ(w.Size(), 2u + 8 + 1 + 255);
    EXPECT_EQ(w.Data()[10], 255);
}

TEST(TrendLabel, GeometryAndHitTest) {
    TFixedTextMeasure measure(8, 14);
    TqxTrendLabel label;
    label.SetCanvas(&measure);
    label.Text = "12Т";
    label.Rect = {10, 20, 0, 0};
    label.UpdateSize();
    EXPECT_EQ(label.GetBounds(), (TRect{10, 20, 40, 40}));
    EXPECT_EQ(label.HitTest({10, 20}), hcLabel);
    EXPECT_EQ(label.HitTest({39, 39}), hcLabel);
    EXPECT_EQ(label.HitTest({40, 39}), hcNone);
    label.OffsetBy(-5, 5);
    EXPECT_EQ(label.GetBounds(), (TRect{5, 25, 35, 45}));
    label.SetBounds({0, 0, 100, 100});
    EXPECT_EQ(label.Rect, (TRect{0, 0, 100, 100})) << "until the next sizing";
}

TEST(TrendLabel, AssignCopiesRectTextCanvasAndTwoFlags) {
    TFixedTextMeasure measure(8, 14);
    TqxTrendLabel src;
    src.SetCanvas(&measure);
    src.Text = "3П";
    src.Rect = {1, 2, 3, 4};
    src.Flags = sofSelected; // invisible, not reserved, selected
    auto copy = src.Create();
    ASSERT_TRUE(copy->Assign(src));
    auto& dst = static_cast<TqxTrendLabel&>(*copy);
    EXPECT_EQ(dst.Text, "3П");
    EXPECT_EQ(dst.Rect, (TRect{1, 2, 3, 4}));
    EXPECT_EQ(dst.Canvas(), &measure);
    EXPECT_EQ(dst.Flags, 0);
}

TEST(TrendLabel, FarPositionsDoNotOverflow) {
    TFixedTextMeasure measure(7, 13);
    TqxTrendLabel label;
    label.SetCanvas(&measure);
    label.Rect = {2147483646, -2147483647, 0, 0};
    label.UpdateSize();
    EXPECT_EQ(label.Rect.Right, 2147483647);
    label.OffsetBy(-10, -10);
    EXPECT_EQ(label.Rect.Top, -2147483647 - 1);
}
