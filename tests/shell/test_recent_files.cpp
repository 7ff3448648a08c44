// The recent-files list: order, duplicates, the limit, files gone meanwhile, settings.
#include <QAction>
#include <QMenu>

#include "ProjectFiles.h"
#include "ShellFixture.h"
#include "shell/RecentFiles.h"

using namespace sfk;
using namespace sfk::test;

TEST(RecentFiles, NewestFirstDuplicatesMoveUpAtMostFive) {
    TRecentFiles r;
    for (const char* n : {"/a", "/b", "/c"})
        r.Add(n);
    EXPECT_EQ(r.Items(), QStringList({"/c", "/b", "/a"}));
    r.Add("/a");
    EXPECT_EQ(r.Items(), QStringList({"/a", "/c", "/b"}));
    r.Add("/A"); // case-sensitive: another file
    EXPECT_EQ(r.Items().size(), 4);
    r.Add("/d");
    r.Add("/e");
    EXPECT_EQ(r.Items(), QStringList({"/e", "/d", "/A", "/a", "/c"}));
    r.Add("");
    EXPECT_EQ(r.Items().size(), 5);
}

class RecentTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AddModels();
    }
    QString Device(const QString& name) {
        const QString path = Files() + name;
        WriteCheeperProject(path);
        return path;
    }
    static QStringList MenuItems(TMainForm& f) {
        QStringList out;
        for (QAction* a : f.OpenMenu()->actions())
            out << (a->isSeparator() ? "-" : a->text());
        return out;
    }
};

TEST_F(RecentTest, OpeningFillsTheOpenMenuNewestFirst) {
    TMainForm& f = Start();
    EXPECT_EQ(MenuItems(f), QStringList({"Открыть…"}));
    QStringList files;
    for (int i = 1; i <= 6; ++i)
        files << Device(QString("p%1.zvu").arg(i));
    for (const QString& p : files.mid(0, 3))
        f.Commands().OpenProjectFile(p);
    f.Commands().OpenProjectFile(files[0]); // twice: once, on top
    EXPECT_EQ(MenuItems(f), QStringList({"Открыть…", "-", files[0], files[2], files[1]}));
    for (const QString& p : files.mid(3))
        f.Commands().OpenProjectFile(p);
    // The sixth distinct file pushes the oldest out.
    EXPECT_EQ(f.RecentFiles().Items(),
              QStringList({files[5], files[4], files[3], files[0], files[2]}));
    EXPECT_EQ(MenuItems(f).size(), 7);
}

TEST_F(RecentTest, ARecentFileGoneMeanwhileIsReportedAndRemoved) {
    TMainForm& f = Start();
    const QString a = Device("a.zvu");
    const QString b = Device("b.zvu");
    f.Commands().OpenProjectFile(a);
    f.Commands().OpenProjectFile(b);
    QFile::remove(a);
    QAction* item = f.OpenMenu()->actions().at(3);
    ASSERT_EQ(item->text(), a);
    item->trigger();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, TMsgKind::WarningOk);
    EXPECT_EQ(shown_[0].text, "Файл не найден:\n\r" + a);
    EXPECT_EQ(f.RecentFiles().Items(), QStringList({b}));
    EXPECT_EQ(f.State().ProjectFileName, b);
}

TEST_F(RecentTest, WrittenAtExitAsNumberedKeysAndReadBackInTheSameOrder) {
    TMainForm& f = Start();
    const QString a = Device("a.zvu");
    const QString b = Device("b.zvu");
    const QString c = Device("c.zvu");
    for (const QString& p : {a, b, c})
        f.Commands().OpenProjectFile(p);
    QFile::remove(b); // its number stays unused
    Finish();
    QSettings s(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Recent/3").toString(), c);
    EXPECT_FALSE(s.contains("Recent/2"));
    EXPECT_EQ(s.value("Recent/1").toString(), a);
    TMainForm& again = Start();
    EXPECT_EQ(again.RecentFiles().Items(), QStringList({c, a}));
}

TEST_F(RecentTest, StoredKeysBeyondFiveAreIgnoredAndTheHighestComesFirst) {
    WriteRaw("[Recent]\n1=/one\n2=/two\n4=/four\n6=/six\n");
    TMainForm& f = Start();
    EXPECT_EQ(f.RecentFiles().Items(), QStringList({"/four", "/two", "/one"}));
}
