#pragma once
// The help project of a passport: the template's "Temp.Hhp" with the head keys filled in and
// the file list made of the template files that exist and the generated files.
#include <QString>
#include <QStringList>
#include <functional>

namespace sfk {

struct TPassportProject {
    QStringList Lines;         // the work project, line by line
    QStringList TemplateFiles; // listed template files that exist, relative to the template
};

// exists: whether a template file (a name relative to the template folder) exists. Names that
// leave the folder (absolute, "..") are dropped: the compiler takes names under the project.
TPassportProject ComposeHelpProject(const QStringList& templ, const QString& compiledFile,
                                    const QString& title, const QStringList& generated,
                                    const std::function<bool(const QString&)>& exists);

// Splits text at CR, LF or CR LF.
QStringList SplitLines(const QString& text);

} // namespace sfk
