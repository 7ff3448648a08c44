#pragma once
// One programmer session on a serial port: joins QSerialPort, the time-out timer and the
// protocol state machine. Usable without the dialog (command line, tests).
#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <functional>
#include <span>

#include "progbox/proto/Prog_un.h"

namespace sfk {

// Result codes of the library's exports.
constexpr int ResultSuccess = 0;
constexpr int ResultNothingDone = 3;
constexpr int ResultPortError = 4;

struct TLineSettings {
    QString portName;
    int baudRate = 10417;
    int parity = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int timeOut = 10; // seconds
};

class TSerialSession : public QObject, private TProgHost {
    Q_OBJECT
public:
    enum class TStart { Started, Invalid, NoPort, OpenFailed };

    explicit TSerialSession(QObject* parent = nullptr);
    ~TSerialSession() override;

    TProgUn& Protocol() { return proto_; }
    void SetLine(const TLineSettings& line) { line_ = line; }
    const TLineSettings& Line() const { return line_; }
    // Wait between the end-of-session command and closing the port; negative: as the
    // protocol asks (2 seconds).
    void SetCloseDelay(int ms) { closeDelayMs_ = ms; }
    // The time "set clock" sends; the host's local time unless set.
    void SetClockSource(std::function<TClockTime()> source) { clock_ = std::move(source); }

    // The start procedure: stops what runs, begins the operation and opens the port.
    TStart Start(TProgState op);
    // The stop procedure: idle, time-out off, port closed.
    void Stop();
    void Answer(bool yes) { proto_.Answer(yes); }

    bool IsRunning() const { return running_; }
    int ResultCode() const { return result_; }
    // The image of the last complete read.
    const std::vector<uint8_t>& ReadData() const { return proto_.ReadData(); }

signals:
    void statusChanged(const QString& text);
    void infoCleared();
    void infoAdded(const QString& line);
    void progressChanged(int value, int maximum);
    void questionAsked(const QString& text); // answer with Answer()
    void succeeded();
    void runningChanged(bool running); // a session holds the port (start buttons off)
    void sessionEnded();               // the device was told the session is over

private:
    void OnReadyRead();
    void ClosePort();
    void SetRunning(bool running);

    // TProgHost
    void SendFrame(const TFrameBytes& frame) override;
    void ShowStatus(const std::string& text) override;
    void ClearInfo() override { emit infoCleared(); }
    void AddInfo(const std::string& line) override;
    void ShowProgress(int position, int maximum) override {
        emit progressChanged(position, maximum);
    }
    void RestartTimeOut() override;
    void StopTimeOut() override { timeOutTimer_.stop(); }
    void AskQuestion(const std::string& text) override;
    void OperationSucceeded() override;
    void SessionEnded(int closeDelayMs) override;
    TClockTime LocalTime() override { return clock_ ? clock_() : LocalClockNow(); }

    TProgUn proto_{*this};
    QSerialPort port_;
    QTimer timeOutTimer_;
    QTimer closeTimer_;
    TLineSettings line_;
    std::function<TClockTime()> clock_;
    int closeDelayMs_ = -1;
    int result_ = ResultNothingDone;
    bool running_ = false;
};

} // namespace sfk
