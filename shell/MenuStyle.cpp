#include "shell/MenuStyle.h"

#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <qdrawutil.h>

#include "pages/common/PagePictures.h"
#include "scheme/LazyIcon.h"

namespace sfk {
namespace {

constexpr int ItemHeight = 22;
constexpr int SeparatorHeight = 7;
constexpr int SeparatorRightGap = 5;

QFont ItemFont(const QStyleOptionMenuItem* item) {
    QFont f = item->font;
    if (item->checked)
        f.setBold(true);
    return f;
}

// A menu item's text holds its caption and, after a tab, its shortcut keys.
struct ItemText {
    QString caption;
    QString shortcut;
};

ItemText SplitItemText(const QString& text) {
    const int tab = text.indexOf('\t');
    if (tab < 0)
        return {text, {}};
    return {text.left(tab), text.mid(tab + 1)};
}

} // namespace

void TMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element == CE_MenuItem) {
        if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            DrawMenuItem(item, painter);
            return;
        }
    }
    if (element == CE_MenuEmptyArea) {
        painter->fillRect(option->rect, MenuBackgroundColor);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameGroupBox && DrawGroupBoxFrame(option, painter, widget))
        return;
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, MenuBackgroundColor);
        painter->setPen(MenuBackgroundColor.darker(140));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Fusion draws a group box's frame from this picture but reads it without naming its format,
// so Qt first loads every image format plugin there is to ask each: the frame is drawn here
// the same way from the picture read as PNG.
bool TMenuStyle::DrawGroupBoxFrame(const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    const QString key = QStringLiteral("sfk-groupbox-frame");
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        QImageReader reader(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
            "png");
        reader.setAutoDetectImageFormat(false);
        picture = QPixmap::fromImage(reader.read());
        if (picture.isNull())
            return false;
        QPixmapCache::insert(key, picture);
    }
    // Below the title or the check box, as the style puts it.
    constexpr int FrameTopMargin = 3;
    int top = FrameTopMargin;
    auto* box = qobject_cast<const QGroupBox*>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                        option->fontMetrics.height());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), picture);
    return true;
}

void TMenuStyle::DrawMenuItem(const QStyleOptionMenuItem* item, QPainter* painter) const {
    const QRect r = item->rect;
    painter->save();
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->fillRect(r, MenuBackgroundColor);
        painter->setPen(MenuBackgroundColor.darker(150));
        const int y = r.center().y();
        painter->drawLine(r.left() + r.height(), y, r.right() - SeparatorRightGap, y);
        painter->restore();
        return;
    }
    const bool enabled = item->state & State_Enabled;
    const bool highlighted = enabled && (item->state & State_Selected);
    painter->fillRect(r, highlighted ? MenuHighlightColor : MenuBackgroundColor);

    // The margin as wide as the item is high, with the image centred in it.
    const QRect margin(r.left(), r.top(), r.height(), r.height());
    if (!item->icon.isNull()) {
        const int size = pixelMetric(PM_SmallIconSize, item, nullptr);
        QPixmap pm = item->icon.pixmap(size, enabled ? QIcon::Normal : QIcon::Disabled);
        QRect target(QPoint(), pm.deviceIndependentSize().toSize());
        target.moveCenter(margin.center());
        painter->drawPixmap(target, pm);
    } else if (item->checked) {
        painter->setPen(highlighted ? item->palette.highlightedText().color()
                                    : item->palette.text().color());
        painter->drawText(margin, Qt::AlignCenter, QStringLiteral("✓"));
    }

    QColor textColor = !enabled      ? item->palette.color(QPalette::Disabled, QPalette::Text)
                       : highlighted ? item->palette.highlightedText().color()
                                     : item->palette.text().color();
    const QFont font = ItemFont(item);
    painter->setFont(font);
    painter->setPen(textColor);
    const auto [caption, shortcut] = SplitItemText(item->text);
    const QFontMetrics fm(font);
    const QRect textRect = r.adjusted(r.height() + 4, 0, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    if (!shortcut.isEmpty()) {
        const QRect keys = r.adjusted(0, 0, -fm.horizontalAdvance("WW"), 0);
        painter->drawText(keys, Qt::AlignRight | Qt::AlignVCenter, shortcut);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOptionMenuItem arrow = *item;
        const int w = r.height() / 2;
        arrow.rect = QRect(r.right() - w - 2, r.top(), w, r.height());
        arrow.palette.setColor(QPalette::ButtonText, textColor);
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, nullptr);
    }
    painter->restore();
}

QSize TMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    if (type == CT_MenuItem) {
        if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            if (item->menuItemType == QStyleOptionMenuItem::Separator)
                return QSize(size.width(), SeparatorHeight);
            const QFontMetrics fm(ItemFont(item));
            auto [caption, shortcut] = SplitItemText(item->text);
            caption.remove('&');
            const int h = std::max(ItemHeight, fm.height() + 6);
            int w = h + 4 + fm.horizontalAdvance(caption) + 2 * fm.horizontalAdvance("WW");
            if (!shortcut.isEmpty())
                w += fm.horizontalAdvance(shortcut) + fm.horizontalAdvance("WW");
            return QSize(w, h);
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int TMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    if (metric == PM_MenuPanelWidth)
        return 1;
    if (metric == PM_MenuHMargin || metric == PM_MenuVMargin)
        return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon TMenuStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (icon) {
    // A tool bar wider than the window shows its overflow arrow at start: ours is drawn like
    // the other pictures, the style's would load every image format Qt has.
    case SP_ToolBarHorizontalExtensionButton:
        return OverflowArrow(Qt::Horizontal);
    case SP_ToolBarVerticalExtensionButton:
        return OverflowArrow(Qt::Vertical);
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_DockWidgetCloseButton: {
        // The option and the widget may be gone by the time the picture is drawn.
        QPointer<const QWidget> owner(widget);
        return LazyIcon(
            [this, icon, owner] { return QProxyStyle::standardIcon(icon, nullptr, owner.data()); });
    }
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

int TMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return 400;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace sfk

#include <QApplication>
#include <QStyleFactory>

namespace sfk {

void InstallShellStyle() {
    if (dynamic_cast<TMenuStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new TMenuStyle(QStyleFactory::create("Fusion")));
}

} // namespace sfk
