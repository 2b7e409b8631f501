// The settings store reader over arbitrary bytes: it must never crash, and
// whatever it accepts must write back to text that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string once;
    std::string error;
    if (!platform::normaliseRegistryStoreText(text, &once, &error))
        return 0;
    std::string twice;
    if (!platform::normaliseRegistryStoreText(once, &twice, &error) || twice != once)
        std::abort();
    return 0;
}
