#pragma once
// Whole-file reading and writing. Saving goes through a temporary file in the target's folder
// that replaces the target only when it is complete, so a failed save leaves the old file whole.
#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>

#include "storage/ByteBuffer.h"

namespace sfk {

// Throws std::runtime_error naming the file and the system's reason.
void SaveFileReplacing(const std::string& path, std::span<const uint8_t> data);
TBytes ReadWholeFile(const std::string& path);

// For writers that fill the temporary file themselves: the file a save to path replaces (the
// one a symbolic link points to, not the link) and the permissions the new file gets (the old
// file's, or those a new file would get).
std::string SaveTarget(const std::string& path);
mode_t SaveMode(const std::string& target);

} // namespace sfk
