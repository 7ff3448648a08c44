#include "scheme/core/SchemeDocument.h"

#include <algorithm>
#include <iterator>

namespace sfk {

namespace {
const char* const kUnknownObject = "Unknown Scheme Object";
}

void TSchemeDocument::SetDirectionCount(int count) {
    TChange change(listener_);
    directions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void TSchemeDocument::InsertDirections(int index, int count) {
    if (count <= 0)
        return;
    TChange change(listener_);
    index = std::clamp(index, 0, DirectionCount());
    std::vector<TObjectList> added(static_cast<size_t>(count));
    directions_.insert(directions_.begin() + index, std::make_move_iterator(added.begin()),
                       std::make_move_iterator(added.end()));
}

void TSchemeDocument::RemoveDirections(int index, int count) {
    if (index < 0 || index >= DirectionCount() || count <= 0)
        return;
    count = std::min(count, DirectionCount() - index);
    TChange change(listener_);
    directions_.erase(directions_.begin() + index, directions_.begin() + index + count);
}

int TSchemeDocument::ObjectCount() const {
    size_t n = 0;
    for (const auto& list : directions_)
        n += list.size();
    return static_cast<int>(n);
}

TqxSchemeObject* TSchemeDocument::AddObject(int direction,
                                            std::unique_ptr<TqxSchemeObject> object) {
    auto& list = directions_.at(Slot(direction));
    return InsertObject(direction, static_cast<int>(list.size()), std::move(object));
}

TqxSchemeObject* TSchemeDocument::InsertObject(int direction, int index,
                                               std::unique_ptr<TqxSchemeObject> object) {
    auto& list = directions_.at(Slot(direction));
    if (!object)
        return nullptr;
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    return list.insert(list.begin() + index, std::move(object))->get();
}

std::unique_ptr<TqxSchemeObject> TSchemeDocument::TakeObject(const TqxSchemeObject* object) {
    for (auto& list : directions_)
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == object) {
                auto taken = std::move(*it);
                list.erase(it);
                return taken;
            }
    return nullptr;
}

int TSchemeDocument::DirectionOf(const TqxSchemeObject* object) const {
    for (size_t d = 0; d < directions_.size(); ++d)
        for (const auto& o : directions_[d])
            if (o.get() == object)
                return static_cast<int>(d);
    return -1;
}

void TSchemeDocument::ClearObjects() {
    TChange change(listener_);
    for (auto& list : directions_)
        list.clear();
}

void TSchemeDocument::Clear() {
    TChange change(listener_);
    ClearObjects();
    Picture.clear();
}

// The stored direction count and indexes are not trusted: objects belong to the
// directions by position. Reading stops at the smaller of the two direction counts, so a
// block written for fewer directions is never read beyond its end.
void TSchemeDocument::Read(ByteReader& r) {
    TChange change(listener_);
    ClearObjects();
    const int stored = r.I32();
    const int count = std::min(std::max(stored, 0), DirectionCount());
    for (int d = 0; d < count; ++d) {
        r.I32(); // the direction's index as written
        const int32_t objects = r.I32();
        for (int32_t k = 0; k < objects; ++k) {
            auto object = CreateSchemeObject(r.U16());
            if (!object)
                throw ESchemeFormat(kUnknownObject);
            object->SetCanvas(Canvas);
            const size_t body = r.Pos();
            if (!object->LoadFromStream(r)) {
                r.Seek(body);
                object->SkipStoredBody(r);
                continue;
            }
            object->SetSelected(false);
            directions_[static_cast<size_t>(d)].push_back(std::move(object));
        }
    }
}

void TSchemeDocument::Write(ByteWriter& w) const {
    w.I32(DirectionCount());
    for (int d = 0; d < DirectionCount(); ++d) {
        const auto& list = directions_[static_cast<size_t>(d)];
        w.I32(d);
        w.I32(static_cast<int32_t>(list.size()));
        for (const auto& object : list)
            object->SaveToStream(w);
    }
}

} // namespace sfk
