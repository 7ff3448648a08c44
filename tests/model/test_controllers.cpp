/*
 * Checks how the project's controller list builds controllers and links them to trend groups.
 * Controllers come either from a model object through Add or from an identifier looked up in the
 * project's model list through AddByID, and an unknown identifier throws and adds nothing. The
 * lamp type is kept in bit zero of the stored flags. Output captions gain a controller-number
 * prefix only while there are several controllers. Deleting a controller empties the lamp slots of
 * the groups that used it, and call groups may take outputs without counting as use by directions.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "model/ModelError.h"
#include "model/Project.h"

using namespace sfk;
using namespace sfk::test;

TEST(Controllers, NewControllerHasLedLampsAndChannelsOfItsModel) {
    auto model = MakeHeadsModel(6);
    TProject p;
    TController* c = p.ControllerList.Add(*model);
    EXPECT_EQ(c->LampType(), LampTypeLED);
    EXPECT_EQ(c->OutputCount(), 6);
    EXPECT_EQ(c->InputCount(), 2);
    // Outputs are indexed from zero, so with six outputs index 6 is past the end and gives null
    // instead of throwing.
    EXPECT_EQ(c->OutputByIndex(6), nullptr);
    c->SetLampType(LampTypeIncandescent);
    // Switching to incandescent leaves the flags at zero, so a new controller carries no other
    // flag bits.
    EXPECT_EQ(c->ControllerFlags(), 0);
}

TEST(Controllers, StoredFlagsAreKeptAndLampTypeReplacesBitZeroOnly) {
    TModelList models;
    models.Add(MakeHeadsModel(3, 5));
    TProject p(&models);
    // 0xA4 has bit zero clear, so LampType reads 0; setting lamp type 1 sets only that bit and
    // gives 0xA5 with the other stored bits kept.
    TController* c = p.ControllerList.AddByID(5, 0xA4);
    EXPECT_EQ(c->LampType(), 0);
    c->SetLampType(1);
    EXPECT_EQ(c->ControllerFlags(), 0xA5);
}

TEST(Controllers, UnknownModelIdentifierCreatesNothing) {
    TModelList models;
    TProject p(&models);
    try {
        p.ControllerList.AddByID(42, 1);
        FAIL();
    } catch (const EModelError& e) {
        EXPECT_STREQ(e.what(), "Модель контроллера (ID=42) не найдена. Необходима "
                               "соответствующая библиотека .CML.");
    }
    // The lookup fails before anything is added, so the list stays empty.
    EXPECT_EQ(p.ControllerList.Count(), 0);
}

TEST(Controllers, OutputCaptionsCarryTheControllerNumberWithSeveral) {
    auto model = MakeHeadsModel(4);
    TProject p;
    TController* first = p.ControllerList.Add(*model);
    // With one controller the caption is just the one-based output number: index 2 shows 3.
    EXPECT_EQ(first->OutputByIndex(2)->Caption(), "3");
    TController* second = p.ControllerList.Add(*model);
    // A second controller prefixes captions with the controller's one-based position, and the
    // first controller's captions change as well.
    EXPECT_EQ(second->OutputByIndex(2)->Caption(), "2-3");
    EXPECT_EQ(first->OutputByIndex(0)->Caption(), "1-1");
    p.ControllerList.Delete(0);
    // Deleting the first controller moves the second to position one, where it is alone again, so
    // its caption loses the prefix.
    EXPECT_EQ(second->OutputByIndex(2)->Caption(), "3");
}

TEST(Controllers, DeletingAControllerLeavesItsGroupsWithEmptyLampSlots) {
    auto model = MakeHeadsModel(6);
    TProject p;
    p.ControllerList.Add(*model);
    TTrendGroup* g = p.TrendGroupList.Add(TTrendKind::Transport);
    TTrend* t = g->Trend(0);
    // A new transport group takes its lamp outputs from the existing controller on its own, which
    // is why the red slot is filled and the controller counts as used by directions.
    ASSERT_NE(g->Output(TLampKind::Red), nullptr);
    EXPECT_TRUE(t->RedControl());
    EXPECT_TRUE(t->GreenControl());
    EXPECT_TRUE(p.ControllerList.ByIndex(0)->UsedByDirections());

    p.ControllerList.Delete(0);
    // The group outlives the controller: only its slots are cleared, and its trend loses red and
    // green control.
    EXPECT_EQ(p.TrendGroupList.Count(), 1);
    for (int lamp = 0; lamp < LampKindCount; ++lamp)
        EXPECT_EQ(g->Output(static_cast<TLampKind>(lamp)), nullptr);
    EXPECT_FALSE(t->RedControl());
    EXPECT_FALSE(t->GreenControl());
}

TEST(Controllers, LampOfOutput) {
    auto model = MakeHeadsModel(6);
    TProject p;
    TController* c = p.ControllerList.Add(*model);
    TTrendGroup* g = p.TrendGroupList.Add(TTrendKind::Transport);
    EXPECT_EQ(g->LampOfOutput(g->Output(TLampKind::Yellow)), TLampKind::Yellow);
    // The first free plain output after the head's own yellow.
    TControllerOutput* unused = c->OutputByIndex(4);
    ASSERT_EQ(unused->UsedBy(), nullptr);
    try {
        // An output that no group uses has no lamp in this group, so the lookup throws instead of
        // returning some lamp.
        g->LampOfOutput(unused);
        FAIL();
    } catch (const EModelError& e) {
        EXPECT_STREQ(e.what(), "Incorrect output!");
    }
}

TEST(Controllers, CallGroupsDoNotCountAsUse) {
    auto model = MakeHeadsModel(6);
    TProject p;
    TController* c = p.ControllerList.Add(*model);
    TTrendGroup* call = p.TrendGroupList.Add(TTrendKind::Call);
    EXPECT_EQ(call->Output(TLampKind::Yellow), nullptr) << "no outputs automatically";
    call->Trend(0)->SetTrendOutput(TLampKind::Yellow, c->OutputByIndex(1));
    EXPECT_EQ(c->OutputByIndex(1)->UsedBy(), call);
    // The output records the call group as its user, yet call groups are left out of the
    // directions check.
    EXPECT_FALSE(c->UsedByDirections());
}

TEST(Controllers, CallModesFollowTheFewestInputs) {
    auto two = MakeModel({P, P}, 1, 2);
    auto one = MakeModel({P, P}, 2, 1);
    TProject p;
    // The number of call modes follows the controller with the fewest inputs and is 1 with none:
    // 1, then 2 with a two-input controller, then 1 again once a one-input controller joins.
    EXPECT_EQ(p.ControllerList.CallModesAvailable(), 1);
    p.ControllerList.Add(*two);
    EXPECT_EQ(p.ControllerList.CallModesAvailable(), 2);
    p.ControllerList.Add(*one);
    EXPECT_EQ(p.ControllerList.CallModesAvailable(), 1);
}
