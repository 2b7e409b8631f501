#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/StringKey.h"
#include "base/TByValueMap.h"

namespace {

struct Tracked {
    static int alive;
    explicit Tracked(int v = 0) : value(v) { ++alive; }
    virtual ~Tracked() { --alive; }
    int value;
};
int Tracked::alive = 0;

// The values of a full walk, in iteration order.
template <class K, class V, int owns>
std::vector<int> walkValues(const TByValueMap<K, V, owns>& map)
{
    std::vector<int> out;
    TMapIterator<K, V>* it = map.createIterator();
    while (it->hasMore())
        out.push_back(it->next()->value);
    delete it;
    return out;
}

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
};

TEST_F(MapTest, WalksBucketsAscendingAndNewestFirstWithinABucket)
{
    // KeyUINT32 hashes to its value: 5, 1014 and 2023 share bucket 5.
    TByValueMap<KeyUINT32, Tracked> map(kMapBucketCount);
    const std::uint32_t keys[] = {1008, 5, 3, 1014, 2023, 0};
    for (std::uint32_t k : keys)
        map.setAt(KeyUINT32(k), new Tracked(static_cast<int>(k)));
    EXPECT_EQ(walkValues(map), (std::vector<int>{0, 3, 2023, 1014, 5, 1008}));
}

TEST_F(MapTest, StringKeysWalkInHashBucketOrder)
{
    TByValueMap<StringKey, Tracked> map(kMapBucketCount);
    map.setAt(StringKey(""), new Tracked(959));
    map.setAt(StringKey("abc"), new Tracked(568));
    map.setAt(StringKey("CommonCat"), new Tracked(76));
    EXPECT_EQ(walkValues(map), (std::vector<int>{76, 568, 959}));

    Tracked* found = nullptr;
    ASSERT_TRUE(map.lookup(StringKey("COMMONCAT"), found));
    EXPECT_EQ(found->value, 76);
    EXPECT_FALSE(map.lookup(StringKey("CommonCa"), found));

    TMapIterator<StringKey, Tracked> it(map.getMap());
    EXPECT_EQ(it.currentKey().getString(), "CommonCat");
}

TEST_F(MapTest, PlainIntegerKeysUseTheIntegerHash)
{
    // Buckets: 1 -> 663, 2 -> 317, 3 -> 980.
    TByValueMap<int, Tracked> map;
    for (int k = 1; k <= 3; ++k)
        map.setAt(k, new Tracked(k));
    EXPECT_EQ(walkValues(map), (std::vector<int>{2, 1, 3}));
}

TEST_F(MapTest, SetAtOfPresentKeyReplacesPointerWithoutDeleting)
{
    Tracked* old = new Tracked(1);
    {
        TByValueMap<StringKey, Tracked, 1> map;
        map.setAt(StringKey("key"), old);
        map.setAt(StringKey("KEY"), new Tracked(2));
        EXPECT_EQ(map.getCount(), 1);
        EXPECT_EQ(Tracked::alive, 2);
        Tracked* value = nullptr;
        ASSERT_TRUE(map.lookup(StringKey("key"), value));
        EXPECT_EQ(value->value, 2);
    }
    EXPECT_EQ(Tracked::alive, 1);
    delete old;
}

TEST_F(MapTest, OwningMapDeletesValuesNonOwningDoesNot)
{
    Tracked a(1), b(2);
    {
        TByValueMap<KeyUINT32, Tracked, 0> refs;
        refs.setAt(KeyUINT32(1), &a);
        refs.setAt(KeyUINT32(2), &b);
        refs.removeAll();
        refs.setAt(KeyUINT32(1), &a);
    }
    EXPECT_EQ(Tracked::alive, 2);
    {
        TByValueMap<KeyUINT32, Tracked, 1> owned;
        owned.setAt(KeyUINT32(1), new Tracked);
        owned.setAt(KeyUINT32(2), new Tracked);
        EXPECT_EQ(Tracked::alive, 4);
    }
    EXPECT_EQ(Tracked::alive, 2);
}

TEST_F(MapTest, RemovalOperations)
{
    TByValueMap<KeyUINT32, Tracked, 0> map;
    Tracked* kept = new Tracked(1);
    map.setAt(KeyUINT32(1), kept);
    map.setAt(KeyUINT32(2), new Tracked(2));
    map.setAt(KeyUINT32(3), new Tracked(3));

    EXPECT_TRUE(map.removeKey(KeyUINT32(1)));
    EXPECT_FALSE(map.removeKey(KeyUINT32(1)));
    EXPECT_EQ(Tracked::alive, 3);
    delete kept;

    EXPECT_TRUE(map.removeAndDelete(KeyUINT32(2)));
    EXPECT_FALSE(map.removeAndDelete(KeyUINT32(2)));
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_EQ(map.getCount(), 1);

    map.deleteAll();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(map.getCount(), 0);
}

TEST_F(MapTest, EmptyingFreesBucketsAndRefillKeepsTheCount)
{
    TByValueMap<StringKey, Tracked> map(7);
    map.setAt(StringKey("a"), new Tracked);
    map.removeAndDelete(StringKey("a"));
    EXPECT_FALSE(map.hasBuckets());
    Tracked* value = nullptr;
    EXPECT_FALSE(map.lookup(StringKey("a"), value));
    EXPECT_FALSE(map.removeKey(StringKey("a")));
    TMapIterator<StringKey, Tracked>* it = map.createIterator();
    EXPECT_FALSE(it->hasMore());
    EXPECT_THROW(it->current(), std::invalid_argument);
    delete it;

    map.setAt(StringKey("b"), new Tracked(4));
    EXPECT_TRUE(map.hasBuckets());
    EXPECT_EQ(map.getBucketCount(), 7u);
    EXPECT_EQ(walkValues(map), std::vector<int>{4});
}

TEST_F(MapTest, ManyEntriesSurviveRemovalAndReuse)
{
    // Crosses several entry blocks and reuses freed entries.
    TByValueMap<StringKey, Tracked> map;
    for (int i = 0; i < 100; ++i)
        map.setAt(StringKey(CString(("k" + std::to_string(i)).c_str())), new Tracked(i));
    for (int i = 0; i < 100; i += 2)
        EXPECT_TRUE(map.removeAndDelete(StringKey(CString(("K" + std::to_string(i)).c_str()))));
    for (int i = 100; i < 130; ++i)
        map.setAt(StringKey(CString(("k" + std::to_string(i)).c_str())), new Tracked(i));
    EXPECT_EQ(map.getCount(), 80);
    EXPECT_EQ(Tracked::alive, 80);
    for (int i = 0; i < 130; ++i) {
        Tracked* v = nullptr;
        const bool present = i >= 100 || i % 2 == 1;
        ASSERT_EQ(map.lookup(StringKey(CString(("k" + std::to_string(i)).c_str())), v), present) << i;
        if (present) {
            EXPECT_EQ(v->value, i);
        }
    }
    EXPECT_EQ(walkValues(map).size(), 80u);
}

TEST_F(MapTest, FindKeyOfContinuesFromThePosition)
{
    Tracked shared(9), other(1);
    TByValueMap<KeyUINT32, Tracked, 0> map;
    map.setAt(KeyUINT32(40), &shared);
    map.setAt(KeyUINT32(3), &other);
    map.setAt(KeyUINT32(7), &shared);

    MapPosition pos = kMapStartPosition;
    KeyUINT32 key;
    ASSERT_TRUE(map.findKeyOf(key, &shared, pos));
    EXPECT_EQ(key.getValue(), 7u);
    ASSERT_TRUE(map.findKeyOf(key, &shared, pos));
    EXPECT_EQ(key.getValue(), 40u);
    EXPECT_EQ(pos, nullptr);
    EXPECT_FALSE(map.findKeyOf(key, &shared, pos));

    TByValueMap<KeyUINT32, Tracked, 0> empty;
    pos = kMapStartPosition;
    EXPECT_FALSE(empty.findKeyOf(key, &shared, pos));
}

class ThreeEntryIterator : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        for (std::uint32_t k : {1u, 2u, 3u})
            map.setAt(KeyUINT32(k), new Tracked(static_cast<int>(k)));
    }
    TByValueMap<KeyUINT32, Tracked> map;
};

TEST_F(ThreeEntryIterator, NextRunsPastTheEndThenThrows)
{
    TMapIterator<KeyUINT32, Tracked> it(map.getMap());
    EXPECT_FALSE(it.hasPrevious());
    EXPECT_EQ(it.current()->value, 1);
    EXPECT_EQ(it.currentKey().getValue(), 1u);
    EXPECT_EQ(it.next()->value, 1);
    EXPECT_TRUE(it.hasPrevious());
    EXPECT_EQ(it.next()->value, 2);
    EXPECT_EQ(it.next()->value, 3);
    EXPECT_FALSE(it.hasMore());
    EXPECT_THROW(it.next(), std::invalid_argument);
    EXPECT_THROW(it.currentKey(), std::invalid_argument);
    EXPECT_EQ(it.nextWrap()->value, 1);
}

TEST_F(ThreeEntryIterator, PreviousSteps)
{
    TMapIterator<KeyUINT32, Tracked> it(map.getMap());
    while (it.hasMore())
        it.next();
    EXPECT_EQ(it.previous()->value, 3); // from past the end onto the last
    EXPECT_EQ(it.previous()->value, 2);
    EXPECT_EQ(it.previous()->value, 1);
    // On the first entry: the last value, and the iterator stays.
    EXPECT_EQ(it.previous()->value, 3);
    EXPECT_EQ(it.current()->value, 1);
}

TEST_F(ThreeEntryIterator, PreviousWrapFromTheFirstMovesToTheLast)
{
    TMapIterator<KeyUINT32, Tracked>* it = map.createIterator();
    EXPECT_EQ(it->previousWrap()->value, 3);
    EXPECT_EQ(it->current()->value, 3);
    EXPECT_TRUE(it->hasMore());
    EXPECT_EQ(it->previousWrap()->value, 2);
    delete it;
}

TEST_F(ThreeEntryIterator, IteratorFromAPosition)
{
    MapPosition pos = map.getMap().getStartPosition();
    pos = map.getMap().nextPosition(pos);
    TMapIterator<KeyUINT32, Tracked>* it = map.createIterator(pos);
    EXPECT_EQ(it->current()->value, 2);
    delete it;
}

TEST(MapOfTexts, OwningMapOfPlainValues)
{
    TByValueMap<StringKey, CString> map;
    map.setAt(StringKey("x"), new CString("one"));
    map.setAt(StringKey("y"), new CString("two"));
    CString* v = nullptr;
    ASSERT_TRUE(map.lookup(StringKey("X"), v));
    EXPECT_EQ(*v, "one");
    // The sanitizer build shows a leak if the destructor skipped any value.
}

} // namespace
