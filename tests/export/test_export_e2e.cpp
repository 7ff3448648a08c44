// End to end through the real window, the real Progbox.so and its dialog, and sfk-device-sim
// on the far end of a socat pseudo-terminal pair.
#include <QFile>

#include "ExportFixture.h"
#include "SimRig.h"
#include "storage/FlashExport.h"

using namespace sfk;
using namespace sfk::test;

namespace {

const QStringList Quick = {"--hello-interval", "20", "--ready-repeat", "50"};

} // namespace

class EndToEnd : public ExportTest {
protected:
    SimRig rig;

    void SetUp() override {
        ExportTest::SetUp();
        ASSERT_TRUE(rig.Ok());
        InstallProgbox();
    }
    // The programmer's dialog runs the operation on the simulator's port and closes itself.
    void Autorun(const QString& op, const QString& port = {}) {
        const QString spec = "op=" + op + ";port=" + (port.isEmpty() ? rig.HostPort() : port) +
                             ";log=" + rig.Path("log");
        qputenv("SFK_PROGBOX_AUTORUN", spec.toLocal8Bit());
    }
    QString Log() const { return QString::fromUtf8(ReadBytes(rig.Path("log"))); }
};

TEST_F(EndToEnd, ControllerImageFromTheExportMenuReachesTheDevice) {
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick));
    TMainForm& f = Start();
    OpenFile(ExampleFile("four-arm.sfk"));
    const QByteArray image = ToBytes(BuildControllerImage(f.Project(), 0, TImageOptions{}));
    Autorun("write");
    PickExport("miController1");
    EXPECT_TRUE(Log().contains("status: Программирование успешно завершено"))
        << Log().toStdString();
    rig.StopSim();
    const QByteArray memory = rig.Memory();
    const qsizetype blocks = (image.size() + 15) / 16 * 16;
    ASSERT_GE(memory.size(), blocks);
    EXPECT_EQ(memory.left(image.size()), image);
    EXPECT_EQ(memory.mid(image.size(), blocks - image.size()), QByteArray(blocks - image.size(), 0))
        << "the last block is padded with zeros";
    EXPECT_EQ(memory.mid(blocks), QByteArray(memory.size() - blocks, '\xFF'))
        << "memory past the image is untouched";
    EXPECT_TRUE(shown_.empty()) << LastText().toStdString();
    const QByteArray maps = ReadBytes("/proc/self/maps");
    ASSERT_TRUE(maps.contains("libQt6Core"));
    EXPECT_FALSE(maps.contains("Progbox.so")) << "the library is unloaded after the command";
}

// Written with "Записать в ЗВУ", read back with "Загрузить установки с устройства": the new
// project holds what was written (the image stores no plan names).
TEST_F(EndToEnd, AudibleDeviceWrittenAndReadBack) {
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "zvu"} + Quick));
    TMainForm& f = Start();
    OpenFile(ExampleFile("zvu-example.zvu"));
    const QByteArray written = ToBytes(BuildCheeperImage(f.CheeperDevice()));
    Autorun("write");
    PickExport("miWriteCheeper");
    ASSERT_TRUE(Log().contains("status: Программирование успешно завершено"))
        << Log().toStdString();
    EXPECT_EQ(rig.Memory().left(written.size()), written);

    QFile::remove(rig.Path("log"));
    f.CheeperDevice().SetGeneralVolume(5);
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::No};
    Autorun("read");
    ClickDeviceButton("btnCheeperReadFromDevice");
    EXPECT_TRUE(Log().contains("status: Чтение закончено")) << Log().toStdString();
    ASSERT_EQ(Texts(), QStringList({"Сохранить изменения в проекте «zvu-example.zvu»?",
                                    "Данные успешно загружены в проект."}));
    EXPECT_EQ(ToBytes(BuildCheeperImage(f.CheeperDevice())), written);
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_TRUE(f.State().ProjectFileName.isEmpty());
    EXPECT_FALSE(f.ProjectModified());
    EXPECT_FALSE(f.Undo().CanUndo()) << "a device read starts a fresh history";
    EXPECT_EQ(f.CheeperDevice().DayPlanByIndex(0)->Name(), "Новый суточный план");
}

TEST_F(EndToEnd, DeviceDataThatIsNoImageLeaveTheProject) {
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "zvu"} + Quick, RandomImage(512, 7)));
    TMainForm& f = Start();
    OpenFile(ExampleFile("zvu-example.zvu"));
    const QByteArray before = ToBytes(BuildCheeperImage(f.CheeperDevice()));
    Autorun("read");
    ClickDeviceButton("btnCheeperReadFromDevice");
    ASSERT_EQ(shown_.size(), 1u) << Log().toStdString();
    EXPECT_EQ(shown_[0].kind, TMsgKind::Error);
    EXPECT_EQ(shown_[0].text, "Данные повреждены и не могут быть загружены.\n\r"
                              "Данные повреждены (header CRC error).");
    EXPECT_EQ(ToBytes(BuildCheeperImage(f.CheeperDevice())), before);
    EXPECT_EQ(f.State().ProjectFileName, ExampleFile("zvu-example.zvu"));
}

// The programmer could not open its port: its dialog said so; the window adds nothing.
TEST_F(EndToEnd, FailedReadChangesNothing) {
    TMainForm& f = Start();
    OpenFile(ExampleFile("zvu-example.zvu"));
    const QByteArray before = ToBytes(BuildCheeperImage(f.CheeperDevice()));
    Autorun("read", rig.Path("no-such-port"));
    ClickDeviceButton("btnCheeperReadFromDevice");
    EXPECT_TRUE(shown_.empty()) << LastText().toStdString();
    EXPECT_EQ(ToBytes(BuildCheeperImage(f.CheeperDevice())), before);
    EXPECT_EQ(f.State().ProjectFileName, ExampleFile("zvu-example.zvu"));
}
