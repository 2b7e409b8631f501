// The modem over scripted lines: dialling, the call's progress, line loss,
// hanging up, refusals and the texts of its reports.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "comm/physical/CallbackHandler.h"
#include "comm/physical/ModemInstance.h"
#include "comm/physical/tests/ModemTestSupport.h"
#include "comm/physical/tests/PtyLine.h"
#include "platform/Clock.h"
#include "platform/LastError.h"

namespace {

using modemtest::callState;
using modemtest::HintLog;
using modemtest::ScriptedLineStock;
using platform::CallState;
using platform::DisconnectReason;

// Every test gets its own pty, line stock and hint log. Modems are locals of the test bodies, so
// they die before these members, which matters because a modem holds a plain pointer to m_log.
class ModemTest : public modemtest::ModemTestBase {
protected:
    void SetUp() override
    {
        ModemTestBase::SetUp();
        m_stock = std::make_shared<ScriptedLineStock>();
        // The call's line: a real open serial line.
        ASSERT_TRUE(m_pty.valid());
        // The stock hands this same object to each line it makes, so tests can compare
        // getPortHandle() with it by pointer.
        m_stock->dataLine = std::make_shared<platform::SerialPort>();
        ASSERT_TRUE(m_stock->dataLine->open(m_pty.path().c_str()));
    }

    std::unique_ptr<Modem> makeModem()
    {
        auto modem = std::make_unique<Modem>(m_stock);
        // Attached before any dial, so the log also holds the hints of dials that are refused at
        // once.
        modem->attach(&m_log);
        return modem;
    }

    // Dials and acts on the call's events; the scripted line queues them all at once.
    std::unique_ptr<Modem> connectedModem()
    {
        auto modem = makeModem();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. Callers that depend on the connection therefore check isConnected()
        // themselves.
        EXPECT_TRUE(modem->dial(0, "T0123", "0123"));
        modem->processLineEvents();
        return modem;
    }

    testline::PtyLine m_pty;
    std::shared_ptr<ScriptedLineStock> m_stock;
    HintLog m_log;
};

TEST_F(ModemTest, DialsConnectsAndOffersTheCallsLine)
{
    auto modem = makeModem();
    EXPECT_EQ(modem->getState(), Modem::Ready);
    EXPECT_EQ(modem->getStateText(), "");

    // Device 1 is the last valid id, as the stock counts two devices by default.
    ASSERT_TRUE(modem->dial(1, "T0123", "0123"));
    EXPECT_EQ(modem->getState(), Modem::Calling);
    EXPECT_EQ(modem->getDeviceCount(), 2);
    EXPECT_EQ(modem->getApiVersion(), Modem::kApiVersion);
    EXPECT_EQ(modem->getDialString(), "T0123");
    // The stock sets current when it makes a line, so a non-null value shows that the dial took
    // one from it.
    ASSERT_NE(m_stock->current, nullptr);
    ASSERT_EQ(m_stock->current->dialled().GetSize(), 1);
    EXPECT_EQ(m_stock->current->dialled()[0], "T0123");
    EXPECT_EQ(modem->getPortHandle(), nullptr) << "no line before the call connects";

    // The call's events wait in a queue until this call, which returns a count above zero when it
    // handled some. Until then the modem stays in Calling, whatever the line has already gone
    // through.
    EXPECT_GT(modem->processLineEvents(), 0);
    EXPECT_TRUE(modem->isConnected());
    EXPECT_FALSE(modem->hasError());
    EXPECT_EQ(modem->getPortHandle(), m_stock->dataLine);
    EXPECT_EQ(modem->getStateText(), "connected");
    EXPECT_EQ(modem->getInfoText(), "Connected to '0123' through modem 'Scripted line'!");

    // The vectors are compared whole, so a hint that is missing, doubled or out of order fails the
    // test just as a wrong code does.
    EXPECT_EQ(m_log.codes(TapiHint::StateChange), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(m_log.codes(TapiHint::Information), (std::vector<int>{401, 402, 403, 412}));
    EXPECT_EQ(m_log.find(TapiHint::Information, 402)->text, "Dialing call");
}

TEST_F(ModemTest, RemoteHangUpIsAnErrorAndEndsTheCall)
{
    auto modem = connectedModem();
    ASSERT_TRUE(modem->isConnected());

    // The modem learns of the drop in the next processLineEvents(), which also does the whole
    // hang-up before it returns.
    m_stock->current->dropCall(DisconnectReason::Normal);
    modem->processLineEvents();

    EXPECT_EQ(modem->getErrorCode(), 207u);
    EXPECT_EQ(modem->getCategoryName(), "ModemCat");
    // The text comes from the string table through the category's offset.
    EXPECT_EQ(modem->getErrorText(), "Remote party disconnected!");
    const modemtest::HintRecord* error = m_log.find(TapiHint::Error, 207);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text, "Remote party disconnected!");

    // Hung up: the call dropped and de-allocated, the line closed, lines kept.
    EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
    EXPECT_EQ(modem->getPortHandle(), nullptr);
    // Read from the log rather than through current, which is valid just as long as the modem has
    // the line.
    EXPECT_EQ(m_stock->log->closed, 1);
    EXPECT_TRUE(m_log.has(TapiHint::Information, 413));
    EXPECT_TRUE(m_log.has(TapiHint::Information, 414));
    EXPECT_TRUE(m_log.has(TapiHint::Information, 411));
}

TEST_F(ModemTest, OwnHangUpReportsNoErrorAndCanCloseTheLineStock)
{
    auto modem = connectedModem();
    // Set so that the hang-up has a text to clear, as is checked below.
    modem->setCommandText("ATI");

    // With false the hang-up ends the call but keeps the line stock, which leaves ReadyToCall.
    // With true it gives up the stock too and the modem is back at Ready, as if new.
    EXPECT_TRUE(modem->hangUp(false));
    EXPECT_FALSE(modem->hasError()) << modem->getErrorText();
    EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
    EXPECT_EQ(modem->getCommandText(), "");
    EXPECT_EQ(m_stock->log->closed, 1);
    EXPECT_TRUE(m_log.has(TapiHint::StateChange, Modem::Disconnecting));
    EXPECT_TRUE(m_log.has(TapiHint::Information, 413));

    // No call is left here, so this hang-up has just the line stock to close, and it still
    // succeeds.
    EXPECT_TRUE(modem->hangUp(true));
    EXPECT_EQ(modem->getState(), Modem::Ready);
    EXPECT_EQ(modem->getStateText(), "");
    EXPECT_EQ(m_log.codes(TapiHint::StateChange).back(), Modem::Ready);

    // The line stock is taken again by the next dial.
    EXPECT_TRUE(modem->dial(0, "T1", "1"));
    EXPECT_EQ(modem->getState(), Modem::Calling);
}

TEST_F(ModemTest, HangingUpWhileCallingDropsTheCall)
{
    // The script stops short of Connected, so the modem is still in Calling once the queue has
    // been worked off.
    m_stock->script = {callState(CallState::Dialtone), callState(CallState::Dialing)};
    auto modem = makeModem();
    ASSERT_TRUE(modem->dial(0, "T0123", "0123"));
    modem->processLineEvents();
    ASSERT_EQ(modem->getState(), Modem::Calling);

    EXPECT_TRUE(modem->hangUp(true));
    EXPECT_EQ(modem->getState(), Modem::Ready);
    EXPECT_FALSE(modem->hasError()) << modem->getErrorText();
    // The number of hang-up requests to the line is left open, but the line must be closed exactly
    // once.
    EXPECT_GE(m_stock->log->hangUps, 1);
    EXPECT_EQ(m_stock->log->closed, 1);
}

TEST_F(ModemTest, CallsThatFailCarryTheReasonsCode)
{
    struct Case {
        DisconnectReason reason;
        DWORD code;
        const char* text;
    };
    // Each row gives the disconnect reason on the line, the modem's code for it and the text of
    // the error hint. Even a disconnect without a reason (None) must end in an error, here 220.
    const Case cases[] = {
        {DisconnectReason::Busy, 212, "Disconnected: Busy!"},
        {DisconnectReason::NoAnswer, 213, "Disconnected: No answer!"},
        {DisconnectReason::NoDialtone, 219, "Disconnected: No dial tone!"},
        {DisconnectReason::Unavailable, 218, "Disconnected: Line unavailable!"},
        {DisconnectReason::Unknown, 208, "Disconnected: Reason not yet known."},
        {DisconnectReason::None, 220, "Disconnected: LINECALLSTATE: Bad reason!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m_stock->script = {callState(CallState::Dialing), callState(CallState::Disconnected, c.reason)};
        // The log is shared by the rows, so it is emptied to let a row find just its own hints.
        m_log.records.clear();
        // A new modem for each row, because a modem keeps its first error: a reused one would
        // still answer 212 in the second row, where 213 is due.
        auto modem = makeModem();
        ASSERT_TRUE(modem->dial(0, "T0123", "0123"));
        modem->processLineEvents();
        EXPECT_EQ(modem->getErrorCode(), c.code);
        // Asserted first, because the next line reads through the pointer that find() returns,
        // which is null when there is no such hint.
        ASSERT_NE(m_log.find(TapiHint::Error, static_cast<int>(c.code)), nullptr);
        EXPECT_EQ(m_log.find(TapiHint::Error, static_cast<int>(c.code))->text, c.text);
        EXPECT_EQ(modem->getState(), Modem::ReadyToCall) << "the failed call is hung up";
        EXPECT_EQ(modem->getPortHandle(), nullptr);
    }
}

// The carrier lost before the modem took the CONNECT: told as the carrier
// lost, no call stood, and nothing of a connect that failed.
TEST_F(ModemTest, ACarrierLostBeforeTheConnectIsTakenIsToldAsTheCarrierLost)
{
    // The three states are queued together, so the disconnect is already waiting when the modem
    // comes to handle Connected.
    m_stock->script = {callState(CallState::Dialing), callState(CallState::Connected),
                       callState(CallState::Disconnected, DisconnectReason::CarrierLost)};
    auto modem = makeModem();
    ASSERT_TRUE(modem->dial(0, "T0123", "0123"));
    modem->processLineEvents();
    EXPECT_EQ(modem->getErrorCode(), 228u);
    ASSERT_NE(m_log.find(TapiHint::Error, 228), nullptr);
    EXPECT_EQ(m_log.find(TapiHint::Error, 228)->text, "Carrier lost: the modem's call has ended (NO CARRIER).");
    EXPECT_EQ(m_log.find(TapiHint::Error, static_cast<int>(Modem::kCodeOperationFailed)), nullptr);
    EXPECT_EQ(m_log.find(TapiHint::Error, static_cast<int>(Modem::kCodeConnectFailed)), nullptr);
    // The Connected state may not be announced at all, or observers would take up a call that is
    // already gone.
    EXPECT_FALSE(m_log.has(TapiHint::StateChange, Modem::Connected));
    EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
}

TEST_F(ModemTest, ACallWithoutAUsableLineFailsToConnect)
{
    // The line still goes through its states up to Connected, but the port it offers is not open.
    // The modem must then report a failed connect, give out no port handle and close the line.
    m_stock->dataLine = std::make_shared<platform::SerialPort>(); // never opened
    auto modem = makeModem();
    ASSERT_TRUE(modem->dial(0, "T0123", "0123"));
    modem->processLineEvents();
    EXPECT_FALSE(modem->isConnected());
    EXPECT_EQ(modem->getErrorCode(), 229u);
    ASSERT_NE(m_log.find(TapiHint::Error, 229), nullptr);
    EXPECT_EQ(m_log.find(TapiHint::Error, 229)->text, "Failed to connect to '0123'.");
    EXPECT_EQ(modem->getPortHandle(), nullptr);
    EXPECT_EQ(m_stock->log->closed, 1);
}

TEST_F(ModemTest, BusyLineAndClosedLineAreErrors)
{
    // Two events tell of the same busy line. The Busy state gives 204, and the disconnect that
    // follows, which alone would give 212, must not replace it.
    m_stock->script = {callState(CallState::Busy), callState(CallState::Disconnected, DisconnectReason::Busy)};
    auto busy = makeModem();
    ASSERT_TRUE(busy->dial(0, "T0123", "0123"));
    busy->processLineEvents();
    EXPECT_EQ(busy->getErrorCode(), 204u) << "the first error stays";
    EXPECT_EQ(busy->getState(), Modem::ReadyToCall);

    // With an empty script the stock leaves the line its built-in course, which leads to a
    // connection.
    m_stock->script.clear();
    auto closed = connectedModem();
    ASSERT_TRUE(closed->isConnected());
    // The line itself closes under a standing call, which has a code of its own, 221, apart from
    // the 207 of a remote hang-up. current now means the second modem's line, as that was made
    // last.
    m_stock->current->closeLine();
    closed->processLineEvents();
    EXPECT_EQ(closed->getErrorCode(), 221u);
    EXPECT_EQ(closed->getState(), Modem::ReadyToCall);
    EXPECT_EQ(closed->getPortHandle(), nullptr);
}

// An AT modem's line posts a BUSY as the busy state and then as the call's
// end, which may come while the modem already drops the busy call: told
// once, or the next call's dialog takes the second report for its own.
TEST_F(ModemTest, ABusyLineIsToldOnceThoughItsEndComesWhileTheCallIsDropped)
{
    // Posts the call's end from inside hangUp(), so the second report arrives in the middle of the
    // modem's own hang-up.
    class LateEndLine : public modemtest::RecordingLine {
    public:
        using RecordingLine::RecordingLine;
        bool hangUp() override
        {
            // callState() is here the line's own member, which hides the helper of the same name.
            // The test for Busy keeps a hang-up from any other state from posting an end.
            if (callState() == CallState::Busy)
                postState(CallState::Disconnected, DisconnectReason::Busy);
            return RecordingLine::hangUp();
        }
    };
    m_stock->factory = [](std::shared_ptr<modemtest::LineLog> log) { return std::make_unique<LateEndLine>(log); };
    // Just Busy is scripted, so the disconnect can come from nowhere but LateEndLine::hangUp().
    m_stock->script = {callState(CallState::Busy)};
    auto modem = makeModem();
    ASSERT_TRUE(modem->dial(0, "T0123", "0123"));
    modem->processLineEvents();
    // Compared as a whole list: a 212 told after the 204 would show up here, although
    // getErrorCode() would still give 204.
    EXPECT_EQ(m_log.codes(TapiHint::Error), std::vector<int>{204});
    EXPECT_EQ(modem->getErrorCode(), 204u);
    EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
    EXPECT_EQ(m_stock->log->closed, 1);

    // The next call is the modem's own again.
    m_stock->script = {callState(CallState::Connected)};
    // The first error stays until it is reset, so without this the 204 would still stand during
    // the next call.
    modem->resetError();
    m_log.records.clear();
    ASSERT_TRUE(modem->dial(0, "T0123", "0123"));
    modem->processLineEvents();
    EXPECT_TRUE(modem->isConnected());
    EXPECT_TRUE(m_log.codes(TapiHint::Error).empty());
}

// A hang-up the modem did not confirm is told of that hang-up alone: the
// next call, which the line ended itself (no answer), is hung up with
// nothing left to confirm.
TEST_F(ModemTest, AnUnconfirmedHangUpIsNotTakenForTheNextCallsEnd)
{
    // Hangs up as usual but reports a time-out, like a modem that did not answer the hang-up
    // command.
    class UnconfirmingLine : public modemtest::RecordingLine {
    public:
        using RecordingLine::RecordingLine;
        bool hangUp() override
        {
            RecordingLine::hangUp();
            // Set after the base call, which could otherwise leave another last error behind.
            SetLastError(ERROR_TIMEOUT);
            return false;
        }
    };
    m_stock->factory = [](std::shared_ptr<modemtest::LineLog> log) { return std::make_unique<UnconfirmingLine>(log); };
    auto modem = connectedModem();
    ASSERT_TRUE(modem->isConnected());
    // The modem's hang-up succeeds although the line's failed: the call is over either way, and
    // just isHangUpConfirmed() tells the difference.
    EXPECT_TRUE(modem->hangUp(false));
    EXPECT_FALSE(modem->isHangUpConfirmed());

    m_stock->script = {callState(CallState::Dialing), callState(CallState::Disconnected, DisconnectReason::NoAnswer)};
    ASSERT_TRUE(modem->dial(0, "T0123", "0123"));
    modem->processLineEvents();
    EXPECT_EQ(modem->getErrorCode(), 213u);
    EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
    // The factory still makes lines that do not confirm, so true cannot come from the line's
    // answer. It must come from this call having ended by itself, with the earlier result
    // forgotten.
    EXPECT_TRUE(modem->isHangUpConfirmed());
}

TEST_F(ModemTest, RefusedDialsKeepTheState)
{
    auto modem = makeModem();
    // An empty number is refused before any call, and the reason becomes the state text as well as
    // an error hint.
    EXPECT_FALSE(modem->dial(0, "", "none"));
    EXPECT_EQ(modem->getErrorCode(), 247u);
    EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
    EXPECT_EQ(modem->getStateText(), "No phone number given.");
    EXPECT_TRUE(m_log.has(TapiHint::Error, 247));

    auto second = makeModem();
    // Ids run from 0 to 1 with two devices, so 2 is the first one past the end. The negative id
    // below checks the other side of the range.
    EXPECT_FALSE(second->dial(2, "T1", "1")) << "device id equal to the count";
    EXPECT_EQ(second->getErrorCode(), 246u);
    EXPECT_FALSE(second->dial(-1, "T1", "1"));

    auto third = makeModem();
    ASSERT_TRUE(third->dial(0, "T1", "1"));
    // A second dial during a call is refused with an error but must leave the running call alone,
    // so the state stays Calling.
    EXPECT_FALSE(third->dial(0, "T1", "1"));
    EXPECT_EQ(third->getErrorCode(), 245u);
    EXPECT_EQ(third->getState(), Modem::Calling);
}

TEST_F(ModemTest, DialTokensTheLineCannotDialStopTheDialBeforeAnyCall)
{
    struct Case {
        DWORD flags;
        bool inParts;
        const char* number;
        DWORD code;
    };
    // The three capability bits that dial tokens depend on. Each row but the last takes one bit
    // away and dials a number with the token that needs it.
    constexpr DWORD all = ModemLineCaps::kDialBilling | ModemLineCaps::kDialQuiet | ModemLineCaps::kDialDialtone;
    // The first two rows differ in whether the line can dial in parts: without the dial tone
    // capability, "T0W123" gives 244 when it cannot and "T0w123" gives 248 when it can. The last
    // row has every bit set and is still refused.
    const Case cases[] = {
        {all & ~ModemLineCaps::kDialDialtone, false, "T0W123", 244},
        {all & ~ModemLineCaps::kDialDialtone, true, "T0w123", 248},
        {all & ~ModemLineCaps::kDialBilling, false, "T0$1", 244},
        {all & ~ModemLineCaps::kDialQuiet, false, "T0@1", 244},
        {all, false, "T0?1", 244}, // "?" is never dialled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        m_stock->caps.devCapFlags = c.flags;
        m_stock->caps.canDialInParts = c.inParts;
        *m_stock->log = modemtest::LineLog();
        auto modem = makeModem();
        EXPECT_FALSE(modem->dial(0, c.number, "x"));
        EXPECT_EQ(modem->getErrorCode(), c.code);
        EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
        // The log's counts are reset for each row, so 1 is this row's line: it was opened to check
        // the number and must not stay open after the refusal.
        EXPECT_EQ(m_stock->log->closed, 1) << "the line is closed again";
        // A refused number must not be kept as the dial string.
        EXPECT_EQ(modem->getDialString(), "");
    }
    // With the token supported, the same number is dialled.
    m_stock->caps = ModemLineCaps();
    // Default capabilities include the dial tone wait, so "T0W123", refused in the first row, now
    // goes out in one piece.
    auto modem = makeModem();
    EXPECT_TRUE(modem->dial(0, "T0W123", "x"));
    ASSERT_NE(m_stock->current, nullptr);
    EXPECT_EQ(m_stock->current->dialled().GetSize(), 1);
}

// A number refused names what in it is wrong, whatever it is.
TEST_F(ModemTest, ARefusedNumberNamesWhatIsWrongInIt)
{
    // The tail shared by the messages about characters that no line can dial. Messages about known
    // tokens that this line lacks end differently, as in the last row.
    const CString anyLine = "\n\tA number holds digits, blanks, + * # - ( ) , and the dial tokens T, P, W, w, @, $, ! and ?.";
    struct Case {
        const char* number;
        bool dialtone;
        CString told;
    };
    // In "T0w1;2;" the semicolon is named once though it occurs twice, and the unsupported "w"
    // goes unmentioned because undialable characters are told first. A control character appears
    // as its hex code, 0x0D for "\r". "T0w1W2" lists "W" before "w", so the order is that of the
    // known tokens and not of the number.
    const Case cases[] = {
        {"T1;H", true, "Phone number contains what cannot be dialled: \";\", \"H\"" + anyLine},
        {"T0w1;2;", false, "Phone number contains what cannot be dialled: \";\"" + anyLine},
        {"T12\r", true, "Phone number contains what cannot be dialled: 0x0D" + anyLine},
        {"T0w1W2", false, "Phone number contains dial tokens this line cannot dial: \"W\", \"w\"\n\tKnown tokens are $, W, w, @ "
                          "and ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Restored for each row, because the dial tone bit cleared for one row would otherwise
        // stay cleared for the next.
        m_stock->caps = ModemLineCaps();
        // A line that dials in parts gives 248 for a missing dial tone capability, the code every
        // row here expects; without it the code would be 244.
        m_stock->caps.canDialInParts = true;
        if (!c.dialtone)
            m_stock->caps.devCapFlags &= ~ModemLineCaps::kDialDialtone;
        m_log.records.clear();
        auto modem = makeModem();
        EXPECT_FALSE(modem->dial(0, c.number, "x"));
        EXPECT_EQ(modem->getErrorCode(), 248u);
        const modemtest::HintRecord* error = m_log.find(TapiHint::Error, 248);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->text, c.told);
        EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
    }
}

TEST_F(ModemTest, UnusableLinesAndFailingDialsReportLineErrors)
{
    struct Case {
        const char* name;
        // Spoils one thing in an otherwise working stock, so that the code can be put down to that
        // one cause.
        std::function<void(ScriptedLineStock&)> arrange;
        const char* number;
        DWORD code;
    };
    const Case cases[] = {
        {"no voice", [](ScriptedLineStock& s) { s.caps.voice = false; }, "T1", 250},
        {"no data modem", [](ScriptedLineStock& s) { s.caps.dataModem = false; }, "T1", 251},
        {"no capabilities", [](ScriptedLineStock& s) { s.unavailableId = 0; }, "T1", 257},
        {"in use", [](ScriptedLineStock& s) { s.openResult = ERROR_ACCESS_DENIED; }, "T1", 253},
        {"device fails", [](ScriptedLineStock& s) { s.openResult = ERROR_GEN_FAILURE; }, "T1", 249},
        {"modem answers nothing", [](ScriptedLineStock& s) { s.openResult = ERROR_TIMEOUT; }, "T1", 234},
        // The line's own check of the number: a command separator is no dial token.
        {"bad number", [](ScriptedLineStock&) {}, "T1;H", 248},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stock for each row, or the faults of earlier rows would add up. It has no data
        // line, which does no harm as no row gets as far as a connection.
        m_stock = std::make_shared<ScriptedLineStock>();
        c.arrange(*m_stock);
        auto modem = makeModem();
        EXPECT_FALSE(modem->dial(0, c.number, "x"));
        EXPECT_EQ(modem->getErrorCode(), c.code);
        // Just Calling is ruled out, since the end state depends on the failure: a line in use
        // leaves Failed, while a number refused leaves ReadyToCall.
        EXPECT_NE(modem->getState(), Modem::Calling);
    }
}

TEST_F(ModemTest, LineErrorMessageNamesResultActionAndText)
{
    m_stock->openResult = ERROR_ACCESS_DENIED;
    auto modem = makeModem();
    EXPECT_FALSE(modem->dial(0, "T1", "1"));
    const modemtest::HintRecord* error = m_log.find(TapiHint::Error, 253);
    ASSERT_NE(error, nullptr);
    // The message joins the result code, the action under way in brackets and, on an indented
    // line, the text for the error. The same string becomes the state text.
    EXPECT_EQ(error->text, "TAPI error 0X80000705 (Dialing: Checking line):\n\tLine not useable (allocated).");
    EXPECT_EQ(modem->getState(), Modem::Failed);
    EXPECT_EQ(modem->getStateText(), error->text);
    // A library's pattern cannot slip a conversion of its own in.
    EXPECT_EQ(Modem::formatLineMessage("%1!s! %2 %3 %4 100%%", 0x80000001, "a", "b"), "0X80000001 a b %4 100%");
    // A plain hex format such as !08x! is obeyed and turns 0x1F into 0000001f. The oversized
    // !99999X! is not: it falls back to the form of a bare %1, 0X00001F.
    EXPECT_EQ(Modem::formatLineMessage("%1!08x!|%1!99999X!|%1", 0x1F, "", ""), "0000001f|0X00001F|0X00001F");

    // A failed line stock leaves nothing to call with.
    m_stock->initResult = 0x80000048;
    auto failed = makeModem();
    EXPECT_FALSE(failed->dial(0, "T1", "1"));
    EXPECT_EQ(failed->getErrorCode(), 234u);
    EXPECT_TRUE(failed->hangUp(false));
    // Even hangUp(false) ends in Ready here, not ReadyToCall, because there is no working line
    // stock to keep.
    EXPECT_EQ(failed->getState(), Modem::Ready);
}

// A line whose hang-up never comes back to idle.
class StuckLine : public platform::ScriptedTelephonyLine {
public:
    // Claims success but posts no state, so a modem that waits for idle gets nothing to end its
    // wait.
    bool hangUp() override { return true; }
    void close() override {}
};

// Each reading of the clock is a second later.
class RacingClock : public platform::Clock {
public:
    // Gives 1000, 2000, 3000 and so on, so a time-out measured by this clock runs out after a few
    // readings without the test waiting in real time.
    std::uint64_t nowMs() const override { return m_now += 1000; }

private:
    // Mutable because nowMs() is const yet has to advance the time; atomic so that readings from
    // several threads stay well defined.
    mutable std::atomic<std::uint64_t> m_now{0};
};

TEST_F(ModemTest, HangUpGivesUpWaitingForIdleAfterTheTimeOut)
{
    m_stock->factory = [](std::shared_ptr<modemtest::LineLog>) { return std::make_unique<StuckLine>(); };
    auto modem = connectedModem();
    ASSERT_TRUE(modem->isConnected());

    RacingClock clock;
    // Set after the call stands, so that just the hang-up runs on the racing clock.
    platform::setClockForTesting(&clock);
    const bool done = modem->hangUp(false);
    // Put back before the checks and before the local clock goes out of scope, as the platform
    // holds a plain pointer to it.
    platform::setClockForTesting(nullptr);

    // Running out of time does not fail the hang-up: the modem gives the call up, reports 415 and
    // can dial again.
    EXPECT_TRUE(done);
    EXPECT_EQ(modem->getErrorCode(), 415u);
    const modemtest::HintRecord* error = m_log.find(TapiHint::Error, 415);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text, "TAPI error 0X80000802 (Waiting for IDLE state):\n\tTimed out!");
    EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
}

// Whether the call is ending, as each of the modem's news finds it.
class EndingProbe : public AdvObserver {
public:
    explicit EndingProbe(const Modem& modem) : m_modem(modem) {}
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        // Asks the modem at the moment of the hint, since the answer may be different once
        // processLineEvents() has returned. Hints of other types are passed over.
        if (const auto* tapi = dynamic_cast<const TapiHint*>(hint))
            (m_modem.isEndingCall() ? ending : over).push_back(tapi->getCode());
    }
    std::vector<int> ending;
    std::vector<int> over;

private:
    const Modem& m_modem;
};

// The window waits while the call is ending before it tells the end and
// lets the session go: ending it is until its hang-up is done, though the
// line tells its end again meanwhile (the device went away) or the wait
// for the line's idle runs out.
TEST_F(ModemTest, TheCallIsEndingUntilItsHangUpIsDone)
{
    class GoneWhileDroppedLine : public modemtest::RecordingLine {
    public:
        using RecordingLine::RecordingLine;
        bool hangUp() override
        {
            // The call is dropped first and the closing of the line is posted after it, so the
            // modem hears of a second end while it is still busy with the first.
            const bool dropped = RecordingLine::hangUp();
            closeLine();
            return dropped;
        }
    };
    m_stock->factory = [](std::shared_ptr<modemtest::LineLog> log) {
        return std::make_unique<GoneWhileDroppedLine>(log);
    };
    {
        auto modem = connectedModem();
        ASSERT_TRUE(modem->isConnected());
        EndingProbe probe(*modem);
        // Attached after the connection, so the probe sees the news of the end and none of the
        // dialling.
        modem->attach(&probe);
        m_stock->current->dropCall(DisconnectReason::CarrierLost);
        modem->processLineEvents();
        // The probe is declared after the modem and so destroyed before it. Without the detach the
        // modem would be left with a dangling observer.
        modem->detach(&probe);
        // The carrier loss came first and stays the error; the line closing during the hang-up
        // must not turn it into 221.
        EXPECT_EQ(modem->getErrorCode(), 228u);
        EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
        EXPECT_FALSE(modem->isEndingCall());
        // Every hint of the end must come while isEndingCall() is true. The check that follows
        // makes sure there were hints at all.
        EXPECT_TRUE(probe.over.empty()) << ::testing::PrintToString(probe.over);
        EXPECT_FALSE(probe.ending.empty());
    }

    // A call whose line does not do: its hang-up waits in vain for the idle.
    m_stock->factory = [](std::shared_ptr<modemtest::LineLog>) { return std::make_unique<StuckLine>(); };
    // The unopened port makes the connect fail, so the modem starts the hang-up on its own inside
    // processLineEvents().
    m_stock->dataLine = std::make_shared<platform::SerialPort>(); // never opened
    auto modem = makeModem();
    // Dialled by hand instead of through connectedModem(), as the probe has to be attached between
    // the dial and the handling of its events.
    ASSERT_TRUE(modem->dial(0, "T0123", "0123"));
    EndingProbe probe(*modem);
    modem->attach(&probe);
    RacingClock clock;
    platform::setClockForTesting(&clock);
    modem->processLineEvents();
    platform::setClockForTesting(nullptr);
    modem->detach(&probe);
    EXPECT_TRUE(m_log.has(TapiHint::Error, 415));
    // The hang-up carries on after the time-out and still de-allocates the call.
    EXPECT_TRUE(m_log.has(TapiHint::Information, static_cast<int>(Modem::kCodeCallDeallocated)));
    // Before the hang-up the call's progress; after it the failed connect.
    EXPECT_EQ(probe.over, (std::vector<int>{Modem::kCodeDialtone, Modem::kCodeDialing, Modem::kCodeProceeding,
                                            Modem::Connected, Modem::kCodeConnectFailed}));
}

// A session given the call as it ends finds it ended, in the end's words:
// the end is known from the first news that the call no longer stands.
TEST_F(ModemTest, TheCallsEndIsKnownOnceItNoLongerStands)
{
    class EndSeen : public AdvObserver {
    public:
        explicit EndSeen(const Modem& modem) : m_modem(modem) {}
        void updateWithHint(AdvSubject*, const Hint*) override
        {
            // Just the first hint after the connection is gone is used, so the text and code must
            // already be right then and not merely at the end.
            if (!m_modem.isConnected() && !seen) {
                seen = true;
                text = m_modem.getCallEndText();
                code = m_modem.getCallEndCode();
            }
        }
        bool seen = false;
        CString text;
        DWORD code = 0;

    private:
        const Modem& m_modem;
    };
    auto modem = connectedModem();
    ASSERT_TRUE(modem->isConnected());
    EndSeen probe(*modem);
    // Attached once the call stands, because isConnected() is also false while dialling and the
    // first progress hint would be taken for the end.
    modem->attach(&probe);
    m_stock->current->dropCall(DisconnectReason::CarrierLost);
    modem->processLineEvents();
    modem->detach(&probe);
    ASSERT_TRUE(probe.seen);
    EXPECT_FALSE(probe.text.IsEmpty());
    // The words given at the first news must be the final ones, so an observer may act on them
    // without waiting for later hints.
    EXPECT_EQ(probe.text, modem->getCallEndText());
    EXPECT_EQ(probe.code, Modem::kCodeCarrierLost);
}

TEST_F(ModemTest, AnswerModeTakesTheOfferedCall)
{
    // Written before the modem is made and dials, so the setting is there whenever it is read. It
    // goes to the test's own folder and does not reach other tests.
    CAppRegistry().writeNumber(keys::modem::kSection, keys::modem::kWaitForIncommingCall, 1);
    auto modem = makeModem();
    ASSERT_TRUE(modem->dial(0, "T0", ""));
    EXPECT_TRUE(modem->isAnswerMode());
    EXPECT_EQ(modem->getState(), Modem::Calling);
    ASSERT_NE(m_stock->current, nullptr);
    EXPECT_EQ(m_stock->current->dialled().GetSize(), 0) << "answer mode dials nothing";

    // Nothing has happened on the line yet, so there are no events to handle and the modem goes on
    // waiting.
    EXPECT_EQ(modem->processLineEvents(), 0);
    // The offer is all the test supplies; taking the call and getting to Connected is left to the
    // modem.
    m_stock->current->offerCall();
    modem->processLineEvents();
    EXPECT_TRUE(modem->isConnected());
    EXPECT_FALSE(modem->hasError()) << modem->getErrorText();
    EXPECT_EQ(modem->getPortHandle(), m_stock->dataLine);
}

TEST_F(ModemTest, ResetErrorClearsAndHangsUpKeepingTheLines)
{
    auto modem = connectedModem();
    m_stock->current->dropCall(DisconnectReason::Busy);
    modem->processLineEvents();
    ASSERT_TRUE(modem->hasError());

    modem->resetError();
    EXPECT_FALSE(modem->hasError());
    EXPECT_EQ(modem->getState(), Modem::ReadyToCall);
    // A new dial works straight away, without another hang-up, which shows that the reset left the
    // modem ready.
    EXPECT_TRUE(modem->dial(0, "T2", "2"));
}

TEST_F(ModemTest, EventsOfAnotherLineAreNotClaimed)
{
    auto modem = connectedModem();
    // A line of the same type that does not belong to the modem, so just its identity can tell the
    // two apart.
    platform::ScriptedTelephonyLine other;
    const platform::LineEvent lost = callState(CallState::Disconnected, DisconnectReason::Normal);
    EXPECT_FALSE(modem->onLineEvent(&other, lost));
    // The same event sent through the shared handler finds no owner either, and the standing call
    // is not touched.
    EXPECT_FALSE(CallbackHandler::getInstance()->dispatch(&other, lost));
    EXPECT_TRUE(modem->isConnected());
    EXPECT_FALSE(modem->hasError());
}

TEST_F(ModemTest, LineNamesStandInForMissingNames)
{
    ScriptedLineStock stock(3);
    stock.names = {"COM1", ""};
    // Device 2 has no capabilities to give. Its name lookup would still answer "Scripted line", as
    // names holds just two entries, so the "unavailable" text shows that the capabilities decide.
    stock.unavailableId = 2;
    const CStringArray names = Modem::listLineNames(&stock);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], "COM1");
    // The name is framed by the single bytes 0xAB and 0xBB, the angle quotes of the Western code
    // page, not by UTF-8 sequences.
    EXPECT_EQ(names[1], "\xABLine Name Is Empty\xBB");
    EXPECT_EQ(names[2], "\xABLine Unavailable\xBB");
}

TEST_F(ModemTest, HintKindsHaveTheirTexts)
{
    // The three texts are padded with blanks to twelve characters each, so the trailing blanks are
    // part of what is checked.
    EXPECT_EQ(TapiHint(1, TapiHint::StateChange, "").getKindText(), "State Change");
    EXPECT_EQ(TapiHint(1, TapiHint::Information, "").getKindText(), "Modem Info  ");
    EXPECT_EQ(TapiHint(1, TapiHint::Error, "").getKindText(), "Modem Error ");
    const TapiHint hint(412, TapiHint::Information, "text");
    // clone() hands over a new object, which the caller must delete. The cast below checks that
    // the copy is a full TapiHint and not just its base.
    std::unique_ptr<Hint> copy(hint.clone());
    const auto* tapi = dynamic_cast<const TapiHint*>(copy.get());
    ASSERT_NE(tapi, nullptr);
    EXPECT_EQ(tapi->getId(), 412);
    EXPECT_EQ(tapi->getText(), "text");
}

TEST_F(ModemTest, InstanceOwnsTheOneModem)
{
    // The handler is shared by the whole process, so counts are compared with this starting value
    // rather than with zero.
    const int before = CallbackHandler::getInstance()->getModemCount();
    ModemInstance* instance = ModemInstance::getInstance();
    EXPECT_EQ(instance->getModem(), nullptr);
    instance->setModem(new Modem(m_stock));
    // setModem() takes ownership and deletes the modem it held before, so two calls raise the
    // count by one.
    instance->setModem(new Modem(m_stock));
    EXPECT_EQ(CallbackHandler::getInstance()->getModemCount(), before + 1) << "the first modem was deleted";
    instance->deleteInstance();
    EXPECT_EQ(CallbackHandler::getInstance()->getModemCount(), before);
    // The old pointer is dead after deleteInstance(), so the instance is fetched again, which
    // makes a new one without a modem. The last line deletes that one too, leaving nothing for
    // later tests.
    EXPECT_EQ(ModemInstance::getInstance()->getModem(), nullptr);
    ModemInstance::getInstance()->deleteInstance();
}

} // namespace
