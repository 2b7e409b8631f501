/*
 * XORs a text of hex digits, digit by digit, with a key that repeats along it. The configured key
 * is one function-local static that getKey and setKey reach under one mutex; the one-argument
 * crypt works on the copy getKey returns, so a setKey from another thread cannot change the key
 * halfway through a text.
 */
#include "base/SimpleCrypt.h"

#include <mutex>
#include <string>

namespace {

// The default of the scrambling-key setting; 32 upper-case hex digits.
constexpr const char* kBuiltInKey = "5C3E9A17D04B86F2E1A7C95B3D08F46A";

std::mutex& keyMutex()
{
    static std::mutex m;
    return m;
}

// Callers hold keyMutex for as long as they use the returned reference.
CString& configuredKey()
{
    static CString key(kBuiltInKey);
    return key;
}

// Below ':' a character counts from '0', otherwise from 'A' - 10, so only
// upper-case hex digits map into 0..15.
int digitValue(char c)
{
    const int code = static_cast<signed char>(c);
    return code < ':' ? code - '0' : code - 55;
}

} // namespace

CString SimpleCrypt::crypt(const CString& text, const CString& key)
{
    if (text.IsEmpty() || key.IsEmpty())
        return CString();
    const std::string& t = text.str();
    const std::string& k = key.str();
    std::string out(t.size(), '0');
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Text digit 'A' (10) with key digit '3' gives 9, and 9 with '3' gives 10 again, which is
        // why a second pass restores the text.
        const int v = (digitValue(t[i]) ^ digitValue(k[i % k.size()])) & 0x0F;
        out[i] = static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10);
    }
    return CString(std::move(out));
}

CString SimpleCrypt::crypt(const CString& text)
{
    return crypt(text, getKey());
}

CString SimpleCrypt::builtInKey()
{
    return CString(kBuiltInKey);
}

CString SimpleCrypt::getKey()
{
    std::lock_guard<std::mutex> lock(keyMutex());
    return configuredKey();
}

void SimpleCrypt::setKey(const CString& key)
{
    std::lock_guard<std::mutex> lock(keyMutex());
    configuredKey() = key;
}

void SimpleCrypt::resetKey()
{
    setKey(CString(kBuiltInKey));
}
