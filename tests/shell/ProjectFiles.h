#pragma once
// Files of each kind the open command meets, written by the core's own writers.
#include <QFile>
#include <QString>

#include "model/CheeperUnit.h"
#include "storage/CheeperFlashExport.h"
#include "storage/ProjExpCheeper.h"

namespace sfk::test {

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray ToBytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// A factory-set device: "Рабочие дни" and "Выходные дни".
inline TCheeperDevice FactoryDevice() {
    TCheeperDevice d;
    d.ResetDevice(true);
    return d;
}

inline void WriteCheeperProject(const QString& path) {
    TCheeperDevice d = FactoryDevice();
    d.SetGeneralVolume(77);
    WriteBytes(path, ToBytes(BuildCheeperFile(d)));
}

inline void WriteCheeperImage(const QString& path) {
    TCheeperDevice d = FactoryDevice();
    d.SetGeneralVolume(55);
    WriteBytes(path, ToBytes(BuildCheeperImage(d)));
}

} // namespace sfk::test
