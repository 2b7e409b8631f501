#include <gtest/gtest.h>

#include <stdexcept>

#include "base/TByValueList.h"
#include "base/TOptionalByValue.h"
#include "base/TSetOnce.h"

namespace {

struct Counted {
    static int alive;
    explicit Counted(int v = 0) : value(v) { ++alive; }
    virtual ~Counted() { --alive; }
    int value;
};
int Counted::alive = 0;

struct DerivedCounted : Counted {
    static int derivedAlive;
    DerivedCounted() { ++derivedAlive; }
    ~DerivedCounted() override { --derivedAlive; }
};
int DerivedCounted::derivedAlive = 0;

class ListOwnership : public ::testing::Test {
protected:
    void SetUp() override { Counted::alive = DerivedCounted::derivedAlive = 0; }
};

TEST_F(ListOwnership, ByValueDeletesElementsThroughVirtualDestructor)
{
    {
        TByValueList<Counted> list;
        list.add(new Counted(1));
        list.add(new DerivedCounted);
        list.add(nullptr); // skipped
        list.add(new Counted(3));
        EXPECT_EQ(Counted::alive, 3);
    }
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(DerivedCounted::derivedAlive, 0);
}

TEST_F(ListOwnership, ByValueRemoveAllDeletesAndEmpties)
{
    TByValueList<Counted> list;
    list.add(new Counted);
    list.add(new Counted);
    list.removeAll();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(list.getCount(), 0);
}

TEST_F(ListOwnership, ByValueRemoveAtHandsTheElementBack)
{
    TByValueList<Counted> list;
    Counted* kept = new Counted(7);
    list.add(kept);
    list.add(new Counted);
    EXPECT_EQ(list.removeAt(0), 1);
    EXPECT_EQ(Counted::alive, 2);
    delete kept;
}

TEST_F(ListOwnership, ByReferenceDeletesNothing)
{
    Counted a, b, c;
    {
        TByReferenceList<Counted> list;
        list.add(&a);
        list.add(&b);
        list.add(&c);
        list.removeAll();
        list.add(&a);
    }
    EXPECT_EQ(Counted::alive, 3);
}

TEST(ByValueList, AddInsertRemoveKeepTheCount)
{
    ByValueList list;
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(list.add(&a), 1);
    EXPECT_EQ(list.add(&c), 2);
    EXPECT_EQ(list.insertAt(&b, 1), 3);
    EXPECT_EQ(list.insertAt(&c, 3), 4); // at count: appends
    EXPECT_EQ(list.getAt(0), &a);
    EXPECT_EQ(list.getAt(1), &b);
    EXPECT_EQ(list.getAt(2), &c);
    EXPECT_EQ(list.getSize(), 4);
    EXPECT_EQ(list.removeAt(0), 3);
    EXPECT_EQ(list.getAt(0), &b);
}

TEST(ByValueList, OutOfRangeIndicesThrow)
{
    ByValueList list;
    int a = 0;
    list.add(&a);
    int index = 0;
    EXPECT_THROW(list.getAt(1), std::invalid_argument);
    EXPECT_THROW(list.getAt(-1), std::invalid_argument);
    EXPECT_THROW(list.removeAt(1), std::invalid_argument);
    EXPECT_THROW(list.insertAt(&a, 2), std::invalid_argument);
    EXPECT_THROW(list.insertAt(&a, -1), std::invalid_argument);
    EXPECT_THROW(list.find(&a, index, -1), std::invalid_argument);
    EXPECT_EQ(list.getCount(), 1);
}

TEST(ByValueList, FindReturnsFirstIdenticalPointerFromStart)
{
    ByValueList list;
    int a = 1, b = 1;
    list.add(&a); // 0
    list.add(&b); // 1
    list.add(&a); // 2
    int index = -1;
    ASSERT_TRUE(list.find(&a, index, 0));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(list.find(&a, index, 1));
    EXPECT_EQ(index, 2);
    index = -1;
    EXPECT_FALSE(list.find(&a, index, 3));
    EXPECT_FALSE(list.find(&a, index, 10));
    int other = 1; // equal value, other object
    EXPECT_FALSE(list.find(&other, index, 0));
    EXPECT_EQ(index, -1);
}

class ThreeItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int& v : values)
            list.add(&v);
    }
    int values[3] = {10, 11, 12};
    TByReferenceList<int> list;
};

TEST_F(ThreeItems, ListIteratorStartPositions)
{
    TListIterator<int> before(list.getList(), -5);
    EXPECT_TRUE(before.hasNext());
    EXPECT_FALSE(before.hasPrevious());
    EXPECT_EQ(*before.next(), 10);

    TListIterator<int> beyond(list.getList(), 10);
    EXPECT_FALSE(beyond.hasNext());
    EXPECT_TRUE(beyond.hasPrevious());
    EXPECT_THROW(beyond.current(), std::invalid_argument);
    EXPECT_EQ(*beyond.previous(), 12);
}

TEST_F(ThreeItems, ListIteratorUsualWalkAndWrap)
{
    TListIterator<int>* it = list.createIterator(-1);
    int sum = 0;
    while (it->hasNext())
        sum += *it->next();
    EXPECT_EQ(sum, 33);
    EXPECT_THROW(it->next(), std::invalid_argument);
    delete it;

    TListIterator<int> wrap(list.getList(), 2);
    EXPECT_EQ(*wrap.nextWrap(), 10);
    EXPECT_EQ(*wrap.previousWrap(), 12);
    EXPECT_EQ(*wrap.previous(), 11);
}

TEST_F(ThreeItems, NewListIteratorPositionsAndWrap)
{
    TNewListIterator<int>* it = list.createNewIterator(10);
    EXPECT_EQ(*it->current(), 10); // start outside the list gives 0
    delete it;

    TNewListIterator<int> wrapped(list.getList(), 2);
    wrapped.next(true);
    EXPECT_EQ(*wrapped.current(), 10);
    wrapped.previous(true);
    EXPECT_EQ(*wrapped.current(), 12);

    TNewListIterator<int> plain(list.getList(), 2);
    plain.next();
    EXPECT_TRUE(plain.isDone());
    EXPECT_THROW(plain.current(), std::invalid_argument);
    plain.first();
    plain.previous();
    EXPECT_TRUE(plain.isDone());
    plain.last();
    EXPECT_EQ(*plain.current(), 12);
}

TEST_F(ThreeItems, IteratorsFollowAChangingList)
{
    TNewListIterator<int> it(list.getList(), 0);
    int seen = 0;
    for (; !it.isDone(); it.next()) {
        if (*it.current() == 10)
            list.removeAt(2);
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

TEST(TOptionalByValue, OwnsReplacesAndReleases)
{
    Counted::alive = 0;
    {
        TOptionalByValue<Counted> holder;
        EXPECT_TRUE(holder.isEmpty());
        holder.set(new Counted(1));
        holder.set(new DerivedCounted);
        EXPECT_EQ(Counted::alive, 1);
        Counted* released = holder.release();
        EXPECT_TRUE(holder.isEmpty());
        EXPECT_EQ(Counted::alive, 1);
        holder.set(released);
        holder.set(released); // storing the held object again keeps it
        EXPECT_EQ(holder->value, 0);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(TSetOnce, FirstRealChangeWins)
{
    TSetOnce<unsigned char> once(0);
    EXPECT_FALSE(once.set(0));
    EXPECT_TRUE(once.set(5));
    EXPECT_FALSE(once.set(7));
    EXPECT_EQ(once.get(), 5);
    once.reset();
    EXPECT_EQ(once.get(), 0);
    EXPECT_TRUE(once.set(7));

    TSetOnce<bool> mark(true);
    EXPECT_FALSE(mark.set(true));
    EXPECT_TRUE(mark.set(false));
    EXPECT_FALSE(mark.get());
}

} // namespace
