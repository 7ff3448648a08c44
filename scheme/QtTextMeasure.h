#pragma once
// Text extents measured with a Qt font, for the labels' size.
#include <QFont>
#include <QFontMetrics>

#include "scheme/core/TextMeasure.h"

namespace sfk {

class TQtTextMeasure : public TTextMeasure {
public:
    explicit TQtTextMeasure(const QFont& font = QFont()) : metrics_(font) {}
    void SetFont(const QFont& font) { metrics_ = QFontMetrics(font); }
    TPoint TextExtent(std::string_view utf8) const override;

private:
    QFontMetrics metrics_;
};

} // namespace sfk
