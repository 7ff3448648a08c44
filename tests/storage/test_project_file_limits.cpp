// Counts the controller project file keeps in one byte, and the codes of the built-in cycles.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProjectFileBytes.h"
#include "ProjectFixtures.h"
#include "storage/FileSave.h"

using namespace sfk;
using namespace sfk::test;
using namespace sfk::projfile;

namespace {

// Returns the text of the EProjectFileLimit that BuildProjectFile throws, or an empty string when
// the whole file builds; the built bytes are dropped, and any other exception leaves the test.
std::string LimitMessage(const TProject& p) {
    try {
        BuildProjectFile(p);
    } catch (const EProjectFileLimit& e) {
        return e.what();
    }
    return "";
}

} // namespace

// Each block starts from a new project and pushes one count past 255; the number in the message is
// the count the save found, so it includes what the new project already holds.
TEST(ProjectFileLimits, CountsAboveOneByteStopTheSave) {
    {
        TProject p(&FixtureModels());
        p.NewProject();
        for (int i = 0; i < 256; ++i)
            p.CycleList.AddCycle();
        EXPECT_EQ(LimitMessage(p), "Проект не может быть сохранён: циклов — 256, допустимо не "
                                   "более 255.");
    }
    {
        TProject p(&FixtureModels());
        p.NewProject();
        // The 299 appended entries and the one the new project already has make the 300 of the
        // message.
        for (int i = 1; i < 300; ++i)
            p.YearPlan.AppendEntry(YearFirstDate + i, p.WeekPlanList.WeekPlanByIndex(0));
        EXPECT_EQ(LimitMessage(p), "Проект не может быть сохранён: пунктов годового плана — "
                                   "300, допустимо не более 255.");
    }
    {
        TProject p(&FixtureModels());
        p.NewProject();
        for (int i = 0; i < 256; ++i)
            p.TrendGroupList.Add(TTrendKind::Transport);
        EXPECT_EQ(LimitMessage(p), "Проект не может быть сохранён: групп направлений — 256, "
                                   "допустимо не более 255.");
    }
    {
        TProject p(&FixtureModels());
        p.NewProject();
        // The 256 appended entries at time 0, plus the new day plan's own entry, give the 257 of
        // the message.
        for (int i = 0; i < 256; ++i)
            p.DayPlanList.DayPlanByIndex(0)->AppendEntry(0, p.CycleList.LightsOffCycle(), true);
        EXPECT_EQ(LimitMessage(p), "Проект не может быть сохранён: пунктов в суточном плане "
                                   "«Новый суточный план» — 257, допустимо не более 255.");
    }
    {
        // 86 tram groups list 258 directions; one phase opens them all.
        TProject p(&FixtureModels());
        p.NewProject();
        for (int i = 0; i < 86; ++i)
            p.TrendGroupList.Add(TTrendKind::TramLeft);
        TPhase* ph = p.PhaseStorage.WorkPhaseList.First();
        // Opening every listed direction makes the phase's count equal to ListedCount, 86 × 3 =
        // 258.
        for (int i = 0; i < p.TrendGroupList.ListedCount(); ++i)
            ph->SetTrendOpen(p.TrendGroupList.ListedByIndex(i), true);
        EXPECT_EQ(LimitMessage(p), "Проект не может быть сохранён: открытых направлений в фазе "
                                   "Ф1 — 258, допустимо не более 255.");
    }
}

// After the refused save the old bytes stay, and the folder still holds just one file, p.sfk, so
// no second file is left beside it.
TEST(ProjectFileLimits, ARefusedSaveLeavesTheOldFile) {
    const auto dir = std::filesystem::temp_directory_path() / "sfk-project-limits-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "p.sfk").string();
    TProject p(&FixtureModels());
    BuildSmallProject(p);
    SaveProjectFile(path, p);
    const TBytes before = ReadWholeFile(path);
    for (int i = 0; i < 256; ++i)
        p.CycleList.AddCycle();
    EXPECT_THROW(SaveProjectFile(path, p), EProjectFileLimit);
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(dir);
}

// No editor changes links, so only a file or a tool could hold more than 255 pairs: the file
// keeps the first 255.
TEST(ProjectFileLimits, LinksAreCutTo255) {
    TProject p(&FixtureModels());
    p.NewProject();
    for (int i = 0; i < 30; ++i)
        p.TrendGroupList.Add(TTrendKind::Transport);
    // Linking every pair a < b of 30 directions makes 30 × 29 / 2 = 435 pairs, well past the 255
    // that the count byte of the links section can hold.
    for (int a = 0; a < 30; ++a)
        for (int b = a + 1; b < 30; ++b)
            LinkTrends(*Listed(p, a), *Listed(p, b), true);
    const TBytes file = BuildProjectFile(p);
    EXPECT_EQ(Section(file, fLinks).U8(), 255);
    TProject loaded(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(file, loaded), "");
    // Directions 0..9 bring 245 pairs, so the 255th is 10-20.
    EXPECT_TRUE(IsLinked(*Listed(loaded, 10), *Listed(loaded, 20)));
    // Pair 10-21 would be the 256th, the first one dropped.
    EXPECT_FALSE(IsLinked(*Listed(loaded, 10), *Listed(loaded, 21)));
    EXPECT_TRUE(IsLinked(*Listed(loaded, 9), *Listed(loaded, 29)));
}

// The built-in cycles have codes FEh and FFh: with 255 cycles a day plan may still select the
// first 254, and a file that holds 255 cycles reads and saves back unchanged.
TEST(ProjectFileLimits, CycleCodesNeverMeetTheBuiltInCycles) {
    TProject p(&FixtureModels());
    BuildSmallProject(p);
    for (int i = 0; i < 255; ++i)
        p.CycleList.AddCycle();
    TDayPlan* plan = p.DayPlanList.DayPlanByIndex(0);
    // Entry 1 selects the cycle at index 253, code FDh, the highest a day plan may select; entry 2
    // selects the built-in yellow-flash cycle.
    plan->InsertEntryAfter(0)->SetEntryCycle(p.CycleList.CycleByIndex(253));
    plan->InsertEntryAfter(1)->SetEntryCycle(p.CycleList.YellowFlashCycle());
    const TBytes file = BuildProjectFile(p);
    ByteReader r = Section(file, fDayPlans);
    // Skipping past the first entry's 8-byte time reaches its one-byte cycle code; each further
    // Skip(8) passes the next entry's time, since an entry is a time followed by a code.
    r.Skip(1 + 41 + 1 + 8);
    EXPECT_EQ(r.U8(), LightsOffCode);
    r.Skip(8);
    EXPECT_EQ(r.U8(), 0xFD);
    r.Skip(8);
    EXPECT_EQ(r.U8(), YellowFlashCode);

    TProject loaded(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(file, loaded), "");
    EXPECT_EQ(loaded.CycleList.Count(), 255);
    EXPECT_EQ(loaded.DayPlanList.DayPlanByIndex(0)->Entry(1)->Cycle(),
              loaded.CycleList.CycleByIndex(253));
    EXPECT_EQ(BuildProjectFile(loaded), file);

    // Index 254 would take code FEh, a built-in code, so the save stops; the message counts cycles
    // from 1, giving № 255 against at most № 254.
    plan->Entry(1)->SetEntryCycle(p.CycleList.CycleByIndex(254));
    EXPECT_EQ(LimitMessage(p), "Проект не может быть сохранён: суточный план «Новый суточный "
                               "план» выбирает цикл № 255, допустимо не более № 254.");
}

// A code past the cycle list selects no cycle; such an entry saves with a code past the list
// again while there is one.
TEST(ProjectFileLimits, EntryWithoutCycle) {
    TProject p(&FixtureModels());
    BuildSmallProject(p);
    p.CycleList.AddCycle();
    p.DayPlanList.DayPlanByIndex(0)->Entry(0)->SetEntryCycle(p.CycleList.CycleByIndex(0));
    TBytes body = Body(BuildProjectFile(p));
    // The offset comes from the header and serves both the body and the built file, which works
    // because the two CRC bytes come after the body.
    const size_t code = Get32(body, fDayPlans) + 1 + 41 + 1 + 8;
    ASSERT_EQ(body[code], 0);
    // Code 7 lies past the one-cycle list, so the entry loads with no cycle.
    body[code] = 7;
    TProject loaded(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(WithCrc(body), loaded), "");
    EXPECT_EQ(loaded.DayPlanList.DayPlanByIndex(0)->Entry(0)->Cycle(), nullptr);
    const TBytes saved = BuildProjectFile(loaded);
    EXPECT_EQ(saved[code], NoCycleCode);
    ExpectConsistent(loaded);

    // With 1 + 253 = 254 cycles, codes 0 to FDh all name cycles and FEh is built in, so no code is
    // left for the entry without a cycle.
    for (int i = 0; i < 253; ++i)
        loaded.CycleList.AddCycle();
    EXPECT_NE(LimitMessage(loaded).find("пункт без цикла"), std::string::npos);
}

// A header length of FFFFFFFFh is read as the longest known header, and the loaded project saves
// back to exactly the original bytes.
TEST(ProjectFileLimits, HeaderLongerThanItsFieldsReadsLikeTheLongest) {
    TProject p(&FixtureModels());
    BuildFullProject(p);
    const TBytes file = BuildProjectFile(p);
    TProject loaded(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(WithHeaderLength(file, 0xFFFFFFFFu), loaded), "");
    EXPECT_EQ(BuildProjectFile(loaded), file);
}
