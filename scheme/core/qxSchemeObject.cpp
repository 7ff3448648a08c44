#include "scheme/core/qxSchemeObject.h"

#include "scheme/core/qxArrow.h"
#include "scheme/core/qxTrendLabel.h"

namespace sfk {

void TqxSchemeObject::BeginEdit() {
    Editing = true;
    if (OnEditBegin)
        OnEditBegin(*this);
}

void TqxSchemeObject::EditStep() {
    if (Editing && OnEditStep)
        OnEditStep(*this);
}

void TqxSchemeObject::StepOrBeginEdit() {
    if (Editing)
        EditStep();
    else
        BeginEdit();
}

void TqxSchemeObject::DrawRubber() {
    if (OnRubber)
        OnRubber(*this);
}

void TqxSchemeObject::EditDone() {
    if (OnEditDone)
        OnEditDone(*this);
}

std::unique_ptr<TqxSchemeObject> CreateSchemeObject(uint16_t kindCode) {
    switch (kindCode) {
    case KindArrow:
        return std::make_unique<TqxArrow>();
    case KindTrendLabel:
        return std::make_unique<TqxTrendLabel>();
    default:
        return nullptr;
    }
}

} // namespace sfk
