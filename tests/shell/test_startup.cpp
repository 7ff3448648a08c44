// Start-up: model libraries and the model menu, the project kind, settings and window placement.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "ShellFixture.h"
#include "shell/PageButtons.h"
#include "shell/ShellSettings.h"

using namespace sfk;
using namespace sfk::test;

namespace {

QStringList Captions(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QString("-") : a->text());
    return out;
}

} // namespace

TEST_F(ShellTest, ModelMenuHoldsTheDeviceASeparatorAndTheModelsSortedByDescription) {
    AddModels();
    TMainForm& f = Start();
    ASSERT_EQ(f.Models().Count(), 3);
    QStringList expected = {"ЗВУ-1", "-"};
    for (int i = 0; i < f.Models().Count(); ++i)
        expected << QString::fromStdString(f.Models().Items(i)->ModelDescription());
    EXPECT_EQ(Captions(f.ModelMenu()), expected);
    QStringList sorted = expected.mid(2);
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    EXPECT_EQ(expected.mid(2), sorted);

    const QList<QAction*> items = f.ModelMenu()->actions();
    EXPECT_EQ(items[0]->statusTip(), "Устройство звукового сопровождения");
    const TSFKModel* m = f.Models().Items(0);
    EXPECT_EQ(items[2]->statusTip(), QString("Модель %1 (%2 выходов, %3 ТВП)")
                                         .arg(QString::fromStdString(m->ModelDescription()))
                                         .arg(m->OutputCount())
                                         .arg(m->InputCount()));
    EXPECT_EQ(items[2]->data().toInt(), 0);
    // The context menu's "Новый проект" holds a copy of every item.
    QMenu* newMenu = f.ContextMenu()->actions().first()->menu();
    ASSERT_NE(newMenu, nullptr);
    EXPECT_EQ(f.ContextMenu()->actions().first()->text(), "Новый проект");
    EXPECT_EQ(Captions(newMenu), expected);
}

TEST_F(ShellTest, StartsWithANewControllerProjectOnTheControllersPage) {
    AddModels();
    TMainForm& f = Start();
    EXPECT_FALSE(f.IsCheeper());
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Controllers);
    EXPECT_EQ(f.windowTitle(), "Новый перекресток");
    EXPECT_EQ(MessageTitle(), "Конфигуратор контроллеров СФК");
    EXPECT_FALSE(f.ProjectModified());
    EXPECT_EQ(f.Project().ControllerList.Count(), 0);
    EXPECT_EQ(f.Project().DayPlanList.Count(), 1);
    EXPECT_TRUE(f.State().ModelMenuCreatesProject);
    EXPECT_TRUE(f.PageButtons().IsShown(TPageKind::Controllers));
    EXPECT_FALSE(f.PageButtons().IsShown(TPageKind::YearPlan));
    EXPECT_FALSE(f.PageButtons().IsShown(TPageKind::Cheeper));
}

TEST_F(ShellTest, WithoutModelsTheDeviceProjectIsForcedAndWrittenBack) {
    TMainForm& f = Start();
    EXPECT_TRUE(f.IsCheeper());
    QStringList captions;
    for (QAction* a : f.ModelMenu()->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(captions, QStringList({"ЗВУ-1", "-"}));
    EXPECT_EQ(f.windowTitle(), "Конфигуратор ЗВУ - Новый проект");
    EXPECT_EQ(MessageTitle(), "Конфигуратор ЗВУ");
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Cheeper);
    EXPECT_EQ(f.CheeperDevice().DayPlanCount(), 1);
    EXPECT_TRUE(f.PageButtons().IsShown(TPageKind::Cheeper));
    EXPECT_FALSE(f.PageButtons().IsShown(TPageKind::Controllers));
    EXPECT_FALSE(f.Actions().actPrint->isVisible());
    Finish();
    QSettings s(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(s.value("IsCheeper").toString(), "1");
}

TEST_F(ShellTest, AnInvalidModelLibraryEndsTheStartWithItsMessage) {
    QFile bad(folder_ + "Broken.CML");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a library\n");
    bad.close();
    NewForm(Environment());
    try {
        form_->Start();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    // A failed start writes no settings.
    form_.reset();
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}

TEST_F(ShellTest, PresenceKeysCountWhateverTheirValue) {
    AddModels();
    WriteRaw("[General]\nMultiCascade=0\nUseYearPlan=\nShowCopy=2\nAllRedTime=0\nYBTime=300\n"
             "CheckAssociation=0\nCertified=abc\nCanSetDef=-1\n");
    TMainForm& f = Start();
    const TShellSettings& s = f.Settings();
    EXPECT_TRUE(s.MultiCascade);
    EXPECT_TRUE(s.UseYearPlan);
    EXPECT_TRUE(s.ShowCopy);
    EXPECT_EQ(s.AllRedTime, 1);
    EXPECT_EQ(s.YBTime, 255);
    EXPECT_FALSE(s.CheckAssociation);
    EXPECT_FALSE(s.Certified); // not a number: the default
    EXPECT_TRUE(s.CanSetDef);
    EXPECT_TRUE(f.PageButtons().IsShown(TPageKind::YearPlan));
    EXPECT_TRUE(f.Actions().actCopyTable->isVisible());
    EXPECT_EQ(f.Project().AllRedTime, 1);
}

TEST_F(ShellTest, SettingsDefaultsWithoutAFile) {
    TShellSettings s = ReadShellSettings(SettingsFile());
    EXPECT_FALSE(s.MultiCascade);
    EXPECT_FALSE(s.UseYearPlan);
    EXPECT_EQ(s.AllRedTime, 3);
    EXPECT_EQ(s.YBTime, 1);
    EXPECT_TRUE(s.CheckAssociation);
    EXPECT_FALSE(s.ShowCopy);
    EXPECT_EQ(s.Bounds, QRect(320, 168, 861, 559));
}

TEST_F(ShellTest, ClampedIntegers) {
    struct Case {
        const char* value;
        int expected;
    };
    for (Case c : {Case{"0", 1}, {"300", 255}, {"-5", 1}, {"7", 7}, {"255", 255}, {"x", 3}}) {
        WriteRaw(QString("[General]\nAllRedTime=%1\n").arg(c.value));
        EXPECT_EQ(ReadShellSettings(SettingsFile()).AllRedTime, c.expected) << c.value;
    }
}

TEST_F(ShellTest, AStoredWindowLargerThanTheScreenIsShrunkToTheWorkArea) {
    AddModels();
    WriteRaw("[General]\nWidth=5000\nHeight=4000\nLeft=-100\nTop=-20\n");
    TMainForm& f = Start();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(f.geometry(), area);
}

TEST(PlaceWindow, ShrinksAndMovesBackNeverBeforeTheEdge) {
    const QRect area(0, 0, 800, 600);
    struct Case {
        QRect stored;
        QRect expected;
    };
    const Case cases[] = {
        {{320, 168, 861, 559}, {0, 41, 800, 559}},    // too wide: shrunk, moved to the left edge
        {{100, 100, 400, 300}, {100, 100, 400, 300}}, // fits
        {{700, 500, 400, 300}, {400, 300, 400, 300}}, // past the right and bottom edges
        {{-50, -60, 400, 300}, {0, 0, 400, 300}},     // negative coordinates
        {{0, 0, 2000, 2000}, {0, 0, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceWindow(c.stored, area), c.expected) << c.stored.x() << "," << c.stored.y();
}

// A second window beside the main one: right of it, else left of it, else over its right edge;
// always wholly inside the work area.
TEST(PlaceBeside, RightElseLeftAlwaysOnTheScreen) {
    const QRect area(0, 0, 1280, 800);
    const struct {
        QSize size;
        QRect main;
        QRect expected;
    } cases[] = {
        {{586, 239}, {0, 0, 600, 500}, {600, 0, 586, 239}},      // room on the right
        {{586, 239}, {650, 100, 600, 500}, {64, 100, 586, 239}}, // room on the left only
        {{586, 239}, {100, 0, 1000, 700}, {514, 0, 586, 239}},   // no room: over the main one
        {{586, 900}, {0, 0, 600, 500}, {600, 0, 586, 800}},      // too tall: shrunk
        {{586, 239}, {0, 700, 600, 500}, {600, 561, 586, 239}},  // main low: moved up
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceBeside(c.size, c.main, area), c.expected) << c.main.x() << "," << c.main.y();
}

TEST_F(ShellTest, WindowPlacementAndFlagsAreWrittenAtExitAndReadBack) {
    AddModels();
    WriteRaw("[General]\nCheckAssociation=1\nNoAskAboutFix=1\n[Programmator]\nPortName=ttyS3\n");
    TMainForm& f = Start();
    f.setGeometry(30, 40, 640, 420);
    f.MutableSettings().CheckAssociation = false;
    Finish();
    QSettings s(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Width").toInt(), 640);
    EXPECT_EQ(s.value("Height").toInt(), 420);
    EXPECT_EQ(s.value("Left").toInt(), 30);
    EXPECT_EQ(s.value("Top").toInt(), 40);
    EXPECT_EQ(s.value("CheckAssociation").toString(), "0");
    EXPECT_EQ(s.value("IsCheeper").toString(), "0");
    EXPECT_EQ(s.value("NoAskAboutFix").toString(), "1"); // untouched
    EXPECT_EQ(s.value("Programmator/PortName").toString(), "ttyS3");
    TMainForm& again = Start();
    EXPECT_EQ(again.geometry(), QRect(30, 40, 640, 420));
    EXPECT_FALSE(again.Settings().CheckAssociation);
}

// An exit that changes nothing leaves the file alone; any changed value, an added or a dropped
// recent file rewrites it.
TEST_F(ShellTest, SettingsAreRewrittenOnlyWhenAValueChanged) {
    const QString project = QDir(QFileInfo(SettingsFile()).absolutePath()).filePath("a.sfk");
    WriteRaw("");
    QFile(project).open(QIODevice::WriteOnly);
    const QRect bounds(30, 40, 640, 420);
    auto write = [&](const QStringList& recent, const QRect& r, bool diagram) {
        WriteShellSettings(SettingsFile(), recent, r, true, false, diagram, false);
    };
    auto markAndWrite = [&](const QStringList& recent, const QRect& r, bool diagram) {
        QFile file(SettingsFile());
        file.open(QIODevice::Append);
        file.write("; mark\n");
        file.close();
        write(recent, r, diagram);
        QFile read(SettingsFile());
        read.open(QIODevice::ReadOnly);
        return !read.readAll().contains("; mark"); // rewritten
    };
    write({project}, bounds, false);
    EXPECT_FALSE(markAndWrite({project}, bounds, false));
    EXPECT_TRUE(markAndWrite({project}, bounds, true));
    EXPECT_TRUE(markAndWrite({project}, bounds.adjusted(0, 0, 1, 0), true));
    EXPECT_TRUE(markAndWrite({}, bounds.adjusted(0, 0, 1, 0), true));
    EXPECT_TRUE(markAndWrite({project}, bounds.adjusted(0, 0, 1, 0), true));
    QFile::remove(project); // a recent file gone is dropped from the list
    EXPECT_TRUE(markAndWrite({project}, bounds.adjusted(0, 0, 1, 0), true));
    EXPECT_FALSE(QSettings(SettingsFile(), QSettings::IniFormat).contains("Recent/1"));
}

TEST_F(ShellTest, PageButtonsFollowTheProjectKindAndOptions) {
    AddModels();
    TMainForm& f = Start();
    TPageButtons& b = f.PageButtons();
    const int w = b.ButtonSize().width();
    EXPECT_EQ(b.Button(TPageKind::Controllers)->text(), "&Контроллеры");
    EXPECT_EQ(b.Button(TPageKind::Phases)->text(), "Рабочие\n&фазы");
    EXPECT_EQ(b.Button(TPageKind::Cycles)->text(), "Рабочие\n&циклы");
    EXPECT_EQ(b.Button(TPageKind::Phases)->statusTip(), "Редактор фаз движения в рабочем цикле");
    EXPECT_EQ(OwnHelpTopic(b.Button(TPageKind::Phases)), THelpTopic::Phases);
    // Year plan hidden: special phases take its place, the call button follows.
    const int yearLeft = b.Button(TPageKind::YearPlan)->x();
    b.SetShown(TPageKind::SpecPhases, true);
    EXPECT_EQ(b.Button(TPageKind::SpecPhases)->x(), yearLeft);
    EXPECT_EQ(b.Button(TPageKind::Call1)->x(), yearLeft + w + 2);
    b.SetShown(TPageKind::YearPlan, true);
    EXPECT_EQ(b.Button(TPageKind::SpecPhases)->x(), yearLeft + w + 2);
    EXPECT_EQ(b.Button(TPageKind::Call1)->x(), yearLeft + 2 * (w + 2));
    b.SetCallModes(2);
    EXPECT_EQ(b.Button(TPageKind::Call1)->text(), "ТВП1");
    EXPECT_TRUE(b.IsShown(TPageKind::Call2));
    EXPECT_EQ(b.Button(TPageKind::Call2)->x(), b.Button(TPageKind::Call1)->x() + w + 2);
    b.SetCallModes(1);
    EXPECT_EQ(b.Button(TPageKind::Call1)->text(), "ТВП");
    EXPECT_FALSE(b.IsShown(TPageKind::Call2));
    // The device buttons take the places of the first two.
    EXPECT_EQ(b.Button(TPageKind::Cheeper)->pos(), b.Button(TPageKind::Controllers)->pos());
    EXPECT_EQ(b.Button(TPageKind::CheeperDayPlans)->pos(), b.Button(TPageKind::Trends)->pos());
}

// The captions are drawn in the window's font and every line has room to spare.
TEST_F(ShellTest, PageButtonCaptionsFitInThePlatformsFont) {
    AddModels();
    TMainForm& f = Start();
    TPageButtons& b = f.PageButtons();
    const QSize size = b.ButtonSize();
    EXPECT_GE(size.width(), TPageButtons::ButtonWidth);
    EXPECT_GE(size.height(), TPageButtons::ButtonHeight);
    for (const TPageInfo& info : PageTable()) {
        QToolButton* button = b.Button(info.kind);
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(button->font().pointSizeF(), QApplication::font().pointSizeF());
        EXPECT_EQ(button->size(), size);
        const QFontMetrics fm(button->font());
        const QStringList lines = button->text().remove('&').split('\n');
        EXPECT_LE(lines.size() * fm.lineSpacing(), size.height() - 4);
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line) + 2 * fm.averageCharWidth(), size.width())
                << line.toStdString();
    }
}

TEST_F(ShellTest, ThePageButtonSwitchesAndColoursTheActiveCaption) {
    AddModels();
    TMainForm& f = Start();
    f.PageButtons().Button(TPageKind::Cycles)->click();
    EXPECT_EQ(f.CurrentPageKind(), TPageKind::Cycles);
    EXPECT_EQ(f.PageButtons().Button(TPageKind::Cycles)->palette().color(QPalette::ButtonText),
              QColor(Qt::blue));
    EXPECT_NE(f.PageButtons().Button(TPageKind::Controllers)->palette().color(QPalette::ButtonText),
              QColor(Qt::blue));
    EXPECT_EQ(f.Actions().actPlus->statusTip(), "Добавить рабочий цикл");
    EXPECT_EQ(f.Actions().actMinus->statusTip(), "Удалить рабочий цикл");
}

TEST(PageNoun, ByPageKind) {
    struct Case {
        TPageKind kind;
        bool entry;
        const char* noun;
    };
    const Case cases[] = {
        {TPageKind::Controllers, false, "контроллер"},
        {TPageKind::Trends, false, "направление"},
        {TPageKind::Phases, false, "фазу"},
        {TPageKind::SpecPhases, false, "фазу"},
        {TPageKind::Call1, false, "фазу"},
        {TPageKind::Call2, false, "фазу"},
        {TPageKind::Cycles, false, "рабочий цикл"},
        {TPageKind::DayPlans, false, "суточный план"},
        {TPageKind::DayPlans, true, "запись суточного плана"},
        {TPageKind::CheeperDayPlans, true, "запись суточного плана"},
        {TPageKind::WeekPlans, false, "недельный план"},
        {TPageKind::WeekPlans, true, "запись недельного плана"},
        {TPageKind::YearPlan, true, "запись годового плана"},
        {TPageKind::YearPlan, false, ""},
        {TPageKind::Cheeper, false, "запись недельного плана"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageNoun(c.kind, c.entry), QString(c.noun)) << int(c.kind);
    EXPECT_EQ(AddHint(TPageKind::YearPlan, false), "Добавить ");
}

TEST_F(ShellTest, ActionsCarryTheirShortcutsAndHints) {
    AddModels();
    TMainForm& f = Start();
    const TMainActions& a = f.Actions();
    struct Case {
        QAction* action;
        const char* keys;
        const char* hint;
    };
    const Case cases[] = {
        {a.actNew, "Ctrl+N", "Создать новый проект"},
        {a.actOpen, "Ctrl+O", "Открыть проект"},
        {a.actSave, "Ctrl+S", "Сохранить проект"},
        {a.actSaveAs, "Ctrl+Shift+S", "Сохранить проект как..."},
        {a.actExport, "Ctrl+E", "Перезаписать флэш-память устройства"},
        {a.actPrint, "Ctrl+P", "Сохранение паспорта светофорного объекта"},
        {a.actPlus, "Ctrl+Ins", "Добавить контроллер"},
        {a.actMinus, "Ctrl+Del", "Удалить контроллер"},
        {a.actScheme, "", "Открыть редактор схемы движения"},
        {a.actCopyTable, "Ctrl+Alt+Shift+C",
         "Копировать изображение текущей таблицы в буфер обмена"},
        {a.actHelp, "Ctrl+H", "Справка"},
        {a.actAbout, "", "О программе..."},
        {a.actExit, "Alt+X", "Завершение работы и выход"},
        {a.actUndo, "Ctrl+Z", "Отменить"},
        {a.actRedo, "Ctrl+Shift+Z", "Повторить"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->shortcut().toString(), c.keys) << c.hint;
        EXPECT_EQ(c.action->statusTip(), QString(c.hint));
    }
    EXPECT_EQ(a.actRedo->shortcuts().value(1).toString(), "Ctrl+Y");
    EXPECT_FALSE(a.actSave->isEnabled());
    EXPECT_FALSE(a.actCopyTable->isVisible());
    EXPECT_EQ(f.minimumSize(), QSize(600, 300));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(239, 238, 224));
}

TEST_F(ShellTest, ContextMenuOrder) {
    AddModels();
    TMainForm& f = Start();
    QStringList captions;
    for (QAction* a : f.ContextMenu()->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(captions, QStringList({"Новый проект",
                                     "Открыть проект...",
                                     "Сохранить",
                                     "Сохранить как...",
                                     "Экспорт",
                                     "Печать...",
                                     "Проверка проекта",
                                     "-",
                                     "Добавить",
                                     "Удалить",
                                     "-",
                                     "Отменить",
                                     "Повторить",
                                     "-",
                                     "Редактор схем...",
                                     "Диаграмма",
                                     "Что работает…",
                                     "Конфликты",
                                     "-",
                                     "Справка",
                                     "О программе...",
                                     "-",
                                     "Выход"}));
}

TEST_F(ShellTest, OpeningTheContextMenuMakesTheModelMenuStartAProject) {
    AddModels();
    TMainForm& f = Start();
    f.State().ModelMenuCreatesProject = false; // as after a pick of the controller page's add
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), f.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&f, &event);
    EXPECT_TRUE(f.State().ModelMenuCreatesProject);
    EXPECT_TRUE(f.ContextMenu()->isVisible());
    f.ContextMenu()->hide();
}

TEST_F(ShellTest, TheStatusBarShowsTheHintOfTheModelUnderTheMouse) {
    AddModels();
    TMainForm& f = Start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Actions().actNew->trigger();
    QMenu* menu = f.ModelMenu();
    for (int i : {0, 2}) {
        QAction* item = menu->actions().at(i);
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        QTest::qWait(20);
        EXPECT_EQ(f.statusBar()->currentMessage(), item->statusTip()) << i;
    }
    EXPECT_TRUE(f.statusBar()->currentMessage().startsWith("Модель "));
    menu->hide();
    EXPECT_TRUE(f.statusBar()->currentMessage().isEmpty());
}

TEST_F(ShellTest, CopyTablePutsThePagesTablePictureOnTheClipboard) {
    AddModels();
    WriteRaw("[General]\nShowCopy=1\n");
    TMainForm& f = Start();
    f.show();
    ASSERT_TRUE(f.Actions().actCopyTable->isVisible());
    // The directions grid shows its header even without directions.
    f.ShowPage(TPageKind::Trends);
    QApplication::clipboard()->clear();
    f.Actions().actCopyTable->trigger();
    const QImage image = QApplication::clipboard()->image();
    EXPECT_FALSE(image.isNull());
}
