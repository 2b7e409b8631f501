// The session handler as its users meet it: sharing a session by name and
// protocol, the refusals, the limit of one session, and the give-backs that
// close a session (at count 0, forced, or when marked), also when a run
// holds the session meanwhile.
#include <gtest/gtest.h>

#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/tests/SessionTestSupport.h"
#include "base/tests/HintRecorder.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/physical/TapiHint.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "dlms/client/DLMSMgmt.h"

namespace {

constexpr auto DLMS = ParamSession::KIND_DLMS;
constexpr auto IEC = ParamSession::KIND_IEC;

class ParamSessionHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { makeHandler(); }
    void TearDown() override { dropHandler(); }

    void makeHandler()
    {
        m_handler = ParamSessionHandler::getInstance();
        // Sessions that touch no line until they connect.
        ParamSessionSettings* settings = m_handler->getSessionSettings();
        settings->getDLMSMgmt()->setWithHDLC(false);
        settings->getWrapperMgmt()->setIPComm(true);
        settings->getIEC1107Mgmt()->setIPComm(true);
        m_handler->attach(&m_recorder, nullptr);
    }
    void dropHandler()
    {
        m_handler->detach(&m_recorder);
        m_handler->deleteInstance();
    }

    tcptest::TempRegistry m_registry;
    sessiontest::GuiQueue m_gui;
    ParamSessionHandler* m_handler = nullptr;
    HintRecorder m_recorder;
};

TEST_F(ParamSessionHandlerTest, CasesOfGettingAndGivingBack)
{
    enum Op { GET, UNGET, FORCE, MARK, SHUNT };
    struct Step {
        Op op;
        const char* name;
        ParamSession::Kind kind;
        bool given;     // GET: a session came back
        DWORD error;    // the handler's error afterwards
        int refCount;   // of the session named, -1 when there is none
    };
    struct Case {
        const char* title;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one line, one protocol: shared and counted",
         {{GET, "COM1", DLMS, true, 0, 1},
          {GET, "COM1", DLMS, true, 0, 2},
          {UNGET, "COM1", DLMS, false, 0, 1},
          {UNGET, "COM1", DLMS, false, 0, -1}}},
        {"the other protocol on a line in use: error 12, the session unchanged",
         {{GET, "COM1", IEC, true, 0, 1}, {GET, "COM1", DLMS, false, 12, 1}}},
        {"IEC while the IEC opening is skipped: error 13",
         {{SHUNT, "", IEC, false, 0, -1}, {GET, "COM1", IEC, false, 13, -1}, {GET, "COM1", DLMS, true, 13, 1}}},
        {"one session at a time: another line gives none, without error",
         {{GET, "COM1", DLMS, true, 0, 1}, {GET, "COM2", DLMS, false, 0, -1}, {GET, "COM1", DLMS, true, 0, 2}}},
        {"forced: closed whatever the count",
         {{GET, "COM1", DLMS, true, 0, 1},
          {GET, "COM1", DLMS, true, 0, 2},
          {GET, "COM1", DLMS, true, 0, 3},
          {FORCE, "COM1", DLMS, false, 0, -1}}},
        {"marked close-on-unget: closed at the next give-back",
         {{GET, "COM1", DLMS, true, 0, 1},
          {GET, "COM1", DLMS, true, 0, 2},
          {MARK, "COM1", DLMS, false, 0, 2},
          {UNGET, "COM1", DLMS, false, 0, -1}}},
        {"giving back a line without a session changes nothing",
         {{UNGET, "COM9", DLMS, false, 0, -1}, {GET, "COM9", DLMS, true, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ParamSessionSettings* settings = m_handler->getSessionSettings();
        for (const Step& step : c.steps) {
            switch (step.op) {
            case GET:
                EXPECT_EQ(m_handler->getParamSession(step.name, step.kind) != nullptr, step.given) << step.name;
                break;
            case UNGET: m_handler->ungetParamSession(step.name, false); break;
            case FORCE: m_handler->ungetParamSession(step.name, true); break;
            case MARK: m_handler->findParamSession(step.name)->setCloseOnUnget(true); break;
            case SHUNT: settings->getIEC1107Mgmt()->setShunt(true); break;
            }
            EXPECT_EQ(m_handler->getErrorCode(), step.error);
            ParamSession* session = m_handler->findParamSession(step.name);
            EXPECT_EQ(session ? session->getRefCount() : -1, step.refCount) << step.name;
            EXPECT_LE(m_handler->getSessionCount(), 1);
        }
        dropHandler();
        makeHandler();
    }
}

TEST_F(ParamSessionHandlerTest, IdsLookupsAndWhatTheObserversHear)
{
    ParamSession* first = m_handler->getParamSession("COM1", DLMS);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSessionId(), 1);
    EXPECT_EQ(m_recorder.countFrom(m_handler), 1);
    EXPECT_EQ(m_handler->getParamSession("COM1", 1), first);
    EXPECT_EQ(m_handler->getParamSession("COM1", -1), first);
    EXPECT_EQ(m_handler->getParamSession("COM1", 2), nullptr);
    EXPECT_EQ(m_handler->getParamSession(0), first);
    EXPECT_EQ(m_handler->getParamSession(1), nullptr);
    EXPECT_EQ(m_handler->findParamSessionById(1), first);
    EXPECT_EQ(m_handler->findParamSession(""), nullptr);
    EXPECT_EQ(m_handler->findParamSession("com1"), nullptr);
    // Look-ups count no user.
    EXPECT_EQ(first->getRefCount(), 1);

    m_handler->getParamSession("COM1", DLMS);
    m_handler->ungetParamSession("COM1", false);
    EXPECT_EQ(m_recorder.countFrom(first), 1);
    m_handler->ungetParamSession("COM1", false);
    EXPECT_EQ(m_recorder.countFrom(m_handler), 2);

    ParamSession* second = m_handler->getParamSession("COM1", DLMS);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getSessionId(), 2);
    second->decRefCount();
    second->decRefCount();
    EXPECT_EQ(second->getRefCount(), 0);
}

TEST_F(ParamSessionHandlerTest, GiveBackDuringARunWaitsUntilTheRunEnds)
{
    ParamSession* session = m_handler->getParamSession("COM1", DLMS);
    ASSERT_NE(session, nullptr);
    m_handler->holdForRun(session);
    m_handler->ungetParamSession("COM1", false);
    m_handler->ungetParamSession("COM1", true);
    // Still there for the worker, and still counted.
    EXPECT_EQ(m_handler->findParamSessionById(1), session);
    EXPECT_EQ(session->getRefCount(), 1);

    m_handler->holdForRun(session);
    m_handler->releaseRunHold(session);
    EXPECT_EQ(m_handler->getSessionCount(), 1);
    m_handler->releaseRunHold(session);
    EXPECT_EQ(m_handler->getSessionCount(), 0);
}

TEST_F(ParamSessionHandlerTest, ModemFailureOfASessionWithoutModemTellsNobody)
{
    ParamSession* session = m_handler->getParamSession("COM1", DLMS);
    ASSERT_NE(session, nullptr);
    HintRecorder users;
    session->attach(&users, nullptr);
    const TapiHint failure(207, TapiHint::Information, "ERROR");
    session->updateWithHint(nullptr, &failure);
    EXPECT_TRUE(users.events.empty());
    EXPECT_TRUE(session->isUpdatesIgnored());
    EXPECT_FALSE(session->hasError());
    session->detach(&users);
}

} // namespace
