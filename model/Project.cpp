#include "model/Project.h"

namespace sfk {

TProject::TProject() = default;
TProject::~TProject() { Clear(); }

void TProject::Clear() {}

void TProject::NewProject(int defaultAllRedTime) {
    Clear();
    ProjectOptions = 0;
    ProjectName = names::DefaultProject;
    SystemID = 1;
    AllRedTime = static_cast<uint8_t>(defaultAllRedTime < 1 ? 1 : defaultAllRedTime > 255 ? 255 : defaultAllRedTime);
    ProjectModified = false;
}

} // namespace sfk
