// Unprotecting stored bytes that may be damaged or planted: it must reject
// them cleanly, and whatever it accepts must protect and unprotect again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/DataProtection.h"

namespace {

platform::DataProtector& protector()
{
    // Seeds in the corpus are made under this key, so that the accepting
    // path is reached as well.
    static platform::DataProtector p([] {
        platform::ProtectionKey k{};
        for (size_t i = 0; i < k.size(); ++i)
            k[i] = static_cast<BYTE>(0x40 + i);
        return k;
    }());
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<BYTE> plain;
    const LONG status = protector().unprotect(data, size, plain);
    if (status != ERROR_SUCCESS) {
        if (!plain.empty())
            std::abort();
    } else {
        if (plain.size() + platform::PROTECTED_BLOB_OVERHEAD != size)
            std::abort();
        std::vector<BYTE> blob, back;
        if (protector().protect(plain, blob) != ERROR_SUCCESS || protector().unprotect(blob, back) != ERROR_SUCCESS
            || back != plain)
            std::abort();
    }

    // The text form over the same bytes.
    CString text("dp1:");
    text += CString(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CString out;
    if (protector().unprotectText(text, out) != ERROR_SUCCESS && !out.IsEmpty())
        std::abort();
    return 0;
}
