#include "shell/CheckPlaces.h"

namespace sfk {

namespace {

TPageKind PageOfPhaseList(TPhaseListKind list) {
    switch (list) {
    case TPhaseListKind::Special:
        return TPageKind::SpecPhases;
    case TPhaseListKind::Call1:
        return TPageKind::Call1;
    case TPhaseListKind::Call2:
        return TPageKind::Call2;
    case TPhaseListKind::Work:
    case TPhaseListKind::AllRed:
        break;
    }
    return TPageKind::Phases;
}

} // namespace

std::optional<TPageKind> PageOfPlace(const TCheckPlace& place) {
    switch (place.Kind) {
    case TElementKind::Project:
        return std::nullopt;
    case TElementKind::Controller:
        return TPageKind::Controllers;
    case TElementKind::Direction:
        return TPageKind::Trends;
    case TElementKind::Phase:
        return PageOfPhaseList(place.List);
    case TElementKind::Cycle:
        return TPageKind::Cycles;
    case TElementKind::DayPlan:
        return TPageKind::DayPlans;
    case TElementKind::WeekPlan:
        return TPageKind::WeekPlans;
    case TElementKind::YearPlan:
        return TPageKind::YearPlan;
    case TElementKind::CheeperDevice:
        return TPageKind::Cheeper;
    case TElementKind::CheeperDayPlan:
        return TPageKind::CheeperDayPlans;
    }
    return std::nullopt;
}

} // namespace sfk
