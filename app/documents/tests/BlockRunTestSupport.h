#pragma once
// The block runs' meter and document: our simulated meter holding the
// values of its physical model, below a DLMS layer; a service document whose
// session connector and step dialogs are scripted, and the document's loop
// that drives a block run.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/BlockParaDocument.h"
#include "app/documents/BlockParaTreeVisitor.h"
#include "app/documents/ControlBlockParam.h"
#include "app/sessions/ParamSession.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "ui/GuiThread.h"

namespace blockRunTest {

// The identification of the meter: software id, logical device name and
// configuration id at their short names.
struct MeterIdentity {
    CString softwareId = "G13";
    CString deviceId = "NVR0000001";
    CString configurationId = "CONF-7";
};

// Our simulated meter straight below a DLMS layer (no line): it holds the
// values of its physical model. Writes come from client port 16, or from
// writePort until the meter has refused one.
class MeterBelowLayer : public testing_support::FakeLinkStack {
public:
    static constexpr int kClientPort = 16;

    MeterBelowLayer(DLMS_Interface* layer, const CString& physicalModel, const MeterIdentity& identity)
        : FakeLinkStack(layer), m_identity(identity)
    {
        DeviceDescription physical;
        physical.createFromPhysicalModel(physicalModel);
        meter.takeValuesOf(physical);
        meter.setIdentity(identity.softwareId.str(), identity.deviceId.str(), identity.configurationId.str());
    }

    void sendReceive(const ByteArray& request, ByteArray& response) override
    {
        ByteArray apdu = request;
        if (apdu.size() >= 3 && apdu[0] == 0xE6 && apdu[1] == 0xE6)
            apdu.erase(apdu.begin(), apdu.begin() + 3);
        const bool write = !apdu.empty() && apdu[0] == kWriteRequestTag;
        const int port = write ? writePort.load() : kClientPort;
        const ByteArray answer = meter.answer(apdu, port);
        // A refusal is the meter's once: the next writes come from the
        // client port again.
        if (write && meter.refusedWrites() > 0)
            writePort = kClientPort;
        if (!answer.empty())
            response = testing_support::withAnswerHeader(answer);
    }

    const MeterIdentity& identity() const { return m_identity; }
    documentsTest::SimulatedMeter meter;
    std::atomic<int> writePort{kClientPort};

private:
    static constexpr BYTE kWriteRequestTag = 0x06;
    MeterIdentity m_identity;
};

// A DLMS layer, associated, with the meter below it.
struct MeterLayer {
    MeterLayer(const CString& physicalModel, const MeterIdentity& identity = MeterIdentity())
        : layer(false, false, nullptr), meter(new MeterBelowLayer(&layer, physicalModel, identity))
    {
        layer.getDLMSMgmt().setShortNameAddressing(true);
        layer.adoptComInterfaceHandler(meter);
        layer.setProtocolState(DLMS_Interface::STATE_INITIATED);
        layer.setNegotiatedPduSize(0xFFFF);
        layer.initCommandHandler();
        layer.getDLMSMgmt().setConfIgnore(true);
    }
    DLMS_Interface layer;
    MeterBelowLayer* meter;
};

// The engine over a meter whose write rights are the test's: the catalogue
// meter has no access lists, so the rights of the marked objects are given
// here and checked against the session's level as the description would.
class ScriptedRightsEngine : public BlockParaTreeVisitor {
public:
    using BlockParaTreeVisitor::BlockParaTreeVisitor;
    WORD writeRights = 0xFFFF;
    int accessChecks = 0;

protected:
    bool checkWriteAccess(WORD& neededLevels) override
    {
        ++accessChecks;
        neededLevels = writeRights;
        return (getAccessLevelMask() & writeRights) != 0;
    }
};

// A step dialog that runs its script.
class ScriptedStepDialog : public BlockParaStepDialog {
public:
    explicit ScriptedStepDialog(std::function<void()> script) : m_script(std::move(script)) {}
    int doModal() override
    {
        m_script();
        return 1;
    }

private:
    std::function<void()> m_script;
};

// The service document of a block run with scripted dialogs.
class BlockDocument : public BlockParaDocument, public BlockParaStepDialogs {
public:
    explicit BlockDocument(ApplicationObject& application) : m_application(application) {}

    CString getPathName() const override { return CString(); }
    void setPathName(const CString&, bool) override {}
    CString getTitle() const override { return "Block"; }
    int applyVisitor(AppVisitor* visitor) override { return m_application.runVisitor(visitor); }
    ControlBlockParam& getControlBlockParam() override { return run; }
    ParamSession* getSession() override { return session; }
    int runSessionConnector(int level, bool /*reconnect*/) override
    {
        reconnectLevels.push_back(level);
        offGuiCalls += ui::GuiThread::isGuiThread() ? 0 : 1;
        return reconnect && reconnect(level) ? 1 : 2;
    }

    std::unique_ptr<BlockParaStepDialog> createStepDialog(ControlBlockParam& state, DeviceDescription*,
                                                           DeviceDescription*, WORD, BlockParaDocument&) override
    {
        const auto found = dialogs.find(state.getStep());
        if (found == dialogs.end())
            return nullptr;
        dialogsShown.push_back(state.getStep());
        ControlBlockParam* target = &state;
        std::function<void(ControlBlockParam&)> script = found->second;
        return std::make_unique<ScriptedStepDialog>([target, script] { script(*target); });
    }

    // The document's loop of a block run; the engine's steps in order. The
    // result is the code of the first failed engine run, else 0.
    int runBlockParametrisation(BlockParaTreeVisitor& engine)
    {
        if (m_application.makeWorkingCopy() == nullptr)
            return -1;
        run.setStep(1);
        run.setConfirmed(true);
        run.setDisconnectRequested(false);
        int result = runEngine(engine);
        while (result == 0 && run.getStep() != 0) {
            if (std::unique_ptr<BlockParaStepDialog> dialog =
                    createStepDialog(run, m_application.getDeviceDescription(), m_application.getWorkingCopy(), 0,
                                     *this))
                dialog->doModal();
            if (run.isConfirmed()) {
                result = runEngine(engine);
                if (result != 0) {
                    run.setStep(0);
                    run.setDisconnectRequested(true);
                }
            }
            if (run.isDisconnectRequested()) {
                ++disconnects;
                if (session != nullptr)
                    session->disconnectMeter();
                run.setDisconnectRequested(false);
            }
        }
        run.resetSelections();
        return result;
    }

    ControlBlockParam run;
    // The document's session, where the run has one (it reaches the meter
    // through it): the document's loop lets the meter go when a step asks.
    ParamSession* session = nullptr;
    // The scripts of the step dialogs, by step.
    std::map<int, std::function<void(ControlBlockParam&)>> dialogs;
    std::function<bool(int)> reconnect;
    std::vector<int> engineSteps;
    std::vector<int> dialogsShown;
    std::vector<int> reconnectLevels;
    int offGuiCalls = 0;
    int disconnects = 0;

private:
    int runEngine(BlockParaTreeVisitor& engine)
    {
        engineSteps.push_back(run.getStep());
        return engine.visit(&m_application, nullptr);
    }

    ApplicationObject& m_application;
};

} // namespace blockRunTest
