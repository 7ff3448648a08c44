#pragma once
// Progbox.so loaded from the program folder the way the configurator loads it.
#include <QLibrary>

#include "progbox/Progbox.h"

namespace sfk::test {

struct ProgboxLib {
    QLibrary lib;
    TExportDataFn exportData = nullptr;
    TExportDataExFn exportDataEx = nullptr;
    TImportDataFn importData = nullptr;
    TImportDataExFn importDataEx = nullptr;
    TExportZVUDataFn exportZvu = nullptr;
    TImportZVUDataFn importZvu = nullptr;

    static ProgboxLib& Get();
    bool Loaded() const {
        return exportData && exportDataEx && importData && importDataEx && exportZvu && importZvu;
    }
};

// An image as the exports take it.
inline const uint8_t* Data(const QByteArray& image) {
    return reinterpret_cast<const uint8_t*>(image.constData());
}

} // namespace sfk::test
