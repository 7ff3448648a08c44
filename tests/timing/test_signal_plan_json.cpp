// The signal plans in the JSON export's computed part are the plans the diagram draws.
#include <gtest/gtest.h>

#include "TimingFixtures.h"
#include "bench/BenchProject.h"
#include "storage/JsonCursor.h"
#include "storage/JsonNames.h"
#include "timing/SignalPlan.h"

using namespace sfk;

namespace {

TJson ExpectedPlan(const TSignalPlan& plan) {
    TJson phases = TJson::array();
    for (const TPhaseSpan& s : plan.Phases)
        phases.push_back({{"number", s.Number},
                          {"start", s.Start},
                          {"mainLength", s.MainLength},
                          {"transitionLength", s.TransitionLength}});
    TJson directions = TJson::object();
    for (const TDirectionRow& row : plan.Rows) {
        TJson intervals = TJson::array();
        for (const TInterval& i : row.Intervals)
            intervals.push_back({i.Start, i.Length, jsonnames::States[StateIndex(i.State)]});
        directions[row.Caption] = intervals;
    }
    return {{"length", plan.Length}, {"phases", phases}, {"directions", directions}};
}

TJson ExportedPlans(const char* file) {
    TProject project;
    test::LoadExample(project, file);
    return ParseJson(ExportProjectJson(project))["computed"]["signalPlans"];
}

} // namespace

TEST(SignalPlanJson, EveryCycleAndTheMinimumAreTheBuiltPlans) {
    for (const char* file : {"t-junction.json", "four-arm.json"}) {
        SCOPED_TRACE(file);
        TProject project;
        test::LoadExample(project, file);
        const TJson plans = ParseJson(ExportProjectJson(project))["computed"]["signalPlans"];
        EXPECT_EQ(plans["minimum"], ExpectedPlan(BuildSignalPlan(project, MinimumCycle)));
        ASSERT_EQ(plans["cycles"].size(), size_t(project.CycleList.Count()));
        for (int c = 0; c < project.CycleList.Count(); ++c) {
            SCOPED_TRACE(c);
            TJson expected = {{"cycle", c}, {"name", project.CycleList.CycleByIndex(c)->Name()}};
            expected.update(ExpectedPlan(BuildSignalPlan(project, c)));
            EXPECT_EQ(plans["cycles"][size_t(c)], expected);
        }
    }
}

// Worked out by hand: Ф1 30 s, Ф2 8 s, Ф3 15 s in "Основной", minimum times 15, 6, 10; every
// transition lasts 6 s.
TEST(SignalPlanJson, TJunctionHandCheckedValues) {
    const TJson plans = ExportedPlans("t-junction.json");
    const TJson& main = plans["cycles"][0];
    EXPECT_EQ(main["cycle"], 0);
    EXPECT_EQ(main["name"], "Основной");
    EXPECT_EQ(main["length"], 71);
    EXPECT_EQ(main["phases"][1], TJson::parse(R"({"number": 2, "start": 36, "mainLength": 8,
                                                   "transitionLength": 6})"));
    std::vector<std::string> captions;
    for (const auto& [caption, intervals] : main["directions"].items())
        captions.push_back(caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"1Т", "2Т", "3Т", "4П", "5С"}));
    EXPECT_EQ(main["directions"]["5С"], TJson::parse(R"([[0, 36, "ExtraRed"],
        [36, 8, "ExtraGreen"], [44, 3, "GreenBlink"], [47, 3, "AdvanceRed"], [50, 21, "ExtraRed"]])"));
    EXPECT_EQ(main["directions"]["3Т"][1], TJson::parse(R"([48, 2, "RedYellow"])"));

    const TJson& minimum = plans["minimum"];
    EXPECT_EQ(minimum["length"], 49);
    EXPECT_FALSE(minimum.contains("cycle"));
    EXPECT_EQ(minimum["directions"]["4П"], TJson::parse(R"([[0, 15, "ExtraGreen"],
        [15, 3, "GreenBlink"], [18, 3, "AdvanceRed"], [21, 28, "ExtraRed"]])"));
}

// Readers of the computed part keep finding the members they know; the plans come last.
TEST(SignalPlanJson, ComputedPartKeepsItsMembers) {
    TProject project;
    test::LoadExample(project, "t-junction.json");
    const TJson computed = ParseJson(ExportProjectJson(project))["computed"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : computed.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"note", "imageOptions", "phaseLists", "controllers",
                                              "signalPlans"}));
    EXPECT_EQ(computed["phaseLists"]["work"]["cycleLengths"], TJson::parse("[71]"));
}

// At the model's limits every cycle's plan in full would make a text of some 180 MB, which
// the import refuses: past a budget the cycles keep their length and phases only, and the
// export imports again.
TEST(SignalPlanJson, ProjectAtTheLimitsStaysImportable) {
    TModelList models;
    models.Add(bench::MakeModel());
    TProject project(&models);
    project.NewProject();
    bench::TShape shape;
    shape.cycles = MaxCycleCount;
    bench::Build(project, *models.Items(0), shape);
    const std::string text = ExportProjectJson(project);
    EXPECT_LT(text.size(), MaxJsonSize);
    TProject imported(&models);
    ASSERT_EQ(ImportProjectJson(text, imported), "");

    const TJson cycles = ParseJson(text)["computed"]["signalPlans"]["cycles"];
    ASSERT_EQ(cycles.size(), size_t(MaxCycleCount));
    EXPECT_TRUE(cycles.front().contains("directions"));
    const TJson& last = cycles.back();
    EXPECT_FALSE(last.contains("directions"));
    const TJson expected = ExpectedPlan(BuildSignalPlan(project, MaxCycleCount - 1));
    EXPECT_EQ(last["length"], expected["length"]);
    EXPECT_EQ(last["phases"], expected["phases"]);
}
