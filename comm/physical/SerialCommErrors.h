#pragma once
// The codes of the "SerialCommCat" error category; the text of code n is
// string 12700 + n.
#include "platform/Types.h"

struct SerialCommError {
    enum : DWORD {
        LowerLayer = 1,
        NoSuchInterface = 2,
        InterfaceInUse = 3,
        NotOpened = 4,
        Interrupted = 5,
        NoResponse = 6,
        ReceiveFailed = 7,
        SendFailed = 8,
        Break = 9,
        NoOptionAccess = 10,
        RateNotSupported = 11,
        NoOptionAccessClosed = 12,
        InputTooLarge = 13,
        Cancelled = 14,
        DriverTooSlow = 15,
        NoEcho = 16,
        AlreadyOpened = 17,
        NoPortHandle = 18,
        NotExecuted = 19,
        Unknown = 20,
    };
};
