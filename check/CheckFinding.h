#pragma once
// What the project check reports: a finding with its severity, the rule that found it, the
// element it is about (in words and as a place the window can select) and the message.
#include <string>
#include <vector>

#include "model/PhaseList.h"

namespace sfk {

enum class TSeverity { Error, Warning, Info };

// The kind of element a finding points at; the window chooses the page from it.
enum class TElementKind {
    Project,
    Controller,
    Direction,
    Phase,
    Cycle,
    DayPlan,
    WeekPlan,
    YearPlan,
    CheeperDevice,
    CheeperDayPlan,
};

struct TCheckPlace {
    TElementKind Kind = TElementKind::Project;
    // Controller, listed direction number, phase position in its list, cycle or plan index;
    // -1 for the list or page as a whole.
    int Index = -1;
    TPhaseListKind List = TPhaseListKind::Work; // for phases
    int Entry = -1;                             // a plan entry, -1 for the plan itself

    bool operator==(const TCheckPlace&) const = default;
};

struct TFinding {
    TSeverity Severity = TSeverity::Warning;
    std::string Rule;    // stable name of the rule, e.g. "yellow-missing"
    std::string Where;   // the element in words: "направление 1Т", "фаза Ф2"
    std::string Message; // what is wrong and why it matters
    TCheckPlace Place;
};

using TFindings = std::vector<TFinding>;

// "ошибка", "предупреждение", "сведения".
const char* SeverityText(TSeverity s);
// "error", "warning", "info": for machines.
const char* SeverityKey(TSeverity s);
// Machine names of places: "direction", "dayPlan", ...; "work", "call1", ...
const char* ElementKindKey(TElementKind kind);
const char* PhaseListKey(TPhaseListKind list);
int CountOf(const TFindings& findings, TSeverity s);
inline bool HasErrors(const TFindings& findings) {
    return CountOf(findings, TSeverity::Error) > 0;
}
// "ошибка: направление 1Т: нет желтого сигнала ..." as one line.
std::string FindingLine(const TFinding& f);

} // namespace sfk
