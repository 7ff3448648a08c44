// What the system refuses reaches the user in Russian: a folder given as the file to open, a
// file without read permission, a folder without write permission.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <cerrno>

#include "ShellFixture.h"
#include "storage/FileErrors.h"

using namespace sfk;
using namespace sfk::test;

namespace {

const QString OpenErrorPrefix = "Невозможно открыть файл\n\r";

QString Reason(int errorNumber) {
    return QString::fromStdString(FileErrorReason(errorNumber));
}

// No word of the system's English, and the path only where the frame puts it.
void ExpectRussian(const QString& text, const QString& path) {
    QString rest = text;
    rest.remove(path);
    EXPECT_FALSE(rest.contains(QRegularExpression("[A-Za-z]{3,}"))) << text.toStdString();
    EXPECT_EQ(text.count(path), 1) << text.toStdString();
}

} // namespace

class FileErrorsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AddModels();
    }
    // A modified project with a file name, on the cycles page.
    TMainForm& StartWithProject() {
        TMainForm& f = Start();
        f.Actions().actNew->trigger();
        for (QAction* a : f.ModelMenu()->actions())
            if (!a->isSeparator() && a->data().toInt() == 0) {
                a->trigger();
                break;
            }
        f.ModelMenu()->hide();
        f.Project().ProjectName = "Свой";
        EXPECT_TRUE(f.Commands().WriteProjectFile(Files() + "own.sfk"));
        f.ProjectEdited(nullptr);
        f.ShowPage(TPageKind::Cycles);
        shown_.clear();
        return f;
    }
};

TEST_F(FileErrorsTest, AFolderToOpenIsNamedAFolder) {
    TMainForm& f = StartWithProject();
    const QString folder = QDir::cleanPath(Files() + "folder.sfk");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(f.Commands().OpenProjectFile(folder));
    ASSERT_EQ(shown_.size(), 1u); // no save question first: nothing would be opened
    EXPECT_EQ(shown_[0].kind, TMsgKind::Error);
    EXPECT_EQ(shown_[0].text, OpenErrorPrefix + folder + "\n\rОшибка: " + Reason(EISDIR));
    ExpectRussian(shown_[0].text, folder);
    EXPECT_EQ(f.Project().ProjectName, "Свой");
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Cycles);
    EXPECT_TRUE(f.ProjectModified());
}
