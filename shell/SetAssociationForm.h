#pragma once
// The question whether to associate project files with the program, and the start-up check
// that asks it.
#include "Association.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class TOKBottomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKBottomDlg(QWidget* parent = nullptr);

    QLabel* lblQuestion = nullptr;
    QCheckBox* cbCheckAtStart = nullptr; // "Проверять при запуске"
    QPushButton* OKBtn = nullptr;        // "Да", default
    QPushButton* CancelBtn = nullptr;    // "Нет"

    // Runs the dialog modally (or through the answerer when one is set); Accepted means Yes.
    int ask();

    // Answers the dialog in place of the user (tests); an empty function restores exec().
    using Answerer = std::function<int(TOKBottomDlg&)>;
    static void setAnswerer(Answerer answerer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOut();
};
