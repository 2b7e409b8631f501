#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "comm/physical/NetworkTraceMask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteArray octets(data, data + size);
    // The first octet decides whether a secret is on its way, and which way.
    const bool inFlight = size > 0 && (data[0] & 1) != 0;
    const TraceWay way = size > 0 && (data[0] & 2) != 0 ? TraceWay::Received : TraceWay::Sent;
    NetworkTraceMask::SecretInFlight secret(inFlight && way == TraceWay::Sent, inFlight && way == TraceWay::Received);
    // And whether a message goes out whose pieces the rest may carry: the
    // second octet gives its length. With the fourth bit the layer above
    // names octets of it secret, by the first octet's high bits in turn.
    std::optional<NetworkTraceMask::MessageInFlight> message;
    ByteArray sent;
    std::vector<bool> named;
    if (size > 1 && (data[0] & 4) != 0) {
        const std::size_t length = std::min<std::size_t>(data[1], size - 2);
        sent.assign(data + 2, data + 2 + length);
        if ((data[0] & 8) != 0)
            for (std::size_t i = 0; i < length; ++i)
                named.push_back(((data[0] >> (4 + i % 4)) & 1) != 0);
        message.emplace(sent, named.empty() ? nullptr : &named);
        octets.assign(data + 2 + length, data + size);
    }
    const CString text = NetworkTraceMask::toTraceText(octets, way);
    if (static_cast<size_t>(text.GetLength()) != 2 * octets.size())
        __builtin_trap();
    // The message itself on its way out shows none of the octets named.
    if (!named.empty()) {
        const CString whole = NetworkTraceMask::toTraceText(sent, TraceWay::Sent);
        for (std::size_t i = 0; i < named.size(); ++i)
            if (named[i] && whole.Mid(static_cast<int>(2 * i), 2) != "**")
                __builtin_trap();
    }
    return 0;
}
