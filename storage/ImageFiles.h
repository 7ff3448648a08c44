#pragma once
// Controller image files (".s0" and up): pages of 1024 bytes that a separate tool writes into
// the controller's memory.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "model/Project.h"
#include "storage/ByteBuffer.h"

namespace sfk {

constexpr int ImageFilePageSize = 1024;
// The most a controller's memory takes from a file.
constexpr int ImageFileCapacity = 2008;
inline constexpr const char* ImageFileFilter = "Прошивки флэш СФК-3 (*.s0)|*.s0";
inline constexpr const char* ImageFileExtension = ".s0";

// An image the device cannot hold. The message is "Размер данных превышает вместимость
// устройства!".
class EImageCapacity : public std::runtime_error {
public:
    EImageCapacity();
};

// "%s_%d.%s.s%d": project name, controller number from 1, model description, controller
// number from 0. A "/" in the names becomes "_", so the name stays one file name.
std::string ProposedImageFileName(const std::string& projectName, int controllerIndex,
                                  const std::string& modelDescription);
std::string ProposedImageFileName(const TProject& project, int controllerIndex);

bool ImageFitsFile(size_t imageSize);

// The file's bytes: one 1024-byte page for an image of up to 1024 bytes, two pages for a
// larger one that fits, the image from offset 0 and zeros after it. An image above 2008
// bytes gives one page of zeros.
TBytes MakeImageFile(std::span<const uint8_t> image);

// Writes MakeImageFile's bytes to path, replacing the file only once the new one is complete
// (std::runtime_error naming the file when that fails). For an image above 2008 bytes the
// zero page is still written and EImageCapacity thrown after it.
void WriteImageFile(const std::string& path, std::span<const uint8_t> image);

} // namespace sfk
