#include "scheme/SchemeGif.h"

#include <gif_lib.h>

#include <QHash>
#include <memory>
#include <vector>

namespace sfk {

namespace {

struct TIndexed {
    std::vector<GifByteType> pixels;
    std::vector<GifColorType> colours;
};

// The image's own colours when it has at most 256 of them.
bool ExactPalette(const QImage& rgb, TIndexed& out) {
    QHash<QRgb, int> index;
    out.pixels.resize(size_t(rgb.width()) * size_t(rgb.height()));
    size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFFu;
            auto it = index.find(c);
            if (it == index.end()) {
                if (index.size() == 256)
                    return false;
                it = index.insert(c, int(index.size()));
                out.colours.push_back(
                    {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
            }
            out.pixels[k++] = GifByteType(*it);
        }
    }
    return true;
}

bool Quantised(const QImage& rgb, TIndexed& out) {
    const size_t n = size_t(rgb.width()) * size_t(rgb.height());
    std::vector<GifByteType> r(n), g(n), b(n);
    size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++k) {
            r[k] = GifByteType(qRed(line[x]));
            g[k] = GifByteType(qGreen(line[x]));
            b[k] = GifByteType(qBlue(line[x]));
        }
    }
    int size = 256;
    out.colours.assign(256, GifColorType{});
    out.pixels.assign(n, 0);
    if (GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &size, r.data(), g.data(),
                          b.data(), out.pixels.data(), out.colours.data()) != GIF_OK)
        return false;
    out.colours.resize(size_t(size));
    return true;
}

int WriteToArray(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// giflib wants a power of two of at least 2 entries.
int TableSize(size_t colours) {
    int size = 2;
    while (size_t(size) < colours)
        size *= 2;
    return size;
}

} // namespace

QByteArray EncodeGif(const QImage& image) {
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    TIndexed indexed;
    if (!ExactPalette(rgb, indexed)) {
        indexed = {};
        if (!Quantised(rgb, indexed))
            return {};
    }
    indexed.colours.resize(size_t(TableSize(indexed.colours.size())));

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToArray, &error);
    if (!gif)
        return {};
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(int(indexed.colours.size()), indexed.colours.data()), GifFreeMapObject);
    bool ok = map && EGifPutScreenDesc(gif, rgb.width(), rgb.height(), 8, 0, map.get()) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < rgb.height(); ++y)
        ok = EGifPutLine(gif, indexed.pixels.data() + size_t(y) * size_t(rgb.width()),
                         rgb.width()) == GIF_OK;
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? out : QByteArray();
}

QImage DecodePicture(const TBytes& bytes) {
    if (bytes.empty())
        return {};
    return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    qsizetype(bytes.size())));
}

} // namespace sfk
