#include "report/PassportOpen.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "report/ChmExtract.h"

namespace sfk {

bool HasChmHandler() {
    QProcess p;
    p.start("xdg-mime", {"query", "default", "application/vnd.ms-htmlhelp"});
    if (!p.waitForFinished(5000)) {
        p.kill();
        return false;
    }
    return p.exitCode() == 0 && !p.readAllStandardOutput().trimmed().isEmpty();
}

QString UnpackPassport(const QString& chmPath, QString* error) {
    const QFileInfo info(chmPath);
    const QByteArray key =
        QCryptographicHash::hash(info.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                           "/passports/" + info.completeBaseName() + "-" + QString::fromLatin1(key);
    QDir(folder).removeRecursively();
    if (!ExtractChm(chmPath, folder, error))
        return {};
    const QString start = folder + "/index.htm";
    if (!QFileInfo::exists(start)) {
        if (error)
            *error = "В паспорте нет начальной страницы index.htm";
        return {};
    }
    return start;
}

bool OpenPassport(const QString& chmPath, QString* error, TUrlOpener open) {
    if (!open)
        open = [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); };
    if (HasChmHandler())
        return open(QUrl::fromLocalFile(chmPath).toString());
    const QString start = UnpackPassport(chmPath, error);
    return !start.isEmpty() && open(QUrl::fromLocalFile(start).toString());
}

} // namespace sfk
