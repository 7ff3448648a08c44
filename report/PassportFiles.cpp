#include "report/PassportFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentMap>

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

struct TPlanPicture {
    TSignalPlan Plan;
    QString Title;
    QString Name;
};

// Draws and writes one picture; the error text, empty when written.
QString WritePlanPicture(const TPlanPicture& picture, const QString& folder, int plotWidth) {
    const QByteArray png = SignalPlanPng(picture.Plan, picture.Title, plotWidth);
    if (png.isEmpty())
        return QString("Не удалось нарисовать сигнальный план %1").arg(picture.Name);
    try {
        WriteBytes(folder + '/' + picture.Name, png);
    } catch (const EPassportError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

// One picture per cycle, drawn by the diagram library as `sfkcfg diagram` draws it. The plans
// are taken from the project here; drawing and encoding, most of the passport's own work, run
// on the thread pool while the caller goes on with the phase pictures.
class TSignalPlanPictures {
public:
    TSignalPlanPictures(const TProject& project, const QString& folder) {
        for (int c = 0; c < project.CycleList.Count(); ++c) {
            TSignalPlan plan = BuildSignalPlan(project, c);
            const QString name = QString::fromStdString(project.CycleList.CycleByIndex(c)->Name());
            QString title = SignalPlanTitle(plan, name);
            pictures_.push_back({std::move(plan), std::move(title), SignalPlanFileName(c)});
        }
        const int plotWidth = TSignalPlanLayout::PlotWidthFor(SignalPlanPictureWidth);
        future_ = QtConcurrent::mapped(pictures_, [folder, plotWidth](const TPlanPicture& p) {
            return WritePlanPicture(p, folder, plotWidth);
        });
    }
    ~TSignalPlanPictures() { future_.waitForFinished(); }

    // Waits for every picture (the window keeps repainting meanwhile; user input waits until the
    // build ends, as during the compiler run) and adds their names; throws the first failure.
    void Finish(QStringList& names) {
        if (QCoreApplication::instance() && !future_.isFinished()) {
            QEventLoop loop;
            QFutureWatcher<QString> watcher;
            QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
            watcher.setFuture(future_);
            if (!future_.isFinished())
                loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        future_.waitForFinished();
        for (const QString& error : future_.results())
            if (!error.isEmpty())
                throw EPassportError(error.toStdString());
        for (const TPlanPicture& p : pictures_)
            names << p.Name;
    }

private:
    QList<TPlanPicture> pictures_;
    QFuture<QString> future_;
};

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
    TSignalPlanPictures plans(project, folder);
    for (int n : PassportPhaseNumbers(project)) {
        const QString name = QString("Phase_%1.gif").arg(n);
        WriteBytes(folder + '/' + name, WritePhaseImage(project, n));
        names << name;
    }
    plans.Finish(names);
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
