#pragma once
// Our IEC 62056-21 client and server, each on its own pseudo-terminal, joined
// by a relay that also echoes the client's octets back as an optical probe
// does; each side has its serial and HDLC settings behind its IEC settings,
// and the test a settings folder of its own.
#include <gtest/gtest.h>

#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/physical/tests/PtyLine.h"
#include "platform/SerialPort.h"
#include "platform/tests/TempFolderRoot.h"

class ModeELinkTest : public TempFolderRootTest {
protected:
    ModeELinkTest(const char* clientPort, const char* serverPort)
        : m_clientPort(clientPort), m_serverPort(serverPort), m_clientSerial{clientPort, false, false},
          m_serverSerial{serverPort, false, false}
    {
    }

    void SetUp() override
    {
        TempFolderRootTest::SetUp();
        ASSERT_TRUE(m_clientPty.valid() && m_serverPty.valid());
        platform::setPortDevice(m_clientPort, m_clientPty.path().c_str());
        platform::setPortDevice(m_serverPort, m_serverPty.path().c_str());
        for (IEC1107Mgmt* s : {&m_clientIec, &m_serverIec}) {
            s->setReactionTime(20);
            s->setResponseTimeout(500);
            s->setMaxRetrys(2);
        }
        m_serverIec.setDeviceID("TESTMETER");
        m_serverIec.setServerOpeningTimeout(static_cast<int>(testline::kHangMs));
        m_clientIec.setNext(&m_clientSerial);
        m_serverIec.setNext(&m_serverSerial);
        m_clientSerial.setNext(&m_clientHdlc);
        m_serverSerial.setNext(&m_serverHdlc);
    }
    void TearDown() override
    {
        platform::setPortDevice(m_clientPort, "");
        platform::setPortDevice(m_serverPort, "");
        TempFolderRootTest::TearDown();
    }

    const char* m_clientPort;
    const char* m_serverPort;
    testline::PtyLine m_clientPty;
    testline::PtyLine m_serverPty;
    testline::PtyRelay m_relay{m_clientPty, m_serverPty, true};
    SerialCommMgmt m_clientSerial;
    SerialCommMgmt m_serverSerial;
    HDLCMgmt m_clientHdlc{false, false};
    HDLCMgmt m_serverHdlc{true, false};
    IEC1107Mgmt m_clientIec{false, false};
    IEC1107Mgmt m_serverIec{true, false};
};
