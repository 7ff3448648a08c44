// The picture set and the highlighted frame's colour rules.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "pages/common/BakedPictures.h"
#include "pages/common/GridDelegate.h"
#include "pages/common/HighlightFrame.h"
#include "pages/common/PagePictures.h"
#include "pages/common/SvgPictureRender.h"

namespace sfk {
namespace {

bool HasInk(const QPixmap& pm) {
    const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

struct ListRange {
    TPictureList list;
    int first;
    int last;
};

TEST(PagePictures, EveryIndexOfEveryListIsDrawn) {
    for (const ListRange& r :
         {ListRange{TPictureList::Direction, 0, 28}, ListRange{TPictureList::Phase, 0, 6},
          ListRange{TPictureList::Plan, 3, 7}, ListRange{TPictureList::Anchor, 1, 1}}) {
        for (int i = r.first; i <= r.last; ++i) {
            const QIcon icon = Picture(r.list, i);
            ASSERT_FALSE(icon.isNull()) << int(r.list) << ":" << i;
            EXPECT_TRUE(HasInk(icon.pixmap(QSize(16, 16)))) << int(r.list) << ":" << i;
        }
        EXPECT_TRUE(Picture(r.list, r.first - 1).isNull());
        EXPECT_TRUE(Picture(r.list, r.last + 1).isNull());
    }
    for (int t = 0; t <= int(TToolPicture::Conflicts); ++t)
        EXPECT_TRUE(HasInk(ToolPicture(TToolPicture(t)).pixmap(QSize(32, 32)))) << t;
    EXPECT_TRUE(HasInk(CheckGlyph().pixmap(QSize(12, 12))));
    EXPECT_TRUE(HasInk(DotGlyph().pixmap(QSize(12, 12))));
}

TEST(PagePictures, SharpAtDoublePixelRatio) {
    const QPixmap pm = LampPicture(TLampKind::Red).pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(pm.size(), QSize(32, 32));
    EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), 2.0);
}

TEST(PagePictures, DisabledToolPictureIsGreyAndFainter) {
    const QIcon icon = ToolPicture(TToolPicture::Plus);
    const QImage normal = icon.pixmap(QSize(32, 32)).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    const QRgb n = normal.pixel(16, 6); // inside the green disc
    const QRgb d = disabled.pixel(16, 6);
    EXPECT_NE(qRed(n), qGreen(n));
    EXPECT_EQ(qRed(d), qGreen(d));
    EXPECT_EQ(qGreen(d), qBlue(d));
    EXPECT_LT(qAlpha(d), qAlpha(n));
}

// The build draws the start-up sizes into the program: each is the SVG's own drawing, and the
// tool bar's pictures are among them.
TEST(PagePictures, BakedPicturesAreTheSvgDrawings) {
    ToolPicture(TToolPicture::New); // registers the pictures' resource
    for (const TBakedPicture& p : BakedPictures()) {
        const QString resource = QString::fromUtf16(p.resource);
        SCOPED_TRACE(resource.toStdString() + " " + std::to_string(p.size));
        const QSize size(p.size, p.size);
        const QImage baked = FindBakedPicture(resource, size, p.disabled);
        ASSERT_FALSE(baked.isNull());
        EXPECT_EQ(baked, RenderSvgPicture(resource, size, p.disabled));
    }
    for (bool disabled : {false, true})
        EXPECT_FALSE(
            FindBakedPicture(u":/pictures/tool-new.svg", QSize(32, 32), disabled).isNull());
    EXPECT_TRUE(FindBakedPicture(u":/pictures/tool-new.svg", QSize(31, 31), false).isNull());
}

// The overflow arrow stays square in its narrow button, drawn in its middle; a table picture
// fills its box (a phase's lamps grow wide).
TEST(PagePictures, OverflowArrowNotStretched) {
    EXPECT_EQ(LampPicture(TLampKind::Red).pixmap(QSize(24, 12)).size(), QSize(24, 12));
    const QIcon icon = OverflowArrow(Qt::Horizontal);
    EXPECT_EQ(icon.pixmap(QSize(10, 32)).size(), QSize(10, 10));
    QImage image(10, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        icon.paint(&p, image.rect());
    }
    auto inkInRows = [&](int first, int last) {
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    EXPECT_FALSE(inkInRows(0, 10));
    EXPECT_TRUE(inkInRows(11, 20));
    EXPECT_FALSE(inkInRows(21, 31));
}

TEST(PagePictures, PicturesFollowTheirIndices) {
    struct Case {
        TCtlOptions options;
        int index;
    };
    const TCtlOptions red = CtlBit(TCtlOption::RedControl);
    const TCtlOptions green = CtlBit(TCtlOption::GreenControl);
    for (const Case& c : {Case{TCtlOptions(red | green), 28}, Case{red, 3}, Case{green, 5},
                          Case{CtlBit(TCtlOption::Plain), 4}, Case{0, 4}})
        EXPECT_EQ(OutputPictureIndex(c.options), c.index) << int(c.options);
    EXPECT_TRUE(TimeStatePicture(TSignalState::Green).isNull());
    EXPECT_FALSE(TimeStatePicture(TSignalState::AdvanceGreen).isNull());
}

TEST(HighlightFrame, ColourRules) {
    // Saturation 25 % keeps hue and lightness.
    const QColor fill = HighlightFill(QColor(255, 234, 234));
    EXPECT_EQ(fill.toHsl().hslSaturation(), 255 / 4);
    EXPECT_EQ(fill.toHsl().lightness(), QColor(255, 234, 234).toHsl().lightness());
    struct Case {
        QColor in;
        QColor light;
        QColor dark;
    };
    for (const Case& c : {Case{QColor(100, 200, 20), QColor(155, 255, 31), QColor(64, 129, 12)},
                          Case{QColor(255, 255, 255), QColor(255, 255, 255), QColor(164, 164, 164)},
                          Case{QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)}}) {
        EXPECT_EQ(BevelLight(c.in), c.light) << c.in.name().toStdString();
        EXPECT_EQ(BevelDark(c.in), c.dark) << c.in.name().toStdString();
    }
}

TEST(HighlightFrame, FadedPictureChannels) {
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 255));
    image.setPixel(1, 0, qRgba(255, 255, 255, 255));
    image.setPixel(2, 0, qRgba(100, 10, 200, 128));
    const QImage faded = TGridDelegate::Faded(image);
    EXPECT_EQ(faded.pixel(0, 0), qRgba(72, 72, 72, 255));
    EXPECT_EQ(faded.pixel(1, 0), qRgba(255, 255, 255, 255));
    // 72 + v * 183 / 255, rounded: 100 -> 143.76 -> 144, 10 -> 79.18 -> 79, 200 -> 215.5 -> 216
    EXPECT_EQ(qRed(faded.pixel(2, 0)), 144);
    EXPECT_EQ(qGreen(faded.pixel(2, 0)), 79);
    EXPECT_EQ(qBlue(faded.pixel(2, 0)), 216);
    EXPECT_EQ(qAlpha(faded.pixel(2, 0)), 128);
}

} // namespace
} // namespace sfk
