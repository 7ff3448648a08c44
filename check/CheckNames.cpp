#include "check/CheckNames.h"

#include "model/ModelError.h"

namespace sfk::check {

std::string DirectionName(const TTrend& trend) {
    if (trend.IsListed())
        return "направление " + trend.Caption();
    const TTrendGroup* g = trend.Group();
    return FormatText("сигнал «стоп» трамвая (группа %d)", g ? g->Index() + 1 : 0);
}

TCheckPlace DirectionPlace(const TProject& project, const TTrend& trend) {
    const TTrend* shown = trend.IsListed() ? &trend : trend.Group()->ListedTrend(0);
    return {TElementKind::Direction, project.TrendGroupList.ListedIndexOf(shown)};
}

std::string PhaseName(const TPhase& phase) {
    const TPhaseListKind list = phase.Owner() ? phase.Owner()->Kind() : TPhaseListKind::Work;
    switch (list) {
    case TPhaseListKind::Special:
        return FormatText("спецфаза Ф%d", phase.Number());
    case TPhaseListKind::Call1:
        return FormatText("фаза Ф%d (ТВП1)", phase.Number());
    case TPhaseListKind::Call2:
        return FormatText("фаза Ф%d (ТВП2)", phase.Number());
    case TPhaseListKind::Work:
    case TPhaseListKind::AllRed:
        break;
    }
    return FormatText("фаза Ф%d", phase.Number());
}

TCheckPlace PhasePlace(const TPhase& phase) {
    TCheckPlace place{TElementKind::Phase};
    if (phase.Owner()) {
        place.List = phase.Owner()->Kind();
        place.Index = phase.Owner()->IndexOf(&phase);
    }
    return place;
}

std::string NumberedName(const char* kind, int index, const std::string& name) {
    std::string text = FormatText("%s %d", kind, index + 1);
    if (!name.empty())
        text += " «" + name + "»";
    return text;
}

void Report(TFindings& out, TSeverity severity, const char* rule, std::string where,
            std::string message, TCheckPlace place) {
    out.push_back({severity, rule, std::move(where), std::move(message), place});
}

} // namespace sfk::check
