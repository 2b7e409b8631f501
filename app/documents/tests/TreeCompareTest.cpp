// The compare runs against our simulated meter over the wrapper on
// loopback: the software id check, a converter that cannot be loaded, the
// tree's state flags after comparing with the meter and the reference
// service tree, and dumps of the compare steps without secrets.
#include <gtest/gtest.h>


#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/TreeCompareVisitors.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/CatalogueSecrets.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSessionHandler.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace documentsTest {
namespace {

const char* const kVoltage = "CFG01.NominalVoltage.0";
// The state field of the parts that the tree shows.
struct ServiceStates {
    static constexpr DWORD kRead = 0x400000;
    static constexpr DWORD kUnknown = 0x800000;
};

class TreeCompareTest : public DocumentsTest, public LoopbackMeter {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        installSimulatedMeterType(data);
        set("ZuraViv", "ServiceTreeDDPath", work);
        m_boxes = ui::setMessageBoxSink([](const ui::MessageBoxRequest&) { return int(ui::IDOK); });
        ASSERT_NO_FATAL_FAILURE(giveCatalogueTree(application));
        setVoltage(*application.getDeviceDescription(), 230);
        fillMeter(230);
        ASSERT_NE(connectMeter(kMeterHangMs), nullptr);
    }
    void TearDown() override
    {
        ui::setMessageBoxSink(m_boxes);
        endMeterRuns();
        DocumentsTest::TearDown();
    }

    static void setVoltage(DeviceDescription& description, std::int64_t volts)
    {
        auto* voltage = dynamic_cast<MorivaNumValue*>(description.findPart(kVoltage));
        ASSERT_NE(voltage, nullptr);
        voltage->setValue64(volts);
    }
    // The reference service tree file with the tree's values but this
    // nominal voltage.
    void writeReference(std::int64_t volts)
    {
        DeviceDescription reference;
        ASSERT_TRUE(reference.createFromLogicalModel("Param21", false));
        setVoltage(reference, volts);
        DDObjectInfo request(false, treeCompare::referenceFilePath(), 1, true, false);
        ASSERT_TRUE(reference.writeToFile(request));
    }

    template <class Run>
    int run(const CString& expected)
    {
        Run visitor(nullptr, expected);
        visitor.useSessionInterface();
        return visitor.visit(&application, nullptr);
    }
    MorivaPart* treePart(const char* name) { return application.getDeviceDescription()->findPart(name); }
    DWORD voltageState() { return treePart(kVoltage)->getFlags() & 0xF00000; }
    std::int64_t treeVoltage() { return static_cast<MorivaNumValue*>(treePart(kVoltage))->getValue64(); }

    ApplicationObject application;

private:
    ui::MessageBoxSink m_boxes;
};

TEST_F(TreeCompareTest, AMeterOfAnotherOrNoSoftwareIdIsNotCompared)
{
    struct Case {
        const char* meterId;
        const char* expected;
    };
    const Case cases[] = {{"B14", "B13"}, {"", "B13"}, {"b13", "B13"}};
    application.getDeviceDescription()->setFirmwareVersion("B13");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.meterId) + " vs " + c.expected);
        fillMeter(231, c.meterId);
        treePart(kVoltage)->setFlagsDeep(0x40000, false);
        const DWORD flags = treePart(kVoltage)->getFlags();
        EXPECT_EQ(run<ParamTreeCompareVisitor>(c.expected), int(DeviceDocError::SoftwareVersionMismatch));
        EXPECT_EQ(run<ServiceTreeCompareVistor>(c.expected), int(DeviceDocError::SoftwareVersionMismatch));
        // No flag changed and nothing read; the tree keeps its firmware.
        EXPECT_EQ(treePart(kVoltage)->getFlags(), flags);
        EXPECT_EQ(treeVoltage(), 230);
        EXPECT_EQ(application.getDeviceDescription()->getFirmwareVersion(), "B13");
        treePart(kVoltage)->clearFlagsDeep(0x40000, false);
    }
}

TEST_F(TreeCompareTest, TheExpectedIdComesFromTheTreesHeaderWhenNoneIsGiven)
{
    application.getDeviceDescription()->getFileInfo().setValue("FirmwareVersion", "B14");
    EXPECT_EQ(run<ServiceTreeCompareVistor>(CString()), int(DeviceDocError::SoftwareVersionMismatch));
    application.getDeviceDescription()->getFileInfo().setValue("FirmwareVersion", "B13");
    EXPECT_EQ(run<ServiceTreeCompareVistor>(CString()), 0);
}

TEST_F(TreeCompareTest, AConverterThatCannotBeLoadedEndsTheRunAndReleasesTheAssociation)
{
    std::filesystem::remove(data + "Param21_B13.lpc");
    const int releases = meter.releases();
    // The first cause stays the run's error: the file that is missing.
    EXPECT_EQ(run<ParamTreeCompareVisitor>("B13"), int(DeviceDocError::ConverterFileNotFound));
    EXPECT_GT(meter.releases(), releases);
}

TEST_F(TreeCompareTest, TheTreeKeepsItsValuesAndItsFlagsTellWhereTheMeterDiffers)
{
    struct Case {
        const char* what;
        std::int64_t meterVolts;
        bool reference;
        std::int64_t treeVoltsAfter;
        DWORD stateAfter;
    };
    // Without a reference file nothing is taken back from it: the tree
    // then holds the meter's values.
    const Case cases[] = {
        {"equal", 230, true, 230, ServiceStates::kRead},
        {"different values", 240, true, 230, ServiceStates::kUnknown},
        {"reference file missing", 240, false, 240, ServiceStates::kUnknown},
    };
    for (bool param : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(param ? "param tree, " : "service tree, ") + c.what);
            setVoltage(*application.getDeviceDescription(), 230);
            std::filesystem::remove(std::string(treeCompare::referenceFilePath()));
            if (c.reference)
                writeReference(230);
            fillMeter(c.meterVolts);
            EXPECT_EQ(param ? run<ParamTreeCompareVisitor>("B13") : run<ServiceTreeCompareVistor>("B13"), 0);
            EXPECT_EQ(treeVoltage(), c.treeVoltsAfter);
            EXPECT_EQ(voltageState(), c.stateAfter);
        }
}

TEST_F(TreeCompareTest, AnObjectTheMeterDoesNotKnowIsAReadError)
{
    // The meter forgets the nominal voltage.
    DeviceDescription physical;
    ASSERT_TRUE(physical.createFromPhysicalModel("B13"));
    MorivaAttribute* attribute = physical.findAttribute("CFG01", "NominalVoltage");
    ASSERT_NE(attribute, nullptr);
    meter.setValue(attribute->getShortName(), ByteArray());
    writeReference(230);
    EXPECT_EQ(run<ServiceTreeCompareVistor>("B13"), int(DeviceDocError::ModelNotSupported));
    EXPECT_EQ(treeVoltage(), 230);
}

TEST_F(TreeCompareTest, DumpsOfTheCompareStepsLeaveEverySecretOut)
{
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DDLogCheck", 1));
    ASSERT_TRUE(CAppRegistry().writeNumber("ZuraViv", "DDPhysCheck", 1));
    ASSERT_TRUE(CAppRegistry().writeString("ZuraViv", "DDLogPhysPath", work.c_str()));
    writeReference(230);

    for (bool param : {false, true}) {
        SCOPED_TRACE(param ? "param tree" : "service tree");
        // The merge gives the tree the reference's values: filled anew.
        ASSERT_NO_FATAL_FAILURE(fillSecrets(*application.getDeviceDescription()));
        EXPECT_EQ(param ? run<ParamTreeCompareVisitor>("B13") : run<ServiceTreeCompareVistor>("B13"), 0);
        for (const char* name : {"LogDD_LogDDBeforeCompare.log", "LogDD_LogDDAfterCompare.log"}) {
            const std::string dump = readFile(work + name);
            ASSERT_FALSE(dump.empty()) << name;
            EXPECT_EQ(shownSecret(dump), "") << name;
            EXPECT_NE(dump.find("NominalVoltage"), std::string::npos) << name;
        }
        EXPECT_FALSE(readFile(work + "PhysDD_PhysDDCompareReadDone.log").empty());
    }
}

} // namespace
} // namespace documentsTest
