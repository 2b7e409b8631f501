/*
 * Drives the event log calls against a log file below a temporary folder root. Records go in
 * through a source handle and come back through a reader handle or, for the damage checks, through
 * the text parser directly. The fixture's folder root and rotation limit are process-wide and are
 * undone after each test. Besides the fields themselves, the tests cover several processes writing
 * at once, waiting for another writer, cut lines, moving a full log aside, and the error code
 * behind each wrong call.
 */
#include <gtest/gtest.h>

#include "platform/EventLog.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/Folders.h"
#include "platform/LastError.h"
#include "platform/tests/ScriptedWaiter.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kUserAction = 0x20000001;

// Writes one record with one string through a handle of its own. A test may read GetLastError
// after a false result, so a successful DeregisterEventSource must leave the code from ReportEvent
// in place.
bool report(const char* source, WORD type, const std::string& text, const char* sid = nullptr)
{
    HEVENTLOG h = RegisterEventSource(nullptr, source);
    if (!h)
        return false;
    const char* strings[] = {text.c_str()};
    BOOL ok = ReportEvent(h, type, 0, kUserAction, sid, 1, 0, strings, nullptr);
    DeregisterEventSource(h);
    return ok;
}

// Reads the whole log in blocks of at most the given number of records. Each call replaces the
// content of part, so the blocks are collected in all. A log that cannot be opened gives an empty
// list.
std::vector<EventLogRecord> readLog(DWORD direction = EVENTLOG_FORWARDS_READ, DWORD block = 3)
{
    std::vector<EventLogRecord> all;
    HEVENTLOG h = OpenEventLog(nullptr, "Quorla");
    if (!h)
        return all;
    std::vector<EventLogRecord> part;
    while (ReadEventLog(h, EVENTLOG_SEQUENTIAL_READ | direction, 0, part, block))
        all.insert(all.end(), part.begin(), part.end());
    // The loop ends on any failure; this makes sure it was the end of the log and not a read error
    // that looks like a short log.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HANDLE_EOF));
    CloseEventLog(h);
    return all;
}

// Gives each test an empty log: the event log file lies below the folder root, which points to a
// new temporary folder here.
class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/quorla-eventlog-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        root_ = templ;
        platform::setFolderRootForTesting(root_);
    }
    void TearDown() override
    {
        // Both settings outlive the test object, so they are reset here before the folder goes
        // away.
        platform::setEventLogRotateBytesForTesting(0);
        platform::setFolderRootForTesting("");
        fs::remove_all(root_);
    }
    std::string root_;
};

TEST_F(EventLogTest, RecordsComeBackWithEveryFieldOldestOrNewestFirst)
{
    // Whole seconds, taken before the report, so the record's time may be equal but not earlier.
    const DWORD before = static_cast<DWORD>(std::time(nullptr));
    // Every byte that could break a line-based file, and Windows-1252 text.
    const std::string awkward = "User: bob\nAction: Reparameterisation\tHigh\r%41%\x01\xE4\xFF";
    HEVENTLOG h = RegisterEventSource(nullptr, "Quorla");
    ASSERT_NE(h, nullptr);
    // The empty second string must come back as a string of its own and not vanish from the count.
    const char* strings[] = {awkward.c_str(), ""};
    const BYTE raw[] = {0x00, '\n', 0xFF};
    ASSERT_TRUE(ReportEvent(h, EVENTLOG_WARNING_TYPE, 7, kUserAction, "S-1-22-1-1000", 2, sizeof raw, strings, raw));
    ASSERT_TRUE(report("Quorla", EVENTLOG_INFORMATION_TYPE, "Application shut down"));
    ASSERT_TRUE(report("Other", EVENTLOG_ERROR_TYPE, "not ours"));
    DeregisterEventSource(h);

    auto records = readLog();
    // Three, because the reader returns records of other sources too: the source name is a field
    // of the record and no filter.
    ASSERT_EQ(records.size(), 3u);
    const EventLogRecord& r = records[0];
    EXPECT_EQ(r.RecordNumber, 1u);
    EXPECT_EQ(r.EventType, EVENTLOG_WARNING_TYPE);
    EXPECT_EQ(r.EventCategory, 7);
    EXPECT_EQ(r.EventID, kUserAction);
    EXPECT_EQ(r.SourceName, "Quorla");
    EXPECT_EQ(r.UserSid, "S-1-22-1-1000");
    // The text contains %41, which must come back as these three characters. If the percent sign
    // were not escaped on writing, reading would turn it into 'A'.
    EXPECT_EQ(r.Strings, (std::vector<std::string>{awkward, ""}));
    EXPECT_EQ(r.Data, (std::vector<BYTE>{0x00, '\n', 0xFF}));
    EXPECT_GE(r.TimeWritten, before);
    EXPECT_EQ(records[1].Strings.at(0), "Application shut down");
    EXPECT_EQ(records[2].SourceName, "Other");

    // Three records in blocks of two need a full block and a partial one, so the step between
    // blocks is tested backwards too.
    auto backwards = readLog(EVENTLOG_BACKWARDS_READ, 2);
    ASSERT_EQ(backwards.size(), 3u);
    EXPECT_EQ(backwards[0].RecordNumber, 3u);
    EXPECT_EQ(backwards[2].RecordNumber, 1u);

    HEVENTLOG reader = OpenEventLog(nullptr, "Quorla");
    std::vector<EventLogRecord> one;
    // Seeking starts at the given record number, not at an offset. A number beyond the last record
    // is a wrong parameter and not the end of the log.
    ASSERT_TRUE(ReadEventLog(reader, EVENTLOG_SEEK_READ | EVENTLOG_FORWARDS_READ, 2, one, 1));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].RecordNumber, 2u);
    EXPECT_FALSE(ReadEventLog(reader, EVENTLOG_SEEK_READ | EVENTLOG_FORWARDS_READ, 9, one, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseEventLog(reader);
}

TEST_F(EventLogTest, ASequentialReaderSeesRecordsAddedAfterItReachedTheEnd)
{
    ASSERT_TRUE(report("Quorla", EVENTLOG_INFORMATION_TYPE, "one"));
    HEVENTLOG reader = OpenEventLog(nullptr, "Quorla");
    std::vector<EventLogRecord> got;
    ASSERT_TRUE(ReadEventLog(reader, EVENTLOG_SEQUENTIAL_READ | EVENTLOG_FORWARDS_READ, 0, got, 10));
    // Reaching the end fails this call but keeps the reader's place, so the same handle goes on
    // with the next new record.
    EXPECT_FALSE(ReadEventLog(reader, EVENTLOG_SEQUENTIAL_READ | EVENTLOG_FORWARDS_READ, 0, got, 10));
    ASSERT_TRUE(report("Quorla", EVENTLOG_INFORMATION_TYPE, "two"));
    ASSERT_TRUE(ReadEventLog(reader, EVENTLOG_SEQUENTIAL_READ | EVENTLOG_FORWARDS_READ, 0, got, 10));
    // One and not two: the earlier record is not repeated, and the vector was replaced and not
    // appended to.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Strings.at(0), "two");
    CloseEventLog(reader);
}

TEST_F(EventLogTest, RecordsOfSeveralProcessesAllArriveWhole)
{
    const int kChildren = 3;
    const int kEach = 20;
    std::vector<pid_t> pids;
    for (int c = 0; c < kChildren; ++c) {
        pid_t pid = ::fork();
        if (pid == 0) {
            // The child leaves through _exit, so it does not run the parent's exit handlers or
            // flush buffers copied by the fork. Status 1 tells the parent that a report failed.
            for (int i = 0; i < kEach; ++i)
                if (!report("Quorla", EVENTLOG_INFORMATION_TYPE, std::string(500, static_cast<char>('a' + c))))
                    ::_exit(1);
            ::_exit(0);
        }
        pids.push_back(pid);
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string text;
    {
        // Reads the file itself, since only the parser tells how many lines it had to skip.
        std::ifstream in(platform::eventLogFile(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Starts at a wrong value, so the zero below must have been written by the parser.
    size_t skipped = 99;
    auto records = platform::parseEventLogText(text, &skipped);
    EXPECT_EQ(skipped, 0u);
    ASSERT_EQ(records.size(), static_cast<size_t>(kChildren * kEach));
    for (size_t i = 0; i < records.size(); ++i) {
        // Numbers run from 1 to 60 without a gap, whichever process wrote the record.
        EXPECT_EQ(records[i].RecordNumber, i + 1);
        ASSERT_EQ(records[i].Strings.size(), 1u);
        EXPECT_EQ(records[i].Strings[0].size(), 500u);
    }
}

// On a thread that may not block, a record that finds another program's
// record under way waits through the program's waiter: stopped, it is not
// written and the call says so; once the other is done, it is.
TEST_F(EventLogTest, OnAThreadThatMayNotBlockARecordWaitsThroughTheProgramsWaiterAndAStopWritesNothing)
{
    ScriptedWaiter waiter;
    // The stopped round comes first, so the log must still be empty after it; the second round
    // then leaves exactly one record.
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "stopped" : "the other's done meanwhile");
        waiter.told.clear();
        waiter.stops = stops;
        // The writers' lock is a file next to the log with ".lock" added. Holding it stands for
        // another program in the middle of a record.
        ASSERT_TRUE(waiter.hold(platform::eventLogFile() + ".lock"));
        EXPECT_EQ(report("Quorla", EVENTLOG_INFORMATION_TYPE, "waited"), !stops);
        if (stops)
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
        // The waiter is told once per wait, with a message that names the log file.
        ASSERT_EQ(waiter.told.size(), 1u);
        EXPECT_NE(waiter.told[0].find("event log " + platform::eventLogFile() + " is being written by another"),
                  std::string::npos) << waiter.told[0];
        EXPECT_EQ(readLog().size(), stops ? 0u : 1u);
        waiter.held.close();
    }
}

TEST_F(EventLogTest, ALineCutShortByACrashCostsOnlyThatLine)
{
    ASSERT_TRUE(report("Quorla", EVENTLOG_INFORMATION_TYPE, "before"));
    {
        // Ends without a line break, as after a crash. The next report has to begin a new line, or
        // "after" would be lost with the broken one.
        std::ofstream out(platform::eventLogFile(), std::ios::binary | std::ios::app);
        out << "R\t1700000000\t17000";
    }
    ASSERT_TRUE(report("Quorla", EVENTLOG_INFORMATION_TYPE, "after"));
    auto records = readLog();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Strings.at(0), "before");
    EXPECT_EQ(records[1].Strings.at(0), "after");
    // The broken line takes no number, so the next record is 2 and not 3.
    EXPECT_EQ(records[1].RecordNumber, 2u);
}

TEST_F(EventLogTest, AFullLogMovesAsideAndTheNumberingGoesOn)
{
    // Twelve texts of more than 300 characters need over 3600 bytes, so a limit of 2000 forces at
    // least one move.
    platform::setEventLogRotateBytesForTesting(2000);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(report("Quorla", EVENTLOG_INFORMATION_TYPE, std::string(300, 'x') + std::to_string(i)));
    EXPECT_TRUE(fs::exists(platform::eventLogFile() + ".1"));
    auto records = readLog();
    ASSERT_FALSE(records.empty());
    // Reading covers the current file only: record 1 went to the file ending in ".1", and the
    // numbering carries on from there.
    EXPECT_GT(records.front().RecordNumber, 1u);
    EXPECT_EQ(records.back().RecordNumber, 12u);
    EXPECT_EQ(records.back().Strings.at(0), std::string(300, 'x') + "11");

    // A log an earlier version left open to others: it moves aside and goes
    // on owner-only, both of them.
    const std::string log = platform::eventLogFile();
    fs::permissions(log, fs::perms(0644));
    // With a limit of one byte the next report must move the log aside, which tests the modes of
    // both files.
    platform::setEventLogRotateBytesForTesting(1);
    ASSERT_TRUE(report("Quorla", EVENTLOG_INFORMATION_TYPE, "rotated"));
    for (const std::string& file : {log, log + ".1"})
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600)) << file;
    fs::permissions(log, fs::perms(0640));
    // Now the limit is far above the file's size, so the record is appended and the mode must be
    // corrected without a move.
    platform::setEventLogRotateBytesForTesting(1 << 20);
    ASSERT_TRUE(report("Quorla", EVENTLOG_INFORMATION_TYPE, "appended"));
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms(0600));
}

TEST_F(EventLogTest, WrongCallsFailWithTheirReason)
{
    // A server name is refused: the log is local, and null stands for this machine.
    EXPECT_EQ(RegisterEventSource("\\\\elsewhere", "Quorla"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_EQ(RegisterEventSource(nullptr, ""), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    HEVENTLOG reader = OpenEventLog(nullptr, "Quorla");
    ASSERT_NE(reader, nullptr);
    std::vector<EventLogRecord> got;
    EXPECT_FALSE(ReadEventLog(reader, EVENTLOG_SEQUENTIAL_READ | EVENTLOG_FORWARDS_READ, 0, got, 10));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HANDLE_EOF));
    // Sequential and seek exclude each other, so both together are a wrong parameter even on an
    // empty log.
    EXPECT_FALSE(ReadEventLog(reader, EVENTLOG_SEQUENTIAL_READ | EVENTLOG_SEEK_READ | EVENTLOG_FORWARDS_READ, 0, got,
                              10));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    const char* s[] = {"x"};
    // Both kinds share the HEVENTLOG type, so the compiler cannot tell them apart; the calls must
    // check the kind at run time.
    EXPECT_FALSE(ReportEvent(reader, EVENTLOG_INFORMATION_TYPE, 0, 1, nullptr, 1, 0, s, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(DeregisterEventSource(reader)); // a reader is closed with CloseEventLog
    EXPECT_TRUE(CloseEventLog(reader));
    // Closing a second time must report failure, so a closed handle has to be recognised as such.
    EXPECT_FALSE(CloseEventLog(reader));

    HEVENTLOG source = RegisterEventSource(nullptr, "Quorla");
    // Announces one string but passes no array.
    EXPECT_FALSE(ReportEvent(source, EVENTLOG_INFORMATION_TYPE, 0, 1, nullptr, 1, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(ReadEventLog(source, EVENTLOG_SEQUENTIAL_READ | EVENTLOG_FORWARDS_READ, 0, got, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(DeregisterEventSource(source));
}

// Needs no folder or log file, as the parser works on a string alone.
TEST(EventLogText, DamagedLinesAreSkippedAndTheRestKeepsItsOrder)
{
    // Fields are separated by tabs. The "1" before "text" is the number of strings that follow,
    // and the last field, for the raw data, is empty here.
    const std::string good = "R\t1\t2\t4\t0\t1\tQuorla\thost\t\t1\ttext\t\r\n";
    const std::string text = "QuorlaEventLog\t1\t40\r\n" + good
        + "R\t1\t2\t4\t0\t1\tQuorla\thost\t\t2\tonly one\t\r\n" // string count wrong
        + "R\t1\t2\t70000\t0\t1\tQuorla\thost\t\t0\t\r\n"       // type beyond 16 bits
        + "R\t1\t2\t4\t0\t1\tQuorla\thost\t\t1\tbad%4\t\r\n"    // escape cut short
        + "R\t-1\t2\t4\t0\t1\tQuorla\thost\t\t0\t\r\n"          // not a number
        + "garbage\r\n" + good + "R\t1\t2";                     // last line cut short
    size_t skipped = 0;
    auto records = platform::parseEventLogText(text, &skipped);
    // Six are the four bad records, the garbage line and the cut last line; the header line does
    // not count as skipped.
    EXPECT_EQ(skipped, 6u);
    ASSERT_EQ(records.size(), 2u);
    // The header's 40 is the number of the first record. Skipped lines use up no number, so the
    // second good line is 41 although five bad ones lie between.
    EXPECT_EQ(records[0].RecordNumber, 40u);
    EXPECT_EQ(records[1].RecordNumber, 41u);
    EXPECT_EQ(records[1].Strings, (std::vector<std::string>{"text"}));
}

} // namespace
