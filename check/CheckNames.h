#pragma once
// How the project check names the elements it reports on, and where it places them.
#include <string>

#include "check/CheckFinding.h"
#include "model/Project.h"

namespace sfk::check {

// "направление 1Т"; a tram's hidden stop aspect is named after its group.
std::string DirectionName(const TTrend& trend);
// The listed direction the window selects for a direction (a tram's stop: the group's first).
TCheckPlace DirectionPlace(const TProject& project, const TTrend& trend);
// "фаза Ф2", "фаза Ф4 (ТВП1)", "спецфаза Ф5".
std::string PhaseName(const TPhase& phase);
TCheckPlace PhasePlace(const TPhase& phase);
// "цикл 1 «Основной»", "суточный план 2 «Выходные»", ...
std::string NumberedName(const char* kind, int index, const std::string& name);

// Appends a finding.
void Report(TFindings& out, TSeverity severity, const char* rule, std::string where,
            std::string message, TCheckPlace place);

} // namespace sfk::check
