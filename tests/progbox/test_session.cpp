// TSerialSession without the dialog, as the command-line tool uses it.
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "SimRig.h"
#include "progbox/SerialSession.h"

using namespace sfk;
using namespace sfk::test;

namespace {

struct Runner {
    TSerialSession session;
    QStringList statuses;

    explicit Runner(const QString& port) {
        TLineSettings line;
        line.portName = port;
        line.timeOut = 2;
        session.SetLine(line);
        session.SetCloseDelay(0);
        QObject::connect(&session, &TSerialSession::statusChanged,
                         [this](const QString& s) { statuses << s; });
    }
    // Runs one operation to its end; false when it did not end in time.
    bool Run(TProgState op, int limitMs = 8000) {
        statuses.clear();
        QEventLoop loop;
        auto c =
            QObject::connect(&session, &TSerialSession::runningChanged, &loop, [&](bool running) {
                if (!running)
                    loop.quit();
            });
        bool timedOut = false;
        QTimer::singleShot(limitMs, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        if (session.Start(op) == TSerialSession::TStart::Started)
            loop.exec();
        QObject::disconnect(c);
        return !timedOut;
    }
};

} // namespace

TEST(SessionE2E, ClockSetOnASundayReadsBackAsSunday) {
    SimRig rig;
    ASSERT_TRUE(rig.Ok());
    ASSERT_TRUE(rig.StartSim({"--kind", "controller", "--hello-interval", "20"}));
    Runner r(rig.HostPort());
    r.session.SetClockSource([] { return TClockTime{2024, 6, 16, 12, 0, 0, 6}; });
    ASSERT_TRUE(r.Run(TProgState::SetClock));
    ASSERT_FALSE(r.statuses.isEmpty());
    EXPECT_TRUE(r.statuses.last().startsWith("Дата и время устройства: 16.06.2024 12:00:0"))
        << r.statuses.last().toStdString();
    ASSERT_TRUE(r.Run(TProgState::ReadClock));
    EXPECT_TRUE(r.statuses.contains("Чтение даты/времени"));
    EXPECT_TRUE(r.statuses.last().startsWith("Дата и время устройства: 16.06.2024 12:00:0"));
    EXPECT_TRUE(r.statuses.last().endsWith(" Воскресенье")) << r.statuses.last().toStdString();
}

TEST(SessionE2E, ReadOfAControllerAndResultCodes) {
    SimRig rig;
    ASSERT_TRUE(rig.Ok());
    QByteArray memory = RandomImage(2048, 42);
    ASSERT_TRUE(rig.StartSim({"--kind", "controller", "--hello-interval", "20"}, memory));
    Runner r(rig.HostPort());
    r.session.Protocol().SetReadBlocks();
    EXPECT_EQ(r.session.ResultCode(), ResultNothingDone);
    ASSERT_TRUE(r.Run(TProgState::Read));
    EXPECT_EQ(r.session.ResultCode(), ResultSuccess);
    const auto& data = r.session.ReadData();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size())),
              memory);
    // A later failure does not take the success back; a failed opening does.
    rig.StopSim();
    ASSERT_TRUE(r.Run(TProgState::StatusOnly));
    EXPECT_EQ(r.statuses.last(), "Нет связи с устройством");
    EXPECT_EQ(r.session.ResultCode(), ResultSuccess);
    TLineSettings line = r.session.Line();
    line.portName = rig.Path("absent");
    r.session.SetLine(line);
    r.Run(TProgState::StatusOnly);
    EXPECT_EQ(r.session.ResultCode(), ResultPortError);
}

TEST(SessionE2E, NoPortChosen) {
    Runner r(QString{});
    EXPECT_EQ(r.session.Start(TProgState::Read), TSerialSession::TStart::NoPort);
    EXPECT_EQ(r.statuses.last(), "Не выбран COM-порт!");
    EXPECT_EQ(r.session.ResultCode(), ResultNothingDone);
}
