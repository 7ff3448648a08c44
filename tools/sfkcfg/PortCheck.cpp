#include "PortCheck.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/FileErrors.h"

namespace sfk::cli {

namespace {

// The lock file when it exists and its holder (the first line: a process id) is another
// running process.
QString LiveLock(const QString& path) {
    QFile lock(path);
    if (!lock.open(QIODevice::ReadOnly))
        return {};
    bool ok = false;
    const long pid = QString::fromLatin1(lock.readLine()).trimmed().toLong(&ok);
    if (ok && pid > 0 && pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM))
        return lock.fileName();
    return {};
}

// The lock file the serial port library keeps while a program holds the port, named after
// the port's path with '/' as '_' (by older libraries, after its file name).
QString LockHolder(const QString& port) {
    const QStringList names = {QString(port).replace('/', '_'),
                               QFileInfo(port).absoluteFilePath().replace('/', '_'),
                               QFileInfo(port).fileName()};
    for (const char* folder : {"/run/lock/", "/var/lock/"})
        for (const QString& name : names)
            if (QString holder = LiveLock(QString(folder) + "LCK.." + name); !holder.isEmpty())
                return holder;
    return {};
}

QString NoPermission() {
    return "Нет прав доступа к порту; добавьте пользователя в группу dialout "
           "(sudo usermod -aG dialout $USER) и войдите в систему заново.";
}

} // namespace

QString PortFailureReason(const QString& port) {
    const QByteArray path = QFile::encodeName(port);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return errno == ENOENT ? "Порт не найден." : QString::fromStdString(FileErrorReason(errno));
    const QString holder = LockHolder(port);
    if (!holder.isEmpty())
        return QString("Порт занят другой программой (файл блокировки %1).").arg(holder);
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return NoPermission();
        if (errno == EBUSY)
            return "Порт занят другой программой.";
        return QString::fromStdString(FileErrorReason(errno));
    }
    const bool tty = ::isatty(fd) != 0;
    ::close(fd);
    if (!tty)
        return "Это не последовательный порт.";
    return {};
}

} // namespace sfk::cli
