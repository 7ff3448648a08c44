// The copy-table crop: the background right of and below a table is cut away.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include "shell/CopyTable.h"

using namespace sfk;

namespace {

const QRgb Grid = qRgb(255, 255, 255);
const QRgb Line = qRgb(0, 0, 0);
const QRgb Back = qRgb(239, 238, 224);

// A table of tw × th pixels (white cells, black top and left border lines) at the top-left of
// a w × h picture of background.
QImage Picture(int w, int h, int tw, int th) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(Back);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            img.setPixel(x, y, (x == 0 || y == 0) ? Line : Grid);
    return img;
}

} // namespace

TEST(CopyTableImage, CutsTheBackgroundRightOfANarrowTable) {
    QImage out = CopyTableImage(Picture(10, 6, 4, 6));
    EXPECT_EQ(out.size(), QSize(4, 6));
}

TEST(CopyTableImage, CutsTheBackgroundBelowAShortTable) {
    QImage out = CopyTableImage(Picture(5, 10, 5, 3));
    EXPECT_EQ(out.size(), QSize(5, 3));
}

TEST(CopyTableImage, CutsBothWays) {
    QImage out = CopyTableImage(Picture(9, 9, 3, 4));
    EXPECT_EQ(out.size(), QSize(3, 4));
    EXPECT_EQ(out.pixel(0, 0), Line);
    EXPECT_EQ(out.pixel(2, 3), Grid);
    EXPECT_EQ(out.pixel(2, 0), Line);
}

TEST(CopyTableImage, ATableFillingThePictureStays) {
    QImage in = Picture(6, 6, 6, 6);
    EXPECT_EQ(CopyTableImage(in).size(), QSize(6, 6));
}

TEST(CopyTableImage, EdgesInTheCornersColourAreKept) {
    // Right end and bottom row start in the top-left pixel's colour: nothing is cut.
    QImage in(6, 6, QImage::Format_RGB888);
    in.fill(Back);
    in.setPixel(2, 2, Grid);
    EXPECT_EQ(CopyTableImage(in).size(), QSize(6, 6));
}

TEST(CopyTableImage, TheBottomScanStopsAtRowTwo) {
    // Every row down to the top shares the bottom row's first pixel: the height stays.
    QImage in(4, 5, QImage::Format_RGB888);
    in.fill(Back);
    in.setPixel(0, 0, Line);
    in.setPixel(1, 0, Line);
    in.setPixel(2, 0, Line);
    in.setPixel(3, 0, Line); // the top row ends in the corner's colour: width stays
    EXPECT_EQ(CopyTableImage(in).size(), QSize(4, 5));
    in.setPixel(0, 2, Grid);
    EXPECT_EQ(CopyTableImage(in).size(), QSize(4, 3));
}

TEST(CopyTableImage, OnlyTwentyFourBitPicturesAreCropped) {
    QImage in = Picture(10, 6, 4, 6).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(CopyTableImage(in).size(), QSize(10, 6));
}

namespace {

// Paints a narrow "table" at the left of a wider background, as a grid inside its page looks.
class NarrowTable : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(Back));
        p.fillRect(QRect(0, 0, 20, height()), QColor(Line));
    }
};

} // namespace

TEST(GrabTableImage, AGridIsCroppedATreeIsTakenWhole) {
    NarrowTable table;
    table.resize(60, 30);
    const QImage grid = GrabTableImage(&table, false);
    EXPECT_EQ(grid.format(), QImage::Format_RGB888);
    EXPECT_EQ(grid.width(), 20);
    const QImage tree = GrabTableImage(&table, true);
    EXPECT_EQ(tree.size(), table.grab().size());
}
