#pragma once
// Draws an SVG resource at the asked size and device pixel ratio (RenderSvgPicture), or copies
// it when the build baked that size (BakedPictures.h).
#include <QIconEngine>
#include <QString>
#include <optional>

namespace sfk {

class TSvgPictureEngine : public QIconEngine {
public:
    // A square picture keeps its shape in a wider or taller box (a tool bar's overflow
    // button); the others fill the box.
    enum class TShape { FillBox, Square };
    explicit TSvgPictureEngine(QString resource, TShape shape = TShape::FillBox)
        : resource_(std::move(resource)), square_(shape == TShape::Square) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // size is in device pixels; the pixmap carries the scale as its device pixel ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override {
        return new TSvgPictureEngine(resource_, square_ ? TShape::Square : TShape::FillBox);
    }
    QString key() const override { return QStringLiteral("sfk-svg"); }
    bool isNull() override;

private:
    QImage Render(const QSize& pixels, QIcon::Mode mode) const;

    QString resource_;
    bool square_ = false;
    std::optional<bool> exists_;
};

} // namespace sfk
