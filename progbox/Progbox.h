#pragma once
// The exports of Progbox.so, looked up by name after dlopen. Each shows the programmer dialog
// modally and returns a result code: 0 a read or write finished, 3 nothing finished, 4 the port
// could not be opened, another value the errno of a failure inside the library.
// The window is the caller's top-level window id (QWidget::winId()), 0 for none.
#include <cstdint>

#define PROGBOX_API extern "C" __attribute__((visibility("default")))

PROGBOX_API int32_t ExportData(const uint8_t* buffer, int32_t length);
PROGBOX_API int32_t ExportDataEx(const uint8_t* buffer, int32_t length, uintptr_t window);
PROGBOX_API int32_t ImportData(uint8_t* buffer, int32_t* length);
PROGBOX_API int32_t ImportDataEx(uint8_t* buffer, int32_t* length, uintptr_t window);
PROGBOX_API int32_t ExportZVUData(const uint8_t* buffer, int32_t length, uintptr_t window);
PROGBOX_API int32_t ImportZVUData(uint8_t* buffer, int32_t* length, uintptr_t window);

using TExportDataFn = int32_t (*)(const uint8_t*, int32_t);
using TExportDataExFn = int32_t (*)(const uint8_t*, int32_t, uintptr_t);
using TImportDataFn = int32_t (*)(uint8_t*, int32_t*);
using TImportDataExFn = int32_t (*)(uint8_t*, int32_t*, uintptr_t);
using TExportZVUDataFn = TExportDataExFn;
using TImportZVUDataFn = TImportDataExFn;
