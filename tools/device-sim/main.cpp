// sfk-device-sim: the device end of the programmer's serial link.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "DeviceModel.h"
#include "SimLoop.h"
#include "SimOptions.h"

using namespace sfk::sim;

namespace {

// The stored image; the model fills a short one up with erased memory.
std::vector<uint8_t> ReadMemory(const std::string& path) {
    std::vector<uint8_t> memory;
    std::ifstream in(path, std::ios::binary);
    if (in)
        memory.assign(std::istreambuf_iterator<char>(in), {});
    constexpr size_t MaxMemory = 256 * 16; // what an 8-bit block number reaches
    if (memory.size() > MaxMemory)
        memory.resize(MaxMemory);
    return memory;
}

// Seconds from the host's local time to the given "YYYY-MM-DD HH:MM:SS".
bool ClockOffset(const std::string& text, int64_t& offset) {
    sfk::TClockTime c;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &c.year, &c.month, &c.day, &c.hour,
                    &c.minute, &c.second) != 6)
        return false;
    std::time_t t = LocalTimeOf(c);
    if (t == -1)
        return false;
    offset = int64_t(t) - int64_t(std::time(nullptr));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TSimOptions options;
    std::string error = ParseSimOptions(argc, argv, options);
    if (error == "help") {
        std::fputs(SimUsage, stdout);
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "sfk-device-sim: %s\n%s", error.c_str(), SimUsage);
        return 2;
    }
    TDeviceModel model(options.kind, ReadMemory(options.memoryFile));
    if (options.statusGiven)
        model.SetStatus(options.status);
    if (options.clock) {
        int64_t offset = 0;
        if (!ClockOffset(*options.clock, offset)) {
            std::fprintf(stderr, "sfk-device-sim: bad --clock\n");
            return 2;
        }
        model.SetClockOffset(offset);
    }
    TSimLoop loop(options, model);
    return loop.Run();
}
