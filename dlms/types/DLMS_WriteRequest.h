#pragma once
// The short-name WRITE request: the entries to write and their values,
// paired by index (entry i is written with value i).
#include <cstdint>

#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_Sequence.h"
#include "dlms/types/DLMS_ShortNameList.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"

class DLMS_WriteRequest : public DLMS_Request {
public:
    explicit DLMS_WriteRequest(DWORD sizeLimit = 0);
    DLMS_WriteRequest(const DLMS_WriteRequest&) = delete;
    DLMS_WriteRequest& operator=(const DLMS_WriteRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_WriteRequest)

    // A variable-name entry; false when refused.
    bool appendVariableAccess(std::int16_t shortName);
    bool appendVariableAccess(const DLMS_ObjectName& shortName);
    // A parametrised-access entry (selector 0) adopting the parameter, also
    // when refused (then deleted with it).
    bool appendParametrizedAccess(std::int16_t shortName, DLMS_Data* parameter);
    bool appendParametrizedAccess(const DLMS_ObjectName& shortName, DLMS_Data* parameter);
    // True when taken over; a refused entry stays the caller's.
    bool appendVariableAccessSpecification(DLMS_VariableAccessSpecification* entry);
    // True when taken over; a refused value stays the caller's.
    bool addData(DLMS_Data* data);

    // Owned by the request; null only without a description.
    DLMS_SequenceOf* getVariableAccessList() const;
    DLMS_SequenceOf* getListOfData() const;
    // The short name of a variable-name entry; -1 otherwise or past the end.
    int getVariableName(int index) const;
    DLMS_Data* getData(int index) const;
    // Removes and deletes that very value; returns the new counted size.
    DWORD removeData(DLMS_Object* data);
    // Removes and deletes each variable-name entry of that name and takes
    // out the value of the same index; returns the value of the last match
    // (the caller owns it), null when none matched. The values of earlier
    // matches are deleted.
    DLMS_Object* removeVariable(std::int16_t shortName);
    DLMS_Object* removeVariable(const DLMS_ObjectName& shortName);
    // Deletes every entry and value.
    void clear();

    DWORD getSizeLimit() const { return m_limit.getSizeLimit(); }
    bool setSizeLimit(DWORD sizeLimit) { return m_limit.changeLimit(sizeLimit, getSize()); }
    DWORD getEncodedSize() const { return m_limit.getEncodedSize(); }

    // The variable name 113 with a long 13 and a bit string of 17 bits.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_sequence->appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence->getSize(); }

private:
    bool appendOwned(DLMS_VariableAccessSpecification* entry);

    TOptionalByValue<DLMS_Sequence> m_sequence;
    DLMS_SizeLimit m_limit;
};

// Factory (caller owns; no size limit).
DLMS_Object* createWriteRequest();

// Frees the variable access descriptions, then the request's own.
void releaseWriteRequestDescriptions();
