#pragma once
// Small built-in controller models for tests.
#include <memory>
#include <string>
#include <vector>

#include "model/SFKModels.h"

namespace sfk::test {

// Raw monitoring values of the model library interface.
constexpr uint32_t P = 0, R = 1, G = 2, RG = 3;

// A model whose outputs carry the given monitoring; output i is named "i+1", mask bit i.
inline std::unique_ptr<TSFKModel> MakeModel(const std::vector<uint32_t>& ctl, uint32_t id = 100,
                                            int inputs = 2,
                                            std::string description = "Тестовая модель") {
    TModelTable t;
    t.Description = std::move(description);
    t.ID = id;
    t.Revision = 7;
    t.InputCount = inputs;
    for (size_t i = 0; i < ctl.size(); ++i)
        t.Outputs.push_back({std::to_string(i + 1), 1u << i, ctl[i]});
    return std::make_unique<TSFKModel>(MakeTableLibrary(std::move(t)));
}

// A model of n outputs in heads of red (red control), yellow, green (green control).
inline std::unique_ptr<TSFKModel> MakeHeadsModel(int n, uint32_t id = 101) {
    std::vector<uint32_t> ctl;
    for (int i = 0; i < n; ++i)
        ctl.push_back(i % 3 == 0 ? R : i % 3 == 1 ? P : G);
    return MakeModel(ctl, id);
}

} // namespace sfk::test
