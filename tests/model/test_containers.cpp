#include <gtest/gtest.h>

#include "model/LinkedObjs.h"
#include "model/SafeLst.h"

using namespace sfk;

namespace {
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    virtual ~Counted() { --alive; }
};
} // namespace

TEST(SafeObjList, RefusesWrongClassAndKeepsListUnchanged) {
    TSafeObjList<Derived> list(false);
    Derived d;
    Other o;
    EXPECT_EQ(list.Add(static_cast<Base*>(&d)), 0);
    EXPECT_EQ(list.Add(static_cast<Base*>(&o)), -1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Add(static_cast<Base*>(nullptr)), -1); // no nil allowed
}

TEST(SafeObjList, IndexOfTakesAPointerTypedAsTheBaseClass) {
    TSafeObjList<Derived> list(false);
    Derived a, b;
    Other o;
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.IndexOf(static_cast<const Base*>(&b)), 1);
    EXPECT_EQ(list.IndexOf(static_cast<const Base*>(&o)), -1);
    EXPECT_EQ(list.IndexOf(static_cast<const Base*>(nullptr)), -1);
}

TEST(SafeObjList, DuplicatesRefusedAndRemovedWhenSwitchedOff) {
    Derived a, b;
    TSafeObjList<Derived> noDup(false, false);
    EXPECT_EQ(noDup.Add(&a), 0);
    EXPECT_EQ(noDup.Add(&a), -1);

    TSafeObjList<Derived> list(false, true, true);
    for (Derived* p :
         {&a, &b, &a, static_cast<Derived*>(nullptr), &a, static_cast<Derived*>(nullptr)})
        list.Add(p);
    list.SetAllowDuplicates(false);
    ASSERT_EQ(list.Count(), 4); // a, b, nil, nil: nils are exempt
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], nullptr);
}

TEST(SafeObjList, OwningListDestroysDeletedAndClearedElements) {
    {
        TSafeObjList<Counted> list(true);
        list.Add(std::make_unique<Counted>());
        list.Add(std::make_unique<Counted>());
        list.Add(std::make_unique<Counted>());
        EXPECT_EQ(Counted::alive, 3);
        list.Delete(1);
        EXPECT_EQ(Counted::alive, 2);
        auto taken = list.Extract(0);
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(IntegerList, UniqueSortedInsertAndPut) {
    TIntegerList l;
    l.SetSorted(true);
    for (int v : {5, 1, 3, 3})
        l.Add(v);
    EXPECT_EQ(std::vector<int32_t>(l.begin(), l.end()), (std::vector<int32_t>{1, 3, 3, 5}));
    l.SetAllowDuplicates(false);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Add(3), -1);
    EXPECT_FALSE(l.Put(0, 5));
    EXPECT_TRUE(l.Put(0, 2));
    EXPECT_EQ(l.IndexOf(2), 0);
    EXPECT_EQ(l.IndexOf(42), -1);
}

namespace {
class Target : public TLinkedObject {
public:
    Target() : TLinkedObject("t", false) {}
};
class Plan : public TLinkedObject {
public:
    Plan() : TLinkedObject("plan", true) {}
};
} // namespace

TEST(LinkedObjects, CountsFollowCreationRelinkAndDestruction) {
    Target a, b;
    {
        Plan p;
        p.AddItem(0, nullptr, &a);
        EXPECT_EQ(a.RefCount(), 1);
        p.Item(0)->SetLink(&b);
        EXPECT_EQ(a.RefCount(), 0);
        EXPECT_EQ(b.RefCount(), 1);
        p.Item(0)->SetLink(&b);
        EXPECT_EQ(b.RefCount(), 1);
    }
    EXPECT_EQ(b.RefCount(), 0);
    a.Release();
    EXPECT_EQ(a.RefCount(), 0); // never below zero
}

TEST(LinkedObjects, AddItemPositionsAndLastItemIsKept) {
    Plan p;
    uint32_t v = 1;
    p.AddItem(0, &v, nullptr);
    EXPECT_FALSE(p.DeleteItem(0)); // the last item stays
    EXPECT_EQ(p.ItemCount(), 1);
    v = 2;
    p.AddItem(99, &v, nullptr); // past the end appends
    v = 3;
    p.AddItem(1, &v, nullptr);
    v = 4;
    p.AddItem(0, &v, nullptr); // after index 0 of three: position 1
    std::vector<uint32_t> got;
    for (int i = 0; i < p.ItemCount(); ++i) {
        uint32_t x;
        p.Item(i)->GetData(&x);
        got.push_back(x);
    }
    EXPECT_EQ(got, (std::vector<uint32_t>{1, 4, 2, 3}));
    EXPECT_TRUE(p.DeleteItem(3));
    EXPECT_EQ(p.ItemCount(), 3);
}
