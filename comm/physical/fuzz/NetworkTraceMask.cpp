#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "comm/physical/NetworkTraceMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteArray octets(data, data + size);
    // The first octet decides whether a secret is on its way, and which way.
    const bool inFlight = size > 0 && (data[0] & 1) != 0;
    const TraceWay way = size > 0 && (data[0] & 2) != 0 ? TraceWay::Received : TraceWay::Sent;
    NetworkTraceMask::SecretInFlight secret(inFlight && way == TraceWay::Sent, inFlight && way == TraceWay::Received);
    // And whether a message goes out whose pieces the rest may carry: the
    // second octet gives its length.
    std::optional<NetworkTraceMask::MessageInFlight> message;
    if (size > 1 && (data[0] & 4) != 0) {
        const std::size_t length = std::min<std::size_t>(data[1], size - 2);
        message.emplace(ByteArray(data + 2, data + 2 + length));
        octets.assign(data + 2 + length, data + size);
    }
    const CString text = NetworkTraceMask::toTraceText(octets, way);
    if (static_cast<size_t>(text.GetLength()) != 2 * octets.size())
        __builtin_trap();
    return 0;
}
