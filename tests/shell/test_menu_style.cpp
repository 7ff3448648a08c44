// The menu look: the highlighted item on blue, the others on light grey, checked items bold.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <gtest/gtest.h>
#include <memory>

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

// The group box frame is drawn here from the style's own picture: pixel for pixel the style's
// frame, with a title, without one and with a check box.
TEST(MenuStyle, GroupBoxFrameIsTheStylesFrame) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    std::unique_ptr<QStyle> ours(new TMenuStyle(QStyleFactory::create("Fusion")));
    struct Case {
        QString title;
        bool checkable;
    };
    for (const Case& c :
         {Case{"Светофорный объект", false}, Case{"", false}, Case{"АССУД", true}}) {
        SCOPED_TRACE(c.title.toStdString());
        auto grab = [&](QStyle* style) {
            QGroupBox box(c.title);
            box.setCheckable(c.checkable);
            box.setStyle(style);
            box.resize(220, 120);
            return box.grab().toImage();
        };
        EXPECT_EQ(grab(ours.get()), grab(fusion.get()));
    }
}
