#include "shell/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace sfk {
namespace {

TFileDialogHandler& Handler() {
    static TFileDialogHandler handler;
    return handler;
}

} // namespace

TFileDialogHandler SetFileDialogHandler(TFileDialogHandler handler) {
    TFileDialogHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

QString RunFileDialog(QWidget* parent, const TFileDialogRequest& r) {
    if (Handler())
        return Handler()(r);
    QFileDialog dialog(parent, r.title, QString(), r.filter);
    dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(r.defaultSuffix);
    if (!r.suggested.isEmpty())
        dialog.selectFile(r.suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString QtFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        if (patterns == "*.*")
            patterns = "*";
        // The name already shows the patterns in brackets; Qt takes them from there.
        QString name = parts[i];
        if (name.contains('('))
            name = name.left(name.indexOf('(')).trimmed();
        filters << QString("%1 (%2)").arg(name, patterns);
    }
    return filters.join(";;");
}

} // namespace sfk
