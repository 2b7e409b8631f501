#pragma once
// The codes of the "NetworkCat" error category; the text of code n is string
// 8700 + n. Every network error is recorded with severity 0 and no cause.
#include "platform/Types.h"

class RealError;

class NetworkError {
public:
    virtual ~NetworkError() = default;

    static constexpr const char* kCategory = "NetworkCat";

    enum : BYTE {
        NoError = 0,
        LowerLayer = 1,
        ConnectFailed = 2,
        InvalidIPAddressFormat = 3,
        Interrupted = 4,
        NoInputArchive = 5,
        FileGeneric = 6,
        FileNotFound = 7,
        FileBadPath = 8,
        FileTooManyOpen = 9,
        FileAccessDenied = 10,
        FileInvalid = 11,
        FileBadSeek = 12,
        FileHardwareIO = 13,
        FileSharingViolation = 14,
        FileLockViolation = 15,
        FileDiskFull = 16,
        FileEndOfFile = 17,
        ConnectionClosed = 18,
        ArchiveGeneric = 19,
        ArchiveReadOnly = 20,
        ArchiveEndOfFile = 21,
        ArchiveWriteOnly = 22,
        ArchiveBadIndex = 23,
        ArchiveBadClass = 24,
        ArchiveBadSchema = 25,
        NotInitialised = 26,
        NetworkDown = 27,
        NotConnected = 28,
        InProgress = 29,
        NotASocket = 30,
        OutOfBandNotStream = 31,
        ShutDown = 32,
        WouldBlock = 33,
        MessageTooLarge = 34,
        NotBound = 35,
        ConnectionAborted = 36,
        ConnectionReset = 37,
        InvalidIPAddress = 38,
        NoDescriptors = 39,
        NoBufferSpace = 40,
        Unknown = 41,
        // The other side closed the connection (a receive that ended with
        // the peer's close, which is no socket error).
        ClosedByPeer = 42,
    };

    // The network error for a socket error number; Unknown for any number
    // without a code of its own (time-outs and 0 included).
    static BYTE fromSocketError(int socketError);
    // Whether an error chain holds, at any depth, the other side's close or
    // reset of the connection.
    static bool isClosedByPeer(const RealError* chain);
};
