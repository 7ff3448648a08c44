#include "scheme/SchemeDocumentStore.h"

#include <algorithm>

namespace sfk {

TqxSchemeObject* TSchemeDocumentStore::Adopt(std::unique_ptr<TqxSchemeObject> object) {
    pending_.push_back(std::move(object));
    return pending_.back().get();
}

void TSchemeDocumentStore::Release(TqxSchemeObject* object) {
    if (doc_.TakeObject(object))
        return;
    TakePending(object);
}

bool TSchemeDocumentStore::IsPending(const TqxSchemeObject* object) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [object](const auto& o) { return o.get() == object; });
}

std::unique_ptr<TqxSchemeObject> TSchemeDocumentStore::TakePending(const TqxSchemeObject* object) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [object](const auto& o) { return o.get() == object; });
    if (it == pending_.end())
        return nullptr;
    auto taken = std::move(*it);
    pending_.erase(it);
    return taken;
}

} // namespace sfk
