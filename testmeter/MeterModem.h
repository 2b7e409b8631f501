#pragma once
// An AT modem in front of the meter, as a Hayes modem behaves on the
// client's serial port (a pseudo-terminal): it echoes commands until E0,
// answers OK to the init string, dials with D and answers CONNECT, BUSY,
// NO ANSWER, NO DIALTONE or NO CARRIER, at once or late; once connected it
// carries the bytes both ways to the meter's own line until the carrier is
// lost (NO CARRIER) or the client hangs up: "+++" between two silences of
// the guard time takes it back to commands, where H ends the call. A
// pseudo-terminal has no modem lines; where the meter's configuration gives
// the port some, the modem shows DSR and CTS, carrier detect while a call
// stands (&C1; &C0 always), and a drop of DTR ends the call without a word
// (&D2; &D0 passes it over).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/Conversion.h"
#include "platform/Types.h"
#include "testmeter/TestMeterConfig.h"

namespace platform {
class ModemLines;
}

namespace testline {
class PtyLine;
}

namespace testmeter {

class TestMeter;

class MeterModem {
public:
    // Serves the client's side until destroyed; the meter's side is the
    // line its station serves on.
    MeterModem(TestMeter& meter, const testline::PtyLine& client, const testline::PtyLine& meterSide);
    ~MeterModem();
    MeterModem(const MeterModem&) = delete;
    MeterModem& operator=(const MeterModem&) = delete;

    // The carrier goes: NO CARRIER to the client (or carrier detect alone),
    // the call ends.
    void dropCarrier(CarrierDrop how);
    // What the modem answers to the next dial.
    void setDialAnswer(ModemAnswer answer, DWORD delayMs);
    // A modem that answers nothing at all (switched off, or its cable out);
    // in a call it still takes the escape, and then answers nothing.
    void setSilent(bool silent) { m_silent = silent; }
    // The carrier of the next call goes this long after its CONNECT.
    void dropCarrierAfterConnect(DWORD ms);
    // From now on the answer to a hang-up (H) waits until the test gives it:
    // OK, the call ended, or ERROR, the hang-up refused.
    void holdHangUps(bool hold) { m_holdHangUps = hold; }
    bool holdsHangUp() const { return m_hangUpHeld.load(); }
    void answerHangUp(bool confirm) { m_hangUpAnswer = confirm ? HeldAnswer::Ok : HeldAnswer::Error; }
    bool inCall() const { return m_mode.load() == Mode::Data || m_mode.load() == Mode::OnlineCommand; }

private:
    enum class Mode { Command, Dialling, Data, OnlineCommand };
    enum class HeldAnswer { None, Ok, Error };

    void run();
    void fromClient(const ByteArray& bytes);
    void commandByte(BYTE b);
    void command(const std::string& line);
    void dataFromClient(const ByteArray& bytes);
    void checkEscape();
    void endDialling();
    DWORD lineRate() const;
    void answer(const char* result);
    // Null: without a word.
    void endCall(const char* result);
    // Carrier detect as the call stands, where the port has the line.
    void showCarrier();
    void dtrDropped();
    void takeHangUp();
    void answerHeldHangUp();

    TestMeter& m_meter;
    const testline::PtyLine& m_client;
    const testline::PtyLine& m_meterSide;
    std::atomic<Mode> m_mode{Mode::Command};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_dropCarrier{false};
    std::atomic<CarrierDrop> m_dropHow{CarrierDrop::NoCarrierWords};
    std::atomic<bool> m_silent{false};
    std::atomic<bool> m_holdHangUps{false};
    std::atomic<bool> m_hangUpHeld{false};
    std::atomic<HeldAnswer> m_hangUpAnswer{HeldAnswer::None};
    std::mutex m_mutex;
    // The loss after the next CONNECT, and when it is due (0: none).
    std::optional<DWORD> m_dropAfterConnectMs;
    std::uint64_t m_dropAt = 0;
    ModemAnswer m_dialAnswer;
    DWORD m_answerDelayMs;
    bool m_echo = true;
    // The port's modem lines, when it has them: &C1 and &D2 as set.
    std::shared_ptr<platform::ModemLines> m_lines;
    unsigned m_dtrDropsSeen = 0;
    bool m_detectFollowsCarrier = true;
    bool m_followsDtr = true;
    std::string m_line;
    std::uint64_t m_answerAt = 0;
    // Escape: the plus signs held after a silence, and when the last byte
    // from the client came.
    int m_plusHeld = 0;
    std::uint64_t m_lastClientByte = 0;
    std::uint64_t m_plusEnded = 0;
    std::thread m_thread;
};

} // namespace testmeter
