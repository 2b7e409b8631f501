// The meter behind its modem, called by the program's AT modem line: the
// init string, a dial and its answers, the call's bytes to the meter and
// back, the carrier lost, and the hang-up by the escape and H.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/Clock.h"
#include "platform/LastError.h"
#include "platform/SerialPort.h"
#include "platform/Telephony.h"
#include "testmeter/TestMeter.h"

namespace testmeter {
namespace {

using platform::CallState;
using platform::DisconnectReason;
using platform::LineEvent;

constexpr const char* kPort = "COM230";

class MeterModemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestMeterConfig config;
        config.transport = Transport::Hdlc;
        config.line = LineKind::Modem;
        config.modemGuardTimeMs = 200;
        config.modemAnswerDelayMs = 100;
        meter = std::make_unique<TestMeter>(config);
        ASSERT_TRUE(meter->start()) << meter->lastError();
        platform::setPortDevice(kPort, meter->device().c_str());
        platform::AtModemOptions options;
        options.guardTimeMs = 300;
        options.dtrDropMs = 10;
        options.commandTimeoutMs = 2000;
        line = std::make_unique<platform::AtModemLine>(kPort, options);
        ASSERT_TRUE(line->open()) << GetLastError();
    }
    void TearDown() override
    {
        line.reset();
        meter.reset();
        platform::setPortDevice(kPort, "");
    }

    // The call's next state that ends a wait: connected, or disconnected.
    LineEvent waitForEnd(DWORD timeoutMs = 5000)
    {
        LineEvent event;
        const std::uint64_t deadline = platform::monotonicMs() + timeoutMs;
        while (platform::monotonicMs() < deadline) {
            if (!line->nextEvent(event, 50))
                continue;
            if (event.kind == LineEvent::Kind::LineClosed || event.state == CallState::Connected ||
                event.state == CallState::Disconnected)
                return event;
        }
        event.state = CallState::Idle;
        event.text = "no end";
        return event;
    }
    void drainEvents()
    {
        LineEvent event;
        while (line->nextEvent(event, 0)) {
        }
    }
    // An HDLC SNRM sent over the call, and what comes back within the time.
    ByteArray answerToSnrm(DWORD waitMs)
    {
        COMMTIMEOUTS firstBytes{MAXDWORD, MAXDWORD, 200, 0, 1000};
        EXPECT_TRUE(line->dataLine()->setCommTimeouts(firstBytes));
        const ByteArray snrm{0x7E, 0xA0, 0x07, 0x03, 0x21, 0x93, 0x0F, 0x01, 0x7E};
        DWORD written = 0;
        EXPECT_TRUE(line->dataLine()->write(snrm.data(), static_cast<DWORD>(snrm.size()), written));
        ByteArray got(64);
        DWORD read = 0;
        const std::uint64_t deadline = platform::monotonicMs() + waitMs;
        ByteArray answer;
        while (answer.size() < 2 && platform::monotonicMs() < deadline)
            if (line->dataLine()->read(got.data(), static_cast<DWORD>(got.size()), read))
                answer.insert(answer.end(), got.begin(), got.begin() + read);
        return answer;
    }
    // The events up to the call's Idle, which follows its Disconnected: the
    // line takes no dial before.
    void drainUntilIdle(DWORD timeoutMs = 5000)
    {
        LineEvent event;
        const std::uint64_t deadline = platform::monotonicMs() + timeoutMs;
        while (line->callState() != CallState::Idle && platform::monotonicMs() < deadline)
            line->nextEvent(event, 50);
        drainEvents();
    }

    std::unique_ptr<TestMeter> meter;
    std::unique_ptr<platform::AtModemLine> line;
};

TEST_F(MeterModemTest, ConnectsCarriesTheCallAndHangsUpByTheEscape)
{
    ASSERT_TRUE(line->dial("T0123"));
    const LineEvent connected = waitForEnd();
    ASSERT_EQ(connected.state, CallState::Connected) << connected.text.GetString();
    EXPECT_EQ(connected.text, "CONNECT 9600");
    EXPECT_EQ(meter->lastDialled(), "T0123");
    ASSERT_NE(line->dataLine(), nullptr);
    EXPECT_TRUE(meter->modemInCall());

    // An HDLC SNRM reaches the meter's station, whose UA comes back.
    const ByteArray answer = answerToSnrm(3000);
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer.front(), 0x7E);

    ASSERT_TRUE(line->hangUp());
    EXPECT_EQ(line->callState(), CallState::Idle);
    EXPECT_FALSE(meter->modemInCall());
    EXPECT_EQ(meter->counts().modemEscapes, 1);
    EXPECT_EQ(meter->counts().modemHangUps, 1);
}

// A meter silent on its line: its modem still takes the call, and nothing
// of the meter's comes through it until the meter speaks again.
TEST_F(MeterModemTest, AMeterSilentOnItsLineTakesTheCallAndAnswersNothing)
{
    meter->setLineSilent(true);
    ASSERT_TRUE(line->dial("T0123"));
    ASSERT_EQ(waitForEnd().state, CallState::Connected);
    EXPECT_TRUE(answerToSnrm(600).empty());
    meter->setLineSilent(false);
    const ByteArray answer = answerToSnrm(3000);
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(answer.front(), 0x7E);
    ASSERT_TRUE(line->hangUp());
}

// Each answer of the far end is the call's end, told as what it is and in
// time, and the next call connects.
TEST_F(MeterModemTest, EachFailedDialEndsTheCallAndTheNextConnects)
{
    struct Case {
        ModemAnswer answer;
        DisconnectReason reason;
    };
    for (const Case& c : {Case{ModemAnswer::Busy, DisconnectReason::Busy},
                          Case{ModemAnswer::NoAnswer, DisconnectReason::NoAnswer},
                          Case{ModemAnswer::NoDialtone, DisconnectReason::NoDialtone},
                          Case{ModemAnswer::NoCarrier, DisconnectReason::NoCarrier}}) {
        meter->setModemAnswer(c.answer, 100);
        const std::uint64_t begin = platform::monotonicMs();
        ASSERT_TRUE(line->dial("T0123"));
        const LineEvent ended = waitForEnd();
        EXPECT_EQ(ended.state, CallState::Disconnected) << static_cast<int>(c.answer);
        EXPECT_EQ(ended.reason, c.reason) << static_cast<int>(c.answer);
        EXPECT_LT(platform::monotonicMs() - begin, 1500u);
        drainUntilIdle();

        meter->setModemAnswer(ModemAnswer::Connect, 100);
        ASSERT_TRUE(line->dial("T0123")) << static_cast<int>(c.answer);
        EXPECT_EQ(waitForEnd().state, CallState::Connected) << static_cast<int>(c.answer);
        ASSERT_TRUE(line->hangUp());
        drainEvents();
    }
}

// The modem's NO CARRIER in the middle of a call ends it at once, however
// the data layers read; the call is then hung up without the escape.
TEST_F(MeterModemTest, TheCarrierLostEndsTheCallAtOnce)
{
    ASSERT_TRUE(line->dial("T0123"));
    ASSERT_EQ(waitForEnd().state, CallState::Connected);
    const std::shared_ptr<platform::SerialPort> data = line->dataLine();
    ASSERT_NE(data, nullptr);
    const std::uint64_t begin = platform::monotonicMs();
    meter->dropCarrier();
    const LineEvent lost = waitForEnd();
    EXPECT_LT(platform::monotonicMs() - begin, 500u);
    EXPECT_EQ(lost.state, CallState::Disconnected);
    EXPECT_EQ(lost.reason, DisconnectReason::CarrierLost);
    EXPECT_EQ(line->dataLine(), nullptr);

    ASSERT_TRUE(line->hangUp());
    EXPECT_EQ(meter->counts().modemEscapes, 0);
    EXPECT_EQ(meter->counts().modemHangUps, 1);
    // The data layers' line is gone with the call.
    BYTE byte = 0;
    DWORD read = 0;
    EXPECT_FALSE(data->read(&byte, 1, read) && read > 0);
    drainEvents();
    ASSERT_TRUE(line->dial("T0123"));
    EXPECT_EQ(waitForEnd().state, CallState::Connected);
}

} // namespace
} // namespace testmeter
