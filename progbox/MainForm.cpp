#include "progbox/MainForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "progbox/PortList.h"
#include "progbox/proto/ProgTexts.h"

namespace sfk {
namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Message texts break lines with "\n\r"; one line break on screen.
QString ForDisplay(QString text) {
    return text.replace("\n\r", "\n");
}

QPushButton* Button(const char* caption, QWidget* parent) {
    auto* b = new QPushButton(Text(caption), parent);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TMainFrm::TMainFrm(bool zvu, bool writing, QWidget* parent) : QDialog(parent), writing_(writing) {
    setObjectName("TMainFrm");
    setWindowTitle(Text("Программатор СФК-3 и ЗВУ"));
    settings_ = LoadProgSettings();
    session_.Protocol().SetZvuMode(zvu);
    session_.Protocol().SetAutoGetStatus(settings_.autoGetStatus);
    if (!writing)
        session_.Protocol().SetReadBlocks();
    BuildControls();
    ConnectSession();
    UpdatePortList();
}

TMainFrm::~TMainFrm() {
    session_.Stop();
    SaveSettings();
}

void TMainFrm::BuildControls() {
    auto* grid = new QGridLayout;
    cbPort = new QComboBox(this);
    cbPort->setObjectName("cbPort");
    btnUpdate = Button("Обновить", this);
    btnUpdate->setObjectName("btnUpdate");
    btnUpdate->setToolTip(Text("Обновить список портов"));
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(cbPort, 1);
    portRow->addWidget(btnUpdate);
    grid->addWidget(new QLabel(Text("COM-порт"), this), 0, 0);
    grid->addLayout(portRow, 0, 1);

    lblSpeed = new QLabel(Text("Скорость"), this);
    cbSpeed = new QSpinBox(this);
    cbSpeed->setObjectName("cbSpeed");
    cbSpeed->setRange(0, 10000000);
    cbSpeed->setValue(settings_.baudRate);
    grid->addWidget(lblSpeed, 1, 0);
    grid->addWidget(cbSpeed, 1, 1);

    lblParity = new QLabel(Text("Девятый бит"), this);
    cbParity = new QComboBox(this);
    cbParity->setObjectName("cbParity");
    // The labels name what each value puts on the line: 1 is odd, 2 is even parity.
    for (const char* item : {"Нет", "Нечётность", "Чётность", "Всегда 1", "Всегда 0"})
        cbParity->addItem(Text(item));
    cbParity->setCurrentIndex(settings_.parity);
    grid->addWidget(lblParity, 2, 0);
    grid->addWidget(cbParity, 2, 1);

    cbAutoGetStatus = new QCheckBox(Text("Запрашивать статус автоматически"), this);
    cbAutoGetStatus->setObjectName("cbAutoGetStatus");
    cbAutoGetStatus->setChecked(settings_.autoGetStatus);
    grid->addWidget(cbAutoGetStatus, 3, 0, 1, 2);
    for (QWidget* w : HiddenSettings())
        w->setEnabled(false); // unlocked by the service key combination

    btnWrite = Button("Программировать", this);
    btnRead = Button("Читать", this);
    btnStop = Button("Остановить", this);
    btnReadTime = Button("Считать время/календарь", this);
    btnSinchTime = Button("Синхр-ть время", this);
    btnGetStatus = Button("Запросить статус", this);
    btnQuit = Button("Выйти", this);
    btnWrite->setObjectName("btnWrite");
    btnRead->setObjectName("btnRead");
    btnStop->setObjectName("btnStop");
    btnReadTime->setObjectName("btnReadTime");
    btnSinchTime->setObjectName("btnSinchTime");
    btnGetStatus->setObjectName("btnGetStatus");
    btnQuit->setObjectName("btnQuit");
    btnWrite->setVisible(writing_);
    btnRead->setVisible(!writing_);
    btnGetStatus->setVisible(!settings_.autoGetStatus);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b :
         {btnWrite, btnRead, btnStop, btnReadTime, btnSinchTime, btnGetStatus, btnQuit})
        buttons->addWidget(b);
    buttons->addStretch();

    InfoMemo = new QPlainTextEdit(this);
    InfoMemo->setObjectName("InfoMemo");
    InfoMemo->setReadOnly(true);
    InfoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StatusEdit = new QLineEdit(Text(progtext::Ready), this);
    StatusEdit->setObjectName("StatusEdit");
    StatusEdit->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, std::max(1, session_.Protocol().BlockCount()));
    ProgressBar1->setValue(0);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(InfoMemo, 1);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(StatusEdit);
    all->addWidget(ProgressBar1);
    resize(560, 360);

    connect(btnWrite, &QPushButton::clicked, this, &TMainFrm::btnWriteClick);
    connect(btnRead, &QPushButton::clicked, this, &TMainFrm::btnReadClick);
    connect(btnStop, &QPushButton::clicked, this, &TMainFrm::btnStopClick);
    connect(btnReadTime, &QPushButton::clicked, this, &TMainFrm::btnReadTimeClick);
    connect(btnSinchTime, &QPushButton::clicked, this, &TMainFrm::btnSinchTimeClick);
    connect(btnGetStatus, &QPushButton::clicked, this, &TMainFrm::btnGetStatusClick);
    connect(btnQuit, &QPushButton::clicked, this, &TMainFrm::btnQuitClick);
    connect(btnUpdate, &QPushButton::clicked, this, &TMainFrm::btnUpdateClick);
    connect(cbPort, &QComboBox::currentIndexChanged, this, &TMainFrm::cbPortChange);
    connect(cbAutoGetStatus, &QCheckBox::clicked, this, &TMainFrm::cbAutoGetStatusClick);
    // SaveSettings takes the line settings from these controls.
    connect(cbSpeed, &QSpinBox::valueChanged, this, &TMainFrm::SaveSettings);
    connect(cbParity, &QComboBox::currentIndexChanged, this, &TMainFrm::SaveSettings);
    auto* hidden = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_P), this);
    connect(hidden, &QShortcut::activated, this, &TMainFrm::ToggleHiddenSettings);
}

void TMainFrm::ConnectSession() {
    connect(&session_, &TSerialSession::statusChanged, this, [this](const QString& t) {
        StatusEdit->setText(t);
        Log("status: " + t);
    });
    connect(&session_, &TSerialSession::infoCleared, this, [this] {
        InfoMemo->clear();
        if (tooLarge_) // keeps telling why nothing can be written
            InfoMemo->appendPlainText(Text(progtext::TooLarge));
    });
    connect(&session_, &TSerialSession::infoAdded, this, [this](const QString& line) {
        InfoMemo->appendPlainText(line);
        Log("info: " + line);
    });
    connect(&session_, &TSerialSession::progressChanged, this, [this](int value, int maximum) {
        ProgressBar1->setRange(0, std::max(maximum, 1));
        ProgressBar1->setValue(value);
    });
    connect(&session_, &TSerialSession::questionAsked, this, &TMainFrm::AskDeviceKind);
    connect(&session_, &TSerialSession::runningChanged, this, [this](bool running) {
        UpdateButtons();
        if (!running && autorun_ && autorunStarted_)
            QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    });
}

int TMainFrm::SetImage(std::span<const uint8_t> image) {
    int blocks = session_.Protocol().SetImage(image);
    imageOk_ = blocks > 0;
    tooLarge_ = blocks < 0;
    if (tooLarge_) {
        StatusEdit->setText(Text(progtext::TooLarge));
        InfoMemo->appendPlainText(Text(progtext::TooLarge));
        btnWrite->setToolTip(Text(progtext::TooLarge));
    }
    ProgressBar1->setRange(0, std::max(blocks, 1));
    UpdateButtons();
    return blocks;
}

void TMainFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (autorun_) {
        if (!autorunStarted_)
            QTimer::singleShot(0, this, &TMainFrm::RunAutorun);
        return;
    }
    QTimer::singleShot(0, this, &TMainFrm::AutoGetStatus);
}

void TMainFrm::reject() {
    btnQuitClick();
}

void TMainFrm::UpdatePortList() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cbPort->setEnabled(false);
    btnUpdate->setEnabled(false);
    for (QPushButton* b : {btnWrite, btnRead, btnReadTime, btnSinchTime, btnGetStatus})
        b->setEnabled(false);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const QList<TItemInfo> ports = AvailablePorts(settings_.extraPorts);
    {
        QSignalBlocker block(cbPort);
        cbPort->clear();
        int width = 0;
        for (const TItemInfo& p : ports) {
            cbPort->addItem(p.Display(), p.name);
            width = std::max(width, cbPort->fontMetrics().horizontalAdvance(p.Display()));
        }
        if (ports.isEmpty()) {
            StatusEdit->setText(Text(progtext::NoPorts));
        } else {
            int index = cbPort->findData(settings_.portName);
            cbPort->setCurrentIndex(index >= 0 ? index : 0);
            cbPort->view()->setMinimumWidth(width + 5);
            settings_.portName = cbPort->currentData().toString();
        }
    }
    QApplication::restoreOverrideCursor();
    btnUpdate->setEnabled(true);
    UpdateButtons();
}

void TMainFrm::UpdateButtons() {
    bool running = session_.IsRunning();
    bool portChosen = cbPort->currentIndex() >= 0;
    bool canStart = !running && portChosen;
    btnWrite->setEnabled(canStart && imageOk_);
    for (QPushButton* b : {btnRead, btnReadTime, btnSinchTime, btnGetStatus})
        b->setEnabled(canStart);
    cbPort->setEnabled(!running && cbPort->count() > 0);
    btnUpdate->setEnabled(!running);
    btnStop->setEnabled(running);
}

void TMainFrm::StartOperation(TProgState op) {
    TLineSettings line;
    line.portName = cbPort->currentIndex() >= 0 ? cbPort->currentData().toString() : QString();
    line.baudRate = settings_.baudRate;
    line.parity = settings_.parity;
    line.timeOut = settings_.timeOut;
    session_.SetLine(line);
    session_.Protocol().SetAutoGetStatus(settings_.autoGetStatus);
    session_.Start(op);
    UpdateButtons();
}

void TMainFrm::AutoGetStatus() {
    if (settings_.autoGetStatus && cbPort->currentIndex() >= 0)
        StartOperation(TProgState::StatusOnly);
}

void TMainFrm::btnStopClick() {
    session_.Stop();
    StatusEdit->setText(Text(progtext::Aborted));
    UpdateButtons();
}

void TMainFrm::btnQuitClick() {
    btnStopClick();
    done(QDialog::Rejected);
}

void TMainFrm::btnUpdateClick() {
    UpdatePortList();
    AutoGetStatus();
}

void TMainFrm::cbPortChange() {
    settings_.portName = cbPort->currentIndex() >= 0 ? cbPort->currentData().toString() : QString();
    SaveSettings();
    AutoGetStatus();
}

void TMainFrm::cbAutoGetStatusClick() {
    settings_.autoGetStatus = cbAutoGetStatus->isChecked();
    btnGetStatus->setVisible(!settings_.autoGetStatus);
    SaveSettings();
}

void TMainFrm::ToggleHiddenSettings() {
    bool on = !cbSpeed->isEnabled();
    for (QWidget* w : HiddenSettings())
        w->setEnabled(on);
}

QList<QWidget*> TMainFrm::HiddenSettings() const {
    return {lblSpeed, cbSpeed, lblParity, cbParity, cbAutoGetStatus};
}

void TMainFrm::AskDeviceKind(const QString& question) {
    if (autorun_) {
        Log("question: " + question);
        session_.Answer(autorun_->answer);
        return;
    }
    QMessageBox box(QMessageBox::Critical, Text(progtext::QuestionCaption), ForDisplay(question),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    bool yes = box.exec() == QMessageBox::Yes;
    raise();
    activateWindow();
    session_.Answer(yes);
}

void TMainFrm::RunAutorun() {
    autorunStarted_ = true;
    session_.SetCloseDelay(0);
    {
        QSignalBlocker block(cbPort);
        int index = cbPort->findData(autorun_->port);
        if (index < 0 && !autorun_->port.isEmpty()) {
            cbPort->addItem(autorun_->port, autorun_->port);
            index = cbPort->count() - 1;
        }
        cbPort->setCurrentIndex(index);
    }
    UpdateButtons();
    // Pressed like a user would: a disabled button does nothing.
    QPushButton* button = btnGetStatus;
    switch (autorun_->op) {
    case TProgState::Read:
        button = btnRead;
        break;
    case TProgState::Write:
        button = btnWrite;
        break;
    case TProgState::ReadClock:
        button = btnReadTime;
        break;
    case TProgState::SetClock:
        button = btnSinchTime;
        break;
    default:
        break;
    }
    if (button->isEnabled())
        StartOperation(autorun_->op);
    if (!session_.IsRunning())
        done(QDialog::Accepted);
}

void TMainFrm::Log(const QString& line) {
    if (!autorun_ || autorun_->logPath.isEmpty())
        return;
    QFile f(autorun_->logPath);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((line + '\n').toUtf8());
}

void TMainFrm::SaveSettings() {
    settings_.baudRate = cbSpeed->value();
    settings_.parity = std::max(cbParity->currentIndex(), 0);
    SaveProgSettings(settings_);
}

} // namespace sfk
