#pragma once
// A DLMS layer that can also turn the octets of one DLMS or ACSE PDU into
// its readable trace text: the layer of a test session and of the PDU
// analyser, which builds it without a link stack.
#include "dlms/client/DLMS_Interface.h"

class DLMS_TestInterface : public DLMS_Interface {
public:
    DLMS_TestInterface(bool createStack, bool registryBacked, const DLMSMgmt* settingsTemplate);

    // The PDU's trace text when "TraceInfo" is set or forceTrace is true,
    // also written to the tracer; empty otherwise. A PDU that does not
    // decode leaves the decoder's status in the error state. An LLC header
    // in front (first octet E6) is skipped.
    CString decodeText(const ByteArray& octets, bool forceTrace, bool withPositions);
};
