#pragma once
// The key of a class descriptor: class id, subtype, version, manufacturer
// flag and own class version. Keys that differ only in the flag or the own
// class version share a bucket (the hash leaves both out) and stay distinct.
#include <cstdint>

#include "base/MapKey.h"
#include "platform/Types.h"

class MorivaClassKey : public MapKey {
public:
    MorivaClassKey() = default;
    MorivaClassKey(const MorivaClassKey& other) : MapKey(other) { assign(other); }
    MorivaClassKey(WORD classId, WORD subType, WORD version, bool manufacturerSpecific, WORD ownClassVersion)
        : m_classId(classId), m_subType(subType), m_version(version),
          m_manufacturerSpecific(manufacturerSpecific ? 1 : 0), m_ownClassVersion(ownClassVersion)
    {
    }
    MorivaClassKey& operator=(const MorivaClassKey& other)
    {
        assign(other);
        return *this;
    }
    ~MorivaClassKey() override = default;

    // The maps bucket class keys by hash().
    std::uint32_t hashKey() const override { return hash(); }

    virtual void assign(const MorivaClassKey& other);
    virtual bool operator==(const MorivaClassKey& other) const;
    virtual bool operator!=(const MorivaClassKey& other) const { return !(*this == other); }
    // What the maps compare stored keys with.
    bool isEqual(const MorivaClassKey& other) const { return *this == other; }

    // Class id + subtype + version.
    std::uint32_t hash() const
    {
        return static_cast<std::uint32_t>(m_classId) + m_subType + m_version;
    }

    WORD getClassId() const { return m_classId; }
    WORD getSubType() const { return m_subType; }
    WORD getVersion() const { return m_version; }
    bool isManufacturerSpecific() const { return m_manufacturerSpecific != 0; }
    WORD getOwnClassVersion() const { return m_ownClassVersion; }

private:
    WORD m_classId = 0;
    WORD m_subType = 0;
    WORD m_version = 0;
    BYTE m_manufacturerSpecific = 0;
    WORD m_ownClassVersion = 0;
};
