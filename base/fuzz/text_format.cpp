// Patterns from data files and string tables: whatever the pattern, the
// substitution never faults, never fails with output, and stays bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/TextFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString pattern(std::string(reinterpret_cast<const char*>(data), size));
    const CString text = "text";
    const textFormat::Arg args[] = {text, -7, 42u, 3.5, "%s%n", -1LL, 18446744073709551615ull, 2, 1e300};
    // Every prefix of the mix, so that patterns with few placeholders pass too.
    for (std::size_t count = 0; count <= sizeof args / sizeof args[0]; ++count) {
        CString out;
        const bool ok = textFormat::formatArgs(out, pattern, args, count);
        if (!ok && !out.IsEmpty())
            std::abort();
        // Each placeholder takes at least two pattern bytes and adds at most
        // a padded width or a bounded number.
        const std::size_t bound = size + (size / 2 + 1) * (2 * textFormat::kMaxWidth + 400);
        if (static_cast<std::size_t>(out.GetLength()) > bound)
            std::abort();
    }
    return 0;
}
