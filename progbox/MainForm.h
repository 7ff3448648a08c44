#pragma once
// The programmer dialog: port and line settings, the operation buttons, status and progress.
#include <QDialog>
#include <optional>
#include <span>

#include "progbox/Autorun.h"
#include "progbox/ProgSettings.h"
#include "progbox/SerialSession.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace sfk {

class TMainFrm : public QDialog {
    Q_OBJECT
public:
    // zvu: ZVU commands and questions; writing: the write button is shown, else the read one.
    TMainFrm(bool zvu, bool writing, QWidget* parent = nullptr);
    ~TMainFrm() override;

    // The image to write; too large an image cannot be written. Returns the block count or -1.
    int SetImage(std::span<const uint8_t> image);
    int ResultCode() const { return session_.ResultCode(); }
    const std::vector<uint8_t>& ReadData() const { return session_.ReadData(); }
    void SetAutorun(const TAutorun& autorun) { autorun_ = autorun; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override; // the window's close box and Esc act as "Выйти"

private:
    void BuildControls();
    void ConnectSession();
    void UpdatePortList();
    void UpdateButtons();
    void StartOperation(TProgState op);
    void AutoGetStatus();
    void AskDeviceKind(const QString& question);
    void ToggleHiddenSettings();
    // The line settings that the service key combination unlocks.
    QList<QWidget*> HiddenSettings() const;
    void RunAutorun();
    void Log(const QString& line);
    void SaveSettings();

    void btnWriteClick() { StartOperation(TProgState::Write); }
    void btnReadClick() { StartOperation(TProgState::Read); }
    void btnReadTimeClick() { StartOperation(TProgState::ReadClock); }
    void btnSinchTimeClick() { StartOperation(TProgState::SetClock); }
    void btnGetStatusClick() { StartOperation(TProgState::StatusOnly); }
    void btnStopClick();
    void btnQuitClick();
    void btnUpdateClick();
    void cbPortChange();
    void cbAutoGetStatusClick();

    TSerialSession session_;
    TProgSettings settings_;
    bool writing_;
    bool imageOk_ = true;
    bool tooLarge_ = false;
    bool autorunStarted_ = false;
    std::optional<TAutorun> autorun_;

    QComboBox* cbPort = nullptr;
    QPushButton* btnUpdate = nullptr;
    QLabel* lblSpeed = nullptr;
    QSpinBox* cbSpeed = nullptr;
    QLabel* lblParity = nullptr;
    QComboBox* cbParity = nullptr;
    QPushButton* btnWrite = nullptr;
    QPushButton* btnRead = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnReadTime = nullptr;
    QPushButton* btnSinchTime = nullptr;
    QPushButton* btnGetStatus = nullptr;
    QPushButton* btnQuit = nullptr;
    QPlainTextEdit* InfoMemo = nullptr;
    QLineEdit* StatusEdit = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QCheckBox* cbAutoGetStatus = nullptr;
};

} // namespace sfk
