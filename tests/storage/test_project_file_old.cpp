// Older revisions of the controller project file: shorter headers, format versions 3 and 4,
// and the output translation of projects from old configurators.
#include <gtest/gtest.h>

#include "ProjectFileBytes.h"
#include "ProjectFixtures.h"
#include "storage/FileErrors.h"

using namespace sfk;
using namespace sfk::test;
using namespace sfk::projfile;

namespace {

// Outputs of the small project's two transport groups: controller 0, outputs 0..5.
std::vector<int> OutputIndexes(const TProject& p) {
    // Collects the red, yellow and green output indexes of each group in list order, with -1 for a
    // lamp that has no output.
    std::vector<int> out;
    for (const TTrendGroup* g : p.TrendGroupList)
        for (TLampKind lamp : {TLampKind::Red, TLampKind::Yellow, TLampKind::Green})
            out.push_back(g->Output(lamp) ? g->Output(lamp)->Index() : -1);
    return out;
}

// Builds the small project's file and rewrites its header length, so that the reader takes it for
// that older revision.
TBytes SmallFile(uint32_t headerLength) {
    TProject p(&FixtureModels());
    BuildSmallProject(p);
    return WithHeaderLength(BuildProjectFile(p), headerLength);
}

} // namespace

TEST(ProjectFileOld, Header108AsksAndTranslatesOutputsOnYes) {
    const TBytes file = SmallFile(108);
    std::string asked;
    TLoadOptions yes;
    // The callback gets the project name, and its return value is the answer; asked keeps the name
    // so the test can check it.
    yes.AskFixOutputs = [&asked](const std::string& name) {
        asked = name;
        return true;
    };
    TProject p(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(file, p, yes), "");
    EXPECT_EQ(asked, "Новый перекресток");
    // Model 0: old numbers 0..5 are today's 0, 3, 6, 9, 12, 14.
    EXPECT_EQ(OutputIndexes(p), (std::vector<int>{0, 3, 6, 9, 12, 14}));

    // The same project object is reloaded each time; answering No keeps the stored numbers 0..5 as
    // they are.
    ASSERT_EQ(LoadProjectFile(file, p, Answer(false)), "");
    EXPECT_EQ(OutputIndexes(p), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Without a way to ask, the answer is No.
    ASSERT_EQ(LoadProjectFile(file, p), "");
    EXPECT_EQ(OutputIndexes(p), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ProjectFileOld, NoAskAboutFixTranslatesWithoutAsking) {
    TLoadOptions o;
    o.NoAskAboutFix = true;
    // Any call of this callback fails the test, so the loads below prove that no question is
    // asked.
    o.AskFixOutputs = [](const std::string&) -> bool {
        ADD_FAILURE() << "asked";
        return false;
    };
    TProject p(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(SmallFile(108), p, o), "");
    EXPECT_EQ(OutputIndexes(p), (std::vector<int>{0, 3, 6, 9, 12, 14}));
    // A present-day file is never translated nor asked about.
    ASSERT_EQ(LoadProjectFile(SmallFile(137), p, o), "");
    EXPECT_EQ(OutputIndexes(p), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Models without a translation row, and rows without the old output, leave the lamp empty.
TEST(ProjectFileOld, UntranslatableOutputsLeaveTheLampEmpty) {
    // Two models, IDs 6 and 12, are built here; a file with header 108 makes the reader try to
    // translate their outputs.
    TModelList models;
    models.Add(MakeControllerModel(6, 32, 2, "Шесть"));
    models.Add(MakeControllerModel(12, 16, 1, "Двенадцать"));
    for (uint32_t id : {6u, 12u}) {
        SCOPED_TRACE(id);
        TProject p(&models);
        p.NewProject();
        p.ControllerList.AddByID(id, 1);
        p.TrendGroupList.Add(TTrendKind::Transport);
        const TBytes file = WithHeaderLength(BuildProjectFile(p), 108);
        TProject loaded(&models);
        ASSERT_EQ(LoadProjectFile(file, loaded, Answer(true)), "");
        // Yes finds no translated output for any of the three lamps, while No keeps the stored 0,
        // 1, 2.
        EXPECT_EQ(OutputIndexes(loaded), (std::vector<int>{-1, -1, -1}));
        ASSERT_EQ(LoadProjectFile(file, loaded, Answer(false)), "");
        EXPECT_EQ(OutputIndexes(loaded), (std::vector<int>{0, 1, 2}));
    }
}

TEST(ProjectFileOld, Header100KeepsTheNewProjectsOptions) {
    TLoadOptions o = Answer(false);
    // A header of 100 carries no options, so the load takes the all-red time from the load
    // options, 7, and gives the all-red phase that minimum time.
    o.NewProjectAllRedTime = 7;
    TProject p(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(WithHeaderLength(FullProjectFile(), 100), p, o), "");
    EXPECT_EQ(p.ProjectOptions, 0);
    EXPECT_EQ(p.AllRedTime, 7);
    EXPECT_EQ(p.PhaseStorage.AllRedPhase()->MinTime(), 7);
    EXPECT_EQ(p.PhaseStorage.DispPhaseList.Count(), 0);
    // The scheme is there from header length 98 on.
    EXPECT_EQ(p.Scheme.ObjectCount(), 4);
}

// Which parts each header length brings.
TEST(ProjectFileOld, HeaderLengthDecidesTheSections) {
    // Each flag says whether a header of that length brings the part: options from 101, special
    // phases from 109, the second call list from 121, calculated times from 125, work-phase step
    // flags from 129 and call-phase step flags from 137; 500 reads like 137.
    struct Case {
        uint32_t length;
        bool options, special, call2, calcTimes, workFlags, callFlags;
    };
    const Case cases[] = {
        {100, false, false, false, false, false, false},
        {101, true, false, false, false, false, false},
        {108, true, false, false, false, false, false},
        {109, true, true, false, false, false, false},
        {120, true, true, false, false, false, false},
        {121, true, true, true, false, false, false},
        {125, true, true, true, true, false, false},
        {129, true, true, true, true, true, false},
        {136, true, true, true, true, true, false},
        {137, true, true, true, true, true, true},
        {500, true, true, true, true, true, true},
    };
    TProject full(&FixtureModels());
    BuildFullProject(full);
    const TBytes file = BuildProjectFile(full);
    const TPhaseStg& fs = full.PhaseStorage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TProject p(&FixtureModels());
        ASSERT_EQ(LoadProjectFile(WithHeaderLength(file, c.length), p, Answer(false)), "");
        const TPhaseStg& s = p.PhaseStorage;
        EXPECT_EQ(p.HasOption(poSeasonTimeOff), c.options);
        EXPECT_EQ(s.DispPhaseList.Count(), c.special ? 3 : 0);
        // Without its section the second call list keeps 2 phases instead of 3, and the first call
        // list does not report CallUsed.
        EXPECT_EQ(s.Call2PhaseList.Count(), c.call2 ? 3 : 2);
        EXPECT_EQ(s.Call1PhaseList.CallUsed(), c.call2);
        // Special phases shift the numbering: the second work phase is number 3 with them and 2
        // without.
        EXPECT_EQ(s.WorkPhaseList.ByIndex(1)->Number(), c.special ? 3 : 2);
        EXPECT_EQ(p.TrendGroupList.ListedByIndex(0)->CalcTime(TSignalState::GreenBlink),
                  c.calcTimes ? 4 : 0);
        EXPECT_EQ(s.WorkPhaseList.First()->StepFlags(),
                  c.workFlags ? fs.WorkPhaseList.First()->StepFlags() : 0u);
        EXPECT_EQ(s.Call1PhaseList.ByIndex(1)->StepFlags(),
                  c.callFlags ? fs.Call1PhaseList.ByIndex(1)->StepFlags() : 0u);
        // Only full headers save back to the same bytes, since shorter ones drop parts.
        if (c.length >= 137) {
            EXPECT_EQ(BuildProjectFile(p), file);
        }
    }
    // The full project's flags must be nonzero, or the rows that expect 0 could not tell the cases
    // apart.
    ASSERT_NE(fs.WorkPhaseList.First()->StepFlags(), 0u);
    ASSERT_NE(fs.Call1PhaseList.ByIndex(1)->StepFlags(), 0u);
}

TEST(ProjectFileOld, Versions3And4HaveNoSuccessors) {
    TProject full(&FixtureModels());
    BuildFullProject(full);
    const TBytes file = BuildProjectFile(full);
    for (uint8_t version : {3, 4}) {
        SCOPED_TRACE(int(version));
        TProject p(&FixtureModels());
        // WithoutSuccessors rewrites the file as version 3 or 4; every special phase then goes on
        // to the all-red phase, while its minimum time and directions come through as saved.
        ASSERT_EQ(LoadProjectFile(WithoutSuccessors(file, version), p), "");
        const TPhaseList& special = p.PhaseStorage.DispPhaseList;
        ASSERT_EQ(special.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(special.ByIndex(i)->NextPhase(), p.PhaseStorage.AllRedPhase());
            EXPECT_EQ(special.ByIndex(i)->MinTime(),
                      full.PhaseStorage.DispPhaseList.ByIndex(i)->MinTime());
            EXPECT_EQ(special.ByIndex(i)->Trends(),
                      full.PhaseStorage.DispPhaseList.ByIndex(i)->Trends());
        }
        EXPECT_EQ(special.ByIndex(1)->Number(), 21);
    }
}

TEST(ProjectFileOld, SpecialPhasesSwitchTheirOptionsOn) {
    TProject full(&FixtureModels());
    BuildFullProject(full);
    // Although it is saved with both options off, a project with special phases loads with both
    // turned on.
    full.SetOptionBit(poCalcTProm, false);
    full.SetOptionBit(poSpecPhases, false);
    TProject p(&FixtureModels());
    ASSERT_EQ(LoadProjectFile(BuildProjectFile(full), p), "");
    EXPECT_TRUE(p.HasOption(poCalcTProm));
    EXPECT_TRUE(p.HasOption(poSpecPhases));

    // Without special phases and without calculated steps the option is dropped.
    TProject small(&FixtureModels());
    BuildSmallProject(small);
    // p is reloaded here, so the options it took from the full project's file do not carry over.
    small.SetOptionBit(poSpecPhases, true);
    ASSERT_EQ(LoadProjectFile(BuildProjectFile(small), p), "");
    EXPECT_FALSE(p.HasOption(poSpecPhases));
}

TEST(ProjectFileOld, UnsupportedVersionsAndSignatures) {
    TBytes body = Body(FullProjectFile());
    for (uint8_t version : {0, 2, 6, 255}) {
        // Only the version byte changes and the CRC is recomputed, so the version check is the one
        // that fails.
        body[fVersion] = version;
        TProject p(&FixtureModels());
        EXPECT_EQ(LoadProjectFile(WithCrc(body), p), UnsupportedVersionText(version));
    }
    // Version 5 is put back so that the changed signature byte is the only fault;
    // HasProjectFileSignature refuses the body as well.
    body[fVersion] = 5;
    body[5] = 'X';
    TProject p(&FixtureModels());
    EXPECT_EQ(LoadProjectFile(WithCrc(body), p), BadSignatureText);
    EXPECT_FALSE(HasProjectFileSignature(body));
}
