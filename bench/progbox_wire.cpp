// Times a write with verification of a 2048-byte controller image, either through the session
// class or through Progbox.so and its dialog. Prints the milliseconds from the start of the
// operation to "Программирование успешно завершено". Used by progbox-wire.sh.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLibrary>
#include <QTimer>
#include <cstdio>
#include <random>

#include "progbox/Progbox.h"
#include "progbox/SerialSession.h"

using namespace sfk;

namespace {

const char* const Done = "Программирование успешно завершено";

std::vector<uint8_t> Image() {
    std::mt19937 rng(2048);
    std::vector<uint8_t> image(2048);
    for (auto& b : image)
        b = uint8_t(rng());
    return image;
}

int ViaSession(const QString& port) {
    TSerialSession s;
    TLineSettings line;
    line.portName = port;
    s.SetLine(line);
    s.SetCloseDelay(0);
    s.Protocol().SetImage(Image());
    QElapsedTimer clock;
    qint64 doneMs = -1;
    QObject::connect(&s, &TSerialSession::statusChanged, [&](const QString& t) {
        if (t == Done)
            doneMs = clock.elapsed();
    });
    QEventLoop loop;
    QObject::connect(&s, &TSerialSession::runningChanged, [&](bool r) {
        if (!r)
            loop.quit();
    });
    clock.start();
    if (s.Start(TProgState::Write) == TSerialSession::TStart::Started)
        loop.exec();
    std::printf("%lld\n", (long long)doneMs);
    return doneMs < 0;
}

int ViaDialog(const QString& port, const QString& library, const QString& log) {
    QLibrary lib(library);
    auto exportDataEx = reinterpret_cast<TExportDataExFn>(lib.resolve("ExportDataEx"));
    if (!exportDataEx) {
        std::fprintf(stderr, "%s\n", qPrintable(lib.errorString()));
        return 1;
    }
    QFile::remove(log);
    qputenv("SFK_PROGBOX_AUTORUN", ("op=write;port=" + port + ";log=" + log).toLocal8Bit());
    QElapsedTimer clock;
    qint64 doneMs = -1;
    QTimer poll; // runs inside the dialog's modal loop
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QFile f(log);
        if (doneMs < 0 && f.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(f.readAll()).contains(QString("status: ") + Done))
            doneMs = clock.elapsed();
    });
    poll.start(1);
    std::vector<uint8_t> image = Image();
    clock.start();
    int result = exportDataEx(image.data(), int32_t(image.size()), 0);
    std::printf("%lld\n", (long long)doneMs);
    return result != 0 || doneMs < 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: progbox-wire session|dialog PORT [Progbox.so LOG]\n");
        return 2;
    }
    QApplication app(argc, argv);
    QString mode = argv[1], port = argv[2];
    if (mode == "dialog" && argc >= 5)
        return ViaDialog(port, argv[3], argv[4]);
    return ViaSession(port);
}
