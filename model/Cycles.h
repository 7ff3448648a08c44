#pragma once
// Work cycles: named sets of phase durations. The user's cycles live in a list whose order is
// also the order of every phase's cycle durations; two built-in cycles ("ЖМ" and "ОС") live
// beside the list for as long as the list does.
#include <functional>
#include <string>

#include "model/LinkedObjs.h"
#include "model/SFKTypes.h"
#include "model/SafeLst.h"

namespace sfk {

// A cycle has no items; its count tells how many day-plan entries select it.
class TCycle : public TLinkedObject {
public:
    explicit TCycle(std::string name = names::DefaultCycle);
    ~TCycle() override;
};

// So many cycles can be stored in the project file and the controller image and selected by
// a day plan without their numbers meeting the codes of the built-in cycles.
constexpr int MaxCycleCount = 253;

class TCycleList {
public:
    TCycleList();
    ~TCycleList();
    TCycleList(const TCycleList&) = delete;
    TCycleList& operator=(const TCycleList&) = delete;

    TCycle* YellowFlashCycle() const { return yellowFlash_.get(); }
    TCycle* LightsOffCycle() const { return lightsOff_.get(); }
    bool IsBuiltIn(const TLinkedObject* c) const {
        return c && (c == yellowFlash_.get() || c == lightsOff_.get());
    }

    int Count() const { return cycles_.Count(); }
    // Null outside 0..Count-1.
    TCycle* CycleByIndex(int index) const { return cycles_.Items(index); }
    int IndexOf(const TLinkedObject* c) const { return cycles_.IndexOf(c); }

    bool CanAddCycle() const { return Count() < MaxCycleCount; }
    // Appends a cycle named "Новый цикл", then tells OnCycleAdded so that every phase gets a
    // duration for it.
    TCycle* AddCycle();
    // A cycle that a day-plan entry selects stays.
    bool CanDeleteCycle(int index) const;
    // Destroys the cycle, then tells OnCycleDeleted(index). False when refused.
    bool DeleteCycle(int index);
    // Deletes every user cycle, last first, telling OnCycleDeleted for each; the built-in
    // cycles stay. Day plans must be gone before.
    void ClearCycles();

    auto begin() const { return cycles_.begin(); }
    auto end() const { return cycles_.end(); }

    // The owner keeps every phase's durations in step with the list.
    std::function<void()> OnCycleAdded;
    std::function<void(int)> OnCycleDeleted;

private:
    TSafeObjList<TCycle> cycles_{true, false};
    std::unique_ptr<TCycle> yellowFlash_;
    std::unique_ptr<TCycle> lightsOff_;
};

// The report's name of cycle number index + 1: its trimmed name, or "Рабочий цикл № %d" when
// that is empty or the default name.
std::string CycleDisplayName(const TCycle& cycle, int index);

} // namespace sfk
