#include "SimRig.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <random>

namespace sfk::test {

QString ProgramDir() {
    QByteArray env = qgetenv("SFK_PROGRAM_DIR");
    return env.isEmpty() ? QString(SFK_PROGRAM_DIR) : QString::fromLocal8Bit(env);
}

QByteArray RandomImage(int size, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray b(size, 0);
    for (auto& c : b)
        c = char(rng() & 0xFF);
    return b;
}

SimRig::SimRig() {
    if (!dir_.isValid())
        return;
    socat_.start("socat", {"pty,raw,echo=0,link=" + dir_.filePath("host"),
                           "pty,raw,echo=0,link=" + dir_.filePath("dev")});
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(dir_.filePath("host")) && QFileInfo::exists(dir_.filePath("dev"))) {
            ok_ = true;
            break;
        }
        QThread::msleep(10);
    }
    qputenv("SFK_SETTINGS_FILE", dir_.filePath("SFK-3.ini").toLocal8Bit());
}

SimRig::~SimRig() {
    StopSim();
    socat_.terminate();
    if (!socat_.waitForFinished(2000))
        socat_.kill();
}

bool SimRig::StartSim(const QStringList& options, const QByteArray& memory) {
    QString mem = dir_.filePath("memory.bin");
    if (!memory.isEmpty()) {
        QFile f(mem);
        if (!f.open(QIODevice::WriteOnly) || f.write(memory) != memory.size())
            return false;
    }
    sim_.setProcessChannelMode(QProcess::SeparateChannels);
    sim_.start(ProgramDir() + "/sfk-device-sim",
               QStringList{"--tty", dir_.filePath("dev"), "--memory", mem} + options);
    return sim_.waitForStarted(5000);
}

QString SimRig::StopSim() {
    if (sim_.state() == QProcess::NotRunning)
        return {};
    sim_.terminate();
    if (!sim_.waitForFinished(5000))
        sim_.kill();
    return QString::fromUtf8(sim_.readAllStandardOutput());
}

QByteArray SimRig::Memory() const {
    QFile f(dir_.filePath("memory.bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SimRig::WriteSettings(const QString& programmatorLines) {
    QFile f(dir_.filePath("SFK-3.ini"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(("[Programmator]\n" + programmatorLines + "\n").toUtf8());
}

} // namespace sfk::test
