#pragma once
// The short-name READ request: a list of variable access specifications,
// answered entry by entry, in order, by a DLMS_ReadResponse.
#include <cstdint>

#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_ShortNameList.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"

class DLMS_ReadRequest : public DLMS_Request {
public:
    // sizeLimit in octets, 0 for none: the append operations refuse what
    // would take the appended octets past it.
    explicit DLMS_ReadRequest(DWORD sizeLimit = 0);
    DLMS_ReadRequest(const DLMS_ReadRequest&) = delete;
    DLMS_ReadRequest& operator=(const DLMS_ReadRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_ReadRequest)

    // True when the entry was taken over; a refused one stays the caller's.
    bool appendVariableAccessSpecification(DLMS_VariableAccessSpecification* entry);
    // A variable-name entry; false when refused.
    bool appendVariableAccess(std::int16_t shortName);
    bool appendVariableAccess(const DLMS_ObjectName& shortName);
    // A parametrised-access entry that adopts the parameter, also when it is
    // refused (then deleted with it).
    bool appendParametrizedAccess(std::int16_t shortName, std::int8_t selector, DLMS_Data* parameter);
    bool appendParametrizedAccess(const DLMS_ObjectName& shortName, DLMS_Data* parameter);
    // The entry that asks for the block after that number.
    bool appendBlockNumberAccess(WORD blockNumber);

    int getEntryCount() const { return m_list.getElementCount(); }
    // Owned by the request; null past the end.
    DLMS_VariableAccessSpecification* getEntry(int index) const;
    // The name of a variable-name entry; null for other entries.
    DLMS_ObjectName* getVariableName(int index) const;
    // The short name of a variable-name or parametrised-access entry; -1 for
    // other entries or past the end.
    int getShortName(int index) const;
    DLMS_SequenceOf& getList() { return m_list; }

    DWORD getSizeLimit() const { return m_limit.getSizeLimit(); }
    // Refused (false) when the new limit is below the octets counted.
    bool setSizeLimit(DWORD sizeLimit) { return m_limit.changeLimit(sizeLimit, getSize()); }
    DWORD getEncodedSize() const { return m_limit.getEncodedSize(); }

    // A variable name 155, then a parametrised access 156 with a boolean true.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_list.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override;
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_list.getSize(); }

private:
    // Takes over the entry when it is appended, deletes it when refused.
    bool appendOwned(DLMS_VariableAccessSpecification* entry);

    DLMS_SequenceOf m_list;
    DLMS_SizeLimit m_limit;
};

// Factories (caller owns; no size limit).
DLMS_Object* createReadRequest();

// Frees the variable access descriptions, then the request's list
// description.
void releaseReadRequestDescriptions();
