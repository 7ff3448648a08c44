#pragma once
// Errors of model operations. Each carries the system's own literal message text.
#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace sfk {

class EModelError : public std::runtime_error {
public:
    explicit EModelError(const std::string& message) : std::runtime_error(message) {}
};

// printf-style formatting for the few message texts that carry numbers.
inline std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string FormatText(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        return {};
    return std::string(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n)
                                                                      : sizeof buffer - 1);
}

} // namespace sfk
