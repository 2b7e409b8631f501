// The rule of secrets over octets of any shape: an object list as a meter
// may send it, a description's secret members by logical names, then
// requests through one transfer, and where each request's secrets lie.
// The first two octets give the list's length; each request follows its
// length octet.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/Conversion.h"
#include "dlms/client/DLMS_TraceSecrets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t listSize = std::min<std::size_t>((static_cast<std::size_t>(data[0]) << 8) | data[1], size - 2);
    // Each piece in a buffer of its own size: a read past it is seen.
    const ByteArray list(data + 2, data + 2 + listSize);
    dlmsTraceSecrets::ShortNames names;
    names.load(list.data(), list.size());
    // Members a description calls secret by logical names, which a
    // descriptor's name is looked up against.
    names.describeLogicalName(10030, {0, 0, 96, 99, 0, 255}, {3}, {2});
    dlmsTraceSecrets::Transfer transfer;
    for (std::size_t at = 2 + listSize; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        const ByteArray request(data + at + 1, data + at + 1 + length);
        at += 1 + length;
        const dlmsTraceSecrets::Ways ways = transfer.next(request.data(), request.size(), &names);
        // Where its secrets lie: within the request, in order, each a value
        // or block that the mask replaces.
        const auto places = dlmsTraceSecrets::sentSecretPlaces(request.data(), request.size(), &names,
                                                               ways.sent && dlmsTraceSecrets::continuesTransfer(
                                                                                request.data(), request.size()));
        if (!places)
            continue;
        std::size_t last = 0;
        for (const dlmsTraceSecrets::SecretPlace& place : *places) {
            if (place.from < last || place.to <= place.from || place.to > request.size())
                __builtin_trap();
            last = place.to;
        }
        (void)dlmsTraceSecrets::withSecretsMasked(request.data(), request.size(), *places);
        (void)dlmsTraceSecrets::secretFlags(request.size(), *places);
    }
    // A plain read sends no secret, a write gets none back.
    using dlmsTraceSecrets::Access;
    for (WORD name : {WORD{0}, WORD{0x2020}, WORD{0xFA08}, WORD{0xFFFF}})
        if (names.of(name, Access::Read).sent || names.of(name, Access::Write).received)
            __builtin_trap();
    return 0;
}
