// sfkcfg passport: the compiled passport and its pages as a folder, without a display.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SfkcfgRun.h"

using namespace sfk::test;

TEST(SfkcfgPassport, CompiledAndAsPages) {
    if (QStandardPaths::findExecutable("chmcmd").isEmpty())
        GTEST_SKIP() << "chmcmd (fp-utils) is not installed";
    QTemporaryDir dir;
    const QString sfk = QString(SFK_PROGRAM_DIR) + "/examples/four-arm.sfk";
    TToolResult r = RunTool({"passport", sfk, "-o", dir.filePath("p.chm")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(FileBytes(dir.filePath("p.chm")).startsWith("ITSF"));
    r = RunTool({"passport", sfk, "--html", dir.filePath("pages")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The signal plan pictures are drawn without a display too.
    for (const char* name :
         {"index.htm", "General.js", "Scheme.gif", "Phase_1.gif", "SignalPlan1.png"})
        EXPECT_GT(QFileInfo(dir.filePath(QString("pages/") + name)).size(), 0) << name;
}

TEST(SfkcfgPassport, RefusesWhatItCannotBuild) {
    QTemporaryDir dir;
    const QString sfk = QString(SFK_PROGRAM_DIR) + "/examples/four-arm.sfk";
    const QString zvu = QString(SFK_PROGRAM_DIR) + "/examples/zvu-example.zvu";
    struct TCase {
        QStringList args;
        int code;
        QString says; // part of the message, which is Russian
    };
    const TCase cases[] = {
        {{"passport", sfk}, 2, "нужен один из параметров"},
        {{"passport", sfk, "-o", dir.filePath("a.chm"), "--html", dir.filePath("d")},
         2,
         "нужен один из параметров"},
        {{"passport", zvu, "-o", dir.filePath("z.chm")}, 1, "только для проекта контроллера"},
        {{"passport", sfk, "-o", dir.filePath("t.chm"), "--template", dir.filePath("none")}, 1, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const TToolResult r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, c.code) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("sfkcfg: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
