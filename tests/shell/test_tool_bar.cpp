// The tool bar draws every command from the one picture set, at one size, and a disabled
// command looks disabled.
#include <QAction>
#include <QToolBar>

#include "ShellFixture.h"

using namespace sfk;
using namespace sfk::test;

TEST_F(ShellTest, ToolBarPicturesShareOneSizeAndShowTheDisabledState) {
    AddModels();
    TMainForm& f = Start();
    auto* bar = f.findChild<QToolBar*>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    const QSize size = bar->iconSize();
    EXPECT_EQ(size, QSize(32, 32));
    for (QAction* a : bar->actions()) {
        if (a->icon().isNull()) // the gaps between the groups
            continue;
        SCOPED_TRACE(a->objectName().toStdString());
        const QImage on = a->icon().pixmap(size, 1.0, QIcon::Normal).toImage();
        const QImage off = a->icon().pixmap(size, 1.0, QIcon::Disabled).toImage();
        EXPECT_EQ(on.size(), size);
        EXPECT_EQ(off.size(), size);
        EXPECT_NE(on, off);
    }
}
