#pragma once
// The class key by which class converters are found: class id, subtype,
// version, manufacturer flag and own class version, all compared.
#include <cstddef>
#include <memory>

#include "meterinterfacecat/morivacat/MorivaClassKey.h"

class MorivaObject;

class ConverterClassKey : public MorivaClassKey {
public:
    ConverterClassKey() = default;
    ConverterClassKey(WORD classId, WORD subType, WORD version, bool manufacturer, WORD ownClassVersion)
        : MorivaClassKey(classId, subType, version, manufacturer, ownClassVersion)
    {
    }
    ConverterClassKey(const ConverterClassKey& other) = default;
    explicit ConverterClassKey(const MorivaClassKey& other) : MorivaClassKey(other) {}
    ConverterClassKey& operator=(const ConverterClassKey& other) = default;

    // The key of the object's class; null when it has no class descriptor.
    static std::unique_ptr<ConverterClassKey> fromObject(MorivaObject& object);

    struct Hash {
        std::size_t operator()(const ConverterClassKey& key) const { return key.hash(); }
    };
    friend bool operator==(const ConverterClassKey& a, const ConverterClassKey& b)
    {
        return a.MorivaClassKey::operator==(b);
    }
};
