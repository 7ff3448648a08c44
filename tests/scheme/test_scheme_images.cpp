// The passport's pictures: GIFs that giflib and Qt both read, showing the right trajectories.
#include <gif_lib.h>

#include <QTest>

#include "SchemeWindowFixture.h"
#include "scheme/SchemeGif.h"
#include "scheme/SchemeImages.h"
#include "scheme/SchemePainter.h"

namespace sfk::test {
namespace {

struct TGifReader {
    const QByteArray& bytes;
    int pos = 0;
};

int ReadFromArray(GifFileType* gif, GifByteType* out, int length) {
    auto* r = static_cast<TGifReader*>(gif->UserData);
    const int n = std::min(length, int(r->bytes.size()) - r->pos);
    memcpy(out, r->bytes.constData() + r->pos, size_t(std::max(n, 0)));
    r->pos += std::max(n, 0);
    return n;
}

// The picture as giflib decodes it.
QImage DecodeWithGiflib(const QByteArray& bytes) {
    TGifReader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromArray, &error);
    if (!gif)
        return {};
    QImage image;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const ColorMapObject* map = gif->SavedImages[0].ImageDesc.ColorMap
                                        ? gif->SavedImages[0].ImageDesc.ColorMap
                                        : gif->SColorMap;
        image = QImage(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
        for (int y = 0; y < gif->SHeight; ++y)
            for (int x = 0; x < gif->SWidth; ++x) {
                const int k = gif->SavedImages[0].RasterBits[y * gif->SWidth + x];
                const GifColorType c = map->Colors[k];
                image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
    }
    DGifCloseFile(gif, &error);
    return image;
}

bool Greenish(QColor c) {
    return c.green() > 200 && c.red() < 80 && c.blue() < 80;
}

TEST_F(SchemeWindow, PhaseImagesShowTheOpenDirectionsInGreen) {
    QImage plan(200, 200, QImage::Format_RGB32);
    plan.fill(QColor(235, 235, 225));
    for (int y = 80; y < 120; ++y) // a road with a gradient, so the picture has many colours
        for (int x = 0; x < 200; ++x)
            plan.setPixelColor(x, y, QColor(90 + x / 4, 90 + x / 4, 100 + y / 3));
    const QByteArray planGif = EncodeGif(plan);
    P().Scheme.Picture.assign(planGif.begin(), planGif.end());
    Open({TTrendKind::Transport, TTrendKind::Transport});
    AddTrajectory(0, 40);
    AddTrajectory(1, 150);
    TPhase* phase = P().PhaseStorage.WorkPhaseList.ByIndex(0);
    phase->SetTrendOpen(P().TrendGroupList.ListedByIndex(0), true);

    const QByteArray gif = form->WritePhaseImage(phase->Number());
    ASSERT_FALSE(gif.isEmpty());
    const QImage byQt = QImage::fromData(gif, "GIF");
    const QImage byGiflib = DecodeWithGiflib(gif);
    for (const QImage& image : {byQt, byGiflib}) {
        ASSERT_EQ(image.size(), QSize(200, 200));
        EXPECT_TRUE(Greenish(image.pixelColor(40, 60)));
        EXPECT_TRUE(Greenish(image.pixelColor(40, 100)));  // over the road too
        EXPECT_FALSE(Greenish(image.pixelColor(150, 60))); // a closed direction is hidden
        EXPECT_EQ(image.pixelColor(150, 60), image.pixelColor(170, 60));
    }
    // No such phase: nothing is written.
    EXPECT_TRUE(form->WritePhaseImage(99).isEmpty());
    // The window keeps its own colours.
    EXPECT_TRUE(Doc().Objects(1).front()->Visible());
}

TEST_F(SchemeWindow, TheSchemeImageShowsEveryTrajectoryInSilver) {
    Open({TTrendKind::Transport, TTrendKind::Transport, TTrendKind::Transport});
    AddTrajectory(0, 30);
    AddTrajectory(1, 90);
    AddTrajectory(2, 150);
    form->ShowPhase(P().PhaseStorage.WorkPhaseList.ByIndex(0)); // nothing open
    const QImage image = QImage::fromData(form->WriteSchemeImage(), "GIF");
    ASSERT_EQ(image.size(), QSize(200, 200));
    for (int x : {30, 90, 150})
        EXPECT_EQ(image.pixelColor(x, 80), ToQColor(scheme_colors::clSilver)) << x;
}

} // namespace
} // namespace sfk::test
