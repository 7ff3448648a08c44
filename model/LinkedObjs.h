#pragma once
// Named objects that own items, each item holding a small data block and a counted link to
// another linked object. The counts stop a cycle or plan from being deleted while in use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/SafeLst.h"

namespace sfk {

class TLinkedObject;

class TLinkedObjItem {
public:
    // Copies dataSize bytes from data (zeros when data is null) and counts the link.
    TLinkedObjItem(size_t dataSize, const void* data, TLinkedObject* link);
    virtual ~TLinkedObjItem();
    TLinkedObjItem(const TLinkedObjItem&) = delete;
    TLinkedObjItem& operator=(const TLinkedObjItem&) = delete;

    size_t DataSize() const { return data_.size(); }
    void GetData(void* out) const;
    void SetData(const void* in);
    const uint8_t* Data() const { return data_.data(); }

    TLinkedObject* Link() const { return link_; }
    // Moves the count from the old link to the new one.
    void SetLink(TLinkedObject* link);

protected:
    uint16_t DataU16() const;
    void SetDataU16(uint16_t v);

private:
    std::vector<uint8_t> data_;
    TLinkedObject* link_ = nullptr;
};

class TLinkedObject {
public:
    // hasItems: whether the object owns a list of items (a cycle does not).
    TLinkedObject(std::string name, bool hasItems);
    virtual ~TLinkedObject();
    TLinkedObject(const TLinkedObject&) = delete;
    TLinkedObject& operator=(const TLinkedObject&) = delete;

    int RefCount() const { return refCount_; }
    void AddRef() { ++refCount_; }
    void Release() {
        if (refCount_ > 0)
            --refCount_;
    }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool HasItems() const { return items_ != nullptr; }
    int ItemCount() const { return items_ ? items_->Count() : 0; }
    TLinkedObjItem* Item(int index) const { return items_ ? items_->Items(index) : nullptr; }

    virtual bool CanAddItem(int /*index*/) const { return true; }
    // Inserts a new item right after position index (appends past the end); null when
    // CanAddItem refuses.
    virtual TLinkedObjItem* AddItem(int index, const void* data, TLinkedObject* link);
    // Deletes the item only while more than one is left.
    bool DeleteItem(int index);

protected:
    // Creates an item of this object's item class.
    virtual std::unique_ptr<TLinkedObjItem> NewItem(const void* data, TLinkedObject* link);
    TSafeObjList<TLinkedObjItem>& ItemList() { return *items_; }
    const TSafeObjList<TLinkedObjItem>& ItemList() const { return *items_; }

private:
    int refCount_ = 0;
    std::string name_;
    std::unique_ptr<TSafeObjList<TLinkedObjItem>> items_;
};

} // namespace sfk
