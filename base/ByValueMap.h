#pragma once
// The hash map under every typed map: keys to untyped-owned V pointers, with
// a fixed bucket count (1009 in the whole program), entries chained at the
// head of their bucket and taken from blocks of 10. Its walk order - buckets
// ascending, newest entry first within a bucket - decides the order of
// entries in written files, so hashing and chaining must never change.
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "base/ByValueList.h" // throwInvalidArgument

constexpr std::uint32_t kMapBucketCount = 1009;

// An opaque map position naming the next entry to be returned: null stands
// past the last entry, kMapStartPosition for the first entry.
struct MapPositionTag;
using MapPosition = MapPositionTag*;
inline MapPosition const kMapStartPosition = reinterpret_cast<MapPosition>(~std::uintptr_t(0));

// The hash of plain integer keys (Park-Miller step over the value taken as a
// signed 32-bit number).
constexpr std::uint32_t hashIntegerKey(std::int32_t v)
{
    const std::int64_t q = v / 127773;
    const std::int64_t r = v % 127773;
    std::int64_t h = 16807 * r - 2836 * q;
    if (h < 0)
        h += 0x7FFFFFFF;
    return static_cast<std::uint32_t>(h);
}

// The bucket of a hash value: unsigned modulo the bucket count.
constexpr std::uint32_t mapBucketIndex(std::uint32_t hash, std::uint32_t bucketCount)
{
    return hash % bucketCount;
}

// Plain integer keys hash by hashIntegerKey and compare by value; key classes
// hash by hashKey() and compare by the stored key's isEqual().
template <class K>
struct MapKeyTraits {
    static std::uint32_t hash(const K& key)
    {
        if constexpr (std::is_integral_v<K> || std::is_enum_v<K>)
            return hashIntegerKey(static_cast<std::int32_t>(static_cast<std::uint32_t>(key)));
        else
            return key.hashKey();
    }
    static bool equal(const K& stored, const K& sought)
    {
        if constexpr (std::is_integral_v<K> || std::is_enum_v<K>)
            return stored == sought;
        else
            return stored.isEqual(sought);
    }
};

template <class K, class V>
class ByValueMap {
public:
    static constexpr int kBlockSize = 10;

    // The buckets come with the first entry: many maps stay empty, and a
    // large empty one would cost its whole table to make and to clear.
    explicit ByValueMap(std::uint32_t bucketCount = kMapBucketCount)
        : m_bucketCount(bucketCount == 0 ? 1 : bucketCount)
    {
    }
    ByValueMap(const ByValueMap&) = delete;
    ByValueMap& operator=(const ByValueMap&) = delete;
    virtual ~ByValueMap() { removeAll(); } // deletes no value

    int getCount() const { return m_count; }
    std::uint32_t getBucketCount() const { return m_bucketCount; }
    bool hasBuckets() const { return m_buckets != nullptr; }
    static std::uint32_t bucketOf(std::uint32_t hash, std::uint32_t bucketCount) { return mapBucketIndex(hash, bucketCount); }

    bool lookup(const K& key, V*& value) const
    {
        const Entry* e = findEntry(key, MapKeyTraits<K>::hash(key));
        if (!e)
            return false;
        value = e->value;
        return true;
    }

    // A present key gets the new pointer; the old value is not deleted.
    void setAt(const K& key, V* value)
    {
        const std::uint32_t hash = MapKeyTraits<K>::hash(key);
        if (Entry* e = findEntry(key, hash)) {
            e->value = value;
            return;
        }
        if (!m_buckets)
            allocateBuckets();
        Entry* e = takeFreeEntry();
        ::new (static_cast<void*>(e->keyBytes)) K(key);
        e->hash = hash;
        Entry*& head = m_buckets[bucketOf(hash, m_bucketCount)];
        e->next = head;
        head = e;
        ++m_count;
        e->value = value;
    }

    bool removeKey(const K& key)
    {
        if (!m_buckets)
            return false;
        const std::uint32_t hash = MapKeyTraits<K>::hash(key);
        Entry** link = &m_buckets[bucketOf(hash, m_bucketCount)];
        for (Entry* e = *link; e; link = &e->next, e = e->next) {
            if (e->hash == hash && MapKeyTraits<K>::equal(e->key(), key)) {
                *link = e->next;
                e->key().~K();
                e->next = m_free;
                m_free = e;
                if (--m_count == 0)
                    removeAll();
                return true;
            }
        }
        return false;
    }

    // Frees buckets and entry blocks; the bucket count stays for the next
    // insertion.
    void removeAll()
    {
        if (m_buckets && m_count > 0) {
            for (std::uint32_t b = 0; b < m_bucketCount; ++b)
                for (Entry* e = m_buckets[b]; e; e = e->next)
                    e->key().~K();
        }
        m_buckets.reset();
        m_blocks.clear();
        m_free = nullptr;
        m_count = 0;
    }

    // Null for an empty map.
    MapPosition getStartPosition() const { return toPosition(firstEntryFrom(0)); }

    // Gives the entry at pos and moves pos on to the next one. A null pos, or
    // a map without buckets, throws std::invalid_argument.
    void getNextAssoc(MapPosition& pos, K& key, V*& value) const
    {
        const K* k = nullptr;
        nextAssoc(pos, k, value);
        key = *k;
    }
    void nextAssoc(MapPosition& pos, const K*& key, V*& value) const
    {
        const Entry* e = entryAt(pos);
        key = &e->key();
        value = e->value;
        pos = toPosition(successor(e));
    }

    V* valueAt(MapPosition pos) const { return entryAt(pos)->value; }
    const K& keyAt(MapPosition pos) const { return entryAt(pos)->key(); }
    MapPosition nextPosition(MapPosition pos) const { return toPosition(successor(entryAt(pos))); }

private:
    struct Entry {
        Entry* next;
        std::uint32_t hash;
        V* value;
        alignas(K) unsigned char keyBytes[sizeof(K)];
        K& key() { return *std::launder(reinterpret_cast<K*>(keyBytes)); }
        const K& key() const { return *std::launder(reinterpret_cast<const K*>(keyBytes)); }
    };

    static MapPosition toPosition(const Entry* e) { return reinterpret_cast<MapPosition>(const_cast<Entry*>(e)); }

    void allocateBuckets() { m_buckets = std::make_unique<Entry*[]>(m_bucketCount); }

    Entry* takeFreeEntry()
    {
        if (!m_free) {
            m_blocks.push_back(std::make_unique_for_overwrite<Entry[]>(kBlockSize));
            Entry* block = m_blocks.back().get();
            for (int i = kBlockSize - 1; i >= 0; --i) {
                block[i].next = m_free;
                m_free = &block[i];
            }
        }
        Entry* e = m_free;
        m_free = e->next;
        return e;
    }

    Entry* findEntry(const K& key, std::uint32_t hash) const
    {
        if (!m_buckets)
            return nullptr;
        for (Entry* e = m_buckets[bucketOf(hash, m_bucketCount)]; e; e = e->next)
            if (e->hash == hash && MapKeyTraits<K>::equal(e->key(), key))
                return e;
        return nullptr;
    }

    const Entry* firstEntryFrom(std::uint32_t bucket) const
    {
        if (!m_buckets)
            return nullptr;
        for (std::uint32_t b = bucket; b < m_bucketCount; ++b)
            if (m_buckets[b])
                return m_buckets[b];
        return nullptr;
    }

    const Entry* successor(const Entry* e) const
    {
        return e->next ? e->next : firstEntryFrom(bucketOf(e->hash, m_bucketCount) + 1);
    }

    const Entry* entryAt(MapPosition pos) const
    {
        if (!m_buckets || pos == nullptr)
            throwInvalidArgument("ByValueMap: no entry at this position");
        if (pos == kMapStartPosition) {
            const Entry* first = firstEntryFrom(0);
            if (!first)
                throwInvalidArgument("ByValueMap: no entry at this position");
            return first;
        }
        return reinterpret_cast<const Entry*>(pos);
    }

    std::uint32_t m_bucketCount;
    std::unique_ptr<Entry*[]> m_buckets;
    std::vector<std::unique_ptr<Entry[]>> m_blocks;
    Entry* m_free = nullptr;
    int m_count = 0;
};

// Walks a ByValueMap; holds a key object that receives copies of keys.
template <class K, class V>
class MapIterator {
public:
    // A null position (or kMapStartPosition) starts at the first entry.
    explicit MapIterator(const ByValueMap<K, V>& map, MapPosition pos = nullptr)
        : m_map(map), m_pos(pos == nullptr || pos == kMapStartPosition ? map.getStartPosition() : pos)
    {
    }
    virtual ~MapIterator() = default;

    V* current() const { return m_map.valueAt(m_pos); }
    const K& currentKey()
    {
        m_key = m_map.keyAt(m_pos);
        return m_key;
    }
    V* next()
    {
        V* value = m_map.valueAt(m_pos);
        m_pos = m_map.nextPosition(m_pos);
        return value;
    }
    // Moves onto the entry before the current one. On the first entry there
    // is none: the last entry's value is returned and the position stays.
    V* previous()
    {
        MapPosition p = m_map.getStartPosition();
        if (!p)
            throwInvalidArgument("MapIterator::previous: empty map");
        for (;;) {
            const MapPosition following = m_map.nextPosition(p);
            if (following == m_pos) {
                m_pos = p;
                return m_map.valueAt(p);
            }
            if (!following)
                return m_map.valueAt(p);
            p = following;
        }
    }
    V* nextWrap()
    {
        if (!m_pos)
            m_pos = m_map.getStartPosition();
        return next();
    }
    V* previousWrap()
    {
        if (m_pos && m_pos == m_map.getStartPosition()) {
            MapPosition p = m_pos;
            for (MapPosition following = m_map.nextPosition(p); following; following = m_map.nextPosition(p))
                p = following;
            m_pos = p;
            return m_map.valueAt(p);
        }
        return previous();
    }
    bool hasMore() const { return m_pos != nullptr; }
    bool hasPrevious() const { return m_pos != m_map.getStartPosition(); }
    MapPosition getPosition() const { return m_pos; }

private:
    const ByValueMap<K, V>& m_map;
    MapPosition m_pos;
    K m_key{};
};
