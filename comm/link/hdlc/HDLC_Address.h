#pragma once
// The HDLC MAC address of a station: upper address, optional lower address,
// and the combined value that goes into an address field.
#include "platform/Types.h"

class HDLC_Address {
public:
    // Both flags take the one flag: a lower address given is sent in the
    // four-octet form.
    HDLC_Address(WORD upper, WORD lower, bool flag);
    explicit HDLC_Address(DWORD combined = 0);
    HDLC_Address(const HDLC_Address&) = default;
    HDLC_Address& operator=(const HDLC_Address&) = default;
    virtual ~HDLC_Address() = default;

    DWORD compose() const;
    // Takes the low 28 bits; a value below 128 sets only the upper address.
    // Returns the new upper address.
    WORD split(DWORD value);

    WORD getLower() const { return m_lower; }
    WORD getUpper() const { return m_upper; }
    bool isLowerUsed() const { return m_lowerUsed; }
    bool isFourOctetForm() const { return m_fourOctetForm; }
    void setLower(WORD lower) { m_lower = lower; }
    void setUpper(WORD upper) { m_upper = upper; }
    void setLowerUsed(bool used) { m_lowerUsed = used; }
    void setFourOctetForm(bool fourOctets) { m_fourOctetForm = fourOctets; }

private:
    WORD m_lower = 0;
    WORD m_upper = 0;
    bool m_lowerUsed = false;
    bool m_fourOctetForm = false;
};
