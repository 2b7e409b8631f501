#include <cstddef>
#include <cstdint>

#include "comm/physical/NetworkTraceMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteArray octets(data, data + size);
    // The first octet decides whether a secret is on its way, and which way.
    const bool inFlight = size > 0 && (data[0] & 1) != 0;
    const TraceWay way = size > 0 && (data[0] & 2) != 0 ? TraceWay::Received : TraceWay::Sent;
    NetworkTraceMask::SecretInFlight secret(inFlight && way == TraceWay::Sent, inFlight && way == TraceWay::Received);
    const CString text = NetworkTraceMask::toTraceText(octets, way);
    if (static_cast<size_t>(text.GetLength()) != 2 * size)
        __builtin_trap();
    return 0;
}
