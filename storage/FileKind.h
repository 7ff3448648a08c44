#pragma once
// Tells the kind of a file the configurator can open from its first bytes, so the right reader
// is chosen whatever the file's extension says.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace sfk {

class TProject;
class TCheeperDevice;
struct TLoadOptions;

enum class TFileKind { Unknown, ControllerProject, CheeperProject, CheeperImage };

// A file of 14 bytes or less is of unknown kind. Otherwise the controller-project signature at
// offsets 4..6, the audible-project signature "ZVU" at 0..2, then the audible-image signature
// "ZVUs" at 1..4 decide, in that order.
TFileKind DetectFileKind(std::span<const uint8_t> data);
// Reads at most the first bytes of the file; a file that cannot be read is of unknown kind.
TFileKind DetectFileKind(const std::string& fileName);

// The error text of an unknown kind, as the open command shows it.
std::string UnknownFileKindText();

// Where the reader of a file's kind puts what it reads. Only the one the kind needs is asked
// for, just before its reader runs, so the caller prepares it (resets, creates) only then.
struct TOpenTargets {
    std::function<TProject&()> Project;      // a controller project
    std::function<TCheeperDevice&()> Device; // an audible-device project or image
};

// Reads data, of the given kind, with that kind's reader. Returns the reader's error text,
// UnknownFileKindText() for an unknown kind, or an empty text.
std::string LoadFileOfKind(TFileKind kind, std::span<const uint8_t> data,
                           const TOpenTargets& targets, const TLoadOptions& options);

} // namespace sfk
