#include "report/PassportBuild.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <filesystem>

#include "model/Codepage1251.h"
#include "model/Project.h"
#include "model/SFKUtils.h"
#include "report/PassportProject.h"

namespace sfk {

namespace {

constexpr const char* CompiledName = "Passport.chm";

// Removes the work folder however the build ends.
class TWorkFolder {
public:
    explicit TWorkFolder(const QString& parent) {
        const QString base = parent.isEmpty() ? QString::fromStdString(TempFolder()) : parent;
        path_ = QDir(base).filePath(QUuid::createUuid().toString(QUuid::WithBraces));
        if (!QDir().mkpath(path_))
            throw EPassportError(
                QString("Не удалось создать временную папку %1").arg(path_).toStdString());
    }
    ~TWorkFolder() { QDir(path_).removeRecursively(); }
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;
    const QString& Path() const { return path_; }

private:
    QString path_;
};

QStringList ReadTemplateProject(const QString& templateFolder) {
    QFile f(QDir(templateFolder).filePath(HelpProjectName));
    if (!f.open(QIODevice::ReadOnly))
        throw EPassportError(QString("Не удалось открыть шаблон паспорта %1: %2")
                                 .arg(f.fileName(), f.errorString())
                                 .toStdString());
    const QByteArray bytes = f.readAll();
    return SplitLines(QString::fromStdString(Cp1251ToUtf8(bytes.toStdString())));
}

void WriteHelpProject(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += QByteArray::fromStdString(Utf8ToCp1251(l.toStdString())) + "\r\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush())
        throw EPassportError(
            QString("Не удалось записать проект справки %1").arg(path).toStdString());
}

TPassportProject PrepareFolder(const TProject& project, const QString& folder,
                               const TPassportSettings& s, const QString& compiledFile) {
    const QStringList templ = ReadTemplateProject(s.TemplateFolder);
    const QStringList generated = WriteGeneratedFiles(project, s.Info, folder);
    const QDir tdir(s.TemplateFolder);
    TPassportProject hhp = ComposeHelpProject(
        templ, compiledFile, QString::fromStdString(project.ProjectName), generated,
        [&](const QString& name) { return QFileInfo(tdir.filePath(name)).isFile(); });
    CopyTemplateFiles(s.TemplateFolder, hhp.TemplateFiles, folder);
    return hhp;
}

// Runs the compiler and waits in a local event loop; false when it could not start or failed.
bool RunCompiler(const TPassportSettings& s, const QString& folder, QString& output) {
    QProcess proc;
    proc.setWorkingDirectory(folder);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QObject::connect(&proc, &QProcess::finished, &loop, &QEventLoop::quit);
    proc.start(s.Compiler, {"--no-html-scan", HelpProjectName});
    if (!proc.waitForStarted(-1)) {
        output = QString("Не удалось запустить %1: %2").arg(s.Compiler, proc.errorString());
        return false;
    }
    if (proc.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    output = QString::fromLocal8Bit(proc.readAll());
    return proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

// Moves the compiled file over the target in one step; from another file system it is copied
// beside the target under a temporary name first. Either way a failure on the way leaves an
// old passport whole.
bool PlaceAtTarget(const QString& compiled, const QString& target, QString& why) {
    const QFileInfo info(target);
    const std::string to = QFile::encodeName(info.absoluteFilePath()).toStdString();
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(compiled).toStdString(), to, ec);
    if (!ec)
        return true;
    const QString part = info.absoluteDir().filePath(
        "." + info.fileName() + "." + QUuid::createUuid().toString(QUuid::Id128) + ".part");
    bool ok = QFile::copy(compiled, part);
    if (ok) {
        std::filesystem::rename(QFile::encodeName(part).toStdString(), to, ec);
        ok = !ec;
        why = QString::fromStdString(ec.message());
    } else {
        why = QString("Не удалось записать %1").arg(part);
    }
    QFile::remove(part);
    return ok;
}

} // namespace

TPassportResult BuildPassport(const TProject& project, const QString& target,
                              const TPassportSettings& settings) {
    TPassportResult result;
    TWorkFolder work(settings.TempFolder);
    // Compiled inside the work folder under a plain name: the project file is in code page
    // 1251, which would spoil a target path with other than ASCII letters.
    const TPassportProject hhp = PrepareFolder(project, work.Path(), settings, CompiledName);
    WriteHelpProject(QDir(work.Path()).filePath(HelpProjectName), hhp.Lines);
    result.Ok = RunCompiler(settings, work.Path(), result.CompilerOutput);
    const QString compiled = QDir(work.Path()).filePath(CompiledName);
    // chmcmd leaves a zero-byte file behind on some failures.
    if (result.Ok && QFileInfo(compiled).size() > 0)
        result.Ok = PlaceAtTarget(compiled, target, result.CompilerOutput);
    else
        result.Ok = false;
    return result;
}

QString DefaultTemplateFolder() {
    return QString::fromStdString(ProgramFolder()) + "HtmlHelp.template";
}

void WritePassportPages(const TProject& project, const QString& folder,
                        const TPassportSettings& settings) {
    if (!QDir().mkpath(folder))
        throw EPassportError(QString("Не удалось создать папку %1").arg(folder).toStdString());
    PrepareFolder(project, folder, settings, QString());
}

} // namespace sfk
