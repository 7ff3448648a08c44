// sfkcfg when: which plans, entry and cycle a controller runs at a moment of its clock, and
// where in the cycle it is.
#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include "CliCommon.h"
#include "Commands.h"
#include "ProjectFiles.h"
#include "model/SFKUtils.h"
#include "timing/PlanResolution.h"

namespace sfk::cli {

namespace {

using namespace std::chrono;

const char* const WeekdayNames[] = {"понедельник", "вторник", "среда",      "четверг",
                                    "пятница",     "суббота", "воскресенье"};

QString Quoted(const std::string& name) {
    return "«" + QString::fromStdString(name) + "»";
}

// "гггг-мм-дд чч:мм[:сс]" as a clock reading (no time zone).
TClockTime ParseMoment(const QString& text) {
    static const QRegularExpression form(R"(^\d{4}-\d\d-\d\d \d\d:\d\d(:\d\d)?$)");
    const QDate date = QDate::fromString(text.left(10), "yyyy-MM-dd");
    const QTime time = QTime::fromString(text.mid(11), text.size() > 16 ? "HH:mm:ss" : "HH:mm");
    if (!form.match(text).hasMatch() || !date.isValid() || !time.isValid())
        throw ECliError("нужен момент вида \"гггг-мм-дд чч:мм\" или \"гггг-мм-дд чч:мм:сс\"",
                        ExitUsage);
    const sys_days day{year{date.year()} / month{unsigned(date.month())} /
                       std::chrono::day{unsigned(date.day())}};
    return TClockTime(day) + seconds{time.msecsSinceStartOfDay() / 1000};
}

QString DateText(sys_days date) {
    const year_month_day ymd(date);
    return QString::asprintf("%.2u.%.2u.%d", unsigned(ymd.day()), unsigned(ymd.month()),
                             int(ymd.year()));
}

QString RunName(const TPlanResolution& r) {
    switch (r.Kind) {
    case TRunKind::YellowFlash:
        return "ЖМ (жёлтое мигание)";
    case TRunKind::LightsOff:
        return "ОС (светофоры выключены)";
    case TRunKind::Cycle:
        return QString("цикл %1 %2").arg(r.CycleIndex + 1).arg(Quoted(r.Cycle->Name()));
    case TRunKind::Nothing:
        break;
    }
    return "ничего: ни одной включённой записи суточного плана";
}

void PrintChain(const TProject& project, const TDayChain& day) {
    if (day.YearEntry < 0)
        PrintLine("Годовой план: пуст, действует первый недельный план");
    else
        PrintLine(QString("Годовой план: запись %1, с %2")
                      .arg(day.YearEntry + 1)
                      .arg(QString::fromStdString(
                          FormatPlanDate(project.YearPlan.EntryDate(day.YearEntry)))));
    if (!day.WeekPlan) {
        PrintLine("Недельный план: нет");
        return;
    }
    PrintLine(QString("Недельный план: %1 %2, запись %3, с дня «%4»")
                  .arg(day.WeekPlanIndex + 1)
                  .arg(Quoted(day.WeekPlan->Name()))
                  .arg(day.WeekEntry + 1)
                  .arg(WeekDayShortNames[day.WeekPlan->EntryDay(day.WeekEntry) % 7]));
    if (day.DayPlan)
        PrintLine(QString("Суточный план: %1 %2")
                      .arg(day.DayPlanIndex + 1)
                      .arg(Quoted(day.DayPlan->Name())));
}

void PrintEntry(const TPlanResolution& r) {
    if (r.DayEntry < 0)
        return;
    QString line = QString("Запись суточного плана: %1, с %2")
                       .arg(r.DayEntry + 1)
                       .arg(QString::fromStdString(FormatMinute(uint16_t(r.EntryMinute))));
    if (r.DaysBack > 0)
        line += QString(" (действует с %1: суточный план %2 %3)")
                    .arg(DateText(r.Date - days{r.DaysBack}))
                    .arg(r.EntryDay.DayPlanIndex + 1)
                    .arg(Quoted(r.EntryDay.DayPlan->Name()));
    PrintLine(line);
}

void PrintPosition(const TPlanResolution& r) {
    const TCyclePosition& p = r.Position;
    PrintLine(QString("Длительность цикла: %1 с").arg(p.Length));
    PrintLine(QString("Положение в цикле: %1 с").arg(p.Second));
    const QString step = p.Sub == 0 ? QString("Ф%1, основной такт").arg(p.PhaseNumber)
                                    : QString("Ф%1, промтакт %2").arg(p.PhaseNumber).arg(p.Sub);
    PrintLine(QString("Такт: %1, %2 с из %3").arg(step).arg(p.StepSecond).arg(p.StepLength));
}

} // namespace

int RunWhen(const QStringList& args) {
    TSubcommand cmd("when",
                    "Показывает, что работает в заданный момент: планы, запись, цикл и "
                    "положение в цикле.",
                    "ФАЙЛ.sfk: проект контроллера; МОМЕНТ: \"гггг-мм-дд чч:мм[:сс]\" по часам "
                    "контроллера");
    cmd.Parse(args);
    const QStringList positional = cmd.Positional(2);
    const TClockTime when = ParseMoment(positional[1]);
    const TOpenedFile f = OpenProjectFile(positional[0], LoadCliSettings());
    if (!f.Project)
        throw ECliError(positional[0] + ": расписание есть только у проекта контроллера");
    const TProject& project = *f.Project;
    const TPlanResolution r = ResolvePlan(project, when);
    const auto timeOfDay = hh_mm_ss(when - r.Date);
    PrintLine(QString("Момент: %1 %2, %3")
                  .arg(DateText(r.Date))
                  .arg(QString::asprintf("%.2d:%.2d:%.2d", int(timeOfDay.hours().count()),
                                         int(timeOfDay.minutes().count()),
                                         int(timeOfDay.seconds().count())))
                  .arg(WeekdayNames[r.Weekday]));
    PrintChain(project, r.Day);
    PrintEntry(r);
    PrintLine("Работает: " + RunName(r));
    if (r.DayEntry >= 0)
        PrintLine(QString("С начала записи: %1 с").arg(r.SinceEntry));
    if (r.HasPosition)
        PrintPosition(r);
    return ExitOk;
}

} // namespace sfk::cli
