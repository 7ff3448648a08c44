// Arbitrary bytes from the serial line into the receive path of the programmer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "progbox/proto/Prog_un.h"
#include "progbox/proto/StatusDecoder.h"

namespace {

struct QuietHost : sfk::TProgHost {
    sfk::TProgUn* proto = nullptr;
    bool answer = false;
    void SendFrame(const sfk::TFrameBytes&) override {}
    void ShowStatus(const std::string&) override {}
    void ClearInfo() override {}
    void AddInfo(const std::string&) override {}
    void ShowProgress(int, int) override {}
    void RestartTimeOut() override {}
    void StopTimeOut() override {}
    void AskQuestion(const std::string&) override {
        if (proto)
            proto->Answer(answer);
    }
    void OperationSucceeded() override {}
    void SessionEnded(int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first byte picks the operation and mode, the second the chunk size.
    uint8_t setup = data[0];
    size_t chunk = 1 + data[1] % 64;
    std::span<const uint8_t> rest(data + 2, size - 2);

    QuietHost host;
    sfk::TProgUn proto(host);
    host.proto = &proto;
    host.answer = setup & 0x80;
    proto.SetZvuMode(setup & 0x40);
    proto.SetAutoGetStatus(setup & 0x20);
    static const uint8_t image[2048] = {};
    proto.SetImage(std::span<const uint8_t>(image, (setup & 0x10) ? 2048 : 100));
    auto op = static_cast<sfk::TProgState>(1 + setup % 5);
    if (!proto.Begin(op))
        return 0;
    proto.PortOpened();
    while (!rest.empty()) {
        size_t n = std::min(chunk, rest.size());
        proto.Feed(rest.first(n));
        rest = rest.subspan(n);
        if (!proto.Running())
            proto.Begin(op), proto.PortOpened();
    }
    proto.TimeOut();

    // Every frame the scanner accepts also goes through the decoders.
    sfk::TFrameScanner scanner;
    scanner.Feed(std::span<const uint8_t>(data, size), [](const sfk::TFrame& f) {
        sfk::DecodeStatus(f);
        sfk::DescribeClock(f);
    });
    return 0;
}
