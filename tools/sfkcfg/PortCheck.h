#pragma once
// Why a serial port could not be opened, told in Russian after the programmer's own text.
#include <QString>

namespace sfk::cli {

// The reason, or an empty text when the port looks usable.
QString PortFailureReason(const QString& port);

} // namespace sfk::cli
