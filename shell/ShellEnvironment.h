#pragma once
// Where the main window finds what lies outside it: the program folder with the model
// libraries, the settings file and the command line. Tests point these at temporary folders.
#include <QString>
#include <QStringList>

namespace sfk {

struct TShellEnvironment {
    QString programFolder; // with a trailing '/'
    QString settingsFile;
    QStringList arguments; // the command line after the program's name
    // The association check when the window is first shown (tests switch it off).
    bool checkAssociationOnShow = true;

    // The running program's folder and settings file, and its command line.
    static TShellEnvironment FromProcess(const QStringList& commandLine);
};

} // namespace sfk
