#pragma once
// Typed object lists (owning or not) and integer lists that can be kept unique and sorted.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace sfk {

// A list of objects of class T (or a class derived from T). An owning list destroys its
// elements when they are deleted or when the list goes; a non-owning list only refers to them.
template <class T> class TSafeObjList {
public:
    explicit TSafeObjList(bool ownsObjects = true, bool allowDuplicates = true,
                          bool allowNil = false)
        : owns_(ownsObjects), allowDuplicates_(allowDuplicates), allowNil_(allowNil) {}
    TSafeObjList(const TSafeObjList&) = delete;
    TSafeObjList& operator=(const TSafeObjList&) = delete;
    ~TSafeObjList() { Clear(); }

    bool OwnsObjects() const { return owns_; }
    bool AllowDuplicates() const { return allowDuplicates_; }
    bool AllowNil() const { return allowNil_; }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    // Appends obj; returns its index, or -1 when the list refuses it (wrong class, null,
    // or a duplicate). A refused object stays with the caller; an accepted one belongs to an
    // owning list.
    template <class U> int Add(U* obj) {
        T* item = Accept(obj);
        if (!item && (obj || !allowNil_))
            return -1;
        items_.push_back(item);
        return Count() - 1;
    }
    // Takes ownership; returns the stored object or nullptr (the object is then destroyed).
    template <class U> T* Add(std::unique_ptr<U> obj) {
        if (Add(obj.get()) < 0)
            return nullptr;
        obj.release();
        return Last();
    }
    // Inserts at index (clamped to 0..Count); returns false when refused.
    template <class U> bool Insert(int index, U* obj) {
        T* item = Accept(obj);
        if (!item && (obj || !allowNil_))
            return false;
        index = std::clamp(index, 0, Count());
        items_.insert(items_.begin() + index, item);
        return true;
    }
    template <class U> T* Insert(int index, std::unique_ptr<U> obj) {
        T* item = Accept(obj.get());
        if (!item)
            return nullptr;
        index = std::clamp(index, 0, Count());
        items_.insert(items_.begin() + index, item);
        obj.release();
        return item;
    }

    T* Items(int index) const {
        return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
    }
    T* operator[](int index) const { return Items(index); }
    T* First() const { return Items(0); }
    T* Last() const { return Items(Count() - 1); }
    int IndexOf(const T* obj) const {
        auto it = std::find(items_.begin(), items_.end(), obj);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    // obj may be typed as a base class of T: only the address is compared.
    template <class U>
    requires(std::is_base_of_v<U, T> && !std::is_same_v<U, T>) int IndexOf(const U* obj) const {
        auto it = std::find(items_.begin(), items_.end(), obj);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    bool Contains(const T* obj) const { return IndexOf(obj) >= 0; }

    // Deletes the element at index (destroying it when owning).
    void Delete(int index) {
        if (index < 0 || index >= Count())
            return;
        T* item = items_[static_cast<size_t>(index)];
        items_.erase(items_.begin() + index);
        Dispose(item);
    }
    // Removes the first occurrence of obj; returns its former index or -1.
    int Remove(const T* obj) {
        int i = IndexOf(obj);
        if (i >= 0)
            Delete(i);
        return i;
    }
    // Takes the element out without destroying it.
    std::unique_ptr<T> Extract(int index) {
        if (index < 0 || index >= Count())
            return nullptr;
        T* item = items_[static_cast<size_t>(index)];
        items_.erase(items_.begin() + index);
        return std::unique_ptr<T>(item);
    }
    void Move(int from, int to) {
        if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
            return;
        T* item = items_[static_cast<size_t>(from)];
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, item);
    }
    void Exchange(int a, int b) {
        if (a >= 0 && b >= 0 && a < Count() && b < Count())
            std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
    }
    // Deletes from the end, so elements that refer to earlier ones go first.
    void Clear() {
        while (!items_.empty()) {
            T* item = items_.back();
            items_.pop_back();
            Dispose(item);
        }
    }

    // Switching duplicates off deletes every later copy of each element.
    void SetAllowDuplicates(bool on) {
        if (allowDuplicates_ == on)
            return;
        allowDuplicates_ = on;
        if (on)
            return;
        for (int i = 0; i < Count(); ++i)
            for (int j = Count() - 1; j > i; --j)
                if (items_[static_cast<size_t>(j)] &&
                    items_[static_cast<size_t>(j)] == items_[static_cast<size_t>(i)])
                    Delete(j);
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T*>& Raw() const { return items_; }

private:
    // Class test, then duplicate test; a null result with a non-null obj means refused.
    template <class U> T* Accept(U* obj) const {
        if (!obj)
            return nullptr;
        T* item = nullptr;
        if constexpr (std::is_polymorphic_v<U>)
            item = dynamic_cast<T*>(obj);
        else if constexpr (std::is_convertible_v<U*, T*>)
            item = obj;
        if (item && !allowDuplicates_ && IndexOf(item) >= 0)
            return nullptr;
        return item;
    }
    void Dispose(T* item) {
        if (owns_)
            delete item;
    }

    std::vector<T*> items_;
    bool owns_;
    bool allowDuplicates_;
    bool allowNil_;
};

// A list of 32-bit integers, optionally unique and kept sorted.
class TIntegerList {
public:
    using Compare = std::function<int(int32_t, int32_t)>;
    struct LessBy {
        const Compare* c;
        bool operator()(int32_t a, int32_t b) const { return (*c)(a, b) < 0; }
    };
    static int DefaultCompare(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

    TIntegerList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    int32_t Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    int32_t operator[](int index) const { return Items(index); }
    bool AllowDuplicates() const { return allowDuplicates_; }
    bool Sorted() const { return sorted_; }

    // Returns the index of the new value, or -1 when refused as a duplicate.
    int Add(int32_t value) {
        if (!allowDuplicates_ && IndexOf(value) >= 0)
            return -1;
        if (!sorted_) {
            items_.push_back(value);
            return Count() - 1;
        }
        auto it = std::upper_bound(items_.begin(), items_.end(), value, LessBy{&compare_});
        int index = static_cast<int>(it - items_.begin());
        items_.insert(it, value);
        return index;
    }
    // Refused (false) when duplicates are not allowed and an equal value is in the list.
    bool Put(int index, int32_t value) {
        if (index < 0 || index >= Count())
            return false;
        if (!allowDuplicates_ && IndexOf(value) >= 0)
            return false;
        items_[static_cast<size_t>(index)] = value;
        return true;
    }
    void Delete(int index) {
        if (index >= 0 && index < Count())
            items_.erase(items_.begin() + index);
    }
    int IndexOf(int32_t value) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (compare_(items_[i], value) == 0)
                return static_cast<int>(i);
        return -1;
    }
    void Sort() { std::stable_sort(items_.begin(), items_.end(), LessBy{&compare_}); }
    void Clear() { items_.clear(); }

    void SetCompare(Compare c) {
        compare_ = std::move(c);
        if (sorted_)
            Sort();
    }
    void SetAllowDuplicates(bool on) {
        if (allowDuplicates_ == on)
            return;
        allowDuplicates_ = on;
        if (on)
            return;
        for (int i = 0; i < Count(); ++i)
            for (int j = Count() - 1; j > i; --j)
                if (compare_(items_[static_cast<size_t>(j)], items_[static_cast<size_t>(i)]) == 0)
                    Delete(j);
    }
    void SetSorted(bool on) {
        if (on && !sorted_)
            Sort();
        sorted_ = on;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<int32_t> items_;
    Compare compare_ = DefaultCompare;
    bool allowDuplicates_ = true;
    bool sorted_ = false;
};

using TNumericList = TIntegerList;

} // namespace sfk
