#pragma once
// A small controller project for the image tests, built through the model operations.
#include <gtest/gtest.h>

#include <memory>

#include "ImageProjectGen.h"
#include "ImageWalker.h"
#include "model/Project.h"
#include "storage/FlashExport.h"

namespace sfk::test {

using S = TSignalState;

struct TImageFixture {
    // 16 outputs in heads of red (red control), yellow, green (green control); mask bits in
    // the boards' colour-grouped order, so an output's bit differs from its index.
    std::unique_ptr<TSFKModel> model = MakeImageModel(16, true, 2, 2, 3, 300);
    std::unique_ptr<TSFKModel> model2 = MakeImageModel(32, false, 2, 2, 5, 301);
    TProject p;
    TPhaseStg& s = p.PhaseStorage;
    TImageOptions options;
    bool firstUsed = false;

    TImageFixture() {
        p.NewProject();
        p.ControllerList.Add(*model);
    }

    // A direction with blinking green 6, yellow 3, red-yellow 2 (steps {2, 3, 6} between two
    // phases that swap it with another such direction).
    TTrend* Add(TTrendKind kind, bool withTimes = true) {
        TTrend* t = p.TrendGroupList.Add(kind)->Trend(0);
        if (withTimes) {
            t->SetTime(S::GreenBlink, 6);
            t->SetTime(S::Yellow, 3);
            t->SetTime(S::RedYellow, 2);
        }
        return t;
    }
    TPhase* Work(int i) const { return s.WorkPhaseList.ByIndex(i); }
    // The first call fills the project's first work phase, later ones append.
    TPhase* AddWork(std::initializer_list<TTrend*> open) {
        TPhase* ph = firstUsed ? s.WorkPhaseList.Append(false) : Work(0);
        firstUsed = true;
        for (TTrend* t : open)
            ph->SetTrendOpen(t, true);
        return ph;
    }
    // An inner phase of the call list with the call direction open; the list comes into use.
    TPhase* AddCall(TPhaseList& list) {
        TPhase* ph = list.Insert(list.Count() - 1, false);
        list.SetCallUsed(true);
        ph->SetTrendOpen(list.CallGroup()->Trend(0), true);
        return ph;
    }

    TBytes Build(int controller = 0) const { return BuildControllerImage(p, controller, options); }
    // Builds and walks the image; a walker error fails the test.
    TWalkedImage Walk(int controller = 0) const {
        const TBytes image = Build(controller);
        EXPECT_EQ(static_cast<int>(image.size()), ImageSizeOf(p, controller, options));
        TWalkedImage w = WalkImage(image, p.DayPlanList.Count());
        EXPECT_TRUE(w.Errors.empty()) << w.ErrorText();
        return w;
    }
};

// The mask bit of a controller output.
inline uint32_t BitOf(const TTrend* t, TLampKind lamp) {
    const TControllerOutput* o = t->Output(lamp);
    return o ? o->Mask() : 0;
}

} // namespace sfk::test
