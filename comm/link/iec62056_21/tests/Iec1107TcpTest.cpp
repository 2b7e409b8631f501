// IEC 62056-21 mode E to a meter on TCP: the recorded meter of the capture
// signs our client on and takes the HDLC link, octet for octet; the opening
// goes out as plain 7-bit text unless the settings ask for software parity.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/types/tests/CaptureReader.h"

namespace {

constexpr DWORD kTcpHangMs = 10000;

class Iec1107TcpTest : public ::testing::Test {
protected:
    Iec1107TcpTest()
    {
        m_network.setGSMResponseTimeout(0);
        m_network.setServerIP("127.0.0.1");
        m_network.setPortNumber(m_peer->port());
        m_iec.setIPComm(true);
        m_iec.setResponseTimeout(1000);
        m_iec.setMaxRetrys(1);
        m_hdlc.setReceiveTimeout(kTcpHangMs);
        m_hdlc.setKeepAlive(0x7FFFFFFF);
        m_iec.setNext(&m_network);
        m_network.setNext(&m_hdlc);
    }

    // Plays the recorded lines: reads what our client writes in place of each
    // client line, writes each meter line.
    void playRecorded(std::vector<capture::Apdu> lines)
    {
        m_peer->serve([this, lines](platform::Socket& connection) {
            for (const capture::Apdu& line : lines) {
                if (line.fromServer) {
                    tcptest::TcpPeer::write(connection, line.octets);
                    continue;
                }
                const ByteArray got = tcptest::TcpPeer::read(connection, line.octets.size(), kTcpHangMs);
                std::lock_guard<std::mutex> lock(m_mutex);
                m_written.push_back(byteArrayToHexString(got).GetString());
                if (got.size() < line.octets.size())
                    return;
            }
        });
    }
    std::vector<std::string> written()
    {
        m_peer.reset(); // the script has ended
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_written;
    }

    tcptest::TempRegistry m_registry;
    std::unique_ptr<tcptest::TcpPeer> m_peer = std::make_unique<tcptest::TcpPeer>();
    NetworkMgmt m_network{false};
    HDLCMgmt m_hdlc{false, false};
    IEC1107Mgmt m_iec{false, false};
    std::mutex m_mutex;
    std::vector<std::string> m_written;
};

TEST_F(Iec1107TcpTest, ModeEOpeningAndHdlcLinkAsRecorded)
{
    const std::vector<capture::Apdu> all = capture::readLines(capture::path("csrv_ln_hdlc_modeE_over_tcp.txt"));
    ASSERT_GE(all.size(), 8u);
    // Opening, identification, option select, its echo, SNRM, UA; then
    // DISC and UA at the end.
    std::vector<capture::Apdu> lines(all.begin(), all.begin() + 6);
    lines.insert(lines.end(), all.end() - 2, all.end());
    playRecorded(lines);

    m_iec.setIPParity(false);
    {
        IEC1107_Interface client("", false, false, &m_iec);
        client.openModeE();
        EXPECT_FALSE(client.hasError()) << client.getAllErrorTexts().GetString();
        EXPECT_EQ(client.getIdentificationLine(), "/GRX512345678");
        client.close(true);
    }
    const std::vector<std::string> sent = written();
    std::vector<std::string> recorded;
    for (const capture::Apdu& line : lines)
        if (!line.fromServer)
            recorded.push_back(byteArrayToHexString(line.octets).GetString());
    EXPECT_EQ(sent, recorded);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "2F3F210D0A");
}

TEST_F(Iec1107TcpTest, SoftwareParityWhereTheSettingsAskForIt)
{
    // The maker's default: 7-bit characters with even parity.
    playRecorded({{false, capture::octetsOf("2F 3F 21 0D 0A")}});
    m_iec.setResponseTimeout(200);
    {
        IEC1107_Interface client("", false, false, &m_iec);
        client.openModeE();
        EXPECT_TRUE(client.hasError());
    }
    const std::vector<std::string> sent = written();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "AF3F218D0A");
}

} // namespace
