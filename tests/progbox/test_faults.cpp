// Seeded line faults: writes either succeed with the device holding the image, or fail
// visibly; none hangs past the time-out.
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include "ProgboxLib.h"
#include "SimRig.h"

using namespace sfk::test;

namespace {

struct FaultRun {
    const char* name;
    QStringList simOptions;
    int runs;
    int minSuccesses;
};

class Faults : public testing::TestWithParam<FaultRun> {};

TEST_P(Faults, WritesSucceedOrFailVisiblyAndNeverLie) {
    const FaultRun& p = GetParam();
    SimRig rig;
    ASSERT_TRUE(rig.Ok());
    ProgboxLib& lib = ProgboxLib::Get();
    ASSERT_TRUE(lib.Loaded());
    ASSERT_TRUE(rig.StartSim(
        QStringList{"--kind", "controller", "--hello-interval", "20", "--ready-repeat", "30"} +
        p.simOptions));
    const int timeOutMs = 10000;
    qputenv("SFK_PROGBOX_AUTORUN", ("op=write;port=" + rig.HostPort()).toLocal8Bit());
    int successes = 0;
    qint64 longest = 0;
    for (int run = 0; run < p.runs; ++run) {
        QByteArray image = RandomImage(2048, 1000 + unsigned(run));
        QElapsedTimer clock;
        clock.start();
        int result = lib.exportDataEx(Data(image), 2048, 0);
        longest = std::max(longest, clock.elapsed());
        EXPECT_LT(clock.elapsed(), timeOutMs + 3000) << "run " << run << " hung";
        if (result == 0) {
            ++successes;
            EXPECT_EQ(rig.Memory(), image) << "run " << run << " reported a wrong success";
        } else {
            EXPECT_EQ(result, 3) << "run " << run;
        }
    }
    qunsetenv("SFK_PROGBOX_AUTORUN");
    QString summary = rig.StopSim();
    std::printf("%d of %d writes succeeded, longest %lld ms\n%s", successes, p.runs,
                (long long)longest, summary.toUtf8().constData());
    EXPECT_GE(successes, p.minSuccesses);
}

INSTANTIATE_TEST_SUITE_P(Seeded, Faults,
                         testing::Values(FaultRun{"OneCorruptedByteInAThousand",
                                                  {"--seed", "20240616", "--corrupt", "0.001"},
                                                  100,
                                                  99},
                                         FaultRun{"EveryKindOfFault",
                                                  {"--seed", "7", "--corrupt", "0.0005", "--drop",
                                                   "0.0005", "--insert", "0.0005", "--busy", "0.02",
                                                   "--lose", "0.01"},
                                                  20,
                                                  18}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
