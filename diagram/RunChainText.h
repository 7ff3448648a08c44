#pragma once
// "What runs when" in words: the chain from the year plan to the cycle, as sfkcfg when prints
// it and the preview window shows it.
#include <QString>
#include <QStringList>

#include "timing/PlanResolution.h"

namespace sfk {

// "Момент: 31.12.2026 23:30:00, четверг".
QString MomentLine(const TPlanResolution& r, TClockTime when);
// The asked day's year plan, week plan and day plan lines.
QStringList DayChainLines(const TProject& project, const TDayChain& day);
// "Запись суточного плана: 2, с 06:30" (with the earlier day it came from); empty for none.
QString EntryLine(const TPlanResolution& r);
// "цикл 1 «Основной»", "ЖМ (жёлтое мигание)", "ОС (светофоры выключены)" or nothing.
QString RunName(const TPlanResolution& r);
// "Ф1, основной такт" or "Ф1, промтакт 2".
QString StepName(const TCyclePosition& p);
// Every line sfkcfg when prints, in its order.
QStringList WhenLines(const TProject& project, const TPlanResolution& r, TClockTime when);

} // namespace sfk
