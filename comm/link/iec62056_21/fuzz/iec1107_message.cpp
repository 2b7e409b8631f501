#include <cstddef>
#include <cstdint>
#include <memory>

#include "comm/link/iec62056_21/IEC1107_Message.h"
#include "comm/link/iec62056_21/IEC1107_MessageFactory.h"

// Received octets go to the factory the way the engine hands them over; a
// message that comes out must be valid and must encode again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteArray received(data, data + size);
    (void)IEC1107_Message::computeBCC(received);
    std::unique_ptr<IEC1107_Message> message(IEC1107_MessageFactory::createMessage(received, nullptr));
    if (!message)
        return 0;
    if (!message->isValid())
        __builtin_trap();
    const ByteArray octets = message->encode();
    std::unique_ptr<IEC1107_Message> again(IEC1107_MessageFactory::createMessage(octets, nullptr));
    (void)again;
    return 0;
}
