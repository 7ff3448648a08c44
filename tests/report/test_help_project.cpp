#include <gtest/gtest.h>

#include "report/PassportProject.h"

using namespace sfk;

namespace {

const QStringList kGenerated{"Phase_1.gif", "Scheme.gif", "General.js"};

TPassportProject Compose(const QStringList& templ, const QStringList& existing) {
    return ComposeHelpProject(templ, "/out/p.chm", "Перекрёсток", kGenerated,
                              [&](const QString& n) { return existing.contains(n); });
}

} // namespace

TEST(HelpProject, HeadKeysFilledOtherLinesKept) {
    const auto p = Compose({"[OPTIONS]", "compiled file=", "Title=", "Title=x", "Language=0x419",
                            "[FILES]", "[INFOTYPES]"},
                           {});
    EXPECT_EQ(p.Lines, (QStringList{"[OPTIONS]", "compiled file=/out/p.chm", "Title=Перекрёсток",
                                    "Title=x", "Language=0x419", "[FILES]", "Phase_1.gif",
                                    "Scheme.gif", "General.js", "[INFOTYPES]"}));
}

TEST(HelpProject, ListsExistingTemplateFilesOnlyThenGeneratedThenNextSection) {
    const auto p =
        Compose({"[FILES]", "index.htm", "missing.htm", "", "[INFOTYPES]", "tail"}, {"index.htm"});
    EXPECT_EQ(p.Lines, (QStringList{"[FILES]", "index.htm", "Phase_1.gif", "Scheme.gif",
                                    "General.js", "[INFOTYPES]", "tail"}));
    EXPECT_EQ(p.TemplateFiles, QStringList{"index.htm"});
}

TEST(HelpProject, NamesLeavingTheTemplateAreDropped) {
    const QStringList names{"/etc/passwd", "../secret.htm", "a/../../b.htm", "C:\\x.htm",
                            "img/ok.gif"};
    const auto p = Compose(QStringList{"[FILES]"} + names + QStringList{"[X]"}, names);
    EXPECT_EQ(p.TemplateFiles, QStringList{"img/ok.gif"});
}

TEST(HelpProject, TemplateEndingInsideFileListGetsNoRepeatedLine) {
    const auto p = Compose({"[FILES]", "index.htm"}, {"index.htm"});
    EXPECT_EQ(p.Lines,
              (QStringList{"[FILES]", "index.htm", "Phase_1.gif", "Scheme.gif", "General.js"}));
}

TEST(HelpProject, SplitLinesTakesCrLfAndCrLf) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
}
