#include "model/LinkedObjs.h"

#include <cstring>

namespace sfk {

TLinkedObjItem::TLinkedObjItem(size_t dataSize, const void* data, TLinkedObject* link)
    : data_(dataSize, 0) {
    if (data && dataSize)
        std::memcpy(data_.data(), data, dataSize);
    if (link) {
        link_ = link;
        link_->AddRef();
    }
}

TLinkedObjItem::~TLinkedObjItem() {
    if (link_)
        link_->Release();
}

void TLinkedObjItem::GetData(void* out) const {
    if (!data_.empty())
        std::memcpy(out, data_.data(), data_.size());
}

void TLinkedObjItem::SetData(const void* in) {
    if (!data_.empty())
        std::memcpy(data_.data(), in, data_.size());
}

void TLinkedObjItem::SetLink(TLinkedObject* link) {
    if (link == link_)
        return;
    if (link_)
        link_->Release();
    if (link)
        link->AddRef();
    link_ = link;
}

uint16_t TLinkedObjItem::DataU16() const {
    return data_.size() >= 2 ? static_cast<uint16_t>(data_[0] | (data_[1] << 8)) : 0;
}

void TLinkedObjItem::SetDataU16(uint16_t v) {
    if (data_.size() >= 2) {
        data_[0] = static_cast<uint8_t>(v & 0xFF);
        data_[1] = static_cast<uint8_t>(v >> 8);
    }
}

TLinkedObject::TLinkedObject(std::string name, bool hasItems) : name_(std::move(name)) {
    if (hasItems)
        items_ = std::make_unique<TSafeObjList<TLinkedObjItem>>(true);
}

TLinkedObject::~TLinkedObject() = default;

std::unique_ptr<TLinkedObjItem> TLinkedObject::NewItem(const void* data, TLinkedObject* link) {
    return std::make_unique<TLinkedObjItem>(4, data, link);
}

TLinkedObjItem* TLinkedObject::AddItem(int index, const void* data, TLinkedObject* link) {
    if (!items_ || !CanAddItem(index))
        return nullptr;
    int at = index + 1;
    if (at > items_->Count())
        at = items_->Count();
    if (at < 0)
        at = 0;
    return items_->Insert(at, NewItem(data, link));
}

bool TLinkedObject::DeleteItem(int index) {
    if (!items_ || items_->Count() <= 1 || index < 0 || index >= items_->Count())
        return false;
    items_->Delete(index);
    return true;
}

} // namespace sfk
