#include "storage/FlashExport.h"

#include <algorithm>
#include <stdexcept>

#include "storage/FlashLayout.h"
#include "storage/FlashLimits.h"
#include "storage/FlashMasks.h"
#include "storage/FlashRecords.h"

namespace sfk {

using namespace flash;

namespace {

// Option bits of the header's option byte.
constexpr uint8_t OptUseRedBlink = 0x02, OptSeasonTimeOff = 0x08, OptOffFilterASSUD = 0x10,
                  OptSaveBittDU = 0x20, OptASUDDSystem = 0x40;

class TImageWriter {
public:
    TImageWriter(const TProject& project, const TController& controller, const TImageLayout& layout,
                 const TImageOptions& options)
        : project_(project), controller_(controller), l_(layout), options_(options),
          masks_(project, controller) {}

    TBytes Build();

private:
    void Header();
    void CallOutputs(ByteWriter& h) const;
    void StartAndAllRed();
    void WorkPhases();
    void CallArea(int call);
    void SpecialTable();
    void Plans();

    void Sequence(uint8_t type, const TMasks& masks, const TLinks& links, int duration,
                  const std::vector<uint8_t>& cycles = {});
    // The intermediate steps of p, linked by linksOf(step).
    template <class F> void Steps(const TPhase& p, int count, F linksOf);
    void PhaseRecord(const TPhase& p, const TLinks& links, bool callPhase);
    int SuccessorLink(const TPhase* next) const;
    void Expect(int offset) const;

    const TProject& project_;
    const TController& controller_;
    const TImageLayout& l_;
    const TImageOptions& options_;
    TOutputMasks masks_;
    ByteWriter w_;
};

TBytes TImageWriter::Build() {
    Header();
    StartAndAllRed();
    WorkPhases();
    CallArea(0);
    CallArea(1);
    SpecialTable();
    Plans();
    if (l_.Shape.CalcTProm) {
        Expect(l_.Timing);
        WriteTimingTable(w_, project_, controller_);
    }
    Expect(l_.Total - 2);
    w_.U16(WordSum(w_.Data()));
    return w_.Take();
}

void TImageWriter::Expect(int offset) const {
    if (static_cast<int>(w_.Size()) != offset)
        throw std::logic_error("Controller image layout mismatch");
}

void TImageWriter::Header() {
    const TImageShape& s = l_.Shape;
    ByteWriter h;
    h.U8(static_cast<uint8_t>(s.HeaderLength));
    h.U8('S');
    h.U8('F');
    h.U8(s.CallTwo ? 'k' : 'K');
    h.U8(static_cast<uint8_t>(controller_.Model().ModelRevision()));
    h.U16(static_cast<uint16_t>(l_.Total));
    h.U16(static_cast<uint16_t>(l_.YearPlan));
    h.U16(static_cast<uint16_t>(l_.FirstStartStep));
    h.U16(static_cast<uint16_t>(l_.FirstStartStep));
    h.U16(static_cast<uint16_t>(l_.StartRecord));
    int phases =
        static_cast<int>(l_.Work.size() + l_.Calls[0].Inner.size() + l_.Calls[1].Inner.size());
    // The numbers 13..15 are never given to phases.
    if (phases > 12)
        phases += 3;
    h.U8(static_cast<uint8_t>(phases));
    h.U8(project_.SystemID);
    h.U8(static_cast<uint8_t>(controller_.Index()));
    h.U8(static_cast<uint8_t>(project_.ControllerList.Count()));
    h.U32(masks_.GreenControlled());
    h.U32(masks_.RedControlled());
    h.U32(0);
    CallOutputs(h);
    uint8_t opt = controller_.ControllerFlags();
    opt |= project_.HasOption(poUseRedBlink) ? OptUseRedBlink : 0;
    opt |= project_.HasOption(poSeasonTimeOff) ? OptSeasonTimeOff : 0;
    opt |= project_.HasOption(poOffFilterASSUD) ? OptOffFilterASSUD : 0;
    opt |= project_.HasOption(poSaveBittDU) ? OptSaveBittDU : 0;
    opt |= project_.HasOption(poASUDDSystem) ? OptASUDDSystem : 0;
    h.U8(opt);
    if (s.HeaderLength >= 40)
        h.U16(static_cast<uint16_t>(l_.Timing));
    if (s.HeaderLength >= 42)
        h.U16(static_cast<uint16_t>(l_.SpecialTable));
    AppendChecked(w_, h);
}

void TImageWriter::CallOutputs(ByteWriter& h) const {
    const TPhaseStg& s = project_.PhaseStorage;
    auto yellowOf = [](const TPhaseList& list) -> const TControllerOutput* {
        return list.CallGroup() ? list.CallGroup()->Output(TLampKind::Yellow) : nullptr;
    };
    if (!l_.Shape.CallTwo) {
        h.U32(masks_.MaskOf(yellowOf(s.Call1PhaseList)));
        return;
    }
    // With two call modes: 1 + the output's index, per mode.
    auto number = [&](const TPhaseList& list, const TCallArea& area) -> uint8_t {
        const TControllerOutput* o = yellowOf(list);
        if (!area.Present || !o || o->Controller() != &controller_)
            return 0;
        return static_cast<uint8_t>(1 + o->Index());
    };
    h.U8(number(s.Call1PhaseList, l_.Calls[0]));
    h.U8(number(s.Call2PhaseList, l_.Calls[1]));
    h.U16(0);
}

void TImageWriter::Sequence(uint8_t type, const TMasks& masks, const TLinks& links, int duration,
                            const std::vector<uint8_t>& cycles) {
    ByteWriter r;
    r.U8(static_cast<uint8_t>(l_.Shape.StepLength + static_cast<int>(cycles.size())));
    r.U8(type);
    r.U32(masks.On);
    r.U32(masks.Steady);
    r.U16(StoredLink(links.Next));
    r.U16(StoredLink(links.Second));
    r.U16(StoredLink(links.Call1));
    r.U8(static_cast<uint8_t>(duration));
    r.Bytes(cycles);
    if (l_.Shape.CallTwo)
        r.U16(StoredLink(links.Call2));
    AppendChecked(w_, r);
}

template <class F> void TImageWriter::Steps(const TPhase& p, int count, F linksOf) {
    for (int k = 0; k < count; ++k) {
        const int j = k + 1;
        const uint8_t type =
            options_.Certified && p.StepFlag(j) ? ImageSkippableStepType : ImageStepType;
        Sequence(type, masks_.OfStep(p, j), linksOf(k), p.StepLength(k));
    }
}

void TImageWriter::PhaseRecord(const TPhase& p, const TLinks& links, bool callPhase) {
    std::vector<uint8_t> cycles(static_cast<size_t>(l_.Shape.CycleCount), 0);
    if (!callPhase)
        for (int c = 0; c < l_.Shape.CycleCount; ++c)
            cycles[static_cast<size_t>(c)] =
                static_cast<uint8_t>(std::max(0, p.CycleTime(c) - p.MinTime()));
    uint8_t type = p.Number();
    if (callPhase && l_.Shape.CallTwo)
        type |= ImageCallPhaseFlag;
    Sequence(type, masks_.OfStep(p, 0), links, p.MinTime(), cycles);
}

void TImageWriter::StartAndAllRed() {
    const int ybTime = std::clamp(options_.YBTime, 1, 255);
    Expect(l_.StartRecord);
    Sequence(ImageStartType, masks_.OfStart(), StartRecordLinks(l_), ybTime);
    Steps(*l_.StartPhase, l_.StartPhase->StepCount(), [&](int k) { return StartStepLinks(l_, k); });
    Expect(l_.AllRed);
    Sequence(ImageStepType, masks_.OfStep(*l_.AllRedPhase, 0), AllRedRecordLinks(l_),
             l_.AllRedPhase->MinTime());
    Steps(*l_.AllRedPhase, l_.AllRedSteps, [&](int k) { return AllRedStepLinks(l_, k); });
}

void TImageWriter::WorkPhases() {
    for (size_t i = 0; i < l_.Work.size(); ++i) {
        const TPhaseSpan& sp = l_.Work[i];
        Expect(sp.Record);
        PhaseRecord(*sp.Phase, WorkPhaseLinks(l_, i), false);
        Steps(*sp.Phase, sp.Steps, [&](int k) { return WorkStepLinks(l_, i, k); });
    }
}

void TImageWriter::CallArea(int call) {
    const TCallArea& area = l_.Calls[static_cast<size_t>(call)];
    if (!area.Present)
        return;
    Expect(area.Start);
    Steps(*area.First, area.First->StepCount(),
          [&](int k) { return CallFirstStepLinks(l_, call, k); });
    for (size_t i = 0; i < area.Inner.size(); ++i) {
        const TPhaseSpan& sp = area.Inner[i];
        Expect(sp.Record);
        PhaseRecord(*sp.Phase, CallPhaseLinks(l_, call, i), true);
        Steps(*sp.Phase, sp.Steps, [&](int k) { return CallStepLinks(l_, call, i, k); });
    }
}

// A special phase goes on to its successor's entry or record; without one, or to a phase
// the image holds no record of, to the all-red record.
int TImageWriter::SuccessorLink(const TPhase* next) const {
    if (!next)
        return l_.AllRed;
    if (next->Owner() && next->Owner()->Kind() == TPhaseListKind::Special) {
        auto it = std::find(l_.TableEntries.begin(), l_.TableEntries.end(), next);
        if (it == l_.TableEntries.end())
            return l_.AllRed;
        return l_.TableEntryOffset(static_cast<size_t>(it - l_.TableEntries.begin()));
    }
    const TPhaseSpan* span = l_.SpanOf(next);
    return span ? span->Record : l_.AllRed;
}

void TImageWriter::SpecialTable() {
    if (!l_.Shape.SpecPhases)
        return;
    Expect(l_.SpecialTable);
    w_.U8(static_cast<uint8_t>(l_.TableEntries.size()));
    const TPhaseStg& s = project_.PhaseStorage;
    for (const TPhase* p : l_.TableEntries) {
        const TPhaseListKind kind = p->Owner()->Kind();
        uint8_t number = p->Number();
        TLinks links{l_.AllRed, l_.AllRed, l_.AllRed, l_.AllRed};
        if (kind == TPhaseListKind::Work) {
            links = WorkPhaseLinks(l_, static_cast<size_t>(s.WorkPhaseList.IndexOf(p)));
        } else if (kind == TPhaseListKind::Special) {
            number |= ImageSpecialPhaseFlag;
            const int next = SuccessorLink(p->NextPhase());
            links = {next, next, l_.Calls[0].Present ? next : -1, next};
        } else {
            number |= ImageCallPhaseFlag;
        }
        ByteWriter r;
        r.U8(static_cast<uint8_t>(l_.Shape.TableEntryLength()));
        r.U8(number);
        const TMasks m = masks_.OfStep(*p, 0);
        r.U32(m.On);
        r.U32(m.Steady);
        r.U16(StoredLink(links.Next));
        r.U16(StoredLink(links.Second));
        r.U16(StoredLink(links.Call1));
        r.U8(p->MinTime());
        r.U8(0);
        if (l_.Shape.CallTwo)
            r.U16(StoredLink(links.Call2));
        AppendChecked(w_, r);
    }
}

void TImageWriter::Plans() {
    size_t i = 0;
    for (const TDayPlan* plan : project_.DayPlanList) {
        Expect(l_.DayPlans[i++]);
        WriteDayPlan(w_, project_.CycleList, *plan);
    }
    i = 0;
    for (const TWeekPlan* plan : project_.WeekPlanList) {
        Expect(l_.WeekPlans[i++]);
        WriteWeekPlan(w_, project_.DayPlanList, l_.DayPlans, *plan);
    }
    Expect(l_.YearPlan);
    WriteYearPlan(w_, project_.WeekPlanList, l_.WeekPlans, project_.YearPlan);
}

const TController& ControllerAt(const TProject& project, int index) {
    const TController* c = project.ControllerList.ByIndex(index);
    if (!c)
        throw std::out_of_range("No controller with that index");
    return *c;
}

// Masks and steps of every phase are read from the computed transitions.
void CheckCurrent(const TProject& project) {
    if (project.PhaseStorage.RecalcPending())
        throw std::logic_error("Intermediate steps are not computed yet");
}

} // namespace

uint16_t WordSum(std::span<const uint8_t> bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return static_cast<uint16_t>(sum);
}

bool SpecialPhasesMissing(const TProject& project) {
    return project.HasOption(poSpecPhases) && project.PhaseStorage.DispPhaseList.Empty();
}

TBytes BuildControllerImage(const TProject& project, int controllerIndex,
                            const TImageOptions& options) {
    const TController& controller = ControllerAt(project, controllerIndex);
    CheckCurrent(project);
    const TImageLayout layout = PlanImage(project);
    CheckImageLimits(project, layout);
    TBytes image = TImageWriter(project, controller, layout, options).Build();
    if (static_cast<int>(image.size()) != ImageSizeOf(project, controllerIndex, options))
        throw std::logic_error("Controller image size mismatch");
    return image;
}

int ImageSizeOf(const TProject& project, int controllerIndex, const TImageOptions& /*options*/) {
    ControllerAt(project, controllerIndex);
    const TImageShape s = ShapeOf(project);
    const TPhaseStg& st = project.PhaseStorage;
    const int d = s.StepLength;
    auto phaseBytes = [&](const TPhase* p) { return s.PhaseRecordLength() + d * p->StepCount(); };

    int size = s.HeaderLength + d + d * st.AllRedPhaseList.First()->StepCount() + d;
    if (!s.QuickStart)
        size += d * st.AllRedPhase()->StepCount();
    for (const TPhase* p : st.WorkPhaseList)
        size += phaseBytes(p);
    for (const TPhaseList* list : {&st.Call1PhaseList, &st.Call2PhaseList})
        if (HasInnerPhases(*list)) {
            size += d * list->First()->StepCount();
            for (int i = 1; i + 1 < list->Count(); ++i)
                size += phaseBytes(list->ByIndex(i));
        }
    if (s.SpecPhases)
        size += 1 + s.TableEntryLength() * static_cast<int>(SpecialTablePhases(st).size());
    for (const TDayPlan* p : project.DayPlanList)
        size += 3 + 3 * p->ItemCount();
    for (const TWeekPlan* p : project.WeekPlanList)
        size += 3 + 3 * p->ItemCount();
    size += 3 + 4 * project.YearPlan.ItemCount();
    if (s.CalcTProm)
        size += ImageTimingEntries * ImageTimingEntrySize;
    return size + 2;
}

} // namespace sfk
