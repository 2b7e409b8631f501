#pragma once
// The error codes of the documents, application objects and visitors
// (category "DeviceDocCat"): the text of code n is string 6200 + n for an
// error, 6300 + n for a warning and 6400 + n for an information.
#include "platform/Types.h"

class DeviceDocError {
public:
    static constexpr const char* kCategory = "DeviceDocCat";
    enum Code : DWORD {
        LowerLayer = 1,
        ModelNotSupported = 2,
        AssociationViewFailed = 3,
        DownloadFailed = 4,
        ViewMaskFailed = 5,
        ConverterFileNotFound = 6,
        SoftwareIdNotFound = 8,
        ConfigurationIdDiffers = 9,
        ClassFilterNotFound = 10,
        NoElements = 11,
        ChannelInUse = 12,
        SettingsMismatch = 13,
        SessionError = 14,
        UnknownError = 15,
        ConvertersFailed = 16,
        ConversionFailed = 17,
        SoftwareVersionMismatch = 18,
        SecurityLevel = 19,
        ConfigurationNotFound = 20,
        FirmwareNotSupported = 21,
        FirmwareNotSupported2 = 22,
        ConfigurationMismatch = 23,
        PrdSoftwareId = 24,
        NoWriteAccess = 25,
        TreeConfigurationMismatch = 26,
        SoftwareIdNotEqual = 27,
        FirmwareVersionMismatch = 28,
        PrdAsServiceTree = 29,
        NotCompleted = 30,
        // File names taken from a description or a meter that are no safe
        // file-name text.
        UnsafeFileName = 31,
        // A standard meter's tree connected to another meter than the one
        // it was made from.
        TreeOfAnotherMeter = 32,
        // A Load that the meter or the association granted in part, or not
        // at all: the session is fine, so these are warnings.
        ReadInPart = 33,
        NothingRead = 34,
        // A Send, headed as what became of what was chosen: warnings but
        // the last, which tells what was written otherwise than chosen.
        WrittenInPart = 35,
        NothingWritten = 36,
        AllWritten = 37,
    };
    // Warning 2: a data set made by a pre-release build.
    static constexpr DWORD kPrototypeWarning = 2;
    // The string-table texts that replace the category's text of code 2.
    static constexpr UINT kTextDServiceProduction = 6221;
    static constexpr UINT kTextTreeFileMissing = 6222;
    static constexpr UINT kTextParamTreeAsServiceTree = 6229;

    virtual ~DeviceDocError() = default;
};
