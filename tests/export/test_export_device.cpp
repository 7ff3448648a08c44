// Reaching the programmer library, restoring the audible device's factory settings, and the
// rule that keeps the factory-settings flag honest.
#include <QTemporaryDir>

#include "ExportFixture.h"
#include "storage/ProjExpCheeper.h"

using namespace sfk;
using namespace sfk::test;

namespace {

QAction* ModelItem(TMainForm& f, int index) {
    for (QAction* a : f.ModelMenu()->actions())
        if (!a->isSeparator() && a->data().toInt() == index)
            return a;
    return nullptr;
}

const QString Loaded = "Данные успешно загружены в проект.";

} // namespace

class DeviceFlowTest : public ExportTest {
protected:
    TMainForm& ControllerProject() {
        TMainForm& f = Start();
        f.Actions().actNew->trigger();
        ModelItem(f, 0)->trigger();
        f.ModelMenu()->hide();
        return f;
    }
    TMainForm& AudibleProject() {
        TMainForm& f = Start();
        f.Actions().actNew->trigger();
        ModelItem(f, -1)->trigger();
        f.ModelMenu()->hide();
        EXPECT_TRUE(f.IsCheeper());
        return f;
    }
    // Each of the three library commands, as the user starts it.
    void RunEach(const std::function<void(const char* function)>& check) {
        ControllerProject();
        PickExport("miController1");
        check("ExportDataEx");
        AudibleProject();
        PickExport("miWriteCheeper");
        check("ExportZVUData");
        ClickDeviceButton("btnCheeperReadFromDevice");
        check("ImportZVUData");
    }
};

TEST_F(DeviceFlowTest, MissingLibraryIsNamedWithItsPath) {
    RunEach([this](const char* function) {
        SCOPED_TRACE(function);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].kind, TMsgKind::Error);
        EXPECT_EQ(shown_[0].text, "Файл не найден:\n\r" + folder_ + "Progbox.so");
        shown_.clear();
    });
}

TEST_F(DeviceFlowTest, LibraryWithoutTheExportNamesTheMissingFunction) {
    InstallProgbox(SFK_STUB_PROGBOX);
    RunEach([this](const char* function) {
        SCOPED_TRACE(function);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].kind, TMsgKind::Error);
        EXPECT_EQ(shown_[0].text,
                  QString("Function \"%1\" is missing in Progbox.so.").arg(function));
        shown_.clear();
    });
}

TEST_F(DeviceFlowTest, FileThatIsNoLibraryIsNamed) {
    WriteBytes(ProgboxPath(), "not a library\n");
    RunEach([this](const char* function) {
        SCOPED_TRACE(function);
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].kind, TMsgKind::Error);
        EXPECT_EQ(shown_[0].text, "Невозможно загрузить библиотеку\n\r" + ProgboxPath());
        shown_.clear();
    });
}

// Cancel on the save-changes question: the library's dialog never runs.
TEST_F(DeviceFlowTest, CancelOnTheSaveQuestionCallsNoLibraryFunction) {
    InstallProgbox();
    QTemporaryDir logDir;
    const QString log = logDir.filePath("progbox.log");
    qputenv("SFK_PROGBOX_AUTORUN", ("op=read;port=/nonexistent/tty;log=" + log).toLocal8Bit());
    TMainForm& f = AudibleProject();
    f.CheeperDevice().SetGeneralVolume(55);
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::Cancel};
    ClickDeviceButton("btnCheeperReadFromDevice");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text, "Сохранить изменения в проекте?");
    EXPECT_FALSE(QFile::exists(log)) << "the programmer's dialog was shown";
    EXPECT_EQ(f.CheeperDevice().GeneralVolume(), 55);
    EXPECT_TRUE(f.ProjectModified());
}

// The project check finds an error and the user answers No: the programmer never runs.
TEST_F(DeviceFlowTest, NoAfterTheCheckCallsNoLibraryFunction) {
    InstallProgbox();
    QTemporaryDir logDir;
    const QString log = logDir.filePath("progbox.log");
    qputenv("SFK_PROGBOX_AUTORUN", ("op=write;port=/nonexistent/tty;log=" + log).toLocal8Bit());
    TMainForm& f = ControllerProject();
    f.Project().TrendGroupList.Add(TTrendKind::Transport); // lamps without outputs
    answers_ = {TMsgAnswer::No};
    PickExport("miController1");
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(shown_[0].text.startsWith("Проверка проекта нашла ошибки ("));
    EXPECT_TRUE(shown_[0].text.endsWith("Все равно выполнить экспорт?"));
    EXPECT_FALSE(QFile::exists(log)) << "the programmer's dialog was shown";
}

TEST_F(DeviceFlowTest, FactorySettingsWithoutTheFactoryFile) {
    TMainForm& f = AudibleProject();
    f.CheeperDevice().SetGeneralVolume(40);
    f.CheeperDevice().QuickCheepTime = 20;
    f.SetProjectModified(false);
    ClickDeviceButton("btnCheeperSetBaseConfig");
    EXPECT_EQ(Texts(), QStringList{Loaded});
    EXPECT_EQ(shown_[0].kind, TMsgKind::Info);
    const TCheeperDevice& d = f.CheeperDevice();
    EXPECT_EQ(d.GeneralVolume(), 100);
    EXPECT_EQ(d.QuickCheepTime, 8);
    EXPECT_TRUE(d.DefaultRestored);
    EXPECT_EQ(d.DayPlanCount(), 2);
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Заводские установки");
    EXPECT_FALSE(f.ProjectModified());
    EXPECT_FALSE(f.Undo().CanUndo());
}

// "cheeper.dat" with the flag is the factory content; without it, or unreadable, the error
// names the file and the built-in factory content follows.
TEST_F(DeviceFlowTest, FactorySettingsFromTheFactoryFile) {
    const QString error = "При загрузкке файла [cheeper.dat] произошла ошибка. Будут "
                          "восстановлены данные по умолчанию.\n\rОшибка: ";
    struct Case {
        const char* name;
        bool flag;
        bool damaged;
        QStringList texts;
        int volume;
    };
    const Case cases[] = {
        {"flag set", true, false, {Loaded}, 66},
        {"flag clear",
         false,
         false,
         {error + "отсутствует флаг восстановления заводских установок."},
         100},
        {"damaged", true, true, {}, 100},
    };
    TMainForm& f = AudibleProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCheeperDevice d = FactoryDevice();
        d.SetGeneralVolume(66);
        d.DefaultRestored = c.flag;
        QByteArray bytes = ToBytes(BuildCheeperFile(d));
        if (c.damaged)
            bytes[bytes.size() - 1] = char(bytes.back() ^ 0x55);
        WriteBytes(folder_ + "cheeper.dat", bytes);
        shown_.clear();
        ClickDeviceButton("btnCheeperSetBaseConfig");
        ASSERT_EQ(shown_.size(), 1u);
        if (c.damaged) {
            EXPECT_TRUE(shown_[0].text.startsWith(error)) << shown_[0].text.toStdString();
            EXPECT_GT(shown_[0].text.size(), error.size()) << "the reader's text follows";
        } else {
            EXPECT_EQ(Texts(), c.texts);
        }
        EXPECT_EQ(shown_[0].kind,
                  c.texts == QStringList{Loaded} ? TMsgKind::Info : TMsgKind::Error);
        EXPECT_EQ(f.CheeperDevice().GeneralVolume(), c.volume);
        EXPECT_TRUE(f.CheeperDevice().DefaultRestored);
        EXPECT_EQ(f.CheeperDevice().DayPlanCount(), 2);
        EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Заводские установки");
        EXPECT_TRUE(f.State().ProjectFileName.isEmpty());
        EXPECT_FALSE(f.State().LoadingFile);
    }
}

TEST_F(DeviceFlowTest, CancelOnTheSaveQuestionKeepsTheProjectOnFactoryRestore) {
    TMainForm& f = AudibleProject();
    f.CheeperDevice().SetGeneralVolume(35);
    f.ProjectEdited(nullptr);
    answers_ = {TMsgAnswer::Cancel};
    ClickDeviceButton("btnCheeperSetBaseConfig");
    EXPECT_EQ(f.CheeperDevice().GeneralVolume(), 35);
    EXPECT_FALSE(f.CheeperDevice().DefaultRestored);
}
