// Controller image: header lengths and the special-phase table.
#include <gtest/gtest.h>

#include "ImageFixture.h"

using namespace sfk;
using namespace sfk::test;

namespace {

struct TSpecial : TImageFixture {
    TTrend* a = Add(TTrendKind::Transport);
    TTrend* b = Add(TTrendKind::Transport);
    TPhase* p1 = AddWork({a}); // 1
    TPhase* p2 = AddWork({b}); // 2
    TPhase* call = nullptr;
    std::vector<TPhase*> sp;

    TSpecial() {
        p.SetOptionBit(poCalcTProm, true);
        p.SetOptionBit(poSpecPhases, true);
    }
    TPhase* AddSpecial(std::initializer_list<TTrend*> open) {
        TPhase* ph = s.DispPhaseList.Append(false);
        for (TTrend* t : open)
            ph->SetTrendOpen(t, true);
        sp.push_back(ph);
        return ph;
    }
};

const TWalkEntry* EntryOf(const TWalkedImage& w, int number) {
    for (const TWalkEntry& e : w.Table)
        if ((e.Number & 0x3F) == number)
            return &e;
    return nullptr;
}

} // namespace

TEST(ControllerImageHeader, LengthFollowsTheTables) {
    TSpecial f;
    f.AddSpecial({f.a});
    struct Case {
        bool calc, spec;
        int length, timing, special;
    };
    for (Case c :
         {Case{false, false, 38, -1, -1}, Case{true, false, 40, 1, -1}, Case{true, true, 42, 1, 1},
          // No header has room for the table's offset without the timing table's.
          Case{false, true, 38, -1, -1}}) {
        f.p.SetOptionBit(poCalcTProm, c.calc);
        f.p.SetOptionBit(poSpecPhases, c.spec);
        const TWalkedImage w = f.Walk();
        EXPECT_EQ(w.Header.Length, c.length);
        EXPECT_EQ(w.Header.Timing >= 0, c.timing > 0);
        EXPECT_EQ(w.Header.Special >= 0, c.special > 0);
        if (c.timing > 0) {
            EXPECT_EQ(w.Header.Timing, w.Header.Total - 2 - 384);
            EXPECT_EQ(w.Timing.size(), 32u);
        }
        EXPECT_EQ(w.Header.StartRecord, c.length);
    }
}

TEST(ControllerImageSpecial, EntriesAndTheirLinks) {
    TSpecial f;
    f.call = f.AddCall(f.s.Call1PhaseList); // 3
    TPhase* s4 = f.AddSpecial({f.a, f.b});
    TPhase* s5 = f.AddSpecial({f.b});
    TPhase* s6 = f.AddSpecial({});
    TPhase* s7 = f.AddSpecial({f.a});
    TPhase* s8 = f.AddSpecial({f.a});
    s4->SetNextPhase(s5);
    s5->SetNextPhase(f.p2);
    s6->SetNextPhase(nullptr);
    s7->SetNextPhase(f.s.AllRedPhase());
    s8->SetNextPhase(f.call);
    s4->SetMinTime(17);
    ASSERT_EQ(f.call->Number(), 3);
    ASSERT_EQ(s8->Number(), 8);

    const TWalkedImage w = f.Walk();
    ASSERT_EQ(w.Header.Length, 42);
    ASSERT_EQ(w.Table.size(), 8u);
    const int table = w.Header.Special;
    const std::vector<int> numbers = {1,        2,        3 | 0x40, 4 | 0x80,
                                      5 | 0x80, 6 | 0x80, 7 | 0x80, 8 | 0x80};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(w.Table[i].Number, numbers[i]);
        EXPECT_EQ(w.Table[i].Offset, table + 1 + int(i) * 20);
        EXPECT_EQ(w.Table[i].Zero, 0);
        EXPECT_EQ(w.Table[i].Call2, WalkAbsent);
    }

    // Work phases: the links and masks of their records.
    const TWalkSeq& first = w.Sequence.at(
        size_t(1 + f.s.AllRedPhaseList.First()->StepCount() + 1 + f.s.AllRedPhase()->StepCount()));
    ASSERT_EQ(first.Type, 1);
    const TWalkEntry& e1 = w.Table[0];
    EXPECT_EQ(e1.Next, first.Next);
    EXPECT_EQ(e1.Second, first.Second);
    EXPECT_EQ(e1.Call1, first.Call1);
    EXPECT_EQ(e1.On, first.On);
    EXPECT_EQ(e1.Steady, first.Steady);
    EXPECT_EQ(e1.MinTime, f.p1->MinTime());

    const int allRed = w.Sequence.at(size_t(1 + f.s.AllRedPhaseList.First()->StepCount())).Offset;
    // A call phase leads to the all-red record.
    const TWalkEntry& e3 = w.Table[2];
    EXPECT_EQ(e3.Next, allRed);
    EXPECT_EQ(e3.Second, allRed);
    EXPECT_EQ(e3.Call1, allRed);

    // Special phases: to the successor's entry, record, or the all-red record.
    EXPECT_EQ(w.Table[3].Next, table + 1 + 4 * 20) << "s5's entry";
    EXPECT_EQ(w.Table[3].MinTime, 17);
    int p2Record = -1, callRecord = -1;
    for (const TWalkSeq& r : w.Sequence) {
        if (r.Type == 2)
            p2Record = r.Offset;
        if (r.Type == 3)
            callRecord = r.Offset;
    }
    EXPECT_EQ(w.Table[4].Next, p2Record);
    EXPECT_EQ(w.Table[5].Next, allRed) << "no successor";
    EXPECT_EQ(w.Table[6].Next, allRed) << "the all-red phase";
    EXPECT_EQ(w.Table[7].Next, callRecord);
    for (size_t i = 3; i < 8; ++i) {
        EXPECT_EQ(w.Table[i].Second, w.Table[i].Next);
        EXPECT_EQ(w.Table[i].Call1, w.Table[i].Next) << "call 1 has inner phases";
    }
    // s4 opens both directions: both greens lit.
    EXPECT_EQ(w.Table[3].On, BitOf(f.a, TLampKind::Green) | BitOf(f.b, TLampKind::Green));
    EXPECT_EQ(w.Table[5].On, BitOf(f.a, TLampKind::Red) | BitOf(f.b, TLampKind::Red));
}

TEST(ControllerImageSpecial, WithoutCallPhasesSpecialEntriesHaveNoCallLink) {
    TSpecial f;
    f.AddSpecial({f.a})->SetNextPhase(f.p1);
    const TWalkedImage w = f.Walk();
    ASSERT_EQ(w.Table.size(), 3u);
    EXPECT_EQ(w.Table[2].Call1, WalkNoLink);
    EXPECT_EQ(w.Table[2].Next, w.Sequence.at(5).Offset) << "P1's record";
}

TEST(ControllerImageSpecial, CallTwoEntriesCarryTheCallTwoLink) {
    TSpecial f;
    f.call = f.AddCall(f.s.Call2PhaseList);
    f.AddSpecial({f.a})->SetNextPhase(f.p2);
    const TWalkedImage w = f.Walk();
    ASSERT_TRUE(w.Header.CallTwo);
    ASSERT_EQ(w.Table.size(), 4u);
    for (const TWalkEntry& e : w.Table)
        EXPECT_EQ(f.Build()[size_t(e.Offset)], 22);
    const TWalkEntry* work = EntryOf(w, 2);
    const TWalkSeq* record = nullptr;
    for (const TWalkSeq& r : w.Sequence)
        if (r.Type == 2)
            record = &r;
    ASSERT_TRUE(work && record);
    EXPECT_EQ(work->Call2, record->Call2);
    EXPECT_EQ(EntryOf(w, 3)->Number, 3 | 0x40);
    EXPECT_EQ(EntryOf(w, 3)->Call2, EntryOf(w, 3)->Next);
    EXPECT_EQ(EntryOf(w, 4)->Number, 4 | 0x80);
    EXPECT_EQ(EntryOf(w, 4)->Call2, EntryOf(w, 4)->Next);
    EXPECT_EQ(EntryOf(w, 4)->Call1, WalkNoLink) << "no call-1 phases";
}

TEST(ControllerImageSpecial, EachNumberIsListedOnce) {
    TSpecial f;
    TPhase* shadowed = f.AddSpecial({f.a});
    shadowed->SetNumber(1); // the work phase 1 keeps the number
    TPhase* s = f.AddSpecial({f.b});
    s->SetNextPhase(shadowed);
    const TWalkedImage w = f.Walk();
    ASSERT_EQ(w.Table.size(), 3u);
    EXPECT_EQ(w.Table[0].Number, 1);
    EXPECT_EQ(w.Table[2].Number, s->Number() | 0x80);
    const int allRed = w.Sequence.at(size_t(1 + f.s.AllRedPhaseList.First()->StepCount())).Offset;
    EXPECT_EQ(w.Table[2].Next, allRed) << "a successor without an entry";
    EXPECT_EQ(static_cast<int>(f.Build().size()), ImageSizeOf(f.p, 0, f.options));
}

TEST(ControllerImageSpecial, MissingSpecialPhases) {
    TSpecial f;
    EXPECT_TRUE(SpecialPhasesMissing(f.p));
    f.AddSpecial({});
    EXPECT_FALSE(SpecialPhasesMissing(f.p));
    f.p.SetOptionBit(poSpecPhases, false);
    EXPECT_FALSE(SpecialPhasesMissing(f.p));
    f.s.DispPhaseList.Clear();
    EXPECT_FALSE(SpecialPhasesMissing(f.p));
}
