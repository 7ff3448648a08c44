#pragma once
// Shared helpers of the passport tests: folders, projects and the examples.
#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "model/Project.h"
#include "report/PassportBuild.h"

namespace sfk::test {

// A scratch folder with "tmp" (for work folders) and "out" (for targets).
struct TPassportRig {
    QTemporaryDir root;
    QString Tmp() const { return root.filePath("tmp"); }
    QString Out(const QString& name) const { return root.filePath("out/" + name); }
    TPassportRig() {
        QDir().mkpath(Tmp());
        QDir().mkpath(root.filePath("out"));
    }
    TPassportSettings Settings(const QString& templ = SFK_TEMPLATE_DIR) const {
        TPassportSettings s;
        s.TemplateFolder = templ;
        s.TempFolder = Tmp();
        s.Info = {"05.03.2024 14:07", "3.0.0"};
        return s;
    }
    QStringList TmpEntries() const {
        return QDir(Tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QStringList OutEntries() const {
        return QDir(root.filePath("out"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

inline bool HaveProgram(const char* name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

} // namespace sfk::test
