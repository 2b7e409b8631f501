#include <cstddef>
#include <cstdint>

#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Message.h"

// Splits received octets into wrapper messages the way the line adapter
// does: whole messages are cut from the front and parsed one by one, and a
// parsed message encodes back to the octets it came from.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static WrapperMgmt settings(false);
    settings.setSupportedVersions("0;1,2");
    ByteArray buffer(data, data + size);

    Wrapper_Message whole(&settings);
    whole.parse(buffer);

    while (const size_t first = Wrapper_Message::completeSize(buffer)) {
        if (first > buffer.size() || first < Wrapper_Message::kHeaderSize)
            __builtin_trap();
        const ByteArray octets(buffer.begin(), buffer.begin() + static_cast<long>(first));
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(first));
        Wrapper_Message message(&settings);
        message.parse(octets);
        if (message.getErrorCode() == 2 || message.getErrorCode() == 4)
            __builtin_trap();
        if (message.hasError())
            continue;
        WrapperMgmt sender(false);
        sender.setVersion(message.getVersion());
        sender.setSrcPort(message.getSourcePort());
        sender.setDestPort(message.getDestinationPort());
        Wrapper_Message again(&sender, message.getPayload());
        if (again.encode() != octets)
            __builtin_trap();
    }
    return 0;
}
