#include "shell/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace sfk {

bool InstallQtTranslation(const QString& programFolder) {
    QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    if (!programFolder.isEmpty())
        folders << programFolder + "translations";
    for (const QString& folder : folders) {
        // Owned by the application, which outlives every window that shows the texts.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load("qtbase_ru", folder) &&
            QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

} // namespace sfk
