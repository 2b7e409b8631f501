// The session settings: named values, the access level of a client address,
// the settings chain a session is built from, and whether a running session
// was built from settings like these.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/tests/SessionTestSupport.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/DLMSMgmt.h"

namespace {

TEST(ParamSessionSettings, NamedValuesIgnoreCaseAndKeepTheLastText)
{
    ParamSessionSettings settings;
    EXPECT_EQ(settings.getValue("ProfileName"), "");
    settings.setValue("ProfileName", "first");
    settings.setValue("PROFILENAME", "second");
    EXPECT_EQ(settings.getValue("profilename"), "second");
    EXPECT_EQ(settings.getValue("Other"), "");
}

TEST(ParamSessionSettings, AccessLevelOfClientAddress)
{
    const int table[][2] = {{16, 0},  {17, 5},  {18, 6},   {19, 7},   {22, 10}, {32, 1}, {48, 2}, {64, 3},
                            {80, 4},  {96, 12}, {97, 13},  {100, 14}, {104, 15}, {20, 16}, {0, 16}, {1, 16}};
    ParamSessionSettings settings;
    for (const auto& row : table)
        EXPECT_EQ(settings.getAccessLevel(row[0]), row[1]) << row[0];
    // -1: the HDLC client address, or the wrapper's source port without HDLC.
    settings.getHDLCMgmt()->setSrcUpperMACAddress(48);
    settings.getWrapperMgmt()->setSrcPort(22);
    EXPECT_EQ(settings.getAccessLevel(), 2);
    settings.getDLMSMgmt()->setWithHDLC(false);
    EXPECT_EQ(settings.getAccessLevel(), 10);
}

TEST(ParamSessionSettings, ChainFollowsTheStackTheSettingsAskFor)
{
    ParamSessionSettings s;
    const struct {
        bool withHdlc;
        bool iecOverTcp;
        bool wrapperOverTcp;
        std::vector<BaseManagement*> chain;
    } cases[] = {
        {true, false, true, {s.getDLMSMgmt(), s.getIEC1107Mgmt(), s.getHDLCMgmt(), s.getSerialCommMgmt()}},
        {true, true, false, {s.getDLMSMgmt(), s.getIEC1107Mgmt(), s.getHDLCMgmt(), s.getNetworkMgmt()}},
        {false, true, false, {s.getDLMSMgmt(), s.getWrapperMgmt(), s.getSerialCommMgmt()}},
        {false, false, true, {s.getDLMSMgmt(), s.getWrapperMgmt(), s.getNetworkMgmt()}},
    };
    for (const auto& c : cases) {
        s.getDLMSMgmt()->setWithHDLC(c.withHdlc);
        s.getIEC1107Mgmt()->setIPComm(c.iecOverTcp);
        s.getWrapperMgmt()->setIPComm(c.wrapperOverTcp);
        s.linkSettingsChain();
        std::vector<BaseManagement*> chain;
        for (BaseManagement* m = s.getDLMSMgmt(); m && chain.size() < 8; m = m->getNext())
            chain.push_back(m);
        EXPECT_EQ(chain, c.chain) << c.withHdlc << c.iecOverTcp << c.wrapperOverTcp;
    }
    // An IEC session starts at the IEC settings and finds its line as well.
    EXPECT_EQ(s.getIEC1107Mgmt()->findSettings("SerialCommCat"), s.getSerialCommMgmt());
}

class MatchesSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_handler = ParamSessionHandler::getInstance();
        m_settings = m_handler->getSessionSettings();
        m_settings->getIEC1107Mgmt()->setIPComm(true);
        m_settings->getWrapperMgmt()->setIPComm(true);
    }
    void TearDown() override { m_handler->deleteInstance(); }

    tcptest::TempRegistry m_registry;
    sessiontest::GuiQueue m_gui;
    ParamSessionHandler* m_handler = nullptr;
    ParamSessionSettings* m_settings = nullptr;
};

TEST_F(MatchesSessionTest, DlmsSessionMatchesOnlyItsOwnAddressingAndStack)
{
    EXPECT_TRUE(m_settings->matchesSession(nullptr, true));
    ParamSession* session = m_handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(m_settings->matchesSession(session, false));
    EXPECT_FALSE(m_settings->matchesSession(session, true));

    HDLCMgmt* hdlc = m_settings->getHDLCMgmt();
    const struct {
        const char* change;
        std::function<void()> apply;
        std::function<void()> undo;
    } changes[] = {
        {"client address", [&] { hdlc->setSrcUpperMACAddress(32); }, [&] { hdlc->setSrcUpperMACAddress(16); }},
        {"logical device", [&] { hdlc->setDestUpperMACAddress(17); }, [&] { hdlc->setDestUpperMACAddress(1); }},
        {"lower address used", [&] { hdlc->setLowerMACUsed(true); }, [&] { hdlc->setLowerMACUsed(false); }},
        {"without HDLC", [&] { m_settings->getDLMSMgmt()->setWithHDLC(false); },
         [&] { m_settings->getDLMSMgmt()->setWithHDLC(true); }},
    };
    for (const auto& c : changes) {
        c.apply();
        EXPECT_FALSE(m_settings->matchesSession(session, false)) << c.change;
        c.undo();
        EXPECT_TRUE(m_settings->matchesSession(session, false)) << c.change;
    }
    // The lower address counts only where it is used.
    hdlc->setDestLowerMACAddress(99);
    EXPECT_TRUE(m_settings->matchesSession(session, false));
}

TEST_F(MatchesSessionTest, IecSessionMatchesItsLogicalAndUsedDeviceAddress)
{
    m_settings->getIEC1107Mgmt()->setDeviceAddressUsed(false);
    m_settings->getIEC1107Mgmt()->setLogDeviceAddress(".2");
    ParamSession* session = m_handler->getParamSession("TCP/IP", ParamSession::KIND_IEC);
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(m_settings->matchesSession(session, true));
    EXPECT_TRUE(m_settings->matchesSession(session, false));
    m_settings->getIEC1107Mgmt()->setDeviceAddress("OTHER");
    EXPECT_TRUE(m_settings->matchesSession(session, true));
    m_settings->getIEC1107Mgmt()->setDeviceAddressUsed(true);
    EXPECT_FALSE(m_settings->matchesSession(session, true));
    m_settings->getIEC1107Mgmt()->setDeviceAddressUsed(false);
    m_settings->getIEC1107Mgmt()->setLogDeviceAddress("");
    EXPECT_FALSE(m_settings->matchesSession(session, true));
}

} // namespace
