// sfkcfg check as a process: exit codes, the lines it prints and its JSON.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SfkcfgRun.h"

using namespace sfk::test;

namespace {

class SfkcfgCheck : public testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Import(const QString& json, const QString& out) {
        const TToolResult r = RunTool({"import-json", json, "-o", Path(out)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return Path(out);
    }
    // The t-junction example with its first direction's yellow taken away.
    QString WithoutYellow() {
        QByteArray json = FileBytes(ExampleSource("t-junction.json"));
        const QByteArray good = R"("GreenBlink": 6, "Yellow": 3, "ExtraRed": 2)";
        const int at = json.indexOf(good);
        EXPECT_GE(at, 0);
        json.replace(at, good.size(), R"("GreenBlink": 3, "Yellow": 0, "ExtraRed": 2)");
        EXPECT_TRUE(WriteBytes(Path("bad.json"), json));
        return Import(Path("bad.json"), "bad.sfk");
    }
};

} // namespace

TEST_F(SfkcfgCheck, ExamplesPassWithWarningsAtMost) {
    for (const auto& [json, file] :
         {std::pair{"four-arm.json", "a.sfk"}, std::pair{"t-junction.json", "b.sfk"},
          std::pair{"zvu-example.json", "c.zvu"}}) {
        SCOPED_TRACE(json);
        const TToolResult r = RunTool({"check", Import(ExampleSource(json), file)});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains("ошибка")) << r.out.toStdString();
    }
    const TToolResult r = RunTool({"check", Path("a.sfk")});
    EXPECT_TRUE(r.out.contains(
        "предупреждение: направление 6Тп: не открыто ни в одной фазе: никогда не получает "
        "зеленый\n"))
        << r.out.toStdString();
    EXPECT_TRUE(RunTool({"check", Path("c.zvu")})
                    .out.startsWith("сведения: суточный план 1 «Будни»: с 00:00 громкость 0"));
}

TEST_F(SfkcfgCheck, AnErrorExitsWithOneAndNamesTheDirection) {
    const TToolResult r = RunTool({"check", WithoutYellow()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "sfkcfg: найдено ошибок: 1\n");
    EXPECT_EQ(r.out, "ошибка: направление 1Т: нет желтого сигнала: после зеленого сразу "
                     "загорается красный (обычно 3 с)\n");
}

TEST_F(SfkcfgCheck, JsonParsesAndCarriesThePlace) {
    const TToolResult r = RunTool({"check", WithoutYellow(), "--json"});
    EXPECT_EQ(r.exitCode, 1);
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(doc["errors"].toInt(), 1);
    EXPECT_EQ(doc["warnings"].toInt(), 0);
    const QJsonArray findings = doc["findings"].toArray();
    ASSERT_EQ(findings.size(), 1);
    const QJsonObject f = findings[0].toObject();
    EXPECT_EQ(f["severity"].toString(), "error");
    EXPECT_EQ(f["severityText"].toString(), "ошибка");
    EXPECT_EQ(f["rule"].toString(), "yellow-missing");
    EXPECT_EQ(f["where"].toString(), "направление 1Т");
    EXPECT_EQ(f["place"].toObject()["kind"].toString(), "direction");
    EXPECT_EQ(f["place"].toObject()["index"].toInt(), 0);
}

TEST_F(SfkcfgCheck, UsageAndUnreadableFiles) {
    for (const QStringList& args : {QStringList{"check"}, QStringList{"check", "a", "b"},
                                    QStringList{"check", "a.sfk", "--bogus"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(RunTool(args).exitCode, 2);
    }
    const TToolResult r = RunTool({"check", Path("missing.sfk")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("sfkcfg: Невозможно открыть файл")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    const TToolResult help = RunTool({"check", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--json"));
}
