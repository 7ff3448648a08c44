#pragma once
#include <QByteArray>
#include <QImage>

namespace sfk {

// A PNG of the picture for drawings of flat colour (diagrams): rows unfiltered, which libpng's
// adaptive filtering spends most of its time on and which such pictures do not need; they
// come out smaller and about twice as fast as through QImageWriter. Empty on failure.
QByteArray EncodeFlatPng(const QImage& image);

} // namespace sfk
