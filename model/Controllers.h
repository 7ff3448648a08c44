#pragma once
// Traffic-light controllers of a project: each is an instance of a controller model with one
// output per lamp channel and one input per pedestrian call device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/SFKModels.h"
#include "model/SafeLst.h"

namespace sfk {

class TController;
class TControllerList;
class TTrendGroup;
class TTrendGroupList;

class TControllerOutput {
public:
    TControllerOutput(TController& controller, const TSFKModelOutput& modelOutput)
        : controller_(&controller), modelOutput_(&modelOutput) {}
    // Releases the output from every direction group that holds it.
    ~TControllerOutput();
    TControllerOutput(const TControllerOutput&) = delete;
    TControllerOutput& operator=(const TControllerOutput&) = delete;

    TController* Controller() const { return controller_; }
    const TSFKModelOutput& ModelOutput() const { return *modelOutput_; }
    int Index() const { return modelOutput_->Index(); }
    uint32_t Mask() const { return modelOutput_->OutputMask(); }
    TCtlOptions CtlOptions() const { return modelOutput_->CtlOptions(); }
    bool Supports(TCtlOption o) const { return modelOutput_->Supports(o); }
    int ReportCode() const { return OutputReportCode(CtlOptions()); }

    // The direction group whose lamp this output drives, or null when free.
    TTrendGroup* UsedBy() const { return usedBy_; }
    void SetUsedBy(TTrendGroup* group) { usedBy_ = group; }

    // The model output's description; "%d-%s" with the controller number when the project
    // holds more than one controller.
    std::string Caption() const;

private:
    TController* controller_;
    const TSFKModelOutput* modelOutput_;
    TTrendGroup* usedBy_ = nullptr;
};

class TControllerInput {
public:
    TControllerInput(TController& controller, const TSFKModelInput& modelInput)
        : controller_(&controller), modelInput_(&modelInput) {}
    TController* Controller() const { return controller_; }
    const TSFKModelInput& ModelInput() const { return *modelInput_; }

private:
    TController* controller_;
    const TSFKModelInput* modelInput_;
};

// Lamp types (bit 0 of ControllerFlags).
constexpr int LampTypeIncandescent = 0;
constexpr int LampTypeLED = 1;

class TController {
public:
    // A controller for a new project: LED lamps.
    explicit TController(const TSFKModel& model);
    // A controller as stored in a project file.
    TController(const TSFKModel& model, uint8_t flags);
    ~TController();
    TController(const TController&) = delete;
    TController& operator=(const TController&) = delete;

    const TSFKModel& Model() const { return *model_; }
    uint8_t ControllerFlags() const { return flags_; }
    int LampType() const { return flags_ & 1; }
    // Replaces bit 0 only.
    void SetLampType(int type);

    int OutputCount() const { return outputs_.Count(); }
    TControllerOutput* OutputByIndex(int index) const { return outputs_.Items(index); }
    int InputCount() const { return inputs_.Count(); }
    TControllerInput* InputByIndex(int index) const { return inputs_.Items(index); }

    // True unless every output is free or drives a call (ТВП) group.
    bool UsedByDirections() const;

    TControllerList* Owner() const { return owner_; }
    int Index() const; // position in its list, -1 when in none

private:
    friend class TControllerList;
    void CreateChannels();

    const TSFKModel* model_;
    uint8_t flags_;
    TSafeObjList<TControllerOutput> outputs_;
    TSafeObjList<TControllerInput> inputs_;
    TControllerList* owner_ = nullptr;
};

class TModelList;

// The project's controllers. Destroying a controller releases its outputs from every group.
class TControllerList {
public:
    TControllerList() = default;
    ~TControllerList() { Clear(); }
    TControllerList(const TControllerList&) = delete;
    TControllerList& operator=(const TControllerList&) = delete;

    // Where the groups that may hold this list's outputs live, and where models are found.
    void SetTrendGroups(TTrendGroupList* groups) { groups_ = groups; }
    TTrendGroupList* TrendGroups() const { return groups_; }
    void SetModelList(const TModelList* models) { models_ = models; }
    const TModelList* ModelList() const { return models_; }

    int Count() const { return list_.Count(); }
    bool Empty() const { return list_.Empty(); }
    TController* ByIndex(int index) const { return list_.Items(index); }
    int IndexOf(const TController* c) const { return list_.IndexOf(c); }

    // Appends a new controller of the model (LED lamps).
    TController* Add(const TSFKModel& model);
    // Appends a controller of the model with that identifier; raises EModelError
    // "Модель контроллера (ID=%d) не найдена. ..." when no model has it.
    TController* AddByID(uint32_t modelID, uint8_t flags);
    void Delete(int index);
    void Clear();

    // Clears every lamp slot that holds the output in every group.
    void ReleaseOutput(TControllerOutput& output);
    // Some output of some controller drives no group.
    bool HasFreeOutput() const;
    // Call (ТВП) modes the controllers support: 1 without controllers, else the smaller of 2
    // and the fewest call inputs of any controller's model.
    int CallModesAvailable() const;

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    TController* Append(std::unique_ptr<TController> c);

    TSafeObjList<TController> list_;
    TTrendGroupList* groups_ = nullptr;
    const TModelList* models_ = nullptr;
};

} // namespace sfk
