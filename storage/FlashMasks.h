#pragma once
// The output words of one controller's image: which of its outputs are lit, and which of
// those steadily, in each state; which are monitored; and where its call outputs are.
// Internal to the image builder.
#include <array>
#include <cstdint>
#include <vector>

#include "model/Project.h"

namespace sfk::flash {

struct TMasks {
    uint32_t On = 0;     // lit, steady or flashing
    uint32_t Steady = 0; // lit and not flashing
};

class TOutputMasks {
public:
    TOutputMasks(const TProject& project, const TController& controller);

    // The state of step j of the phase (0 = main step, j >= 1 = intermediate step j).
    TMasks OfStep(const TPhase& phase, int j) const;
    // Every direction flashing yellow; no output counts as steady.
    TMasks OfStart() const;

    // Green (lamp 2) outputs of directions with green control, red (lamp 0) outputs of
    // directions with red control.
    uint32_t GreenControlled() const;
    uint32_t RedControlled() const;

    // The mask of an output when it belongs to this controller, else 0.
    uint32_t MaskOf(const TControllerOutput* output) const;

private:
    struct TDirection {
        const TTrend* Trend;
        std::array<uint32_t, LampKindCount> Lamps; // this controller's bit per lamp, or 0
    };
    // Adds the direction's lit outputs to on and its flashing ones to flashing.
    static void Add(const TDirection& d, TSignalState state, uint32_t& on, uint32_t& flashing);

    const TController* controller_;
    std::vector<TDirection> directions_;
};

} // namespace sfk::flash
