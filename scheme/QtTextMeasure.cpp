#include "scheme/QtTextMeasure.h"

#include <QString>

namespace sfk {

TPoint TQtTextMeasure::TextExtent(std::string_view utf8) const {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return {metrics_.horizontalAdvance(text), metrics_.height()};
}

} // namespace sfk
