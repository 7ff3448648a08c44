#pragma once
// Permission cases mean nothing to root, who may read and write anything. Run as root, a test
// runs itself again as the ordinary user "nobody" (through setpriv) and takes that run's result.
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sfk::test {

enum class TUserRun {
    Here,      // not root: run the test's body here
    Done,      // root: the body ran as an ordinary user; its failures are reported
    Impossible // root without setpriv: the body cannot run
};

inline TUserRun RunAsOrdinaryUser() {
    if (::geteuid() != 0)
        return TUserRun::Here;
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
        return TUserRun::Impossible;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QString("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name());
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups",
                        QCoreApplication::applicationFilePath(), filter});
    EXPECT_TRUE(run.waitForFinished(120000));
    const QString output = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // A run that found nothing to do (no such test) passes too: insist that the test ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return TUserRun::Done;
}

} // namespace sfk::test

// The first lines of a permission test.
#define SFK_AS_ORDINARY_USER()                                                                     \
    switch (sfk::test::RunAsOrdinaryUser()) {                                                      \
    case sfk::test::TUserRun::Done:                                                                \
        return;                                                                                    \
    case sfk::test::TUserRun::Impossible:                                                          \
        GTEST_SKIP() << "run as root without setpriv: root reads and writes any file";             \
    case sfk::test::TUserRun::Here:                                                                \
        break;                                                                                     \
    }
