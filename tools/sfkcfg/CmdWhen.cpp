// sfkcfg when: which plans, entry and cycle a controller runs at a moment of its clock, and
// where in the cycle it is.
#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include "CliCommon.h"
#include "Commands.h"
#include "ProjectFiles.h"
#include "diagram/RunChainText.h"
#include "timing/PlanResolution.h"

namespace sfk::cli {

namespace {

using namespace std::chrono;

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
    for (const QString& line : WhenLines(project, ResolvePlan(project, when), when))
        PrintLine(line);
    return ExitOk;
}

} // namespace sfk::cli
