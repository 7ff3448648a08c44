#pragma once
// Tells the kind of a file the configurator can open from its first bytes, so the right reader
// is chosen whatever the file's extension says.
#include <cstdint>
#include <span>
#include <string>

namespace sfk {

enum class TFileKind { Unknown, ControllerProject, CheeperProject, CheeperImage };

// A file of 14 bytes or less is of unknown kind. Otherwise the controller-project signature at
// offsets 4..6, the audible-project signature "ZVU" at 0..2, then the audible-image signature
// "ZVUs" at 1..4 decide, in that order.
TFileKind DetectFileKind(std::span<const uint8_t> data);
// Reads at most the first bytes of the file; a file that cannot be read is of unknown kind.
TFileKind DetectFileKind(const std::string& fileName);

// The error text of an unknown kind, as the open command shows it.
std::string UnknownFileKindText();

} // namespace sfk
