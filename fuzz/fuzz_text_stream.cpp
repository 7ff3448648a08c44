// The text stream's line reader: no crash, no read past the end, and the lines are exactly
// those that CR, LF and CR LF delimit.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "report/core/TextStream.h"

namespace {

std::vector<std::string> Expected(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One scratch file per process, removed at exit.
    static const struct Scratch {
        std::string path = "/tmp/sfk-fuzz-text-stream-" + std::to_string(getpid());
        ~Scratch() { std::remove(path.c_str()); }
    } scratch;
    const std::string& path = scratch.path;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
        std::abort();
    std::vector<std::string> lines;
    {
        sfk::TTextStream s(path, sfk::TTextStream::Mode::Read);
        std::string line;
        while (s.ReadLine(line))
            lines.push_back(line);
        if (!s.Eof())
            std::abort();
    }
    if (lines != Expected(data, size))
        std::abort();
    return 0;
}
