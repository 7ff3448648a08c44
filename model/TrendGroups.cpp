/*
 * Implements the direction groups. The base group builds one direction per kind bit and holds one
 * output slot per lamp, shared by its directions. Connecting or releasing outputs marks them used
 * or free and rechecks every direction's monitoring flags. StateAt gives the state a direction
 * shows at a countdown moment of the transition between the current and the next open sets. The
 * tram group ties its stop direction to its other aspects, and the transport, pedestrian and arrow
 * groups request monitoring on their first direction after creation.
 */
#include "model/TrendGroups.h"

#include "model/Controllers.h"
#include "model/ModelError.h"
#include "model/TrendGroupList.h"

namespace sfk {

TTrendGroup::TTrendGroup(TKindSet kinds) : kinds_(kinds) {
    for (int k = 0; k < TrendKindCount; ++k)
        if (InSet(kinds_, k)) {
            trends_.Add(std::make_unique<TTrend>(*this, static_cast<TTrendKind>(k)));
            // For the tram group, the lamp masks 0x48, 0x50, 0x60 and 0x38 join into 0x78.
            lamps_ = static_cast<TLampSet>(lamps_ | KindLamps[static_cast<size_t>(k)]);
        }
}

TTrendGroup::~TTrendGroup() = default;

std::unique_ptr<TTrendGroup> TTrendGroup::Create(TTrendKind kind) {
    switch (kind) {
    case TTrendKind::Transport:
        return std::make_unique<TTransport>();
    case TTrendKind::Pedestrian:
        return std::make_unique<TWalkman>();
    case TTrendKind::PedestrianGB:
        return std::make_unique<TWalkmanGB>();
    case TTrendKind::Arrow:
        return std::make_unique<TArrow>();
    case TTrendKind::TramLeft:
    case TTrendKind::TramMiddle:
    case TTrendKind::TramRight:
    case TTrendKind::TramStop:
        // All four tram kinds give one group that holds all four tram directions.
        return std::make_unique<TTram>();
    case TTrendKind::Call:
        return std::make_unique<TCall>();
    case TTrendKind::ArrowGB:
        return std::make_unique<TArrowGB>();
    }
    return nullptr;
}

int TTrendGroup::TypeCodeOfKind(TTrendKind kind) {
    static constexpr std::array<int, TrendKindCount> codes = {0,  10, 20, 30, 40,
                                                              40, 40, 40, 50, 35};
    return codes[static_cast<size_t>(KindIndex(kind))];
}

int TTrendGroup::KindOfTypeCode(int typeCode) {
    for (int k = 0; k < TrendKindCount; ++k)
        if (TypeCodeOfKind(static_cast<TTrendKind>(k)) == typeCode)
            return k;
    return -1;
}

void TTrendGroup::SetOutput(TTrend* /*direction*/, TLampKind lamp, TControllerOutput* output) {
    TControllerOutput*& slot = outputs_[LampIndex(lamp)];
    if (slot == output)
        return;
    // The old output is freed before the new one is taken. Flags are then rechecked because the
    // new output may lack monitoring that a direction has on.
    if (slot)
        slot->SetUsedBy(nullptr);
    if (output)
        output->SetUsedBy(this);
    slot = output;
    CheckControlFlags();
}

void TTrendGroup::ReleaseOutput(const TControllerOutput& output) {
    bool changed = false;
    for (auto& slot : outputs_)
        if (slot == &output) {
            slot = nullptr;
            changed = true;
        }
    if (changed)
        CheckControlFlags();
}

void TTrendGroup::ReleaseAllOutputs() {
    for (auto& slot : outputs_)
        if (slot) {
            slot->SetUsedBy(nullptr);
            slot = nullptr;
        }
    CheckControlFlags();
}

void TTrendGroup::CheckControlFlags() {
    for (TTrend* t : trends_)
        t->CheckControlFlags();
}

TLampKind TTrendGroup::LampOfOutput(const TControllerOutput* output) const {
    for (int lamp = 0; lamp < LampKindCount; ++lamp)
        if (output && outputs_[static_cast<size_t>(lamp)] == output)
            return static_cast<TLampKind>(lamp);
    // A null output, or one not connected to this group, throws.
    throw EModelError("Incorrect output!");
}

int TTrendGroup::ListedCount() const {
    int n = 0;
    for (const TTrend* t : trends_)
        n += t->IsListed() ? 1 : 0;
    return n;
}

TTrend* TTrendGroup::ListedTrend(int index) const {
    for (TTrend* t : trends_)
        if (t->IsListed() && index-- == 0)
            return t;
    return nullptr;
}

int TTrendGroup::Index() const {
    return owner_ ? owner_->IndexOf(this) : -1;
}

void TTrendGroup::Normalize(TTrendSet& /*open*/) const {}

TSignalState TTrendGroup::StateAt(const TTrend& d, int countdown, const TTrendSet& current,
                                  const TTrendSet& next) const {
    return BaseStateAt(d, countdown, current, next);
}

TSignalState TTrendGroup::BaseStateAt(const TTrend& d, int countdown, const TTrendSet& current,
                                      const TTrendSet& next) const {
    using S = TSignalState;
    bool inCurrent = current.Contains(&d);
    bool inNext = next.Contains(&d);
    // Returns the first allowed state in the order whose entry countdown has been reached (time at
    // or above countdown). States the kind lacks, such as Yellow for a pedestrian kind, are
    // skipped.
    auto first = [&](std::initializer_list<S> order, S fallback) {
        for (S s : order)
            if (d.Allows(s) && d.Time(s) >= countdown)
                return s;
        return fallback;
    };
    if (inCurrent && inNext)
        return S::ExtraGreen;
    if (!inCurrent && !inNext)
        return S::ExtraRed;
    // Example for a transport direction: RedYellow 2 and AdvanceGreen 0 give RedYellow at
    // countdown 2 and ExtraRed at 3. When closing, AdvanceRed 0, Yellow 3 and GreenBlink 6 give
    // GreenBlink at 5 and Yellow at 2.
    if (inNext)
        return first({S::AdvanceGreen, S::RedYellow, S::ExtraRed}, S::ExtraRed);
    return first({S::AdvanceRed, S::Yellow, S::GreenBlink, S::ExtraGreen}, S::ExtraGreen);
}

void TTransport::AfterCreate() {
    Trend(0)->SetRedControl(true);
    Trend(0)->SetGreenControl(true);
}

void TWalkman::AfterCreate() {
    Trend(0)->SetGreenControl(true);
}
void TWalkmanGB::AfterCreate() {
    Trend(0)->SetGreenControl(true);
}
void TArrow::AfterCreate() {
    Trend(0)->SetGreenControl(true);
}

TTram::TTram()
    : TTrendGroup(
          (1u << KindIndex(TTrendKind::TramLeft)) | (1u << KindIndex(TTrendKind::TramMiddle)) |
          (1u << KindIndex(TTrendKind::TramRight)) | (1u << KindIndex(TTrendKind::TramStop))) {}

TTrend* TTram::StopTrend() const {
    for (TTrend* t : *this)
        if (t->Kind() == TTrendKind::TramStop)
            return t;
    return nullptr;
}

void TTram::Normalize(TTrendSet& open) const {
    // The stop is open exactly when no other tram direction is. Opening TramLeft removes it, and
    // opening none adds it.
    bool anyAspect = false;
    for (const TTrend* t : *this)
        if (t->Kind() != TTrendKind::TramStop && open.Contains(t))
            anyAspect = true;
    TTrend* stop = StopTrend();
    if (anyAspect)
        open.Remove(stop);
    else
        open.Add(stop);
}

TSignalState TTram::StateAt(const TTrend& d, int countdown, const TTrendSet& current,
                            const TTrendSet& next) const {
    if (d.Kind() != TTrendKind::TramStop)
        return BaseStateAt(d, countdown, current, next);
    for (const TTrend* t : *this) {
        if (t->Kind() == TTrendKind::TramStop)
            continue;
        TSignalState s = BaseStateAt(*t, countdown, current, next);
        // States AdvanceRed, Red and ExtraRed count as red. Any other aspect state, such as Yellow
        // or RedYellow, turns the stop red; all-red aspects leave it ExtraGreen.
        if (s < TSignalState::AdvanceRed || s > TSignalState::ExtraRed)
            return TSignalState::ExtraRed;
    }
    return TSignalState::ExtraGreen;
}

} // namespace sfk
