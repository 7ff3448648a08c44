#pragma once
// Unattended runs of the programmer dialog, for automated tests and scripted use:
// SFK_PROGBOX_AUTORUN="op=write;port=/dev/ttyUSB0;answer=no;log=/tmp/progbox.log" makes the
// dialog start the operation on that port as soon as it is shown, answer the device-kind
// question as told, log what it shows, and close itself when the session is over.
#include <QString>
#include <optional>

#include "progbox/proto/Prog_un.h"

namespace sfk {

struct TAutorun {
    TProgState op = TProgState::StatusOnly;
    QString port;
    bool answer = false;
    QString logPath;

    static std::optional<TAutorun> Parse(const QString& text);
    static std::optional<TAutorun> FromEnvironment();
};

} // namespace sfk
