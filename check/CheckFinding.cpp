#include "check/CheckFinding.h"

#include <algorithm>

namespace sfk {

const char* SeverityText(TSeverity s) {
    switch (s) {
    case TSeverity::Error:
        return "ошибка";
    case TSeverity::Warning:
        return "предупреждение";
    case TSeverity::Info:
        break;
    }
    return "сведения";
}

const char* SeverityKey(TSeverity s) {
    switch (s) {
    case TSeverity::Error:
        return "error";
    case TSeverity::Warning:
        return "warning";
    case TSeverity::Info:
        break;
    }
    return "info";
}

const char* ElementKindKey(TElementKind kind) {
    static const char* const keys[] = {"project",       "controller",    "direction", "phase",
                                       "cycle",         "dayPlan",       "weekPlan",  "yearPlan",
                                       "cheeperDevice", "cheeperDayPlan"};
    return keys[static_cast<int>(kind)];
}

const char* PhaseListKey(TPhaseListKind list) {
    static const char* const keys[] = {"work", "special", "call1", "call2", "allRed"};
    return keys[static_cast<int>(list)];
}

int CountOf(const TFindings& findings, TSeverity s) {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                          [s](const TFinding& f) { return f.Severity == s; }));
}

std::string FindingLine(const TFinding& f) {
    return std::string(SeverityText(f.Severity)) + ": " + f.Where + ": " + f.Message;
}

} // namespace sfk
