// The example projects the program ships hold no error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CheckFixture.h"
#include "storage/ProjectJson.h"

namespace sfk::test {
namespace {

std::string ExampleText(const std::string& name) {
    std::ifstream in(std::string(SFK_TEST_DATA_DIR) + "/../../data/examples/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Errors(const TFindings& findings) {
    std::string text;
    for (const TFinding& f : findings)
        if (f.Severity == TSeverity::Error)
            text += FindingLine(f) + "\n";
    return text;
}

TEST(ExamplesCheck, ControllerExamplesHaveNoError) {
    for (const char* name : {"four-arm.json", "t-junction.json"}) {
        TProject p(&FixtureModels());
        const std::string text = ExampleText(name);
        ASSERT_FALSE(text.empty()) << name;
        ASSERT_EQ(ImportProjectJson(text, p), "") << name;
        EXPECT_EQ(Errors(CheckProject(p)), "") << name;
    }
}

TEST(ExamplesCheck, AudibleExampleHasNoError) {
    TCheeperDevice device;
    ASSERT_EQ(ImportCheeperJson(ExampleText("zvu-example.json"), device), "");
    EXPECT_EQ(Errors(CheckCheeperDevice(device)), "");
}

} // namespace
} // namespace sfk::test
