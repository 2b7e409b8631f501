#pragma once
// Keys of the program's hash maps. A key class gives its hash (which picks
// the bucket, so it decides the order of map walks and of written files) and
// its equality test; the maps call both.
#include <cstdint>

class MapKey {
public:
    virtual ~MapKey() = 0;
    virtual std::uint32_t hashKey() const { return 0; }
    // No key class orders its keys; the pair is kept for the interface.
    virtual bool isLess(const MapKey& other) const;
    virtual bool isNotLess(const MapKey& other) const { return !isLess(other); }

protected:
    MapKey() = default;
    MapKey(const MapKey&) = default;
    MapKey& operator=(const MapKey&) = default;
};

class KeyUINT32 : public MapKey {
public:
    KeyUINT32() = default;
    KeyUINT32(std::uint32_t value) : m_value(value) {}
    KeyUINT32(const KeyUINT32&) = default;
    KeyUINT32& operator=(const KeyUINT32&) = default;
    ~KeyUINT32() override = default;

    std::uint32_t getValue() const { return m_value; }
    void setValue(std::uint32_t value) { m_value = value; }

    std::uint32_t hashKey() const override { return m_value; }
    virtual bool isEqual(const KeyUINT32& other) const { return m_value == other.m_value; }
    virtual bool isNotEqual(const KeyUINT32& other) const { return !isEqual(other); }
    friend bool operator==(const KeyUINT32& a, const KeyUINT32& b) { return a.isEqual(b); }

private:
    std::uint32_t m_value = 0;
};

// Two 32-bit halves; the hash is the low half, so keys that differ only in
// the high half share a bucket.
class KeyUINT64 : public MapKey {
public:
    KeyUINT64() = default;
    KeyUINT64(std::uint32_t low, std::uint32_t high) : m_low(low), m_high(high) {}
    explicit KeyUINT64(std::uint64_t value)
        : m_low(static_cast<std::uint32_t>(value)), m_high(static_cast<std::uint32_t>(value >> 32))
    {
    }
    KeyUINT64(const KeyUINT64&) = default;
    KeyUINT64& operator=(const KeyUINT64&) = default;
    ~KeyUINT64() override = default;

    std::uint32_t getLow() const { return m_low; }
    std::uint32_t getHigh() const { return m_high; }
    std::uint64_t getValue() const { return (static_cast<std::uint64_t>(m_high) << 32) | m_low; }
    void setValue(std::uint32_t low, std::uint32_t high)
    {
        m_low = low;
        m_high = high;
    }

    std::uint32_t hashKey() const override { return m_low; }
    virtual bool isEqual(const KeyUINT64& other) const { return m_low == other.m_low && m_high == other.m_high; }
    virtual bool isNotEqual(const KeyUINT64& other) const { return !isEqual(other); }
    friend bool operator==(const KeyUINT64& a, const KeyUINT64& b) { return a.isEqual(b); }

private:
    std::uint32_t m_low = 0;
    std::uint32_t m_high = 0;
};
