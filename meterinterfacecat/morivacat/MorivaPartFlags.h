#pragma once
// The flag word of every value part, the hint ids that parts send, and the
// process-wide switches that change how parts mark and store themselves.
#include "platform/Types.h"

// Physical flags in the low byte, logical flags in bits 16 to 23. The bits
// live in a struct because the C library declares a global P_ALL; the part
// classes bring them into scope (using enum), other code qualifies them.
struct MorivaPartFlags {
    enum Bits : DWORD {
        P_READ = 0x1,
        P_WRITE = 0x2,
        P_FLAG = 0x4,
        P_ASWDEFINED = 0x8,
        P_MODIFIED = 0x10,
        P_ERROR = 0x20,
        P_READ_DONE = 0x40,
        P_WRITE_DONE = 0x80,
        P_TEMPORARY = 0xF0,
        P_ALL = 0xFF,
        L_NONE = 0,
        L_MARKED = 0x10000,
        L_SELECTED = 0x20000,
        L_RULE = 0x40000,
        L_UNDEFINED = 0x80000,
        L_MODIFIED = 0x100000,
        L_ERROR = 0x200000,
        L_READ_DONE = 0x400000,
        L_WRITE_DONE = 0x800000,
        L_TEMPORARY = 0xF00000,
        L_ALL = 0xFF0000,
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
