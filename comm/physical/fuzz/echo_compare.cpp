// Compares what came back on the line with what was sent, the way the echo
// wait does: the first octet splits the input into the sent and the received
// bytes. The result must be one of the four answers, and an answer that
// keeps the rest must leave something behind.
#include <cstddef>
#include <cstdint>

#include "comm/physical/SerialAsynchInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t sentCount = data[0] < size - 1 ? data[0] : size - 1;
    const ByteArray sent(data + 1, data + 1 + sentCount);
    const ByteArray received(data + 1 + sentCount, data + size);
    const int result = SerialAsynchEchoHandler::compare(sent, received);
    if (result < SerialAsynchEchoHandler::Incomplete || result > SerialAsynchEchoHandler::EchoAndMore)
        __builtin_trap();
    if (result == SerialAsynchEchoHandler::EchoAndMore && received.size() <= sent.size())
        __builtin_trap();
    return 0;
}
