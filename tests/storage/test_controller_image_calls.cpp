// Controller image: the call (ТВП) areas and their links, with and without QuickCall.
#include <gtest/gtest.h>

#include "ImageFixture.h"

using namespace sfk;
using namespace sfk::test;

namespace {

// The records of the walked image in their order, taken by count.
struct TCursor {
    const TWalkedImage& w;
    size_t at = 0;
    const TWalkSeq& One() { return w.Sequence.at(at++); }
    std::vector<const TWalkSeq*> Many(int n) {
        std::vector<const TWalkSeq*> v;
        for (int i = 0; i < n; ++i)
            v.push_back(&One());
        return v;
    }
};

struct TCallProject : TImageFixture {
    TTrend* a = Add(TTrendKind::Transport);
    TTrend* b = Add(TTrendKind::Transport);
    TPhase* p1 = AddWork({a});
    TPhase* p2 = AddWork({b});

    TPhase* Call(TPhaseList& list) {
        TPhase* ph = AddCall(list);
        TTrend* call = list.CallGroup()->Trend(0);
        if (!call->Output(TLampKind::Yellow))
            call->SetTrendOutput(TLampKind::Yellow,
                                 p.TrendGroupList.FindFreeOutput(TLampKind::Yellow));
        return ph;
    }
};

// The records of one project in layout order.
struct TRecords {
    const TWalkSeq* start;
    std::vector<const TWalkSeq*> startSteps;
    const TWalkSeq* allRed;
    std::vector<const TWalkSeq*> allRedSteps;
    struct TPhaseRecs {
        const TWalkSeq* record;
        std::vector<const TWalkSeq*> steps;
    };
    std::vector<TPhaseRecs> work;
    std::array<std::vector<const TWalkSeq*>, 2> firstSteps;
    std::array<std::vector<TPhaseRecs>, 2> inner;

    TRecords(const TWalkedImage& w, const TProject& p) {
        const TPhaseStg& s = p.PhaseStorage;
        TCursor c{w};
        start = &c.One();
        startSteps = c.Many(s.AllRedPhaseList.First()->StepCount());
        allRed = &c.One();
        if (!p.HasOption(poQuickStart))
            allRedSteps = c.Many(s.AllRedPhase()->StepCount());
        for (const TPhase* ph : s.WorkPhaseList) {
            const TWalkSeq* r = &c.One();
            work.push_back({r, c.Many(ph->StepCount())});
        }
        int k = 0;
        for (const TPhaseList* l : {&s.Call1PhaseList, &s.Call2PhaseList}) {
            if (l->Count() > 2) {
                firstSteps[size_t(k)] = c.Many(l->First()->StepCount());
                for (int i = 1; i + 1 < l->Count(); ++i) {
                    const TWalkSeq* r = &c.One();
                    inner[size_t(k)].push_back({r, c.Many(l->ByIndex(i)->StepCount())});
                }
            }
            ++k;
        }
        EXPECT_EQ(c.at, w.Sequence.size()) << "no record left over";
    }
    int PhaseArea() const { return work.front().record->Offset; }
    int AreaStart(int k) const {
        return firstSteps[size_t(k)].empty() ? inner[size_t(k)].front().record->Offset
                                             : firstSteps[size_t(k)].front()->Offset;
    }
    int Entry(int k) const { return inner[size_t(k)].front().record->Offset; }
};

int OwnNext(const TWalkSeq* r) {
    return r->Offset + r->Length;
}

} // namespace

TEST(ControllerImageCalls, CallTwoListOfThreePhases) {
    TCallProject f;
    TPhase* inner = f.Call(f.s.Call2PhaseList);
    ASSERT_EQ(f.s.Call2PhaseList.Count(), 3);
    const TWalkedImage w = f.Walk();
    const TBytes image = f.Build();
    EXPECT_EQ(image[3], 0x6B);
    EXPECT_TRUE(w.Header.CallTwo);
    EXPECT_EQ(w.D, 21);
    const TRecords r(w, f.p);
    ASSERT_EQ(r.inner[1].size(), 1u);
    EXPECT_EQ(r.inner[1][0].record->Type, inner->Number() | 0x40);
    EXPECT_LT(inner->Number(), 0x40);
    for (const auto& ph : r.work)
        EXPECT_LT(ph.record->Type, 0x40);
    for (const TWalkSeq& rec : w.Sequence) {
        EXPECT_EQ(rec.Length, 21);
        EXPECT_EQ(rec.Call1, WalkNoLink) << rec.Offset;
    }
    EXPECT_EQ(r.start->Call2, WalkNoLink);
    EXPECT_EQ(r.allRed->Call2, WalkNoLink);
    for (const TWalkSeq* st : r.startSteps)
        EXPECT_EQ(st->Call2, WalkNoLink);
    for (const TWalkSeq* st : r.allRedSteps)
        EXPECT_EQ(st->Call2, OwnNext(st));
    EXPECT_EQ(r.work[0].record->Call2, OwnNext(r.work[0].record));
    EXPECT_EQ(r.work[1].record->Call2, r.AreaStart(1)) << "the last work phase enters the call";
    for (const auto& ph : r.work)
        for (const TWalkSeq* st : ph.steps)
            EXPECT_EQ(st->Call2, st->Next);
    ASSERT_FALSE(r.firstSteps[1].empty());
    for (const TWalkSeq* st : r.firstSteps[1]) {
        EXPECT_EQ(st->Next, OwnNext(st));
        EXPECT_EQ(st->Call2, OwnNext(st));
    }
    EXPECT_EQ(r.inner[1][0].record->Call2, r.inner[1][0].record->Next);
    ASSERT_FALSE(r.inner[1][0].steps.empty());
    EXPECT_EQ(r.inner[1][0].steps.back()->Next, r.PhaseArea());
    // Call outputs with two call modes: 1 + the output index, per mode.
    const TControllerOutput* yellow = f.s.Call2PhaseList.CallGroup()->Output(TLampKind::Yellow);
    EXPECT_EQ(w.Header.CallOutputs,
              (std::array<uint8_t, 4>{0, uint8_t(1 + yellow->Index()), 0, 0}));
}

TEST(ControllerImageCalls, CallOneLinksWithoutQuickCall) {
    TCallProject f;
    f.Call(f.s.Call1PhaseList);
    f.Call(f.s.Call1PhaseList);
    const TWalkedImage w = f.Walk();
    EXPECT_FALSE(w.Header.CallTwo);
    const TRecords r(w, f.p);
    EXPECT_EQ(r.start->Call1, WalkNoLink);
    EXPECT_EQ(r.allRed->Call1, WalkNoLink);
    for (const TWalkSeq* st : r.startSteps)
        EXPECT_EQ(st->Call1, WalkNoLink);
    for (const TWalkSeq* st : r.allRedSteps)
        EXPECT_EQ(st->Call1, OwnNext(st));
    EXPECT_EQ(r.work[0].record->Call1, OwnNext(r.work[0].record));
    EXPECT_EQ(r.work[1].record->Call1, r.AreaStart(0));
    for (const TWalkSeq* st : r.firstSteps[0]) {
        EXPECT_EQ(st->Next, OwnNext(st));
        EXPECT_EQ(st->Second, OwnNext(st));
        EXPECT_EQ(st->Call1, OwnNext(st));
    }
    ASSERT_EQ(r.inner[0].size(), 2u);
    for (const auto& ph : r.inner[0]) {
        EXPECT_EQ(ph.record->Type,
                  f.s.Call1PhaseList.ByIndex(1 + int(&ph - &r.inner[0][0]))->Number())
            << "no call flag without call 2";
        EXPECT_EQ(ph.record->Call1, ph.record->Next);
        EXPECT_EQ(ph.record->Second, ph.record->Next);
    }
    // Call outputs with one call mode: the mask bit of the call's yellow output.
    const TControllerOutput* yellow = f.s.Call1PhaseList.CallGroup()->Output(TLampKind::Yellow);
    const uint32_t mask = yellow->Mask();
    EXPECT_EQ(w.Header.CallOutputs,
              (std::array<uint8_t, 4>{uint8_t(mask), uint8_t(mask >> 8), uint8_t(mask >> 16),
                                      uint8_t(mask >> 24)}));
}

TEST(ControllerImageCalls, QuickCallGoesThroughTheAllRedRecord) {
    TCallProject f;
    f.Call(f.s.Call1PhaseList);
    f.Call(f.s.Call1PhaseList);
    f.p.SetOptionBit(poQuickCall, true);
    const TWalkedImage w = f.Walk();
    const TRecords r(w, f.p);
    const int allRed = r.allRed->Offset;
    EXPECT_EQ(r.start->Call1, r.Entry(0));
    EXPECT_EQ(r.allRed->Call1, r.Entry(0));
    for (const TWalkSeq* st : r.startSteps)
        EXPECT_EQ(st->Call1, OwnNext(st));
    for (const auto& ph : r.work) {
        EXPECT_EQ(ph.record->Call1, allRed);
        for (const TWalkSeq* st : ph.steps)
            EXPECT_EQ(st->Call1, st->Next);
    }
    EXPECT_EQ(r.inner[0][0].record->Call1, r.inner[0][0].record->Next);
    EXPECT_EQ(r.inner[0][1].record->Call1, allRed) << "the last call phase";
}

TEST(ControllerImageCalls, QuickCallWithBothModes) {
    TCallProject f;
    f.Call(f.s.Call1PhaseList);
    f.Call(f.s.Call2PhaseList);
    f.p.SetOptionBit(poQuickCall, true);
    const TWalkedImage w = f.Walk();
    const TRecords r(w, f.p);
    EXPECT_EQ(r.start->Call1, r.Entry(0));
    EXPECT_EQ(r.start->Call2, r.Entry(1));
    EXPECT_EQ(r.allRed->Call2, r.Entry(1));
    for (const TWalkSeq* st : r.startSteps)
        EXPECT_EQ(st->Call2, st->Call1);
    for (const auto& ph : r.work) {
        EXPECT_EQ(ph.record->Call1, r.allRed->Offset);
        EXPECT_EQ(ph.record->Call2, r.allRed->Offset);
    }
    // Each call area answers its own call only.
    for (const TWalkSeq* st : r.firstSteps[0])
        EXPECT_EQ(st->Call2, WalkNoLink);
    for (const TWalkSeq* st : r.firstSteps[1])
        EXPECT_EQ(st->Call1, WalkNoLink);
    EXPECT_EQ(r.inner[0][0].record->Call1, r.allRed->Offset);
    EXPECT_EQ(r.inner[0][0].record->Call2, WalkNoLink);
    EXPECT_EQ(r.inner[1][0].record->Call2, r.allRed->Offset);
    EXPECT_EQ(r.inner[1][0].record->Call1, WalkNoLink);
    EXPECT_EQ(r.inner[0][0].record->Type & 0x40, 0x40);
}

TEST(ControllerImageCalls, LastCallPhaseWithoutStepsReturnsToTheFirstWorkPhase) {
    TCallProject f;
    // The call phase keeps a open and the call device has no times: nothing changes towards
    // the copy of P1 that ends the list.
    TPhase* inner = f.Call(f.s.Call1PhaseList);
    inner->SetTrendOpen(f.a, true);
    ASSERT_EQ(inner->StepCount(), 0);
    const TWalkedImage w = f.Walk();
    const TRecords r(w, f.p);
    EXPECT_EQ(r.inner[0][0].record->Next, r.PhaseArea());
    EXPECT_EQ(r.inner[0][0].record->Second, r.PhaseArea());
}

TEST(ControllerImageCalls, CallPhaseRecordsHoldNoExtraCycleTime) {
    TCallProject f;
    TPhase* inner = f.Call(f.s.Call1PhaseList);
    f.p.CycleList.AddCycle();
    inner->SetCycleTime(0, 40);
    f.p1->SetCycleTime(0, 41);
    const TWalkedImage w = f.Walk();
    const TRecords r(w, f.p);
    EXPECT_EQ(r.inner[0][0].record->Cycles, (std::vector<uint8_t>{0}));
    EXPECT_EQ(r.work[0].record->Cycles, (std::vector<uint8_t>{40}));
}
