#include "ChmFile.h"

#include <QFile>

#ifdef SFK_HAVE_CHMLIB
#include <chm_lib.h>
#endif

ChmFile::~ChmFile() {
    close();
}

#ifdef SFK_HAVE_CHMLIB

bool ChmFile::open(const QString& path) {
    close();
    handle_ = chm_open(QFile::encodeName(path).constData());
    return handle_ != nullptr;
}

void ChmFile::close() {
    if (handle_)
        chm_close(handle_);
    handle_ = nullptr;
}

QByteArray ChmFile::read(const QString& objectPath) const {
    if (!handle_)
        return {};
    chmUnitInfo ui{};
    if (chm_resolve_object(handle_, objectPath.toUtf8().constData(), &ui) != CHM_RESOLVE_SUCCESS)
        return {};
    if (ui.length > static_cast<LONGUINT64>(kMaxObject))
        return {};
    QByteArray bytes(static_cast<qsizetype>(ui.length), Qt::Uninitialized);
    if (ui.length == 0)
        return QByteArray("");
    const LONGINT64 got =
        chm_retrieve_object(handle_, &ui, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                            static_cast<LONGINT64>(ui.length));
    if (got != static_cast<LONGINT64>(ui.length))
        return {};
    return bytes;
}

#else // built without chmlib: no compiled help can be read

bool ChmFile::open(const QString&) {
    return false;
}

void ChmFile::close() {}

QByteArray ChmFile::read(const QString&) const {
    return {};
}

#endif
