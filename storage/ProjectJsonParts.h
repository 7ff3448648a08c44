#pragma once
// The pieces the JSON export and import of a controller project share.
#include "model/Project.h"
#include "storage/JsonCursor.h"
#include "storage/ProjectJson.h"

namespace sfk::projjson {

// [group index, direction index within the group].
TJson TrendRef(const TProject& p, const TTrend& t);
// What the model computes: steps, states, cycle lengths, signal plans, controller images.
TJson Computed(const TProject& p, const TImageOptions& options);
// The stored part of the project.
TJson Stored(const TProject& p);
// Builds the project from a parsed document (stored part only).
void Build(const TJsonCursor& doc, TProject& p, std::vector<std::string>* notes);

} // namespace sfk::projjson
