#pragma once
// The typed hash map. owns = 1: the destructor deletes every value; owns = 0:
// values belong elsewhere. setAt never deletes a replaced value, whatever
// owns says: owners look the key up and update the existing value instead.
// Iterators from createIterator() belong to the caller.
#include "base/ByValueMap.h"

template <class K, class V>
class TMapIterator {
public:
    explicit TMapIterator(MapIterator<K, V>* iterator) : m_it(iterator) {}
    explicit TMapIterator(const ByValueMap<K, V>& map, MapPosition pos = nullptr)
        : m_it(new MapIterator<K, V>(map, pos))
    {
    }
    TMapIterator(const TMapIterator&) = delete;
    TMapIterator& operator=(const TMapIterator&) = delete;
    virtual ~TMapIterator() { delete m_it; }

    virtual V* current() const { return m_it->current(); }
    // Valid until the next call.
    virtual const K& currentKey() { return m_it->currentKey(); }
    virtual V* next() { return m_it->next(); }
    virtual V* previous() { return m_it->previous(); }
    virtual V* nextWrap() { return m_it->nextWrap(); }
    virtual V* previousWrap() { return m_it->previousWrap(); }
    virtual bool hasMore() const { return m_it->hasMore(); }
    virtual bool hasPrevious() const { return m_it->hasPrevious(); }

private:
    MapIterator<K, V>* m_it;
};

template <class K, class V, int owns = 1>
class TByValueMap {
    static_assert(owns == 0 || owns == 1, "owns is 1 (deletes values) or 0");

public:
    explicit TByValueMap(std::uint32_t bucketCount = kMapBucketCount) : m_map(bucketCount) {}
    TByValueMap(const TByValueMap&) = delete;
    TByValueMap& operator=(const TByValueMap&) = delete;
    virtual ~TByValueMap()
    {
        if constexpr (owns == 1)
            deleteValues();
        m_map.removeAll();
    }

    virtual void setAt(const K& key, V* value) { m_map.setAt(key, value); }
    virtual bool lookup(const K& key, V*& value) const { return m_map.lookup(key, value); }

    // Next entry, from pos on, whose value is this very pointer; pos is left
    // after it so that the search can go on. kMapStartPosition starts at the
    // first entry; a null pos finds nothing.
    virtual bool findKeyOf(K& key, const V* value, MapPosition& pos) const
    {
        if (pos == kMapStartPosition)
            pos = m_map.getStartPosition();
        while (pos) {
            const K* k = nullptr;
            V* v = nullptr;
            m_map.nextAssoc(pos, k, v);
            if (v == value) {
                key = *k;
                return true;
            }
        }
        return false;
    }

    virtual bool removeAndDelete(const K& key)
    {
        V* value = nullptr;
        if (!m_map.lookup(key, value))
            return false;
        m_map.removeKey(key);
        delete value;
        return true;
    }
    virtual bool removeKey(const K& key) { return m_map.removeKey(key); }
    virtual void deleteAll()
    {
        deleteValues();
        m_map.removeAll();
    }
    virtual void removeAll() { m_map.removeAll(); }
    virtual int getCount() const { return m_map.getCount(); }
    // A null position starts at the first entry.
    virtual TMapIterator<K, V>* createIterator(MapPosition pos = nullptr) const
    {
        return new TMapIterator<K, V>(new MapIterator<K, V>(m_map, pos));
    }

    const ByValueMap<K, V>& getMap() const { return m_map; }
    std::uint32_t getBucketCount() const { return m_map.getBucketCount(); }
    bool hasBuckets() const { return m_map.hasBuckets(); }

private:
    void deleteValues()
    {
        if (m_map.getCount() == 0)
            return;
        for (MapPosition pos = m_map.getStartPosition(); pos;) {
            const K* k = nullptr;
            V* v = nullptr;
            m_map.nextAssoc(pos, k, v);
            delete v;
        }
    }

    ByValueMap<K, V> m_map;
};
