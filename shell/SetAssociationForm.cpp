#include "SetAssociationForm.h"

#include "Association.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kMargin = 12; // the label's left margin, also the top margin
constexpr int kGap = 10;    // between rows
constexpr int kHalfGap = 3; // between each button and the centre line

TOKBottomDlg::Answerer& CurrentAnswerer() {
    static TOKBottomDlg::Answerer answerer;
    return answerer;
}
} // namespace

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Конфигуратор контроллеров СФК"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    lblQuestion = new QLabel(QStringLiteral("Ассоциировать программу с файлами проектов %1 и %2?")
                                 .arg(QStringLiteral(".SFK"), QStringLiteral(".ZVU")),
                             this);
    cbCheckAtStart = new QCheckBox(QStringLiteral("Проверять при запуске"), this);
    OKBtn = new QPushButton(QStringLiteral("Да"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Нет"), this);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    layOut();
}

// Width: the label with its left margin on both sides plus 3; the buttons meet at the centre.
void TOKBottomDlg::layOut() {
    lblQuestion->adjustSize();
    cbCheckAtStart->adjustSize();
    lblQuestion->move(kMargin, kMargin);
    const int width = 2 * kMargin + lblQuestion->width() + 3;
    int y = lblQuestion->geometry().bottom() + 1 + kGap;
    cbCheckAtStart->move(kMargin, y);
    y = cbCheckAtStart->geometry().bottom() + 1 + kGap;
    const QSize button = OKBtn->sizeHint().expandedTo(CancelBtn->sizeHint()).expandedTo({75, 25});
    const int centre = width / 2;
    OKBtn->setGeometry(centre - kHalfGap - button.width(), y, button.width(), button.height());
    CancelBtn->setGeometry(centre + kHalfGap, y, button.width(), button.height());
    setFixedSize(width, y + button.height() + kMargin);
}

void TOKBottomDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

int TOKBottomDlg::ask() {
    if (CurrentAnswerer())
        return CurrentAnswerer()(*this);
    return exec();
}

void TOKBottomDlg::setAnswerer(Answerer answerer) {
    CurrentAnswerer() = std::move(answerer);
}

bool RunAssociationCheck(QWidget* parent, bool& checkAssociation) {
    if (!checkAssociation)
        return false;
    if (IsAssociated(QStringLiteral(".sfk")) && IsAssociated(QStringLiteral(".zvu")))
        return false;
    TOKBottomDlg dlg(parent);
    dlg.cbCheckAtStart->setChecked(checkAssociation);
    const int answer = dlg.ask();
    checkAssociation = dlg.cbCheckAtStart->isChecked();
    if (answer == QDialog::Accepted)
        RegisterAssociation();
    return true;
}
