#pragma once
// Reads the system's font configuration on a thread of its own while Qt connects to the
// display and loads its platform: the first text the window measures would otherwise wait for
// it (fontconfig parses every configuration file, about a quarter of the start-up's work).
// Qt's font database then finds the configuration read.
#include <thread>

namespace sfk {

class TFontConfigWarmUp {
public:
    TFontConfigWarmUp();
    ~TFontConfigWarmUp() { Wait(); }
    TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
    TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;

    // Returns once the configuration is read; call before the first text is measured.
    void Wait();

private:
    std::thread thread_;
};

} // namespace sfk
