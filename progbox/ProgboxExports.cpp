// The library's exports: each call copies the image, runs the dialog and returns its result.
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <memory>
#include <span>

#include "progbox/MainForm.h"
#include "progbox/Progbox.h"

namespace sfk {
namespace {

constexpr int32_t MinReadBuffer = 2048;

// A host without a Qt application of its own still gets the dialog.
bool EnsureApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "Progbox";
        static char* argv[] = {name, nullptr};
        static std::unique_ptr<QApplication> app;
        app = std::make_unique<QApplication>(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The code returned when something failed inside: errno, never one of the regular codes.
int32_t FailureCode() {
    int e = errno;
    return e != ResultSuccess && e != ResultNothingDone && e != ResultPortError ? e : -1;
}

void AttachToHost(TMainFrm& dialog, uintptr_t window) {
    if (window == 0)
        return;
    if (QWidget* host = QWidget::find(WId(window))) {
        dialog.setParent(host->window(), dialog.windowFlags());
        return;
    }
    // A window of another toolkit: stay on top of it where the platform can tell.
    if (QGuiApplication::platformName() == "xcb") {
        dialog.winId();
        if (QWindow* foreign = QWindow::fromWinId(WId(window)))
            dialog.windowHandle()->setTransientParent(foreign);
    }
}

int32_t RunDialog(bool zvu, bool writing, const uint8_t* image, int32_t length, uint8_t* readBuffer,
                  uintptr_t window) {
    try {
        if (!EnsureApplication())
            return ResultNothingDone;
        TMainFrm dialog(zvu, writing);
        AttachToHost(dialog, window);
        if (auto autorun = TAutorun::FromEnvironment())
            dialog.SetAutorun(*autorun);
        if (writing) // the dialog keeps its own copy, zero-padded to whole blocks
            dialog.SetImage(image && length > 0 ? std::span(image, size_t(length))
                                                : std::span<const uint8_t>());
        dialog.exec();
        int32_t result = dialog.ResultCode();
        if (!writing && result == ResultSuccess && !dialog.ReadData().empty())
            std::copy(dialog.ReadData().begin(), dialog.ReadData().end(), readBuffer);
        return result;
    } catch (...) {
        return FailureCode();
    }
}

int32_t Import(bool zvu, uint8_t* buffer, int32_t* length, uintptr_t window) {
    if (!buffer || !length)
        return ResultNothingDone;
    if (*length < MinReadBuffer)
        return ResultSuccess; // refused at once, as callers expect
    return RunDialog(zvu, false, nullptr, 0, buffer, window);
}

} // namespace
} // namespace sfk

using namespace sfk;

int32_t ExportData(const uint8_t* buffer, int32_t length) {
    return RunDialog(false, true, buffer, length, nullptr, 0);
}

int32_t ExportDataEx(const uint8_t* buffer, int32_t length, uintptr_t window) {
    return RunDialog(false, true, buffer, length, nullptr, window);
}

int32_t ImportData(uint8_t* buffer, int32_t* length) {
    return Import(false, buffer, length, 0);
}

int32_t ImportDataEx(uint8_t* buffer, int32_t* length, uintptr_t window) {
    return Import(false, buffer, length, window);
}

int32_t ExportZVUData(const uint8_t* buffer, int32_t length, uintptr_t window) {
    return RunDialog(true, true, buffer, length, nullptr, window);
}

int32_t ImportZVUData(uint8_t* buffer, int32_t* length, uintptr_t window) {
    return Import(true, buffer, length, window);
}
