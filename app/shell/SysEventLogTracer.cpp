#include "app/shell/SysEventLogTracer.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "base/ErrorSystemText.h"
#include "base/ResourceMgmt.h"
#include "base/TraceHint.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/EventLog.h"
#include "platform/FileMode.h"
#include "platform/LastError.h"
#include "platform/Module.h"
#include "platform/TextFile.h"
#include "platform/User.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

WORD eventLogType(int type)
{
    switch (type) {
    case 0: return EVENTLOG_SUCCESS;
    case 1: return EVENTLOG_ERROR_TYPE;
    case 2: return EVENTLOG_WARNING_TYPE;
    case 4: return EVENTLOG_AUDIT_SUCCESS;
    case 5: return EVENTLOG_AUDIT_FAILURE;
    default: return EVENTLOG_INFORMATION_TYPE;
    }
}

CString currentUserName()
{
    return CString(platform::userName().c_str());
}

std::string formatLocal(std::time_t t, const char* format)
{
    std::tm local{};
    ::localtime_r(&t, &local);
    char buf[64];
    const size_t n = std::strftime(buf, sizeof buf, format, &local);
    return std::string(buf, n);
}

// Day, month and year of a "%d.%m.%Y" text (a time may follow); false when
// the text has fewer than three fields.
bool dateFields(const CString& text, int& day, int& month, int& year)
{
    std::vector<int> fields;
    int start = 0;
    for (CString part = text.Tokenize(". ", start); start >= 0 && fields.size() < 3; part = text.Tokenize(". ", start))
        fields.push_back(std::atoi(part.GetString()));
    if (fields.size() < 3)
        return false;
    day = fields[0];
    month = fields[1];
    year = fields[2];
    return true;
}

} // namespace

SingletonSlot<SysEventLogTracer> SysEventLogTracer::s_slot;

SysEventLogTracer* SysEventLogTracer::getInstance()
{
    return s_slot.getOrCreate([] { return new SysEventLogTracer; });
}

void SysEventLogTracer::deleteInstance()
{
    s_slot.destroy();
}

SysEventLogTracer::SysEventLogTracer() : m_userName(currentUserName()) {}

SysEventLogTracer::~SysEventLogTracer()
{
    // The DLMS layer's user log must not outlive its writer.
    if (getUserLogWriter() == this)
        setUserLogWriter(nullptr);
    if (m_reportFile >= 0)
        ::close(m_reportFile);
}

CString SysEventLogTracer::getUserName() const
{
    return m_userName;
}

CString SysEventLogTracer::getSourceName()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_sourceName.IsEmpty())
        m_sourceName = platform::moduleTitle();
    return m_sourceName;
}

bool SysEventLogTracer::registerEventSource(const CString& sourceName, const CString&)
{
    return !sourceName.IsEmpty();
}

CString SysEventLogTracer::buildInsertionString(const CString& userName, const CString& actionText, CString* beforeTabs)
{
    std::string text = ResourceMgmt::loadStringOr(5044, "User").str() + ": " + userName.str() + "\n"
        + ResourceMgmt::loadStringOr(5045, "Action").str() + ": " + actionText.str();
    if (beforeTabs)
        *beforeTabs = CString(text);
    replaceAll(text, "\t\t", "\t");
    replaceAll(text, "\t", "  ");
    return CString(text);
}

void SysEventLogTracer::setWriterForTesting(std::function<DWORD(const CString&, WORD)> writer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writer = std::move(writer);
}

void SysEventLogTracer::setClockForTesting(std::function<DWORD()> clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = std::move(clock);
    m_reportedErrors.clear();
    m_lastErrorShown = 0;
}

int SysEventLogTracer::getFailureBoxCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failureBoxes;
}

DWORD SysEventLogTracer::now()
{
    return m_clock ? m_clock() : GetTickCount();
}

DWORD SysEventLogTracer::writeRecord(const CString& text, WORD type)
{
    std::function<DWORD(const CString&, WORD)> writer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        writer = m_writer;
    }
    if (writer)
        return writer(text, type);
    HEVENTLOG log = RegisterEventSource(nullptr, getSourceName().GetString());
    if (!log)
        return static_cast<DWORD>(ERROR_INVALID_HANDLE);
    const std::string sid = "S-1-22-1-" + std::to_string(::geteuid());
    LPCSTR strings[1] = {text.GetString()};
    const BOOL written = ReportEvent(log, type, 0, kEventId, sid.c_str(), 1, 0, strings, nullptr);
    const DWORD error = written ? 0 : GetLastError();
    DeregisterEventSource(log);
    return written ? 0 : (error ? error : static_cast<DWORD>(ERROR_WRITE_FAULT));
}

void SysEventLogTracer::reportEvent(const CString& actionText, int type)
{
    CString beforeTabs;
    const CString text = buildInsertionString(m_userName, actionText, &beforeTabs);
    const DWORD error = writeRecord(text, eventLogType(type));
    if (error == static_cast<DWORD>(ERROR_INVALID_HANDLE))
        return; // no log to write to: dropped without a message
    if (error == 0) {
        char ticks[16];
        std::snprintf(ticks, sizeof ticks, "%9u", static_cast<unsigned>(GetTickCount()));
        std::string line = getSourceName().str() + ": -- " + ticks + " ms -- " + beforeTabs.str();
        replaceAll(line, "\n", "\t");
        const TraceHint hint{CString(line)};
        notify(this, &hint);
        return;
    }
    reportFailure(error);
}

void SysEventLogTracer::reportFailure(DWORD code)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const DWORD at = now();
        // Whole codes: a code whose digits occur inside another one shown
        // before (5 in 1500) is a failure of its own.
        const bool known = !m_reportedErrors.insert(code).second;
        if (known && static_cast<DWORD>(at - m_lastErrorShown) <= kErrorQuietMs)
            return;
        m_lastErrorShown = at;
        ++m_failureBoxes;
    }
    platform::debugOutput("Could not report the event.\n");
    const CString text = LastErrorCode::formatMessage(code) + "\n" + ResourceMgmt::loadStringOr(5047, "Please inform your system manager.")
        + "\n\n";
    MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
}

CString SysEventLogTracer::eventTypeName(WORD eventType)
{
    switch (eventType) {
    case EVENTLOG_ERROR_TYPE: return ResourceMgmt::loadStringOr(5040, "ERROR");
    case EVENTLOG_WARNING_TYPE: return ResourceMgmt::loadStringOr(5039, "WARNING");
    case EVENTLOG_INFORMATION_TYPE: return ResourceMgmt::loadStringOr(5038, "INFO");
    case EVENTLOG_AUDIT_SUCCESS: return ResourceMgmt::loadStringOr(5041, "SUCCESS");
    case EVENTLOG_AUDIT_FAILURE: return ResourceMgmt::loadStringOr(5042, "FAILURE");
    default: return ResourceMgmt::loadStringOr(5043, "Unknown");
    }
}

bool SysEventLogTracer::isOnOrAfter(const CString& fromDate, const CString& recordDate)
{
    if (fromDate.IsEmpty())
        return true;
    int fd = 0, fm = 0, fy = 0, rd = 0, rm = 0, ry = 0;
    if (!dateFields(fromDate, fd, fm, fy) || !dateFields(recordDate, rd, rm, ry))
        return false;
    return ry > fy || (ry == fy && rm > fm) || (ry == fy && rm == fm && rd >= fd);
}

bool SysEventLogTracer::isOnOrBefore(const CString& toDate, const CString& recordDate)
{
    if (toDate.IsEmpty())
        return true;
    int td = 0, tm = 0, ty = 0, rd = 0, rm = 0, ry = 0;
    if (!dateFields(toDate, td, tm, ty) || !dateFields(recordDate, rd, rm, ry))
        return false;
    return ry < ty || (ry == ty && rm < tm) || (ry == ty && rm == tm && rd <= td);
}

bool SysEventLogTracer::openReportFile(const CString& path, bool append)
{
    const std::string fsPath = platform::toFileSystemPath(path);
    const int fd = platform::openForWriting(fsPath, append ? O_APPEND : O_TRUNC, platform::kOwnerOnlyFileMode);
    if (fd < 0) {
        platform::debugOutput((CString("Could not open Log file '") + path + "'\n").str());
        return false;
    }
    const bool hadContent = append && ::lseek(fd, 0, SEEK_END) > 0;
    if (m_reportFile >= 0)
        ::close(m_reportFile);
    m_reportFile = fd;
    reportEvent(ResourceMgmt::loadStringOr(5046, "File Report created"), 3);
    std::string header = formatLocal(std::time(nullptr), "%d.%m.%Y  %H:%M:%S");
    if (hadContent)
        header = "\r\n\r\n" + header + " " + ResourceMgmt::loadStringOr(5036, "appending").str();
    header += " \t" + ResourceMgmt::loadStringOr(5037, "File").str() + ": \"" + path.str() + "\"\r\n";
    writeLine(CString(header));
    return true;
}

void SysEventLogTracer::writeLine(const CString& text)
{
    if (m_reportFile < 0)
        return;
    const std::string line = text.str() + "\r\n";
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(m_reportFile, line.data() + done, line.size() - done);
        if (n <= 0)
            return; // a write error does not stop the export
        done += static_cast<size_t>(n);
    }
}

bool SysEventLogTracer::readRecords(const CString& userFilter, const CString& fromDate, const CString& toDate,
                                    std::vector<Record>& records)
{
    records.clear();
    const CString source = getSourceName();
    HEVENTLOG log = OpenEventLog(nullptr, source.GetString());
    if (!log)
        return false;
    const std::string userNeedle = ResourceMgmt::loadStringOr(5044, "User").str() + ": " + userFilter.str();
    std::vector<EventLogRecord> read;
    while (ReadEventLog(log, EVENTLOG_SEQUENTIAL_READ | EVENTLOG_FORWARDS_READ, 0, read, 64)) {
        for (const EventLogRecord& record : read) {
            if (record.SourceName != source.str())
                continue;
            const CString when(formatLocal(static_cast<std::time_t>(record.TimeWritten), "%d.%m.%Y  %H:%M:%S"));
            std::string text = record.Strings.empty() ? std::string() : record.Strings.front();
            replaceAll(text, "\n", "\t");
            const bool userPasses = userFilter.IsEmpty() ? !text.empty() : text.find(userNeedle) != std::string::npos;
            if (!userPasses || !isOnOrAfter(fromDate, when) || !isOnOrBefore(toDate, when))
                continue;
            records.push_back({when, record.EventType, CString(text)});
        }
    }
    CloseEventLog(log);
    return true;
}

bool SysEventLogTracer::exportLog(const CString& path, const CString& userFilter, const CString& fromDate,
                                  const CString& toDate, bool append)
{
    platform::clearLastWriteFailure();
    if (!openReportFile(path, append)) {
        const CString why = platform::lastWriteFailureText();
        const CString text = ResourceMgmt::loadStringOr(5203, "Could not open Log File");
        MessageBoxA::showMessageBox(why.IsEmpty() ? text : text + "\n\n" + why, MessageBoxA::ButtonsOk,
                                    MessageBoxA::IconExclamation, 5203);
        return false;
    }
    std::vector<Record> records;
    const bool read = readRecords(userFilter, fromDate, toDate, records);
    if (read)
        for (const Record& record : records)
            writeLine(record.when + " \t " + eventTypeName(record.type) + " \t " + record.text);
    ::close(m_reportFile);
    m_reportFile = -1;
    if (!read)
        MessageBoxA::showMessageBoxById(5202, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 5202);
    return read;
}
