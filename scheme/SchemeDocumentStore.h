#pragma once
// The scheme window's store of panel objects: objects of a direction live in the project's
// scheme document; a new copy made on the panel waits here until the window gives it a
// direction.
#include <memory>
#include <vector>

#include "scheme/SchemeObjectStore.h"
#include "scheme/core/SchemeDocument.h"

namespace sfk {

class TSchemeDocumentStore : public TSchemeObjectStore {
public:
    explicit TSchemeDocumentStore(TSchemeDocument& doc) : doc_(doc) {}

    TqxSchemeObject* Adopt(std::unique_ptr<TqxSchemeObject> object) override;
    void Release(TqxSchemeObject* object) override;

    bool IsPending(const TqxSchemeObject* object) const;
    // Hands a waiting object over (to the document); null when it is not waiting.
    std::unique_ptr<TqxSchemeObject> TakePending(const TqxSchemeObject* object);
    void ClearPending() { pending_.clear(); }

private:
    TSchemeDocument& doc_;
    std::vector<std::unique_ptr<TqxSchemeObject>> pending_;
};

} // namespace sfk
