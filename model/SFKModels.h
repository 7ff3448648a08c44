#pragma once
// Controller models: each wraps one model library and describes the outputs (lamp channels)
// and inputs (pedestrian call devices) a controller of that model has.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ModelLibrary.h"
#include "model/SafeLst.h"

namespace sfk {

// Monitoring capabilities of an output. Plain stands for "none of the others".
enum class TCtlOption : uint8_t { Plain = 0, RedControl = 1, GreenControl = 2, Option3 = 3 };
using TCtlOptions = uint8_t; // bit n = TCtlOption n

constexpr TCtlOptions CtlBit(TCtlOption o) {
    return TCtlOptions(1u << static_cast<int>(o));
}
constexpr bool HasCtlOption(TCtlOptions set, TCtlOption o) {
    return (set & CtlBit(o)) != 0;
}
// The library's raw value (1 red, 2 green, 4 third capability) as a set.
TCtlOptions CtlOptionsFromRaw(uint32_t raw);
// The code of an output's capabilities in the passport data script.
int OutputReportCode(TCtlOptions options);

class TSFKModel;

class TSFKModelOutput {
public:
    TSFKModelOutput(int index, std::string description, uint32_t mask, TCtlOptions options)
        : index_(index), description_(std::move(description)), mask_(mask), options_(options) {}
    int Index() const { return index_; }
    const std::string& OutputDescription() const { return description_; }
    uint32_t OutputMask() const { return mask_; }
    TCtlOptions CtlOptions() const { return options_; }
    bool Supports(TCtlOption o) const { return HasCtlOption(options_, o); }

private:
    int index_;
    std::string description_;
    uint32_t mask_;
    TCtlOptions options_;
};

class TSFKModelInput {
public:
    explicit TSFKModelInput(int index) : index_(index) {}
    int Index() const { return index_; }

private:
    int index_;
};

class TSFKModel {
public:
    // Reads the model's descriptors; raises ESFKModel "Invalid library implementation" when
    // the library reports a non-zero status for one of them.
    explicit TSFKModel(std::unique_ptr<TModelLibrary> library);
    // Loads the ".CML" file at path (see OpenModelLibrary).
    static std::unique_ptr<TSFKModel> Load(const std::string& path);

    const std::string& FileName() const { return fileName_; }
    const std::string& ModelDescription() const { return description_; }
    uint32_t ModelID() const { return id_; }
    int32_t ModelRevision() const { return revision_; }
    int OutputCount() const { return static_cast<int>(outputs_.size()); }
    int InputCount() const { return static_cast<int>(inputs_.size()); }
    const TSFKModelOutput* Output(int index) const;
    const TSFKModelInput* Input(int index) const;

private:
    std::unique_ptr<TModelLibrary> library_;
    std::string fileName_;
    std::string description_;
    uint32_t id_ = 0;
    int32_t revision_ = 0;
    std::vector<TSFKModelOutput> outputs_;
    std::vector<TSFKModelInput> inputs_;
};

// The models the program knows. Program-wide, filled once at start-up; not part of a project.
class TModelList {
public:
    int Count() const { return models_.Count(); }
    TSFKModel* Items(int index) const { return models_.Items(index); }
    int IndexOf(const TSFKModel* model) const { return models_.IndexOf(model); }
    // The first model with that identifier, or null.
    TSFKModel* ByID(uint32_t id) const;
    TSFKModel* Add(std::unique_ptr<TSFKModel> model) { return models_.Add(std::move(model)); }
    // Orders the models by description in upper case.
    void SortByDescription();
    void Clear() { models_.Clear(); }

    auto begin() const { return models_.begin(); }
    auto end() const { return models_.end(); }

private:
    TSafeObjList<TSFKModel> models_;
};

// Loads every "*.CML" file of folder (extension in any case), sorted by description in upper
// case, and appends them to models. The first library that fails raises ESFKModel and nothing
// is appended.
void LoadModelLibraries(const std::string& folder, TModelList& models);

} // namespace sfk
