#pragma once
// The about box: program title, version and the developer's web and mail links.
#include <QDialog>

class QLabel;
class QPushButton;
class qxURLLabel;

// The project page and the mail address shown in the about box.
QString DeveloperSiteUrl();
QString DeveloperEmail();
// "mailto:" target with the subject "SFK Configurator <version>".
QString DeveloperMailTarget(const QString& version);

class TAbout : public QDialog {
    Q_OBJECT
public:
    explicit TAbout(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    qxURLLabel* lnkSite = nullptr;
    qxURLLabel* lnkMail = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the about box modally.
void ShowAbout(QWidget* parent);
