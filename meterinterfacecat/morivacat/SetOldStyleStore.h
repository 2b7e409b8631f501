#pragma once
// Scope guard over the two store switches of the part writer; guards nest,
// each puts back what it found.
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

class SetOldStyleStore {
public:
    // Old-style store on, omit flag marks unchanged.
    SetOldStyleStore() : SetOldStyleStore(true, isOmitFlagMarks()) {}
    explicit SetOldStyleStore(bool value) : SetOldStyleStore(value, value) {}
    SetOldStyleStore(bool oldStyle, bool omitFlagMarks)
        : m_savedOldStyle(isOldStyleStore()), m_savedOmitFlagMarks(isOmitFlagMarks())
    {
        setOldStyleStore(oldStyle);
        setOmitFlagMarks(omitFlagMarks);
    }
    SetOldStyleStore(const SetOldStyleStore&) = delete;
    SetOldStyleStore& operator=(const SetOldStyleStore&) = delete;
    virtual ~SetOldStyleStore()
    {
        setOldStyleStore(m_savedOldStyle);
        setOmitFlagMarks(m_savedOmitFlagMarks);
    }

private:
    bool m_savedOldStyle;
    bool m_savedOmitFlagMarks;
};
