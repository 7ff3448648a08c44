#pragma once
// A project of either kind as the bytes of its file, for the undo history.
#include <cstdint>
#include <string>
#include <vector>

namespace sfk {

class TProject;
class TCheeperDevice;
struct TLoadOptions;

// The file's bytes; empty when the project cannot be written (a count beyond its field).
std::vector<uint8_t> ControllerSnapshot(const TProject& project);
std::vector<uint8_t> CheeperSnapshot(const TCheeperDevice& device);

// Puts a snapshot back; returns the reader's error text, empty for success.
std::string RestoreControllerSnapshot(const std::vector<uint8_t>& bytes, TProject& project,
                                      int defaultAllRedTime);
std::string RestoreCheeperSnapshot(const std::vector<uint8_t>& bytes, TCheeperDevice& device);

} // namespace sfk
