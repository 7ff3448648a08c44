// The menu look: the highlighted item on blue, the others on light grey, checked items bold.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyleOptionMenuItem>
#include <gtest/gtest.h>

#include "shell/MenuStyle.h"

using namespace sfk;

TEST(MenuStyle, HighlightAndBackgroundColours) {
    TMenuStyle style;
    QMenu menu;
    menu.setStyle(&style);
    QAction* first = menu.addAction("Первый");
    menu.addSeparator();
    QAction* second = menu.addAction("Второй");
    menu.adjustSize();
    menu.setActiveAction(first);
    const QImage img = menu.grab().toImage();
    const QRect r1 = menu.actionGeometry(first);
    const QRect r2 = menu.actionGeometry(second);
    // A point right of the caption, inside each item.
    EXPECT_EQ(QColor(img.pixel(r1.right() - 3, r1.center().y())), MenuHighlightColor);
    EXPECT_EQ(QColor(img.pixel(r2.right() - 3, r2.center().y())), MenuBackgroundColor);
    // The margin is as wide as an item is high.
    EXPECT_GE(r1.width(), r1.height());
}

TEST(MenuStyle, CheckedItemsAreWiderForTheirBoldCaption) {
    TMenuStyle style;
    QStyleOptionMenuItem plain;
    plain.menuItemType = QStyleOptionMenuItem::Normal;
    plain.text = "Вычисляемые промтакты";
    plain.font = QApplication::font();
    QStyleOptionMenuItem checked = plain;
    checked.checked = true;
    const QSize a = style.sizeFromContents(QStyle::CT_MenuItem, &plain, QSize(), nullptr);
    const QSize b = style.sizeFromContents(QStyle::CT_MenuItem, &checked, QSize(), nullptr);
    EXPECT_GT(b.width(), a.width());
    QStyleOptionMenuItem sep = plain;
    sep.menuItemType = QStyleOptionMenuItem::Separator;
    EXPECT_LT(style.sizeFromContents(QStyle::CT_MenuItem, &sep, QSize(), nullptr).height(),
              a.height());
}
