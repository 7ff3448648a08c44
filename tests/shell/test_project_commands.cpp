// New, open, save and save as; the save-changes question; dropped files; the command line.
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest/QTest>

#include "ProjectFileBytes.h"
#include "ProjectFiles.h"
#include "ShellFixture.h"
#include "shell/ProjectCommands.h"
#include "storage/FileKind.h"
#include "storage/FileSave.h"
#include "storage/ProjExp.h"

using namespace sfk;
using namespace sfk::test;

namespace {

QAction* ModelItem(TMainForm& f, int index) {
    for (QAction* a : f.ModelMenu()->actions())
        if (!a->isSeparator() && a->data().toInt() == index)
            return a;
    return nullptr;
}

// actNew, then a pick in the model menu.
void NewProject(TMainForm& f, int modelIndex) {
    f.Actions().actNew->trigger();
    ModelItem(f, modelIndex)->trigger();
    f.ModelMenu()->hide();
}

const QString OpenErrorPrefix = "Невозможно открыть файл\n\r";

} // namespace

class CommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AddModels();
    }
    // A saved controller project with one controller, named name.
    QString SavedProject(TMainForm& f, const QString& file, const std::string& name) {
        NewProject(f, 0);
        f.Project().ProjectName = name;
        const QString path = Files() + file;
        EXPECT_TRUE(f.Commands().WriteProjectFile(path));
        return path;
    }
};

TEST_F(CommandsTest, ModelPickStartsAControllerProjectWithOneController) {
    TMainForm& f = Start();
    NewProject(f, 1);
    EXPECT_FALSE(f.IsCheeper());
    ASSERT_EQ(f.Project().ControllerList.Count(), 1);
    EXPECT_EQ(&f.Project().ControllerList.ByIndex(0)->Model(), f.Models().Items(1));
    EXPECT_FALSE(f.ProjectModified());
    EXPECT_FALSE(f.State().ModelMenuCreatesProject);
    // Without the new-project flag a pick adds a controller to the project.
    ModelItem(f, 0)->trigger();
    EXPECT_EQ(f.Project().ControllerList.Count(), 2);
    EXPECT_TRUE(f.ProjectModified());
}

TEST_F(CommandsTest, DeviceItemStartsADeviceProject) {
    TMainForm& f = Start();
    NewProject(f, -1);
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Новый проект");
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Cheeper);
    EXPECT_EQ(f.Project().ControllerList.Count(), 0);
    EXPECT_EQ(f.CheeperDevice().DayPlanCount(), 1);
    EXPECT_FALSE(f.CheeperDevice().DefaultRestored);
}

TEST_F(CommandsTest, CancelOfTheSaveQuestionLeavesEverythingAsItWas) {
    TMainForm& f = Start();
    NewProject(f, 0);
    f.ShowPage(TPageKind::Cycles);
    f.Project().ProjectName = "Перекресток 1";
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::Cancel};
    NewProject(f, 1);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, TMsgKind::Question);
    EXPECT_EQ(shown_[0].text, "Сохранить изменения в проекте «Перекресток 1»?");
    EXPECT_EQ(shown_[0].caption, "Конфигуратор контроллеров СФК");
    EXPECT_EQ(f.Project().ControllerList.Count(), 1);
    EXPECT_EQ(&f.Project().ControllerList.ByIndex(0)->Model(), f.Models().Items(0));
    EXPECT_EQ(f.Project().ProjectName, "Перекресток 1");
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Cycles);
    EXPECT_TRUE(f.ProjectModified());
    EXPECT_EQ(f.windowTitle(), "Перекресток 1");
}

TEST_F(CommandsTest, NoDiscardsTheChanges) {
    TMainForm& f = Start();
    NewProject(f, 0);
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::No};
    NewProject(f, -1);
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_TRUE(dialogs_.empty());
}

TEST_F(CommandsTest, YesSavesFirstAndCancellingTheSaveDialogCancelsTheCommand) {
    TMainForm& f = Start();
    NewProject(f, 0);
    f.Project().ProjectName = "  Угол  ";
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::Yes};
    NewProject(f, -1); // the save dialog is cancelled
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_TRUE(dialogs_[0].save);
    EXPECT_EQ(dialogs_[0].title, "Сохранение проекта");
    EXPECT_EQ(dialogs_[0].suggested, "Угол");
    EXPECT_FALSE(f.IsCheeper());
    EXPECT_TRUE(f.ProjectModified());
    EXPECT_EQ(f.Project().ControllerList.Count(), 1);

    answers_ = {TMsgAnswer::Yes};
    paths_ = {Files() + "ugol.sfk"};
    NewProject(f, -1);
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_EQ(DetectFileKind((Files() + "ugol.sfk").toStdString()), TFileKind::ControllerProject);
}

TEST_F(CommandsTest, TheSaveQuestionNamesTheFileOrNothingForAnUnnamedDevice) {
    TMainForm& f = Start();
    NewProject(f, -1);
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::Cancel};
    EXPECT_FALSE(f.AskSaveChanges());
    EXPECT_EQ(LastText(), "Сохранить изменения в проекте?");
    paths_ = {Files() + "dev.zvu"};
    f.Actions().actSaveAs->trigger();
    f.ProjectEdited(nullptr);
    f.CheeperDevice().SetGeneralVolume(3);
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::Cancel};
    EXPECT_FALSE(f.AskSaveChanges());
    EXPECT_EQ(LastText(), "Сохранить изменения в проекте «dev.zvu»?");
}

TEST_F(CommandsTest, SaveAsOffersTheFilterAndNameOfTheProjectKind) {
    TMainForm& f = Start();
    NewProject(f, 0);
    f.Project().ProjectName = " Север ";
    f.Actions().actSaveAs->trigger();
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].filter, QtFilter(SaveFilterController));
    EXPECT_EQ(dialogs_[0].filter, "Проекты СФК-3 (*.sfk)");
    EXPECT_EQ(dialogs_[0].defaultSuffix, "sfk");
    EXPECT_EQ(dialogs_[0].suggested, "Север");
    // Cancelled while unnamed: the suggestion is cleared again.
    EXPECT_TRUE(f.State().SaveSuggestion.isEmpty());

    NewProject(f, -1);
    f.Actions().actSaveAs->trigger();
    ASSERT_EQ(dialogs_.size(), 2u);
    EXPECT_EQ(dialogs_[1].filter, "Проекты ЗВУ (*.zvu)");
    EXPECT_EQ(dialogs_[1].defaultSuffix, "zvu");
    EXPECT_TRUE(dialogs_[1].suggested.isEmpty());
}

TEST_F(CommandsTest, SaveWritesTheNamedFileAndClearsTheModifiedFlag) {
    TMainForm& f = Start();
    const QString path = SavedProject(f, "a.sfk", "Проект А");
    EXPECT_EQ(f.State().ProjectFileName, path);
    EXPECT_EQ(f.windowTitle(), "Проект А - " + path);
    EXPECT_FALSE(f.ProjectModified());
    EXPECT_FALSE(f.Actions().actSave->isEnabled());
    f.Project().ProjectName = "Проект Б";
    f.ProjectEdited(nullptr);
    EXPECT_TRUE(f.Actions().actSave->isEnabled());
    f.Actions().actSave->trigger();
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_FALSE(f.ProjectModified());
    TProject check(&f.Models());
    EXPECT_EQ(LoadProjectFile(path.toStdString(), check), "");
    EXPECT_EQ(check.ProjectName, "Проект Б");
}

TEST_F(CommandsTest, AFailedWriteKeepsTheProjectModifiedAndItsName) {
    TMainForm& f = Start();
    const QString path = SavedProject(f, "keep.sfk", "Проект");
    f.ProjectEdited(nullptr);
    const QString bad = Files() + "missing-folder/x.sfk";
    EXPECT_FALSE(f.Commands().WriteProjectFile(bad));
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_.back().kind, TMsgKind::Error);
    EXPECT_FALSE(shown_.back().text.isEmpty());
    EXPECT_TRUE(f.ProjectModified());
    EXPECT_EQ(f.State().ProjectFileName, path);
    EXPECT_EQ(f.RecentFiles().Items().first(), path);
}

TEST_F(CommandsTest, OpensAControllerProject) {
    TMainForm& f = Start();
    const QString path = SavedProject(f, "c.sfk", "Открытый");
    NewProject(f, -1);
    EXPECT_TRUE(f.Commands().OpenProjectFile(path));
    EXPECT_FALSE(f.IsCheeper());
    EXPECT_EQ(f.Project().ProjectName, "Открытый");
    EXPECT_EQ(f.Project().ControllerList.Count(), 1);
    EXPECT_EQ(f.State().ProjectFileName, path);
    EXPECT_EQ(f.windowTitle(), "Открытый - " + path);
    EXPECT_FALSE(f.ProjectModified());
    EXPECT_TRUE(shown_.empty());
}

TEST_F(CommandsTest, OpensADeviceProject) {
    TMainForm& f = Start();
    const QString path = Files() + "d.zvu";
    WriteCheeperProject(path);
    EXPECT_TRUE(f.Commands().OpenProjectFile(path));
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_EQ(f.CheeperDevice().GeneralVolume(), 77);
    EXPECT_EQ(f.CheeperDevice().DayPlanCount(), 2);
    EXPECT_EQ(f.State().ProjectFileName, path);
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - " + path);
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Cheeper);
}

TEST_F(CommandsTest, ADeviceImageOpensWithoutAFileNameSoSaveAsksForOne) {
    TMainForm& f = Start();
    const QString path = Files() + "dev.z0";
    WriteCheeperImage(path);
    EXPECT_TRUE(f.Commands().OpenProjectFile(path));
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_EQ(f.CheeperDevice().GeneralVolume(), 55);
    EXPECT_TRUE(f.State().ProjectFileName.isEmpty());
    EXPECT_TRUE(f.RecentFiles().Items().isEmpty());
    EXPECT_EQ(f.windowTitle(), f.CheeperDevice().DefaultRestored
                                   ? "Конфигуратор ЗВУ - Заводские установки"
                                   : "Конфигуратор ЗВУ - Новый проект");
    f.Commands().Save();
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_TRUE(dialogs_[0].save);
}

TEST_F(CommandsTest, AFourteenByteFileIsOfUnknownKind) {
    TMainForm& f = Start();
    const QString full = SavedProject(f, "full.sfk", "Полный");
    const QString path = Files() + "short.sfk";
    WriteBytes(path, ReadBytes(full).left(14));
    EXPECT_FALSE(f.Commands().OpenProjectFile(path));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, TMsgKind::Error);
    EXPECT_EQ(shown_[0].text, OpenErrorPrefix + path +
                                  "\n\rОшибка: неверная сигнатура. Формат не поддерживается или "
                                  "файл повреждён.");
    // A new project of the current kind, without a file name.
    EXPECT_FALSE(f.IsCheeper());
    EXPECT_EQ(f.Project().ControllerList.Count(), 0);
    EXPECT_EQ(f.Project().ProjectName, "Новый перекресток");
    EXPECT_TRUE(f.State().ProjectFileName.isEmpty());
    EXPECT_EQ(f.windowTitle(), "Новый перекресток");
}

TEST_F(CommandsTest, ADamagedFileShowsTheReadersTextAndLeavesANewProjectOfItsKind) {
    TMainForm& f = Start();
    const QString full = SavedProject(f, "ok.sfk", "Целый");
    QByteArray bytes = ReadBytes(full);
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
    const QString path = Files() + "damaged.sfk";
    WriteBytes(path, bytes);
    TProject probe(&f.Models());
    const std::string readerText = LoadProjectFile(path.toStdString(), probe);
    ASSERT_FALSE(readerText.empty());

    NewProject(f, -1); // from a device project: the damaged file still leaves a controller one
    shown_.clear();
    EXPECT_FALSE(f.Commands().OpenProjectFile(path));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text,
              OpenErrorPrefix + path + "\n\rОшибка: " + QString::fromStdString(readerText));
    EXPECT_FALSE(f.IsCheeper());
    EXPECT_EQ(f.Project().ControllerList.Count(), 0);
    EXPECT_TRUE(f.State().ProjectFileName.isEmpty());
    EXPECT_FALSE(f.RecentFiles().Items().contains(path));
}

TEST_F(CommandsTest, ADamagedDeviceFileLeavesANewDeviceProject) {
    TMainForm& f = Start();
    const QString path = Files() + "bad.zvu";
    WriteCheeperProject(path);
    QByteArray bytes = ReadBytes(path);
    bytes.chop(1);
    WriteBytes(path, bytes);
    EXPECT_FALSE(f.Commands().OpenProjectFile(path));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].text.startsWith(OpenErrorPrefix + path + "\n\rОшибка: "));
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_EQ(f.CheeperDevice().GeneralVolume(), 100);
    EXPECT_EQ(f.CheeperDevice().DayPlanCount(), 1);
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Новый проект");
}

TEST_F(CommandsTest, AMissingFileIsReported) {
    TMainForm& f = Start();
    const QString path = Files() + "nowhere.sfk";
    EXPECT_FALSE(f.Commands().OpenProjectFile(path));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, TMsgKind::Error);
    EXPECT_EQ(shown_[0].text, "Файл не найден:\n\r" + path);
}

TEST_F(CommandsTest, TheOpenDialogOffersEveryKind) {
    TMainForm& f = Start();
    const QString path = Files() + "d.zvu";
    WriteCheeperProject(path);
    paths_ = {path};
    f.Actions().actOpen->trigger();
    QAction* first = f.OpenMenu()->actions().first();
    EXPECT_EQ(first->text(), "Открыть…");
    first->trigger();
    f.OpenMenu()->hide();
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].title, "Открытие проекта");
    EXPECT_FALSE(dialogs_[0].save);
    EXPECT_EQ(dialogs_[0].filter,
              "Доступные форматы (*.sfk *.zvu *.z0);;Проекты СФК-3 (*.sfk);;Проекты ЗВУ "
              "(*.zvu);;Прошивки флэш ЗВУ (*.z0);;Все файлы (*)");
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_EQ(f.State().ProjectFileName, path);
}

TEST_F(CommandsTest, OldProjectsAskAboutTheOutputTableAsAYesNoWarning) {
    TMainForm& f = Start();
    const QString path = SavedProject(f, "new.sfk", "Старый");
    shown_.clear();
    EXPECT_TRUE(f.Commands().OpenProjectFile(path));
    EXPECT_TRUE(shown_.empty()); // a current file asks nothing

    const QString old = Files() + "old.sfk";
    WriteBytes(old, ToBytes(WithHeaderLength(ReadWholeFile(path.toStdString()), 108)));
    answers_ = {TMsgAnswer::Yes};
    EXPECT_TRUE(f.Commands().OpenProjectFile(old));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, TMsgKind::Warning);
    EXPECT_EQ(shown_[0].text, "Проект «Старый» создан в старой версии конфигуратора.\n\r"
                              "Исправить таблицу выходов?");
    EXPECT_EQ(f.State().ProjectFileName, old);
}

TEST_F(CommandsTest, NoAskAboutFixOpensOldProjectsWithoutTheQuestion) {
    WriteRaw("[General]\nNoAskAboutFix=1\n");
    TMainForm& f = Start();
    const QString path = SavedProject(f, "new.sfk", "Старый");
    const QString old = Files() + "old.sfk";
    WriteBytes(old, ToBytes(WithHeaderLength(ReadWholeFile(path.toStdString()), 108)));
    shown_.clear();
    EXPECT_TRUE(f.Commands().OpenProjectFile(old));
    EXPECT_TRUE(shown_.empty());
}

TEST_F(CommandsTest, DroppingThreeFilesOpensTheFirst) {
    TMainForm& f = Start();
    const QString a = Files() + "a.zvu";
    const QString b = SavedProject(f, "b.sfk", "Б");
    const QString c = Files() + "c.z0";
    WriteCheeperProject(a);
    WriteCheeperImage(c);
    NewProject(f, 0);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
    // The drop goes to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QTest::qWait(20);
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_EQ(f.State().ProjectFileName, a);
    EXPECT_EQ(f.RecentFiles().Items(), QStringList({a, b}));
}

TEST_F(CommandsTest, TheCommandLineFileIsOpenedAtStart) {
    const QString path = Files() + "cmd.zvu";
    WriteCheeperProject(path);
    TMainForm& f = Start({path, "ignored"});
    EXPECT_TRUE(f.IsCheeper());
    EXPECT_EQ(f.State().ProjectFileName, path);
    EXPECT_FALSE(f.ProjectModified());
}

TEST_F(CommandsTest, ClosingWithUnsavedChangesAsks) {
    TMainForm& f = Start();
    f.show();
    NewProject(f, 0);
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::Cancel};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    answers_ = {TMsgAnswer::No};
    EXPECT_TRUE(f.close());
}

TEST_F(CommandsTest, AFactorySetDeviceProjectIsCaptionedAsSuchUntilItHasAFile) {
    TMainForm& f = Start();
    NewProject(f, -1);
    f.ResetProject(true); // as the factory restore of the device does
    EXPECT_TRUE(f.CheeperDevice().DefaultRestored);
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Заводские установки");
    EXPECT_EQ(MessageTitle(), "Конфигуратор ЗВУ");
    const QString path = Files() + "factory.zvu";
    ASSERT_TRUE(f.Commands().WriteProjectFile(path));
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - " + path);
}

TEST_F(CommandsTest, ARelativeNameOnTheCommandLineIsKeptAsAFullPath) {
    const QString path = Files() + "rel.zvu";
    WriteCheeperProject(path);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Files()));
    TMainForm& f = Start({"./sub/../rel.zvu"});
    QDir::setCurrent(before);
    EXPECT_TRUE(shown_.empty()) << LastText().toStdString();
    EXPECT_EQ(f.State().ProjectFileName, QDir::cleanPath(path));
    EXPECT_EQ(f.RecentFiles().Items(), QStringList({QDir::cleanPath(path)}));
}
