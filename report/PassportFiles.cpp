#include "report/PassportFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "diagram/SignalPlanExport.h"
#include "diagram/SignalPlanLayout.h"
#include "model/Project.h"
#include "scheme/SchemeImages.h"

namespace sfk {

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush())
        throw EPassportError(
            QString("Не удалось записать файл %1: %2").arg(path, f.errorString()).toStdString());
}

// One picture per cycle, drawn by the diagram library as `sfkcfg diagram` draws it.
void WriteSignalPlans(const TProject& project, const QString& folder, QStringList& names) {
    const int plotWidth = TSignalPlanLayout::PlotWidthFor(SignalPlanPictureWidth);
    for (int c = 0; c < project.CycleList.Count(); ++c) {
        const TSignalPlan plan = BuildSignalPlan(project, c);
        const QString cycleName = QString::fromStdString(project.CycleList.CycleByIndex(c)->Name());
        const QByteArray png = SignalPlanPng(plan, SignalPlanTitle(plan, cycleName), plotWidth);
        const QString name = SignalPlanFileName(c);
        if (png.isEmpty())
            throw EPassportError(
                QString("Не удалось нарисовать сигнальный план %1").arg(name).toStdString());
        WriteBytes(folder + '/' + name, png);
        names << name;
        // Hundreds of cycles of hundreds of directions take a while: the window keeps
        // repainting, and user input waits until the build ends, as during the compiler run.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

QString SignalPlanFileName(int cycle) {
    return QString("SignalPlan%1.png").arg(cycle + 1);
}

QList<int> PassportPhaseNumbers(const TProject& project) {
    const auto used = project.PhaseStorage.UsedPhaseNumbers();
    QList<int> numbers;
    for (int n = 1; n <= 32; ++n)
        if (used.test(static_cast<size_t>(n)) && (n < 13 || n > 15))
            numbers << n;
    return numbers;
}

QStringList WriteGeneratedFiles(const TProject& project, const TReportInfo& info,
                                const QString& folder) {
    QStringList names;
    for (int n : PassportPhaseNumbers(project)) {
        const QString name = QString("Phase_%1.gif").arg(n);
        WriteBytes(folder + '/' + name, WritePhaseImage(project, n));
        names << name;
    }
    WriteSignalPlans(project, folder, names);
    WriteBytes(folder + "/Scheme.gif", WriteSchemeImage(project));
    names << "Scheme.gif";
    try {
        WriteReportScript(QString(folder + "/General.js").toStdString(), project, info);
    } catch (const std::exception& e) {
        throw EPassportError(std::string("Не удалось записать данные паспорта: ") + e.what());
    }
    names << "General.js";
    return names;
}

void CopyTemplateFiles(const QString& templateFolder, const QStringList& names,
                       const QString& folder) {
    for (const QString& name : names) {
        const QString target = folder + '/' + name;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(templateFolder + '/' + name, target))
            throw EPassportError(
                QString("Не удалось скопировать файл шаблона %1").arg(name).toStdString());
    }
}

} // namespace sfk
