#pragma once
// The main window over a temporary program folder that holds the model libraries and, as a
// test needs, the programmer library: the real one, one built without the exports, or none.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

#include "ProjectFiles.h"
#include "ShellFixture.h"
#include "shell/CheeperDeviceFlow.h"
#include "shell/ExportFlow.h"

namespace sfk::test {

inline QString RealProgbox() {
    return QString(SFK_PROGRAM_DIR) + "/Progbox.so";
}
inline QString ExampleFile(const QString& name) {
    return QString(SFK_PROGRAM_DIR) + "/examples/" + name;
}

class ExportTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Every model library, so the examples open.
        AddModels(QDir(SFK_PROGRAM_DIR).entryList({"*.CML"}, QDir::Files));
    }
    void TearDown() override {
        qunsetenv("SFK_PROGBOX_AUTORUN");
        ShellTest::TearDown();
    }

    void InstallProgbox(const QString& from = RealProgbox()) {
        ASSERT_TRUE(QFile::link(from, ProgboxPath())) << from.toStdString();
    }
    QString ProgboxPath() const { return folder_ + "Progbox.so"; }

    // The export menu as actExport drops it down; the item of that object name.
    QAction* ExportItem(const QString& name) {
        form_->Actions().actExport->trigger();
        QAction* item = form_->ExportMenu()->findChild<QAction*>(name);
        form_->ExportMenu()->hide();
        return item;
    }
    // Picks the item as a user would, after checking the command is enabled.
    void PickExport(const QString& name) {
        form_->UpdateActions();
        ASSERT_TRUE(form_->Actions().actExport->isEnabled());
        QAction* item = ExportItem(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        item->trigger();
    }

    void OpenFile(const QString& path) {
        ASSERT_TRUE(form_->Commands().OpenProjectFile(path)) << LastText().toStdString();
    }

    // One of the audible-device page's buttons, clicked in the shown window.
    void ClickDeviceButton(const char* name) {
        if (!form_->isVisible()) {
            form_->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        }
        auto* button = form_->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QStringList Texts() const {
        QStringList t;
        for (const TMsgRequest& r : shown_)
            t << r.text;
        return t;
    }
};

} // namespace sfk::test
