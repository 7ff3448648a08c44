#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "model/Project.h"

using namespace sfk;
using namespace sfk::test;
using S = TSignalState;

namespace {

struct Counter : TTrendObserver {
    int added = 0, removed = 0, times = 0;
    void TrendGroupAdded(TTrendGroup&, bool a) override { ++(a ? added : removed); }
    void TrendTimesChanged() override { ++times; }
};

std::vector<int> TimesOf(const TTrend& t, int from, int to) {
    std::vector<int> v;
    for (int s = from; s <= to; ++s)
        v.push_back(t.Time(static_cast<S>(s)));
    return v;
}

} // namespace

TEST(TrendGroups, ClassesKindsCodesAndNames) {
    struct Row {
        TTrendKind kind;
        int code;
        const char* name;
        int trends, listed;
    };
    const Row rows[] = {
        {TTrendKind::Transport, 0, "Транспортное", 1, 1},
        {TTrendKind::Pedestrian, 10, "Пешеходное", 1, 1},
        {TTrendKind::PedestrianGB, 20, "Пешеходное ЗМ", 1, 1},
        {TTrendKind::Arrow, 30, "Стрелка", 1, 1},
        {TTrendKind::ArrowGB, 35, "Стрелка ЗМ", 1, 1},
        {TTrendKind::TramMiddle, 40, "Трамвай", 4, 3},
        {TTrendKind::Call, 50, "ТВП", 1, 1},
    };
    for (const Row& r : rows) {
        auto g = TTrendGroup::Create(r.kind);
        EXPECT_EQ(g->TypeCode(), r.code);
        EXPECT_EQ(g->GetName(), r.name);
        EXPECT_EQ(g->TrendCount(), r.trends);
        EXPECT_EQ(g->ListedCount(), r.listed);
        EXPECT_EQ(TTrendGroup::KindOfTypeCode(r.code) >= 0, true);
    }
    EXPECT_EQ(TTrendGroup::KindOfTypeCode(40), KindIndex(TTrendKind::TramLeft));
    EXPECT_EQ(TTrendGroup::KindOfTypeCode(35), KindIndex(TTrendKind::ArrowGB));
    EXPECT_EQ(TTrendGroup::KindOfTypeCode(45), -1);
}

TEST(TrendGroups, TramHasFourDirectionsAndListsThree) {
    TProject p;
    p.TrendGroupList.Add(TTrendKind::Transport);
    EXPECT_EQ(p.TrendGroupList.AddTrendGroup(TTrendKind::TramRight), 1);
    EXPECT_EQ(p.TrendGroupList.AddTrendGroup(TTrendKind::Pedestrian), 4);
    TTrendGroup* tram = p.TrendGroupList.ByIndex(1);
    ASSERT_EQ(tram->TrendCount(), 4);
    EXPECT_EQ(tram->Trend(0)->Kind(), TTrendKind::TramLeft);
    EXPECT_EQ(tram->Trend(3)->Kind(), TTrendKind::TramStop);
    EXPECT_EQ(p.TrendGroupList.ListedCount(), 5);
    EXPECT_EQ(p.TrendGroupList.ListedByIndex(2), tram->Trend(1));
    EXPECT_EQ(p.TrendGroupList.ListedByIndex(5), nullptr);
    EXPECT_EQ(p.TrendGroupList.ListedIndexOf(tram->Trend(3)), -1);
    EXPECT_EQ(p.TrendGroupList.ListedIndexOf(p.TrendGroupList.ByIndex(2)->Trend(0)), 4);

    // Captions: group number and the kind's short name.
    EXPECT_EQ(p.TrendGroupList.ListedByIndex(0)->Caption(), "1Т");
    EXPECT_EQ(tram->Trend(0)->Caption(), "2Tл");
    EXPECT_EQ(tram->Trend(1)->Caption(), "2Тв");
    EXPECT_EQ(p.TrendGroupList.ListedByIndex(4)->Caption(), "3П");
}

TEST(TrendGroups, DeletingTheSecondTramDirectionDeletesTheGroup) {
    TProject p;
    p.TrendGroupList.Add(TTrendKind::TramLeft);
    p.TrendGroupList.Add(TTrendKind::Arrow);
    p.TrendGroupList.DeleteGroupOf(p.TrendGroupList.ListedByIndex(1));
    ASSERT_EQ(p.TrendGroupList.Count(), 1);
    EXPECT_EQ(p.TrendGroupList.ByIndex(0)->GetName(), "Стрелка");
}

TEST(TrendGroups, FreeOutputSearchPrefersTheLampsMonitoring) {
    // First output plain, second red control: red takes the second, yellow and green the
    // next free plain outputs.
    auto model = MakeModel({P, R, P, P, G});
    TProject p;
    TController* c = p.ControllerList.Add(*model);
    TTrendGroup* g = p.TrendGroupList.Add(TTrendKind::Transport);
    EXPECT_EQ(g->Output(TLampKind::Red), c->OutputByIndex(1));
    EXPECT_EQ(g->Output(TLampKind::Yellow), c->OutputByIndex(0));
    EXPECT_EQ(g->Output(TLampKind::Green), c->OutputByIndex(4));
    EXPECT_TRUE(g->Trend(0)->RedControl());
    EXPECT_TRUE(g->Trend(0)->GreenControl());
    // The next group finds only plain outputs left: green falls back to a plain one.
    TTrendGroup* w = p.TrendGroupList.Add(TTrendKind::Pedestrian);
    EXPECT_EQ(w->Output(TLampKind::Red), c->OutputByIndex(2));
    EXPECT_EQ(w->Output(TLampKind::Green), c->OutputByIndex(3));
    EXPECT_FALSE(w->Trend(0)->GreenControl()) << "a plain output offers no green control";
    // Nothing left: the lamps stay unconnected.
    TTrendGroup* a = p.TrendGroupList.Add(TTrendKind::Arrow);
    EXPECT_EQ(a->Output(TLampKind::Green), nullptr);
    EXPECT_FALSE(p.TrendGroupList.CanAddGroup());
}

TEST(TrendGroups, TramLampsAreSharedByItsDirections) {
    auto model = MakeModel({P, P, P, P, P});
    TProject p;
    p.ControllerList.Add(*model);
    TTrendGroup* tram = p.TrendGroupList.Add(TTrendKind::TramLeft);
    for (int lamp = 3; lamp <= 6; ++lamp)
        EXPECT_NE(tram->Output(static_cast<TLampKind>(lamp)), nullptr);
    EXPECT_EQ(tram->Trend(0)->Output(TLampKind::TramBottom),
              tram->Trend(2)->Output(TLampKind::TramBottom));
    EXPECT_EQ(tram->Trend(0)->Output(TLampKind::Red), nullptr);
}

TEST(TrendGroups, AddRuleForTheEditors) {
    auto model = MakeModel({P, P, P});
    TProject p;
    EXPECT_TRUE(p.TrendGroupList.CanAddGroup()) << "no controller: always";
    p.ControllerList.Add(*model);
    EXPECT_TRUE(p.TrendGroupList.CanAddGroup());
    p.TrendGroupList.Add(TTrendKind::Transport);
    EXPECT_FALSE(p.TrendGroupList.CanAddGroup()) << "every output bound";
    p.ControllerList.Delete(0);
    EXPECT_TRUE(p.TrendGroupList.CanAddGroup());
}

TEST(Trends, SetTimeKeepsEachRunOrdered) {
    TProject p;
    TTrend* t = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    t->SetTime(S::GreenBlink, 4);
    t->SetTime(S::Yellow, 2);
    EXPECT_EQ(TimesOf(*t, 1, 4), (std::vector<int>{4, 4, 2, 0}));
    t->SetTime(S::Yellow, 5);
    EXPECT_EQ(TimesOf(*t, 1, 4), (std::vector<int>{5, 5, 5, 0}));
    EXPECT_FALSE(t->StateUsed(S::GreenBlink)) << "no blinking green";
    EXPECT_TRUE(t->StateUsed(S::Yellow));
    EXPECT_FALSE(t->StateUsed(S::AdvanceRed));

    t->SetTime(S::GreenBlink, 6);
    t->SetTime(S::Yellow, 3);
    t->SetTime(S::AdvanceRed, 7);
    EXPECT_EQ(TimesOf(*t, 1, 4), (std::vector<int>{7, 7, 7, 7}));

    t->SetTime(S::AdvanceGreen, 3);
    t->SetTime(S::ExtraRed, 1);
    EXPECT_EQ(TimesOf(*t, 6, 8), (std::vector<int>{1, 1, 1}));
    // Other states are stored as given.
    t->SetTime(S::Green, 9);
    EXPECT_EQ(t->Time(S::Green), 9);
    EXPECT_EQ(t->Time(S::Red), 0);
}

TEST(Trends, TimesOfStatesTheKindLacksAreIgnored) {
    TProject p;
    Counter counter;
    p.TrendGroupList.SetObserver(&counter);
    TTrend* a = p.TrendGroupList.Add(TTrendKind::Arrow)->Trend(0);
    a->SetTime(S::Yellow, 5);
    EXPECT_EQ(a->Time(S::Yellow), 0);
    EXPECT_EQ(counter.times, 0);
    a->SetTime(S::GreenBlink, 5);
    a->SetTime(S::GreenBlink, 5); // unchanged: no recalculation
    EXPECT_EQ(counter.times, 1);
    a->SetCalcTime(S::AdvanceGreen, 2);
    EXPECT_EQ(a->CalcTime(S::AdvanceGreen), 2);
    EXPECT_EQ(a->Time(S::AdvanceGreen), 0);
    EXPECT_EQ(counter.times, 2);
    EXPECT_TRUE(a->StateUsed(S::AdvanceGreen, true));
    EXPECT_FALSE(a->StateUsed(S::AdvanceGreen));
    // An arrow has no yellow, so blinking green counts against advance red.
    EXPECT_TRUE(a->StateUsed(S::GreenBlink));
    EXPECT_FALSE(a->StateUsed(S::Yellow));
    p.TrendGroupList.SetObserver(nullptr);
}

TEST(Trends, StateUsedPerRule) {
    TProject p;
    TTrend* t = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    TTrend* tram = p.TrendGroupList.Add(TTrendKind::TramLeft)->Trend(0);
    t->SetTime(S::RedYellow, 2);
    EXPECT_TRUE(t->StateUsed(S::RedYellow));
    t->SetTime(S::AdvanceGreen, 2);
    EXPECT_FALSE(t->StateUsed(S::RedYellow));
    EXPECT_TRUE(t->StateUsed(S::AdvanceGreen));
    EXPECT_TRUE(t->StateUsed(S::Green));
    EXPECT_FALSE(tram->StateUsed(S::GreenBlink)) << "not allowed for trams";
    EXPECT_FALSE(tram->StateUsed(S::RedYellow));
}

TEST(Trends, BaseStateRule) {
    TProject p;
    TTrend* t = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    TTrendGroup* g = t->Group();
    t->SetTime(S::GreenBlink, 6);
    t->SetTime(S::Yellow, 3);
    t->SetTime(S::RedYellow, 2);
    TTrendSet open, closed;
    open.Add(t);
    EXPECT_EQ(g->StateAt(*t, -1, open, open), S::ExtraGreen);
    EXPECT_EQ(g->StateAt(*t, -1, closed, closed), S::ExtraRed);
    // Closing.
    EXPECT_EQ(g->StateAt(*t, 6, open, closed), S::GreenBlink);
    EXPECT_EQ(g->StateAt(*t, 3, open, closed), S::Yellow);
    EXPECT_EQ(g->StateAt(*t, 7, open, closed), S::ExtraGreen);
    // Opening.
    EXPECT_EQ(g->StateAt(*t, 3, closed, open), S::ExtraRed);
    EXPECT_EQ(g->StateAt(*t, 2, closed, open), S::RedYellow);
    EXPECT_EQ(g->StateAt(*t, 0, closed, open), S::AdvanceGreen);
}

TEST(Trends, TramStopIsLitWhileEveryAspectIsRed) {
    TProject p;
    auto* tram = static_cast<TTram*>(p.TrendGroupList.Add(TTrendKind::TramLeft));
    TTrend* left = tram->Trend(0);
    TTrend* stop = tram->StopTrend();
    TTrendSet set;
    tram->Normalize(set);
    EXPECT_TRUE(set.Contains(stop));
    tram->Normalize(set);
    EXPECT_EQ(set.Count(), 1) << "added once";
    set.Add(left);
    tram->Normalize(set);
    EXPECT_FALSE(set.Contains(stop));

    TTrendSet none;
    tram->Normalize(none);
    EXPECT_EQ(tram->StateAt(*stop, -1, none, none), S::ExtraGreen);
    EXPECT_EQ(tram->StateAt(*stop, -1, set, set), S::ExtraRed);
    EXPECT_EQ(tram->StateAt(*left, -1, set, set), S::ExtraGreen);
}

TEST(Trends, ControlFlagsFollowTheOutputsCapabilities) {
    auto model = MakeModel({R, P, G, P, RG});
    TProject p;
    TController* c = p.ControllerList.Add(*model);
    TTrend* t = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    ASSERT_TRUE(t->RedControl());
    ASSERT_TRUE(t->GreenControl());
    // Moving the red lamp to a plain output switches red control off.
    t->SetTrendOutput(TLampKind::Red, c->OutputByIndex(3));
    EXPECT_EQ(c->OutputByIndex(0)->UsedBy(), nullptr);
    EXPECT_FALSE(t->RedControl());
    t->SetRedControl(true);
    EXPECT_FALSE(t->RedControl());
    t->SetTrendOutput(TLampKind::Red, c->OutputByIndex(4));
    t->SetRedControl(true);
    EXPECT_TRUE(t->RedControl());
    // Disconnecting the green lamp switches green control off.
    t->SetTrendOutput(TLampKind::Green, nullptr);
    EXPECT_FALSE(t->GreenControl());
    t->SetGreenControl(true);
    EXPECT_FALSE(t->GreenControl());
    // A lamp the kind lacks is ignored.
    t->SetTrendOutput(TLampKind::TramLeft, c->OutputByIndex(2));
    EXPECT_EQ(c->OutputByIndex(2)->UsedBy(), nullptr);
}

TEST(Trends, LinksAreSymmetricAndDieWithTheirDirection) {
    TProject p;
    TTrend* a = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
    TTrend* b = p.TrendGroupList.Add(TTrendKind::Pedestrian)->Trend(0);
    LinkTrends(*a, *a, true);
    EXPECT_TRUE(a->Links().empty());
    LinkTrends(*a, *b, true);
    LinkTrends(*b, *a, true);
    EXPECT_TRUE(IsLinked(*a, *b));
    EXPECT_TRUE(IsLinked(*b, *a));
    EXPECT_EQ(a->Links().size(), 1u);
    p.TrendGroupList.Delete(1);
    EXPECT_TRUE(a->Links().empty());
}

TEST(TrendGroups, NotificationsReachTheObserver) {
    TProject p;
    Counter counter;
    p.TrendGroupList.SetObserver(&counter);
    p.TrendGroupList.Add(TTrendKind::Transport);
    p.TrendGroupList.Add(TTrendKind::Call);
    p.TrendGroupList.Delete(0);
    EXPECT_EQ(counter.added, 2);
    EXPECT_EQ(counter.removed, 1);
    p.TrendGroupList.SetObserver(nullptr);
}
