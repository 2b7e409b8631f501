#pragma once
// Renames element names of older files to the names in use now: names lost
// their dots, in plain text and in the hex form some files store them in.
#include "platform/CString.h"

class MorivaDDDStringConstants {
public:
    virtual ~MorivaDDDStringConstants() = default;

    static void removeDots(CString& text);
    static void normaliseElementNames(CString& text);
    static void normaliseHexElementNames(CString& text);
};
