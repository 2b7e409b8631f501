#pragma once
// The 3-octet LLC header in front of every APDU over the link: destination
// LSAP, source LSAP and quality.
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "platform/Types.h"

class LLC_ProtocolData {
public:
    static constexpr BYTE kBroadcastDestination = 0xFF;

    // Reads the three octets; a short reader leaves readError non-zero.
    explicit LLC_ProtocolData(AXDR_MessageReader& reader);
    LLC_ProtocolData(BYTE destinationLSAP, BYTE sourceLSAP, BYTE quality);
    virtual ~LLC_ProtocolData() = default;

    virtual void appendAXDRMessage(AXDR_Message& message) const;
    virtual void load(AXDR_MessageReader& reader);

    // An answer's header: all three octets there and either the broadcast
    // destination or both LSAPs as expected.
    bool isAccepted(BYTE expectedSource, BYTE expectedDestination) const;

    BYTE getDestinationLSAP() const { return m_destinationLSAP; }
    BYTE getSourceLSAP() const { return m_sourceLSAP; }
    BYTE getQuality() const { return m_quality; }
    BYTE getReadError() const { return m_readError; }

private:
    BYTE m_destinationLSAP = 0;
    BYTE m_sourceLSAP = 0;
    BYTE m_quality = 0;
    BYTE m_readError = 0;
};
