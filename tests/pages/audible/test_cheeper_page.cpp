// The audible device's general page: settings, memory in use, device buttons, week plan.
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "AudibleHost.h"
#include "pages/common/PageCheckBox.h"
#include "widgets/qxEditD5.h"

using namespace sfk;
using namespace sfk::test;

namespace {

using TGeneralPage = TShownPage<TCheeperPage>;

QStringList MenuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isChecked() ? "*" : "") + a->text();
    return texts;
}

// A device whose image takes 510 bytes: four plans of 40 entries, three week-plan entries.
void Fill510(TCheeperDevice& d) {
    for (int p = 0; p < 4; ++p) {
        TCheeperDayPlan* plan = d.AppendDayPlan("План");
        for (int e = 0; e < 40; ++e)
            plan->AppendEntry(uint16_t(e * 30), 50);
    }
    for (int w = 0; w < 3; ++w)
        d.CheeperWeekPlan().AppendEntry(uint8_t(w), d.DayPlanByIndex(w));
    ASSERT_EQ(d.ImageSize(), 510);
}

} // namespace

TEST(CheeperPage, NewProjectShowsTheDefaultsAndTheMemoryInUse) {
    TAudibleHost host;
    host.device.ResetDevice(false);
    TGeneralPage p(host);
    EXPECT_EQ(p.Find<qxEditD5>("seGeneralVolume")->value(), 100);
    EXPECT_EQ(p.Find<qxEditD5>("seQuickCheepTime")->value(), 8);
    for (const char* box : {"cbCheeperSeasonTimeOff", "cbCheeperStudy", "cbCheeperDefaultRestored"})
        EXPECT_FALSE(p.Find<TPageCheckBox>(box)->isChecked()) << box;
    EXPECT_FALSE(p.Find<TPageCheckBox>("cbCheeperDefaultRestored")->isEnabled())
        << "only with CanSetDef";
    EXPECT_EQ(p.Find<QLabel>("lblCheeperMemory")->text(),
              QString("%1 из 512 байт").arg(host.device.ImageSize()));
    EXPECT_EQ(p.Tree("vtCheeperWeekPlan")->model()->rowCount(), 1);
    EXPECT_TRUE(host.sources.empty()) << "filling the page is no edit";
}

TEST(CheeperPage, SettingsChangeTheDeviceThroughItsOperations) {
    TAudibleHost host;
    host.device.ResetDevice(false);
    host.settings.CanSetDef = true;
    TGeneralPage p(host);
    auto* volume = p.Find<qxEditD5>("seGeneralVolume");
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_Down);
    QTest::keyClick(volume, Qt::Key_Down);
    EXPECT_EQ(host.device.GeneralVolume(), 90) << "steps of 5";
    ASSERT_EQ(host.sources.size(), 2u);
    EXPECT_EQ(host.sources[0], volume) << "a held spin merges into one undo step";
    auto* quick = p.Find<qxEditD5>("seQuickCheepTime");
    quick->setFocus();
    QTest::keyClick(quick, Qt::Key_Up);
    EXPECT_EQ(host.device.QuickCheepTime, 9);
    for (auto [name, flag] : {std::pair{"cbCheeperSeasonTimeOff", &TCheeperDevice::SeasonTimeOff},
                              {"cbCheeperStudy", &TCheeperDevice::Study},
                              {"cbCheeperDefaultRestored", &TCheeperDevice::DefaultRestored}}) {
        auto* box = p.Find<TPageCheckBox>(name);
        ASSERT_TRUE(box->isEnabled()) << name;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_TRUE(host.device.*flag) << name;
    }
    EXPECT_EQ(host.sources.size(), 6u);
}

TEST(CheeperPage, DeviceButtonsRunTheWindowsCommands) {
    TAudibleHost host;
    host.device.ResetDevice(false);
    TGeneralPage p(host);
    QTest::mouseClick(p.Find<QPushButton>("btnCheeperReadFromDevice"), Qt::LeftButton);
    QTest::mouseClick(p.Find<QPushButton>("btnCheeperSetBaseConfig"), Qt::LeftButton);
    EXPECT_EQ(host.commands, QStringList({"read", "factory"}));
}

// Column 0 drops the weekdays the entry may take, column 1 the day plans; a pick sets it.
TEST(CheeperPage, WeekPlanMenus) {
    TAudibleHost host;
    host.device.ResetDevice(true); // Monday and Saturday
    TGeneralPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperWeekPlan");
    EXPECT_EQ(tree->model()->index(1, 0).data().toString(), "Сб");
    EXPECT_EQ(tree->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(tree->model()->index(0, 1).data().toString(), "Рабочие дни (#1)");
    ClickCell(tree, tree->model()->index(1, 0));
    auto* days = p.Find<QMenu>("PopupWeekDays");
    ASSERT_TRUE(days->isVisible());
    EXPECT_EQ(MenuTexts(days), QStringList({"Вт", "Ср", "Чт", "Пт", "*Сб", "Вс"}));
    days->actions()[2]->trigger();
    days->hide();
    EXPECT_EQ(host.device.CheeperWeekPlan().Entry(1)->FirstDay(), 3);
    EXPECT_EQ(tree->model()->index(1, 0).data().toString(), "Чт");
    ClickCell(tree, tree->model()->index(1, 1));
    auto* plans = p.Find<QMenu>("PopupDayPlans");
    ASSERT_TRUE(plans->isVisible());
    EXPECT_EQ(MenuTexts(plans), QStringList({"Рабочие дни (#1)", "*Выходные дни (#2)"}));
    plans->actions()[0]->trigger();
    plans->hide();
    EXPECT_EQ(host.device.CheeperWeekPlan().Entry(1)->DayPlan(), host.device.DayPlanByIndex(0));
    EXPECT_EQ(host.sources.size(), 2u);
}

TEST(CheeperPage, AddAndDeleteWeekPlanEntries) {
    TAudibleHost host;
    host.device.ResetDevice(false);
    TGeneralPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperWeekPlan");
    EXPECT_FALSE(p.page.CanDelete()) << "nothing focused";
    ASSERT_TRUE(p.page.CanAdd()) << "after the last entry when none is focused";
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Insert);
    EXPECT_EQ(host.device.CheeperWeekPlan().ItemCount(), 2);
    EXPECT_EQ(p.page.FocusedEntry(), 1);
    EXPECT_EQ(tree->model()->index(1, 0).data().toString(), "Вт");
    EXPECT_EQ(p.Find<QLabel>("lblCheeperMemory")->text(),
              QString("%1 из 512 байт").arg(host.device.ImageSize()));
    EXPECT_TRUE(p.page.CanDelete());
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(host.device.CheeperWeekPlan().ItemCount(), 1);
    EXPECT_EQ(p.page.FocusedEntry(), 0);
    EXPECT_FALSE(p.page.CanDelete()) << "the only entry stays";
}

// At 510 bytes a week-plan entry (2 bytes) still fits.
TEST(CheeperPage, WeekPlanEntryFitsTheLastTwoBytes) {
    TAudibleHost host;
    Fill510(host.device);
    TGeneralPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperWeekPlan");
    ClickCell(tree, tree->model()->index(2, 0)); // Wednesday, the last entry
    p.Find<QMenu>("PopupWeekDays")->hide();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Insert);
    EXPECT_TRUE(host.warnings.isEmpty());
    EXPECT_EQ(host.device.ImageSize(), 512);
    EXPECT_EQ(p.Find<QLabel>("lblCheeperMemory")->text(), "512 из 512 байт");
    QTest::keyClick(tree, Qt::Key_Insert);
    EXPECT_EQ(host.warnings,
              QStringList{"Нельзя добавить элемент, т.к. будет превышение доступной памяти ЗВУ "
                          "(512 байт)."});
    EXPECT_EQ(host.device.ImageSize(), 512);
}

// Without a mouse: Enter drops the menu of the focused cell, Right moves to the day plan.
TEST(CheeperPage, WeekPlanMenusFromTheKeyboard) {
    TAudibleHost host;
    host.device.ResetDevice(true);
    TGeneralPage p(host);
    TPageTreeView* tree = p.Tree("vtCheeperWeekPlan");
    tree->setFocus();
    tree->setCurrentIndex(tree->model()->index(0, 0));
    QTest::keyClick(tree, Qt::Key_Return);
    auto* days = p.Find<QMenu>("PopupWeekDays");
    EXPECT_TRUE(days->isVisible());
    days->hide();
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_F2);
    auto* plans = p.Find<QMenu>("PopupDayPlans");
    EXPECT_TRUE(plans->isVisible());
    plans->hide();
}
