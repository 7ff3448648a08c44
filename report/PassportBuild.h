#pragma once
// Building the passport (.chm) of a controller project with chmcmd.
#include <QString>

#include "report/PassportFiles.h"

namespace sfk {

struct TPassportSettings {
    QString TemplateFolder;      // holds "Temp.Hhp" and the pages
    QString Compiler = "chmcmd"; // program name or path
    QString TempFolder;          // where work folders go; empty: the system's
    TReportInfo Info;
};

// What a finished build says: Ok when the passport is at the target. A failed compiler run
// leaves the target as it was; CompilerOutput then holds what the compiler said.
struct TPassportResult {
    bool Ok = false;
    QString CompilerOutput;
};

// Builds into a temporary file beside target and renames it over target on success only.
// A missing or unreadable template or a file that cannot be written throws EPassportError.
// The work folder is removed in every case. Waits for the compiler in a local event loop,
// so a window stays responsive meanwhile.
TPassportResult BuildPassport(const TProject& project, const QString& target,
                              const TPassportSettings& settings);

// The passport's pages as a plain folder (template pages and generated files), no compiler.
void WritePassportPages(const TProject& project, const QString& folder,
                        const TPassportSettings& settings);

// The template folder shipped beside the program.
QString DefaultTemplateFolder();

inline constexpr const char* HelpProjectName = "Temp.Hhp";

} // namespace sfk
