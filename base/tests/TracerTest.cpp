/*
 * Drives a Tracer through its line formats, levels, observers and trace files and compares what
 * arrives at each end. A traced text can go three ways: to the debugger output, to attached
 * observers as a TraceHint, and to a trace file. The base fixture captures the first and replaces
 * the clock with a manual one, so that time stamps are exact; a derived fixture adds a temporary
 * folder for the files. The thread tests at the end put the real clock back and silence the
 * debugger output before a worker starts tracing.
 */
#include <gtest/gtest.h>

#include "base/Tracer.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "base/AdvObserver.h"
#include "base/InterThreadNotifyPost.h"
#include "base/Trace.h"
#include "base/TraceHint.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/Folders.h"
#include "platform/LastError.h"
#include "platform/MessageQueue.h"
#include "platform/TextFile.h"
#include "platform/tests/PipeGuard.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Collects what goes to the debugger output, split into the lines the
// tracer ends with "\n" (a source position written before a line is kept
// in front of it).
class DebugLines {
public:
    DebugLines()
        : m_capture([this](std::string_view text) {
              // The callback runs on whichever thread is tracing.
              std::lock_guard<std::mutex> lock(m_mutex);
              m_pending += text;
              size_t end;
              // One call may bring several newlines or none. Complete lines are moved out, and a
              // rest without a newline waits in m_pending for the next call.
              while ((end = m_pending.find('\n')) != std::string::npos) {
                  m_lines.push_back(m_pending.substr(0, end));
                  m_pending.erase(0, end + 1);
              }
          })
    {
    }
    // Hands over the complete lines and empties the store, so each check sees what came since the
    // previous one.
    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> lines;
        lines.swap(m_lines);
        return lines;
    }

private:
    std::mutex m_mutex;
    std::string m_pending;
    std::vector<std::string> m_lines;
    // Declared last, so that the mutex and the buffers exist before the callback can run and are
    // still there when the capture ends.
    platform::ScopedDebugOutputCapture m_capture;
};

// Keeps each line it is notified of together with the subject that sent it. The lock is needed
// because a worker may be tracing while the test reads.
class LineCollector : public AdvObserver {
public:
    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto* traceHint = dynamic_cast<const TraceHint*>(hint);
        // Leaves this method on failure, which keeps the lines below from using a null pointer;
        // the test itself goes on.
        ASSERT_NE(traceHint, nullptr);
        EXPECT_EQ(traceHint->getId(), 0);
        m_sources.push_back(source);
        m_lines.push_back(traceHint->getText().str());
    }
    // Returns a copy made under the lock, so the caller can walk it while more lines arrive.
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    std::vector<AdvSubject*> sources()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sources;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<AdvSubject*> m_sources;
};

class TracerTest : public ::testing::Test {
protected:
    // Runs before the test body creates its tracer, which matters because the delta mode measures
    // from that moment.
    void SetUp() override { platform::setClockForTesting(&m_clock); }
    // The clock is a member of the fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override { platform::setClockForTesting(nullptr); }

    // A start other than 0 shows whether an interval is measured from the creation of the tracer
    // or from zero.
    platform::ManualClock m_clock{5000};
    DebugLines m_debug;
};

} // namespace

TEST_F(TracerTest, LineFormatsOfTheThreeModes)
{
    Tracer tracer("DLMS");
    tracer.enable();

    m_clock.set(1234567);
    tracer.trace("read 1.0.1.8.0.255");
    tracer.setLineMode(1);
    m_clock.set(42);
    tracer.trace("mode 1 is time-stamped too");
    tracer.setLineMode(2);
    tracer.trace("plain");
    tracer.setLineMode(-1);
    tracer.trace("any other mode is plain");
    tracer.setLineMode(0);
    tracer.setName("HDLC-Layer");
    m_clock.set(0x100000000ull + 7); // the tick count is the low 32 bits
    tracer.trace("long names widen the field");
    // The text is not treated as a pattern, so the percent sign comes through.
    tracer.trace("100% literal");

    // The time is right-aligned in seven columns. The name is filled up to eight and followed by
    // two blanks, so "DLMS" is followed by six and the ten letters of "HDLC-Layer" by two.
    EXPECT_THAT(m_debug.take(), ElementsAre("1234567 ms - DLMS      read 1.0.1.8.0.255",
                                            "     42 ms - DLMS      mode 1 is time-stamped too",
                                            "DLMS: plain",
                                            "DLMS: any other mode is plain",
                                            "      7 ms - HDLC-Layer  long names widen the field",
                                            "      7 ms - HDLC-Layer  100% literal"));
}

TEST_F(TracerTest, DeltaModeMeasuresFromCreationThenFromThePreviousLine)
{
    Tracer tracer("IEC");
    tracer.enable();
    tracer.setDeltaMode(true);
    // The first line shows 250, the time since creation, and not 5250, the reading of the clock.
    m_clock.advance(250);
    tracer.trace("first");
    m_clock.advance(3);
    tracer.trace("second");
    tracer.trace("third");
    // The tick count wraps every 49.7 days; the interval does not.
    m_clock.advance(0x100000000ull - 1000);
    // The clock stood at 5253 and has moved by 4294966296, so its low 32 bits are now 4253. The
    // difference 4253 - 5253, taken in 32 bits, is again 4294966296.
    tracer.trace("after a wrap");
    tracer.setLineMode(2);
    m_clock.advance(10);
    tracer.trace("plain lines do not move the tick");
    tracer.setLineMode(0);
    // Shows 10 although a plain line was written in between without any time passing; had that
    // line moved the tick, this would be 0.
    tracer.trace("fourth");

    EXPECT_THAT(m_debug.take(), ElementsAre("     250 ms - IEC       first",
                                            "       3 ms - IEC       second",
                                            "       0 ms - IEC       third",
                                            "4294966296 ms - IEC       after a wrap",
                                            "IEC: plain lines do not move the tick",
                                            "      10 ms - IEC       fourth"));
}

TEST_F(TracerTest, ALineNoOneHearsIsNotMadeAndTheDeltaTickStillMoves)
{
    Tracer tracer("NET");
    tracer.enable();
    tracer.setDeltaMode(true);
    EXPECT_TRUE(tracer.isHeard()); // the debugger output is captured
    {
        // An empty capture takes the place of the fixture's until the end of the block, so the
        // tracer has no listener left.
        platform::ScopedDebugOutputCapture silent{platform::DebugOutputCapture()};
        EXPECT_FALSE(tracer.isHeard());
        m_clock.advance(40);
        tracer.trace("unheard");
        LineCollector observer;
        tracer.attach(&observer);
        EXPECT_TRUE(tracer.isHeard());
        m_clock.advance(5);
        tracer.trace("to the observer");
        tracer.detach(&observer);
        EXPECT_FALSE(tracer.isHeard());
        EXPECT_THAT(observer.lines(), ElementsAre("       5 ms - NET       to the observer"));
    }
    m_clock.advance(7);
    tracer.trace("heard again");
    // The capture is still in place here, so being disabled is enough to be unheard.
    tracer.disable();
    EXPECT_FALSE(tracer.isHeard());

    EXPECT_THAT(m_debug.take(), ElementsAre("       7 ms - NET       heard again"));
}

TEST_F(TracerTest, LevelsDecideWhichCallsMakeALine)
{
    struct Case {
        DWORD level;
        std::vector<std::string> lines;
    };
    // Errors need level 1, warnings level 2 and infos level 3. traceUpToLevel works the other way
    // round and writes while the level is not above its number: "class 1" appears at levels 0 and
    // 1, "class 0" at level 0 alone. A failed verify is written at each level, a passed one at
    // level 4.
    const Case cases[] = {
        {0, {"T: class 0", "T: class 1", "T: VERIFY !NOK! : bad"}},
        {1, {"T: ERROR ------>: e", "T: class 1", "T: VERIFY !NOK! : bad"}},
        {2, {"T: ERROR ------>: e", "T: WARNING ---->: w", "T: VERIFY !NOK! : bad"}},
        {3, {"T: ERROR ------>: e", "T: WARNING ---->: w", "T: INFO ------->: i", "T: VERIFY !NOK! : bad"}},
        {4,
         {"T: ERROR ------>: e", "T: WARNING ---->: w", "T: INFO ------->: i", "T: VERIFY -ok-  : good",
          "T: VERIFY !NOK! : bad"}},
    };
    for (const Case& c : cases) {
        Tracer tracer("T");
        tracer.setLineMode(2);
        tracer.enable();
        tracer.setLevel(c.level);
        tracer.traceError("e");
        tracer.traceWarning("w");
        tracer.traceInfo("i");
        tracer.traceUpToLevel("class 0", 0);
        tracer.traceUpToLevel("class 1", 1);
        // verify returns true when the check failed, so a caller can write its error branch
        // directly behind it.
        EXPECT_FALSE(tracer.verify(true, "good"));
        EXPECT_TRUE(tracer.verify(false, "bad"));

        // Calls that name no source file still get a position, "(0) : ". Those six characters are
        // cut off where present, so that the table holds just the lines.
        std::vector<std::string> lines;
        for (const std::string& line : m_debug.take()) {
            // traceAt puts the source position in front of its line.
            lines.push_back(line.rfind("(0) : ", 0) == 0 ? line.substr(6) : line);
        }
        EXPECT_EQ(lines, c.lines) << "level " << c.level;
        // The error and the failed verify count at each level, including level 0, where the error
        // makes no line.
        EXPECT_EQ(tracer.getErrorCount(), 2u) << "level " << c.level;
    }
}

TEST_F(TracerTest, DisabledTracerWritesNothingButCountsErrors)
{
    Tracer tracer("T");
    // The highest level used here, so that being disabled is the one thing that can keep the lines
    // away.
    tracer.setLevel(4);
    LineCollector observer;
    tracer.attach(&observer);
    tracer.trace("t");
    tracer.traceError("e", "a.cpp", 1);
    tracer.traceFormat("%d", 5);
    EXPECT_TRUE(tracer.verify(false, "v"));
    EXPECT_TRUE(tracer.verifyEqualInt(1, 2));

    EXPECT_THAT(m_debug.take(), IsEmpty());
    EXPECT_THAT(observer.lines(), IsEmpty());
    // The error and the two failed checks; the plain and the formatted line do not count.
    EXPECT_EQ(tracer.getErrorCount(), 3u);
    tracer.resetErrorCount();
    EXPECT_EQ(tracer.getErrorCount(), 0u);
}

TEST_F(TracerTest, SourcePositionGoesToTheDebuggerOnlyAndVerifyTextsAreFormatted)
{
    Tracer tracer("T");
    tracer.setLineMode(2);
    tracer.setLevel(1);
    tracer.enable();
    LineCollector observer;
    tracer.attach(&observer);

    tracer.traceError("timeout", "dlms/Client.cpp", 217);
    EXPECT_TRUE(tracer.verifyEqualInt(-5, 6, "x.cpp", 1));
    // The value does not fit a signed 32-bit number and would show as -294967296 if it were
    // formatted as one.
    EXPECT_TRUE(tracer.verifyEqualUInt(4000000000u, 7, "x.cpp", 2));
    // Texts that differ only in case are different.
    EXPECT_TRUE(tracer.verifyEqualText("abc", "abC", "x.cpp", 3));
    EXPECT_FALSE(tracer.verifyEqualText("same", "same", "x.cpp", 4)); // passed: silent below level 4
    tracer.traceFormat("%s=%04X", "crc", 0xBEEF);

    EXPECT_THAT(m_debug.take(), ElementsAre("dlms/Client.cpp(217) : T: ERROR ------>: timeout",
                                            "x.cpp(1) : T: VERIFY !NOK! : -5 == 6",
                                            "x.cpp(2) : T: VERIFY !NOK! : 4000000000 == 7",
                                            "x.cpp(3) : T: VERIFY !NOK! : abc==abC", "T: crc=BEEF"));
    // The same lines in the same order as above, without the positions in front.
    EXPECT_THAT(observer.lines(), ElementsAre("T: ERROR ------>: timeout", "T: VERIFY !NOK! : -5 == 6",
                                              "T: VERIFY !NOK! : 4000000000 == 7", "T: VERIFY !NOK! : abc==abC",
                                              "T: crc=BEEF"));
    // One error and three failed comparisons; the comparison that passed adds nothing.
    EXPECT_EQ(tracer.getErrorCount(), 4u);
}

TEST_F(TracerTest, ObserversGetTheLineAsTraceHintWhileTheAttachCountIsAboveZero)
{
    Tracer tracer("T");
    tracer.setLineMode(2);
    tracer.enable();
    LineCollector first;
    LineCollector second;

    tracer.attach(&first);
    tracer.attach(&first); // listed once, counted twice
    EXPECT_EQ(tracer.getObserverCount(), 1);
    EXPECT_EQ(tracer.getAttachCount(), 2u);
    tracer.trace("one");

    tracer.attach(&second);
    tracer.detach(&first);
    // Three attaches less one detach. The single detach has already taken the first observer off
    // the list, although it was attached twice, so "two" reaches the second one alone.
    EXPECT_EQ(tracer.getAttachCount(), 2u);
    tracer.trace("two");
    tracer.detach(&second);
    // This observer is no longer listed, yet the call still lowers the count from 1 to 0.
    tracer.detach(&second); // never below 0
    EXPECT_EQ(tracer.getAttachCount(), 0u);
    tracer.trace("three");

    EXPECT_THAT(first.lines(), ElementsAre("T: one"));
    EXPECT_THAT(first.sources(), ElementsAre(&tracer));
    EXPECT_THAT(second.lines(), ElementsAre("T: two"));
}

TEST_F(TracerTest, TraceHintCloneKeepsTextAndId)
{
    TraceHint hint("T: line", 7);
    // The copy is made through the base class, so this shows that clone keeps the derived type.
    // The caller owns the result.
    std::unique_ptr<Hint> clone(static_cast<const Hint&>(hint).clone());
    auto* copy = dynamic_cast<TraceHint*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getText(), "T: line");
    EXPECT_EQ(copy->getId(), 7);
}

namespace {

// Traces from its own update: the nested line is not handed to the
// observers again (it still goes to the debugger).
class EchoObserver : public AdvObserver {
public:
    explicit EchoObserver(Tracer& tracer) : m_tracer(tracer) {}
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        ++calls;
        // Would recurse without end if the nested line were handed to this observer again.
        m_tracer.trace("echo of " + static_cast<const TraceHint*>(hint)->getText());
    }
    int calls = 0;

private:
    Tracer& m_tracer;
};

// Detaches itself from the tracer when called: its destructor would
// otherwise detach under the tracer's lock.
class SelfDetaching : public AdvObserver {
public:
    explicit SelfDetaching(Tracer& tracer) : m_tracer(tracer) {}
    void updateWithHint(AdvSubject*, const Hint*) override
    {
        ++calls;
        // Changes the observer list while the tracer is in the middle of notifying it.
        m_tracer.detach(this);
    }
    int calls = 0;

private:
    Tracer& m_tracer;
};

} // namespace

TEST_F(TracerTest, AnObserverMayTraceOrDetachWhileBeingCalled)
{
    Tracer tracer("T");
    tracer.setLineMode(2);
    tracer.enable();
    // Both observers hold a reference to the tracer; declared after it, they are destroyed before
    // it.
    EchoObserver echo(tracer);
    SelfDetaching leaver(tracer);
    LineCollector last;
    tracer.attach(&echo);
    tracer.attach(&leaver);
    // Attached behind the one that leaves, to show that no observer is skipped when the list
    // shrinks during a call.
    tracer.attach(&last);

    tracer.trace("a");
    tracer.trace("b");

    EXPECT_EQ(echo.calls, 2);
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_THAT(last.lines(), ElementsAre("T: a", "T: b"));
    // The echo stands in front of the line that caused it: observers are called before the line
    // itself goes to the debugger.
    EXPECT_THAT(m_debug.take(), ElementsAre("T: echo of T: a", "T: a", "T: echo of T: b", "T: b"));
}

TEST_F(TracerTest, HeldNotificationsAreNotQueuedAndOneFollowsTheRelease)
{
    Tracer tracer("T");
    tracer.setLineMode(2);
    tracer.enable();
    LineCollector observer;
    tracer.attach(&observer);
    tracer.holdNotifications();
    tracer.trace("held 1");
    tracer.trace("held 2");
    EXPECT_THAT(observer.lines(), IsEmpty());
    // The held lines are not made up for later. The caller describes them in a hint of its own,
    // which is the single notification sent on release.
    TraceHint summary("T: 2 lines held");
    tracer.releaseNotifications(&tracer, &summary);
    EXPECT_THAT(observer.lines(), ElementsAre("T: 2 lines held"));
}

// --- trace files

namespace {

class TraceFileTest : public TracerTest {
protected:
    void SetUp() override
    {
        TracerTest::SetUp();
        // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
        char templ[] = "/tmp/quorla_trace_XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_dir = templ;
    }
    void TearDown() override
    {
        // With an error code the removal does not throw, so the base class still gets to take out
        // the manual clock.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        TracerTest::TearDown();
    }
    CString path(const char* name) const { return CString((m_dir / name).string()); }
    std::string content(const CString& p) const
    {
        std::string bytes;
        platform::readFileBytes(p, bytes);
        return bytes;
    }
    // Follows links, so for a link it gives the mode of the target.
    static unsigned modeOf(const CString& p)
    {
        return static_cast<unsigned>(std::filesystem::status(p.str()).permissions());
    }

    std::filesystem::path m_dir;
};

// One line that ends with File and the quoted path, then an empty line. What stands in front of
// File is left open.
const std::regex kHeaderLine("[^\r\n]+ File \"[^\"]+\"\r\n\r\n");

} // namespace

TEST_F(TraceFileTest, NewFileHasHeaderThenCrLfLines)
{
    const CString file = path("dlms.trc");
    {
        // Created before the tracer and therefore destroyed after it. The block ends before the
        // file is read, so the trace is closed by then.
        Trace trace(file, true, false);
        EXPECT_TRUE(trace.isOpen());
        EXPECT_EQ(trace.getPath(), file);
        Tracer tracer("DLMS");
        tracer.setLineMode(2);
        tracer.enable();
        tracer.attachTraceFile(&trace);
        tracer.trace("first");
        // The bare newline inside a text has to become CR LF in the file as well.
        tracer.trace("two\nparts");
        // Takes the file away from the tracer, which goes on tracing without it.
        tracer.attachTraceFile(nullptr);
        tracer.trace("not in the file");
    }
    const std::string text = content(file);
    ASSERT_EQ(text.rfind("------------\r\n", 0), 0u) << text;
    // Twelve dashes and CR LF make 14 characters.
    const std::string rest = text.substr(14);
    const std::string body = "DLMS: first\r\nDLMS: two\r\nparts\r\n";
    ASSERT_GT(rest.size(), body.size());
    // Compared from the end, since the length of the header depends on the path.
    EXPECT_EQ(rest.substr(rest.size() - body.size()), body);
    const std::string header = rest.substr(0, rest.size() - body.size());
    EXPECT_TRUE(std::regex_match(header, kHeaderLine)) << header;
    EXPECT_THAT(header, HasSubstr(" File \"" + file.str() + "\""));
    EXPECT_THAT(header, ::testing::Not(HasSubstr("appending")));
    EXPECT_EQ(modeOf(file), 0600u) << "a trace is the owner's alone";
}

TEST_F(TraceFileTest, AppendSaysSoOnlyForANonEmptyFileAndCreateTruncates)
{
    const CString missing = path("missing.trc");
    const CString empty = path("empty.trc");
    const CString kept = path("kept.trc");
    platform::TextFileWriter writer;
    // Opening and closing leaves an existing file of zero bytes, the case between a missing file
    // and one with content.
    ASSERT_TRUE(writer.open(empty));
    writer.close();
    ASSERT_TRUE(writer.open(kept));
    writer.writeLine("old line");
    writer.close();

    { Trace t(missing, false, true); }
    { Trace t(empty, false, true); }
    {
        Trace t(kept, false, true);
        t.writeLine("new line");
    }
    EXPECT_THAT(content(missing), ::testing::Not(HasSubstr("appending")));
    EXPECT_EQ(modeOf(missing), 0600u);
    EXPECT_THAT(content(empty), ::testing::Not(HasSubstr("appending")));
    const std::string appended = content(kept);
    // The old content stays in front and a new header starts behind it.
    EXPECT_EQ(appended.rfind("old line\r\n------------\r\n", 0), 0u) << appended;
    EXPECT_THAT(appended, HasSubstr(" appending File \""));
    EXPECT_THAT(appended, ::testing::EndsWith("\r\n\r\nnew line\r\n"));

    // Without append only a file that a trace wrote is truncated.
    {
        // This file begins with a header from the block above, which marks it as one that may be
        // truncated.
        Trace t(missing, false, false);
        EXPECT_TRUE(t.isOpen());
    }
    EXPECT_EQ(content(missing).rfind("------------\r\n", 0), 0u);
    {
        // The file does hold a trace header, but behind "old line"; it has to begin with one to be
        // accepted.
        Trace t(kept, false, false);
        EXPECT_FALSE(t.isOpen());
        // Writing to a trace that did not open must do nothing; the content is compared below.
        t.writeLine("lost");
    }
    EXPECT_EQ(content(kept), appended);
    EXPECT_THAT(m_debug.take(), ElementsAre("Trace file '" + kept.str() + "' was not written by a trace: left alone"));
}

TEST_F(TraceFileTest, AnExistingTraceBecomesOwnerOnlyAndALinkIsNeverWrittenThrough)
{
    const CString earlier = path("earlier.trc");
    const CString elsewhere = path("elsewhere.trc");
    const CString link = path("link.trc");
    // Both files are written by a trace first, so that the later refusal can only come from the
    // link and not from the content.
    for (const CString& f : {earlier, elsewhere}) {
        { Trace t(f, false, false); }
        // Opens up the mode, so that a return to 0600 can be seen.
        std::filesystem::permissions(f.str(), std::filesystem::perms(0644));
    }
    const std::string header = content(elsewhere);
    std::filesystem::create_symlink(elsewhere.str(), link.str());
    for (bool append : {true, false}) {
        SCOPED_TRACE(append);
        {
            Trace t(earlier, false, append);
            EXPECT_TRUE(t.isOpen());
        }
        EXPECT_EQ(modeOf(earlier), 0600u);
        // Widened again for the second round, which opens the file without append.
        std::filesystem::permissions(earlier.str(), std::filesystem::perms(0644));
        {
            Trace t(link, false, append);
            EXPECT_FALSE(t.isOpen());
            t.writeLine("through the link");
        }
        // Neither the content nor the mode of the link's target may change.
        EXPECT_EQ(content(elsewhere), header);
        EXPECT_EQ(modeOf(elsewhere), 0644u);
    }
    m_debug.take();
}

// Every layer opens its trace anew for each association: the user hears
// once of each path, in words, why nothing is written there.
TEST_F(TraceFileTest, TheUserIsToldOnceOfEachPathWhyItsTraceIsNotWritten)
{
    std::vector<std::string> told;
    // The notice is shared by all traces and captures a local variable, so it has to be removed
    // before this test returns. The paths lie in a fresh temporary folder, so no earlier test can
    // have used up their notices.
    Trace::setRefusalNotice([&told](const CString& text) { told.push_back(text.str()); });
    const CString link = path("link.trc");
    const CString notATrace = path("notes.txt");
    const CString noFolder = path("missing/dlms.trc");
    // The target does not exist; opening through the link would create it, which is checked at the
    // end.
    std::filesystem::create_symlink((m_dir / "elsewhere.trc").string(), link.str());
    {
        std::ofstream out(notATrace.str(), std::ios::binary);
        out << "the user's own\n";
    }
    for (int association = 0; association < 2; ++association)
        for (const CString& refused : {link, notATrace, noFolder}) {
            // The user's file is opened without append on purpose, because a trace may append to a
            // file it did not write. Only the path in the missing folder is opened for appending.
            Trace t(refused, false, refused == noFolder);
            EXPECT_FALSE(t.isOpen());
        }
    {
        Trace t(path("fine.trc"), false, false);
        EXPECT_TRUE(t.isOpen());
    }
    Trace::setRefusalNotice({});
    // Two rounds over three paths give three notices, and the trace that opened gives none.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_THAT(told[0], HasSubstr(link.str() + ": that path is a symbolic link"));
    EXPECT_THAT(told[1], HasSubstr(notATrace.str() + ": that file was not written by a trace"));
    EXPECT_THAT(told[2], HasSubstr(noFolder.str() + ": "));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "elsewhere.trc"));
    EXPECT_EQ(content(notATrace), "the user's own\n");
    m_debug.take();
}

// A trace path the user types may name a named pipe or a folder: the trace
// is refused at once and the user told what stands there; the null device
// takes a trace nobody keeps.
TEST_F(TraceFileTest, ATraceToWhatIsNoOrdinaryFileIsRefusedAtOnceButTheNullDeviceTakesIt)
{
    std::vector<std::string> told;
    Trace::setRefusalNotice([&told](const CString& text) { told.push_back(text.str()); });
    const CString pipe = path("dlms.trc");
    // Opening a named pipe for writing normally blocks until someone reads from it, which would
    // hang the program.
    ASSERT_EQ(::mkfifo(pipe.GetString(), 0600), 0);
    const CString folder = path("folder.trc");
    std::filesystem::create_directory(folder.str());
    for (const bool append : {false, true}) {
        // Has to be in place before the trace is opened, to end the wait if the open does block.
        PipeGuard guard(pipe.str());
        Trace toPipe(pipe, false, append);
        EXPECT_FALSE(guard.stop()) << "the trace waited for a reader";
        EXPECT_FALSE(toPipe.isOpen());
        Trace toFolder(folder, false, append);
        EXPECT_FALSE(toFolder.isOpen());
        Trace toNull("/dev/null", true, append);
        EXPECT_TRUE(toNull.isOpen());
        toNull.writeLine("nobody keeps this");
    }
    Trace::setRefusalNotice({});
    // Each path is named once although both append modes were tried, and the null device is not
    // mentioned.
    EXPECT_THAT(told, ElementsAre("The trace is not written to " + pipe.str() + ": " + pipe.str() +
                                      " is a named pipe, not a file, and nothing is written into it.",
                                  "The trace is not written to " + folder.str() + ": " + folder.str() + " is a folder."));
    m_debug.take();
}

TEST_F(TraceFileTest, ImportedPathsStayInTheDataFolder)
{
    const std::filesystem::path data = m_dir / "data";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(m_dir / "outside");
    // A link that lies inside the data folder but leads out of it. Comparing the path as text
    // would not notice that.
    std::filesystem::create_directory_symlink(m_dir / "outside", data / "link");
    // Holds for the whole process and is therefore reset at the end of the test.
    platform::setFolderRootForTesting(m_dir.string());
    // Resolved paths have their links followed, so the expected prefix needs the same treatment in
    // case the temporary folder is reached through a link.
    const std::string folder = std::filesystem::weakly_canonical(data).string();

    // Backslashes count as separators and ".." is resolved before the check, so
    // "sub/../wrapper.trc" stays inside and is taken. An empty path is taken and stays empty. The
    // folder itself is refused.
    const struct {
        const char* path;
        bool taken;
        std::string resolved;
    } cases[] = {
        {"hdlc.trc", true, folder + "/hdlc.trc"},
        {"traces\\dlms.trc", true, folder + "/traces/dlms.trc"},
        {"sub/../wrapper.trc", true, folder + "/wrapper.trc"},
        {"", true, ""},
        {"../escape.trc", false, ""},
        {"/etc/profile", false, ""},
        {"link/x.trc", false, ""}, // a link out of the folder
        {".", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A refused path must leave the result as it was, which the marker text shows.
        CString resolved = "before";
        EXPECT_EQ(Trace::resolveImportedPath(c.path, resolved), c.taken);
        EXPECT_EQ(resolved.str(), c.taken ? c.resolved : "before");
    }
    CString inside;
    // An absolute path is accepted as long as it lies in the data folder.
    EXPECT_TRUE(Trace::resolveImportedPath((folder + "/abs.trc").c_str(), inside));
    EXPECT_EQ(inside.str(), folder + "/abs.trc");
    platform::setFolderRootForTesting("");
}

TEST_F(TraceFileTest, UnopenableFileIsReportedOnTheDebuggerAndKeepsTheLastError)
{
    const CString bad = path("no/such/folder/x.trc");
    // An arbitrary value that the failing open must not replace. Code that traces between a failed
    // call and its GetLastError relies on this.
    SetLastError(1234);
    Trace trace(bad, true, false);
    EXPECT_EQ(GetLastError(), 1234u);
    EXPECT_FALSE(trace.isOpen());
    EXPECT_THAT(m_debug.take(), ElementsAre("Could not open trace file '" + bad.str() + "'"));

    Tracer tracer("T");
    tracer.setLineMode(2);
    tracer.enable();
    // A trace that did not open may still be set; the line reaches the observer and the debugger
    // all the same.
    tracer.setTraceFile(&trace);
    LineCollector observer;
    tracer.attach(&observer);
    tracer.trace("still traced");
    EXPECT_EQ(GetLastError(), 1234u);
    EXPECT_THAT(observer.lines(), ElementsAre("T: still traced"));
    EXPECT_THAT(m_debug.take(), ElementsAre("T: still traced"));

    const CString good = path("good.trc");
    // The successful way is checked too, since opening and writing could also change the value.
    SetLastError(77);
    Trace file(good, true, false);
    file.writeLine("x");
    EXPECT_EQ(GetLastError(), 77u);
}

// --- threads

TEST_F(TracerTest, WorkerTracesWhileObserversAttachAndDetach)
{
    // From here on two threads are at work, and no test steps the time.
    platform::setClockForTesting(nullptr);
    platform::setDebugOutputSilent();
    Tracer tracer("Worker");
    tracer.enable();
    LineCollector steady;
    LineCollector flickering;
    tracer.attach(&steady);

    constexpr int kLines = 3000;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kLines; ++i)
            tracer.traceFormat("line %d", i);
        // Set after the last line, so the main thread keeps disturbing the tracer for as long as
        // lines are made.
        done = true;
    });
    // Changes the observer list and the name while the worker is using both. The steady observer
    // must not lose a line through this. The name is set to the same text, so the expected lines
    // do not depend on timing.
    while (!done) {
        tracer.attach(&flickering);
        tracer.detach(&flickering);
        tracer.setName("Worker");
    }
    worker.join();

    const std::vector<std::string> lines = steady.lines();
    // Stops the test on a wrong count, as back() must not be called on an empty vector.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
    EXPECT_THAT(lines.back(), ::testing::EndsWith("Worker    line 2999"));
    // Each attach of the second observer was matched by a detach, which leaves the steady one.
    EXPECT_EQ(tracer.getAttachCount(), 1u);
}

namespace {

// The main window's end of queued notifications, on the test's thread.
class GuiWindow {
public:
    GuiWindow()
    {
        // The first function delivers a queued notification, whose record travels as a pointer in
        // wParam. The second one disposes of a record that is not delivered, so that it does not
        // leak.
        m_window = platform::createWindow(
            [](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
                if (message == UWM_NOTIFY_OBSERVER)
                    AdvObserver::deliverQueuedNotification(reinterpret_cast<SubjectObserverInfo*>(wParam));
                return 0;
            },
            [](UINT message, WPARAM wParam, LPARAM) {
                if (message == UWM_NOTIFY_OBSERVER)
                    InterThreadNotifyPost::discardPostedRecord(wParam);
            });
        InterThreadNotifyPost::setMainWindow(m_window);
    }
    ~GuiWindow()
    {
        // The poster goes first, so that it posts nothing more. The messages already queued are
        // then handled while the window still exists, and only after that is the window destroyed
        // and forgotten.
        InterThreadNotifyPost::destroyInstance();
        platform::pumpMessages();
        DestroyWindow(m_window);
        InterThreadNotifyPost::setMainWindow(nullptr);
    }

private:
    HWND m_window;
};

} // namespace

TEST_F(TracerTest, GuiObserverAttachedWithThePosterGetsLinesOnTheGuiThread)
{
    platform::setClockForTesting(nullptr);
    platform::setDebugOutputSilent();
    // Comes before the poster is fetched and before the tracer, so it is also the last of them to
    // be destroyed.
    GuiWindow window;
    InterThreadNotifyPost* poster = InterThreadNotifyPost::getInstance();
    ASSERT_NE(poster, nullptr);

    Tracer tracer("Worker");
    tracer.setLineMode(2);
    tracer.enable();
    constexpr int kLines = 500;
    std::atomic<bool> done{false};
    {
        // Both observers live in the inner block and are gone before the tracer and the window
        // are.
        LineCollector window1;
        LineCollector window2;
        // With the poster given, lines are queued for the window's thread and arrive when this
        // test pumps messages, not on the worker.
        tracer.attach(&window1, poster);
        std::thread worker([&] {
            for (int i = 0; i < kLines; ++i)
                tracer.traceFormat("line %d", i);
            done = true;
        });
        // Attach and detach on the GUI thread while the worker traces; the
        // records of a detached observer must be dropped, not delivered.
        while (!done) {
            // This observer comes and goes to leave records behind in the queue; which lines it
            // gets depends on timing and is not checked.
            tracer.attach(&window2, poster);
            platform::pumpMessages();
            tracer.detach(&window2);
        }
        worker.join();
        // Let the poster hand over what it still has.
        for (int i = 0; i < 200 && window1.lines().size() < static_cast<size_t>(kLines); ++i) {
            // Gives up after 200 rounds of 5 ms, about a second, so that a lost line fails the
            // count below and does not hang the test.
            platform::pumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::vector<std::string> lines = window1.lines();
        ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
        EXPECT_EQ(lines.front(), "Worker: line 0");
        // Together with the count and the first line this shows that the queue kept the ends in
        // place.
        EXPECT_EQ(lines.back(), "Worker: line 499");
        tracer.detach(&window1);
    }
    // Records still queued for the observers that are gone are dropped.
    tracer.trace("after");
    // Both collectors are destroyed by now, so a record still delivered to one of them would reach
    // a dead object.
    platform::pumpMessages();
}
