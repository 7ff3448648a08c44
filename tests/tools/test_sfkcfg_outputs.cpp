// sfkcfg's output files: special files written in place, links followed, "-" for the
// standard streams, the command's own input never overwritten, one extension rule, long
// names; and the JSON input the import refuses. Messages stay Russian throughout.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SfkcfgRun.h"

using namespace sfk::test;

namespace {

class SfkcfgOutputs : public testing::Test {
protected:
    QTemporaryDir dir;
    QString sfk, zvu, json;
    QString Path(const QString& name) const { return dir.filePath(name); }
    void SetUp() override {
        sfk = Path("t.sfk");
        zvu = Path("z.zvu");
        json = Path("t.json");
        ASSERT_EQ(RunTool({"import-json", ExampleSource("t-junction.json"), "-o", sfk}).exitCode,
                  0);
        ASSERT_EQ(RunTool({"import-json", ExampleSource("zvu-example.json"), "-o", zvu}).exitCode,
                  0);
        ASSERT_EQ(RunTool({"export-json", sfk, "-o", json}).exitCode, 0);
    }
};

// Latin words in a message, leaving out file names, JSON paths, option names and the few
// names the messages quote (formats, extensions, the dialout group).
QStringList EnglishWords(QString message, const QString& dir) {
    message.remove(dir);
    static const QRegularExpression skipped(
        R"((/[^\s:«»"]*)|(--?[a-z-]+)|(\.[a-z0-9]+\b)|("[^"]*")|(«[^»]*»))");
    message.remove(skipped);
    static const QRegularExpression word("[A-Za-z]{2,}");
    static const QStringList allowed = {"sfkcfg", "JSON",    "base64", "null",    "true",
                                        "false",  "dialout", "sudo",   "usermod", "aG",
                                        "USER",   "CRC",     "file"};
    QStringList found;
    for (auto it = word.globalMatch(message); it.hasNext();) {
        const QString w = it.next().captured();
        if (!allowed.contains(w))
            found << w;
    }
    return found;
}

// A FIFO with a reader in the background: what the command wrote arrives there.
QByteArray ThroughFifo(const QString& fifo, const QStringList& args, TToolResult& r) {
    auto reader = std::async(std::launch::async, [fifo] { return FileBytes(fifo); });
    r = RunTool(args);
    return reader.get();
}

} // namespace

TEST_F(SfkcfgOutputs, SpecialFilesAreWrittenInPlace) {
    const QString fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray project = FileBytes(sfk);
    const QByteArray text = FileBytes(json);
    struct Case {
        QStringList args;
        QByteArray expected; // empty: only that something arrived
    } cases[] = {
        {{"export-json", sfk, "-o", fifo}, text},
        {{"import-json", json, "-o", fifo}, project},
        {{"passport-data", sfk, "-o", fifo}, {}},
        {{"image", zvu, "-o", fifo}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        TToolResult r;
        const QByteArray got = ThroughFifo(fifo, c.args, r);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        if (c.expected.isEmpty())
            EXPECT_FALSE(got.isEmpty());
        else
            EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(QFileInfo(fifo).isFile() == false);
        EXPECT_EQ(EnglishWords(r.err, dir.path()), QStringList());
    }
    // /dev/null stays the device.
    EXPECT_EQ(RunTool({"export-json", sfk, "-o", "/dev/null"}).exitCode, 0);
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(SfkcfgOutputs, StandardStreamsAndLinks) {
    // "-" for standard output and standard input.
    TToolResult r = RunTool({"export-json", sfk, "-o", "-"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.toUtf8(), FileBytes(json));
    QProcess p;
    p.setStandardInputFile(json);
    p.start(ToolPath(), {"import-json", "-", "-o", Path("from-stdin.sfk")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(FileBytes(Path("from-stdin.sfk")), FileBytes(sfk));
    QProcess info;
    info.setStandardInputFile(sfk);
    info.start(ToolPath(), {"info", "-"});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(info.readAllStandardOutput().startsWith("Вид: проект контроллера\n"));
    // A link to a file: the file is replaced, the link stays.
    ASSERT_TRUE(WriteBytes(Path("old.json"), "old"));
    ASSERT_TRUE(QFile::link(Path("old.json"), Path("link.json")));
    r = RunTool({"export-json", sfk, "-o", Path("link.json")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(Path("link.json")).isSymLink());
    EXPECT_EQ(FileBytes(Path("old.json")), FileBytes(json));
}

// The input as output (also through a link) writes nothing and names the file.
TEST_F(SfkcfgOutputs, OwnInputIsNeverOverwritten) {
    ASSERT_TRUE(QFile::link(sfk, Path("alias.sfk")));
    const QString js = Path("General.js");
    ASSERT_EQ(RunTool({"passport-data", sfk, "-o", js}).exitCode, 0);
    const QStringList cases[] = {
        {"export-json", sfk, "-o", sfk},   {"export-json", Path("alias.sfk"), "-o", sfk},
        {"import-json", json, "-o", json}, {"image", zvu, "-o", zvu},
        {"passport-data", sfk, "-o", sfk}, {"passport-data", Path("alias.sfk"), "-o", sfk},
        {"export-json", js, "-o", js},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const QString out = args.last();
        const QByteArray before = FileBytes(out);
        const TToolResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "sfkcfg: Файл «" + out +
                             "» — входной файл команды; результат не записан, укажите другое "
                             "имя в -o.\n");
        EXPECT_EQ(FileBytes(out), before);
    }
}

TEST_F(SfkcfgOutputs, ExtensionsOfAnotherKindAreRefused) {
    struct Case {
        QStringList args;
        const char* named;
        const char* written;
    } cases[] = {
        {{"import-json", json, "-o", Path("x.zvu")},
         "проект ЗВУ (.zvu)",
         "проект контроллера (.sfk)"},
        {{"import-json", json, "-o", Path("x.z0")}, "образ ЗВУ (.z0)", "проект контроллера (.sfk)"},
        {{"export-json", sfk, "-o", Path("x.sfk")},
         "проект контроллера (.sfk)",
         "текст JSON (.json)"},
        {{"image", zvu, "-o", Path("x.sfk")}, "проект контроллера (.sfk)", "образ ЗВУ (.z0)"},
        {{"image", zvu, "-o", Path("x.s0")}, "образ контроллера (.s0 …)", "образ ЗВУ (.z0)"},
        {{"passport-data", sfk, "-o", Path("x.json")},
         "текст JSON (.json)",
         "сценарий данных паспорта (.js)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const TToolResult r = RunTool(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, QString("sfkcfg: %1: расширение означает %2, а записывается %3; "
                                 "результат не записан.\n")
                             .arg(c.args.last(), c.named, c.written));
        EXPECT_FALSE(QFile::exists(c.args.last()));
    }
}

// Folders and names: the images' folder is made, a folder takes the .z0 under the input's
// name, options that do not apply are usage errors, names up to the system's limit save.
TEST_F(SfkcfgOutputs, FoldersAndLongNames) {
    TToolResult r = RunTool({"image", sfk, "-o", Path("new/images")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(Path("new/images")).entryList(QDir::Files).size(), 1);
    r = RunTool({"image", zvu, "-o", dir.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, Path("z.z0") + "\n");
    EXPECT_TRUE(QFileInfo(Path("z.z0")).isFile());
    for (const char* option : {"-c", "--raw"}) {
        QStringList args{"image", zvu, option};
        if (QString(option) == "-c")
            args << "1";
        r = RunTool(args, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(
            r.err,
            QString("sfkcfg: image: %1 — только для проекта контроллера (.sfk)\n").arg(option));
    }
    for (int length : {249, 250, 255}) {
        const QString name = Path(QString(length - 5, 'n') + ".json");
        r = RunTool({"export-json", sfk, "-o", name});
        EXPECT_EQ(r.exitCode, 0) << length << r.err.toStdString();
        r = RunTool({"export-json", sfk, "-o", name});
        EXPECT_EQ(r.exitCode, 0) << length << r.err.toStdString();
    }
    r = RunTool({"export-json", sfk, "-o", Path("no/such/x.json")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "sfkcfg: Невозможно создать файл «" + Path("no/such/x.json") +
                         "». Файл или папка не найдены.\n");
}

// What the import refuses, with the JSON path; nothing is written.
TEST_F(SfkcfgOutputs, ImportRefusals) {
    const QString base = QString::fromUtf8(FileBytes(json));
    ASSERT_TRUE(base.contains(R"("start": "06:30")"));
    struct Case {
        QString text;
        QString expected;
    } cases[] = {
        {QString(base).replace(R"("start": "06:30")", R"("start": "00:00")"),
         "/dayPlans/0/entries/1/start: пункты плана идут по возрастанию: нужно значение позже "
         "00:00 (предыдущего пункта)"},
        {QString(base).replace(R"("name": "ул. Лесная — пер. Школьный")", R"("name": " ")"),
         "/name: пустое имя проекта"},
        {QString(base).replace(R"("name": "ул. Лесная — пер. Школьный")",
                               R"("name": "ул. Лесная\nпер. Школьный")"),
         "/name: имя проекта содержит управляющий символ"},
        {QString(base).replace(R"("formatVersion": 1,)",
                               R"("formatVersion": 1, "formatVersion": 1,)"),
         "/: член \"formatVersion\" указан дважды"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        ASSERT_NE(c.text, base);
        ASSERT_TRUE(WriteBytes(Path("in.json"), c.text.toUtf8()));
        const TToolResult r = RunTool({"import-json", Path("in.json"), "-o", Path("out.sfk")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "sfkcfg: " + Path("in.json") + ": " + c.expected + "\n");
        EXPECT_FALSE(QFile::exists(Path("out.sfk")));
        EXPECT_EQ(EnglishWords(r.err, dir.path()), QStringList());
    }
    // A phase time below the minimum is raised and said.
    ASSERT_TRUE(base.contains(R"("phaseTimes": [)"));
    QString low = base;
    low.replace(QRegularExpression(R"("phaseTimes": \[\s*\d+)"), R"("phaseTimes": [1)");
    ASSERT_TRUE(WriteBytes(Path("low.json"), low.toUtf8()));
    TToolResult r = RunTool({"import-json", Path("low.json"), "-o", Path("low.sfk")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.startsWith("sfkcfg: " + Path("low.json") +
                                 ": /cycles/0/phaseTimes/0: 1 с меньше минимальной длительности "
                                 "фазы, взято "))
        << r.err.toStdString();
    // 50 MB of "[": refused at once.
    ASSERT_TRUE(WriteBytes(Path("bomb.json"), QByteArray(50 << 20, '[')));
    QElapsedTimer timer;
    timer.start();
    r = RunTool({"import-json", Path("bomb.json"), "-o", Path("bomb.sfk")});
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(": вложенность глубже 32 уровней")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("bomb.sfk")));
}
