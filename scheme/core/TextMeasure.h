#pragma once
// Text measuring as the drawing surface does it. The drawing layer provides the real one
// (its font); headless code and tests use a fixed-width measure.
#include <string_view>

#include "scheme/core/SchemeGeometry.h"

namespace sfk {

class TTextMeasure {
public:
    virtual ~TTextMeasure() = default;
    // Width (X) and height (Y) of a UTF-8 text in pixels.
    virtual TPoint TextExtent(std::string_view utf8) const = 0;
};

// Every character is charWidth wide; every text is height high.
class TFixedTextMeasure : public TTextMeasure {
public:
    TFixedTextMeasure(int charWidth, int height) : charWidth_(charWidth), height_(height) {}
    TPoint TextExtent(std::string_view utf8) const override;

private:
    int charWidth_;
    int height_;
};

} // namespace sfk
