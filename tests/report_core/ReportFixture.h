#pragma once
// A small controller project that fills every section of the passport's data script.
#include "model/Project.h"
#include "tests/model/ModelFixtures.h"

namespace sfk::test {

struct TReportProject {
    TModelList models;
    TProject p{&models};
    TTrend* transport = nullptr;
    TTrend* walkman = nullptr;
    TTrend* arrow = nullptr;

    TReportProject() {
        // Model 0 is loaded but used by no controller; model 1 lacks "вых" in its description.
        models.Add(MakeModel({R, P, G, R, P, G, R, P}, 10, 1, "Запасная модель (8 вых.)"));
        models.Add(
            MakeModel({R, P, G, R, P, G, R, P, G, R, P, G, R, G, RG, P}, 11, 2, "  СФК-тест  "));
        models.Add(MakeModel({RG, R, G, P}, 12, 2, "Малый (4 вых.)"));
        p.NewProject();
        p.ProjectName = "Перекрёсток Ленина и Мира";
        p.SystemID = 2;
        p.SetAllRedTime(4);
        p.SetOptionBit(poOffFilterASSUD, true);
        p.SetOptionBit(poSaveBittDU, true);
        p.SetOptionBit(poCalcTProm, true);

        TController* c0 = p.ControllerList.Add(*models.Items(1));
        TController* c1 = p.ControllerList.Add(*models.Items(2));
        c1->SetLampType(LampTypeIncandescent);
        AddDirections(*c1);
        AddPhases();
        AddPlans();
        (void)c0;
    }

    void AddDirections(TController& second) {
        using S = TSignalState;
        transport = p.TrendGroupList.Add(TTrendKind::Transport)->Trend(0);
        transport->SetTime(S::GreenBlink, 6);
        transport->SetTime(S::Yellow, 3);
        transport->SetTime(S::RedYellow, 2);
        transport->SetCalcTime(S::GreenBlink, 5);
        transport->SetCalcTime(S::Yellow, 5);
        walkman = p.TrendGroupList.Add(TTrendKind::Pedestrian)->Trend(0);
        walkman->SetTime(S::GreenBlink, 4);
        arrow = p.TrendGroupList.Add(TTrendKind::Arrow)->Trend(0);
        arrow->SetTime(S::GreenBlink, 3);
        arrow->SetTime(S::AdvanceGreen, 2);
        // The arrow's lamp on the second controller.
        arrow->SetTrendOutput(TLampKind::Green, second.OutputByIndex(0));
        arrow->SetGreenControl(true);
        p.PhaseStorage.Call1PhaseList.SetCallUsed(true);
    }

    void AddPhases() {
        TPhaseStg& s = p.PhaseStorage;
        TCycle* first = p.CycleList.AddCycle(); // keeps the default name
        p.CycleList.AddCycle()->SetName("  Пик  ");
        (void)first;
        TPhase* w1 = s.WorkPhaseList.First();
        w1->SetTrendOpen(transport, true);
        w1->SetTrendOpen(arrow, true);
        w1->SetMinTime(10);
        w1->SetCycleTime(0, 20);
        w1->SetCycleTime(1, 35);
        TPhase* w2 = s.WorkPhaseList.Append(false);
        w2->SetTrendOpen(walkman, true);
        w2->SetMinTime(8);
        w2->SetCycleTime(0, 15);
        w2->SetCycleTime(1, 25);
        s.DispPhaseList.Append(false)->SetNextPhase(w1);
        s.DispPhaseList.Append(false);
        TPhase* call = s.Call1PhaseList.Insert(1, false);
        call->SetTrendOpen(walkman, true);
        call->SetMinTime(12);
    }

    void AddPlans() {
        TCycleList& cycles = p.CycleList;
        TDayPlan* d0 = p.DayPlanList.DayPlanByIndex(0); // default name, 00:00 "ОС"
        d0->AppendEntry(390, cycles.YellowFlashCycle(), true);
        d0->AppendEntry(420, cycles.CycleByIndex(0), true);
        d0->AppendEntry(1065, cycles.CycleByIndex(1), true);
        TDayPlan* d1 = p.DayPlanList.AddDayPlan();
        d1->SetName("Выходной");
        d1->AppendEntry(600, cycles.CycleByIndex(1), true);
        TWeekPlan* w0 = p.WeekPlanList.WeekPlanByIndex(0); // default name, Monday on d0
        w0->AppendEntry(5, d1);
        TWeekPlan* w1 = p.WeekPlanList.AddWeekPlan();
        w1->SetName("   ");
        p.YearPlan.AppendEntry(PlanDate(3, 8), w1);
        p.YearPlan.AppendEntry(PlanDate(5, 1), w0);
        p.YearPlan.AppendEntry(PlanDate(9, 9), w1);
    }
};

} // namespace sfk::test
