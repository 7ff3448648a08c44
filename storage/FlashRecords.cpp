#include "storage/FlashRecords.h"

#include <array>
#include <bit>
#include <stdexcept>

#include "storage/CheeperFlashExport.h"
#include "storage/FlashExport.h"

namespace sfk::flash {

namespace {

using TTimingEntry = std::array<uint8_t, ImageTimingEntrySize>;

// The groups whose lamp slots hold the output, in list order.
std::vector<const TTrendGroup*> HoldersOf(const TProject& project, const TControllerOutput& o) {
    std::vector<const TTrendGroup*> holders;
    for (const TTrendGroup* g : project.TrendGroupList)
        for (int lamp = 0; lamp < LampKindCount; ++lamp)
            if (g->Output(static_cast<TLampKind>(lamp)) == &o) {
                holders.push_back(g);
                break;
            }
    return holders;
}

// The direction whose calculated times an output's entry takes. A call group's yellow may
// share its output with another group; that group's times then count.
const TTrend* TimingDirection(const std::vector<const TTrendGroup*>& holders,
                              const TTrendGroup& group, TLampKind lamp) {
    if (group.IsCallGroup() && lamp == TLampKind::Yellow)
        for (const TTrendGroup* other : holders)
            if (other != &group)
                return other->Trend(0);
    return group.Trend(0);
}

void FillTiming(TTimingEntry& e, const TTrendGroup& group, const TTrend& d, TLampKind lamp,
                const TController& controller) {
    const TTimes& t = d.CalcTimes();
    auto at = [&](TSignalState s) { return t[static_cast<size_t>(StateIndex(s))]; };
    using S = TSignalState;
    switch (lamp) {
    case TLampKind::Red:
        e[0] = at(S::AdvanceRed);
        e[4] = at(S::RedYellow);
        e[5] = at(S::AdvanceGreen);
        e[8] = e[9] = 0xFF;
        break;
    case TLampKind::Yellow:
        e[0] = at(S::RedYellow);
        e[1] = at(S::AdvanceGreen);
        e[4] = at(S::Yellow);
        e[5] = at(S::AdvanceRed);
        break;
    case TLampKind::Green: {
        e[0] = at(S::AdvanceGreen);
        if (d.Kind() == TTrendKind::PedestrianGB || d.Kind() == TTrendKind::ArrowGB)
            e[2] = at(S::AdvanceGreen);
        e[4] = e[6] = at(S::GreenBlink);
        e[5] = e[7] = at(S::Yellow);
        const TControllerOutput* yellow = group.Output(TLampKind::Yellow);
        if (yellow && yellow->Controller() == &controller && yellow->Mask() != 0) {
            const int bit = std::countr_zero(yellow->Mask());
            e[8] = static_cast<uint8_t>(bit);
            e[9] = 0;
        }
        break;
    }
    default:
        e[0] = at(S::GreenBlink);
        e[1] = at(S::AdvanceRed);
        e[4] = at(S::RedYellow);
        e[5] = at(S::AdvanceGreen);
        break;
    }
}

} // namespace

void AppendChecked(ByteWriter& image, const ByteWriter& record) {
    image.Bytes(record.Data());
    image.U16(WordSum(record.Data()));
}

uint16_t StoredLink(int offset) {
    return offset < 0 ? ImageNoLink : static_cast<uint16_t>(offset);
}

uint8_t CycleCode(const TCycleList& cycles, const TLinkedObject* cycle) {
    if (cycle == cycles.YellowFlashCycle())
        return ImageYellowFlashCode;
    if (cycle == cycles.LightsOffCycle())
        return ImageLightsOffCode;
    const int index = cycles.IndexOf(cycle);
    if (index < 0)
        throw std::logic_error("Day plan entry selects no cycle of the project");
    return static_cast<uint8_t>(index + 1);
}

void WriteDayPlan(ByteWriter& image, const TCycleList& cycles, const TDayPlan& plan) {
    ByteWriter r;
    r.U8(static_cast<uint8_t>(3 + 3 * plan.ItemCount()));
    for (int i = 0; i < plan.ItemCount(); ++i) {
        const TDayPlanItem* item = plan.Entry(i);
        const int minute = item->StartMinute();
        // A disabled entry gets an hour the clock never shows.
        r.U8(item->Enabled ? ToBcd(minute / 60) : ImageDisabledHour);
        r.U8(ToBcd(minute % 60));
        r.U8(CycleCode(cycles, item->Link()));
    }
    AppendChecked(image, r);
}

void WriteWeekPlan(ByteWriter& image, const TDayPlanList& list, const std::vector<int>& dayPlans,
                   const TWeekPlan& plan) {
    ByteWriter r;
    r.U8(static_cast<uint8_t>(3 + 3 * plan.ItemCount()));
    for (int i = 0; i < plan.ItemCount(); ++i) {
        const int day = list.IndexOf(plan.Entry(i)->Link());
        if (day < 0)
            throw std::logic_error("Week plan entry selects no day plan of the project");
        r.U8(plan.EntryDay(i));
        r.U16(StoredLink(dayPlans[static_cast<size_t>(day)]));
    }
    AppendChecked(image, r);
}

void WriteYearPlan(ByteWriter& image, const TWeekPlanList& list, const std::vector<int>& weekPlans,
                   const TYearPlan& plan) {
    ByteWriter r;
    r.U8(static_cast<uint8_t>(3 + 4 * plan.ItemCount()));
    for (int i = 0; i < plan.ItemCount(); ++i) {
        const int week = list.IndexOf(plan.Entry(i)->Link());
        if (week < 0)
            throw std::logic_error("Year plan entry selects no week plan of the project");
        const std::chrono::month_day md = PlanMonthDay(plan.EntryDate(i));
        r.U8(static_cast<uint8_t>(static_cast<unsigned>(md.month())));
        r.U8(static_cast<uint8_t>(static_cast<unsigned>(md.day())));
        r.U16(StoredLink(weekPlans[static_cast<size_t>(week)]));
    }
    AppendChecked(image, r);
}

void WriteTimingTable(ByteWriter& image, const TProject& project, const TController& controller) {
    std::array<TTimingEntry, ImageTimingEntries> entries{};
    for (TTimingEntry& e : entries)
        e[8] = e[9] = 0xFF;
    for (int i = 0; i < controller.OutputCount(); ++i) {
        const TControllerOutput* o = controller.OutputByIndex(i);
        const std::vector<const TTrendGroup*> holders = HoldersOf(project, *o);
        if (holders.empty() || o->Mask() == 0)
            continue;
        // The group the output was last given to, as long as it still holds it.
        const TTrendGroup* group = holders.front();
        for (const TTrendGroup* g : holders)
            if (g == o->UsedBy())
                group = g;
        const TLampKind lamp = group->LampOfOutput(o);
        const TTrend* d = TimingDirection(holders, *group, lamp);
        FillTiming(entries[static_cast<size_t>(std::countr_zero(o->Mask()))], *group, *d, lamp,
                   controller);
    }
    for (const TTimingEntry& e : entries) {
        ByteWriter r;
        r.Bytes(std::span<const uint8_t>(e.data(), 10));
        AppendChecked(image, r);
    }
}

} // namespace sfk::flash
