#pragma once
// One result of a command run: the value read or returned, the meter's
// short-name data-access error or logical-name data-access result, another
// DLMS value such as an action result, or nothing; or the mark of a command
// that was never sent because no request the meter takes could carry it.
#include <cstddef>

#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Object.h"

class DLMS_Data;
class DLMS_DataAccessError;

class DLMS_ResponseElement {
public:
    // Takes over the object (may be null).
    explicit DLMS_ResponseElement(DLMS_Object* object);
    virtual ~DLMS_ResponseElement();
    DLMS_ResponseElement(const DLMS_ResponseElement&) = delete;
    DLMS_ResponseElement& operator=(const DLMS_ResponseElement&) = delete;

    DLMS_Object* getValue() const { return value.get(); }
    DLMS_Data* asData() const;
    DLMS_DataAccessError* asDataAccessError() const;
    // The value of a held data-access error or result; 0 (success) otherwise.
    // A command left out counts as refused for another reason (250) to a
    // caller that asks for the code alone.
    BYTE getResultCode() const;

    // The result of a command that was not sent: its request would take
    // that many octets, more than the most the meter takes. Holds nothing.
    static DLMS_ResponseElement* leftOut(std::size_t needed, std::size_t most);
    bool isLeftOut() const { return m_leftOutNeeded != 0; }
    std::size_t getLeftOutNeeded() const { return m_leftOutNeeded; }
    std::size_t getLeftOutLimit() const { return m_leftOutLimit; }

    TOptionalByValue<DLMS_Object> value;

private:
    std::size_t m_leftOutNeeded = 0;
    std::size_t m_leftOutLimit = 0;
};
