#pragma once
// Qt's own texts (file dialogs, the buttons of message boxes, the overwrite question) in
// Russian, as every other text of the program, whatever the system's language.
#include <QString>

namespace sfk {

// Loads Qt's Russian translation ("qtbase_ru.qm") from Qt's translations folder, else from
// the "translations" folder beside the program, and installs it into the application. False
// when neither holds it: Qt's texts then stay as they are.
bool InstallQtTranslation(const QString& programFolder = QString());

} // namespace sfk
