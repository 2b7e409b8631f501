#pragma once
// Keyword "CaptureObjects": one line appends one entry (object, class,
// attribute, data index) to a physical capture-object array, or pads the
// array with null-named entries up to a count. Logical to physical only.
//
// The capture-objects cache of the converter runs is process-wide: armed at
// the start of a run, so that the first capture-object converter of the run
// empties its array once and keeps a copy of its former value to compare
// with. Runs never overlap (one thread at a time), so it is not locked.
#include <cstdint>
#include <memory>

#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class MorivaArray;
class MorivaOctetString;
class MorivaPart;

class CaptureObjectsConv : public ConversionPartStrategy {
public:
    // Padding beyond this many entries is not done (the count comes from a
    // definition file).
    static constexpr int kMaxEntries = 0xFFFF;

    bool updatePhysicalPart() override;
    bool updateLogicalPart() override { return false; }

    // A new element of the array's element type, filled, not appended; the
    // caller owns it. Null when the array makes no structure.
    static MorivaPart* buildCaptureObject(const MorivaOctetString* logicalName, std::uint16_t classId,
                                          std::int8_t attributeIndex, std::uint16_t dataIndex, MorivaArray* array);

    // Drops the saved copy and arms the cache.
    static void resetCache();
    // Drops the saved copy; armed stays as it is.
    static void releaseCache();
    static bool isCacheArmed();
    // What the first converter of a run does when it finds the cache armed.
    static void disarmCache();
    // The saved copy (null when none); it stays the cache's.
    static MorivaArray* getCachedCopy();
    static void setCachedCopy(std::unique_ptr<MorivaArray> copy);
};
