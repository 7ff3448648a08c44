#include "progbox/Autorun.h"

#include <QStringList>

namespace sfk {

std::optional<TAutorun> TAutorun::Parse(const QString& text) {
    TAutorun a;
    bool haveOp = false;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        QString key = part.section(u'=', 0, 0).trimmed();
        QString value = part.section(u'=', 1).trimmed();
        if (key == "op") {
            static const std::pair<const char*, TProgState> ops[] = {
                {"status", TProgState::StatusOnly},
                {"read", TProgState::Read},
                {"write", TProgState::Write},
                {"readtime", TProgState::ReadClock},
                {"settime", TProgState::SetClock}};
            for (const auto& [name, op] : ops)
                if (value == name)
                    a.op = op, haveOp = true;
        } else if (key == "port") {
            a.port = value;
        } else if (key == "answer") {
            a.answer = value == "yes";
        } else if (key == "log") {
            a.logPath = value;
        }
    }
    if (!haveOp)
        return std::nullopt;
    return a;
}

std::optional<TAutorun> TAutorun::FromEnvironment() {
    QByteArray env = qgetenv("SFK_PROGBOX_AUTORUN");
    if (env.isEmpty())
        return std::nullopt;
    return Parse(QString::fromLocal8Bit(env));
}

} // namespace sfk
