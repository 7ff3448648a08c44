#pragma once
// The look of every menu of the main window: a left margin as wide as an item is high with the
// item's image, checked items in bold, the highlighted item on blue, the others on light grey.
#include <QColor>
#include <QProxyStyle>

class QStyleOptionMenuItem;

namespace sfk {

inline const QColor MenuHighlightColor(56, 110, 244);
inline const QColor MenuBackgroundColor(238, 238, 238);

class TMenuStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    // Hints appear after 400 ms.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    // A tool bar's overflow arrows are our own pictures; the buttons every dock makes take
    // the style's pictures only when first drawn: looking them up costs more than the rest of
    // a tool bar.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;

private:
    bool DrawGroupBoxFrame(const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const;
    void DrawMenuItem(const QStyleOptionMenuItem* item, QPainter* painter) const;
};

} // namespace sfk

namespace sfk {
// Makes the menu look (and the hint timing) the application's style.
void InstallShellStyle();
} // namespace sfk
