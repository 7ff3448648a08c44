#pragma once
// The example projects, read from their JSON sources.
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "model/Project.h"
#include "model/SFKModels.h"
#include "storage/ProjectJson.h"

namespace sfk::test {

// The examples' controller models (IDs 0..9): 32 outputs, each with red and green monitoring.
inline const TModelList& ExampleModels() {
    static TModelList models;
    for (uint32_t id = static_cast<uint32_t>(models.Count()); id < 10; ++id) {
        TModelTable t;
        t.Description = "Модель примеров";
        t.ID = id;
        t.InputCount = 2;
        for (uint32_t i = 0; i < 32; ++i)
            t.Outputs.push_back({std::to_string(i + 1), 1u << i, 3});
        models.Add(std::make_unique<TSFKModel>(MakeTableLibrary(std::move(t))));
    }
    return models;
}

inline void LoadExample(TProject& project, const std::string& name) {
    project.SetModelList(&ExampleModels());
    std::ifstream in(std::string(SFK_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(ImportProjectJson(text.str(), project), "");
}

} // namespace sfk::test
