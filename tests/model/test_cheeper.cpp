#include <gtest/gtest.h>

#include "model/CheeperUnit.h"

using namespace sfk;

namespace {
struct Point {
    int minute, volume;
    bool operator==(const Point&) const = default;
};
std::vector<Point> Points(const TCheeperDayPlan& p) {
    std::vector<Point> v;
    for (int i = 0; i < p.ItemCount(); ++i)
        v.push_back({p.EntryMinute(i), p.Entry(i)->Volume()});
    return v;
}
} // namespace

TEST(CheeperDevice, NewDeviceDefaults) {
    TCheeperDevice d;
    EXPECT_EQ(d.GeneralVolume(), 100);
    EXPECT_EQ(d.QuickCheepTime, 8);
    EXPECT_FALSE(d.SeasonTimeOff || d.Study || d.DefaultRestored);
    EXPECT_EQ(d.DayPlanCount(), 0);
    EXPECT_EQ(d.CheeperWeekPlan().ItemCount(), 0);
    EXPECT_EQ(d.ImageSize(), 16);
}

TEST(CheeperDevice, FactoryReset) {
    TCheeperDevice d;
    d.SetGeneralVolume(40);
    d.QuickCheepTime = 3;
    d.ResetDevice(true);
    EXPECT_EQ(d.GeneralVolume(), 100);
    EXPECT_EQ(d.QuickCheepTime, 8);
    EXPECT_TRUE(d.DefaultRestored);
    ASSERT_EQ(d.DayPlanCount(), 2);
    EXPECT_EQ(d.DayPlanByIndex(0)->Name(), "Рабочие дни");
    EXPECT_EQ(Points(*d.DayPlanByIndex(0)),
              (std::vector<Point>{{360, 20}, {480, 100}, {1140, 30}, {1380, 0}}));
    EXPECT_EQ(d.DayPlanByIndex(1)->Name(), "Выходные дни");
    EXPECT_EQ(Points(*d.DayPlanByIndex(1)),
              (std::vector<Point>{{420, 20}, {540, 80}, {1080, 20}, {1290, 0}}));
    const TCheeperWeekPlan& w = d.CheeperWeekPlan();
    ASSERT_EQ(w.ItemCount(), 2);
    EXPECT_EQ(w.EntryDay(0), 0);
    EXPECT_EQ(w.Entry(0)->DayPlan(), d.DayPlanByIndex(0));
    EXPECT_EQ(w.EntryDay(1), 5);
    EXPECT_EQ(w.Entry(1)->DayPlan(), d.DayPlanByIndex(1));
    EXPECT_EQ(d.ImageSize(), 48);

    // A second reset starts again from an empty device.
    d.ResetDevice(true);
    EXPECT_EQ(d.DayPlanCount(), 2);
    EXPECT_EQ(d.ImageSize(), 48);
}

TEST(CheeperDevice, PlainResetKeepsSettings) {
    TCheeperDevice d;
    d.SetGeneralVolume(40);
    d.QuickCheepTime = 3;
    d.ResetDevice(false);
    EXPECT_EQ(d.GeneralVolume(), 40);
    EXPECT_EQ(d.QuickCheepTime, 3);
    EXPECT_FALSE(d.DefaultRestored);
    ASSERT_EQ(d.DayPlanCount(), 1);
    EXPECT_EQ(d.DayPlanByIndex(0)->Name(), "Новый суточный план");
    EXPECT_EQ(Points(*d.DayPlanByIndex(0)), (std::vector<Point>{{0, 0}}));
    EXPECT_EQ(d.CheeperWeekPlan().ItemCount(), 1);
}

TEST(CheeperDevice, SettersRefuseOutOfRangeValues) {
    TCheeperDevice d;
    d.SetGeneralVolume(150);
    EXPECT_EQ(d.GeneralVolume(), 100);
    d.SetGeneralVolume(0);
    EXPECT_EQ(d.GeneralVolume(), 0);
    // The quick-signal time has no refusal: the editor's 1..255 is not the model's rule.
    for (int t : {0, 1, 200, 255}) {
        d.SetQuickCheepTime(static_cast<uint8_t>(t));
        EXPECT_EQ(d.QuickCheepTime, t);
    }
    d.ResetDevice(false);
    TCheeperDayPlanItem* e = d.DayPlanByIndex(0)->Entry(0);
    e->SetVolume(55);
    e->SetVolume(101);
    EXPECT_EQ(e->Volume(), 55);
    EXPECT_THROW(e->SetEntryTime(1440), EPlanError);
    EXPECT_EQ(e->StartMinute(), 0);
}

TEST(CheeperDayPlan, FiftyEntriesAtMost) {
    TCheeperDayPlan p("p");
    EXPECT_EQ(p.ItemCount(), 0);
    TCheeperDayPlanItem* first = p.InsertEntryAfter(3); // an empty plan: 00:00
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->StartMinute(), 0);
    EXPECT_EQ(first->Link(), nullptr);
    while (p.ItemCount() < 50)
        ASSERT_NE(p.InsertEntryAfter(p.ItemCount() - 1), nullptr);
    // An hour apart while the day lasts, then a minute apart.
    EXPECT_EQ(p.EntryMinute(23), 1380);
    EXPECT_EQ(p.EntryMinute(24), 1381);
    EXPECT_EQ(p.EntryMinute(49), 1406);
    EXPECT_FALSE(p.CanAddItem(49));
    EXPECT_EQ(p.InsertEntryAfter(49), nullptr);
    EXPECT_EQ(p.AppendEntry(1439, 0), nullptr);
    EXPECT_EQ(p.ItemCount(), 50);
}

TEST(CheeperDayPlan, FirstEntryMayStartLate) {
    TCheeperDayPlan p("p");
    p.AppendEntry(360, 20);
    EXPECT_EQ(p.EntryStart(0), 0);
    EXPECT_EQ(p.InsertEntryAfter(0)->StartMinute(), 420);
}

TEST(CheeperDevice, PlansInUseStayAndMemoryIsChecked) {
    TCheeperDevice d;
    d.ResetDevice(true);
    EXPECT_FALSE(d.DeleteDayPlan(0));
    TCheeperDayPlan* extra = d.InsertDayPlan(0);
    EXPECT_EQ(d.IndexOfDayPlan(extra), 1);
    EXPECT_EQ(extra->ItemCount(), 1);
    EXPECT_EQ(d.ImageSize(), 48 + CheeperDayPlanCost);
    EXPECT_TRUE(d.DeleteDayPlan(1));
    EXPECT_EQ(d.ImageSize(), 48);

    EXPECT_TRUE(d.HasRoomFor(512 - 48));
    EXPECT_FALSE(d.HasRoomFor(512 - 48 + 1));
    EXPECT_EQ(CheeperMemoryWarning(),
              "Нельзя добавить элемент, т.к. будет превышение доступной памяти ЗВУ (512 байт).");
}

TEST(CheeperDevice, MovingKeepsLinksAndLeavesAValidDevice) {
    TCheeperDevice a;
    a.ResetDevice(true);
    TCheeperDayPlan* work = a.DayPlanByIndex(0);
    TCheeperDevice b(std::move(a));
    EXPECT_EQ(b.DayPlanByIndex(0), work);
    EXPECT_EQ(b.CheeperWeekPlan().Entry(0)->DayPlan(), work);
    EXPECT_EQ(a.DayPlanCount(), 0);
    a.ResetDevice(false);
    a = std::move(b);
    EXPECT_EQ(a.DayPlanCount(), 2);
    EXPECT_TRUE(a.DefaultRestored);
}
