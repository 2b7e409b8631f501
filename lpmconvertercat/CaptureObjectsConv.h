#pragma once
// The capture-objects cache of the converter runs, process-wide: armed at
// the start of a run, so that the first capture-object converter of the run
// empties its array once and keeps a copy of its former value to compare
// with. Runs never overlap (one thread at a time), so it is not locked.
#include <memory>

class MorivaArray;

class CaptureObjectsConv {
public:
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
