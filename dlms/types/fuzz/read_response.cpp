// Decodes arbitrary octets as the body of a short-name read response (what
// a meter answers); whatever decodes must encode, size and trace itself
// without faults, and a block of a long answer must join without faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dlms/types/DLMS_ReadResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AXDR_Message message(data, size);
    AXDR_MessageReader reader(message);
    DLMS_ReadResponse response;
    const DLMS_ResultCode result = response.load(reader);
    AXDR_Message again;
    response.appendAXDRMessage(again);
    if (result == 0) {
        // The size told is what is written, and canonical forms are never
        // longer than what was read.
        if (static_cast<std::size_t>(response.getSize()) != again.getLength())
            std::abort();
        if (again.getLength() > reader.getPosition())
            std::abort();
        if (response.getEncodedSize() != again.getLength())
            std::abort();
    }
    (void)response.getTraceText(CString(), 0, CString(), true, 0);
    DLMS_ShortNameBlockAssembler assembler;
    for (int i = 0; i < response.getElementCount(); ++i) {
        (void)response.getData(i);
        (void)response.getAccessErrorCode(i);
        if (const DLMS_Data_Block_Result* block = response.getElement(i)->asDataBlockResult())
            (void)assembler.addBlock(*block);
    }
    return 0;
}
