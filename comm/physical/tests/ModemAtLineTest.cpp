// The modem on an AT modem line: a scripted modem on a pseudo-terminal
// answers the commands, and the connected call's line goes to the serial
// interface.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/tests/TraceRecorder.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/physical/Modem.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/tests/ModemTestSupport.h"
#include "comm/physical/tests/PtyLine.h"
#include "platform/DebugOutput.h"
#include "platform/StringTable.h"

namespace {

using testline::kPort;

// Commands the modem must send, each with the answer the scripted modem gives.
using Script = std::vector<std::pair<std::string, std::string>>;

class ScriptedModem {
public:
    ScriptedModem(const testline::PtyLine& pty, Script script)
        : m_thread([this, &pty, script = std::move(script)] { run(pty, script); })
    {
    }
    ~ScriptedModem() { join(); }
    // The number of commands that came as expected.
    int join()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_served;
    }

private:
    void run(const testline::PtyLine& pty, const Script& script)
    {
        std::string seen;
        for (const auto& [command, answer] : script) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (seen.find(command) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
                const ByteArray got = pty.read(1, 100);
                seen.append(got.begin(), got.end());
            }
            const size_t at = seen.find(command);
            if (at == std::string::npos)
                return;
            seen.erase(0, at + command.size());
            pty.write(ByteArray(answer.begin(), answer.end()));
            ++m_served;
        }
    }

    int m_served = 0;
    std::thread m_thread;
};

class ModemAtLineTest : public testline::SerialLineTest {
protected:
    void SetUp() override
    {
        SerialLineTest::SetUp();
        ASSERT_TRUE(m_table.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        m_previousModule = platform::setProgramModule(&m_table);
    }
    void TearDown() override
    {
        platform::setProgramModule(m_previousModule);
        SerialLineTest::TearDown();
    }

    static std::shared_ptr<ModemLineProvider> atLines(DWORD commandTimeoutMs = 2000)
    {
        platform::AtModemOptions options;
        options.guardTimeMs = 100;
        options.dtrDropMs = 10;
        options.commandTimeoutMs = commandTimeoutMs;
        CStringArray ports;
        ports.Add(kPort);
        return std::make_shared<SerialModemLineProvider>(options, ports);
    }

    // Acts on the line's events until the modem connects or gives up.
    static bool waitConnected(Modem& modem)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!modem.isConnected() && modem.getState() == Modem::Calling &&
               std::chrono::steady_clock::now() < deadline) {
            if (HEVENT signal = modem.getLineEventSignal())
                WaitForSingleObject(signal, 100);
            modem.processLineEvents();
        }
        return modem.isConnected();
    }

    StringTable m_table;
    HMODULE m_previousModule = nullptr;
    platform::ScopedDebugOutputCapture m_quiet{[](std::string_view) {}};
};

TEST_F(ModemAtLineTest, DialsAndHandsTheLineToTheSerialInterface)
{
    Modem modem(atLines());
    ASSERT_EQ(Modem::listLineNames(atLines().get()).GetSize(), 1);

    ScriptedModem dialling(m_pty, {{"AT&FE0V1&C1&D2\r", "\r\nOK\r\n"}, {"ATDT0123\r", "\r\nCONNECT 9600\r\n"}});
    ASSERT_TRUE(modem.dial(0, "T0123", "0123")) << modem.getErrorText();
    ASSERT_TRUE(waitConnected(modem)) << modem.getStateText();
    EXPECT_EQ(dialling.join(), 2);
    EXPECT_EQ(modem.getInfoText(), "Connected to '0123' through modem 'COM200'!");
    ASSERT_NE(modem.getPortHandle(), nullptr);

    SerialCommMgmt settings = plainSettings();
    settings.setExternalPortHandling(true);
    settings.setExternalPortAsModem(true);
    settings.setTraceOn(true);
    TraceRecorder trace;
    SerialAsynchInterface line(kPort, false, false, false, &settings);
    line.getTracer()->attach(&trace, nullptr);
    modem.attach(&line);
    line.open(modem.getPortHandle());
    ASSERT_FALSE(line.hasError()) << line.getErrorText();
    ASSERT_TRUE(line.isOpen());

    // Data goes both ways over the call's line, none of it taken by the modem.
    const ByteArray request{'/', '?', '!', '\r', '\n'};
    ASSERT_TRUE(sendOn(line, request));
    EXPECT_EQ(m_pty.read(request.size(), 2000), request);
    const ByteArray answer{'/', 'X', 'Y', 'Z', '5', '\r', '\n'};
    m_pty.write(answer);
    const Received got = receiveOn(line, static_cast<int>(answer.size()), 2000);
    ASSERT_TRUE(got.completed);
    EXPECT_EQ(got.bytes, answer);
    EXPECT_FALSE(line.hasError()) << line.getErrorText();
    // The call's octets are traced by the line, as on any port.
    EXPECT_EQ(trace.textsAfter("S-> "), std::vector<std::string>{"2F3F210D0A"});
    EXPECT_EQ(trace.textsAfter("R<- "), std::vector<std::string>{"2F58595A350D0A"});

    // Our own hang-up leaves the modem and the serial interface without error.
    ScriptedModem hangingUp(m_pty, {{"+++", "\r\nOK\r\n"}, {"ATH\r", "\r\nOK\r\n"}});
    EXPECT_TRUE(modem.hangUp(true));
    EXPECT_EQ(hangingUp.join(), 2);
    EXPECT_EQ(modem.getState(), Modem::Ready);
    EXPECT_FALSE(modem.hasError()) << modem.getErrorText();
    EXPECT_EQ(modem.getPortHandle(), nullptr);
    EXPECT_FALSE(line.hasError()) << line.getErrorText();
    line.close();
    EXPECT_TRUE(trace.has("Port given back to the modem: COM200"));
    modem.detach(&line);
    line.getTracer()->detach(&trace);
}

// A modem that confirms nothing of the hang-up: the call ends all the
// same, without an error, and the modem says it was not confirmed.
TEST_F(ModemAtLineTest, AHangUpTheModemDoesNotConfirmIsToldSo)
{
    Modem modem(atLines(300));
    ScriptedModem dialling(m_pty, {{"AT&FE0V1&C1&D2\r", "\r\nOK\r\n"}, {"ATDT0123\r", "\r\nCONNECT 9600\r\n"}});
    ASSERT_TRUE(modem.dial(0, "T0123", "0123"));
    ASSERT_TRUE(waitConnected(modem)) << modem.getStateText();
    EXPECT_EQ(dialling.join(), 2);
    modemtest::HintLog hints;
    modem.attach(&hints);
    EXPECT_TRUE(modem.hangUp(false));
    modem.detach(&hints);
    EXPECT_FALSE(modem.isHangUpConfirmed());
    EXPECT_EQ(modem.getState(), Modem::ReadyToCall);
    EXPECT_FALSE(modem.hasError()) << modem.getErrorText();
    const modemtest::HintRecord* told = hints.find(TapiHint::Information, Modem::kCodeCallDropped);
    ASSERT_NE(told, nullptr);
    ASSERT_NE(m_table.find(30410), nullptr);
    EXPECT_EQ(told->text, *m_table.find(30410));
}

TEST_F(ModemAtLineTest, ModemThatDoesNotAnswerIsToldAsAModemToCheck)
{
    Modem modem(atLines());
    // Nobody answers the init string: the open fails after the command
    // time-out, told as that, and the modem, its power and its port to be
    // checked.
    EXPECT_FALSE(modem.dial(0, "T0123", "0123"));
    EXPECT_EQ(modem.getErrorCode(), 234u);
    EXPECT_EQ(modem.getState(), Modem::Failed);
    const std::string told = modem.getStateText().GetString();
    EXPECT_EQ(told.rfind("The modem on COM200 did not answer its init string \"AT&FE0V1&C1&D2\". Check modem:", 0), 0u)
        << told;
    EXPECT_EQ(told.find("TAPI"), std::string::npos) << told;
    EXPECT_TRUE(modem.hangUp(true));
    EXPECT_EQ(modem.getState(), Modem::Ready);
}

TEST_F(ModemAtLineTest, BusyNumberEndsTheCallWithItsCode)
{
    Modem modem(atLines());
    ScriptedModem dialling(m_pty, {{"AT&FE0V1&C1&D2\r", "\r\nOK\r\n"}, {"ATDT0123\r", "\r\nBUSY\r\n"}});
    ASSERT_TRUE(modem.dial(0, "T0123", "0123"));
    EXPECT_FALSE(waitConnected(modem));
    EXPECT_EQ(dialling.join(), 2);
    EXPECT_EQ(modem.getErrorCode(), 204u);
    EXPECT_EQ(modem.getState(), Modem::ReadyToCall);
}

// The serial interface hears the modem's failures as its own lower-layer error.
TEST_F(ModemAtLineTest, ModemFailureBecomesTheSerialInterfacesError)
{
    auto stock = std::make_shared<modemtest::ScriptedLineStock>();
    stock->dataLine = std::make_shared<platform::SerialPort>();
    ASSERT_TRUE(stock->dataLine->open(m_pty.path().c_str()));
    Modem modem(stock);
    ASSERT_TRUE(modem.dial(0, "T0123", "0123"));
    modem.processLineEvents();
    ASSERT_TRUE(modem.isConnected());

    SerialCommMgmt settings = plainSettings();
    settings.setExternalPortHandling(true);
    settings.setTraceOn(true);
    TraceRecorder trace;
    SerialAsynchInterface line(kPort, false, false, false, &settings);
    line.getTracer()->attach(&trace, nullptr);
    modem.attach(&line);
    line.open(modem.getPortHandle());
    ASSERT_FALSE(line.hasError()) << line.getErrorText();

    stock->current->dropCall(platform::DisconnectReason::Normal);
    modem.processLineEvents();
    EXPECT_EQ(line.getErrorCode(), 1u);
    ASSERT_GE(line.getErrorCount(), 2);
    EXPECT_EQ(line.getErrorCategoryAt(1), "ModemCat");
    // The far end's hang-up is in the line's trace.
    EXPECT_TRUE(trace.has("Modem line lost: ")) << trace.all();
    modem.detach(&line);
    line.getTracer()->detach(&trace);
}

// Calls back when the subject it is attached to is destroyed.
class SubjectEnd : public AdvObserver {
public:
    explicit SubjectEnd(std::function<void()> then) : m_then(std::move(then)) {}
    void subjectDestroyed(AdvSubject* subject) override
    {
        AdvObserver::subjectDestroyed(subject);
        m_then();
    }

private:
    std::function<void()> m_then;
};

// The modem tells the carrier lost on its own thread just as the line over
// its call goes on another (the session closed meanwhile): by the time the
// line's port worker is gone the line no longer hears the modem, which
// then ends its call without it.
TEST_F(ModemAtLineTest, ALineThatGoesIsNotToldOfTheCallsEndAfterItsWorker)
{
    Modem modem(atLines());
    ScriptedModem dialling(m_pty, {{"AT&FE0V1&C1&D2\r", "\r\nOK\r\n"}, {"ATDT0123\r", "\r\nCONNECT 9600\r\n"}});
    ASSERT_TRUE(modem.dial(0, "T0123", "0123"));
    ASSERT_TRUE(waitConnected(modem)) << modem.getStateText();
    EXPECT_EQ(dialling.join(), 2);
    modem.runOnOwnThread();

    SerialCommMgmt settings = plainSettings();
    settings.setExternalPortHandling(true);
    settings.setExternalPortAsModem(true);
    auto line = std::make_unique<SerialAsynchInterface>(kPort, false, false, false, &settings);
    modem.attachFirst(line.get(), nullptr);
    line->open(modem.getPortHandle());
    ASSERT_FALSE(line->hasError()) << line->getErrorText();

    ScriptedModem hangingUp(m_pty, {{"ATH\r", "\r\nOK\r\n"}});
    bool hungUp = false;
    // The worker's tracer goes with the worker.
    SubjectEnd workerGone([&] {
        const std::string lost = "\r\nNO CARRIER\r\n";
        m_pty.write(ByteArray(lost.begin(), lost.end()));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(testline::kHangMs);
        while (!hungUp && std::chrono::steady_clock::now() < deadline) {
            WaitForSingleObject(modem.getStateSignal(), 100);
            hungUp = modem.getState() == Modem::ReadyToCall && !modem.isEndingCall();
        }
    });
    line->getTracer()->attach(&workerGone, nullptr);
    line.reset();
    EXPECT_TRUE(hungUp) << modem.getStateText();
    EXPECT_EQ(hangingUp.join(), 1);
    EXPECT_EQ(modem.getErrorCode(), static_cast<DWORD>(Modem::kCodeCarrierLost));
}

} // namespace
