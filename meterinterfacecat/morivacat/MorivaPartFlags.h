#pragma once
// The flag word of every value part, the hint ids that parts send, and the
// process-wide switches that change how parts mark and store themselves.
#include "platform/Types.h"

// Physical flags in the low byte, logical flags in bits 16 to 23, the step
// marks above them. The bits live in a struct because the C library declares
// a global P_ALL; the part classes bring them into scope (using enum), other
// code qualifies them.
struct MorivaPartFlags {
    enum Bits : DWORD {
        // Transfer marks of physical parts: what to read or write, and how
        // it went.
        P_READ = 0x1,
        P_WRITE = 0x2,
        P_FLAG = 0x4,
        P_ASWDEFINED = 0x8, // touched
        P_MODIFIED = 0x10,
        P_ERROR = 0x20,
        P_READ_DONE = 0x40,
        P_WRITE_DONE = 0x80,
        P_TEMPORARY = 0xF0,
        P_ALL = 0xFF,
        // Marks capture objects; above the low byte, so clearing P_ALL
        // leaves it.
        P_CAPTURE = 0x200,
        L_NONE = 0,
        L_MARKED = 0x10000, // field parameter
        L_SELECTED = 0x20000,
        L_RULE = 0x40000,
        L_UNDEFINED = 0x80000, // invalid
        L_MODIFIED = 0x100000, // changed
        // The state the tree shows for a part: one of three values inside
        // L_STATE_FIELD, or none while the meter has not been asked. Clearing
        // the field clears L_MODIFIED too.
        L_STATE_FAILED = 0x200000, // reading or writing it failed
        L_STATE_CONFIRMED = 0x400000, // agrees with the meter, read or written
        L_STATE_UNCONFIRMED = 0x800000, // not known to agree with the meter
        L_STATES = 0xE00000, // the three states, without L_MODIFIED
        L_STATE_FIELD = 0xF00000,
        L_ALL = 0xFF0000,
        // Marks that the visitors' steps put on parts for the converters.
        STEP_CHANGED = 0x1000000, // touched in this write
        STEP_CAPTURE = 0x2000000, // a capture or deletion object of the step
        // Set by a converter on a value whose transfer is not allowed.
        NOT_ALLOWED = 0x4000000,
        // The value is the meter's: read from it or written to it, since
        // the part was made or its value removed. Saved documents keep it.
        VALUE_FROM_METER = 0x8000000,
        ALL_FLAGS = 0x7FFFFFFF,
        // On the parts a converter binds; only they show their state.
        TEMPORARY_VISIBLE = 0x80000000,
    };
};

constexpr int HINT_VALUE_CHANGED = 2;
constexpr int HINT_FIELD_PARAM = 3;
constexpr int HINT_VIEW_STATE = 4;
constexpr int HINT_VALUE_CHANGED_AFTER = 5;
constexpr int HINT_STATE_FLAGS = 9;

// Plain process-wide booleans, false at start; the scope guards
// SetOldStyleStore and SuppressModifyFlag set and restore them.
bool isOldStyleStore();
void setOldStyleStore(bool value);
bool isOmitFlagMarks();
void setOmitFlagMarks(bool value);
bool isSuppressModify();
void setSuppressModify(bool value);
