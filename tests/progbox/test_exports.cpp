// The library's exports end to end: dialog, serial session and the simulated device.
#include <QFile>
#include <gtest/gtest.h>

#include "ProgboxLib.h"
#include "SimRig.h"

using namespace sfk::test;

namespace {

const QStringList Quick = {"--hello-interval", "20", "--ready-repeat", "50"};

class Exports : public testing::Test {
protected:
    SimRig rig;
    ProgboxLib& lib = ProgboxLib::Get();

    void SetUp() override {
        ASSERT_TRUE(rig.Ok());
        ASSERT_TRUE(lib.Loaded()) << lib.lib.errorString().toStdString();
    }
    void TearDown() override { qunsetenv("SFK_PROGBOX_AUTORUN"); }
    void Autorun(const QString& op, const QString& more = {}, const QString& port = {}) {
        QString spec = "op=" + op + ";port=" + (port.isEmpty() ? rig.HostPort() : port) +
                       ";log=" + rig.Path("log") + more;
        qputenv("SFK_PROGBOX_AUTORUN", spec.toLocal8Bit());
    }
    QString Log() const {
        QFile f(rig.Path("log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool Logged(const QString& line) const { return Log().split('\n').contains(line); }
};

} // namespace

TEST_F(Exports, WriteWithVerifyOfAControllerImage) {
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick));
    QByteArray image = RandomImage(2048, 1);
    Autorun("write");
    EXPECT_EQ(lib.exportDataEx(Data(image), image.size(), 0), 0) << Log().toStdString();
    EXPECT_TRUE(Logged("status: Программирование успешно завершено"));
    EXPECT_TRUE(Logged("info: Тип контроллера - СФК-3С, AT89C51ED2"));
    rig.StopSim();
    EXPECT_EQ(rig.Memory(), image);
}

TEST_F(Exports, WriteWithVerifyOfAZvuImage) {
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "zvu"} + Quick));
    QByteArray image = RandomImage(500, 2);
    Autorun("write");
    EXPECT_EQ(lib.exportZvu(Data(image), image.size(), 0), 0) << Log().toStdString();
    QByteArray memory = rig.Memory();
    ASSERT_EQ(memory.size(), 512);
    EXPECT_EQ(memory.left(500), image);
    EXPECT_EQ(memory.mid(500), QByteArray(12, 0)); // the last block is padded with zeros
}

TEST_F(Exports, ReadOfAZvuImageFillsTheCallersBuffer) {
    QByteArray memory = RandomImage(512, 3);
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "zvu"} + Quick, memory));
    Autorun("read");
    QByteArray buffer(65535, '\x55');
    int32_t length = buffer.size();
    EXPECT_EQ(lib.importZvu(reinterpret_cast<uint8_t*>(buffer.data()), &length, 0), 0)
        << Log().toStdString();
    EXPECT_EQ(length, 65535);
    EXPECT_EQ(buffer.left(512), memory);
    EXPECT_EQ(buffer.at(512), '\x55');
    EXPECT_TRUE(Logged("status: Чтение закончено"));
}

TEST_F(Exports, ReadIntoASmallBufferReturnsAtOnce) {
    QByteArray buffer(1024, 0);
    int32_t length = 1024;
    Autorun("read");
    EXPECT_EQ(lib.importData(reinterpret_cast<uint8_t*>(buffer.data()), &length), 0);
    EXPECT_TRUE(Log().isEmpty()); // no dialog was shown
}

TEST_F(Exports, FullStatus) {
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick));
    Autorun("status");
    QByteArray image(16, 0);
    EXPECT_EQ(lib.exportData(Data(image), image.size()), 3);
    for (const char* line :
         {"info: Тип контроллера - СФК-3С, AT89C51ED2", "info: Версия устройства - V1.2.5",
          "info: Память для конфигурации - встроенная EEPROM", "info: Размер EEPROM - 2048 (2 кБ)",
          "info: Модель контроллера - СФК-3.3С", "info: Номер контроллера в каскаде - 1",
          "info: Всего контроллеров в каскаде - 1", "info: Расширенного годового плана нет.",
          "info: Плата расширения - Плата контроля токов N1 (D0h)",
          "info: Версия платы расширения - 1.0.2", "status: Прочитан статус устройства"})
        EXPECT_TRUE(Logged(line)) << line << "\n" << Log().toStdString();
}

TEST_F(Exports, AllFFhStatusIsNotRecognised) {
    ASSERT_TRUE(
        rig.StartSim(QStringList{"--kind", "controller", "--status", "FFFFFFFFFFFFFF"} + Quick));
    Autorun("status");
    QByteArray image(16, 0);
    EXPECT_EQ(lib.exportDataEx(Data(image), image.size(), 0), 3);
    EXPECT_TRUE(Logged("info: Устройство не опознано."));
    EXPECT_TRUE(Logged("info: Возможно, команда чтения статуса не поддерживается."));
}

TEST_F(Exports, SilentDeviceTimesOutAndLeavesTheResult) {
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller", "--silent"}));
    rig.WriteSettings("TimeOut=1");
    Autorun("write");
    QByteArray image = RandomImage(64, 4);
    EXPECT_EQ(lib.exportDataEx(Data(image), image.size(), 0), 3);
    EXPECT_TRUE(Logged("status: Нет связи с устройством")) << Log().toStdString();
}

TEST_F(Exports, WrongDeviceKindAskedAndRefused) {
    QByteArray before = RandomImage(2048, 5);
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick, before));
    Autorun("write", ";answer=no");
    QByteArray image = RandomImage(512, 6);
    EXPECT_EQ(lib.exportZvu(Data(image), image.size(), 0), 3);
    EXPECT_TRUE(Log().contains("question: Устройство сообщает, что является контроллером "
                               "СФК-3С, AT89C51ED2.\n\rЗапись в него конфигурации ЗВУ"));
    EXPECT_TRUE(Logged("status: Операция отменена"));
    rig.StopSim();
    EXPECT_EQ(rig.Memory(), before);
}

TEST_F(Exports, PortThatCannotBeOpenedGivesFour) {
    Autorun("status", {}, rig.Path("no-such-port"));
    QByteArray image(16, 0);
    EXPECT_EQ(lib.exportDataEx(Data(image), image.size(), 0), 4);
    EXPECT_TRUE(Logged("status: Ошибка открытия порта. Возможно, устройство не поддерживается."));
}

TEST_F(Exports, TooLargeImageIsNotWritten) {
    QByteArray before = RandomImage(2048, 7);
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick, before));
    Autorun("write");
    QByteArray image = RandomImage(3000, 8);
    EXPECT_EQ(lib.exportDataEx(Data(image), image.size(), 0), 3);
    QByteArray zvu = RandomImage(600, 9);
    EXPECT_EQ(lib.exportZvu(Data(zvu), zvu.size(), 0), 3);
    rig.StopSim();
    EXPECT_EQ(rig.Memory(), before);
}

TEST_F(Exports, ShortImageAfterALongOneCarriesNoStaleBytes) {
    ASSERT_TRUE(rig.StartSim(QStringList{"--kind", "controller"} + Quick));
    QByteArray first = RandomImage(64, 10);
    Autorun("write");
    ASSERT_EQ(lib.exportDataEx(Data(first), first.size(), 0), 0);
    QByteArray second = RandomImage(20, 11);
    ASSERT_EQ(lib.exportDataEx(Data(second), second.size(), 0), 0);
    rig.StopSim();
    QByteArray memory = rig.Memory();
    EXPECT_EQ(memory.left(20), second);
    EXPECT_EQ(memory.mid(20, 12), QByteArray(12, 0));
    EXPECT_EQ(memory.mid(32, 32), first.mid(32, 32));
}
