#include "storage/FlashLimits.h"

#include "model/ModelError.h"
#include "storage/FlashExport.h"

namespace sfk::flash {

namespace {

constexpr int MaxImageLength = 0xFFFF;
// 13, 14 and 15 would read as record types (0Dh step, 0Eh start); 40h marks call phases.
constexpr int MaxPhaseNumber = 63;

bool NumberFits(int n) {
    return n >= 1 && n <= MaxPhaseNumber && (n < 13 || n > 15);
}

std::string PhaseName(const TPhase& p) {
    std::string name = FormatText("Ф%d", p.Number());
    if (p.Owner() && p.Owner()->Kind() == TPhaseListKind::Call1)
        name += " (ТВП1)";
    else if (p.Owner() && p.Owner()->Kind() == TPhaseListKind::Call2)
        name += " (ТВП2)";
    else if (p.Owner() && p.Owner()->Kind() == TPhaseListKind::Special)
        name += " (спецфаза)";
    return name;
}

void CheckNumber(const TPhase& p) {
    if (!NumberFits(p.Number()))
        throw EImageBuild(FormatText("Номер фазы %s нельзя записать в контроллер: допустимы "
                                     "номера 1..12 и 16..%d.",
                                     PhaseName(p).c_str(), MaxPhaseNumber));
}

// A phase record holds one duration byte per cycle after its fixed part.
int MaxCycles(const TImageShape& shape) {
    return ImageMaxRecordLength - shape.StepLength;
}

void CheckPhaseRecord(const TPhaseSpan& span, const TImageShape& shape) {
    CheckNumber(*span.Phase);
    const int maxCycles = MaxCycles(shape);
    if (shape.PhaseRecordLength() > ImageMaxRecordLength)
        throw EImageBuild(FormatText("Запись фазы %s не помещается в контроллер: рабочих циклов "
                                     "%d, допустимо не более %d.",
                                     PhaseName(*span.Phase).c_str(), shape.CycleCount, maxCycles));
}

void CheckItems(const TLinkedObject& plan, int limit, const char* kind, int number) {
    if (plan.ItemCount() <= limit)
        return;
    const std::string name = number > 0
                                 ? FormatText("%s %d \"%s\"", kind, number, plan.Name().c_str())
                                 : std::string(kind);
    throw EImageBuild(FormatText("%s не помещается в контроллер: записей %d, допустимо не "
                                 "более %d.",
                                 name.c_str(), plan.ItemCount(), limit));
}

void CheckCycleCodes(const TProject& project) {
    const TCycleList& cycles = project.CycleList;
    for (const TDayPlan* plan : project.DayPlanList)
        for (int i = 0; i < plan->ItemCount(); ++i) {
            const int index = cycles.IndexOf(plan->Entry(i)->Link());
            if (index + 1 >= ImageYellowFlashCode)
                throw EImageBuild(FormatText("Рабочий цикл № %d нельзя записать в контроллер: "
                                             "допустимо не более %d циклов.",
                                             index + 1, ImageYellowFlashCode - 1));
        }
}

} // namespace

void CheckImageLimits(const TProject& project, const TImageLayout& layout) {
    const int controllers = project.ControllerList.Count();
    if (controllers > ImageMaxRecordLength)
        throw EImageBuild(FormatText("Контроллеров в проекте больше, чем можно записать в "
                                     "контроллер: %d, допустимо не более %d.",
                                     controllers, ImageMaxRecordLength));
    for (const TPhaseSpan& span : layout.Work)
        CheckPhaseRecord(span, layout.Shape);
    for (const TCallArea& area : layout.Calls)
        for (const TPhaseSpan& span : area.Inner)
            CheckPhaseRecord(span, layout.Shape);
    for (const TPhase* p : layout.TableEntries)
        CheckNumber(*p);

    int number = 0;
    for (const TDayPlan* plan : project.DayPlanList)
        CheckItems(*plan, ImageMaxDayPlanItems, "Суточный план", ++number);
    number = 0;
    for (const TWeekPlan* plan : project.WeekPlanList)
        CheckItems(*plan, ImageMaxDayPlanItems, "Недельный план", ++number);
    CheckItems(project.YearPlan, ImageMaxYearPlanItems, "Годовой план", 0);
    CheckCycleCodes(project);

    if (layout.Total > MaxImageLength)
        throw EImageBuild(FormatText("Размер данных контроллера %d байт превышает предельный "
                                     "(%d байт).",
                                     layout.Total, MaxImageLength));
}

} // namespace sfk::flash

namespace sfk {

int ImageMaxCycleCount(const TProject& project) {
    return flash::MaxCycles(flash::ShapeOf(project));
}

} // namespace sfk
