#include "progbox/SerialSession.h"

#include "progbox/proto/ProgTexts.h"

namespace sfk {
namespace {

QSerialPort::Parity LineParity(int parity) {
    switch (parity) {
    case 1:
        return QSerialPort::OddParity;
    case 2:
        return QSerialPort::EvenParity;
    case 3:
        return QSerialPort::MarkParity;
    case 4:
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

} // namespace

TSerialSession::TSerialSession(QObject* parent) : QObject(parent) {
    timeOutTimer_.setSingleShot(true);
    closeTimer_.setSingleShot(true);
    connect(&timeOutTimer_, &QTimer::timeout, this, [this] { proto_.TimeOut(); });
    connect(&closeTimer_, &QTimer::timeout, this, [this] {
        ClosePort(); // the progress stays as the finished operation left it
        SetRunning(false);
    });
    connect(&port_, &QSerialPort::readyRead, this, &TSerialSession::OnReadyRead);
    proto_.Stop();
}

TSerialSession::~TSerialSession() {
    proto_.Stop();
    ClosePort();
}

TSerialSession::TStart TSerialSession::Start(TProgState op) {
    Stop();
    if (!proto_.Begin(op))
        return TStart::Invalid;
    if (line_.portName.isEmpty()) {
        ShowStatus(progtext::NoPort);
        Stop();
        return TStart::NoPort;
    }
    port_.setPortName(line_.portName);
    bool ok = port_.open(QIODevice::ReadWrite) && port_.setBaudRate(line_.baudRate) &&
              port_.setDataBits(QSerialPort::Data8) && port_.setStopBits(QSerialPort::OneStop) &&
              port_.setFlowControl(QSerialPort::NoFlowControl) &&
              port_.setParity(LineParity(line_.parity));
    if (!ok) {
        ShowStatus(progtext::PortOpenError);
        result_ = ResultPortError;
        Stop();
        return TStart::OpenFailed;
    }
    // Pseudo-terminals have no modem lines: their refusal is not an error.
    port_.setRequestToSend(true);
    port_.setDataTerminalReady(false);
    port_.clear(QSerialPort::AllDirections);
    SetRunning(true);
    proto_.PortOpened();
    return TStart::Started;
}

void TSerialSession::Stop() {
    proto_.Stop();
    closeTimer_.stop();
    ClosePort();
    emit progressChanged(0, proto_.BlockCount());
    SetRunning(false);
}

void TSerialSession::ClosePort() {
    if (!port_.isOpen())
        return;
    port_.setRequestToSend(false);
    port_.setDataTerminalReady(false);
    port_.close();
}

void TSerialSession::SetRunning(bool running) {
    if (running_ == running)
        return;
    running_ = running;
    emit runningChanged(running);
}

void TSerialSession::OnReadyRead() {
    QByteArray bytes = port_.readAll();
    proto_.Feed(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                          static_cast<size_t>(bytes.size())));
}

void TSerialSession::SendFrame(const TFrameBytes& frame) {
    if (!port_.isOpen())
        return;
    port_.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
    port_.flush(); // out now, not on the next turn of the event loop
}

void TSerialSession::ShowStatus(const std::string& text) {
    emit statusChanged(QString::fromStdString(text));
}

void TSerialSession::AddInfo(const std::string& line) {
    emit infoAdded(QString::fromStdString(line));
}

void TSerialSession::RestartTimeOut() {
    timeOutTimer_.start(line_.timeOut * 1000);
}

void TSerialSession::AskQuestion(const std::string& text) {
    // Asked after the received bytes have been handled: a question box runs its own event
    // loop, and more bytes may arrive while it is open.
    QString q = QString::fromStdString(text);
    QMetaObject::invokeMethod(
        this, [this, q] { emit questionAsked(q); }, Qt::QueuedConnection);
}

void TSerialSession::OperationSucceeded() {
    result_ = ResultSuccess;
    emit succeeded();
}

void TSerialSession::SessionEnded(int closeDelayMs) {
    emit sessionEnded();
    if (closeDelayMs == 0) { // the time-out: the whole stop procedure
        Stop();
        return;
    }
    // After the end-of-session command; closed from the timer, not inside the receive handler.
    closeTimer_.start(closeDelayMs_ >= 0 ? closeDelayMs_ : closeDelayMs);
}

} // namespace sfk
