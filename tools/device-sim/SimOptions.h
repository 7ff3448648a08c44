#pragma once
// Command line of sfk-device-sim.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DeviceModel.h"
#include "LineFaults.h"

namespace sfk::sim {

struct TSimOptions {
    TDeviceKind kind = TDeviceKind::Controller;
    std::string tty;
    std::string memoryFile;
    int baud = 10417;
    int parity = 0; // 0 none, 1 odd, 2 even, 3 mark, 4 space
    bool pace = false;
    bool statusGiven = false;
    std::optional<std::vector<uint8_t>> status; // nothing: status not supported
    uint64_t seed = 1;
    TFaultRates faults;
    bool silent = false;
    int helloIntervalMs = 200;
    int readyRepeatMs = 300;
    int busyDelayMs = 5;
    std::optional<std::string> clock; // "YYYY-MM-DD HH:MM:SS"

    int BitsPerByte() const { return parity == 0 ? 10 : 11; }
};

extern const char* const SimUsage;

// Fills options from argv; returns an error text, empty on success. "help" asks for usage.
std::string ParseSimOptions(int argc, char** argv, TSimOptions& options);
// "31 25 17", "312517" or "31:25:17".
std::optional<std::vector<uint8_t>> ParseHexBytes(const std::string& text);

} // namespace sfk::sim
