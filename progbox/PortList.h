#pragma once
// The serial ports offered to the user: the system's ports and the configured extra paths,
// only those that can be opened now, in numeric-aware order.
#include <QList>
#include <QString>
#include <QStringList>

namespace sfk {

// One found port (a Linux form of TItemInfo): the name to open and its description.
struct TItemInfo {
    QString name;
    QString description;
    // "name (description)", or the name alone when there is no description.
    QString Display() const;
};

// All candidate ports: the system's and the extra ones, without checking them.
QList<TItemInfo> EnumerateSerialPorts(const QStringList& extraPorts);
// Opening for reading and writing succeeds now (absent or busy ports fail).
bool CanOpenPort(const QString& name);
// Compares texts with digit runs as numbers: ttyUSB9 before ttyUSB10.
bool NaturalLess(const QString& a, const QString& b);
// The ports to offer, sorted.
QList<TItemInfo> AvailablePorts(const QStringList& extraPorts);

} // namespace sfk
