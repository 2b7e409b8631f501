#pragma once
// The block runs' meter and document: a meter that answers short-name reads
// and writes from a description of its own physical model (and the three
// identification texts), below a DLMS layer; a service document whose
// session connector and step dialogs are scripted, and the document's loop
// that drives a block run.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/BlockParaDocument.h"
#include "app/documents/BlockParaTreeVisitor.h"
#include "app/documents/ControlBlockParam.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_Null.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "dlms/types/DLMS_ResultCodes.h"
#include "dlms/types/DLMS_SequenceOf.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "dlms/types/DLMS_WriteResponse.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "ui/GuiThread.h"

namespace blockRunTest {

// The identification of the meter: software id, logical device name and
// configuration id at their short names.
struct MeterIdentity {
    CString softwareId = "G13";
    CString deviceId = "NVR0000001";
    CString configurationId = "CONF-7";
};

class DescriptionMeter : public testing_support::FakeLinkStack {
public:
    DescriptionMeter(DLMS_Interface* layer, const CString& physicalModel, const MeterIdentity& identity)
        : FakeLinkStack(layer), m_identity(identity)
    {
        m_meter.createFromPhysicalModel(physicalModel);
        for (int i = 0; i < m_meter.getObjectCount(); ++i) {
            MorivaObject* object = m_meter.getObject(i);
            for (int m = 0; m < object->getMemberCount(); ++m)
                if (MorivaMember* member = object->getMember(m))
                    m_members[member->getShortName()] = member;
        }
    }

    void sendReceive(const ByteArray& request, ByteArray& response) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ByteArray apdu = request;
        if (apdu.size() >= 3 && apdu[0] == 0xE6 && apdu[1] == 0xE6)
            apdu.erase(apdu.begin(), apdu.begin() + 3);
        AXDR_Message message(apdu);
        AXDR_MessageReader reader(message);
        DLMS_PDU pdu(reader);
        if (DLMS_ReadRequest* read = pdu.asReadRequest())
            response = answerRead(*read);
        else if (DLMS_WriteRequest* write = pdu.asWriteRequest())
            response = answerWrite(*write);
        else
            ++unknownRequests;
    }

    MeterIdentity identity() const { return m_identity; }
    // Short names whose next write the meter refuses (read-write-denied).
    std::set<WORD> refuseNextWrite;
    std::vector<WORD> written;
    std::vector<WORD> read;
    int unknownRequests = 0;
    int reads() const { return static_cast<int>(read.size()); }

    std::mutex& lock() { return m_lock; }

private:
    static DLMS_Data* text(const CString& value)
    {
        ByteArray bytes{0x0A, static_cast<BYTE>(value.GetLength())};
        for (int i = 0; i < value.GetLength(); ++i)
            bytes.push_back(static_cast<BYTE>(value[i]));
        AXDR_Message message(bytes);
        AXDR_MessageReader reader(message);
        auto* data = new DLMS_Data();
        data->load(reader);
        return data;
    }
    DLMS_Data* valueAt(WORD address)
    {
        switch (address) {
        case 0xFF08: return text(m_identity.softwareId);
        case 0xFD08: return text(m_identity.deviceId);
        case 0x3848: return text(m_identity.configurationId);
        default: break;
        }
        const auto found = m_members.find(address);
        return found != m_members.end() ? found->second->toDlmsData() : nullptr;
    }
    static DLMS_DataAccessError* accessError(BYTE code)
    {
        auto* error = new DLMS_DataAccessError();
        error->getEnumerated().setValue(code);
        return error;
    }
    static ByteArray encoded(DLMS_Object* answer)
    {
        DLMS_PDU pdu(answer);
        AXDR_Message message;
        pdu.appendAXDRMessage(message);
        return testing_support::withAnswerHeader(message.getBuffer());
    }
    ByteArray answerRead(DLMS_ReadRequest& request)
    {
        auto* answer = new DLMS_ReadResponse();
        for (int i = 0; i < request.getEntryCount(); ++i) {
            const WORD address = static_cast<WORD>(request.getShortName(i));
            read.push_back(address);
            if (DLMS_Data* value = valueAt(address))
                answer->appendData(value);
            else
                answer->appendAccessError(accessError(4));
        }
        return encoded(answer);
    }
    ByteArray answerWrite(DLMS_WriteRequest& request)
    {
        auto* answer = new DLMS_WriteResponse();
        const int count = request.getVariableAccessList() ? request.getVariableAccessList()->getElementCount() : 0;
        for (int i = 0; i < count; ++i) {
            const WORD address = static_cast<WORD>(request.getVariableName(i));
            written.push_back(address);
            const auto found = m_members.find(address);
            if (refuseNextWrite.erase(address) > 0 || found == m_members.end()) {
                answer->appendAccessError(accessError(3));
                continue;
            }
            found->second->setFromDlmsData(request.getData(i));
            answer->appendSuccess(new DLMS_Null());
        }
        return encoded(answer);
    }

    MeterIdentity m_identity;
    DeviceDescription m_meter;
    std::map<WORD, MorivaMember*> m_members;
    std::mutex m_lock;
};

// A DLMS layer, associated, with the meter below it.
struct MeterLayer {
    MeterLayer(const CString& physicalModel, const MeterIdentity& identity = MeterIdentity())
        : layer(false, false, nullptr), meter(new DescriptionMeter(&layer, physicalModel, identity))
    {
        layer.getDLMSMgmt().setShortNameAddressing(true);
        layer.adoptComInterfaceHandler(meter);
        layer.setProtocolState(DLMS_Interface::STATE_INITIATED);
        layer.setNegotiatedPduSize(0xFFFF);
        layer.initCommandHandler();
        layer.getDLMSMgmt().setConfIgnore(true);
    }
    DLMS_Interface layer;
    DescriptionMeter* meter;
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
    int getSessionId() const override { return -1; }
    ParamSession* getSession() override { return nullptr; }
    bool reconnectSession(int level) override
    {
        reconnectLevels.push_back(level);
        offGuiCalls += ui::GuiThread::isGuiThread() ? 0 : 1;
        return reconnect ? reconnect(level) : false;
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
                run.setDisconnectRequested(false);
            }
        }
        run.resetSelections();
        return result;
    }

    ControlBlockParam run;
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
