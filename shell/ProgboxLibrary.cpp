#include "shell/ProgboxLibrary.h"

#include <QFileInfo>

#include "shell/MessageBoxes.h"

namespace sfk {

TProgboxLibrary::TProgboxLibrary(const QString& programFolder)
    : library_(programFolder + ProgboxFileName) {}

TProgboxLibrary::~TProgboxLibrary() {
    Unload();
}

bool TProgboxLibrary::CheckPresent() const {
    if (QFileInfo(library_.fileName()).isFile())
        return true;
    ShowError("Файл не найден:\n\r" + library_.fileName());
    return false;
}

bool TProgboxLibrary::Load() {
    if (library_.load())
        return true;
    ShowError("Невозможно загрузить библиотеку\n\r" + library_.fileName());
    return false;
}

QFunctionPointer TProgboxLibrary::Find(const char* name) {
    if (QFunctionPointer f = library_.resolve(name))
        return f;
    ShowError(QString("Function \"%1\" is missing in %2.").arg(name, ProgboxFileName));
    Unload();
    return nullptr;
}

void TProgboxLibrary::Unload() {
    if (library_.isLoaded())
        library_.unload();
}

} // namespace sfk
