#pragma once
// The short-name INFORMATION-REPORT: an unsolicited report of variables and
// their values (paired by index), with an optional time stamp.
#include <cstdint>

#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_Sequence.h"
#include "dlms/types/DLMS_VariableAccessSpecification.h"

class DLMS_InformationReportRequest : public DLMS_Request {
public:
    DLMS_InformationReportRequest();
    DLMS_InformationReportRequest(const DLMS_InformationReportRequest&) = delete;
    DLMS_InformationReportRequest& operator=(const DLMS_InformationReportRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_InformationReportRequest)

    // A variable-name entry (no size limit).
    void appendVariableAccess(std::int16_t shortName);
    void appendVariableAccess(const DLMS_ObjectName& shortName);
    // A parametrised-access entry with selector 0 adopting the parameter;
    // returns 0.
    DLMS_ResultCode appendParametrizedAccess(std::int16_t shortName, DLMS_Data* parameter);
    DLMS_ResultCode appendParametrizedAccess(const DLMS_ObjectName& shortName, DLMS_Data* parameter);
    // True when taken over; null or another class stays the caller's.
    bool appendData(DLMS_Data* data);
    int getCount() const;
    // Removes and deletes that very value.
    void removeData(DLMS_Object* data);
    // As DLMS_WriteRequest::removeVariable.
    DLMS_Object* removeVariable(std::int16_t shortName);
    DLMS_Object* removeVariable(const DLMS_ObjectName& shortName);

    DLMS_OptionalRef<DLMS_OctetString> getCurrentTime() const;
    // Owned by the report.
    DLMS_SequenceOf* getVariableAccessList() const;
    DLMS_SequenceOf* getListOfData() const;

    // current-time "012345"; one parametrised access 213 with a long 13.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_sequence->appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_sequence->load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence->getSize(); }

private:
    TOptionalByValue<DLMS_Sequence> m_sequence;
};

// Factory (caller owns).
DLMS_Object* createInformationReportRequest();

// Frees the variable access descriptions, then the report's own.
void releaseInformationReportRequestDescriptions();
