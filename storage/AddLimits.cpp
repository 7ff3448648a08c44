#include "storage/AddLimits.h"

#include <algorithm>

#include "model/ModelError.h"
#include "storage/FlashExport.h"
#include "storage/ProjExp.h"

namespace sfk {

namespace {

// The smaller of the limits wins, and with it its message.
struct TLimit {
    int count;
    const char* where;
};

// "<head>: <where> допустимо не более <n> <plural>."
std::string Refusal(int have, const char* head, const char* plural,
                    std::initializer_list<TLimit> limits) {
    const TLimit& low =
        *std::min_element(limits.begin(), limits.end(),
                          [](const TLimit& a, const TLimit& b) { return a.count < b.count; });
    if (have < low.count)
        return {};
    return FormatText("%s: %s допустимо не более %d %s.", head, low.where, low.count, plural);
}

} // namespace

std::string CycleAddRefusal(const TProject& project) {
    return Refusal(project.CycleList.Count(), "Рабочий цикл не добавлен", "рабочих циклов",
                   {{MaxCycleCount, "в проекте"},
                    {FileMaxCount, "в файле проекта"},
                    {ImageMaxCycleCount(project), "в записи фазы контроллера"}});
}

std::string DayPlanAddRefusal(const TProject& project) {
    return Refusal(project.DayPlanList.Count(), "Суточный план не добавлен", "суточных планов",
                   {{FileMaxCount, "в файле проекта"}});
}

std::string DayPlanEntryAddRefusal(const TDayPlan& plan) {
    return Refusal(plan.ItemCount(), "Запись суточного плана не добавлена", "записей",
                   {{FileMaxCount, "в файле проекта"},
                    {ImageMaxDayPlanItems, "в суточном плане контроллера"}});
}

std::string WeekPlanAddRefusal(const TProject& project) {
    return Refusal(project.WeekPlanList.Count(), "Недельный план не добавлен", "недельных планов",
                   {{FileMaxCount, "в файле проекта"}});
}

std::string YearPlanEntryAddRefusal(const TProject& project) {
    return Refusal(project.YearPlan.ItemCount(), "Запись годового плана не добавлена", "записей",
                   {{MaxYearPlanItems, "в годовом плане"},
                    {FileMaxCount, "в файле проекта"},
                    {ImageMaxYearPlanItems, "в годовом плане контроллера"}});
}

} // namespace sfk
