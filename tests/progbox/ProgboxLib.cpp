#include "ProgboxLib.h"

#include "SimRig.h"

namespace sfk::test {

ProgboxLib& ProgboxLib::Get() {
    static ProgboxLib p;
    if (!p.lib.isLoaded()) {
        p.lib.setFileName(ProgramDir() + "/Progbox.so");
        if (p.lib.load()) {
            p.exportData = reinterpret_cast<TExportDataFn>(p.lib.resolve("ExportData"));
            p.exportDataEx = reinterpret_cast<TExportDataExFn>(p.lib.resolve("ExportDataEx"));
            p.importData = reinterpret_cast<TImportDataFn>(p.lib.resolve("ImportData"));
            p.importDataEx = reinterpret_cast<TImportDataExFn>(p.lib.resolve("ImportDataEx"));
            p.exportZvu = reinterpret_cast<TExportZVUDataFn>(p.lib.resolve("ExportZVUData"));
            p.importZvu = reinterpret_cast<TImportZVUDataFn>(p.lib.resolve("ImportZVUData"));
        }
    }
    return p;
}

} // namespace sfk::test
