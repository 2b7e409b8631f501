// Decodes arbitrary octets as a get response (the octets after the APDU
// tag); whatever decodes must encode, size and trace itself without faults,
// and a block's raw data goes through the reassembly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dlms/types/DLMS_BlockReassembly.h"
#include "dlms/types/DLMS_GetResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AXDR_Message message(data, size);
    AXDR_MessageReader reader(message);
    DLMS_GetResponse response;
    const DLMS_ResultCode result = response.load(reader);
    AXDR_Message again;
    response.appendAXDRMessage(again);
    // A value left without alternative by a failed decode tells a size of
    // 1 but writes nothing, so the size is held to the octets only for a
    // complete decode.
    if (result == 0 && static_cast<std::size_t>(response.getSize()) != again.getLength())
        std::abort();
    if (result == 0 && again.getLength() > reader.getPosition())
        std::abort();
    (void)response.getTraceText(CString(), 0, CString(), true, 0);
    (void)response.getDataAccessResult();
    (void)response.isLastBlock();
    if (DLMS_GetResponseWithDataBlock* block = response.asWithDataBlock()) {
        DLMS_BlockReassembly blocks;
        if (blocks.addBlock(*block) == DLMS_BlockStatus::Accepted) {
            DLMS_Data value;
            (void)blocks.decode(value);
        }
    }
    if (DLMS_GetResponseWithList* list = response.asWithList())
        for (int i = 0; i < list->getResultCount(); ++i)
            delete list->takeResultValue(i);
    return 0;
}
