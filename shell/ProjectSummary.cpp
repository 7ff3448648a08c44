#include "shell/ProjectSummary.h"

#include <QStringList>

#include "model/CheeperUnit.h"
#include "model/Project.h"

namespace sfk {
namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The call phases the user made: the copies of the first and last work phase around them
// are not counted.
int InnerCallPhases(const TPhaseStg& s, const TPhaseList& list) {
    int n = 0;
    for (const TPhase* phase : list)
        n += s.IsInnerCallPhase(phase) ? 1 : 0;
    return n;
}

} // namespace

QString ControllerProjectSummary(const TProject& p) {
    QStringList lines;
    lines << QString("Проект: %1").arg(Q(p.ProjectName));
    lines << QString("Контроллеры: %1").arg(p.ControllerList.Count());
    int n = 0;
    for (const TController* c : p.ControllerList)
        lines << QString("  %1. %2 (%3 выходов, %4 ТВП)")
                     .arg(++n)
                     .arg(Q(c->Model().ModelDescription()))
                     .arg(c->OutputCount())
                     .arg(c->InputCount());
    lines << QString("Группы направлений: %1, направлений: %2")
                 .arg(p.TrendGroupList.Count())
                 .arg(p.TrendGroupList.ListedCount());
    const TPhaseStg& s = p.PhaseStorage;
    lines << QString("Рабочие фазы: %1, спецфазы: %2")
                 .arg(s.WorkPhaseList.Count())
                 .arg(s.DispPhaseList.Count());
    lines << QString("Фазы ТВП1: %1, ТВП2: %2")
                 .arg(InnerCallPhases(s, s.Call1PhaseList))
                 .arg(InnerCallPhases(s, s.Call2PhaseList));
    lines << QString("Рабочие циклы: %1").arg(p.CycleList.Count());
    lines << QString("Суточные планы: %1, недельные планы: %2, записей годового плана: %3")
                 .arg(p.DayPlanList.Count())
                 .arg(p.WeekPlanList.Count())
                 .arg(p.YearPlan.ItemCount());
    lines << QString("Время «все красные»: %1 с, система АССУД: %2")
                 .arg(p.AllRedTime)
                 .arg(p.SystemID);
    return lines.join('\n');
}

QString CheeperProjectSummary(const TCheeperDevice& d) {
    QStringList lines;
    lines << QString("Общая громкость: %1 %").arg(d.GeneralVolume());
    lines
        << QString("Время перехода на более частые звуковые импульсы: %1 с").arg(d.QuickCheepTime);
    lines << QString("Суточные планы: %1").arg(d.DayPlanCount());
    for (int i = 0; i < d.DayPlanCount(); ++i) {
        const TCheeperDayPlan* plan = d.DayPlanByIndex(i);
        lines << QString("  %1. %2 (записей: %3)")
                     .arg(i + 1)
                     .arg(Q(plan->Name()))
                     .arg(plan->ItemCount());
    }
    lines << QString("Записей недельного плана: %1").arg(d.CheeperWeekPlan().ItemCount());
    lines << QString("Размер данных устройства: %1 байт").arg(d.ImageSize());
    return lines.join('\n');
}

} // namespace sfk
