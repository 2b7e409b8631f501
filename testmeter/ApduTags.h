#pragma once
// The first octets of the APDUs the meter takes and sends.
#include "platform/Types.h"

namespace testmeter::apdu {

constexpr BYTE kAarq = 0x60;
constexpr BYTE kAare = 0x61;
constexpr BYTE kRlrq = 0x62;
constexpr BYTE kRlre = 0x63;
constexpr BYTE kReadRequest = 0x05;
constexpr BYTE kWriteRequest = 0x06;
constexpr BYTE kReadResponse = 0x0C;
constexpr BYTE kWriteResponse = 0x0D;
constexpr BYTE kConfirmedServiceError = 0x0E;
constexpr BYTE kGetRequest = 0xC0;
constexpr BYTE kSetRequest = 0xC1;
constexpr BYTE kActionRequest = 0xC3;
constexpr BYTE kGetResponse = 0xC4;
constexpr BYTE kSetResponse = 0xC5;
constexpr BYTE kActionResponse = 0xC7;
constexpr BYTE kExceptionResponse = 0xD8;

// The kinds of the logical-name services (the octet after the tag).
constexpr BYTE kNormal = 1;
constexpr BYTE kNext = 2;      // get: the next block
constexpr BYTE kWithList = 3;  // get: several attributes
constexpr BYTE kSetWithList = 4;
constexpr BYTE kWithListResponse = 3;
constexpr BYTE kSetWithListResponse = 5;
constexpr BYTE kWithDataBlock = 2; // get response: one block
constexpr BYTE kSetWithFirstDataBlock = 2;
constexpr BYTE kSetWithDataBlock = 3;
constexpr BYTE kSetDataBlockResponse = 2;
constexpr BYTE kSetLastDataBlockResponse = 3;
constexpr BYTE kActionNextPBlock = 2;     // action request: the next block of the answer
constexpr BYTE kActionWithPBlock = 2;     // action response: one block
constexpr BYTE kActionWithFirstPBlock = 4; // action request: the first block of long parameters
constexpr BYTE kActionParameterBlock = 6;  // action request: a following block of them
constexpr BYTE kActionNextPBlockResponse = 4; // action response: a parameter block taken

// Variable-access choices of a short-name READ and WRITE.
constexpr BYTE kVariableName = 2;
constexpr BYTE kParameterizedAccess = 4;
constexpr BYTE kBlockNumberAccess = 5;
constexpr BYTE kDataBlockAccess = 7; // a block of a long WRITE
// Read-response choices.
constexpr BYTE kData = 0;
constexpr BYTE kDataAccessError = 1;
constexpr BYTE kDataBlockResult = 2;
// Write-response choice of a block taken.
constexpr BYTE kBlockNumber = 2;

// Exception response: state errors, service errors.
constexpr BYTE kServiceNotAllowed = 1;
constexpr BYTE kServiceUnknown = 2;
constexpr BYTE kOperationNotPossible = 1;
constexpr BYTE kServiceNotSupported = 2;
constexpr BYTE kOtherReason = 3;
constexpr BYTE kPduTooLong = 4;

} // namespace testmeter::apdu
