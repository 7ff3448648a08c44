#include "scheme/SchemeObjectStore.h"

#include <algorithm>

namespace sfk {

TqxSchemeObject* TOwnedSchemeObjects::Adopt(std::unique_ptr<TqxSchemeObject> object) {
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

void TOwnedSchemeObjects::Release(TqxSchemeObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it != objects_.end())
        objects_.erase(it);
}

} // namespace sfk
