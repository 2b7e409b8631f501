#pragma once
// The application event log: named sources report records (type, category,
// event id, insertion strings, raw data), and readers read them back oldest
// or newest first. The log is one append-only file in the user's data
// folder, one record per line, shared by every process of the user.
#include <string>
#include <vector>

#include "platform/Types.h"

struct EventLogHandle__;
using HEVENTLOG = EventLogHandle__*;

// Record types.
constexpr WORD EVENTLOG_SUCCESS = 0x0000;
constexpr WORD EVENTLOG_ERROR_TYPE = 0x0001;
constexpr WORD EVENTLOG_WARNING_TYPE = 0x0002;
constexpr WORD EVENTLOG_INFORMATION_TYPE = 0x0004;
constexpr WORD EVENTLOG_AUDIT_SUCCESS = 0x0008;
constexpr WORD EVENTLOG_AUDIT_FAILURE = 0x0010;

// ReadEventLog flags: one of SEQUENTIAL and SEEK, one of FORWARDS and
// BACKWARDS.
constexpr DWORD EVENTLOG_SEQUENTIAL_READ = 0x0001;
constexpr DWORD EVENTLOG_SEEK_READ = 0x0002;
constexpr DWORD EVENTLOG_FORWARDS_READ = 0x0004;
constexpr DWORD EVENTLOG_BACKWARDS_READ = 0x0008;

struct EventLogRecord {
    DWORD RecordNumber = 0;  // 1 for the oldest record
    DWORD TimeGenerated = 0; // seconds since 1970-01-01 UTC
    DWORD TimeWritten = 0;
    DWORD EventID = 0;
    WORD EventType = 0;
    WORD EventCategory = 0;
    std::string SourceName;
    std::string ComputerName;
    std::string UserSid; // empty when the record names no user
    std::vector<std::string> Strings;
    std::vector<BYTE> Data;
};

// A failing call returns null or FALSE and leaves its reason as the calling
// thread's last error (GetLastError, platform/LastError.h): ERROR_INVALID_PARAMETER,
// ERROR_INVALID_HANDLE, ERROR_NOT_SUPPORTED (a remote server), ERROR_HANDLE_EOF
// (nothing more to read), ERROR_ACCESS_DENIED or ERROR_WRITE_FAULT.

// A handle to report under the source name; the server must be null or
// empty. No registration of the source is needed beforehand.
HEVENTLOG RegisterEventSource(LPCSTR lpUNCServerName, LPCSTR lpSourceName);
BOOL DeregisterEventSource(HEVENTLOG hEventLog);

// Appends one record. lpUserSid is the user's identifier as text, or null.
BOOL ReportEvent(HEVENTLOG hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, LPCSTR lpUserSid,
                 WORD wNumStrings, DWORD dwDataSize, LPCSTR* lpStrings, const void* lpRawData);

// A handle to read the log that holds the source's records (every source's
// records are in it). Sequential reads start at the oldest record going
// forwards, or at the newest going backwards.
HEVENTLOG OpenEventLog(LPCSTR lpUNCServerName, LPCSTR lpSourceName);
BOOL CloseEventLog(HEVENTLOG hEventLog);

// Reads up to maxRecords records (at least one) into records, replacing its
// content: sequentially from where the last read of this handle stopped, or,
// with EVENTLOG_SEEK_READ, from the record numbered dwRecordOffset. FALSE
// with ERROR_HANDLE_EOF when no record is left.
BOOL ReadEventLog(HEVENTLOG hEventLog, DWORD dwReadFlags, DWORD dwRecordOffset, std::vector<EventLogRecord>& records,
                  DWORD maxRecords);

namespace platform {

// The file that holds the log (below userDataFolder()); empty when that
// folder is not available.
std::string eventLogFile();

// Parses log text as the readers do: damaged lines are skipped (and counted
// in *skipped); the good records keep their order. For the fuzz target and
// tests.
std::vector<EventLogRecord> parseEventLogText(const std::string& text, size_t* skipped);

// The log keeps one older file ("<file>.1") when it grows past 8 MiB; tests
// may lower that size (0 restores it). Readers see the current file only.
void setEventLogRotateBytesForTesting(long long bytes);

} // namespace platform
