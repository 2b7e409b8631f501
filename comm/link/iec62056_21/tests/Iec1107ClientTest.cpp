// The client engine against a scripted meter on a pseudo-terminal: sign-on,
// mode C programming commands, password answers and the line's failures.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base/AdvObserver.h"
#include "base/tests/TraceRecorder.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Message.h"
#include "comm/link/iec62056_21/IEC1107_Thread.h"
#include "comm/link/iec62056_21/tests/ScriptedIecMeter.h"
#include "comm/physical/tests/PtyLine.h"
#include "comm/physical/tests/TcpTestSupport.h"

namespace {

using testline::kHangMs;
using iectest::text;
using iectest::programmingAnswer;
using iectest::passwordRequest;
using iectest::ScriptedMeter;

class Iec1107ClientTest : public testline::SerialLineTest {
protected:
    void SetUp() override
    {
        SerialLineTest::SetUp();
        m_settings.setReactionTime(20);
        m_settings.setResponseTimeout(300);
        m_settings.setMaxRetrys(2);
        m_settings.setTraceLevel(0);
        m_settings.setNext(&m_serial);
        m_serial.setNext(&m_hdlc);
        m_hdlc.setReceiveTimeout(200);
        m_hdlc.setInitialTimeout(200);
        m_hdlc.setRetry(1);
        m_hdlc.setOpeningRetry(1);
    }

    std::unique_ptr<IEC1107_Interface> makeClient()
    {
        return std::make_unique<IEC1107_Interface>(testline::kPort, false, false, &m_settings);
    }

    // Identification, then the meter's password request for mode C.
    static ByteArray signOn(const ByteArray& m)
    {
        if (m.front() == '/')
            return text("/ABC5XYZ\r\n");
        if (m.front() == ControlChar::ACK)
            return passwordRequest();
        return {};
    }

    SerialCommMgmt m_serial{testline::kPort, false, false};
    IEC1107Mgmt m_settings{false, false};
    HDLCMgmt m_hdlc{false, false};
};

TEST_F(Iec1107ClientTest, ReadsInBlocksOfTheBlockSize)
{
    ScriptedMeter meter(m_pty, [&](const ByteArray& m) -> ByteArray {
        if (m.front() == ControlChar::SOH && m[1] == 'R')
            return programmingAnswer("00112233445566778899AABBCCDDEEFF");
        return signOn(m);
    });
    auto client = makeClient();
    client->addCommand(0, CString("0100"), CString("40"), false);
    client->executeCommands(false);

    ASSERT_FALSE(client->hasError()) << client->getErrorCode();
    const std::vector<ByteArray> reads = meter.commands('R');
    ASSERT_EQ(reads.size(), 3u);
    const char* expected[] = {"0100(0010)", "0110(0010)", "0120(0008)"};
    for (size_t i = 0; i < 3; ++i) {
        const ByteArray body(reads[i].begin() + 4, reads[i].end() - 2);
        EXPECT_EQ(body, text(expected[i])) << i;
    }
    EXPECT_EQ(client->getCommandResult(0).GetLength(), 3 * 32);
    // The option select asked for mode C at the meter's 9600 Bd.
    const ByteArray select = meter.messages().at(1);
    EXPECT_EQ(select, (ByteArray{ControlChar::ACK, '0', '5', '1', '\r', '\n'}));
    client->close(false);
}

TEST_F(Iec1107ClientTest, WriteAndCommandFileAreAcknowledged)
{
    ScriptedMeter meter(m_pty, [&](const ByteArray& m) -> ByteArray {
        if (m.front() == ControlChar::SOH && m[1] == 'W')
            return {ControlChar::ACK};
        return signOn(m);
    });
    char folder[] = "/tmp/quorla-iecfile-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/tou.txt";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("W4;0200;(0102)\r\nW4;0200;(0304)\r\nW4;END;\r\n", file);
        std::fclose(file);
    }
    auto client = makeClient();
    client->addCommand(1, CString("0300"), CString("AB"), false);
    client->executeCommands(false);
    ASSERT_FALSE(client->hasError()) << client->getErrorCode();
    client->loadCommandFile(path.c_str(), true);
    EXPECT_FALSE(client->hasError()) << client->getErrorCode();
    std::filesystem::remove_all(folder);

    const std::vector<ByteArray> writes = meter.commands('W');
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(ByteArray(writes[0].begin() + 1, writes[0].begin() + 3), text("W1"));
    EXPECT_EQ(ByteArray(writes.back().begin() + 1, writes.back().begin() + 3), text("W4"));
    // The last W4 block ends with ETX.
    EXPECT_EQ(writes.back()[writes.back().size() - 2], ControlChar::ETX);
}

struct PasswordCase {
    const char* name;
    int type;
    std::function<ByteArray()> answer;
    DWORD expectedError; // 0: accepted
    bool breakSentBack;
};

class Iec1107PasswordTest : public Iec1107ClientTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(Iec1107PasswordTest, AnswerDecidesTheOutcome)
{
    const PasswordCase& c = GetParam();
    m_settings.setPwType(c.type);
    m_settings.setPassword("12345678");
    ScriptedMeter meter(m_pty, [&](const ByteArray& m) -> ByteArray {
        if (m.front() == ControlChar::SOH && m[1] == 'P')
            return c.answer();
        return signOn(m);
    });
    auto client = makeClient();
    client->openModeC();
    EXPECT_EQ(client->getErrorCode(), c.expectedError);
    EXPECT_EQ(client->hasError(), c.expectedError != 0);
    const std::vector<ByteArray> passwords = meter.commands('P');
    ASSERT_EQ(passwords.size(), 1u);
    EXPECT_EQ(passwords[0][2], c.type == 1 ? '1' : '2');
    if (c.expectedError == 0)
        client->close(false);
    // Error with break, and a close, end with the break; after the meter's
    // own break the client sends nothing back.
    const ByteArray breakMessage{0x01, 'B', '0', 0x03, 0x71};
    auto endsWithBreak = [&](const std::vector<ByteArray>& all) { return !all.empty() && all.back() == breakMessage; };
    if (c.breakSentBack || c.expectedError == 0)
        EXPECT_TRUE(meter.waitFor(endsWithBreak));
    else
        EXPECT_FALSE(endsWithBreak(meter.messages()));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Iec1107PasswordTest,
    ::testing::Values(
        PasswordCase{"P1Acknowledged", 1, [] { return ByteArray{ControlChar::ACK}; }, 0, false},
        PasswordCase{"P2Acknowledged", 2, [] { return ByteArray{ControlChar::ACK}; }, 0, false},
        PasswordCase{"BreakIsWrongPassword", 1, [] { return ByteArray{0x01, 'B', '0', 0x03, 0x71}; }, 15, false},
        PasswordCase{"NakIsWrongPassword", 1, [] { return ByteArray{ControlChar::NAK}; }, 15, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Iec1107ClientTest, WrongBccIsAChecksumError)
{
    m_settings.setMaxRetrys(1);
    ScriptedMeter meter(m_pty, [&](const ByteArray& m) -> ByteArray {
        if (m.front() == ControlChar::SOH && m[1] == 'R') {
            ByteArray answer = programmingAnswer("0011");
            answer.back() ^= 0x01;
            return answer;
        }
        return signOn(m);
    });
    auto client = makeClient();
    client->addCommand(0, CString("0100"), CString("2"), false);
    client->executeCommands(false);
    EXPECT_EQ(client->getErrorCode(), 14u);
}

TEST_F(Iec1107ClientTest, AnswerWithoutEndEndsAtTheLengthBound)
{
    m_settings.setMaxRetrys(1);
    m_settings.setResponseTimeout(3000); // a slow meter thread still answers in time
    // The answer never ends: no ETX, however long it runs.
    const ByteArray endless(300, 'A');
    ScriptedMeter meter(m_pty, [&](const ByteArray& m) -> ByteArray {
        if ((m.front() == ControlChar::SOH && m[1] == 'R') || m.front() == ControlChar::NAK)
            return endless;
        return signOn(m);
    });
    auto client = makeClient();
    client->getImplementation().setMaxMessageLength(200);
    client->addCommand(0, CString("0100"), CString("2"), false);
    client->executeCommands(false);
    EXPECT_EQ(client->getErrorCode(), 9u); // too many characters
    EXPECT_LE(client->getImplementation().getReceiveBuffer().size(), 200u);
}

// The commands whose data are a secret by the protocol: the trace shows
// neither the data nor the block check that tells about them.
TEST_F(Iec1107ClientTest, SecretCommandsAreTracedMasked)
{
    const struct {
        const char* name;
        int passwordType;
        bool write;
        const char* sent;
    } cases[] = {
        {"P1", 1, false, "S-> <SOH>P1<STX>(********)<ETX>********"},
        {"P2", 2, false, "S-> <SOH>P2<STX>(********)<ETX>********"},
        {"W5", 0, true, "S-> <SOH>W5<STX>0100(********)<ETX>********"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.setPwType(c.passwordType);
        m_settings.setPassword("secret12");
        m_settings.setTrace(true);
        ScriptedMeter meter(m_pty, [&](const ByteArray& m) -> ByteArray {
            if (m.front() == ControlChar::SOH && (m[1] == 'P' || m[1] == 'W'))
                return {ControlChar::ACK};
            return signOn(m);
        });
        auto client = makeClient();
        TraceRecorder lines;
        client->getTracer()->attach(&lines, nullptr);
        if (c.write) {
            client->addCommand(5, CString("0100"), CString("(1)(secret12)"), false);
            client->executeCommands(false);
        } else {
            client->openModeC();
        }
        EXPECT_FALSE(client->hasError()) << client->getErrorCode();
        client->close(false);
        client->getTracer()->detach(&lines);
        EXPECT_TRUE(lines.has(c.sent));
        for (const std::string& line : lines.lines())
            EXPECT_EQ(line.find("secret12"), std::string::npos) << line;
    }
}

// A close from another thread (a cancel's, from the window) while a command
// waits for the meter's answer: it waits until the command has ended
// instead of taking the end over, which left the command waiting for good.
TEST_F(Iec1107ClientTest, ASecondCallerWaitsUntilTheOperationUnderWayHasEnded)
{
    m_settings.setTrace(true);
    m_settings.setResponseTimeout(kHangMs);
    std::mutex mutex;
    std::condition_variable changed;
    bool answerNow = false;
    ScriptedMeter meter(m_pty, [&](const ByteArray& m) -> ByteArray {
        if (m.front() != ControlChar::SOH || m[1] != 'R')
            return signOn(m);
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return answerNow; });
        return programmingAnswer("0102");
    });
    auto client = makeClient();
    TraceRecorder lines;
    client->getTracer()->attach(&lines, nullptr);
    client->openModeC();
    ASSERT_FALSE(client->hasError()) << client->getErrorCode();
    IEC1107_Implementation& engine = client->getImplementation();

    const ByteArray request = iectest::withBcc({ControlChar::SOH, 'R', '1', ControlChar::STX, '0', '1', '0', '0', '(',
                                                '0', '2', ')', ControlChar::ETX});
    ByteArray answer;
    std::atomic<bool> answered{false};
    std::atomic<bool> closed{false};
    std::thread command([&] {
        client->sendReceive(&request, &answer);
        answered = true;
    });
    ASSERT_TRUE(meter.waitFor([](const std::vector<ByteArray>& all) {
        return !all.empty() && all.back().size() > 1 && all.back()[1] == 'R';
    }));
    std::thread close([&] {
        client->close(false);
        closed = true;
    });
    // The close either waits for the command, or has taken its end over.
    EXPECT_TRUE(tcptest::eventually(
        [&] { return lines.has("Wait for the operation under way") || !engine.isSendReceiveUnderWay(); }, kHangMs));
    {
        std::lock_guard<std::mutex> lock(mutex);
        answerNow = true;
    }
    changed.notify_all();
    const bool ended = tcptest::eventually([&] { return answered.load(); }, kHangMs);
    EXPECT_TRUE(ended);
    if (!ended)
        engine.getThread()->signalSendReceiveDone();
    command.join();
    close.join();
    EXPECT_TRUE(closed.load());
    EXPECT_EQ(answer, text("0102"));
    // The break of the close came after the command (the meter reads it
    // on its own thread: it may not have it yet).
    EXPECT_TRUE(meter.waitFor([](const std::vector<ByteArray>& all) {
        return !all.empty() && all.back().size() > 1 && all.back()[1] == 'B';
    }));
    const std::vector<ByteArray> sent = meter.messages();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2][1], 'R');
    EXPECT_EQ(sent.back()[1], 'B');
    client->getTracer()->detach(&lines);
}

TEST_F(Iec1107ClientTest, SilentMeterDoesNotRespond)
{
    ScriptedMeter meter(m_pty, [](const ByteArray&) { return ByteArray(); });
    auto client = makeClient();
    client->openModeC();
    EXPECT_EQ(client->getErrorCode(), 4u);
    // Every try sent the request again.
    EXPECT_TRUE(meter.waitFor([](const std::vector<ByteArray>& all) { return all.size() == 2; }));
}

TEST_F(Iec1107ClientTest, ModeEOpeningOfARecordedMeterOverAnEchoingLine)
{
    // The meter's identification and acknowledgement as a peer recorded them.
    ScriptedMeter meter(
        m_pty,
        [](const ByteArray& m) -> ByteArray {
            if (m.front() == '/')
                return text("/GRX512345678\r\n");
            if (m.front() == ControlChar::ACK)
                return m; // the option select, sent back as acknowledgement
            return {};
        },
        true);
    m_serial.setWaitForEcho(false);
    auto client = makeClient();
    client->openModeE();
    // HDLC then finds no peer; the sign-on itself went through.
    auto& engine = client->getImplementation();
    EXPECT_EQ(engine.getMode(), IEC1107_ProtocolMode::Mode_HDLC);
    EXPECT_EQ(client->getManufacturerId(), "GRX");
    EXPECT_EQ(client->getDeviceId(), "12345678");
    const std::vector<ByteArray> sent = meter.messages();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], text("/?!\r\n"));
    EXPECT_EQ(sent[1], (ByteArray{ControlChar::ACK, '2', '5', '2', '\r', '\n'}));
    EXPECT_EQ(engine.getCurrentBaudrate(), 9600);
    EXPECT_EQ(client->getErrorCode(), 1u);
}

TEST_F(Iec1107ClientTest, OperationsInTheWrongStateReturnWithAnError)
{
    auto client = makeClient();
    ByteArray answer;
    const ByteArray request{1, 2, 3};
    client->sendReceive(&request, &answer);
    EXPECT_EQ(client->getErrorCode(), 11u);
    client->reset();
    EXPECT_FALSE(client->hasError());
}

TEST(Iec1107MeterErrorTest, MapsOnlyKnownCodes)
{
    struct Case {
        const char* text;
        DWORD code;
    } cases[] = {{"ER99", 36}, {"ER0007", 20}, {"ER2", 0}, {"ER0003", 0}, {"ER21xy", 0}, {"XX20", 0}};
    testline::PtyLine pty;
    for (const Case& c : cases) {
        IEC1107Mgmt settings(false, false);
        IEC1107_Interface layer("", false, false, &settings);
        layer.resetError();
        layer.reportMeterError(c.text);
        EXPECT_EQ(layer.getErrorCode(), c.code) << c.text;
    }
}

} // namespace
