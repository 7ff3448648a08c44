#pragma once
// The undo and redo history of the project: a list of whole-project snapshots. Each edit
// records the state after it; edits from the same source within a short interval replace
// their predecessor, so a spin box held down or a drag is one step.
#include <cstdint>
#include <string>
#include <vector>

namespace sfk {

struct TProjectSnapshot {
    bool cheeper = false;
    std::vector<uint8_t> bytes; // the project file, as saving would write it
    int page = 0;               // index of the page shown after the edit
    std::string selection;      // the page's selection, as the page stores it
};

class TUndoHistory {
public:
    static constexpr int64_t MergeIntervalMs = 1000;
    // The oldest steps are dropped beyond either limit (a plan picture makes snapshots big).
    static constexpr size_t MaxSteps = 200;
    static constexpr size_t MaxBytes = size_t(256) << 20;

    // A fresh history whose only state is the given one, counted as saved when saved is set.
    void Start(TProjectSnapshot state, bool saved);
    // No state at all: nothing to undo or redo until the next Start.
    void Clear() {
        states_.clear();
        index_ = 0;
        saved_ = NoSaved;
        bytes_ = 0;
        lastSource_ = nullptr;
    }
    bool Empty() const { return states_.empty(); }
    // Records the state after an edit (a state equal to the current one is no step); source
    // identifies the control (null never merges); nowMs is a monotonic time in milliseconds.
    void Record(TProjectSnapshot state, const void* source, int64_t nowMs);

    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return !states_.empty() && index_ + 1 < states_.size(); }
    // Moves one step; returns the state to restore and, in view, the page and selection to
    // show (those of the edit undone or redone).
    const TProjectSnapshot& Undo(const TProjectSnapshot** view);
    const TProjectSnapshot& Redo(const TProjectSnapshot** view);

    // The current state is the one on disk.
    void MarkSaved() { saved_ = index_; }
    bool AtSavedState() const { return saved_ == index_; }
    size_t Count() const { return states_.size(); }
    size_t Index() const { return index_; }

private:
    void DropOldest();

    std::vector<TProjectSnapshot> states_;
    size_t index_ = 0;
    static constexpr size_t NoSaved = SIZE_MAX;
    size_t saved_ = NoSaved;
    const void* lastSource_ = nullptr;
    int64_t lastTime_ = 0;
    size_t bytes_ = 0;
};

} // namespace sfk
