#include "pages/phases/PhasePictures.h"

namespace sfk {

TPhasePicture PhasePictureOf(int value, TStepMode mode) {
    switch (value) {
    case 1:
    case StepCodeOpenBoth: // also the advance green state
        return TPhasePicture::Green;
    case 2:
        return TPhasePicture::GreenBlink;
    case 3:
        return TPhasePicture::Yellow;
    case 4:
    case 6:
        return TPhasePicture::Red;
    case 7:
        return TPhasePicture::RedYellow;
    case StepCodeCloses:
        return mode == TStepMode::Collapsed ? TPhasePicture::Closing : TPhasePicture::None;
    case StepCodeOpens:
        return mode == TStepMode::Collapsed ? TPhasePicture::Opening : TPhasePicture::None;
    default:
        return TPhasePicture::None;
    }
}

QString StateWords(int value, TStepMode mode) {
    if (mode == TStepMode::Collapsed) {
        if (value == StepCodeOpens)
            return "открывается";
        if (value == StepCodeCloses)
            return "закрывается";
    }
    switch (TSignalState(value)) {
    case TSignalState::Green:
    case TSignalState::ExtraGreen:
        return "зелёный";
    case TSignalState::GreenBlink:
        return "зелёный мигающий";
    case TSignalState::Yellow:
        return "жёлтый";
    case TSignalState::AdvanceRed:
        return "красный (опережение)";
    case TSignalState::Red:
    case TSignalState::ExtraRed:
    case TSignalState::AllRed:
        return "красный";
    case TSignalState::RedYellow:
        return "красный с жёлтым";
    case TSignalState::AdvanceGreen:
        return mode == TStepMode::Collapsed ? "зелёный" : "зелёный (опережение)";
    case TSignalState::YellowFlash:
        return "жёлтый мигающий";
    case TSignalState::Off:
        return "выключен";
    }
    return QString();
}

} // namespace sfk
