#include "report/PassportProject.h"

namespace sfk {

namespace {

// Backslashes as in Windows help projects become slashes; a name must stay under the folder.
QString SafeName(const QString& line) {
    const QString name = QString(line.trimmed()).replace('\\', '/');
    if (name.isEmpty() || name.startsWith('/') || name.contains(':') ||
        name.split('/').contains(".."))
        return {};
    return name;
}

} // namespace

QStringList SplitLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines << line;
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

TPassportProject ComposeHelpProject(const QStringList& templ, const QString& compiledFile,
                                    const QString& title, const QStringList& generated,
                                    const std::function<bool(const QString&)>& exists) {
    TPassportProject out;
    qsizetype i = 0;
    // Head, up to and including the file list's header.
    while (i < templ.size()) {
        QString line = templ[i++];
        const QString upper = line.toUpper();
        if (upper == "COMPILED FILE=")
            line += compiledFile;
        else if (upper == "TITLE=")
            line += title;
        out.Lines << line;
        if (upper == "[FILES]")
            break;
    }
    // The template's own files, up to the next section.
    QString next;
    while (i < templ.size()) {
        const QString line = templ[i++];
        if (!line.isEmpty() && line.startsWith('[')) {
            next = line;
            break;
        }
        const QString name = SafeName(line);
        if (!name.isEmpty() && exists(name)) {
            out.Lines << name;
            out.TemplateFiles << name;
        }
    }
    out.Lines << generated;
    if (!next.isEmpty())
        out.Lines << next;
    while (i < templ.size())
        out.Lines << templ[i++];
    return out;
}

} // namespace sfk
