#pragma once
// Who owns the objects a scheme panel shows. The panel keeps them itself unless its owner
// (the scheme window, whose project document owns the objects) puts them elsewhere.
#include <memory>
#include <vector>

#include "scheme/core/qxSchemeObject.h"

namespace sfk {

class TSchemeObjectStore {
public:
    virtual ~TSchemeObjectStore() = default;
    // Takes a new object (added or copied on the panel) and returns it.
    virtual TqxSchemeObject* Adopt(std::unique_ptr<TqxSchemeObject> object) = 0;
    // Frees an object the panel no longer shows.
    virtual void Release(TqxSchemeObject* object) = 0;
};

// The panel's own store: it simply owns what it is given.
class TOwnedSchemeObjects : public TSchemeObjectStore {
public:
    TqxSchemeObject* Adopt(std::unique_ptr<TqxSchemeObject> object) override;
    void Release(TqxSchemeObject* object) override;

private:
    std::vector<std::unique_ptr<TqxSchemeObject>> objects_;
};

} // namespace sfk
