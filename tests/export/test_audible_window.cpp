// The audible-device pages in the window: a new project, the device buttons and the rule that
// turns restored factory settings into an ordinary project on the first edit.
#include <QPushButton>

#include "ExportFixture.h"
#include "pages/common/PageCheckBox.h"
#include "pages/common/PageEditor.h"
#include "widgets/qxEditD5.h"

using namespace sfk;
using namespace sfk::test;

class AudibleWindow : public ExportTest {
protected:
    TMainForm& AudibleProject() {
        TMainForm& f = Start();
        f.Actions().actNew->trigger();
        for (QAction* a : f.ModelMenu()->actions())
            if (!a->isSeparator() && a->data().toInt() == -1)
                a->trigger();
        f.ModelMenu()->hide();
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }
    template <typename W> W* Find(const char* name) { return form_->findChild<W*>(name); }
    void Click(const char* button) {
        auto* b = Find<QPushButton>(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(AudibleWindow, NewProjectShowsTheDevicesDefaults) {
    TMainForm& f = AudibleProject();
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Cheeper);
    EXPECT_EQ(Find<qxEditD5>("seGeneralVolume")->value(), 100);
    EXPECT_EQ(Find<qxEditD5>("seQuickCheepTime")->value(), 8);
    for (const char* box : {"cbCheeperSeasonTimeOff", "cbCheeperStudy", "cbCheeperDefaultRestored"})
        EXPECT_FALSE(Find<TPageCheckBox>(box)->isChecked()) << box;
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Новый проект");
}

// CanSetDef off: the flag goes with the first edit, and the caption with it.
TEST_F(AudibleWindow, AnEditClearsTheFactoryFlag) {
    TMainForm& f = AudibleProject();
    Click("btnCheeperSetBaseConfig");
    EXPECT_EQ(Texts(), QStringList{"Данные успешно загружены в проект."});
    auto* restored = Find<TPageCheckBox>("cbCheeperDefaultRestored");
    EXPECT_TRUE(restored->isChecked());
    EXPECT_FALSE(restored->isEnabled());
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Заводские установки");
    auto* volume = Find<qxEditD5>("seGeneralVolume");
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_Down);
    EXPECT_EQ(f.CheeperDevice().GeneralVolume(), 95);
    EXPECT_FALSE(f.CheeperDevice().DefaultRestored);
    EXPECT_FALSE(restored->isChecked());
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Новый проект");
    // Undo brings back the factory project as it was, flag included.
    f.Actions().actUndo->trigger();
    EXPECT_EQ(f.CheeperDevice().GeneralVolume(), 100);
    EXPECT_TRUE(f.CheeperDevice().DefaultRestored);
}

// CanSetDef on: the user sets and clears the flag by hand; edits leave it.
TEST_F(AudibleWindow, WithCanSetDefTheFlagIsTheUsers) {
    WriteRaw("[General]\nCanSetDef=1\n");
    TMainForm& f = AudibleProject();
    Click("btnCheeperSetBaseConfig");
    auto* volume = Find<qxEditD5>("seGeneralVolume");
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_Down);
    EXPECT_TRUE(f.CheeperDevice().DefaultRestored);
    auto* restored = Find<TPageCheckBox>("cbCheeperDefaultRestored");
    ASSERT_TRUE(restored->isEnabled());
    QTest::mouseClick(restored, Qt::LeftButton, {}, QPoint(8, restored->height() / 2));
    EXPECT_FALSE(f.CheeperDevice().DefaultRestored);
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Новый проект");
}

// The page's memory warning is one of the window's boxes, with its caption.
TEST_F(AudibleWindow, MemoryWarningIsTheWindowsBox) {
    TMainForm& f = AudibleProject();
    // 510 bytes: four plans of 40 entries and three week-plan entries.
    TCheeperDevice& d = f.CheeperDevice();
    d.ClearPlans();
    for (int p = 0; p < 4; ++p) {
        TCheeperDayPlan* plan = d.AppendDayPlan("План");
        for (int e = 0; e < 40; ++e)
            plan->AppendEntry(uint16_t(e * 30), 50);
    }
    for (int w = 0; w < 3; ++w)
        d.CheeperWeekPlan().AppendEntry(uint8_t(w), d.DayPlanByIndex(w));
    ASSERT_EQ(d.ImageSize(), 510);
    f.RebuildPages();
    f.ShowPage(TPageKind::CheeperDayPlans, true);
    f.Editor(TPageKind::CheeperDayPlans).ResetSelection();
    f.UpdateActions();
    ASSERT_TRUE(f.Actions().actPlus->isEnabled());
    f.Actions().actPlus->trigger();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, TMsgKind::WarningOk);
    EXPECT_EQ(shown_[0].caption, "Конфигуратор ЗВУ");
    EXPECT_EQ(shown_[0].text,
              "Нельзя добавить элемент, т.к. будет превышение доступной памяти ЗВУ (512 байт).");
}
