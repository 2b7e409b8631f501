#pragma once
// The fixture of the step tests: a run whose steps are the test's, over a
// session to our simulated meter of type B13 on loopback (over the link the
// test is given), with the physical description of its converter; the
// user's answers to the boxes and to the session connector are scripted.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/documents/ApplicationObject.h"
#include "app/documents/MeterFieldParamVisitor.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "dlms/client/DLMSMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace documentsTest {

class StepRun : public MeterFieldParamVisitor {
public:
    using MeterFieldParamVisitor::MeterFieldParamVisitor;
    std::function<void(StepRun&)> steps;
    void runSteps() override
    {
        if (steps)
            steps(*this);
    }
};

class MeterStepsTest : public DocumentsTest, public ::testing::WithParamInterface<MeterLink>, public LoopbackMeter {
protected:
    // Client addresses of level 0 and of level 10.
    static constexpr int kLevel0Port = kClientPort;
    static constexpr int kLevel10Port = 22;

    MeterStepsTest() : LoopbackMeter(GetParam()) {}

    void SetUp() override
    {
        DocumentsTest::SetUp();
        installSimulatedMeterType(data);
        ASSERT_NO_FATAL_FAILURE(giveCatalogueTree(application));
        DDConverter* converter = application.getConverter("B13", "");
        ASSERT_NE(converter, nullptr);
        physical = converter->getPhysicalDescription();
        ASSERT_NE(physical, nullptr);
        meter.takeValuesOf(*physical);

        m_boxes = ui::setMessageBoxSink([this](const ui::MessageBoxRequest& request) {
            std::lock_guard<std::mutex> lock(m_mutex);
            boxTexts.push_back(request.text);
            return boxAnswer;
        });
        connect(kLevel0Port);
    }
    void TearDown() override
    {
        ui::setMessageBoxSink(m_boxes);
        endMeterRuns();
        DocumentsTest::TearDown();
    }

    void connect(int clientPort)
    {
        session = connectMeter(kMeterHangMs, false, clientPort);
        ASSERT_NE(session, nullptr);
    }

    // The user's answer to the session connector: the level asked for, at
    // which the run then associates anew.
    bool reconnectAt(int clientPort)
    {
        ParamSessionSettings* settings = ParamSessionHandler::getInstance()->getSessionSettings();
        DLMS_Interface* layer = session->getDLMSInterface();
        if (GetParam() == MeterLink::Hdlc) {
            settings->getHDLCMgmt()->setSrcUpperMACAddress(static_cast<WORD>(clientPort));
            HDLC_Interface* hdlc = session->getHDLCInterface();
            if (hdlc == nullptr)
                return false;
            hdlc->getHDLCMgmt().setSrcUpperMACAddress(static_cast<WORD>(clientPort));
            // A new link from the new address on the call that stands.
            layer->getDLMSMgmt().setChangeVAAAllowed(true);
        } else {
            // As the connector's Connect does: the session takes the
            // settings, and its line goes from the new port.
            settings->getWrapperMgmt()->setSrcPort(static_cast<std::uint16_t>(clientPort));
            if (session->getWrapperInterface() == nullptr)
                return false;
            ParamSessionHandler::getInstance()->applySessionSettings(session->getSessionName());
        }
        // The run's worker then associates anew at that level.
        return layer->isInitiated();
    }

    // The nominal voltage, changed in the tree, writable at level 10 only
    // (by the description's rights and by the meter).
    void changeNominalVoltage(std::int64_t volts, WORD writeLevels)
    {
        auto* part = dynamic_cast<MorivaNumValue*>(application.getDeviceDescription()->findPart("CFG01.NominalVoltage.0"));
        ASSERT_NE(part, nullptr);
        part->setValue64(volts);
        part->setFlagsDeep(0x100004, false);
        MorivaAttribute* attribute = physical->findAttribute("CFG01", "NominalVoltage");
        ASSERT_NE(attribute, nullptr);
        attribute->setAccessListNumber(1);
        attribute->setAccessRights(0xFFFF, writeLevels);
        voltageKey = attribute->getShortName();
        meter.restrictWrite(voltageKey, {kLevel10Port});
    }

    int run(const std::function<void(StepRun&)>& steps)
    {
        StepRun visitor(nullptr);
        visitor.useSessionInterface();
        visitor.setSoftwareId("B13");
        visitor.setReconnector([this](int level) {
            askedLevels.push_back(level);
            return userReconnects && reconnectAt(kLevel10Port);
        });
        visitor.steps = steps;
        const int result = visitor.visit(&application, nullptr);
        refused = visitor.isAccessLevelRefused();
        return result;
    }

    ApplicationObject application;
    DeviceDescription* physical = nullptr;
    ParamSession* session = nullptr;
    std::vector<std::string> boxTexts;
    std::vector<int> askedLevels;
    bool userReconnects = true;
    int boxAnswer = int(ui::IDOK);
    bool refused = false;

private:
    std::mutex m_mutex;
    ui::MessageBoxSink m_boxes;
};

} // namespace documentsTest
