#pragma once
// The error codes of the category "DBInterfaceCat": what a data interface
// reports and the database manager takes over. The text of code n is the
// string-table entry 4200 + n.
#include "platform/Types.h"

class DBError {
public:
    virtual ~DBError() = default;

    static constexpr const char* kCategory = "DBInterfaceCat";
    static constexpr DWORD kTextBase = 4200;

    static constexpr DWORD kComInterface = 1;
    static constexpr DWORD kOdbcHandlerInit = 2;
    static constexpr DWORD kOdbcDsn = 3;
    static constexpr DWORD kConnectionTimeout = 4;
    static constexpr DWORD kWrongTableSchema = 5;
    static constexpr DWORD kNestedTransaction = 6;
    static constexpr DWORD kCommandTimeout = 7;
    static constexpr DWORD kRecordsetTimeout = 8;
    static constexpr DWORD kHeaderNotFound = 21;
    static constexpr DWORD kHeaderAlreadyStored = 22;
    static constexpr DWORD kNoDeviceDescriptionHeaderAccess = 23;
    static constexpr DWORD kNoViewMaskHeaderAccess = 24;
    static constexpr DWORD kDeviceDescriptionLockedByOther = 25;
    static constexpr DWORD kViewMaskLockedByOther = 26;
    static constexpr DWORD kDeviceDescriptionAlreadyLocked = 27;
    static constexpr DWORD kDeviceDescriptionNotLocked = 28;
    static constexpr DWORD kViewMaskNameEmpty = 29;
    static constexpr DWORD kDataSetLocked = 30;
    static constexpr DWORD kViewMaskAlreadyLocked = 31;
    static constexpr DWORD kDataModelNotCreated = 32;
    static constexpr DWORD kViewMaskNotLoaded = 33;
    static constexpr DWORD kDataTypeUnknown = 34;
    static constexpr DWORD kDeviceDescriptionOpen = 35;
    static constexpr DWORD kViewMaskOpen = 36;
    static constexpr DWORD kHeaderNotResynchronized = 37;
    static constexpr DWORD kViewMaskNotLocked = 38;
    static constexpr DWORD kStreamIndexInvalid = 39;
    static constexpr DWORD kNumericDataInvalid = 40;
    static constexpr DWORD kModelTypeInvalid = 41;
    static constexpr DWORD kModelDataNotFound = 42;
    static constexpr DWORD kDataEmpty = 43;
    static constexpr DWORD kFunctionNotSupported = 44;
    static constexpr DWORD kConnectionClosed = 45;
    static constexpr DWORD kConnectionReadOnly = 46;
    static constexpr DWORD kUnknownOdbcDriver = 47;
    static constexpr DWORD kDeviceDescriptionNotSupported = 48;
    // The database file is damaged; it is left as it is.
    static constexpr DWORD kDatabaseDamaged = 49;
    // A database server's connection as its setting ("quorla --database")
    // gives it: not readable, no server there, no answer, or refused.
    static constexpr DWORD kServerSettingInvalid = 50;
    static constexpr DWORD kServerUnreachable = 51;
    static constexpr DWORD kServerNotAnswering = 52;
    static constexpr DWORD kServerRefused = 53;
    // A save of a row that another user wrote or removed since it was read.
    static constexpr DWORD kChangedByAnotherUser = 54;
    // The server's role of the setting lacks a right the store needs (to
    // read its tables, say), and the server is starting up or shutting down.
    static constexpr DWORD kServerPermissionDenied = 55;
    static constexpr DWORD kServerStarting = 56;
    // The server (or what stands before it) closed the connection during
    // the connect without a word.
    static constexpr DWORD kServerClosedConnect = 57;
    static constexpr DWORD kDeviceDescriptionNameEmpty = 58;
    static constexpr DWORD kLast = 59;
};
