#pragma once
// One result of a command run: the value read or returned, the meter's
// short-name data-access error or logical-name data-access result, another
// DLMS value such as an action result, or nothing; or the mark of a command
// that was never sent because no request the meter takes could carry it, or
// as it had no value, or that the meter's answer gave no result of its own.
#include <cstddef>

#include "base/TOptionalByValue.h"
#include "platform/CString.h"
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
    // A command left out, not sent or not answered counts as refused for
    // another reason (250) to a caller that asks for the code alone.
    BYTE getResultCode() const;

    // The result of a command that was not sent: its request would take
    // that many octets, more than the most the meter takes. Holds nothing.
    static DLMS_ResponseElement* leftOut(std::size_t needed, std::size_t most);
    bool isLeftOut() const { return m_leftOutNeeded != 0; }
    std::size_t getLeftOutNeeded() const { return m_leftOutNeeded; }
    std::size_t getLeftOutLimit() const { return m_leftOutLimit; }
    // The result of a write that was not sent: it has no value to send.
    static DLMS_ResponseElement* withoutValue();
    bool hadNoValue() const { return m_noValue; }
    // The result of a command whose request the meter answered with no
    // result of its own for it (a count of results that differs, a refusal
    // of the whole request, a choice that is no result): why, in words.
    // Holds nothing; whether a write took place is not known.
    static DLMS_ResponseElement* unanswered(const CString& why);
    bool isUnanswered() const { return m_unanswered; }
    const CString& getUnansweredWhy() const { return m_why; }

    TOptionalByValue<DLMS_Object> value;

private:
    std::size_t m_leftOutNeeded = 0;
    std::size_t m_leftOutLimit = 0;
    bool m_noValue = false;
    bool m_unanswered = false;
    CString m_why;
};
