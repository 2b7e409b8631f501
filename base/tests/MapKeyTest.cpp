#include <gtest/gtest.h>

#include "base/ByValueMap.h"
#include "base/MapKey.h"
#include "base/StringKey.h"

namespace {

struct HashCase {
    const char* text;
    std::uint32_t hash;
    std::uint32_t bucket;
};

TEST(StringKey, HashesUpperCasedTextByCrc16)
{
    const HashCase cases[] = {
        {"abc", 0x60D0, 568},
        {"ABC", 0x60D0, 568},
        {"aBc", 0x60D0, 568},
        {"CommonCat", 0xC55E, 76},
        {"COMMONCAT", 0xC55E, 76},
        {"", 0xFFFF, 959},
        {"123456789", 0x6F91, 0x6F91 % 1009},
    };
    for (const HashCase& c : cases) {
        const StringKey key(c.text);
        EXPECT_EQ(key.hashKey(), c.hash) << c.text;
        EXPECT_EQ(mapBucketIndex(key.hashKey(), kMapBucketCount), c.bucket) << c.text;
    }
}

TEST(StringKey, UpperCasesWithTheWindows1252CodePage)
{
    // 0xE4 (a umlaut) upper-cases to 0xC4 in that code page.
    EXPECT_EQ(StringKey("\xE4x").hashKey(), StringKey("\xC4X").hashKey());
    EXPECT_TRUE(StringKey("\xE4x").isEqual(StringKey("\xC4X")));
}

TEST(StringKey, EqualityIgnoresCase)
{
    EXPECT_TRUE(StringKey("CommonCat").isEqual(StringKey("commoncat")));
    EXPECT_FALSE(StringKey("CommonCat").isNotEqual(StringKey("COMMONCAT")));
    EXPECT_TRUE(StringKey("abc").isNotEqual(StringKey("abd")));
    EXPECT_TRUE(StringKey("abc").isNotEqual(StringKey("abc ")));
}

TEST(StringKey, AssignmentAndText)
{
    StringKey a("first");
    StringKey b;
    b = a;
    EXPECT_EQ(b.getString(), "first");
    b = b;
    EXPECT_EQ(b.getString(), "first");
    b.setString("other");
    EXPECT_EQ(a.getString(), "first");
    EXPECT_EQ(b.getString(), "other");
}

TEST(MapKey, OrderTestIsNeverLess)
{
    const KeyUINT32 one(1), two(2);
    EXPECT_FALSE(one.isLess(two));
    EXPECT_TRUE(one.isNotLess(two));
}

TEST(KeyUINT32, HashIsTheValue)
{
    KeyUINT32 key;
    EXPECT_EQ(key.getValue(), 0u);
    key.setValue(0xDEADBEEF);
    EXPECT_EQ(key.hashKey(), 0xDEADBEEFu);
    EXPECT_TRUE(key.isEqual(KeyUINT32(0xDEADBEEF)));
    EXPECT_TRUE(key.isNotEqual(KeyUINT32(1)));
}

TEST(KeyUINT64, HashIsTheLowHalfAndEqualityNeedsBoth)
{
    const KeyUINT64 a(7, 1), b(7, 2);
    EXPECT_EQ(a.hashKey(), 7u);
    EXPECT_EQ(a.hashKey(), b.hashKey());
    EXPECT_FALSE(a.isEqual(b));
    EXPECT_TRUE(a.isEqual(KeyUINT64(0x0000000100000007ull)));
    EXPECT_EQ(KeyUINT64(3, 4).getValue(), 0x0000000400000003ull);
}

TEST(IntegerKeyHash, ParkMillerStep)
{
    struct {
        std::int32_t value;
        std::uint32_t hash;
    } const cases[] = {
        {0, 0},
        {1, 16807},
        {2, 33614},
        {127773, 2147480811u},      // 16807*0 - 2836*1, made positive
        {-1, 2147466840u},          // -16807 + 0x7FFFFFFF
        {1000000, 1774614471u},     // 16807 * 10^6 mod (2^31-1)
        {0x7FFFFFFF, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hashIntegerKey(c.value), c.hash) << c.value;
    // Plain integer keys of a map use it (unsigned values taken as signed).
    EXPECT_EQ(MapKeyTraits<int>::hash(1), 16807u);
    EXPECT_EQ(MapKeyTraits<unsigned short>::hash(2), 33614u);
    EXPECT_EQ(MapKeyTraits<unsigned>::hash(0xFFFFFFFFu), 2147466840u);
}

} // namespace

namespace {

TEST(StringKey, EqualityAgreesWithCompareNoCaseAndHash)
{
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            const char ta[] = {'k', static_cast<char>(a), 0};
            const char tb[] = {'k', static_cast<char>(b), 0};
            const StringKey ka(ta), kb(tb);
            const bool equal = CString(ta).CompareNoCase(tb) == 0;
            ASSERT_EQ(ka.isEqual(kb), equal) << a << ' ' << b;
            if (equal) {
                ASSERT_EQ(ka.hashKey(), kb.hashKey()) << a << ' ' << b;
            }
        }
    }
    EXPECT_FALSE(StringKey("ab").isEqual(StringKey("a")));
    EXPECT_FALSE(StringKey("a").isEqual(StringKey("ab")));
}

} // namespace
