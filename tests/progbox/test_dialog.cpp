// The dialog driven as a user drives it: no automatic run, clicks and keys only.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "ProgboxLib.h"
#include "SimRig.h"

using namespace sfk::test;

namespace {

// Runs steps against the open programmer dialog while the export's modal loop runs.
class Script {
public:
    using Step = std::function<bool(QWidget* dialog)>; // true when done
    explicit Script(std::vector<std::pair<std::string, Step>> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(20);
        clock_.start();
    }
    std::string failedStep;

private:
    void Tick() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != "TMainFrm" || index_ >= steps_.size())
            return;
        if (steps_[index_].second(dialog)) {
            ++index_;
            clock_.restart();
        } else if (clock_.elapsed() > 15000) {
            failedStep = steps_[index_].first;
            index_ = steps_.size();
            dialog->findChild<QPushButton*>("btnQuit")->click();
        }
    }
    std::vector<std::pair<std::string, Step>> steps_;
    size_t index_ = 0;
    QTimer timer_;
    QElapsedTimer clock_;
};

template <typename T> T* Find(QWidget* d, const char* name) {
    return d->findChild<T*>(name);
}
QString StatusOf(QWidget* d) {
    return Find<QLineEdit>(d, "StatusEdit")->text();
}

class Dialog : public testing::Test {
protected:
    SimRig rig;
    ProgboxLib& lib = ProgboxLib::Get();
    void SetUp() override {
        ASSERT_TRUE(rig.Ok());
        ASSERT_TRUE(lib.Loaded());
        qunsetenv("SFK_PROGBOX_AUTORUN");
        rig.WriteSettings("ExtraPorts=" + rig.Path("absent") + ", " + rig.HostPort() +
                          "\nPortName=" + rig.HostPort() + "\nTimeOut=5\nAutoGetStatus=1");
    }
};

} // namespace

TEST_F(Dialog, StatusOnShowThenWriteThenQuit) {
    ASSERT_TRUE(rig.StartSim({"--kind", "controller", "--hello-interval", "20"}));
    QByteArray image = RandomImage(256, 77);
    bool hiddenToggled = false;
    QStringList ports;
    Script script({
        {"status requested when shown",
         [&](QWidget* d) {
             return Find<QPlainTextEdit>(d, "InfoMemo")->toPlainText().contains("Тип контроллера");
         }},
        {"hidden settings unlock",
         [&](QWidget* d) {
             auto* combo = Find<QComboBox>(d, "cbPort");
             for (int i = 0; i < combo->count(); ++i)
                 ports << combo->itemData(i).toString();
             bool before = Find<QSpinBox>(d, "cbSpeed")->isEnabled();
             QTest::keyClick(d, Qt::Key_P,
                             Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
             hiddenToggled = !before && Find<QSpinBox>(d, "cbSpeed")->isEnabled() &&
                             Find<QCheckBox>(d, "cbAutoGetStatus")->isEnabled();
             return true;
         }},
        {"write pressed once the status session has closed",
         [&](QWidget* d) {
             auto* write = Find<QPushButton>(d, "btnWrite");
             if (!write->isEnabled())
                 return false;
             write->click();
             return true;
         }},
        {"write verified",
         [&](QWidget* d) { return StatusOf(d) == "Программирование успешно завершено"; }},
        {"quit",
         [&](QWidget* d) {
             EXPECT_EQ(Find<QProgressBar>(d, "ProgressBar1")->value(), 16);
             Find<QPushButton>(d, "btnQuit")->click();
             return true;
         }},
    });
    int result = lib.exportDataEx(Data(image), image.size(), 0);
    EXPECT_EQ(script.failedStep, "");
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(hiddenToggled);
    EXPECT_TRUE(ports.contains(rig.HostPort()));
    EXPECT_FALSE(ports.contains(rig.Path("absent")));
    rig.StopSim();
    EXPECT_EQ(rig.Memory().left(256), image);
    QSettings saved(rig.Path("SFK-3.ini"), QSettings::IniFormat);
    EXPECT_EQ(saved.value("Programmator/PortName").toString(), rig.HostPort());
}

TEST_F(Dialog, QuitDuringAPacedWriteStopsIt) {
    ASSERT_TRUE(rig.StartSim({"--kind", "controller", "--pace", "--hello-interval", "20"}));
    rig.WriteSettings("ExtraPorts=" + rig.HostPort() + "\nPortName=" + rig.HostPort() +
                      "\nAutoGetStatus=0");
    QByteArray image = RandomImage(2048, 78);
    QString statusAfterQuit;
    Script script({
        {"write pressed",
         [&](QWidget* d) {
             Find<QPushButton>(d, "btnWrite")->click();
             return true;
         }},
        {"a few blocks written, then quit",
         [&](QWidget* d) {
             if (Find<QProgressBar>(d, "ProgressBar1")->value() < 5)
                 return false;
             Find<QPushButton>(d, "btnQuit")->click();
             statusAfterQuit = StatusOf(d);
             return true;
         }},
    });
    int result = lib.exportDataEx(Data(image), image.size(), 0);
    EXPECT_EQ(script.failedStep, "");
    EXPECT_EQ(result, 3);
    EXPECT_EQ(statusAfterQuit, "Операция прервана");
}

TEST_F(Dialog, ChoosingAnotherPortRequestsTheStatusAtOnce) {
    SimRig empty; // a second port with no device behind it
    ASSERT_TRUE(empty.Ok());
    ASSERT_TRUE(rig.StartSim({"--kind", "zvu", "--hello-interval", "20"}));
    qputenv("SFK_SETTINGS_FILE", rig.Path("SFK-3.ini").toLocal8Bit());
    rig.WriteSettings("ExtraPorts=" + rig.HostPort() + ", " + empty.HostPort() +
                      "\nPortName=" + empty.HostPort() + "\nTimeOut=1\nAutoGetStatus=1");
    bool statusButtonShown = true;
    Script script({
        {"the status request on the empty port times out",
         [&](QWidget* d) {
             statusButtonShown = Find<QPushButton>(d, "btnGetStatus")->isVisible();
             return StatusOf(d) == "Нет связи с устройством";
         }},
        {"the other port is chosen",
         [&](QWidget* d) {
             auto* combo = Find<QComboBox>(d, "cbPort");
             combo->setCurrentIndex(combo->findData(rig.HostPort()));
             return true;
         }},
        {"its device answers at once",
         [&](QWidget* d) {
             return Find<QPlainTextEdit>(d, "InfoMemo")
                 ->toPlainText()
                 .contains("Тип устройства - ЗВУ-1, Atmega8");
         }},
        {"automatic status switched off",
         [&](QWidget* d) {
             QTest::keyClick(d, Qt::Key_P,
                             Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
             Find<QCheckBox>(d, "cbAutoGetStatus")->click();
             EXPECT_TRUE(Find<QPushButton>(d, "btnGetStatus")->isVisible());
             Find<QPushButton>(d, "btnQuit")->click();
             return true;
         }},
    });
    QByteArray image(32, 1);
    EXPECT_EQ(lib.exportZvu(Data(image), image.size(), 0), 3);
    EXPECT_EQ(script.failedStep, "");
    EXPECT_FALSE(statusButtonShown);
    QSettings saved(rig.Path("SFK-3.ini"), QSettings::IniFormat);
    EXPECT_EQ(saved.value("Programmator/AutoGetStatus").toString(), "0");
    EXPECT_EQ(saved.value("Programmator/PortName").toString(), rig.HostPort());
}
