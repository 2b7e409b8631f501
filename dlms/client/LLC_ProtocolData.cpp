#include "dlms/client/LLC_ProtocolData.h"

LLC_ProtocolData::LLC_ProtocolData(AXDR_MessageReader& reader)
{
    load(reader);
}

LLC_ProtocolData::LLC_ProtocolData(BYTE destinationLSAP, BYTE sourceLSAP, BYTE quality)
    : m_destinationLSAP(destinationLSAP), m_sourceLSAP(sourceLSAP), m_quality(quality)
{
}

void LLC_ProtocolData::appendAXDRMessage(AXDR_Message& message) const
{
    message.appendByte(m_destinationLSAP);
    message.appendByte(m_sourceLSAP);
    message.appendByte(m_quality);
}

void LLC_ProtocolData::load(AXDR_MessageReader& reader)
{
    m_destinationLSAP = reader.readByte();
    m_sourceLSAP = reader.readByte();
    m_quality = reader.readByte();
    m_readError = static_cast<BYTE>(reader.failed() ? (reader.getErrorCode() ? reader.getErrorCode() : 19) : 0);
}

bool LLC_ProtocolData::isAccepted(BYTE expectedSource, BYTE expectedDestination) const
{
    if (m_readError != 0)
        return false;
    return m_destinationLSAP == kBroadcastDestination ||
           (m_destinationLSAP == expectedDestination && m_sourceLSAP == expectedSource);
}
