/*
 * Turns one PDU's octets into trace text: a reader over the message steps past a leading LLC
 * header, the PDU is built from that reader, and its text and status are then taken separately.
 */
#include "dlms/client/DLMS_TestInterface.h"

#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_PDU.h"

namespace {
constexpr BYTE kLlcFirstOctet = 0xE6;
constexpr int kLlcHeaderLength = 3;
// Two hex characters an octet in the position texts.
constexpr int kLlcPositionOffset = 2 * kLlcHeaderLength;
} // namespace

DLMS_TestInterface::DLMS_TestInterface(bool createStack, bool registryBacked, const DLMSMgmt* settingsTemplate)
    : DLMS_Interface(createStack, registryBacked, settingsTemplate)
{
}

CString DLMS_TestInterface::decodeText(const ByteArray& octets, bool forceTrace, bool withPositions)
{
    // Must come first: front() below is undefined on an empty array.
    if (octets.empty())
        return CString();
    const AXDR_Message message(octets);
    AXDR_MessageReader reader(message);
    int offset = 0;
    if (octets.front() == kLlcFirstOctet) {
        for (int i = 0; i < kLlcHeaderLength; ++i)
            reader.readByte();
        // Three skipped octets are 2 * 3 = 6 characters, so positions still count from the
        // header's start.
        offset = kLlcPositionOffset;
    }
    DLMS_PDU pdu(reader);
    CString text;
    if (getDLMSMgmt().isTraceInfo() || forceTrace) {
        text = pdu.getTraceText(CString(), 0, CString(), withPositions, offset);
        getTracer()->trace(text.GetString());
    }
    // Outside the trace branch, so a failure is recorded even when the text stays empty.
    if (pdu.getStatus() != DLMS_RESULT_NO_ERROR)
        addError(pdu.getStatus(), SEVERITY_ERROR, nullptr);
    return text;
}
