#pragma once
// The line check that the DLMS layer gives the wrapper's keep-alive: a
// request the association agreed to and nothing else. By logical names a
// GET of the current association's logical name (class 15, 0.0.40.0.0.255,
// attribute 1), confirmed, of normal priority, with an invoke id that no
// command of the client uses; by short names a READ of the current
// association object's logical name at the base name the meter announced
// (0xFA00 where it named none). None where the association did not grant
// that service, is no COSEM association, or is ciphered (the client sends
// nothing ciphered).
#include <memory>

#include "comm/layer/IdleLineCheck.h"

class DLMS_Interface;

class DLMS_IdleLineCheck : public IdleLineCheck {
public:
    static constexpr BYTE kInvokeId = 15;
    static constexpr WORD kCurrentAssociationName = 0xFA00;
    static constexpr WORD kAssociationLnClass = 15;

    // The check of the layer's association as it stands (initiated, with its
    // conformance); null with the reason in why where it allows none.
    static std::shared_ptr<const IdleLineCheck> ofAssociation(DLMS_Interface& layer, WORD vaaName, bool ciphered,
                                                              CString& why);

    const ByteArray& request() const override { return m_request; }
    bool isAnswer(const ByteArray& octets) const override;
    CString describe() const override { return m_text; }

private:
    DLMS_IdleLineCheck(ByteArray request, std::size_t header, bool logicalNames, CString text);

    ByteArray m_request;
    // Octets before the APDU, the LLC header.
    std::size_t m_header;
    bool m_logicalNames;
    CString m_text;
};
