// The first octet picks a short-name or event PDU (its APDU tag), the rest
// is decoded into it; whatever decodes must encode, size and trace itself
// without faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "dlms/types/DLMS_EventNotificationRequest.h"
#include "dlms/types/DLMS_GetNameListRequest.h"
#include "dlms/types/DLMS_GetStatusRequest.h"
#include "dlms/types/DLMS_GetVariableAttributeRequest.h"
#include "dlms/types/DLMS_InformationReportRequest.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"

namespace {
// Returns a new, empty PDU that the caller owns. It is called twice with the same octet, so the
// copy that reads the encoding back has the type of the first object.
DLMS_Object* createFor(uint8_t tag)
{
    switch (tag) {
    case 0x02: return createGetStatusRequest();
    case 0x03: return createGetNameListRequest();
    case 0x04: return createGetVariableAttributeRequest();
    case 0x05: return createReadRequest();
    case 0x06: return createWriteRequest();
    case 0x09: return createGetStatusResponse();
    case 0x0A: return createGetNameListResponse();
    case 0x0B: return createGetVariableAttributeResponse();
    case 0x0C: return createReadResponse();
    case 0x0D: return createWriteResponse();
    case 0x18: return createInformationReportRequest();
    case 0xC2: return createEventNotificationRequest();
    // Any octet not listed still decodes something, a bare variable access specification, so no
    // input is turned away for its first octet.
    default: return createVariableAccessSpecification();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The selector octet must exist before data[0] is read and size - 1 is formed.
    if (size == 0)
        return 0;
    std::unique_ptr<DLMS_Object> pdu(createFor(data[0]));
    // The tag octet stays out of the message, as the PDUs decode from the octet after it. An input
    // of one octet gives an empty message.
    AXDR_Message message(data + 1, size - 1);
    AXDR_MessageReader reader(message);
    const DLMS_ResultCode result = pdu->load(reader);
    AXDR_Message again;
    // Encoded after a failed load too, which must not fault; the checks on the octets apply to a
    // complete decode only.
    pdu->appendAXDRMessage(again);
    if (result == 0) {
        if (static_cast<std::size_t>(pdu->getSize()) != again.getLength())
            std::abort();
        // Held to the octets consumed, not to the whole input: if 6 of 10 octets were read, at
        // most 6 may be written.
        if (again.getLength() > reader.getPosition())
            std::abort();
        // What was written reads back to the same octets.
        AXDR_MessageReader second(again);
        std::unique_ptr<DLMS_Object> copy(createFor(data[0]));
        if (copy->load(second) != 0)
            std::abort();
        AXDR_Message third;
        copy->appendAXDRMessage(third);
        // Compares the two encodings with each other, because the input itself may use longer
        // forms than the writer does.
        if (third.getBuffer() != again.getBuffer())
            std::abort();
    }
    (void)pdu->getTraceText(CString(), 0, CString(), true, 6);
    (void)pdu->getTraceText(CString(), 2, CString("entry"), false, 0);
    return 0;
}
