#pragma once
// Running sfkcfg as a process and looking at what it left.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace sfk::test {

struct TToolResult {
    int exitCode = -1;
    QString out;
    QString err;
};

inline QString ToolPath() {
    return QString(SFK_PROGRAM_DIR) + "/sfkcfg";
}

inline TToolResult RunTool(const QStringList& args, const QString& workDir = {},
                           int timeoutMs = 60000) {
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(ToolPath(), args);
    TToolResult r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = "timed out";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

inline QString ExampleSource(const QString& name) {
    return QString(SFK_EXAMPLES_DIR) + "/" + name;
}

} // namespace sfk::test
