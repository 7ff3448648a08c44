#include "report/ChmExtract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef SFK_HAVE_CHMLIB
#include <chm_lib.h>
#endif

namespace sfk {

#ifdef SFK_HAVE_CHMLIB
namespace {

constexpr LONGUINT64 MaxObject = 64 * 1024 * 1024;

struct TExtractRun {
    QDir folder;
    QString error;
};

bool SafeName(const QString& name) {
    if (name.isEmpty() || name.contains('\\') || name.contains(QChar(0)))
        return false;
    return !name.split('/').contains("..");
}

int ExtractOne(chmFile* h, chmUnitInfo* ui, void* context) {
    auto* run = static_cast<TExtractRun*>(context);
    const QString name = QString::fromUtf8(ui->path).mid(1); // stored names start with '/'
    if (!SafeName(name) || name.endsWith('/') || ui->length > MaxObject)
        return CHM_ENUMERATOR_CONTINUE;
    QByteArray bytes(static_cast<qsizetype>(ui->length), Qt::Uninitialized);
    if (ui->length > 0 && chm_retrieve_object(h, ui, reinterpret_cast<unsigned char*>(bytes.data()),
                                              0, static_cast<LONGINT64>(ui->length)) !=
                              static_cast<LONGINT64>(ui->length)) {
        run->error = QString("Не удалось прочитать %1").arg(name);
        return CHM_ENUMERATOR_FAILURE;
    }
    const QString target = run->folder.filePath(name);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        run->error = QString("Не удалось записать %1").arg(target);
        return CHM_ENUMERATOR_FAILURE;
    }
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

bool ExtractChm(const QString& chmPath, const QString& folder, QString* error) {
    chmFile* h = chm_open(QFile::encodeName(chmPath).constData());
    if (!h) {
        if (error)
            *error = QString("Не удалось открыть %1").arg(chmPath);
        return false;
    }
    TExtractRun run{QDir(folder), {}};
    QDir().mkpath(folder);
    chm_enumerate(h, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, ExtractOne, &run);
    chm_close(h);
    if (error)
        *error = run.error;
    return run.error.isEmpty();
}
#else
bool ExtractChm(const QString&, const QString&, QString* error) {
    if (error)
        *error = "Программа собрана без chmlib";
    return false;
}
#endif

} // namespace sfk
