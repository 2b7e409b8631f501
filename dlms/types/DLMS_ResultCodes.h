#pragma once
// The result codes of the service responses, one octet each, 0 success:
// the data-access result of a get or set, the result of an action and the
// data-access error of a short-name read or write.
#include "dlms/types/DLMS_Enumerated.h"

enum DLMS_DataAccessResult_Types : BYTE {
    DAR_SUCCESS = 0,
    DAR_HARDWARE_FAULT = 1,
    DAR_TEMPORARY_FAILURE = 2,
    DAR_READ_WRITE_DENIED = 3,
    DAR_OBJECT_UNDEFINED = 4,
    DAR_OBJECT_CLASS_INCONSISTENT = 9,
    DAR_OBJECT_UNAVAILABLE = 11,
    DAR_TYPE_UNMATCHED = 12,
    DAR_SCOPE_OF_ACCESS_VIOLATED = 13,
    DAR_DATA_BLOCK_UNAVAILABLE = 14,
    DAR_LONG_GET_ABORTED = 15,
    DAR_NO_LONG_GET_IN_PROGRESS = 16,
    DAR_LONG_SET_ABORTED = 17,
    DAR_NO_LONG_SET_IN_PROGRESS = 18,
    DAR_DATA_BLOCK_NUMBER_INVALID = 19,
    DAR_OTHER_REASON = 250,
};

enum DLMS_ActionResult_Types : BYTE {
    AR_SUCCESS = 0,
    AR_HARDWARE_FAULT = 1,
    AR_TEMPORARY_FAILURE = 2,
    AR_READ_WRITE_DENIED = 3,
    AR_OBJECT_UNDEFINED = 4,
    AR_OBJECT_CLASS_INCONSISTENT = 9,
    AR_OBJECT_UNAVAILABLE = 11,
    AR_TYPE_UNMATCHED = 12,
    AR_SCOPE_OF_ACCESS_VIOLATED = 13,
    AR_DATA_BLOCK_UNAVAILABLE = 14,
    AR_LONG_ACTION_ABORTED = 15,
    AR_NO_LONG_ACTION_IN_PROGRESS = 16,
    AR_OTHER_REASON = 250,
};

enum DLMS_DataAccessError_Types : BYTE {
    DAE_OTHER_REASON = 0,
    DAE_HARDWARE_FAULT = 1,
    DAE_TEMPORARY_FAILURE = 2,
    DAE_READ_WRITE_DENIED = 3,
    DAE_OBJECT_UNDEFINED = 4,
    DAE_OBJECT_CLASS_INCONSISTENT = 9,
    DAE_OBJECT_UNAVAILABLE = 11,
    DAE_TYPE_UNMATCHED = 12,
    DAE_SCOPE_OF_ACCESS_VIOLATED = 13,
};

// Traced as its member: an "Enumerated" line with the number.
class DLMS_DataAccessResult : public DLMS_Enumerated_T<DLMS_DataAccessResult_Types> {
public:
    DLMS_CLASS_NAME(DLMS_DataAccessResult)
};

class DLMS_ActionResult : public DLMS_Enumerated_T<DLMS_ActionResult_Types> {
public:
    DLMS_CLASS_NAME(DLMS_ActionResult)
};

// Traced under its own name, with the value's text.
class DLMS_DataAccessError : public DLMS_Enumerated_T<DLMS_DataAccessError_Types> {
public:
    DLMS_CLASS_NAME(DLMS_DataAccessError)

    // " (read-write-denied)" and the like; " (value out of dlms-standard)"
    // for a value without a name here, 0 included.
    CString getValueText() const;

    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
};

// Factories (caller owns).
DLMS_Object* createDataAccessResult();
DLMS_Object* createActionResult();
DLMS_Object* createDataAccessError();
