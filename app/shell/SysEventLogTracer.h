#pragma once
// The one writer of the user-action log: records go to the program's event
// log (a file of the user's, see platform/EventLog.h) with the user's name,
// each record is handed to the observers as a trace line, and the
// program's records can be exported to a text file, filtered by user and
// date.
//
// Threads: records are written on whatever thread performs the action. The
// writer's own state is guarded by its lock; observers that show records
// attach with the inter-thread poster (a direct observer is called on the
// writing thread); a failure box asked from a worker is shown by the GUI
// thread (the message-box service does that).
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "base/AdvSubject.h"
#include "base/Singleton.h"
#include "dlms/client/UserLog.h"
#include "platform/CString.h"
#include "platform/Types.h"

class SysEventLogTracer : public SingletonBase, public AdvSubject, public UserLogWriter {
public:
    static constexpr DWORD kEventId = 0x20000001;
    // How long a failure already shown stays quiet.
    static constexpr DWORD kErrorQuietMs = 300000;

    static SysEventLogTracer* getInstance();
    void deleteInstance() override;

    void reportEvent(const CString& actionText, int type);
    // The user log of the DLMS layer.
    void log(const CString& text, int kind) override { reportEvent(text, kind); }

    // Nothing to register here: the log needs no source entry. Answers
    // whether the source name is usable.
    static bool registerEventSource(const CString& sourceName, const CString& messageFile);

    // One record of the program's as the viewer and the export show it: the
    // local time written ("%d.%m.%Y  %H:%M:%S"), the type and the text with
    // its line feeds turned into tabs.
    struct Record {
        CString when;
        WORD type = 0;
        CString text;
    };
    // The program's records, oldest first, that pass the filters: a user
    // (empty: any record with a text) and dates as in isOnOrAfter and
    // isOnOrBefore. False when the log cannot be read.
    bool readRecords(const CString& userFilter, const CString& fromDate, const CString& toDate,
                     std::vector<Record>& records);
    bool exportLog(const CString& path, const CString& userFilter, const CString& fromDate, const CString& toDate,
                   bool append);
    bool openReportFile(const CString& path, bool append);
    void writeLine(const CString& text);
    static CString eventTypeName(WORD eventType);
    // Dates as "%d.%m.%Y"; an empty bound passes; the time of day is not
    // compared.
    static bool isOnOrAfter(const CString& fromDate, const CString& recordDate);
    static bool isOnOrBefore(const CString& toDate, const CString& recordDate);

    // The insertion string of an action text: user and action lines, tabs
    // turned into blanks.
    static CString buildInsertionString(const CString& userName, const CString& actionText, CString* beforeTabs);
    CString getUserName() const;
    CString getSourceName();

    // Tests: the write of one record (answers 0 or an error code) and the
    // clock of the failure throttle; empty functions restore the real ones.
    void setWriterForTesting(std::function<DWORD(const CString& text, WORD type)> writer);
    void setClockForTesting(std::function<DWORD()> clock);
    // The failure box was shown this often.
    int getFailureBoxCount() const;

private:
    friend class SingletonSlot<SysEventLogTracer>;
    SysEventLogTracer();
    ~SysEventLogTracer() override;
    DWORD writeRecord(const CString& text, WORD type);
    void reportFailure(DWORD code);
    DWORD now();

    mutable std::mutex m_mutex;
    int m_reportFile = -1;
    std::set<DWORD> m_reportedErrors;
    DWORD m_lastErrorShown = 0;
    int m_failureBoxes = 0;
    CString m_sourceName;
    CString m_userName;
    std::function<DWORD(const CString&, WORD)> m_writer;
    std::function<DWORD()> m_clock;

    static SingletonSlot<SysEventLogTracer> s_slot;
};
