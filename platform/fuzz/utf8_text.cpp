// UTF-8 from outside into code-page text: never a crash, never more
// characters than input bytes, and what comes out converts back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Cp1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string cp = cp1252::fromUtf8(text);
    if (cp.size() > text.size())
        std::abort();
    if (cp1252::fromUtf8(cp1252::toUtf8(cp)) != cp)
        std::abort();
    return 0;
}
