#pragma once
// Result codes of decoding and of choice selection, and the encoding rules an
// object can follow. The codes are those of the error category "DLMSCat"
// (texts 3700 + code).
#include <cstdint>

#include "platform/Types.h"

using DLMS_ResultCode = BYTE;

constexpr DLMS_ResultCode DLMS_RESULT_NO_ERROR = 0;
// The reader ran past the end or met a value it cannot take.
constexpr DLMS_ResultCode DLMS_RESULT_WRONG_ENCODING = 19;
// A tag without alternative, or a choice that already holds a value.
constexpr DLMS_ResultCode DLMS_RESULT_INVALID_CHOICE = 20;
// A choice without a description.
constexpr DLMS_ResultCode DLMS_RESULT_MISSING_DESCRIPTION = 21;

// The error category of the A-XDR writer and reader.
constexpr const char* DLMS_ERROR_CATEGORY = "DLMSCat";

// Any value other than BER behaves as A-XDR.
enum DLMS_Encoding : std::int32_t {
    DLMS_ENCODING_AXDR = 0, // xDLMS PDUs and data values
    DLMS_ENCODING_BER = 1,  // components of the ACSE PDUs
};
