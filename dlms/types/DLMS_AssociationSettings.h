#pragma once
// What the association request reads from the DLMS settings when it is built
// from them. The DLMS client's settings object implements it; the texts are
// copies the caller owns.
#include "platform/CString.h"
#include "platform/Types.h"

class DLMS_AssociationSettings {
public:
    virtual ~DLMS_AssociationSettings() = default;

    // Authentication mechanism number: 0 none, 1 low, 2 high, 3 MD5,
    // 4 SHA-1, 5 GMAC.
    virtual BYTE getLevel() const = 0;
    // The low-level-security password.
    virtual CString getPassword() const = 0;
    // Names as arcs separated by commas ("2,16,756,5,8,1,2").
    virtual CString getApplNameBreva() const = 0;
    virtual CString getMechNameBreva() const = 0;
    virtual CString getApplNameNuba() const = 0;
    virtual CString getMechNameNuba() const = 0;
    // Bit numbers of the protocol-version field ("1").
    virtual CString getSupportedProtocolVersion() const = 0;
    // True for short-name referencing, false for logical names.
    virtual bool isShortNameAddressing() const = 0;
};
