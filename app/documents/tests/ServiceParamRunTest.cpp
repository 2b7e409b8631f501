// The service document's runs: which run the factory chooses, runs that
// cannot reach a meter, and the GSM PIN run against our simulated meter
// over the wrapper on loopback, with the PIN state followed on a fake clock.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/GSMInstalationPINParamVisitor.h"
#include "app/documents/ServiceIECFieldParamVisitor.h"
#include "app/documents/ServiceParamVisitors.h"
#include "app/documents/ServiceTreeFieldParamVisitor.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/FakeClock.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace documentsTest {
namespace {

// In fake time, which runs 100 times faster while a run polls: long enough
// that a busy machine's real exchanges never reach it.
constexpr DWORD kFakeHangMs = 600000;

// --- the choice of the run

enum class Made { None, Full, Field, TreeField, GsmPin, Iec };

// Names the class of run the factory made. dynamic_cast also matches base classes, so a class
// derived from another one in this list must be tested before it. Null and a visitor of none of
// these classes both give None.
Made madeOf(const ParametrisationVisitor* visitor)
{
    if (visitor == nullptr)
        return Made::None;
    if (dynamic_cast<const GSMInstalationPINParamVisitor*>(visitor) != nullptr)
        return Made::GsmPin;
    if (dynamic_cast<const ServiceTreeFieldParamVisitor*>(visitor) != nullptr)
        return Made::TreeField;
    if (dynamic_cast<const ServiceIECFieldParamVisitor*>(visitor) != nullptr)
        return Made::Iec;
    if (dynamic_cast<const ServiceFullParamVisitor*>(visitor) != nullptr)
        return Made::Full;
    if (dynamic_cast<const ServiceFieldParamVisitor*>(visitor) != nullptr)
        return Made::Field;
    return Made::None;
}

class FactoryTest : public DocumentsTest {
protected:
    void TearDown() override
    {
        endMeterRuns();
        DocumentsTest::TearDown();
    }
};

TEST_F(FactoryTest, TheKindTheSessionAndTheSwitchesChooseTheRun)
{
    ParamSessionHandler* handler = ParamSessionHandler::getInstance();
    ParamSession* dlms = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
    // This session is made by hand, since the test looks at the choice and starts no run on it. It
    // outlives the visitors, which are destroyed at the end of each pass.
    ParamSession iecSession(ParamSession::KIND_IEC, 99, "COM7", handler->getSessionSettings());
    ParamSession* iec = &iecSession;
    ASSERT_NE(dlms, nullptr);
    // The three jobs differ in their third number alone: 302 and 305 lead to the PIN run, while
    // 301 yields no run.
    ComSpec pinJob(1, 0, 302, 0);
    ComSpec otherPinJob(1, 0, 305, 0);
    ComSpec otherJob(1, 0, 301, 0);
    struct Case {
        const char* name;
        int kind;
        ParamSession* session;
        bool withoutSession;
        bool treeField;
        ComSpec* job;
        Made made;
        int phase;
    };
    // Without a session, withoutSession decides: a marked run becomes a Field run when it is set
    // and an IEC run when it is not, both with phase 3. A selected run has phase 4 and the
    // complete set phase 1. Where made is None there is no visitor, so the phase is not compared.
    const Case cases[] = {
        {"complete set, DLMS", 0, dlms, false, false, nullptr, Made::Full, 1},
        {"complete set, IEC", 0, iec, true, false, nullptr, Made::None, 0},
        {"complete set, none allowed", 0, nullptr, true, false, nullptr, Made::Full, 1},
        {"complete set, none", 0, nullptr, false, false, nullptr, Made::None, 0},
        {"selected, DLMS", 1, dlms, false, false, nullptr, Made::Field, 4},
        {"marked, none allowed", 2, nullptr, true, false, nullptr, Made::Field, 3},
        {"selected, IEC", 1, iec, false, false, nullptr, Made::Iec, 4},
        {"marked, IEC", 2, iec, true, true, nullptr, Made::Iec, 3},
        {"marked, none: IEC of its own", 2, nullptr, false, false, nullptr, Made::Iec, 3},
        {"tree field", 2, dlms, false, true, nullptr, Made::TreeField, 0},
        {"GSM PIN 302", 1, dlms, false, true, &pinJob, Made::GsmPin, 0},
        {"GSM PIN 305", 2, nullptr, true, true, &otherPinJob, Made::GsmPin, 0},
        {"other job", 2, dlms, false, true, &otherJob, Made::None, 0},
        {"unknown kind", 3, dlms, true, false, nullptr, Made::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = ParametrisationVisitorFactory::create(c.kind, c.session, true, c.withoutSession,
                                                                   c.treeField, true, "B13", c.job);
        EXPECT_EQ(madeOf(visitor.get()), c.made);
        // dynamic_cast of a null pointer gives null, so the cases without a visitor pass over this
        // block.
        if (auto* service = dynamic_cast<ServiceParametrisationVisitor*>(visitor.get())) {
            EXPECT_EQ(service->getConverterPhase(), c.phase);
            EXPECT_TRUE(service->getReadFlag());
            EXPECT_EQ(service->getMakerView(), c.made == Made::Full);
        }
        if (visitor != nullptr) {
            // A visitor made without a session reports -1 as its session id.
            EXPECT_EQ(visitor->getSessionId(), c.session != nullptr ? c.session->getSessionId() : -1);
        }
        // An IEC run borrows the session's IEC layer; without a session it
        // makes its own when it starts.
        if (auto* iecRun = dynamic_cast<ServiceIECFieldParamVisitor*>(visitor.get()))
            EXPECT_EQ(iecRun->getIECInterface(), c.session != nullptr ? c.session->getIECInterface() : nullptr);
    }
    // The first run of a new session compares the logical names.
    const auto fresh = ParametrisationVisitorFactory::create(1, dlms, false, false, false, true, "", nullptr);
    // The two calls differ in the sixth argument alone, which turns the service kind from 0 to 1.
    const auto known = ParametrisationVisitorFactory::create(1, dlms, false, false, false, false, "", nullptr);
    EXPECT_EQ(fresh->getServiceKind(), 1);
    EXPECT_EQ(known->getServiceKind(), 0);
}

TEST_F(FactoryTest, ARunWithoutASessionIsAnErrorNeverAnEmptySuccess)
{
    ApplicationObject application;
    ComSpec pinJob(1, 0, 302, 0);
    for (int kind : {0, 1, 2}) {
        for (ComSpec* job : {static_cast<ComSpec*>(nullptr), &pinJob}) {
            SCOPED_TRACE(std::to_string(kind) + (job != nullptr ? " job" : ""));
            // withoutSession is true, so the factory hands out a visitor although there is no
            // session. The error must then come from visit.
            const auto visitor = ParametrisationVisitorFactory::create(kind, nullptr, false, true, job != nullptr,
                                                                       true, "B13", job);
            // The complete set with a job is left out; the test expects nothing of that
            // combination.
            if (kind == 0 && job != nullptr)
                continue;
            ASSERT_NE(visitor, nullptr);
            EXPECT_EQ(visitor->visit(&application, nullptr), int(DeviceDocError::SessionError));
        }
    }
}

// --- the GSM PIN run

// The PIN state is the nominal voltage of our meter type (which has no GSM
// unit): the meter's value of it answers the run's polls.
class PinRun : public GSMInstalationPINParamVisitor {
public:
    using GSMInstalationPINParamVisitor::GSMInstalationPINParamVisitor;
    // The last test clears this to play a meter type without a PIN state: findPinState then gives
    // null.
    bool withPinState = true;

protected:
    // Looks in the converter's description, not in the document's tree. A missing converter,
    // description or part each ends in null instead of a crash, which the run takes as having no
    // PIN state to follow.
    MorivaNumValue* findPinState() override
    {
        DDConverter* converter = getConverter();
        DeviceDescription* tree = converter != nullptr ? converter->getLogicalDescription() : nullptr;
        return withPinState && tree != nullptr ? dynamic_cast<MorivaNumValue*>(tree->findPart("CFG01.NominalVoltage.0"))
                                               : nullptr;
    }
};

// The tree's PIN state is what the run writes, the meter's is what its polls read back. The tests
// set the two separately and watch the message boxes, the poll rounds and the meter's counters.
class GsmPinRunTest : public DocumentsTest, public LoopbackMeter {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        installSimulatedMeterType(data);
        // A fatal assertion inside a helper leaves the helper alone. This wrapper makes it end
        // SetUp as well, before anything is connected.
        ASSERT_NO_FATAL_FAILURE(giveCatalogueTree(application));
        ASSERT_NO_FATAL_FAILURE(fillMeter());
        // Message boxes are recorded and answered with OK, so a run does not wait for a user. The
        // sink that was in place is kept in m_boxes and put back in TearDown.
        m_boxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            std::lock_guard<std::mutex> lock(m_mutex);
            boxTexts.push_back(request.text);
            return int(ui::IDOK);
        });
        ASSERT_NE(connectMeter(kFakeHangMs, true), nullptr);
        // The clock is installed last, so the connection is still made in real time.
        clock.install();
    }
    void TearDown() override
    {
        // The fake clock goes first, so ending the runs does not wait on a time that stands still.
        clock.release();
        ui::setMessageBoxSink(m_boxes);
        endMeterRuns();
        DocumentsTest::TearDown();
    }

    // The new PIN state in the tree, marked for field parametrisation.
    void setTreeState(std::int64_t state)
    {
        // This is the same member that PinRun::findPinState looks up, so the state written here is
        // the one the run follows.
        auto* part = dynamic_cast<MorivaNumValue*>(application.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
        ASSERT_NE(part, nullptr);
        part->setValue64(state);
        part->setFlagsDeep(0x10000, false);
    }
    // From the release on, the meter's state turns to the given one after
    // that many reads of it.
    void meterStateAfterRelease(int reads, std::int64_t state)
    {
        // The counters are reset before the new handler is set, so releases and reads of an
        // earlier case do not count.
        released = false;
        m_readsSinceRelease = 0;
        meter.onRequest = [this, reads, state](const ByteArray& apdu) {
            // 0x62 opens a DLMS release request and 0x05 a read request by short name. With reads
            // = 3 and state = 2, the third read request after the release turns the meter's state
            // to 2. The increment stands last in its condition, so reads before the release are
            // not counted, and the equality lets the change happen once.
            if (!apdu.empty() && apdu[0] == 0x62)
                released = true;
            if (released && !apdu.empty() && apdu[0] == 0x05 && ++m_readsSinceRelease == reads)
                setMeterState(state);
        };
    }
    void setMeterState(std::int64_t state) { setMeterVoltage(static_cast<std::uint32_t>(state)); }
    // Without polling the fake time stands still: running it fast would
    // let a busy machine's real exchanges time out.
    int run(PinRun& visitor, bool polling = true)
    {
        // The visitors are constructed with a null first argument, so this call must come before
        // visit to give them the session's interface.
        visitor.useSessionInterface();
        // Fake time runs while the run waits: 100 ms a real millisecond.
        if (polling)
            clock.startTicking(100);
        // Fake time moves just during the visit, and the clock is stopped before the result is
        // looked at.
        const int result = visitor.visit(&application, nullptr);
        if (polling)
            clock.stopTicking();
        return result;
    }
    // Returns a copy made under the lock, so the caller can compare it without holding the mutex.
    std::vector<std::string> boxes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return boxTexts;
    }

    ApplicationObject application;
    FakeClock clock;
    std::atomic<bool> released{false};
    std::vector<std::string> boxTexts;

    // Guards boxTexts, which the sink fills during a run and the tests read and clear.
    std::mutex m_mutex;

private:
    ui::MessageBoxSink m_boxes;
    std::atomic<int> m_readsSinceRelease{0};
};

// The texts are compared whole, line breaks included, so a change of wording in the run must be
// made here too.
const char* const kWrongPin = "The new PIN is wrong!\nBe aware of the limited count of tries to enter the right PIN.";
const char* const kSimLocked = "If a SIM card is installed in your Communication Unit (CU), the SIM is locked now.\n"
                               "You have to remove the SIM and unlock it with the PIK in an external device.";
const char* const kPowerCycle = "If a SIM card with active PIN validation is installed in your Communication Unit "
                                "(CU)\n you have to disconnect and reconnect the power (left, green plug) of the CU now.";

// In the first case the tree and the meter both start at 0, which is pending. The run writes it,
// releases and polls; the third read turns the state to 2, and the box with kWrongPin ends the
// run.
TEST_F(GsmPinRunTest, TheUnitsPinStateIsFollowedAfterTheWriteUntilItIsKnown)
{
    struct Case {
        const char* name;
        std::int64_t written;
        std::int64_t reported;
        std::vector<std::string> texts;
        bool pendingFirst;
    };
    const Case cases[] = {
        {"wrong PIN", 0, 2, {kWrongPin}, true},
        {"SIM locked", 0, 1, {kSimLocked}, true},
        // A state that is not pending ends the polling at once.
        {"validation on", 3, 3, {kPowerCycle}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The lock ends with this inner block. The sink takes the same mutex when a box comes
            // up, so holding it during the run would block the run.
            std::lock_guard<std::mutex> lock(m_mutex);
            boxTexts.clear();
        }
        setTreeState(c.written);
        setMeterState(c.written);
        meterStateAfterRelease(3, c.reported);
        PinRun visitor(nullptr, false, "B13");
        // The counter runs on over the three cases, so the check needs the value from before this
        // run.
        const int releasesBefore = meter.releases();

        EXPECT_EQ(run(visitor), 0) << visitor.getAllErrorTexts().GetString();
        EXPECT_EQ(boxes(), c.texts);
        EXPECT_GT(meter.releases(), releasesBefore);
        // A pending first state needs at least a second round. With state 3 this check and the
        // next together allow exactly one.
        EXPECT_GE(visitor.getPollRounds(), c.pendingFirst ? 2 : 1);
        if (!c.pendingFirst)
            EXPECT_EQ(visitor.getPollRounds(), 1);
        // Staying below the limit shows that the known state ended the polling and not the end of
        // the rounds.
        EXPECT_LT(visitor.getPollRounds(), GSMInstalationPINParamVisitor::kPollRounds);
        // The written state reached the meter before the unit was followed.
        EXPECT_GE(meter.writes(), 1);
    }
}

// No handler changes the state here, so the meter keeps the pending 0 that the run writes, and
// each poll finds it again.
TEST_F(GsmPinRunTest, PollingStopsAfterItsRoundsWhenTheStateStaysPending)
{
    setTreeState(0);
    PinRun visitor(nullptr, false, "B13");
    const std::uint64_t start = clock.nowMs();
    EXPECT_EQ(run(visitor), 0) << visitor.getAllErrorTexts().GetString();
    EXPECT_EQ(visitor.getPollRounds(), GSMInstalationPINParamVisitor::kPollRounds);
    // Each round takes at least 1000 ms of fake time, which at 100 ms a real millisecond is about
    // 10 ms of real waiting.
    EXPECT_GE(clock.nowMs() - start, std::uint64_t(GSMInstalationPINParamVisitor::kPollRounds) * 1000);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GsmPinRunTest, AnotherSoftwareOrNoPinStateMeansNoPolling)
{
    setTreeState(0);
    {
        PinRun other(nullptr, false, "B21");
        // The reads are counted from here, so what the connection already read is left out. At
        // most three more are allowed before the run gives up.
        const int reads = meter.reads();
        EXPECT_NE(run(other, false), 0);
        EXPECT_NE(other.getAllErrorTexts().Find("Software version does not match with meter"), -1);
        // The mismatch is found before anything is written, so the meter's settings stay as they
        // were.
        EXPECT_EQ(meter.writes(), 0);
        EXPECT_LE(meter.reads() - reads, 3);
    }
    PinRun noState(nullptr, false, "B13");
    // With no PIN state to follow, the run still writes the marked value and succeeds, but makes
    // no poll round and shows no box.
    noState.withPinState = false;
    EXPECT_EQ(run(noState, false), 0) << noState.getAllErrorTexts().GetString();
    EXPECT_EQ(noState.getPollRounds(), 0);
    EXPECT_GE(meter.writes(), 1);
    EXPECT_TRUE(boxes().empty());
}

} // namespace
} // namespace documentsTest
