#pragma once
// The primary base of objects and device descriptions: something that finds
// the value part a path names.
#include "platform/CString.h"

class MorivaPart;

class MorivaPartTree {
public:
    MorivaPartTree() = default;
    MorivaPartTree(const MorivaPartTree&) = delete;
    MorivaPartTree& operator=(const MorivaPartTree&) = delete;
    virtual ~MorivaPartTree() = default;

    // The part the path names; null when none.
    virtual MorivaPart* findPart(const CString& path) = 0;
};
