// The program driven as a user would through its windows, with our
// simulated meter on loopback TCP behind the communication centre.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/devicedocs/DeviceDocsProgram.h"
#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/SessionComProfileHandler.h"
#include "app/sessions/dialogs/SessionConnectorDlg.h"
#include "app/sessions/dialogs/SessionDocument.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "comm/link/WrapperMgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/Network_Adapter.h"
#include "dlms/client/DLMSMgmt.h"
#include "ui/testing/UiTest.h"
#include "views/StatusDialog.h"

namespace devicedocsTest {
namespace {

using documentsTest::SimulatedMeter;
using C = CSessionConnectorDlg;

constexpr DWORD kHangMs = 10000;
constexpr WORD kObjectList = 0xFA08;

// The machine as the communication centre lists it: one serial port and
// one network adapter on loopback.
class LoopbackAdapter : public Network_Adapter {
protected:
    bool readAdapters(std::vector<platform::NetworkAdapter>& adapters) override
    {
        platform::NetworkAdapter a;
        a.name = "lo";
        a.description = "Loopback";
        a.type = 6;
        a.index = 1;
        a.hardwareAddress = {0, 0, 0, 0, 0, 1};
        a.addresses.push_back({"127.0.0.2", "255.0.0.0"});
        adapters = {a};
        return true;
    }
};

class LoopbackMachine : public ConnectorInterfaces {
public:
    CStringArray serialPorts() override
    {
        CStringArray ports;
        ports.Add("COM1");
        return ports;
    }
    CStringArray modemLines() override { return {}; }
    Network_Adapter& adapters() override { return m_adapters; }

private:
    LoopbackAdapter m_adapters;
};

// The shut-down of a program inside a test process: the process-wide
// objects stay for the tests that follow.
class KeepingSteps : public ShutdownSteps {
public:
    void logShutdown(const CString&) override {}
    void releaseButtonImages() override {}
    void deleteGenericViewStream() override {}
    void stopNotificationCarrier() override {}
    void destroySingletons() override {}
};

class ProgramRoadTest : public DeviceDocsTest {
protected:
    void SetUp() override
    {
        DeviceDocsTest::SetUp();
        // The program's own environment, not the fixture's.
        m_previousEnvironment = ServiceDocEnvironment::install(nullptr);
        ConnectorInterfaces::set(&m_machine);
        ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "SessionDlgAtStartUp", 0));
        documentsTest::installSimulatedMeterType(data);
        // Two data objects: a logical name and a value each.
        meter.setValue(kObjectList, {0x01, 0x02,                                                 //
                                     0x02, 0x04, 0x10, 0x40, 0x00, 0x12, 0x00, 0x01, 0x11, 0x00, //
                                     0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x00, 0xFF,             //
                                     0x02, 0x04, 0x10, 0x41, 0x00, 0x12, 0x00, 0x01, 0x11, 0x00, //
                                     0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x01, 0xFF});
        meter.setValue(0x4000, {0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x00, 0xFF});
        meter.setValue(0x4100, {0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x01, 0xFF});
        meter.setValue(0x4008, SimulatedMeter::visibleString("Meter_7"));
        meter.setValue(0x4108, SimulatedMeter::visibleString("Site 4"));
        writeServiceDocument(data + "ServiceTreeB.ddx");
        copyGolden("ServiceViewMask.ttm", masks);
        copyGolden("Param21.tvm", data);
        DeviceDescription physical;
        ASSERT_TRUE(physical.createFromPhysicalModel("B13"));
        meter.takeValuesOf(physical);
        meter.setIdentity("B13", "Meter_7", "CFG7");
        meter.serve(peer, kHangMs, true);
        writeMeterProfile();
    }
    void TearDown() override
    {
        if (m_app) {
            m_app->closeAllSessions();
            m_app->closeAllDocuments();
            m_app.reset();
        }
        if (StatusDialog* dialog = StatusDialog::getInstance(false))
            dialog->deleteInstance();
        ConnectorInterfaces::set(nullptr);
        ServiceDocEnvironment::install(m_previousEnvironment);
        DeviceDocsTest::TearDown();
    }

    // The profile the user keeps for the meter: the protocol settings it
    // speaks (short names, no authentication, the wrapper without HDLC).
    static void writeMeterProfile()
    {
        ConnectionSettings profile(false);
        documentsTest::useShortNames(*profile.getDLMSMgmt());
        profile.getDLMSMgmt()->setWithHDLC(false);
        profile.getDLMSMgmt()->setLLC(false);
        profile.getWrapperMgmt()->setIPComm(true);
        profile.getWrapperMgmt()->setNetworkResponseTimeout(static_cast<int>(kHangMs));
        profile.getNetworkMgmt()->setGSMResponseTimeout(0);
        SessionComProfileHandler handler;
        handler.reload();
        const CString path = handler.findProfilePath("Meter", false);
        std::filesystem::create_directories(std::filesystem::path(path.GetString()).parent_path());
        ASSERT_TRUE(writeProfileFile(path, profile.toRegistryText(false)));
    }

    Quorla& start()
    {
        m_app = std::make_unique<Quorla>();
        installDeviceDocuments(*m_app);
        m_app->setEndLoopOnClose(false);
        m_app->setShutdownSteps(std::make_unique<KeepingSteps>());
        EXPECT_TRUE(m_app->initInstance({}));
        ui::test::pump();
        return *m_app;
    }
    CMainFrame& frame() { return *m_app->getBaseMainFrame(); }

    static ui::ComboBox& combo(ui::Dialog& d, int id) { return *d.getItemAs<ui::ComboBox>(id); }
    static std::vector<std::string> entries(ui::Dialog& d, int id)
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo(d, id).getCount(); ++i)
            out.push_back(combo(d, id).getLBText(i));
        return out;
    }
    static int indexOf(ui::Dialog& d, int id, const std::string& text)
    {
        const std::vector<std::string> all = entries(d, id);
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    // Opens the list and picks the entry with the keyboard.
    static void pick(ui::Dialog& d, int id, int index)
    {
        ui::ComboBox& box = combo(d, id);
        box.setFocus();
        for (int i = 0; i < box.getCount(); ++i)
            ui::test::key(box, ui::VK_UP);
        for (int i = 0; i <= box.getCount() && box.getCurSel() < index; ++i)
            ui::test::key(box, ui::VK_DOWN);
        ui::test::pump();
        ASSERT_EQ(box.getCurSel(), index);
    }

    SimulatedMeter meter;
    tcptest::TcpPeer peer;
    std::unique_ptr<Quorla> m_app;

private:
    LoopbackMachine m_machine;
    ServiceDocEnvironment* m_previousEnvironment = nullptr;
};

// File → New as far as the program goes with a meter today: the user
// fills in the communication centre, the session reaches the meter over
// the wrapper and asks for its identity; the service tree cannot be built
// from it yet, so the user is told, the new document closes and the
// session is released.
TEST_F(ProgramRoadTest, NewDocumentConnectsThroughTheCommunicationCentreToTheMeter)
{
    start();
    const std::string address = "127.0.0.1:" + std::to_string(peer.port());
    {
        ui::test::ModalScript centre([&](ui::Dialog& d) {
            // The association view is not among the kinds offered here.
            EXPECT_EQ(indexOf(d, C::ID_DOCUMENT_TYPE, "Association View"), -1);
            pick(d, C::ID_DOCUMENT_TYPE, indexOf(d, C::ID_DOCUMENT_TYPE, "Service Tree (Base Meter)"));
            pick(d, C::ID_INTERFACE, indexOf(d, C::ID_INTERFACE, "IP: 127.0.0.2"));
            ui::ComboBox& box = combo(d, C::ID_IP_ADDRESS);
            ASSERT_TRUE(box.isVisible());
            ui::test::click(box);
            ui::test::key(box, 'A', ui::MOD_CONTROL);
            ui::test::type(box, address);
            ui::test::click(*d.getItem(C::ID_NETWORK_DELAYS), {5, 5});
            ui::test::click(*d.getItem(C::ID_NETWORK_DELAYS), {5, 5});
            pick(d, C::ID_START_PROTOCOL, indexOf(d, C::ID_START_PROTOCOL, "COSEM Wrapper"));
            ASSERT_TRUE(d.getItem(C::ID_CONNECT)->isEnabled());
            buttons.push_back(ui::IDYES); // keep what was typed in the profile
            ui::test::click(*d.getItem(C::ID_CONNECT));
        });
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), 57600));
        EXPECT_EQ(centre.runs(), 1);
    }
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().empty(); }));
    EXPECT_GT(meter.reads(), 0);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Would you like to save the current profile settings?");
    EXPECT_EQ(boxes[1], "Loading of device model failed or feature not supported by this device.");
    EXPECT_EQ(ParamSessionHandler::getInstance()->getSessionCount(), 0);
    EXPECT_EQ(meter.releases(), 1);
    SessionComProfileHandler profiles;
    profiles.reload();
    EXPECT_NE(documentsTest::readFile(profiles.findProfilePath("Meter", true).GetString()).find(address),
              std::string::npos);
}

} // namespace
} // namespace devicedocsTest
