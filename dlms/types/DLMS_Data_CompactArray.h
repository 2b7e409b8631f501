#pragma once
// The value of the Data alternative compact-array: a type description of the
// elements and the contents as one octet string, kept as raw octets.
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_Sequence.h"
#include "dlms/types/DLMS__TypeDescription.h"

class DLMS_Data_CompactArray : public DLMS_Object {
public:
    DLMS_Data_CompactArray();
    DLMS_Data_CompactArray(const DLMS_Data_CompactArray&) = delete;
    DLMS_Data_CompactArray& operator=(const DLMS_Data_CompactArray&) = delete;
    DLMS_CLASS_NAME(DLMS_Data_CompactArray)

    // Owned by the compact array.
    DLMS__TypeDescription* getContentsDescription() const;
    DLMS_OctetString* getArrayContents() const;

    void appendAXDRMessage(AXDR_Message& message) const override { m_sequence.appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_sequence.load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_sequence.getSize(); }

private:
    DLMS_Sequence m_sequence;
};

// The factory of the Data alternative 19 (caller owns).
DLMS_Object* createCompactArray();
void buildCompactArrayDescription();
// Also frees the type description's descriptions.
void releaseCompactArrayDescription();
