// Any octets as a received APDU: decoding must not fault or read past the
// end, and a PDU that decodes must encode, size and trace itself soundly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "dlms/types/DLMS_PDU.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AXDR_Message message(data, size);
    AXDR_MessageReader reader(message);
    DLMS_PDU pdu(reader);
    if (reader.getPosition() > size)
        std::abort();
    AXDR_Message again;
    pdu.appendAXDRMessage(again);
    if (pdu.getStatus() == 0) {
        if (pdu.getValue() == nullptr || DLMS_PDU::tagForPdu(pdu.getValue()) != pdu.getTag())
            std::abort();
        if (static_cast<std::size_t>(pdu.getSize()) != again.getLength())
            std::abort();
        // What was written reads back to the same octets.
        AXDR_MessageReader second(again);
        DLMS_PDU copy(second);
        if (copy.getStatus() != 0)
            std::abort();
        AXDR_Message third;
        copy.appendAXDRMessage(third);
        if (third.getBuffer() != again.getBuffer())
            std::abort();
    }
    (void)pdu.getTraceText(CString(), 0, CString(), true, 6);
    (void)pdu.getTraceText(CString(), 1, CString(), false, 0);
    std::unique_ptr<DLMS_Object> value(pdu.releaseValue());
    return 0;
}
