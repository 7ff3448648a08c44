#include "progbox/PortList.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

namespace sfk {

QString TItemInfo::Display() const {
    return description.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, description);
}

QList<TItemInfo> EnumerateSerialPorts(const QStringList& extraPorts) {
    QList<TItemInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.portName(), info.description()});
    for (const QString& path : extraPorts) {
        bool known = std::any_of(ports.begin(), ports.end(),
                                 [&](const TItemInfo& p) { return p.name == path; });
        if (!known)
            ports.append({path, QString()});
    }
    return ports;
}

bool CanOpenPort(const QString& name) {
    QSerialPort port;
    port.setPortName(name);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.close();
    return true;
}

bool NaturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype si = i, sj = j;
            while (si < a.size() && a[si] == u'0')
                ++si;
            while (sj < b.size() && b[sj] == u'0')
                ++sj;
            qsizetype ei = si, ej = sj;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            if (ei - si != ej - sj)
                return ei - si < ej - sj; // fewer digits: smaller number
            int c = QStringView(a).mid(si, ei - si).compare(QStringView(b).mid(sj, ej - sj));
            if (c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

QList<TItemInfo> AvailablePorts(const QStringList& extraPorts) {
    QList<TItemInfo> ports = EnumerateSerialPorts(extraPorts);
    ports.erase(std::remove_if(ports.begin(), ports.end(),
                               [](const TItemInfo& p) { return !CanOpenPort(p.name); }),
                ports.end());
    std::stable_sort(ports.begin(), ports.end(), [](const TItemInfo& x, const TItemInfo& y) {
        return NaturalLess(x.name, y.name);
    });
    return ports;
}

} // namespace sfk
