// Meter answers of any shape through the DLMS layer's exchange: the LLC
// header check, short-name block reassembly and the final decoding.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dlms/client/fuzz/FuzzStack.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_ReadRequest.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DLMS_Interface layer(false, false, nullptr);
    layer.adoptComInterfaceHandler(new fuzzing::FuzzStack(&layer, data, size));
    layer.setProtocolState(DLMS_Interface::STATE_INITIATED);
    DLMS_ReadRequest request;
    request.appendVariableAccess(static_cast<std::int16_t>(0x1234));
    std::unique_ptr<DLMS_Response> response(layer.sendReceive(request));
    return 0;
}
