// Our client against our own server, each on its own pseudo-terminal, joined
// by a relay that also echoes the client's octets back as an optical probe
// does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/AdvObserver.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/iec62056_21/IEC1107_Message.h"
#include "comm/link/iec62056_21/tests/ModeELinkTest.h"
#include "comm/physical/tests/PtyLine.h"
#include "platform/Folders.h"
#include "platform/SerialPort.h"

namespace {

constexpr const char* kClientPort = "COM210";
constexpr const char* kIecServerPort = "COM211";

// Set when the server's state reaches the wanted code.
class StateWatch : public AdvObserver {
public:
    StateWatch(IEC1107Mgmt& settings, std::uint16_t wanted) : m_settings(settings), m_wanted(wanted)
    {
        settings.attachStateObserver(this);
    }
    ~StateWatch() override { m_settings.detachStateObserver(this); }
    void update() override
    {
        if (m_settings.getState() == m_wanted)
            m_reached.set();
    }
    bool wait() { return m_reached.wait(testline::kHangMs) == WAIT_OBJECT_0; }

private:
    IEC1107Mgmt& m_settings;
    std::uint16_t m_wanted;
    platform::Event m_reached{true};
};

class Iec1107EndToEndTest : public ModeELinkTest {
protected:
    Iec1107EndToEndTest() : ModeELinkTest(kClientPort, kIecServerPort) {}

    std::string writeReadout(const char* name, const char* content)
    {
        const std::string path = root_ + "/" + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Runs the server's open beside the client's operation.
    template <class ClientAction>
    void run(ClientAction action)
    {
        IEC1107_Interface server(kIecServerPort, true, false, &m_serverIec);
        ASSERT_FALSE(server.hasError());
        StateWatch listening(server.getIEC1107Mgmt(), IEC1107Mgmt::STATE_OPENING);
        std::thread serverThread([&] { server.openModeE(); });
        ASSERT_TRUE(listening.wait());
        IEC1107_Interface client(kClientPort, false, false, &m_clientIec);
        action(client, server);
        serverThread.join();
        m_serverError = server.getErrorCode();
    }

    DWORD m_serverError = 0;
};

TEST_F(Iec1107EndToEndTest, ReadoutFromTheServersFileAtTheSwitchedRate)
{
    m_serverIec.setReadoutFile(writeReadout("readout.txt", "1.8.0(001234.5*kWh)\r\n").c_str());
    run([](IEC1107_Interface& client, IEC1107_Interface& server) {
        ByteArray readout;
        client.openDataReadout(&readout);
        EXPECT_FALSE(client.hasError()) << client.getErrorCode();
        const char* expected = "1.8.0(001234.5*kWh)\r\n";
        EXPECT_EQ(readout, ByteArray(expected, expected + strlen(expected)));
        EXPECT_EQ(client.getManufacturerId(), "KVN");
        EXPECT_EQ(client.getDeviceId(), "TESTMETER");
        // Both sides went to the offered 9600 Bd after the option select.
        EXPECT_EQ(client.getImplementation().getCurrentBaudrate(), 9600);
        EXPECT_EQ(server.getImplementation().getCurrentBaudrate(), 9600);
    });
    EXPECT_EQ(m_serverError, 0u);
}

TEST_F(Iec1107EndToEndTest, ReadoutFileOutsideItsFolderIsNotServed)
{
    // A link in the readout folder that leads elsewhere gives an empty readout.
    const std::string outside = writeReadout("secret.txt", "secret");
    std::filesystem::create_directory(root_ + "/readouts");
    std::filesystem::create_symlink(outside, root_ + "/readouts/readout.txt");
    m_serverIec.setReadoutFile((root_ + "/readouts/readout.txt").c_str());
    run([](IEC1107_Interface& client, IEC1107_Interface&) {
        ByteArray readout{'x'};
        client.openDataReadout(&readout);
        EXPECT_FALSE(client.hasError()) << client.getErrorCode();
        EXPECT_TRUE(readout.empty());
    });
}

TEST_F(Iec1107EndToEndTest, ModeEWithoutServerSupportIsRefused)
{
    m_serverIec.setServerSupportModeE(false);
    m_serverIec.setServerOpeningTimeout(1000);
    run([](IEC1107_Interface& client, IEC1107_Interface&) {
        client.openModeE();
        EXPECT_EQ(client.getErrorCode(), 12u);
    });
}

// A meter that does not answer the sign-on: a cancel from another thread
// ends the open at once, long before the retries' time-outs would; one with
// nothing under way leaves the next open alone.
TEST_F(Iec1107EndToEndTest, ACancelEndsTheSignOnToASilentMeterAtOnce)
{
    using Clock = std::chrono::steady_clock;
    m_clientIec.setResponseTimeout(5000);
    IEC1107_Interface client(kClientPort, false, false, &m_clientIec);
    ASSERT_FALSE(client.hasError());
    client.cancel();
    StateWatch opening(client.getIEC1107Mgmt(), IEC1107Mgmt::STATE_OPENING);
    Clock::time_point cancelledAt{};
    std::atomic<bool> cancelled{false};
    std::thread user([&] {
        if (!opening.wait())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancelledAt = Clock::now();
        client.cancel();
        cancelled = true;
    });
    const Clock::time_point begin = Clock::now();
    client.openModeE();
    const Clock::time_point ended = Clock::now();
    user.join();
    ASSERT_TRUE(cancelled.load());
    EXPECT_TRUE(client.hasError());
    EXPECT_GE(ended - begin, std::chrono::milliseconds(200)) << "the first cancel ended the open";
    EXPECT_LT(ended - cancelledAt, std::chrono::milliseconds(2000));
}

} // namespace
