// sfkcfg program against the device simulator over a socat pseudo-terminal pair.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "SfkcfgRun.h"
#include "SimRig.h"

using namespace sfk::test;

namespace {

const QStringList Quick = {"--hello-interval", "20", "--ready-repeat", "50"};

class SfkcfgProgram : public testing::Test {
protected:
    SimRig rig;
    void SetUp() override { ASSERT_TRUE(rig.Ok()); }
    QString Example(const QString& json, const QString& out) {
        const TToolResult r = RunTool({"import-json", ExampleSource(json), "-o", rig.Path(out)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return rig.Path(out);
    }
    TToolResult Program(const QStringList& args) {
        return RunTool(QStringList{"program", "--port", rig.HostPort(), "--timeout", "2"} + args);
    }
};

} // namespace

TEST_F(SfkcfgProgram, WriteVerifiesAndTheDeviceHoldsTheImage) {
    const QString sfk = Example("four-arm.json", "four-arm.sfk");
    ASSERT_EQ(RunTool({"image", sfk, "--raw", "-o", rig.Path("")}).exitCode, 0);
    const QByteArray image = FileBytes(rig.Path("controller-1.bin"));
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick));
    const TToolResult r = Program({"write", sfk});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Запись конфигурации...\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Чтение конфигурации (верификация записанных данных)...\n"));
    EXPECT_TRUE(r.out.contains("Программирование успешно завершено\n"));
    // Plain progress lines at every quarter, for writing and for verifying.
    const int blocks = int((image.size() + 15) / 16);
    const QString done = QString("\n%1/%1\n").arg(blocks);
    EXPECT_EQ(r.out.count(done), 2) << r.out.toStdString();
    rig.StopSim();
    EXPECT_EQ(rig.Memory().left(image.size()), image);
}

// With stderr on a terminal the block progress is a bar redrawn in place; the status lines
// stay on stdout and the plain progress lines are left out.
TEST_F(SfkcfgProgram, ProgressBarOnATerminal) {
    const QString sfk = Example("t-junction.json", "t.sfk");
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick));
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QString::fromLocal8Bit(ttyname(slave)));
    p.start(ToolPath(), {"program", "--port", rig.HostPort(), "--timeout", "2", "write", sfk});
    QByteArray terminal;
    auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
            terminal.append(buffer, n);
    };
    while (!p.waitForFinished(50))
        drain();
    drain();
    close(slave);
    close(master);
    EXPECT_EQ(p.exitCode(), 0) << terminal.toStdString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Программирование успешно завершено\n")) << out.toStdString();
    EXPECT_FALSE(
        out.contains(QRegularExpression("^\\d+/\\d+$", QRegularExpression::MultilineOption)))
        << out.toStdString();
    EXPECT_TRUE(terminal.contains("\r[#")) << terminal.toStdString();
    EXPECT_TRUE(terminal.contains(QByteArray("] ") + QByteArray::number(1) + "/"))
        << terminal.toStdString();
}

TEST_F(SfkcfgProgram, DeviceKindQuestionIsAnsweredByYes) {
    const QString zvu = Example("zvu-example.json", "z.zvu");
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick));
    TToolResult r = Program({"write", zvu});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("Запись в него конфигурации ЗВУ может привести к фатальным "
                               "последствиям!"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith("sfkcfg: Операция отменена\n")) << r.err.toStdString();
    r = Program({"--yes", "write", zvu});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
}

TEST_F(SfkcfgProgram, ReadZvuStatusAndClock) {
    const QString zvu = Example("zvu-example.json", "z.zvu");
    ASSERT_EQ(RunTool({"image", zvu, "-o", rig.Path("z.z0")}).exitCode, 0);
    QByteArray memory = FileBytes(rig.Path("z.z0"));
    memory.append(QByteArray(512 - memory.size(), 0));
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "zvu"} + Quick, memory));
    TToolResult r = Program({"read-zvu", rig.Path("read.zvu")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Чтение закончено\n"));
    r = RunTool({"info", rig.Path("read.zvu")});
    // The image holds no plan names: read-back plans carry the default one.
    EXPECT_TRUE(r.out.contains("Новый суточный план: 00:00 0%, 06:00 60%, 09:00 40%, 17:00 60%"))
        << r.out.toStdString();
    r = Program({"status"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Прочитан статус устройства\n"));
    r = Program({"clock", "--set"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Дата и время устройства: ")) << r.out.toStdString();
}

TEST_F(SfkcfgProgram, NoDeviceAndNoPortFail) {
    TToolResult r = Program({"status"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "sfkcfg: Нет связи с устройством\n");
    r = RunTool({"program", "--port", rig.Path("no-such-port"), "status"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "sfkcfg: Ошибка открытия порта. Возможно, устройство не поддерживается.\n");
}
