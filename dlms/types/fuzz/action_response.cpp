// Decodes arbitrary octets as an action response, and as an action request;
// whatever decodes must encode, size and trace itself without faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dlms/types/DLMS_ActionRequest.h"
#include "dlms/types/DLMS_ActionResponse.h"
#include "dlms/types/DLMS_BlockReassembly.h"

namespace {
template <class Pdu>
void check(const uint8_t* data, size_t size, Pdu& pdu)
{
    AXDR_Message message(data, size);
    AXDR_MessageReader reader(message);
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
    DLMS_ActionRequest request;
    check(data, size, request);
    DLMS_ActionResponse response;
    check(data, size, response);
    (void)response.isLastBlock();
    if (DLMS_NormalActionResponse* normal = response.asNormal())
        if (DLMS_ActionResponsePdu* single = normal->getSingleResponse()) {
            (void)single->getResult();
            (void)single->getReturnParameters();
            (void)single->getReturnDataAccessResult();
        }
    if (DLMS_ActionResponseWithPBlock* block = response.asWithPBlock()) {
        DLMS_BlockReassembly blocks;
        if (blocks.addBlock(*block) == DLMS_BlockStatus::Accepted) {
            DLMS_Data value;
            (void)blocks.decode(value);
        }
    }
    return 0;
}
