// The tool bar draws every command from the one picture set, at one size, and a disabled
// command looks disabled.
#include <QAction>
#include <QDockWidget>
#include <QToolBar>
#include <QToolButton>

#include "ShellFixture.h"
#include "pages/diagram/WhatRunsDialog.h"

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

// The diagram and the preview follow the check command; the diagram's button shows whether
// the panel is shown. An audible-device project has neither.
TEST_F(ShellTest, DiagramAndPreviewButtonsFollowTheCheckCommand) {
    TMainForm& f = ShowExample();
    auto* bar = f.findChild<QToolBar*>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    const qsizetype check = actions.indexOf(f.Actions().actCheck);
    ASSERT_GE(check, 0);
    ASSERT_LT(check + 2, actions.size());
    EXPECT_EQ(actions[check + 1], f.Actions().actDiagram);
    EXPECT_EQ(actions[check + 2], f.Actions().actWhatRuns);

    auto* diagram = bar->findChild<QToolButton*>("btnDiagram");
    auto* whatRuns = bar->findChild<QToolButton*>("btnWhatRuns");
    ASSERT_TRUE(diagram && whatRuns);
    EXPECT_TRUE(diagram->isVisible() && whatRuns->isVisible());
    EXPECT_FALSE(diagram->isChecked());
    QTest::mouseClick(diagram, Qt::LeftButton);
    EXPECT_TRUE(diagram->isChecked());
    EXPECT_TRUE(f.DiagramDock()->isVisible());
    QTest::mouseClick(diagram, Qt::LeftButton);
    EXPECT_FALSE(diagram->isChecked());
    EXPECT_FALSE(f.DiagramDock()->isVisible());
    // The panel's own close button unchecks it too.
    f.Actions().actDiagram->trigger();
    f.DiagramDock()->close();
    EXPECT_FALSE(diagram->isChecked());

    QTest::mouseClick(whatRuns, Qt::LeftButton);
    ASSERT_TRUE(f.WhatRuns());
    EXPECT_TRUE(f.WhatRuns()->isVisible());

    Finish();
    TMainForm& zvu = Start({QString(SFK_PROGRAM_DIR) + "/examples/zvu-example.zvu"});
    zvu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zvu));
    ASSERT_TRUE(zvu.State().IsCheeper);
    EXPECT_FALSE(zvu.findChild<QToolButton*>("btnDiagram")->isVisible());
    EXPECT_FALSE(zvu.findChild<QToolButton*>("btnWhatRuns")->isVisible());
}
