// A session over a dialled modem call: it takes the call's line, matches
// only the number it dialled, and reports the loss of the call once.
#include <gtest/gtest.h>

#include <memory>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/tests/SessionTestSupport.h"
#include "base/tests/HintRecorder.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/layer/LineEndHint.h"
#include "comm/physical/Modem.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/TapiHint.h"
#include "comm/physical/tests/ModemTestSupport.h"
#include "comm/physical/tests/PtyLine.h"

namespace {

class ModemSessionTest : public modemtest::ModemTestBase {
protected:
    void SetUp() override
    {
        ModemTestBase::SetUp();
        m_stock = std::make_shared<modemtest::ScriptedLineStock>();
        ASSERT_TRUE(m_pty.valid());
        m_stock->dataLine = std::make_shared<platform::SerialPort>();
        ASSERT_TRUE(m_stock->dataLine->open(m_pty.path().c_str()));
        m_modem = std::make_unique<Modem>(m_stock);
        ASSERT_TRUE(m_modem->dial(0, "T0123", "0123"));
        m_modem->processLineEvents();
        ASSERT_TRUE(m_modem->isConnected());

        m_handler = ParamSessionHandler::getInstance(m_modem.get());
        // As a profile of a modem line leaves the session settings.
        ConnectionSettings profile(false);
        profile.getSerialCommMgmt()->setPortName("Modem", false);
        profile.addPhone("0123");
        profile.applyTo(m_handler->getSessionSettings());
    }
    void TearDown() override
    {
        m_handler->deleteInstance();
        m_modem.reset();
        ModemTestBase::TearDown();
    }

    sessiontest::GuiQueue m_gui;
    testline::PtyLine m_pty;
    std::shared_ptr<modemtest::ScriptedLineStock> m_stock;
    std::unique_ptr<Modem> m_modem;
    ParamSessionHandler* m_handler = nullptr;
};

TEST_F(ModemSessionTest, SessionTakesTheCallsLineAndMatchesTheDialledNumber)
{
    ParamSession* session = m_handler->getParamSession(ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->getSessionName(), "Modem");
    EXPECT_TRUE(session->isModemSession());
    EXPECT_EQ(session->getModem(), m_modem.get());
    SerialAsynchInterface* serial = session->getSerialInterface();
    ASSERT_NE(serial, nullptr);
    EXPECT_TRUE(serial->isOpen());
    // A modem session shows neither a rate nor an error part.
    EXPECT_EQ(session->getSessionInfo(true), "Modem - dlms");

    ParamSessionSettings* settings = m_handler->getSessionSettings();
    EXPECT_TRUE(settings->matchesSession(session, false));
    settings->setPhoneNumber("0999");
    EXPECT_FALSE(settings->matchesSession(session, false));
    settings->setPhoneNumber("");
    EXPECT_FALSE(settings->matchesSession(session, false));
}

// A call lost by the far end is the session's line end: told once, in the
// modem's words, on the GUI thread; the session's line is closed and its
// layers fail at once.
TEST_F(ModemSessionTest, LostCallIsTheLinesEndToldOnceAndTheSessionGoesWithoutClosing)
{
    ParamSession* session = m_handler->getParamSession(ParamSession::KIND_DLMS);
    ASSERT_NE(session, nullptr);
    HintRecorder users;
    session->attach(&users, nullptr);

    m_stock->current->dropCall(platform::DisconnectReason::Normal);
    m_modem->processLineEvents();
    // The call's line went with the call, at once: the layers above it
    // fail from now on.
    EXPECT_TRUE(session->getSerialInterface()->hasError());
    EXPECT_TRUE(session->isModemError());
    ASSERT_TRUE(m_gui.pumpUntil([&] { return users.countFrom(session) > 0; }));
    m_gui.pumpFor(100);
    ASSERT_EQ(users.countFrom(session), 1);
    EXPECT_EQ(users.count(LineEndHint::kId), 1);
    EXPECT_TRUE(session->isLineEnded());
    // Its error, as its layers tell it, is the modem's.
    ASSERT_TRUE(session->hasError());
    EXPECT_NE(session->getAllErrorTexts().Find("Remote party disconnected!"), -1)
        << session->getAllErrorTexts().GetString();

    session->detach(&users);
    m_handler->ungetParamSession("Modem", false);
    EXPECT_EQ(m_handler->getSessionCount(), 0);
}

} // namespace
