// Decodes arbitrary octets as each ACSE PDU (the octets after the APDU tag);
// whatever decodes must encode, size and trace itself without faults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dlms/types/ACSE_ApplicationAssociation.h"
#include "dlms/types/ACSE_Release.h"

namespace {
void exercise(DLMS_Object& pdu, const AXDR_Message& message)
{
    AXDR_MessageReader reader(message);
    const DLMS_ResultCode result = pdu.load(reader);
    (void)pdu.getTraceText(CString(), 0, CString(), true, 0);
    (void)pdu.getTraceText(CString(), 0, CString(), false, 0);
    AXDR_Message again;
    pdu.appendAXDRMessage(again);
    if (result == 0 && static_cast<std::size_t>(pdu.getSize()) != again.getLength())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const AXDR_Message message(data, size);
    ACSE_ApplicationAssociationRequest request;
    exercise(request, message);
    ACSE_ApplicationAssociationResponse response;
    exercise(response, message);
    (void)response.getAssociationError();
    ACSE_ReleaseRequest release;
    exercise(release, message);
    ACSE_ReleaseResponse releaseResponse;
    exercise(releaseResponse, message);
    return 0;
}
