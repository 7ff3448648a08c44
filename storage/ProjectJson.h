#pragma once
// The JSON text form of projects: every field the project files store, plus (under
// "computed", for reading only) what the model computes from them. Reading builds the project
// through the same model operations as opening the project file, so a file saved by the
// program, exported and imported again saves to the same bytes.
#include <string>
#include <string_view>
#include <vector>

#include "model/CheeperUnit.h"
#include "model/Project.h"
#include "storage/FlashExport.h"

namespace sfk {

enum class TJsonKind { Unknown, ControllerProject, CheeperProject };

// The settings the computed part depends on (the controller images).
struct TJsonExportOptions {
    TImageOptions Image;
    bool Computed = true;
};

std::string ExportProjectJson(const TProject& project, const TJsonExportOptions& options = {});
std::string ExportCheeperJson(const TCheeperDevice& device, const TJsonExportOptions& options = {});

// The kind the document's "format" member names; Unknown for anything else, including text
// that is not JSON.
TJsonKind JsonKindOf(std::string_view text);

// Fill project (device) from the text and return an empty text, or return the reason the text
// was refused, starting with the JSON path of the value at fault. On failure the project is
// left as a new project and the device as it was.
// notes, when given, receives what the import changed as opening a project file changes it
// (a cycle's phase time raised to the phase's minimum), each starting with the JSON path.
std::string ImportProjectJson(std::string_view text, TProject& project,
                              std::vector<std::string>* notes = nullptr);
std::string ImportCheeperJson(std::string_view text, TCheeperDevice& device);

} // namespace sfk
