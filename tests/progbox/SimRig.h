#pragma once
// A socat pseudo-terminal pair with sfk-device-sim on one end; the host opens the other.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace sfk::test {

QString ProgramDir();
QByteArray RandomImage(int size, unsigned seed);

class SimRig {
public:
    SimRig();
    ~SimRig();
    bool Ok() const { return ok_; }
    // Starts the simulator with these options besides --tty and --memory.
    bool StartSim(const QStringList& options, const QByteArray& memory = {});
    // SIGTERM; returns what the simulator printed.
    QString StopSim();
    QString HostPort() const { return dir_.filePath("host"); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QByteArray Memory() const;
    // A settings file for the programmer, pointed to by SFK_SETTINGS_FILE.
    void WriteSettings(const QString& programmatorLines);

private:
    QTemporaryDir dir_;
    QProcess socat_;
    QProcess sim_;
    bool ok_ = false;
};

} // namespace sfk::test
