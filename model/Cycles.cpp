#include "model/Cycles.h"

#include <cassert>

namespace sfk {

TCycle::TCycle(std::string name) : TLinkedObject(std::move(name), false) {}

// Destroying a cycle that entries still select would leave them pointing at nothing.
TCycle::~TCycle() {
    assert(RefCount() == 0);
}

TCycleList::TCycleList()
    : yellowFlash_(std::make_unique<TCycle>(names::YellowFlashCycle)),
      lightsOff_(std::make_unique<TCycle>(names::LightsOffCycle)) {}

// The owner of the phases may already be gone: no notifications here.
TCycleList::~TCycleList() {
    cycles_.Clear();
}

TCycle* TCycleList::AddCycle() {
    TCycle* cycle = cycles_.Add(std::make_unique<TCycle>());
    if (OnCycleAdded)
        OnCycleAdded();
    return cycle;
}

bool TCycleList::CanDeleteCycle(int index) const {
    const TCycle* c = CycleByIndex(index);
    return c && c->RefCount() == 0;
}

bool TCycleList::DeleteCycle(int index) {
    if (!CanDeleteCycle(index))
        return false;
    cycles_.Delete(index);
    if (OnCycleDeleted)
        OnCycleDeleted(index);
    return true;
}

void TCycleList::ClearCycles() {
    for (int i = cycles_.Count() - 1; i >= 0; --i) {
        cycles_.Delete(i);
        if (OnCycleDeleted)
            OnCycleDeleted(i);
    }
}

static std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

std::string CycleDisplayName(const TCycle& cycle, int index) {
    std::string name = Trimmed(cycle.Name());
    if (name.empty() || name == names::DefaultCycle)
        return "Рабочий цикл № " + std::to_string(index + 1);
    return name;
}

} // namespace sfk
