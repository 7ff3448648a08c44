#pragma once
// Direction groups: what the user adds ("Транспортное", "Трамвай", ...). A group owns
// directions of fixed kinds and holds the controller outputs of its lamps, shared by all of
// its directions.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/SafeLst.h"
#include "model/Trend.h"
#include "model/TrendSet.h"

namespace sfk {

class TControllerOutput;
class TTrendGroupList;

using TKindSet = uint16_t; // bit n = TTrendKind n

class TTrendGroup {
public:
    virtual ~TTrendGroup();
    TTrendGroup(const TTrendGroup&) = delete;
    TTrendGroup& operator=(const TTrendGroup&) = delete;

    // A group of the class that owns directions of that kind (not yet in any list).
    static std::unique_ptr<TTrendGroup> Create(TTrendKind kind);
    // The kinds whose group class reports that menu type code, first one first; -1 if none.
    static int KindOfTypeCode(int typeCode);
    static int TypeCodeOfKind(TTrendKind kind);

    TKindSet KindSet() const { return kinds_; }
    virtual int TypeCode() const = 0;
    virtual std::string GetName() const = 0;
    bool IsCallGroup() const { return kinds_ == (1u << KindIndex(TTrendKind::Call)); }

    // Connects a lamp slot to an output (null disconnects): the old output is marked unused,
    // the new one used by this group, and control flags its output lacks are switched off.
    virtual void SetOutput(TTrend* direction, TLampKind lamp, TControllerOutput* output);
    // Adjusts a phase's open directions for this group.
    virtual void Normalize(TTrendSet& open) const;
    // The direction's state at countdown c of the transition from a phase whose open
    // directions are current to one whose open directions are next (c = -1: main step).
    virtual TSignalState StateAt(const TTrend& d, int countdown, const TTrendSet& current,
                                 const TTrendSet& next) const;

    int TrendCount() const { return trends_.Count(); }
    TTrend* Trend(int index) const { return trends_.Items(index); }
    int IndexOfTrend(const TTrend* t) const { return trends_.IndexOf(t); }
    auto begin() const { return trends_.begin(); }
    auto end() const { return trends_.end(); }
    // Directions listed as directions of their own (the tram stop aspect is hidden).
    int ListedCount() const;
    TTrend* ListedTrend(int index) const;

    // The union of the lamps of the group's kinds.
    TLampSet Lamps() const { return lamps_; }
    TControllerOutput* Output(TLampKind lamp) const { return outputs_[LampIndex(lamp)]; }
    // The lamp whose slot holds the output; raises EModelError "Incorrect output!" when none.
    TLampKind LampOfOutput(const TControllerOutput* output) const;
    // Empties every slot that holds the output and switches off the flags it supported.
    void ReleaseOutput(const TControllerOutput& output);
    // Marks every connected output unused and empties the slots.
    void ReleaseAllOutputs();

    TTrendGroupList* Owner() const { return owner_; }
    int Index() const; // position in its list, -1 when in none

protected:
    explicit TTrendGroup(TKindSet kinds);
    // The class's own construction step, run once the group is in its list.
    virtual void AfterCreate() {}
    TSignalState BaseStateAt(const TTrend& d, int countdown, const TTrendSet& current,
                             const TTrendSet& next) const;
    void CheckControlFlags();

private:
    friend class TTrendGroupList;

    TKindSet kinds_;
    TLampSet lamps_ = 0;
    TSafeObjList<TTrend> trends_;
    std::array<TControllerOutput*, LampKindCount> outputs_{};
    TTrendGroupList* owner_ = nullptr;
};

class TTransport final : public TTrendGroup {
public:
    TTransport() : TTrendGroup(1u << KindIndex(TTrendKind::Transport)) {}
    int TypeCode() const override { return 0; }
    std::string GetName() const override { return names::GroupTransport; }

protected:
    void AfterCreate() override;
};

class TWalkman final : public TTrendGroup {
public:
    TWalkman() : TTrendGroup(1u << KindIndex(TTrendKind::Pedestrian)) {}
    int TypeCode() const override { return 10; }
    std::string GetName() const override { return names::GroupPedestrian; }

protected:
    void AfterCreate() override;
};

class TWalkmanGB final : public TTrendGroup {
public:
    TWalkmanGB() : TTrendGroup(1u << KindIndex(TTrendKind::PedestrianGB)) {}
    int TypeCode() const override { return 20; }
    std::string GetName() const override { return names::GroupPedestrianGB; }

protected:
    void AfterCreate() override;
};

class TArrow final : public TTrendGroup {
public:
    TArrow() : TTrendGroup(1u << KindIndex(TTrendKind::Arrow)) {}
    int TypeCode() const override { return 30; }
    std::string GetName() const override { return names::GroupArrow; }

protected:
    void AfterCreate() override;
};

class TArrowGB final : public TTrendGroup {
public:
    TArrowGB() : TTrendGroup(1u << KindIndex(TTrendKind::ArrowGB)) {}
    int TypeCode() const override { return 35; }
    std::string GetName() const override { return names::GroupArrowGB; }
};

// Three tram aspects and the hidden stop aspect, lit exactly while no aspect is open.
class TTram final : public TTrendGroup {
public:
    TTram();
    int TypeCode() const override { return 40; }
    std::string GetName() const override { return names::GroupTram; }
    void Normalize(TTrendSet& open) const override;
    TSignalState StateAt(const TTrend& d, int countdown, const TTrendSet& current,
                         const TTrendSet& next) const override;
    TTrend* StopTrend() const;
};

// A pedestrian call device; gets its outputs only by hand.
class TCall final : public TTrendGroup {
public:
    TCall() : TTrendGroup(1u << KindIndex(TTrendKind::Call)) {}
    int TypeCode() const override { return 50; }
    std::string GetName() const override { return names::GroupCall; }
};

} // namespace sfk
