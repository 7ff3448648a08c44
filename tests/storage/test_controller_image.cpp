// Controller image: layout, sequence records and their links.
#include <gtest/gtest.h>

#include "ImageFixture.h"

using namespace sfk;
using namespace sfk::test;

namespace {

// Two transport directions swapping in two work phases: the transitions P1 -> P2 and P2 -> P1
// have steps {2, 3, 6}; into the all-red state {3, 6}; out of it {2}.
struct TwoPhases : TImageFixture {
    TTrend* a = Add(TTrendKind::Transport);
    TTrend* b = Add(TTrendKind::Transport);
    TPhase* p1 = AddWork({a});
    TPhase* p2 = AddWork({b});
};

std::vector<int> Offsets(const TWalkedImage& w) {
    std::vector<int> v;
    for (const TWalkSeq& r : w.Sequence)
        v.push_back(r.Offset);
    return v;
}

} // namespace

TEST(ControllerImage, WithoutCallPhasesEveryCallLinkIsMissing) {
    TwoPhases f;
    f.p.SetOptionBit(poQuickCall, true); // no call phases: treated as clear
    const TWalkedImage w = f.Walk();
    EXPECT_EQ(w.Header.Length, 38);
    EXPECT_FALSE(w.Header.CallTwo);
    EXPECT_EQ(w.D, 19);
    // Header, start record and its 2 steps, all-red record and its step, P1 and P2 with three
    // steps each, then one day, one week and one year plan entry.
    EXPECT_EQ(Offsets(w),
              (std::vector<int>{38, 57, 76, 95, 114, 133, 152, 171, 190, 209, 228, 247, 266}));
    EXPECT_EQ(w.Header.Total, 306);
    EXPECT_EQ(w.Header.YearPlan, 297);
    ASSERT_EQ(w.Days.size(), 1u);
    EXPECT_EQ(w.Days[0].Offset, 285);
    for (const TWalkSeq& r : w.Sequence) {
        EXPECT_EQ(r.Length, 19) << r.Offset;
        EXPECT_EQ(r.Call1, WalkNoLink) << r.Offset;
        EXPECT_EQ(r.Call2, WalkAbsent) << r.Offset;
    }
    EXPECT_EQ(w.Header.CallOutputs, (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST(ControllerImage, SequenceRecordsOfTwoPhases) {
    TwoPhases f;
    f.options.YBTime = 9;
    const TWalkedImage w = f.Walk();
    const TWalkSeq* start = w.SeqAt(38);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->Type, ImageStartType);
    EXPECT_EQ(start->Duration, 9);
    EXPECT_EQ(start->Next, 95) << "the all-red record";
    EXPECT_EQ(start->Second, 38) << "itself";

    // Start steps: the way from the last work phase into the all-red state.
    EXPECT_EQ(w.SeqAt(57)->Type, ImageStepType);
    EXPECT_EQ(w.SeqAt(57)->Duration, 3);
    EXPECT_EQ(w.SeqAt(57)->Next, 76);
    EXPECT_EQ(w.SeqAt(57)->Second, 76);
    EXPECT_EQ(w.SeqAt(76)->Duration, 3);
    EXPECT_EQ(w.SeqAt(76)->Next, 95);

    const TWalkSeq* allRed = w.SeqAt(95);
    EXPECT_EQ(allRed->Type, ImageStepType);
    EXPECT_EQ(allRed->Duration, DefaultAllRedTime);
    EXPECT_EQ(allRed->Next, 114);
    EXPECT_EQ(allRed->Second, 38) << "the start record";
    EXPECT_EQ(w.SeqAt(114)->Duration, 2);
    EXPECT_EQ(w.SeqAt(114)->Next, 133);

    const TWalkSeq* r1 = w.SeqAt(133);
    EXPECT_EQ(r1->Type, f.p1->Number());
    EXPECT_EQ(r1->Duration, f.p1->MinTime());
    EXPECT_EQ(r1->Next, 152);
    EXPECT_EQ(r1->Second, 152);
    const int durations[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k) {
        const TWalkSeq* st = w.SeqAt(152 + 19 * k);
        EXPECT_EQ(st->Duration, durations[k]);
        EXPECT_EQ(st->Next, 171 + 19 * k);
        EXPECT_EQ(st->Second, st->Next);
    }
    const TWalkSeq* r2 = w.SeqAt(209);
    EXPECT_EQ(r2->Type, f.p2->Number());
    EXPECT_EQ(r2->Next, 228);
    EXPECT_EQ(r2->Second, 57) << "the last work phase: header field 11";
    EXPECT_EQ(w.SeqAt(266)->Next, 133) << "the last step goes back to the first phase";
    EXPECT_EQ(w.SeqAt(266)->Second, 133);
    EXPECT_EQ(w.Header.Phases, 2);
}

TEST(ControllerImage, LastWorkPhaseWithoutStepsLinksToTheFirstPhaseRecord) {
    TImageFixture f;
    TTrend* a = f.Add(TTrendKind::Transport, false); // all times 0: no steps anywhere
    TTrend* b = f.Add(TTrendKind::Transport, false);
    f.AddWork({a});
    f.AddWork({b});
    const TWalkedImage w = f.Walk();
    // Header, start record, all-red record, P1, P2.
    ASSERT_EQ(Offsets(w), (std::vector<int>{38, 57, 76, 95}));
    EXPECT_EQ(w.SeqAt(76)->Next, 95) << "P1 goes on to P2";
    EXPECT_EQ(w.SeqAt(76)->Second, 95);
    EXPECT_EQ(w.SeqAt(95)->Next, 76) << "P2 goes back to P1";
    EXPECT_EQ(w.SeqAt(95)->Second, 57);
    EXPECT_EQ(w.Header.FirstStartStep, 57) << "no start steps: the all-red record";
}

TEST(ControllerImage, SingleWorkPhaseLinksToItself) {
    TImageFixture f;
    f.AddWork({f.Add(TTrendKind::Transport)});
    const TWalkedImage w = f.Walk();
    const TWalkSeq* phase = &w.Sequence.back();
    EXPECT_EQ(phase->Type, f.Work(0)->Number());
    EXPECT_EQ(phase->Next, phase->Offset);
    EXPECT_EQ(phase->Second, w.Header.FirstStartStep);
}

TEST(ControllerImage, QuickStartLeavesOutTheAllRedSteps) {
    TwoPhases f;
    f.p.SetOptionBit(poQuickStart, true);
    const TWalkedImage w = f.Walk();
    EXPECT_EQ(w.SeqAt(95)->Next, 114) << "the all-red record goes straight to P1";
    EXPECT_EQ(w.SeqAt(114)->Type, f.p1->Number());
    EXPECT_EQ(w.Header.Total, 306 - 19);
}

TEST(ControllerImage, CycleBytesHoldTheExtraTimeOverMinTime) {
    TwoPhases f;
    f.p.CycleList.AddCycle();
    f.p.CycleList.AddCycle();
    f.p1->SetMinTime(7);
    f.p1->SetCycleTime(0, 7);
    f.p1->SetCycleTime(1, 30);
    f.p2->SetCycleTime(1, 12);
    const TWalkedImage w = f.Walk();
    const TWalkSeq* r1 = w.SeqAt(133);
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->Length, 21);
    EXPECT_EQ(r1->Duration, 7);
    EXPECT_EQ(r1->Cycles, (std::vector<uint8_t>{0, 23}));
    EXPECT_EQ(r1->Next, 154);
    const TWalkSeq* r2 = w.SeqAt(154 + 3 * 19);
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->Cycles, (std::vector<uint8_t>{0, 11}));
}

TEST(ControllerImage, CertifiedStepsAreMarkedSkippable) {
    TwoPhases f;
    f.p1->SetStepFlag(0, true); // the main step's mark is not an intermediate step
    f.p1->SetStepFlag(1, true);
    f.p1->SetStepFlag(3, true);
    f.p2->SetStepFlag(2, true);
    const auto types = [&](bool certified) {
        f.options.Certified = certified;
        const TWalkedImage w = f.Walk();
        std::vector<int> v;
        for (int k = 0; k < 3; ++k)
            v.push_back(w.SeqAt(152 + 19 * k)->Type);
        for (int k = 0; k < 3; ++k)
            v.push_back(w.SeqAt(228 + 19 * k)->Type);
        v.push_back(w.SeqAt(133)->Type);
        return v;
    };
    const int n = f.p1->Number();
    EXPECT_EQ(types(true), (std::vector<int>{0x8D, 0x0D, 0x8D, 0x0D, 0x8D, 0x0D, n}));
    EXPECT_EQ(types(false), (std::vector<int>{0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, n}));
}

TEST(ControllerImage, StartRecordDurationIsYBTimeWithinAByte) {
    TwoPhases f;
    for (auto [given, stored] : {std::pair{1, 1}, {255, 255}, {0, 1}, {300, 255}}) {
        f.options.YBTime = given;
        EXPECT_EQ(f.Walk().SeqAt(38)->Duration, stored) << given;
    }
}

TEST(ControllerImage, ThirteenPhasesCountSixteen) {
    TImageFixture f;
    TTrend* a = f.Add(TTrendKind::Transport);
    for (int i = 0; i < 13; ++i)
        f.AddWork({a});
    EXPECT_EQ(f.Walk().Header.Phases, 16);
    f.s.WorkPhaseList.Delete(f.Work(12));
    EXPECT_EQ(f.Walk().Header.Phases, 12);
}

TEST(ControllerImage, ImageChecksumAndRecordChecksums) {
    TwoPhases f;
    const TBytes image = f.Build();
    unsigned sum = 0;
    for (size_t i = 0; i + 2 < image.size(); ++i)
        sum += image[i];
    EXPECT_EQ(image[image.size() - 2] | (image[image.size() - 1] << 8), int(sum & 0xFFFF));
    EXPECT_EQ(WordSum(std::span(image).first(36)), image[36] | (image[37] << 8));
    // One wrong byte anywhere is found.
    for (size_t at : {size_t(3), size_t(60), image.size() - 10}) {
        TBytes bad = image;
        bad[at] ^= 0x01;
        EXPECT_FALSE(WalkImage(bad, 1).Errors.empty()) << at;
    }
}
