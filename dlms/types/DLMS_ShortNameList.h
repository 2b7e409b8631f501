#pragma once
// What the short-name read and write PDUs share: a size limit on what the
// add operations may append, and the trace of a PDU that is one list.
#include <cstdint>

#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_SequenceOf.h"

// The result code of an add that the size limit refused.
constexpr DLMS_ResultCode DLMS_RESULT_SIZE_LIMIT = 23;

// Counts the octets the add operations have appended against a limit
// (0 = none).
class DLMS_SizeLimit {
public:
    explicit DLMS_SizeLimit(DWORD sizeLimit = 0) : m_sizeLimit(sizeLimit) {}

    DWORD getSizeLimit() const { return m_sizeLimit; }
    // The running total: after construction only what was appended; after
    // a decode, a limit change or a removal the whole encoded size.
    DWORD getEncodedSize() const { return m_encodedSize; }

    // Whether an object of that size may still be appended.
    bool admits(int size) const
    {
        return m_sizeLimit == 0 || static_cast<unsigned long long>(m_encodedSize) + static_cast<unsigned>(size) <=
                                       m_sizeLimit;
    }
    void count(int size) { m_encodedSize += static_cast<DWORD>(size); }
    void setEncodedSize(int size) { m_encodedSize = static_cast<DWORD>(size); }
    // Refused (false) when the new limit is below what is counted already;
    // 0, no limit, is always taken. wholeSize is the PDU's encoded size.
    bool changeLimit(DWORD sizeLimit, int wholeSize)
    {
        if (sizeLimit != 0 && sizeLimit < m_encodedSize)
            return false;
        m_sizeLimit = sizeLimit;
        m_encodedSize = static_cast<DWORD>(wholeSize);
        return true;
    }

private:
    DWORD m_sizeLimit;
    DWORD m_encodedSize = 0;
};

// The trace of a PDU that is one list: its own line marked with the list's
// count as length and the elements as value, then the list one level
// deeper.
CString dlmsListWrapperTrace(DLMS_Object& object, DLMS_SequenceOf& list, const CString& prefix, BYTE level,
                             const CString& name, bool withPositions, int position);

// The trace of a short-name entry or result that is one choice: its own line
// marked with the choice's tag and value, then the choice one level deeper.
CString dlmsTaggedChoiceTrace(DLMS_Object& object, DLMS_Choice* choice, const CString& prefix, BYTE level,
                              const CString& name, bool withPositions, int position);

// Of entries and values paired by index: removes and deletes each
// variable-name entry of that name and takes out the value of the same
// index. The value of the last match goes to the caller (null when none
// matched); those of earlier matches are deleted, as nobody else could.
DLMS_Object* dlmsRemoveVariable(DLMS_SequenceOf* entries, DLMS_SequenceOf* values, std::int16_t shortName);
// Removes every occurrence of that very value and deletes it once.
void dlmsRemoveValue(DLMS_SequenceOf* values, DLMS_Object* value);

// A decoded list wrapper: the counted size follows the decoding.
template <class Pdu>
DLMS_ResultCode dlmsLoadCounted(Pdu& pdu, DLMS_Object& value, DLMS_SizeLimit& limit, AXDR_MessageReader& reader)
{
    limit.setEncodedSize(0);
    const DLMS_ResultCode result = value.load(reader);
    if (result == DLMS_RESULT_NO_ERROR)
        limit.setEncodedSize(pdu.getSize());
    return result;
}
