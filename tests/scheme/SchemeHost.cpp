#include "SchemeHost.h"

#include <gtest/gtest.h>

#include "storage/ProjExp.h"

namespace sfk::test {

TSchemeTestHost::TSchemeTestHost() {
    project_.NewProject();
    states_.push_back(FileBytes());
}

TBytes TSchemeTestHost::FileBytes() const {
    return BuildProjectFile(project_);
}

void TSchemeTestHost::Load(const TBytes& bytes) {
    const std::string error = LoadProjectFile(std::span<const uint8_t>(bytes), project_, {});
    ASSERT_EQ(error, "");
}

void TSchemeTestHost::ProjectEdited(const QObject*) {
    project_.ProjectModified = true;
    ++edits_;
    // As the main window's history: a state equal to the current one is no step.
    TBytes state = FileBytes();
    if (state != states_.back())
        states_.push_back(std::move(state));
}

void TSchemeTestHost::Undo() {
    ASSERT_GE(states_.size(), 2u);
    states_.pop_back();
    Load(states_.back());
}

} // namespace sfk::test
