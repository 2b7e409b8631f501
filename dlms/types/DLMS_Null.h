#pragma once
// The DLMS null-data (and "Don't care"): no octets at all.
#include "dlms/types/DLMS_Object.h"

class DLMS_Null : public DLMS_Object {
public:
    DLMS_Null() = default;
    DLMS_Null(const DLMS_Null&) = default;
    DLMS_Null& operator=(const DLMS_Null&) { return *this; }
    DLMS_CLASS_NAME(DLMS_Null)

    static DLMS_Object* create();

    void appendAXDRMessage(AXDR_Message&) const override {}
    // Never fails, whatever the reader's state.
    DLMS_ResultCode load(AXDR_MessageReader&) override { return DLMS_RESULT_NO_ERROR; }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return 0; }
};
