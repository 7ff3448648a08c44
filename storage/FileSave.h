#pragma once
// Whole-file reading and writing. Saving goes through a temporary file in the target's folder
// that replaces the target only when it is complete, so a failed save leaves the old file whole.
#include <cstdint>
#include <span>
#include <string>

#include "storage/ByteBuffer.h"

namespace sfk {

// Throws std::runtime_error naming the file and the system's reason.
void SaveFileReplacing(const std::string& path, std::span<const uint8_t> data);
TBytes ReadWholeFile(const std::string& path);

} // namespace sfk
