// Decodes arbitrary octets as a set response, and as a set request (what
// the test server receives); whatever decodes must encode, size and trace
// itself without faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dlms/types/DLMS_SetRequest.h"
#include "dlms/types/DLMS_SetResponse.h"

namespace {
template <class Pdu>
void check(const uint8_t* data, size_t size)
{
    AXDR_Message message(data, size);
    AXDR_MessageReader reader(message);
    Pdu pdu;
    const DLMS_ResultCode result = pdu.load(reader);
    AXDR_Message again;
    pdu.appendAXDRMessage(again);
    // A value left without alternative by a failed decode tells a size of
    // 1 but writes nothing, so the size is held to the octets only for a
    // complete decode.
    if (result == 0 && static_cast<std::size_t>(pdu.getSize()) != again.getLength())
        std::abort();
    if (result == 0 && again.getLength() > reader.getPosition())
        std::abort();
    (void)pdu.getTraceText(CString(), 0, CString(), true, 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check<DLMS_SetResponse>(data, size);
    check<DLMS_SetRequest>(data, size);
    DLMS_SetResponse response;
    AXDR_Message message(data, size);
    AXDR_MessageReader reader(message);
    response.load(reader);
    for (unsigned i = 0; i < 4; ++i)
        (void)response.getResult(i);
    (void)response.getBlockNumber();
    return 0;
}
