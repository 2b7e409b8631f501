#include <cstddef>
#include <cstdint>

#include "comm/physical/NetworkTraceMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteArray octets(data, data + size);
    const CString text = NetworkTraceMask::toTraceText(octets);
    if (static_cast<size_t>(text.GetLength()) != 2 * size)
        __builtin_trap();
    return 0;
}
