#include "model/Controllers.h"

#include <algorithm>

#include "model/ModelError.h"
#include "model/TrendGroupList.h"
#include "model/TrendGroups.h"

namespace sfk {

TControllerOutput::~TControllerOutput() {
    if (TControllerList* owner = controller_->Owner())
        owner->ReleaseOutput(*this);
    else if (usedBy_)
        usedBy_->ReleaseOutput(*this);
}

std::string TControllerOutput::Caption() const {
    const std::string& text = modelOutput_->OutputDescription();
    TControllerList* owner = controller_->Owner();
    if (!owner || owner->Count() == 1)
        return text;
    return std::to_string(controller_->Index() + 1) + "-" + text;
}

TController::TController(const TSFKModel& model) : TController(model, LampTypeLED) {}

TController::TController(const TSFKModel& model, uint8_t flags) : model_(&model), flags_(flags) {
    CreateChannels();
}

TController::~TController() {
    // Outputs go first and release themselves from the groups while the owner is known.
    outputs_.Clear();
    inputs_.Clear();
}

void TController::CreateChannels() {
    for (int i = 0; i < model_->OutputCount(); ++i)
        outputs_.Add(std::make_unique<TControllerOutput>(*this, *model_->Output(i)));
    for (int i = 0; i < model_->InputCount(); ++i)
        inputs_.Add(std::make_unique<TControllerInput>(*this, *model_->Input(i)));
}

void TController::SetLampType(int type) {
    flags_ = static_cast<uint8_t>((flags_ & ~1u) | (type & 1));
}

bool TController::UsedByDirections() const {
    return std::any_of(outputs_.begin(), outputs_.end(), [](const TControllerOutput* o) {
        return o->UsedBy() && !o->UsedBy()->IsCallGroup();
    });
}

int TController::Index() const {
    return owner_ ? owner_->IndexOf(this) : -1;
}

TController* TControllerList::Append(std::unique_ptr<TController> c) {
    c->owner_ = this;
    return list_.Add(std::move(c));
}

TController* TControllerList::Add(const TSFKModel& model) {
    return Append(std::make_unique<TController>(model));
}

TController* TControllerList::AddByID(uint32_t modelID, uint8_t flags) {
    const TSFKModel* model = models_ ? models_->ByID(modelID) : nullptr;
    if (!model)
        throw EModelError(FormatText("Модель контроллера (ID=%u) не найдена. Необходима "
                                     "соответствующая библиотека .CML.",
                                     modelID));
    return Append(std::make_unique<TController>(*model, flags));
}

void TControllerList::Delete(int index) {
    std::unique_ptr<TController> c = list_.Extract(index);
    if (!c)
        return;
    // Release while the controller still counts as this list's, so that every group that
    // holds one of its outputs is found.
    for (int i = 0; i < c->OutputCount(); ++i)
        ReleaseOutput(*c->OutputByIndex(i));
    c->owner_ = nullptr;
}

void TControllerList::Clear() {
    while (!list_.Empty())
        Delete(list_.Count() - 1);
}

void TControllerList::ReleaseOutput(TControllerOutput& output) {
    if (groups_)
        groups_->ReleaseOutput(output);
    else if (output.UsedBy())
        output.UsedBy()->ReleaseOutput(output);
    output.SetUsedBy(nullptr);
}

bool TControllerList::HasFreeOutput() const {
    for (const TController* c : list_)
        for (int i = 0; i < c->OutputCount(); ++i)
            if (!c->OutputByIndex(i)->UsedBy())
                return true;
    return false;
}

int TControllerList::CallModesAvailable() const {
    if (list_.Empty())
        return 1;
    int modes = 2;
    for (const TController* c : list_)
        modes = std::min(modes, c->Model().InputCount());
    return modes;
}

} // namespace sfk
