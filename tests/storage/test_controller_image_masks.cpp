// Controller image: output masks, the header's fields and the output timing table.
#include <gtest/gtest.h>

#include <bit>

#include "ImageFixture.h"

using namespace sfk;
using namespace sfk::test;

namespace {

using L = TLampKind;

struct TwoPhases : TImageFixture {
    TTrend* a = Add(TTrendKind::Transport);
    TTrend* b = Add(TTrendKind::Transport);
    TPhase* p1 = AddWork({a});
    TPhase* p2 = AddWork({b});
};

std::array<uint8_t, 12> Entry(std::initializer_list<std::pair<int, uint8_t>> bytes) {
    std::array<uint8_t, 12> e{};
    e[8] = e[9] = 0xFF;
    for (auto [at, v] : bytes)
        e[size_t(at)] = v;
    unsigned sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += e[size_t(i)];
    e[10] = uint8_t(sum);
    e[11] = uint8_t(sum >> 8);
    return e;
}

const std::array<uint8_t, 12>& TimingOf(const TWalkedImage& w, const TTrend* t, L lamp) {
    return w.Timing.at(size_t(std::countr_zero(BitOf(t, lamp))));
}

} // namespace

TEST(ControllerImageMasks, StepsFollowTheLampTables) {
    TwoPhases f;
    // The boards' colour-grouped order: an output's bit is not its index.
    ASSERT_EQ(BitOf(f.a, L::Yellow), 1u << 6);
    ASSERT_EQ(BitOf(f.b, L::Green), 1u << 11);
    const uint32_t aR = BitOf(f.a, L::Red), aY = BitOf(f.a, L::Yellow), aG = BitOf(f.a, L::Green);
    const uint32_t bR = BitOf(f.b, L::Red), bY = BitOf(f.b, L::Yellow);
    const TWalkedImage w = f.Walk();
    struct Row {
        int offset;
        uint32_t on, steady;
    };
    for (Row r : {Row{38, aY | bY, 0},                     // start: yellow flashing, nothing steady
                  Row{95, aR | bR, aR | bR},               // all red
                  Row{133, aG | bR, aG | bR},              // P1: A green
                  Row{152, aG | bR, bR},                   // A's green flashes
                  Row{171, aY | bR, aY | bR},              // A yellow
                  Row{190, aY | bR | bY, aY | bR | bY}}) { // B red and yellow
        const TWalkSeq* rec = w.SeqAt(r.offset);
        ASSERT_TRUE(rec) << r.offset;
        EXPECT_EQ(rec->On, r.on) << r.offset;
        EXPECT_EQ(rec->Steady, r.steady) << r.offset;
    }
}

TEST(ControllerImageMasks, GreenOfTheGreenBlinkKindsIsNeverSteady) {
    TImageFixture f;
    TTrend* ped = f.Add(TTrendKind::PedestrianGB);
    TTrend* arrow = f.Add(TTrendKind::ArrowGB);
    TTrend* plain = f.Add(TTrendKind::Pedestrian);
    f.AddWork({ped, arrow, plain});
    const TWalkedImage w = f.Walk();
    const TWalkSeq& phase = w.Sequence.back();
    const uint32_t greens = BitOf(ped, L::Green) | BitOf(arrow, L::Green) | BitOf(plain, L::Green);
    EXPECT_EQ(phase.On, greens);
    EXPECT_EQ(phase.Steady, BitOf(plain, L::Green));
}

TEST(ControllerImageMasks, TramStopAspectIsLitWhereNoAspectIsOpen) {
    TImageFixture f;
    TTrendGroup* tram = f.p.TrendGroupList.Add(TTrendKind::TramMiddle);
    TTrend* middle = tram->Trend(1);
    ASSERT_EQ(middle->Kind(), TTrendKind::TramMiddle);
    auto bit = [&](L lamp) { return BitOf(tram->Trend(0), lamp) | BitOf(middle, lamp); };
    ASSERT_NE(bit(L::TramBottom), 0u);
    f.AddWork({});
    f.AddWork({middle});
    const TWalkedImage w = f.Walk();
    std::vector<const TWalkSeq*> phases;
    for (const TWalkSeq& r : w.Sequence)
        if (r.Type < 0x0D)
            phases.push_back(&r);
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0]->On, bit(L::TramLeft) | bit(L::TramMiddle) | bit(L::TramRight));
    EXPECT_EQ(phases[1]->On, bit(L::TramMiddle) | bit(L::TramBottom));
    EXPECT_EQ(w.SeqAt(38)->On, 0u) << "no tram lamp flashes yellow";
}

TEST(ControllerImageMasks, EachImageHoldsOnlyItsControllersOutputs) {
    TwoPhases f;
    TController* second = f.p.ControllerList.Add(*f.model2);
    for (int lamp = 0; lamp < 3; ++lamp)
        f.b->SetTrendOutput(static_cast<L>(lamp), second->OutputByIndex(lamp));
    const TWalkedImage w0 = f.Walk(0);
    const TWalkedImage w1 = f.Walk(1);
    EXPECT_EQ(w0.Header.Total, w1.Header.Total);
    EXPECT_EQ(w0.Header.Index, 0);
    EXPECT_EQ(w1.Header.Index, 1);
    EXPECT_EQ(w0.Header.Count, 2);
    EXPECT_EQ(w1.Header.Count, 2);
    EXPECT_EQ(w0.Header.Revision, 3);
    EXPECT_EQ(w1.Header.Revision, 5);
    // P1: A green, B red.
    EXPECT_EQ(w0.SeqAt(133)->On, BitOf(f.a, L::Green));
    EXPECT_EQ(w1.SeqAt(133)->On, 1u << 0) << "B's red is output 1 of the second controller";
    EXPECT_EQ(w0.Header.Green, BitOf(f.a, L::Green));
    EXPECT_EQ(w0.Header.Red, BitOf(f.a, L::Red));
    EXPECT_EQ(w1.Header.Green, 1u << 2);
    EXPECT_EQ(w1.Header.Red, 1u << 0);
}

TEST(ControllerImageMasks, MonitoredOutputsFollowTheControlFlags) {
    TwoPhases f;
    TTrend* ped = f.Add(TTrendKind::Pedestrian);
    ASSERT_TRUE(f.a->RedControl() && f.a->GreenControl() && ped->GreenControl());
    f.b->SetGreenControl(false);
    f.a->SetRedControl(false);
    const TWalkedImage w = f.Walk();
    EXPECT_EQ(w.Header.Green, BitOf(f.a, L::Green) | BitOf(ped, L::Green));
    EXPECT_EQ(w.Header.Red, BitOf(f.b, L::Red));
    EXPECT_EQ(w.Header.Reserved, 0u);
}

TEST(ControllerImageHeader, OptionByteSystemAndLampType) {
    TwoPhases f;
    EXPECT_EQ(f.Walk().Header.Options, 0x01) << "LED lamps";
    for (TProjectOption o : {poUseRedBlink, poSeasonTimeOff, poOffFilterASSUD, poSaveBittDU,
                             poASUDDSystem, poQuickStart, poCalcTProm})
        f.p.SetOptionBit(o, true);
    f.p.ControllerList.ByIndex(0)->SetLampType(LampTypeIncandescent);
    f.p.SystemID = 2;
    const TWalkedImage w = f.Walk();
    EXPECT_EQ(w.Header.Options, 0x7A);
    EXPECT_EQ(w.Header.SystemID, 2);
}

TEST(ControllerImageTiming, EntriesPerLamp) {
    TwoPhases f;
    f.p.SetOptionBit(poCalcTProm, true);
    const std::pair<S, uint8_t> times[] = {
        {S::ExtraGreen, 30}, {S::GreenBlink, 21}, {S::Yellow, 13},     {S::AdvanceRed, 4},
        {S::ExtraRed, 25},   {S::RedYellow, 17},  {S::AdvanceGreen, 8}};
    for (auto [st, v] : times)
        f.a->SetCalcTime(st, v);
    TTrend* gb = f.Add(TTrendKind::PedestrianGB);
    gb->SetCalcTime(S::GreenBlink, 9);
    gb->SetCalcTime(S::AdvanceGreen, 5);
    TTrendGroup* tram = f.p.TrendGroupList.Add(TTrendKind::TramLeft);
    tram->Trend(0)->SetCalcTime(S::AdvanceRed, 7);
    tram->Trend(0)->SetCalcTime(S::AdvanceGreen, 3);
    const TWalkedImage w = f.Walk();
    ASSERT_EQ(w.Timing.size(), 32u);

    const uint8_t aYellowBit = uint8_t(std::countr_zero(BitOf(f.a, L::Yellow)));
    EXPECT_EQ(TimingOf(w, f.a, L::Red), Entry({{0, 4}, {4, 17}, {5, 8}}));
    EXPECT_EQ(TimingOf(w, f.a, L::Yellow), Entry({{0, 17}, {1, 8}, {4, 13}, {5, 4}}));
    EXPECT_EQ(TimingOf(w, f.a, L::Green),
              Entry({{0, 8}, {4, 21}, {5, 13}, {6, 21}, {7, 13}, {8, aYellowBit}, {9, 0}}));
    // No yellow in the group: bytes 8..9 stay FFFFh; the GB kinds repeat [8] in byte 2.
    EXPECT_EQ(TimingOf(w, gb, L::Green), Entry({{0, 5}, {2, 5}, {4, 9}, {6, 9}}));
    EXPECT_EQ(TimingOf(w, gb, L::Red),
              Entry({{0, gb->CalcTime(S::AdvanceRed)}, {4, gb->CalcTime(S::RedYellow)}, {5, 5}}));
    // Tram lamps take the times of the group's first direction.
    const TTrend* left = tram->Trend(0);
    for (L lamp : {L::TramLeft, L::TramMiddle, L::TramRight, L::TramBottom})
        EXPECT_EQ(TimingOf(w, left, lamp), Entry({{0, left->CalcTime(S::GreenBlink)},
                                                  {1, 7},
                                                  {4, left->CalcTime(S::RedYellow)},
                                                  {5, 3}}));
    // Outputs that drive nothing keep the empty entry.
    uint32_t used = 0;
    for (const TTrendGroup* g : f.p.TrendGroupList)
        for (int lamp = 0; lamp < LampKindCount; ++lamp)
            if (g->Output(static_cast<L>(lamp)))
                used |= g->Output(static_cast<L>(lamp))->Mask();
    for (int k = 0; k < 32; ++k)
        if (!(used >> k & 1)) {
            EXPECT_EQ(w.Timing[size_t(k)], Entry({})) << k;
        }
}

TEST(ControllerImageTiming, CallYellowSharedWithAnotherGroupTakesThatGroupsTimes) {
    TwoPhases f;
    f.p.SetOptionBit(poCalcTProm, true);
    f.a->SetCalcTime(S::RedYellow, 6);
    f.a->SetCalcTime(S::Yellow, 2);
    f.AddCall(f.s.Call1PhaseList);
    TTrend* call = f.s.Call1PhaseList.CallGroup()->Trend(0);
    call->SetCalcTime(S::ExtraRed, 11);
    call->SetCalcTime(S::RedYellow, 10);
    call->SetCalcTime(S::AdvanceGreen, 1);
    call->SetTrendOutput(L::Yellow, f.a->Output(L::Yellow));
    call->SetTrendOutput(L::Green, f.p.TrendGroupList.FindFreeOutput(L::Green));
    ASSERT_EQ(f.a->Output(L::Yellow)->UsedBy(), f.s.Call1PhaseList.CallGroup());
    const TWalkedImage w = f.Walk();
    EXPECT_EQ(TimingOf(w, f.a, L::Yellow), Entry({{0, 6}, {4, 2}}));
    const uint8_t yellowBit = uint8_t(std::countr_zero(BitOf(f.a, L::Yellow)));
    EXPECT_EQ(TimingOf(w, call, L::Green), Entry({{0, 1}, {8, yellowBit}, {9, 0}}));
}
