#pragma once
// Seeded random controller projects for the image tests, built through the model operations
// as the editors and the project reader build them: controllers of several models, every
// kind of direction group, call modes, special phases with every kind of successor, step
// marks, cycles, plans with disabled entries and every project option.
#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "model/Project.h"
#include "storage/FlashExport.h"

namespace sfk::test {

// Output index for each bit of the output word on boards that group the lamps by colour.
inline constexpr std::array<uint8_t, 16> GroupedBits16 = {0, 3,  6, 9, 12, 14, 1,  4,
                                                          7, 10, 2, 5, 8,  11, 13, 15};
inline constexpr std::array<uint8_t, 24> GroupedBits24 = {
    0, 3, 6, 9, 12, 15, 18, 21, 1, 4, 7, 10, 13, 16, 19, 22, 2, 5, 8, 11, 14, 17, 20, 23};

// A controller model: outputs in heads of red, yellow, green; bit order grouped or linear;
// monitoring 0 none, 1 reds, 2 reds and greens.
inline std::unique_ptr<TSFKModel> MakeImageModel(int outputs, bool grouped, int monitoring,
                                                 int inputs, int revision, uint32_t id) {
    TModelTable t;
    t.Description = "Модель " + std::to_string(id);
    t.ID = id;
    t.Revision = revision;
    t.InputCount = inputs;
    for (int i = 0; i < outputs; ++i) {
        uint32_t mask = 1u << i;
        if (grouped && (outputs == 16 || outputs == 24))
            for (int bit = 0; bit < outputs; ++bit)
                if ((outputs == 16 ? GroupedBits16[static_cast<size_t>(bit)]
                                   : GroupedBits24[static_cast<size_t>(bit)]) == i)
                    mask = 1u << bit;
        const int role = i % 3;
        uint32_t ctl = 0;
        if (monitoring >= 1 && role == 0)
            ctl = 1;
        if (monitoring >= 2 && role == 2)
            ctl = 2;
        t.Outputs.push_back({std::to_string(i + 1), mask, ctl});
    }
    return std::make_unique<TSFKModel>(MakeTableLibrary(std::move(t)));
}

class TImageProjectGen {
public:
    explicit TImageProjectGen(uint32_t seed) : rng_(seed) {
        Models.Add(MakeImageModel(16, true, 2, 1, 3, 200));
        Models.Add(MakeImageModel(24, true, 1, 2, 2, 201));
        Models.Add(MakeImageModel(32, false, 2, 2, 5, 202));
        Models.Add(MakeImageModel(16, false, 0, 2, 1, 203));
    }

    // The settings the project's images are built with.
    TImageOptions Options;
    // The models the generated controllers are of (a project reading the file needs them).
    TModelList Models;

    // Fills p (a fresh project) with a random project. The models live as long as the
    // generator.
    void Fill(TProject& p) {
        p.NewProject(Int(1, 9));
        {
            TPhaseStg::TUpdateGuard guard(p.PhaseStorage);
            Controllers(p);
            Groups(p);
            Phases(p);
            CallModes(p);
            SpecialPhases(p);
            Cycles(p);
            StepFlags(p);
            if (Chance(0.3))
                p.PhaseStorage.NormalizeNumbers();
        }
        Plans(p);
        ProjectOptions(p);
        Options.Certified = Chance(0.5);
        Options.YBTime = Int(1, 255);
    }

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <class T> T* Pick(const std::vector<T*>& v) {
        return v.empty() ? nullptr : v[static_cast<size_t>(Int(0, int(v.size()) - 1))];
    }

private:
    void Controllers(TProject& p) {
        const int n = Chance(0.3) ? Int(2, 3) : 1;
        for (int i = 0; i < n; ++i) {
            TController* c = p.ControllerList.Add(*Models.Items(Int(0, 3)));
            c->SetLampType(Int(0, 1));
        }
    }

    void Times(TTrend& t) {
        using S = TSignalState;
        for (S s : {S::ExtraGreen, S::GreenBlink, S::Yellow, S::AdvanceRed, S::ExtraRed,
                    S::RedYellow, S::AdvanceGreen}) {
            t.SetTime(s, static_cast<uint8_t>(Chance(0.3) ? 0 : Int(0, 9)));
            t.SetCalcTime(s, static_cast<uint8_t>(Int(0, 12)));
        }
        t.SetRedControl(Chance(0.7));
        t.SetGreenControl(Chance(0.7));
    }

    void Groups(TProject& p) {
        static constexpr TTrendKind kinds[] = {TTrendKind::Transport,    TTrendKind::Pedestrian,
                                               TTrendKind::PedestrianGB, TTrendKind::Arrow,
                                               TTrendKind::TramMiddle,   TTrendKind::ArrowGB};
        const int n = Int(1, 12);
        for (int i = 0; i < n && p.TrendGroupList.CanAddGroup(); ++i) {
            TTrendGroup* g = p.TrendGroupList.Add(kinds[Int(0, 5)]);
            for (TTrend* t : *g)
                Times(*t);
            // Now and then a lamp left unconnected.
            if (Chance(0.1))
                g->Trend(0)->SetTrendOutput(TLampKind::Red, nullptr);
        }
    }

    std::vector<TTrend*> Editable(const TProject& p) const {
        std::vector<TTrend*> v;
        for (const TTrendGroup* g : p.TrendGroupList)
            for (TTrend* t : *g)
                if (t->IsPhaseEditable())
                    v.push_back(t);
        return v;
    }

    void Open(TPhase& ph, const std::vector<TTrend*>& trends) {
        for (TTrend* t : trends)
            if (Chance(0.4))
                ph.SetTrendOpen(t, true);
        ph.SetMinTime(Chance(0.15) ? 0 : Int(1, 25));
    }

    void Phases(TProject& p) {
        TPhaseList& work = p.PhaseStorage.WorkPhaseList;
        const std::vector<TTrend*> trends = Editable(p);
        const int n = Int(1, 6);
        for (int i = 0; i < n; ++i)
            Open(i == 0 ? *work.First() : *work.Append(false), trends);
    }

    // The output a call device's lamp takes: a free one, or (as the certified setting
    // allows for the yellow lamp) one that already drives another group.
    TControllerOutput* CallOutput(TProject& p, TLampKind lamp) {
        if (lamp == TLampKind::Yellow && Chance(0.3)) {
            std::vector<TControllerOutput*> used;
            for (const TController* c : p.ControllerList)
                for (int i = 0; i < c->OutputCount(); ++i)
                    if (c->OutputByIndex(i)->UsedBy())
                        used.push_back(c->OutputByIndex(i));
            if (TControllerOutput* o = Pick(used))
                return o;
        }
        return p.TrendGroupList.FindFreeOutput(lamp);
    }

    void CallModes(TProject& p) {
        TPhaseStg& s = p.PhaseStorage;
        for (TPhaseList* list : {&s.Call1PhaseList, &s.Call2PhaseList}) {
            if (!Chance(0.5))
                continue;
            const int inner = Int(1, 3);
            const std::vector<TTrend*> trends = Editable(p);
            std::vector<TPhase*> phases;
            for (int i = 0; i < inner; ++i) {
                TPhase* ph = list->Insert(list->Count() - 1, false);
                Open(*ph, trends);
                phases.push_back(ph);
            }
            list->SetCallUsed(true);
            TTrend* call = list->CallGroup()->Trend(0);
            Times(*call);
            for (TLampKind lamp : {TLampKind::Yellow, TLampKind::Green})
                if (Chance(0.85))
                    call->SetTrendOutput(lamp, CallOutput(p, lamp));
            for (TPhase* ph : phases)
                if (Chance(0.7))
                    ph->SetTrendOpen(call, true);
        }
    }

    void SpecialPhases(TProject& p) {
        TPhaseStg& s = p.PhaseStorage;
        const int n = Chance(0.6) ? Int(1, 3) : 0;
        const std::vector<TTrend*> trends = Editable(p);
        for (int i = 0; i < n && s.CanAddPhase(); ++i)
            Open(*s.DispPhaseList.Append(false), trends);
        for (TPhase* sp : s.DispPhaseList) {
            std::vector<TPhase*> successors{nullptr, s.AllRedPhase()};
            for (const TPhaseList* l : {&s.WorkPhaseList, &s.DispPhaseList})
                for (TPhase* q : *l)
                    if (q != sp)
                        successors.push_back(q);
            for (const TPhaseList* l : {&s.Call1PhaseList, &s.Call2PhaseList})
                for (int i = 1; i + 1 < l->Count(); ++i)
                    successors.push_back(l->ByIndex(i));
            sp->SetNextPhase(Pick(successors));
        }
    }

    void Cycles(TProject& p) {
        const int n = Chance(0.2) ? 0 : Int(1, 5);
        for (int c = 0; c < n; ++c) {
            p.CycleList.AddCycle();
            for (TPhaseList* l : {&p.PhaseStorage.WorkPhaseList, &p.PhaseStorage.Call1PhaseList,
                                  &p.PhaseStorage.Call2PhaseList})
                for (TPhase* ph : *l)
                    ph->SetCycleTime(c, ph->MinTime() + Int(0, 40));
        }
    }

    // Set while suspended; the final recalculation clears marks beyond the steps.
    void StepFlags(TProject& p) {
        TPhaseStg& s = p.PhaseStorage;
        for (TPhaseList* l :
             {&s.WorkPhaseList, &s.Call1PhaseList, &s.Call2PhaseList, &s.AllRedPhaseList})
            for (TPhase* ph : *l)
                for (int j = 0; j <= 6; ++j)
                    if (Chance(0.3))
                        ph->SetStepFlag(j, true);
    }

    std::vector<TCycle*> CycleChoices(const TProject& p) const {
        std::vector<TCycle*> v{p.CycleList.YellowFlashCycle(), p.CycleList.LightsOffCycle()};
        for (TCycle* c : p.CycleList)
            v.push_back(c);
        return v;
    }

    void Plans(TProject& p) {
        const std::vector<TCycle*> cycles = CycleChoices(p);
        for (int i = Int(0, 2); i > 0; --i)
            p.DayPlanList.AddDayPlan();
        std::vector<TDayPlan*> days;
        for (TDayPlan* d : p.DayPlanList) {
            days.push_back(d);
            for (int i = Int(0, 12); i > 0; --i)
                d->InsertEntryAfter(Int(0, d->ItemCount() - 1));
            // Then each entry somewhere in its room, at any minute.
            for (int i = 1; i < d->ItemCount(); ++i)
                d->Entry(i)->SetEntryTime(Int(d->EntryStart(i), d->EntryEnd(i)));
            for (int i = 0; i < d->ItemCount(); ++i) {
                d->Entry(i)->SetEntryCycle(Pick(cycles));
                d->Entry(i)->Enabled = Chance(0.8);
            }
        }
        for (int i = Int(0, 2); i > 0; --i)
            p.WeekPlanList.AddWeekPlan();
        std::vector<TWeekPlan*> weeks;
        for (TWeekPlan* w : p.WeekPlanList) {
            weeks.push_back(w);
            for (int i = Int(0, 5); i > 0; --i)
                w->InsertEntryAfter(Int(0, w->ItemCount() - 1));
            for (int i = 0; i < w->ItemCount(); ++i)
                w->Entry(i)->SetEntryPlan(Pick(days));
        }
        TYearPlan& y = p.YearPlan;
        for (int i = Int(0, 20); i > 0; --i) {
            const int k = Int(0, y.ItemCount() - 1);
            if (TYearPlanItem* item = y.InsertEntryAfter(k))
                item->SetEntryDate(std::min(y.LastDate(k + 1), y.FirstDate(k + 1) + Int(0, 40)));
        }
        for (int i = 0; i < y.ItemCount(); ++i)
            y.Entry(i)->SetEntryPlan(Pick(weeks));
    }

    void ProjectOptions(TProject& p) {
        for (TProjectOption o : {poUseRedBlink, poQuickStart, poQuickCall, poCalcTProm,
                                 poSeasonTimeOff, poOffFilterASSUD, poSaveBittDU, poASUDDSystem})
            p.SetOptionBit(o, Chance(0.5));
        // Special phases go with calculated steps, though a project may say otherwise.
        p.SetOptionBit(poSpecPhases, p.HasOption(poCalcTProm) ? Chance(0.7) : Chance(0.1));
        p.SystemID = static_cast<uint8_t>(Int(1, 2));
    }

    std::mt19937 rng_;
};

} // namespace sfk::test
