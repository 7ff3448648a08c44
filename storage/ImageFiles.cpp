#include "storage/ImageFiles.h"

#include <algorithm>

#include "storage/FileErrors.h"
#include "storage/FileSave.h"

namespace sfk {

namespace {

std::string OneFileName(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

} // namespace

EImageCapacity::EImageCapacity() : std::runtime_error(DeviceOverflowText) {}

std::string ProposedImageFileName(const std::string& projectName, int controllerIndex,
                                  const std::string& modelDescription) {
    return OneFileName(projectName + "_" + std::to_string(controllerIndex + 1) + "." +
                       modelDescription + ".s" + std::to_string(controllerIndex));
}

std::string ProposedImageFileName(const TProject& project, int controllerIndex) {
    const TController* c = project.ControllerList.ByIndex(controllerIndex);
    return ProposedImageFileName(project.ProjectName, controllerIndex,
                                 c ? c->Model().ModelDescription() : std::string());
}

bool ImageFitsFile(size_t imageSize) {
    return imageSize <= static_cast<size_t>(ImageFileCapacity);
}

TBytes MakeImageFile(std::span<const uint8_t> image) {
    if (!ImageFitsFile(image.size()))
        throw EImageCapacity();
    const size_t pages = image.size() <= static_cast<size_t>(ImageFilePageSize) ? 1 : 2;
    TBytes file(pages * ImageFilePageSize, 0);
    std::copy(image.begin(), image.end(), file.begin());
    return file;
}

void WriteImageFile(const std::string& path, std::span<const uint8_t> image) {
    SaveFileReplacing(path, MakeImageFile(image));
}

} // namespace sfk
