#include "ProjectSummary.h"

#include "storage/CheeperFlashExport.h"
#include "storage/ImageFiles.h"
#include "storage/JsonNames.h"

namespace sfk::cli {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString OptionList(const TProject& p) {
    QStringList names;
    for (int o = 0; o < ProjectOptionCount; ++o)
        if (p.HasOption(static_cast<TProjectOption>(o)))
            names << jsonnames::Options[size_t(o)];
    return names.isEmpty() ? "-" : names.join(", ");
}

void Controllers(QStringList& out, const TProject& p, const TImageOptions& options) {
    out << QString("Контроллеры: %1").arg(p.ControllerList.Count());
    for (int c = 0; c < p.ControllerList.Count(); ++c) {
        const TController* ctl = p.ControllerList.ByIndex(c);
        QString image;
        try {
            const size_t size = BuildControllerImage(p, c, options).size();
            image = QString("образ %1 байт%2")
                        .arg(size)
                        .arg(ImageFitsFile(size) ? "" : " (слишком велик)");
        } catch (const std::exception& e) {
            image = QString("образ не построен: %1").arg(e.what());
        }
        out << QString("  %1. %2 (модель %3), лампы %4, выходов %5; %6")
                   .arg(c + 1)
                   .arg(Q(ctl->Model().ModelDescription()))
                   .arg(ctl->Model().ModelID())
                   .arg(ctl->LampType() == LampTypeLED ? "светодиодные" : "накаливания")
                   .arg(ctl->OutputCount())
                   .arg(image);
    }
}

void Directions(QStringList& out, const TProject& p) {
    const TTrendGroupList& groups = p.TrendGroupList;
    out << QString("Направления: %1 в группах: %2").arg(groups.ListedCount()).arg(groups.Count());
    for (const TTrendGroup* g : groups) {
        QStringList captions;
        for (int i = 0; i < g->ListedCount(); ++i)
            captions << Q(g->ListedTrend(i)->Caption());
        out << QString("  %1: %2").arg(Q(g->GetName()), captions.join(" "));
    }
}

QString OpenText(const TProject& p, const TPhase& ph) {
    QStringList open;
    for (int i = 0; i < p.TrendGroupList.ListedCount(); ++i)
        if (ph.IsTrendOpen(p.TrendGroupList.ListedByIndex(i)))
            open << Q(p.TrendGroupList.ListedByIndex(i)->Caption());
    return open.isEmpty() ? "-" : open.join(" ");
}

void Phases(QStringList& out, const TProject& p, const char* title, const TPhaseList& list,
            int from, int to) {
    if (to <= from)
        return;
    out << QString("%1: %2").arg(title).arg(to - from);
    for (int i = from; i < to; ++i) {
        const TPhase* ph = list.ByIndex(i);
        out << QString("  Ф%1: минимум %2 с, переход %3 с, открыты %4")
                   .arg(ph->Number())
                   .arg(ph->MinTime())
                   .arg(ph->TransitionLength())
                   .arg(OpenText(p, *ph));
    }
}

void Cycles(QStringList& out, const TProject& p) {
    out << QString("Циклы: %1").arg(p.CycleList.Count());
    const TPhaseList& work = p.PhaseStorage.WorkPhaseList;
    for (int c = 0; c < p.CycleList.Count(); ++c) {
        QStringList times;
        for (const TPhase* ph : work)
            times << QString::number(ph->CycleTime(c));
        out << QString("  %1: %2 (фазы %3)")
                   .arg(Q(p.CycleList.CycleByIndex(c)->Name()), Q(work.CycleLengthText(c)),
                        times.join("+"));
    }
}

QString CycleName(const TCycle* c) {
    if (!c)
        return "-";
    return Q(c->Name());
}

void Plans(QStringList& out, const TProject& p) {
    out << QString("Суточные планы: %1").arg(p.DayPlanList.Count());
    for (const TDayPlan* d : p.DayPlanList) {
        QStringList items;
        for (int i = 0; i < d->ItemCount(); ++i)
            items << QString("%1 %2%3").arg(Q(jsonnames::MinuteText(d->EntryMinute(i))),
                                            CycleName(d->Entry(i)->Cycle()),
                                            d->Entry(i)->Enabled ? "" : " (выкл.)");
        out << QString("  %1: %2").arg(Q(d->Name()), items.join(", "));
    }
    out << QString("Недельные планы: %1").arg(p.WeekPlanList.Count());
    for (const TWeekPlan* w : p.WeekPlanList) {
        QStringList items;
        for (int i = 0; i < w->ItemCount(); ++i) {
            const uint8_t day = w->EntryDay(i);
            items << QString("%1 %2").arg(day <= LastWeekDay ? WeekDayShortNames[day] : "?",
                                          Q(w->Entry(i)->DayPlan()->Name()));
        }
        out << QString("  %1: %2").arg(Q(w->Name()), items.join(", "));
    }
    QStringList items;
    for (int i = 0; i < p.YearPlan.ItemCount(); ++i)
        items << QString("%1 %2").arg(Q(FormatPlanDate(p.YearPlan.EntryDate(i))),
                                      Q(p.YearPlan.Entry(i)->WeekPlan()->Name()));
    out << QString("Годовой план: %1").arg(items.join(", "));
}

} // namespace

QStringList SummarizeProject(const TProject& p, const TImageOptions& options) {
    QStringList out;
    out << QString("Проект: %1").arg(Q(p.ProjectName));
    out << QString("Система: %1, кругом красный %2 с, опции: %3")
               .arg(p.SystemID)
               .arg(p.AllRedTime)
               .arg(OptionList(p));
    Controllers(out, p, options);
    Directions(out, p);
    const TPhaseStg& s = p.PhaseStorage;
    Phases(out, p, "Рабочие фазы", s.WorkPhaseList, 0, s.WorkPhaseList.Count());
    Phases(out, p, "Фазы ТВП1", s.Call1PhaseList, 1, s.Call1PhaseList.Count() - 1);
    Phases(out, p, "Фазы ТВП2", s.Call2PhaseList, 1, s.Call2PhaseList.Count() - 1);
    Phases(out, p, "Особые фазы", s.DispPhaseList, 0, s.DispPhaseList.Count());
    out << QString("Рабочий цикл при минимальных временах: %1")
               .arg(Q(s.WorkPhaseList.CycleLengthText(-1)));
    Cycles(out, p);
    Plans(out, p);
    return out;
}

QStringList SummarizeDevice(const TCheeperDevice& d) {
    QStringList out;
    out << QString("Громкость %1%, учащённый сигнал за %2 с, без перехода на летнее время: %3, "
                   "обучение: %4")
               .arg(d.GeneralVolume())
               .arg(d.QuickCheepTime)
               .arg(d.SeasonTimeOff ? "да" : "нет")
               .arg(d.Study ? "да" : "нет");
    out << QString("Суточные планы: %1").arg(d.DayPlanCount());
    for (const TCheeperDayPlan* plan : d.CheeperDayPlans()) {
        QStringList items;
        for (int i = 0; i < plan->ItemCount(); ++i)
            items << QString("%1 %2%")
                         .arg(Q(jsonnames::MinuteText(plan->EntryMinute(i))))
                         .arg(plan->Entry(i)->Volume());
        out << QString("  %1: %2").arg(Q(plan->Name()), items.join(", "));
    }
    QStringList week;
    const TCheeperWeekPlan& w = d.CheeperWeekPlan();
    for (int i = 0; i < w.ItemCount(); ++i) {
        const uint8_t day = w.EntryDay(i);
        week << QString("%1 %2").arg(day <= LastWeekDay ? WeekDayShortNames[day] : "?",
                                     Q(w.Entry(i)->Link()->Name()));
    }
    out << QString("Недельный план: %1").arg(week.join(", "));
    out << QString("Образ: %1 из %2 байт").arg(d.ImageSize()).arg(CheeperMemorySize);
    return out;
}

} // namespace sfk::cli
