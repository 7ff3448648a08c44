// What the system refuses reaches the user in Russian: a folder given as the file to open, a
// file without read permission, a folder without write permission.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <cerrno>

#include "OrdinaryUser.h"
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

TEST_F(FileErrorsTest, AnUnreadableFileGivesTheRussianReasonInTheOpenFrame) {
    SFK_AS_ORDINARY_USER();
    TMainForm& f = StartWithProject();
    const QString path = Files() + "locked.sfk";
    ASSERT_TRUE(QFile::copy(Files() + "own.sfk", path));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    answers_ = {TMsgAnswer::No}; // the save question
    EXPECT_FALSE(f.Commands().OpenProjectFile(path));
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].kind, TMsgKind::Error);
    EXPECT_EQ(shown_[1].text, OpenErrorPrefix + path + "\n\rОшибка: " + Reason(EACCES));
    ExpectRussian(shown_[1].text, path);
    EXPECT_EQ(f.Project().ProjectName, "Свой");
    EXPECT_TRUE(f.ProjectModified());
}

TEST_F(FileErrorsTest, SavingIntoAnUnwritableFolderGivesARussianMessage) {
    SFK_AS_ORDINARY_USER();
    TMainForm& f = StartWithProject();
    const QString folder = Files() + "readonly";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString path = folder + "/new.sfk";
    paths_ = {path};
    f.Actions().actSaveAs->trigger();
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, TMsgKind::Error);
    EXPECT_EQ(shown_[0].text.toStdString(),
              FileErrorText(TFileAction::Create, path.toStdString(), EACCES));
    ExpectRussian(shown_[0].text, path);
    EXPECT_TRUE(f.ProjectModified());
    EXPECT_EQ(f.State().ProjectFileName, Files() + "own.sfk");
    EXPECT_FALSE(QFile::exists(path));
}
