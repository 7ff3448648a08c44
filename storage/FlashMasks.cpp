#include "storage/FlashMasks.h"

namespace sfk::flash {

TOutputMasks::TOutputMasks(const TProject& project, const TController& controller)
    : controller_(&controller) {
    for (const TTrendGroup* group : project.TrendGroupList)
        for (const TTrend* trend : *group) {
            TDirection d{trend, {}};
            for (int lamp = 0; lamp < LampKindCount; ++lamp)
                if (trend->HasLamp(static_cast<TLampKind>(lamp)))
                    d.Lamps[static_cast<size_t>(lamp)] =
                        MaskOf(group->Output(static_cast<TLampKind>(lamp)));
            directions_.push_back(d);
        }
}

uint32_t TOutputMasks::MaskOf(const TControllerOutput* output) const {
    return output && output->Controller() == controller_ ? output->Mask() : 0;
}

void TOutputMasks::Add(const TDirection& d, TSignalState state, uint32_t& on, uint32_t& flashing) {
    const TLampSet lit = LitLampsOf(d.Trend->Kind(), state);
    const TLampSet blink = BlinkLampsOf(d.Trend->Kind(), state);
    for (int lamp = 0; lamp < LampKindCount; ++lamp)
        if (InSet(lit, lamp)) {
            const uint32_t bit = d.Lamps[static_cast<size_t>(lamp)];
            on |= bit;
            if (InSet(blink, lamp))
                flashing |= bit;
        }
}

TMasks TOutputMasks::OfStep(const TPhase& phase, int j) const {
    uint32_t on = 0, flashing = 0;
    for (const TDirection& d : directions_)
        Add(d, phase.StateAt(*d.Trend, j), on, flashing);
    // An output that flashes for one direction flashes whatever another one shows.
    return {on, on & ~flashing};
}

TMasks TOutputMasks::OfStart() const {
    uint32_t on = 0, flashing = 0;
    for (const TDirection& d : directions_)
        Add(d, TSignalState::YellowFlash, on, flashing);
    return {on, 0};
}

uint32_t TOutputMasks::GreenControlled() const {
    uint32_t mask = 0;
    for (const TDirection& d : directions_)
        if (d.Trend->GreenControl())
            mask |= d.Lamps[LampIndex(TLampKind::Green)];
    return mask;
}

uint32_t TOutputMasks::RedControlled() const {
    uint32_t mask = 0;
    for (const TDirection& d : directions_)
        if (d.Trend->RedControl())
            mask |= d.Lamps[LampIndex(TLampKind::Red)];
    return mask;
}

} // namespace sfk::flash
