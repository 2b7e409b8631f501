#pragma once
// The error codes of the category "DeviceDescriptionCat". The text of code n
// is the string-table entry 2700 + n.
#include "platform/Types.h"

class DDError {
public:
    virtual ~DDError() = default;

    static constexpr const char* kCategory = "DeviceDescriptionCat";
    static constexpr DWORD kTextBase = 2700;

    static constexpr DWORD kNoError = 0;
    static constexpr DWORD kLowerLayer = 1;
    static constexpr DWORD kServiceNotSupported = 2;
    static constexpr DWORD kInitiateFailed = 3;
    static constexpr DWORD kCloseFailed = 4;
    static constexpr DWORD kSecurityAccessNotFound = 5;
    static constexpr DWORD kSecurityAccessAddressNotFound = 6;
    static constexpr DWORD kAccessListDataInvalid = 7;
    static constexpr DWORD kReadFailed = 8;
    static constexpr DWORD kWriteFailed = 9;
    static constexpr DWORD kInvalidFileFormat = 10;
    static constexpr DWORD kObjectExists = 11;
    static constexpr DWORD kLogicalModelNotFound = 12;
    static constexpr DWORD kPhysicalModelNotFound = 13;
    static constexpr DWORD kWrongFileVersion = 14;
    static constexpr DWORD kNoResponse = 15;
    static constexpr DWORD kWrongData = 16;
    static constexpr DWORD kIncompleteResponse = 17;
    static constexpr DWORD kInvalidDataType = 18;
    static constexpr DWORD kInvalidPhysicalModel = 19;
    static constexpr DWORD kInvalidLogicalModel = 20;
    static constexpr DWORD kHardwareFault = 21;
    static constexpr DWORD kTemporaryFailure = 22;
    static constexpr DWORD kNoAccessOnSecurityLevel = 23;
    static constexpr DWORD kUndefinedObject = 24;
    static constexpr DWORD kInconsistentObject = 25;
    static constexpr DWORD kUnavailableObject = 26;
    static constexpr DWORD kUnmatchedType = 27;
    static constexpr DWORD kScopeOfAccessViolated = 28;
    static constexpr DWORD kCommunicationAccessError = 29;
    static constexpr DWORD kPhysicalModelMissing = 30;
    static constexpr DWORD kConfigurationIdNotFound = 31;
    static constexpr DWORD kLogicalNameMismatch = 32;
    static constexpr DWORD kFilterFileInvalid = 33;
    static constexpr DWORD kUnknownIecCommand = 34;
    static constexpr DWORD kClassDescriptionNotFound = 38;
    static constexpr DWORD kMergeFailed = 392;
};
