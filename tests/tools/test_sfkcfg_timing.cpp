// sfkcfg diagram and sfkcfg when as processes: the pictures they write, the chain they print,
// and the refusals.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SfkcfgRun.h"

using namespace sfk::test;

namespace {

class SfkcfgTiming : public testing::Test {
protected:
    QTemporaryDir dir;
    QString sfk;
    QString Path(const QString& name) const { return dir.filePath(name); }
    void SetUp() override {
        sfk = Path("t.sfk");
        ASSERT_EQ(RunTool({"import-json", ExampleSource("t-junction.json"), "-o", sfk}).exitCode,
                  0);
    }
};

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const QByteArray& png) {
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n"))
        return {0, 0};
    auto be32 = [&](int at) {
        return int((uchar(png[at]) << 24) | (uchar(png[at + 1]) << 16) | (uchar(png[at + 2]) << 8) |
                   uchar(png[at + 3]));
    };
    return {be32(16), be32(20)};
}

TEST_F(SfkcfgTiming, DiagramWritesPngAndSvg) {
    TToolResult r = RunTool({"diagram", sfk, "-o", Path("plan.png")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const auto [w, h] = PngSize(FileBytes(Path("plan.png")));
    EXPECT_GT(w, 700); // 71 s at 10 px a second plus the caption column
    EXPECT_GT(h, 5 * 20);

    r = RunTool({"diagram", sfk, "--cycle", "0", "-o", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("<svg"));
    EXPECT_TRUE(r.out.contains("Минимальные длительности — 49 с"));

    r = RunTool({"diagram", sfk, "--cycle", "1", "-o", Path("plan.svg")});
    ASSERT_EQ(r.exitCode, 0);
    const QString svg = QString::fromUtf8(FileBytes(Path("plan.svg")));
    EXPECT_TRUE(svg.contains("Цикл «Основной» — 71 с"));
    EXPECT_TRUE(svg.contains("5С"));
}

TEST_F(SfkcfgTiming, DiagramRefusals) {
    const struct {
        QStringList Args;
        int Code;
        const char* Message;
    } cases[] = {
        {{"diagram", "SFK", "-o", "OUT/plan.gif"}, 2, ".svg или .png"},
        {{"diagram", "SFK", "--cycle", "2", "-o", "OUT/plan.svg"}, 2, "циклов: 1"},
        {{"diagram", "SFK"}, 2, "-o"},
        {{"diagram", "SFK", "-o", "SFK", "--format", "svg"}, 1, ""},
    };
    for (const auto& c : cases) {
        QStringList args = c.Args;
        args.replaceInStrings("OUT", dir.path());
        args.replaceInStrings("SFK", sfk);
        SCOPED_TRACE(args.join(' ').toStdString());
        const TToolResult r = RunTool(args);
        EXPECT_EQ(r.exitCode, c.Code);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.Message))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("plan.svg")));
    EXPECT_EQ(
        RunTool({"import-json", ExampleSource("t-junction.json"), "-o", Path("x.sfk")}).exitCode,
        0);
    EXPECT_EQ(FileBytes(sfk), FileBytes(Path("x.sfk"))); // its own input left alone
}

TEST_F(SfkcfgTiming, WhenPrintsTheChain) {
    const struct {
        const char* Moment;
        QStringList Lines;
    } cases[] = {
        {"2026-12-31 23:30",
         {"Момент: 31.12.2026 23:30:00, четверг", "Годовой план: запись 1, с 01.01",
          "Недельный план: 1 «Неделя», запись 1, с дня «Пн»", "Суточный план: 1 «Ежедневно»",
          "Запись суточного плана: 3, с 22:30", "Работает: ЖМ (жёлтое мигание)",
          "С начала записи: 3600 с"}},
        {"2026-12-31 07:00:05",
         {"Запись суточного плана: 2, с 06:30", "Работает: цикл 1 «Основной»",
          "С начала записи: 1805 с", "Длительность цикла: 71 с", "Положение в цикле: 30 с",
          "Такт: Ф1, промтакт 1, 0 с из 3"}},
        {"2028-02-29 06:29:59",
         {"Момент: 29.02.2028 06:29:59, вторник", "Запись суточного плана: 1, с 00:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Moment);
        const TToolResult r = RunTool({"when", sfk, c.Moment});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        for (const QString& line : c.Lines)
            EXPECT_TRUE(r.out.split('\n').contains(line)) << line.toStdString() << "\n"
                                                          << r.out.toStdString();
    }
}

TEST_F(SfkcfgTiming, WhenRefusesABadMoment) {
    for (const char* moment : {"2026-02-30 07:00", "2026-12-31", "31.12.2026 23:30",
                               "2026-12-31 24:00", "2026-12-31 23:30:61"}) {
        SCOPED_TRACE(moment);
        const TToolResult r = RunTool({"when", sfk, moment});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains("гггг-мм-дд чч:мм")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    const TToolResult zvu =
        RunTool({"when", ExampleSource("zvu-example.json"), "2026-01-01 00:00"});
    EXPECT_EQ(zvu.exitCode, 1);
}

} // namespace
