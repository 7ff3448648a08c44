#include "shell/UndoHistory.h"

namespace sfk {

void TUndoHistory::Start(TProjectSnapshot state, bool saved) {
    states_.clear();
    bytes_ = state.bytes.size();
    states_.push_back(std::move(state));
    index_ = 0;
    saved_ = saved ? 0 : NoSaved;
    lastSource_ = nullptr;
}

void TUndoHistory::Record(TProjectSnapshot state, const void* source, int64_t nowMs) {
    if (states_.empty()) {
        Start(std::move(state), false);
        return;
    }
    if (state.bytes == states_[index_].bytes)
        return;
    const bool merge = source && source == lastSource_ && index_ + 1 == states_.size() &&
                       index_ > 0 && saved_ != index_ && nowMs - lastTime_ <= MergeIntervalMs;
    lastSource_ = source;
    lastTime_ = nowMs;
    if (merge) {
        bytes_ = bytes_ - states_[index_].bytes.size() + state.bytes.size();
        states_[index_] = std::move(state);
        return;
    }
    // A new edit drops the states that were undone.
    for (size_t i = index_ + 1; i < states_.size(); ++i)
        bytes_ -= states_[i].bytes.size();
    states_.resize(index_ + 1);
    if (saved_ != NoSaved && saved_ > index_)
        saved_ = NoSaved;
    bytes_ += state.bytes.size();
    states_.push_back(std::move(state));
    ++index_;
    while (states_.size() > 2 && (states_.size() > MaxSteps || bytes_ > MaxBytes))
        DropOldest();
}

void TUndoHistory::DropOldest() {
    bytes_ -= states_.front().bytes.size();
    states_.erase(states_.begin());
    --index_;
    saved_ = (saved_ == NoSaved || saved_ == 0) ? NoSaved : saved_ - 1;
}

const TProjectSnapshot& TUndoHistory::Undo(const TProjectSnapshot** view) {
    if (view)
        *view = &states_[index_];
    if (CanUndo())
        --index_;
    lastSource_ = nullptr;
    return states_[index_];
}

const TProjectSnapshot& TUndoHistory::Redo(const TProjectSnapshot** view) {
    if (CanRedo())
        ++index_;
    lastSource_ = nullptr;
    if (view)
        *view = &states_[index_];
    return states_[index_];
}

} // namespace sfk
