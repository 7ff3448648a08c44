#include "shell/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace sfk {

TFontConfigWarmUp::TFontConfigWarmUp() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself when it needs it.
    }
}

void TFontConfigWarmUp::Wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace sfk
