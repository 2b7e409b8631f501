// The service document with the program's own meter runs against our
// simulated meter over the wrapper on loopback: the tree built from the
// meter, reading, writing and reading back a changed value, the file
// saved and opened again, and the association view read into a tree.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/tests/DeviceDocsTestSupport.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "dlms/client/tests/RecordedMeters.h"
#include "base/Tracer.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "base/CAppRegistry.h"
#include "base/tests/TraceRecorder.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/ComSpec.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "views/dialogs/StatusDialog.h"

namespace devicedocsTest {
namespace {

using documentsTest::SimulatedMeter;

constexpr DWORD kHangMs = 10000;

// The program's environment except for the communication centre, which
// hands out the session to the simulated meter.
class MeterEnvironment : public ServiceDocEnvironment {
public:
    bool runCommunicationCentre(ServiceDeviceDoc&, bool, int& treeKind) override
    {
        treeKind = kind;
        return session != nullptr;
    }
    ParamSession* getSession(int) override { return givesSession ? session : nullptr; }
    int disconnect(ParamSession* s, ServiceDeviceDoc& document, bool, int silentResult) override
    {
        ++disconnects;
        CSessionDisConnectorDlg::carryOut(silentResult, s, &document);
        return silentResult;
    }
    ServiceDeviceDoc* newDocument() override { return nullptr; }
    void setStatusPane(int, const CString&) override {}

    ParamSession* session = nullptr;
    int kind = serviceTreeMode::ServiceTree;
    int disconnects = 0;
    // The handler hands out the session (as it does unless another line
    // holds the only one).
    bool givesSession = true;
};

class ServiceRunsTest : public DeviceDocsTest, public documentsTest::LoopbackMeter {
protected:
    void SetUp() override
    {
        DeviceDocsTest::SetUp();
        m_previous = ServiceDocEnvironment::install(&meterEnvironment);
        m_boxes = ui::setMessageBoxSink([](const ui::MessageBoxRequest&) { return int(ui::IDOK); });
        documentsTest::installSimulatedMeterType(data);
        writeServiceDocument(data + "ServiceTreeB.ddx");
        copyGolden("ServiceViewMask.ttm", masks);
        // The masks of the tree and of its software.
        for (const char* name : {"Param21.ttm", "Param21_B13.ttm"})
            std::filesystem::copy_file(documentsTest::golden("ServiceViewMask.ttm"), masks + name);
        copyGolden("Param21.tvm", data);
        ASSERT_NO_FATAL_FAILURE(fillMeter());
        setMeterVoltage(415);
        meterEnvironment.session = connectMeter(kHangMs, meterTakesNewCalls);
        ASSERT_NE(meterEnvironment.session, nullptr);
    }
    void TearDown() override
    {
        ui::setMessageBoxSink(m_boxes);
        if (StatusDialog* dialog = StatusDialog::getInstance(false))
            dialog->deleteInstance();
        ServiceDocEnvironment::install(m_previous);
        DeviceDocsTest::TearDown();
    }

    static MorivaNumValue* treeVoltage(ServiceDeviceDoc& doc)
    {
        DeviceDescription* tree = doc.getDeviceDescription();
        return tree ? dynamic_cast<MorivaNumValue*>(tree->findPart("CFG01.NominalVoltage.0")) : nullptr;
    }
    static std::int64_t volts(ServiceDeviceDoc& doc)
    {
        MorivaNumValue* part = treeVoltage(doc);
        return part ? part->getValue64() : -1;
    }
    // Every item marked for the transfer; a service tree's marks are
    // field-parametrisation marks.
    static void markAll(ServiceDeviceDoc& doc) { doc.getDeviceDescription()->setFlagsOnAllObjects(0x10000); }

    MeterEnvironment meterEnvironment;
    // A test of several documents: each new association dials again.
    bool meterTakesNewCalls = false;

private:
    ServiceDocEnvironment* m_previous = nullptr;
    ui::MessageBoxSink m_boxes;
};

TEST_F(ServiceRunsTest, AServiceTreeIsBuiltReadWrittenReadAgainAndKeptInItsFile)
{
    ServiceDeviceDoc doc;
    ASSERT_TRUE(doc.connectAndLoadDocument());
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(doc.getTreeMode(), serviceTreeMode::ServiceTree);
    EXPECT_EQ(doc.getSoftwareId(), "B13");
    EXPECT_TRUE(doc.isModified());
    ASSERT_NE(doc.getRootViewModel(), nullptr);
    EXPECT_EQ(doc.getRootViewModel()->title(), "Meter_7 [B13]");
    EXPECT_EQ(volts(doc), 415);

    // The meter changed meanwhile: a read of every item brings it.
    setMeterVoltage(400);
    markAll(doc);
    EXPECT_EQ(doc.sendToDevice(1, true, nullptr), 0);
    EXPECT_EQ(volts(doc), 400);

    // The user changes the value and sends the marked items.
    MorivaNumValue* part = treeVoltage(doc);
    ASSERT_NE(part, nullptr);
    part->setValue64(230);
    part->setFlagsDeep(MorivaPartFlags::L_MODIFIED, false);
    part->setFieldParam(true);
    const int writesBefore = meter.writes();
    EXPECT_EQ(doc.sendToDevice(2, false, nullptr), 0);
    EXPECT_GT(meter.writes(), writesBefore);
    EXPECT_EQ(meterVoltage(), encodedVolts(230));

    // Read back, the tree's value cleared first so that only the meter's
    // can show.
    part = treeVoltage(doc);
    part->setValue64(0);
    markAll(doc);
    EXPECT_EQ(doc.sendToDevice(1, true, nullptr), 0);
    EXPECT_EQ(volts(doc), 230);

    const std::string path = work + "Meter_7.dds";
    answers.push_back(path);
    ASSERT_TRUE(doc.saveByExtension(true));
    EXPECT_FALSE(doc.isModified());

    ServiceDeviceDoc reopened;
    ASSERT_TRUE(reopened.onOpenDocument(path.c_str()));
    // The tree is of the second-generation model: it opens in that form.
    EXPECT_EQ(reopened.getTreeMode(), serviceTreeMode::ServiceTree2);
    EXPECT_EQ(volts(reopened), 230);
}

// A tree of another configuration than the meter's: the run tells the user
// and has the document let the session go.
TEST_F(ServiceRunsTest, ATreeOfAnotherConfigurationThanTheMetersLetsTheSessionGo)
{
    ServiceDeviceDoc doc;
    ASSERT_TRUE(doc.connectAndLoadDocument());
    ASSERT_NE(doc.getDocumentSession(), nullptr);
    // The tree of the meter's communication unit names configuration
    // "D2R1"; the meter is "CFG7".
    doc.setTreeMode(serviceTreeMode::ServiceTree2Cu);
    markAll(doc);
    std::vector<std::string> shown;
    const ui::MessageBoxSink previous = ui::setMessageBoxSink([&shown](const ui::MessageBoxRequest& r) {
        shown.push_back(r.text);
        return int(ui::IDOK);
    });
    const int disconnectsBefore = meterEnvironment.disconnects;
    EXPECT_NE(doc.sendToDevice(2, true, nullptr), 0);
    ui::setMessageBoxSink(previous);
    EXPECT_EQ(doc.getDocumentSession(), nullptr);
    EXPECT_FALSE(doc.hasConnectedSession());
    EXPECT_EQ(meterEnvironment.disconnects, disconnectsBefore + 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].find("The configuration of the tree does not match the configuration of the device."),
              std::string::npos)
        << shown[0];
}

// A form's job, and each round of a continuous one, on a maker's tree: it
// goes on with the tree's own meter, and not with a meter of another
// firmware or configuration, which the run refused.
TEST_F(ServiceRunsTest, AJobGoesNoFurtherWithAMeterOfAnotherFirmwareOrConfiguration)
{
    ServiceDeviceDoc doc;
    ASSERT_TRUE(doc.connectAndLoadDocument());
    const auto job = [&doc] {
        markAll(doc);
        ComSpec plain(1, 0, 0, 1);
        return doc.executeCommunication(plain);
    };
    EXPECT_TRUE(job()) << "the tree's own meter";
    doc.setSoftwareId("B21");
    EXPECT_FALSE(job()) << "another firmware";
    ASSERT_NE(doc.getDocumentSession(), nullptr);
    doc.setSoftwareId("B13");
    // The communication unit's tree names configuration "D2R1"; the meter
    // is "CFG7".
    doc.setTreeMode(serviceTreeMode::ServiceTree2Cu);
    EXPECT_FALSE(job()) << "another configuration";
}

// The association view the meter reports: its object list, and what each
// object holds.
TEST_F(ServiceRunsTest, TheAssociationViewIsReadIntoATreeAndAnEmptyOneClosesTheDocument)
{
    meterEnvironment.kind = serviceTreeMode::DlmsTree;
    {
        SCOPED_TRACE("two data objects");
        documentsTest::holdTwoDataObjects(meter);
        ServiceDeviceDoc doc;
        ASSERT_TRUE(doc.connectAndLoadDocument());
        EXPECT_TRUE(closed.empty());
        EXPECT_EQ(doc.getTreeMode(), serviceTreeMode::DlmsTree);
        ASSERT_NE(doc.getDeviceDescription(), nullptr);
        EXPECT_EQ(doc.getDeviceDescription()->getObjectCount(), 2);
        EXPECT_NE(doc.getRootViewModel(), nullptr);
        EXPECT_TRUE(doc.isModified());
        EXPECT_TRUE(doc.isFreshAssociationView());

        // A read of the whole tree takes what the meter holds now.
        meter.setValue(documentsTest::kSecondDataObject + 8, SimulatedMeter::visibleString("Site 5"));
        EXPECT_EQ(doc.sendToDevice(1, true, nullptr), 0);
        MorivaAttribute* site = doc.getDeviceDescription()->getObject(1)->getAttribute(1);
        ASSERT_NE(site, nullptr);
        std::unique_ptr<DLMS_Data> value(site->toDlmsData());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(SimulatedMeter::encode(*value), SimulatedMeter::visibleString("Site 5"));
    }
    {
        SCOPED_TRACE("no objects");
        meter.setValue(SimulatedMeter::kObjectList, {0x01, 0x00});
        ServiceDeviceDoc doc;
        EXPECT_FALSE(doc.connectAndLoadDocument());
        EXPECT_EQ(closed, std::vector<DeviceDoc*>{&doc});
    }
}

// A Connect that the handler gives no session says why in words: the
// connection of another tree that holds the line, or no tree kind chosen.
TEST_F(ServiceRunsTest, AConnectThatGetsNoSessionSaysWhy)
{
    meterEnvironment.givesSession = false;
    const std::string line = "127.0.0.1:" + std::to_string(meter.port());
    const struct {
        int kind;
        std::string told;
    } cases[] = {
        {serviceTreeMode::DlmsTree,
         "No connection was made: the connection to " + line + " of another tree is still open. Disconnect it first."},
        {serviceTreeMode::Empty, "No connection was made: no document type is chosen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        meterEnvironment.kind = c.kind;
        ui::test::MessageBoxScript told({ui::IDOK});
        ServiceDeviceDoc doc;
        EXPECT_FALSE(doc.connect(false, false));
        ASSERT_EQ(told.requests().size(), 1u);
        EXPECT_EQ(told.requests()[0].text, c.told);
    }
}

// A read of the view that fails leaves the tree that stands, of its kind:
// the document does not become one without a tree.
TEST_F(ServiceRunsTest, AFailedReadOfTheAssociationViewKeepsTheTreeAndItsKind)
{
    meterEnvironment.kind = serviceTreeMode::DlmsTree;
    documentsTest::holdTwoDataObjects(meter);
    ServiceDeviceDoc doc;
    ASSERT_TRUE(doc.connectAndLoadDocument());
    meter.setValue(SimulatedMeter::kObjectList, {0x00});
    doc.loadAssociationView();
    EXPECT_EQ(doc.getTreeMode(), serviceTreeMode::DlmsTree);
    ASSERT_NE(doc.getDeviceDescription(), nullptr);
    EXPECT_EQ(doc.getDeviceDescription()->getObjectCount(), 2);
}

// Association-view trees, several documents to a test.
class AssociationViewTest : public ServiceRunsTest {
protected:
    AssociationViewTest()
    {
        meterTakesNewCalls = true;
        meterEnvironment.kind = serviceTreeMode::DlmsTree;
    }
};

// The logical names of the meter's two data objects.
constexpr const char* kFirstName = "0000600100FF";
constexpr const char* kSecondName = "0000600101FF";

// An objects-filter profile of one filter that keeps the objects whose
// logical name starts with the pattern.
void writeFilterProfile(const std::string& path, const char* pattern)
{
    const std::string body = std::string("DD_ObjectsFilterCount 1\r\n"
                                         "begin class DD_ObjectsFilter\r\nFilterName \"One\"\r\nVostelOnly 0\r\n"
                                         "ElementCount 1\r\n\tbegin class DD_ObjectsFilterElement\r\n"
                                         "\t\tFilterElementName \"e\"\r\n\t\tClassID \"\"\r\n\t\tLogicalName \"") +
                             pattern + "\"\r\n\tend\r\nend\r\n";
    ::writeDataFile(path, DD_ObjectsFilterInfo::kFormatName, "CORVELL", body);
}

std::vector<std::string> logicalNames(DeviceDescription& description)
{
    std::vector<std::string> names;
    for (int i = 0; i < description.getObjectCount(); ++i) {
        MorivaAttribute* name = description.getObject(i)->getAttribute(0);
        auto* octets = name ? dynamic_cast<MorivaOctetString*>(name->getValuePart()) : nullptr;
        names.push_back(octets ? byteArrayToHexString(octets->getValue()).GetString() : std::string("?"));
    }
    return names;
}

// The objects the settings' filter keeps, the standard view holding the
// standard classes only: a third object, of a maker's class, is never
// taken into the standard view.
TEST_F(AssociationViewTest, TheAssociationViewKeepsWhatTheChosenFilterKeeps)
{
    documentsTest::holdTwoDataObjects(meter);
    ByteArray list = meter.value(SimulatedMeter::kObjectList);
    list[1] = 0x03;
    const ByteArray makers{0x02, 0x04, 0x10, 0x42, 0x00, 0x12, 0x00, 0x46, 0x11, 0x00, //
                           0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x02, 0xFF};
    list.insert(list.end(), makers.begin(), makers.end());
    meter.setValue(SimulatedMeter::kObjectList, list);

    // The profile's filter keeps the second object, the billing filter the
    // first.
    writeFilterProfile(data + "DDObjectFilter.ofp", "0000600101");
    writeFilterProfile(data + "DDObjectBillingFilter.ofp", "0000600100");
    const struct {
        const char* name;
        int mode;
        DWORD filterSwitch;
        DWORD makerView;
        const char* selectionSection;
        std::vector<std::string> kept;
    } cases[] = {
        {"no filter chosen", serviceTreeMode::DlmsTree, 0, 0, "Filterdlms", {kFirstName, kSecondName}},
        {"the standard family's selection", serviceTreeMode::DlmsTree, 1, 0, "Filterdlms", {kSecondName}},
        {"the maker's family's selection", serviceTreeMode::DlmsTree, 1, 1, "FilterVostel", {kSecondName}},
        {"the billing filter, switch or not", serviceTreeMode::Billing, 0, 0, "Filterdlms", {kFirstName}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CAppRegistry().writeNumber("Session", "Filter", c.filterSwitch));
        ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "ViewCorvellObj", c.makerView));
        ASSERT_TRUE(CAppRegistry().writeString(c.selectionSection, "Selection", "1"));
        meterEnvironment.kind = c.mode;
        ServiceDeviceDoc doc;
        ASSERT_TRUE(doc.connectAndLoadDocument());
        ASSERT_NE(doc.getDeviceDescription(), nullptr);
        EXPECT_EQ(logicalNames(*doc.getDeviceDescription()), c.kept);
        EXPECT_TRUE(doc.isFreshAssociationView());
        ASSERT_TRUE(CAppRegistry().writeString(c.selectionSection, "Selection", ""));
    }
}

// A meter that does not give the maker's software identification to a
// tree build is read as a standard meter: the association view of the base
// meter or of the communication unit, as the tree asked for, traced once
// and told once, naming the tree that was asked for.
TEST_F(AssociationViewTest, AMeterWithoutTheMakersSoftwareIdIsReadAsItsAssociationView)
{
    using namespace serviceTreeMode;
    documentsTest::holdTwoDataObjects(meter);
    meter.setValue(SimulatedMeter::kSoftwareIdName, ByteArray());
    std::vector<std::string> shown;
    const ui::MessageBoxSink quiet = ui::setMessageBoxSink([&shown](const ui::MessageBoxRequest& r) {
        shown.push_back(r.text);
        return int(ui::IDOK);
    });
    TraceRecorder trace;
    // The DLMS trace as the user turns it on: the octets and above.
    Tracer* tracer = meterEnvironment.session->getDLMSInterface()->getTracer();
    tracer->enable();
    tracer->setLevel(2);
    tracer->attach(&trace, nullptr);
    const struct {
        int asked;
        int read;
        const char* named;
    } cases[] = {{ServiceTree, DlmsTree, "Service Tree"},
                 {ServiceTreeCu, DlmsTreeCu, "Service Tree CU"},
                 {ParamTree, DlmsTree, "Parameterisation Tree"},
                 {GsmInstall, DlmsTreeCu, "GSM Installation Tree"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        meterEnvironment.kind = c.asked;
        ServiceDeviceDoc doc;
        ASSERT_TRUE(doc.connectAndLoadDocument());
        EXPECT_TRUE(closed.empty());
        EXPECT_EQ(doc.getTreeMode(), c.read);
        ASSERT_NE(doc.getDeviceDescription(), nullptr);
        EXPECT_EQ(logicalNames(*doc.getDeviceDescription()), (std::vector<std::string>{kFirstName, kSecondName}));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], std::string("The meter gives no software identification of its maker: it is read as a "
                                        "standard meter, whose ") + c.named
                                + " the program cannot build. The tree shows the meter's association view instead, "
                                  "the objects the meter lists.");
        shown.clear();
    }
    tracer->detach(&trace);
    ui::setMessageBoxSink(quiet);
    int said = 0;
    for (const std::string& line : trace.lines())
        said += line.find("read as a standard meter") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 4) << "one line a tree";
}

// The tree is the meter's: named after its device id, or "Meter" when it
// has none.
TEST_F(AssociationViewTest, TheAssociationViewTreeIsNamedAfterTheMeter)
{
    documentsTest::holdTwoDataObjects(meter);
    const struct {
        const char* deviceId;
        const char* name;
        const char* title;
    } cases[] = {
        {"", "Meter", "(-- Meter --)"},
        {"Meter_7", "Meter_7", "Meter_7 [B13]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        meter.setIdentity("B13", c.deviceId, "CFG7");
        // A new association: the layer asks the meter again.
        meterEnvironment.session->disconnectMeter();
        ServiceDeviceDoc doc;
        ASSERT_TRUE(doc.connectAndLoadDocument());
        ASSERT_NE(doc.getDeviceDescription(), nullptr);
        EXPECT_EQ(doc.getDeviceDescription()->getName(), c.name);
        ASSERT_NE(doc.getRootViewModel(), nullptr);
        EXPECT_EQ(doc.getRootViewModel()->title(), c.title);
    }
}

// A meter's id that cannot be a file name is said so, once: the tree takes
// a name made of it that can be, and the line stays.
TEST_F(AssociationViewTest, AMetersIdThatCannotBeAFileNameGivesTheTreeOneThatCanAndTheLineStays)
{
    documentsTest::holdTwoDataObjects(meter);
    meter.setIdentity("B13", "../M7", "CFG7");
    meterEnvironment.session->disconnectMeter();
    std::vector<std::string> boxes;
    const ui::MessageBoxSink previous = ui::setMessageBoxSink([&boxes](const ui::MessageBoxRequest& request) {
        boxes.push_back(request.text);
        return int(ui::IDOK);
    });
    ServiceDeviceDoc doc;
    const bool stays = doc.connectAndLoadDocument();
    ui::setMessageBoxSink(previous);
    ASSERT_TRUE(stays);
    ASSERT_NE(doc.getDeviceDescription(), nullptr);
    EXPECT_EQ(doc.getDeviceDescription()->getName(), "M7");
    ASSERT_NE(doc.getRootViewModel(), nullptr);
    EXPECT_EQ(doc.getRootViewModel()->title(), "M7 [B13]");
    EXPECT_EQ(boxes, std::vector<std::string>{"The tree takes another name than the meter's.\nThe meter's logical "
                                              "device name can not become a file name (letters, digits, '_', '-' and "
                                              "inner dots, at most 64 characters): the tree is named M7."});
    EXPECT_TRUE(doc.isConnected());
}

// What the user marks in the tree, as the tree view marks it, is what
// "Load Marked Items" reads and "Send Marked Items" writes; the rest stays.
TEST_F(AssociationViewTest, TheMarkedItemsOfAnAssociationViewTreeAreLoadedAndSent)
{
    // The generic tree shows a data object as a folder of its attributes.
    std::istringstream generic("Template 1 0 0 0 0 FolderModel 1 $Object$ \"\" \"\" \"\" \"0\" End_GenericView\r\n");
    GenericViewStreamCreate::getInstance()->readTemplates(generic);
    documentsTest::holdTwoDataObjects(meter);
    ServiceDeviceDoc doc;
    ASSERT_TRUE(doc.connectAndLoadDocument());
    DeviceDescription* tree = doc.getDeviceDescription();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->getObjectCount(), 2);
    MorivaAttribute* first = tree->getObject(0)->getAttribute(1);
    MorivaAttribute* site = tree->getObject(1)->getAttribute(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(site, nullptr);
    // The value of a data object: a choice holding the text.
    auto value = [](MorivaAttribute* attribute) {
        MorivaPart* part = attribute->getValuePart();
        if (auto* any = dynamic_cast<MorivaAny*>(part))
            part = any->getValuePart();
        return dynamic_cast<MorivaVisibleString*>(part);
    };
    auto text = [&value](MorivaAttribute* attribute) {
        MorivaVisibleString* part = value(attribute);
        return part ? std::string(part->getValue().GetString()) : std::string("?");
    };
    // The node of the site's object, marked as the tree view marks it.
    std::function<NodeModel*(NodeModel*)> nodeOf = [&](NodeModel* node) -> NodeModel* {
        ModelInfo parts;
        node->collectParts(parts);
        for (int i = 0; i < parts.getObjectCount(); ++i)
            if (parts.getObject(i) == site->getObject())
                return node;
        for (int i = 0; i < node->childCount(); ++i)
            if (NodeModel* found = node->child(i) ? nodeOf(node->child(i)) : nullptr)
                return found;
        return nullptr;
    };
    ASSERT_NE(doc.getRootViewModel(), nullptr);
    NodeModel* node = nodeOf(doc.getRootViewModel());
    ASSERT_NE(node, nullptr);
    node->markForParametrisation(1);
    ASSERT_TRUE(site->isFieldParam());
    ASSERT_FALSE(first->isFieldParam());

    // The tree came with the meter's values; the marked read brings the
    // site's new one and leaves the other object's as it was.
    EXPECT_EQ(text(site), "Site 4");
    meter.setValue(documentsTest::kSecondDataObject + 8, SimulatedMeter::visibleString("Site 5"));
    meter.setValue(documentsTest::kFirstDataObject + 8, SimulatedMeter::visibleString("Meter_8"));
    EXPECT_EQ(doc.sendToDevice(2, true, nullptr), 0);
    EXPECT_EQ(text(site), "Site 5");
    EXPECT_EQ(text(first), "Meter_7");
    // The tree's models still stand for the values read.
    node->markForParametrisation(1);

    ASSERT_NE(value(site), nullptr);
    value(site)->setValue("Site 6");
    // Were the unmarked object written, its logical name would come back.
    const ByteArray otherName{0x09, 0x06, 0x00, 0x00, 0x60, 0x01, 0x09, 0xFF};
    meter.setValue(documentsTest::kFirstDataObject, otherName);
    EXPECT_EQ(doc.sendToDevice(2, false, nullptr), 0);
    EXPECT_EQ(meter.value(documentsTest::kSecondDataObject + 8), SimulatedMeter::visibleString("Site 6"));
    EXPECT_EQ(meter.value(documentsTest::kFirstDataObject), otherName);
    // The marks stay the user's.
    EXPECT_TRUE(site->isFieldParam());
    EXPECT_FALSE(first->isFieldParam());
}

// A meter that refuses the association of a new association-view document:
// the user is told once, in the words of the meter's answer, and the
// document closes.
TEST_F(DeviceDocsTest, ARefusedAssociationIsToldOnceInTheMetersWords)
{
    const auto badPassword = capture::readHdlcApdus(capture::path("cppsrv_ln_hdlc_low_badpassword.txt"));
    const std::string rejected = "\nAssociation result: rejected permanently.";
    const struct {
        const char* what;
        ByteArray aare;
        std::string shown;
    } cases[] = {
        {"wrong password", capture::apdusStartingWith(badPassword, true, 0x61).at(0),
         "Authentication failure\n\nPlease check:\n- Password\n- Encryption Algorithm\n- Access level\n"
         "- Service menu or hardware switches\nMake sure the device supports DLMS as defined in the relevant "
         "standard." + rejected},
        {"PDU size too short",
         capture::octetsOf("61 1F A1 09 06 07 60 85 74 05 08 01 01 A2 03 02 01 01 A3 05 A1 03 02 01 01"
                           " BE 06 04 04 0E 01 06 03"),
         "The meter refused the association.\n\nMake sure the device supports DLMS as defined in the relevant "
         "standard." + rejected + "\nDiagnostic: no reason given.\nxDLMS initiate error: PDU size too short."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::CaptureResponder responder({{false, capture::octetsOf("60 00")}, {true, c.aare}});
        tcptest::TcpPeer refusing;
        testing_support::serveOverWrapper(refusing, responder, kHangMs);
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        ParamSessionSettings& settings = *handler->getSessionSettings();
        testing_support::wireWrapperRoad(*settings.getNetworkMgmt(), *settings.getWrapperMgmt(),
                                         *settings.getDLMSMgmt(), refusing.port(), kHangMs);
        settings.getDLMSMgmt()->setLevel(1);
        settings.getSerialCommMgmt()->setPortName("TCP/IP", false);
        settings.getWrapperMgmt()->setIPComm(true);
        MeterEnvironment meterEnvironment;
        meterEnvironment.session = handler->getParamSession("TCP/IP", ParamSession::KIND_DLMS);
        meterEnvironment.kind = serviceTreeMode::DlmsTree;
        ServiceDocEnvironment* previous = ServiceDocEnvironment::install(&meterEnvironment);
        std::vector<std::string> shown;
        const ui::MessageBoxSink sink = ui::setMessageBoxSink([&shown](const ui::MessageBoxRequest& r) {
            shown.push_back(r.text);
            return int(ui::IDOK);
        });
        {
            ServiceDeviceDoc doc;
            EXPECT_FALSE(doc.connectAndLoadDocument());
            // News of the session that comes later says nothing more.
            ui::test::waitUntil([] { return false; }, 300);
        }
        ui::setMessageBoxSink(sink);
        ServiceDocEnvironment::install(previous);
        EXPECT_EQ(shown, std::vector<std::string>{c.shown});
        EXPECT_EQ(responder.answered(), 1);
        handler->deleteInstance();
    }
}

} // namespace
} // namespace devicedocsTest
