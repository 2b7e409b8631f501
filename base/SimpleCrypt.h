#pragma once
// The small scrambler of one setting (the IEC 62056-21 TEA key, stored
// scrambled). Meant for texts of upper-case hex digits only; the same call
// scrambles and unscrambles.
#include "platform/CString.h"

class SimpleCrypt {
public:
    virtual ~SimpleCrypt() = default;

    // Empty when the text or the key is empty.
    static CString crypt(const CString& text, const CString& key);
    // With the configured scrambling key.
    static CString crypt(const CString& text);

    // The scrambling key is a process-wide setting: the built-in default
    // applies until the start-up code sets the configured one. The built-in
    // text also serves as the default TEA key of the protocol layer.
    static CString builtInKey();
    static CString getKey();
    static void setKey(const CString& key);
    static void resetKey();
};
