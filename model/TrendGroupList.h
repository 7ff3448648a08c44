#pragma once
// The project's direction groups, in display order, and the directions they list.
#include <memory>
#include <vector>

#include "model/SafeLst.h"
#include "model/TrendGroups.h"

namespace sfk {

class TControllerList;

// Receives what the phases must follow: groups coming and going, times changing.
class TTrendObserver {
public:
    virtual ~TTrendObserver() = default;
    // Called after a group was added (added) or before a removed group is destroyed.
    virtual void TrendGroupAdded(TTrendGroup& group, bool added) = 0;
    virtual void TrendTimesChanged() = 0;
};

constexpr int MaxTrendGroups = 255;

class TTrendGroupList {
public:
    TTrendGroupList() = default;
    ~TTrendGroupList() { Clear(); }
    TTrendGroupList(const TTrendGroupList&) = delete;
    TTrendGroupList& operator=(const TTrendGroupList&) = delete;

    void SetControllers(TControllerList* controllers) { controllers_ = controllers; }
    TControllerList* Controllers() const { return controllers_; }
    void SetObserver(TTrendObserver* observer) { observer_ = observer; }

    int Count() const { return groups_.Count(); }
    bool Empty() const { return groups_.Empty(); }
    // Null when the index is out of range.
    TTrendGroup* ByIndex(int index) const { return groups_.Items(index); }
    int IndexOf(const TTrendGroup* g) const { return groups_.IndexOf(g); }

    // Creates the group that owns directions of the kind, appends it, connects free outputs
    // for its lamps (not for a call group), runs the class's own step and tells the phases.
    TTrendGroup* Add(TTrendKind kind);
    // The same; returns the number of the group's first listed direction.
    int AddTrendGroup(TTrendKind kind);
    // Adding is offered while there is no controller, or while fewer than 255 groups exist
    // and some output is free.
    bool CanAddGroup() const;

    // Removing a group tells the phases, releases its outputs and destroys its directions.
    void Delete(int index);
    void Remove(TTrendGroup* group) { Delete(IndexOf(group)); }
    // Deleting any direction deletes its whole group.
    void DeleteGroupOf(const TTrend* trend);
    void Clear();

    // Listed directions across all groups, numbered from 0.
    int ListedCount() const;
    TTrend* ListedByIndex(int index) const;
    int ListedIndexOf(const TTrend* trend) const;

    // The first free output that supports the lamp's preferred monitoring, then the others.
    TControllerOutput* FindFreeOutput(TLampKind lamp) const;
    // Empties every lamp slot of every group that holds the output.
    void ReleaseOutput(const TControllerOutput& output);
    // Lets every group adjust a set of open directions, in list order.
    void Normalize(TTrendSet& open) const;
    void NotifyTimesChanged();

    auto begin() const { return groups_.begin(); }
    auto end() const { return groups_.end(); }

private:
    void ConnectFreeOutputs(TTrendGroup& group);
    void AssignSlots(TTrendGroup& group);
    void FreeSlots(TTrendGroup& group);

    TSafeObjList<TTrendGroup> groups_;
    TControllerList* controllers_ = nullptr;
    TTrendObserver* observer_ = nullptr;
    std::vector<bool> slotUsed_;
};

} // namespace sfk
