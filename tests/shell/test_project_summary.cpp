// The read-only summary of a project counts what the user made, as `sfkcfg info` does.
#include <QFile>
#include <gtest/gtest.h>

#include "model/SFKModels.h"
#include "shell/ProjectSummary.h"
#include "storage/ProjExp.h"

using namespace sfk;

namespace {

QString CallLine(const QString& summary) {
    for (const QString& line : summary.split('\n'))
        if (line.startsWith("Фазы ТВП1"))
            return line;
    return {};
}

} // namespace

// The copies of the first and last work phase that frame every call list are not phases of
// the user's.
TEST(ProjectSummary, CallPhasesAreCountedWithoutTheirCopies) {
    TModelList models;
    LoadModelLibraries(SFK_PROGRAM_DIR "/", models);
    TProject fresh(&models);
    fresh.NewProject();
    EXPECT_EQ(CallLine(ControllerProjectSummary(fresh)), "Фазы ТВП1: 0, ТВП2: 0");

    const QString example = SFK_PROGRAM_DIR "/examples/four-arm.sfk";
    if (!QFile::exists(example))
        GTEST_SKIP() << "the examples were not built";
    TProject fourArm(&models);
    ASSERT_EQ(LoadProjectFile(example.toStdString(), fourArm), "");
    EXPECT_EQ(CallLine(ControllerProjectSummary(fourArm)), "Фазы ТВП1: 1, ТВП2: 0");
}
