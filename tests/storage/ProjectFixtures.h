#pragma once
// Realistic controller projects for tests, built through the model's operations as the editors
// build them, and a description of what is computed from a project.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/Project.h"
#include "scheme/core/qxArrows.h"

namespace sfk::test {

// A controller model as the program's libraries describe one: heads of red (red control),
// yellow, green (green control); the outputs past the last whole head monitor both.
inline std::unique_ptr<TSFKModel> MakeControllerModel(uint32_t id, int outputs, int inputs,
                                                      std::string description) {
    TModelTable t;
    t.Description = std::move(description);
    t.ID = id;
    t.Revision = 1;
    t.InputCount = inputs;
    const int heads = outputs / 3;
    for (int i = 0; i < outputs; ++i) {
        const uint32_t ctl = i >= heads * 3 ? 3u : i % 3 == 0 ? 1u : i % 3 == 2 ? 2u : 0u;
        t.Outputs.push_back({std::to_string(i + 1), 1u << (i % 32), ctl});
    }
    return std::make_unique<TSFKModel>(MakeTableLibrary(std::move(t)));
}

// The program's nine controller models (identifiers 0..8 with their output and call-input
// counts).
inline const TModelList& FixtureModels() {
    static const TModelList* models = [] {
        auto* list = new TModelList;
        const int outputs[] = {16, 24, 32, 16, 16, 32, 32, 24, 32};
        const int inputs[] = {1, 2, 2, 1, 2, 2, 2, 2, 2};
        for (uint32_t id = 0; id < 9; ++id)
            list->Add(
                MakeControllerModel(id, outputs[id], inputs[id], "Модель " + std::to_string(id)));
        return list;
    }();
    return *models;
}

inline TTrend* Listed(const TProject& p, int index) {
    return p.TrendGroupList.ListedByIndex(index);
}

inline void Open(TPhase* ph, std::initializer_list<TTrend*> trends, int minTime) {
    ph->SetMinTime(minTime);
    for (TTrend* t : trends)
        ph->SetTrendOpen(t, true);
}

inline std::unique_ptr<TqxArrow> FixtureArrow(std::initializer_list<TPoint> points, int32_t radius,
                                              bool endArrow) {
    auto arrow = std::make_unique<TqxArrow>();
    for (const TPoint& p : points)
        arrow->Points.AddPoint(p, radius);
    arrow->Points.SetEndArrow(endArrow);
    arrow->Points.SetStartArrow(!endArrow);
    return arrow;
}

inline std::unique_ptr<TqxTrendLabel> FixtureLabel(const char* text, int32_t left, int32_t top) {
    auto label = std::make_unique<TqxTrendLabel>();
    label->Text = text;
    label->Rect = {left, top, left + 24, top + 16};
    return label;
}

// A project that uses every part of the file: two controllers, every kind of direction group,
// hand-made outputs and control flags, links, four work phases, both call modes with inner
// phases, special phases with successors, numbers out of order, step flags, calculated times,
// cycles, day, week and year plans, a picture and scheme objects. The model list must be
// FixtureModels().
inline void BuildFullProject(TProject& p) {
    p.NewProject();
    p.ProjectName = "Перекрёсток Ленина — Мира";
    p.SystemID = 2;
    p.SetAllRedTime(4);
    TController* c1 = p.ControllerList.AddByID(2, 1);
    TController* c2 = p.ControllerList.AddByID(1, 1);
    c2->SetLampType(LampTypeIncandescent);

    TTrendGroupList& groups = p.TrendGroupList;
    for (TTrendKind k :
         {TTrendKind::Transport, TTrendKind::Transport, TTrendKind::Pedestrian,
          TTrendKind::PedestrianGB, TTrendKind::Arrow, TTrendKind::ArrowGB, TTrendKind::TramLeft})
        groups.Add(k);
    // Directions 0..9: 1Т, 2Т, 3П, 4П, 5С, 6С, 7Трл, 7Трп, 7Трс (tram), then the call groups.
    TTrend* t1 = Listed(p, 0);
    TTrend* t2 = Listed(p, 1);
    TTrend* ped = Listed(p, 2);
    TTrend* pedGB = Listed(p, 3);
    TTrend* arrow = Listed(p, 4);
    TTrend* arrowGB = Listed(p, 5);
    TTrend* tramLeft = Listed(p, 6);
    TTrend* tramRight = Listed(p, 8);
    // Outputs by hand: the second transport group's yellow on the second controller, the
    // arrow without output.
    t2->SetTrendOutput(TLampKind::Yellow, c2->OutputByIndex(1));
    arrow->SetTrendOutput(TLampKind::Green, nullptr);
    (void)c1;

    for (TTrend* t : {t1, t2}) {
        t->SetTime(TSignalState::GreenBlink, 3);
        t->SetTime(TSignalState::Yellow, 3);
        t->SetTime(TSignalState::RedYellow, 2);
        t->SetRedControl(true);
        t->SetGreenControl(true);
    }
    t2->SetTime(TSignalState::AdvanceRed, 1);
    t2->SetTime(TSignalState::AdvanceGreen, 1);
    ped->SetTime(TSignalState::GreenBlink, 4);
    ped->SetTime(TSignalState::AdvanceRed, 2);
    ped->SetRedControl(true);
    pedGB->SetTime(TSignalState::GreenBlink, 5);
    arrowGB->SetTime(TSignalState::GreenBlink, 2);
    tramLeft->SetTime(TSignalState::AdvanceRed, 3);
    tramRight->SetTime(TSignalState::AdvanceRed, 2);
    // Calculated times.
    t1->SetCalcTime(TSignalState::GreenBlink, 4);
    t1->SetCalcTime(TSignalState::Yellow, 3);
    ped->SetCalcTime(TSignalState::GreenBlink, 6);

    LinkTrends(*t1, *ped, true);
    LinkTrends(*t2, *pedGB, true);
    LinkTrends(*arrow, *t1, true);

    TPhaseStg& s = p.PhaseStorage;
    TPhaseList& work = s.WorkPhaseList;
    TPhase* w1 = work.First();
    Open(w1, {t1, pedGB, tramLeft}, 12);
    TPhase* w2 = work.Append(false);
    Open(w2, {t2, ped}, 10);
    TPhase* w3 = work.Append(false);
    Open(w3, {arrow, arrowGB, tramRight}, 7);
    TPhase* w4 = work.Append(false);
    Open(w4, {t1, t2}, 5);

    s.Call1PhaseList.SetCallUsed(true);
    s.Call2PhaseList.SetCallUsed(true);
    TTrend* call1 = s.Call1PhaseList.CallGroup()->Trend(0);
    TTrend* call2 = s.Call2PhaseList.CallGroup()->Trend(0);
    TPhaseList& c1List = s.Call1PhaseList;
    Open(c1List.Insert(c1List.Count() - 1, false), {ped, call1}, 8);
    Open(c1List.Insert(c1List.Count() - 1, false), {t2, call1}, 6);
    TPhaseList& c2List = s.Call2PhaseList;
    Open(c2List.Insert(c2List.Count() - 1, false), {pedGB, call2}, 9);

    p.SetOptionBit(poCalcTProm, true);
    p.SetOptionBit(poSpecPhases, true);
    p.SetOptionBit(poQuickCall, true);
    p.SetOptionBit(poUseRedBlink, true);
    p.SetOptionBit(poSeasonTimeOff, true);
    p.SetOptionBit(poASUDDSystem, true);
    TPhase* sp1 = s.DispPhaseList.Append(false);
    Open(sp1, {t1, t2}, 20);
    TPhase* sp2 = s.DispPhaseList.Append(false);
    Open(sp2, {ped, pedGB}, 15);
    TPhase* sp3 = s.DispPhaseList.Append(false);
    Open(sp3, {arrow}, 3);
    sp1->SetNextPhase(w2);
    sp2->SetNextPhase(sp1);
    sp3->SetNextPhase(s.AllRedPhase());

    // Numbers out of list order, 13..15 skipped as the editor does.
    const int numbers[] = {1, 3, 2, 16, 20, 21, 22, 10, 11, 12};
    TPhase* numbered[] = {
        w1, w2, w3, w4, sp1, sp2, sp3, c1List.ByIndex(1), c1List.ByIndex(2), c2List.ByIndex(1)};
    for (size_t i = 0; i < std::size(numbers); ++i)
        numbered[i]->SetNumber(numbers[i]);

    for (const char* name : {"Утро", "День", "Вечер пик"}) {
        TCycle* c = p.CycleList.AddCycle();
        c->SetName(name);
    }
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < work.Count(); ++i)
            work.ByIndex(i)->SetCycleTime(c, 15 + 5 * c + i);

    // Step flags on phases that have intermediate steps.
    for (TPhaseList* list : {&work, &c1List, &c2List})
        for (TPhase* ph : *list)
            if (ph->StepCount() >= 2) {
                ph->SetStepFlag(1, true);
                ph->SetStepFlag(ph->StepCount(), true);
            }

    TDayPlan* d1 = p.DayPlanList.DayPlanByIndex(0);
    d1->SetName("Будни");
    d1->Entry(0)->SetEntryCycle(p.CycleList.YellowFlashCycle());
    d1->InsertEntryAfter(0)->SetEntryCycle(p.CycleList.CycleByIndex(0));
    d1->InsertEntryAfter(1)->SetEntryCycle(p.CycleList.CycleByIndex(2));
    d1->Entry(2)->SetEntryTime(450); // 07:30
    d1->InsertEntryAfter(2)->SetEntryCycle(p.CycleList.CycleByIndex(1));
    d1->Entry(3)->Enabled = false;
    TDayPlan* d2 = p.DayPlanList.AddDayPlan();
    d2->SetName("Выходные");
    d2->InsertEntryAfter(0)->SetEntryCycle(p.CycleList.CycleByIndex(1));
    d2->Entry(1)->SetEntryTime(9 * 60);

    TWeekPlan* wk1 = p.WeekPlanList.WeekPlanByIndex(0);
    wk1->SetName("Обычная неделя");
    wk1->InsertEntryAfter(0)->SetEntryDay(5);
    wk1->Entry(1)->SetEntryPlan(d2);
    TWeekPlan* wk2 = p.WeekPlanList.AddWeekPlan();
    wk2->SetName("Праздники");
    wk2->Entry(0)->SetEntryPlan(d2);

    p.YearPlan.InsertEntryAfter(0)->SetEntryDate(PlanDate(5, 1));
    p.YearPlan.Entry(1)->SetEntryPlan(wk2);
    p.YearPlan.InsertEntryAfter(1)->SetEntryDate(PlanDate(5, 12));
    p.YearPlan.Entry(2)->SetEntryPlan(wk1);

    p.Scheme.Picture = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 3, 0, 0x80, 0, 0, 0xFF, 0x3B};
    p.Scheme.AddObject(0, FixtureArrow({{10, 200}, {10, 60}, {80, 40}}, 15, true));
    p.Scheme.AddObject(0, FixtureLabel("1Т", 14, 180));
    p.Scheme.AddObject(2, FixtureArrow({{30, 20}, {120, 20}}, 0, false));
    p.Scheme.AddObject(9, FixtureLabel("ТВП", 200, 210));
    p.ProjectModified = false;
}

// A new project with one controller and two transport directions in two phases.
inline void BuildSmallProject(TProject& p) {
    p.NewProject();
    p.ControllerList.AddByID(0, 1);
    p.TrendGroupList.Add(TTrendKind::Transport);
    p.TrendGroupList.Add(TTrendKind::Transport);
    TTrend* a = Listed(p, 0);
    TTrend* b = Listed(p, 1);
    a->SetTime(TSignalState::Yellow, 3);
    b->SetTime(TSignalState::Yellow, 3);
    Open(p.PhaseStorage.WorkPhaseList.First(), {a}, 10);
    Open(p.PhaseStorage.WorkPhaseList.Append(false), {b}, 8);
    p.ProjectModified = false;
}

inline void DescribeList(std::ostream& out, const TProject& p, const char* name,
                         const TPhaseList& list) {
    out << name << " (" << list.Count() << ")";
    if (list.CallGroup())
        out << " call group " << p.TrendGroupList.IndexOf(list.CallGroup());
    out << "\n";
    for (const TPhase* ph : list) {
        out << "  Ф" << int(ph->Number()) << " min " << int(ph->MinTime()) << " open";
        for (int i = 0; i < p.TrendGroupList.ListedCount(); ++i)
            if (ph->IsTrendOpen(Listed(p, i)))
                out << " " << i;
        out << " steps";
        for (uint8_t s : ph->StepPoints())
            out << " " << int(s);
        out << " flags " << ph->StepFlags() << " cycles";
        for (uint8_t c : ph->CycleTimes())
            out << " " << int(c);
        if (ph->NextPhase())
            out << " next " << int(ph->NextPhase()->Number());
        out << "\n";
    }
}

// What is computed from a project and must come out the same after saving and reopening:
// the intermediate steps of every phase list with their flags and durations, and the
// directions' times and outputs. Device images built from a project belong here as well.
inline std::string ComputedData(const TProject& p) {
    std::ostringstream out;
    const TPhaseStg& s = p.PhaseStorage;
    DescribeList(out, p, "work", s.WorkPhaseList);
    DescribeList(out, p, "special", s.DispPhaseList);
    DescribeList(out, p, "call1", s.Call1PhaseList);
    DescribeList(out, p, "call2", s.Call2PhaseList);
    DescribeList(out, p, "allred", s.AllRedPhaseList);
    for (int i = 0; i < p.TrendGroupList.ListedCount(); ++i) {
        const TTrend* t = Listed(p, i);
        out << t->Caption() << " times";
        for (uint8_t v : t->Times())
            out << " " << int(v);
        out << " calc";
        for (uint8_t v : t->CalcTimes())
            out << " " << int(v);
        out << " control " << t->RedControl() << t->GreenControl() << " outputs";
        for (int lamp = 0; lamp < LampKindCount; ++lamp) {
            const TControllerOutput* o = t->Output(static_cast<TLampKind>(lamp));
            out << " " << (o ? o->Caption() : "-");
        }
        out << "\n";
    }
    return out.str();
}

} // namespace sfk::test
