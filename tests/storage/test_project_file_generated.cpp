// Generated projects through the project file: the reopened project saves to the same bytes
// and builds the same controller images.
#include <gtest/gtest.h>

#include "ImageProjectGen.h"
#include "storage/FlashExport.h"
#include "storage/ProjExp.h"

using namespace sfk;
using namespace sfk::test;

namespace {
std::string ImageOrRefusal(const TProject& p, int c, const TImageOptions& o) {
    try {
        TBytes image = BuildControllerImage(p, c, o);
        return std::string(image.begin(), image.end());
    } catch (const std::exception& e) {
        return std::string("refused: ") + e.what();
    }
}
// The generator also sets what no editor reaches and the file does not hold: the times of a
// tram group's hidden stop direction and the step flags of the all-red sequence. A project
// made in the window has them at their defaults, and has special phases only while their
// option (and with it calculated steps) is on.
void ClearUnstoredState(TProject& p) {
    if (p.PhaseStorage.DispPhaseList.Count() > 0) {
        p.SetOptionBit(poCalcTProm, true);
        p.SetOptionBit(poSpecPhases, true);
    }
    if (!p.HasOption(poCalcTProm))
        p.SetOptionBit(poSpecPhases, false);
    TPhaseStg::TUpdateGuard guard(p.PhaseStorage);
    for (TTrendGroup* g : p.TrendGroupList)
        for (TTrend* t : *g)
            if (!t->IsListed())
                t->RestoreTimes(TTimes{});
    for (TPhase* ph : p.PhaseStorage.AllRedPhaseList)
        for (int j = 0; j < 32; ++j)
            ph->SetStepFlag(j, false);
}
} // namespace

TEST(ProjectFileGenerated, ReopenedProjectsSaveAndBuildTheSame) {
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TImageProjectGen gen(seed);
        TProject original(&gen.Models);
        gen.Fill(original);
        ClearUnstoredState(original);
        TBytes file;
        try {
            file = BuildProjectFile(original);
        } catch (const EProjectFileLimit&) {
            continue; // a project the file cannot hold is refused whole, tested elsewhere
        }
        TProject reopened(&gen.Models);
        ASSERT_EQ(LoadProjectFile(file, reopened), "");
        ASSERT_EQ(BuildProjectFile(reopened), file);
        for (int c = 0; c < original.ControllerList.Count(); ++c)
            EXPECT_EQ(ImageOrRefusal(reopened, c, gen.Options),
                      ImageOrRefusal(original, c, gen.Options))
                << "controller " << c;
        if (HasFailure())
            break;
    }
}
