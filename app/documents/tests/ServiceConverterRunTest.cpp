// The service document's runs through the catalogue's class converter
// against our simulated meter over the wrapper on loopback: the complete
// parameter set builds the tree from the meter's association view, the
// marked and selected runs move only what their converter groups carry.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/ServiceParamVisitors.h"
#include "app/documents/tests/DocumentsTestSupport.h"
#include "app/documents/tests/LoopbackMeter.h"
#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace documentsTest {
namespace {

// The meter configuration object as the maker's view lists it first.
constexpr const char* kTreeObject = "GenericProprietaryObject_Nr_0";
// The association view and the meter's LogicalName value both use these six octets. The first test
// then expects the same octets in the tree that the run built.
const ByteArray kConfigurationName{0x00, 0x00, 0x60, 0x01, 0x80, 0xFF};

// The association view: the meter configuration of the maker's class 10000
// at 0x1000.
ByteArray associationView()
{
    ByteArray list{0x01, 0x01, 0x02, 0x04, 0x10, 0x10, 0x00, 0x12, 0x27, 0x10, 0x11, 0x00, 0x09, 0x06};
    // The name is appended from the constant, so the object list and the LogicalName value set in
    // SetUp cannot drift apart.
    list.insert(list.end(), kConfigurationName.begin(), kConfigurationName.end());
    return list;
}

// Builds the path of the member's first part, such as "CFG01.Frequency.0". The result is null when
// the path finds nothing or the part is not a number. Callers use the pointer unchecked, so pass a
// member that exists and holds a number.
MorivaNumValue* numberAt(DeviceDescription& description, const CString& object, const char* member)
{
    return dynamic_cast<MorivaNumValue*>(description.findPart(object + "." + member + ".0"));
}

// The same lookup for text members. A numeric member such as "Frequency" gives null here, because
// the cast checks the part's real type.
MorivaVisibleString* textAt(DeviceDescription& description, const CString& object, const char* member)
{
    return dynamic_cast<MorivaVisibleString*>(description.findPart(object + "." + member + ".0"));
}

// Two descriptions are in play. m_meterValues describes the meter's side under the object name
// CFG01, while application holds the tree that the runs build and change under kTreeObject. The
// tests set one side, run, and look at the other.
class ServiceConverterRunTest : public DocumentsTest, public LoopbackMeter {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        // The converter is copied into the test's own data folder, so the last test can delete it
        // there without touching the catalogue. copy_file throws if the target already exists.
        std::filesystem::copy_file(catalogue("CORVELL.cvd"), data + "CORVELL.cvd");
        // A fatal failure here ends SetUp and skips the test body. The lines below dereference
        // parts that exist once the model has been created.
        ASSERT_TRUE(m_meterValues.createFromPhysicalModel("Param21"));
        dynamic_cast<MorivaOctetString*>(m_meterValues.findPart("CFG01.LogicalName.0"))->setValue(kConfigurationName);
        textAt(m_meterValues, "CFG01", "MeterConfiguration")->setValue("P3A40CPTSCMDO03");
        textAt(m_meterValues, "CFG01", "SoftwareVersion")->setValue("B13");
        // None of these numbers is zero, the value an unread number has in the tree. A zero after
        // a run therefore shows that the run did not read the member.
        const std::pair<const char*, std::int64_t> numbers[] = {
            {"NominalVoltage", 230}, {"NominalVoltageRange", 1}, {"BasicCurrent", 5},
            {"Frequency", 1},        {"TransmittingContacts", 2},
        };
        for (const auto& [member, value] : numbers)
            numberAt(m_meterValues, "CFG01", member)->setValue64(value);
        // The values are handed over after all of them are set. Later changes go through
        // setMeterNumber, which updates the description and the meter together.
        meter.takeValuesOf(m_meterValues);
        meter.setIdentity("B13", "Meter_7", "CFG7");
        // The view has to be in place before a complete run, which takes the tree's objects from
        // it.
        meter.setValue(0xFA08, associationView());
        session = connectMeter(kMeterHangMs, true);
        ASSERT_NE(session, nullptr);
    }
    void TearDown() override
    {
        endMeterRuns();
        DocumentsTest::TearDown();
    }

    // Runs one visitor on application and gives its result, 0 for success, or -1 when the factory
    // made no visitor. The error texts are left in errors, so a caller can write "<< errors"
    // behind its assertion and get those of this run.
    int run(int kind, bool readFlag, bool lnCheck = false)
    {
        const auto visitor =
            ParametrisationVisitorFactory::create(kind, session, readFlag, kind == 0, false, lnCheck, "", nullptr);
        EXPECT_NE(visitor, nullptr);
        if (visitor == nullptr)
            return -1;
        const int result = visitor->visit(&application, nullptr);
        // Assigning to a std::string copies the text, which must outlive the visitor destroyed at
        // the end of this method.
        errors = visitor->getAllErrorTexts().GetString();
        return result;
    }
    // Needs a tree in the document, so a test calls this after a successful complete run.
    DeviceDescription& tree() { return *application.getDeviceDescription(); }
    // The meter's value of a member, as the meter stores it.
    ByteArray meterValue(const char* member)
    {
        // The short name comes from m_meterValues and not from the tree, so the check does not
        // depend on what the run built.
        return meter.value(m_meterValues.findAttribute("CFG01", member)->getShortName());
    }
    // Sets the number in the description first, then encodes the attribute and stores the octets
    // in the meter under its short name. The attribute itself thus decides the DLMS type of the
    // stored value.
    void setMeterNumber(const char* member, std::int64_t value)
    {
        numberAt(m_meterValues, "CFG01", member)->setValue64(value);
        MorivaAttribute* attribute = m_meterValues.findAttribute("CFG01", member);
        meter.setValue(attribute->getShortName(),
                       SimulatedMeter::encode(*std::unique_ptr<DLMS_Data>(attribute->toDlmsData())));
    }
    // Gives the octets a number would have in the meter, as the expected side of a comparison. It
    // overwrites the value in m_meterValues but leaves the meter's store alone, so meterValue
    // still shows what the run wrote.
    ByteArray encodedNumber(const char* member, std::int64_t value)
    {
        numberAt(m_meterValues, "CFG01", member)->setValue64(value);
        return SimulatedMeter::encode(
            *std::unique_ptr<DLMS_Data>(m_meterValues.findAttribute("CFG01", member)->toDlmsData()));
    }
    void mark(const char* member, DWORD flag)
    {
        tree().findMember(kTreeObject, member)->setFlagsDeep(flag, false);
    }

    ApplicationObject application;
    ParamSession* session = nullptr;
    std::string errors;

private:
    DeviceDescription m_meterValues;
};

TEST_F(ServiceConverterRunTest, TheCompleteSetBuildsTheTreeFromTheAssociationView)
{
    ASSERT_EQ(run(0, true), 0) << errors;
    ASSERT_NE(application.getDeviceDescription(), nullptr);
    EXPECT_EQ(tree().getName(), "Meter_7");
    ASSERT_NE(tree().findObjectByName(kTreeObject), nullptr);
    // Group A (the logical name) and B (the software) came over; what the
    // other groups carry waits for a run of its own.
    EXPECT_EQ(dynamic_cast<MorivaOctetString*>(tree().findPart(CString(kTreeObject) + ".LogicalName.0"))->getValue(),
              kConfigurationName);
    EXPECT_EQ(textAt(tree(), kTreeObject, "SoftwareVersion")->getValue(), "B13");
    // The meter holds "P3A40CPTSCMDO03" and 230, yet the tree shows an empty text and 0. The
    // members exist because the view named their object, but the complete run did not read them.
    EXPECT_EQ(textAt(tree(), kTreeObject, "MeterConfiguration")->getValue(), "");
    EXPECT_EQ(numberAt(tree(), kTreeObject, "NominalVoltage")->getValue64(), 0);
}

TEST_F(ServiceConverterRunTest, AMarkedOrSelectedReadTakesWhatItsGroupsReadOfTheMarkedItems)
{
    // mark needs the members of an existing tree, so the complete run comes first.
    ASSERT_EQ(run(0, true), 0) << errors;
    struct Case {
        const char* name;
        int kind;
        DWORD mark;
        bool lnCheck;
    };
    const Case cases[] = {
        {"marked", ParametrisationVisitorFactory::kMarkedItems, 0x10000, false},
        {"selected, names compared", ParametrisationVisitorFactory::kSelectedItems, 0x4, true},
    };
    std::int64_t voltage = 230;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass uses fresh values, so a result left by the pass before cannot satisfy the
        // checks. The first pass has 240 volts and 240 % 7 = 2 contacts, the second 250 and 5.
        voltage += 10;
        setMeterNumber("NominalVoltage", voltage);
        setMeterNumber("TransmittingContacts", voltage % 7);
        setMeterNumber("BasicCurrent", 60);
        setMeterNumber("Frequency", 2);
        // Frequency is left out on purpose of the check below: the meter holds 2 for it, and the
        // tree must keep 0 because it is not marked.
        for (const char* member : {"NominalVoltage", "TransmittingContacts", "BasicCurrent", "MeterConfiguration"})
            mark(member, c.mark);
        ASSERT_EQ(run(c.kind, true, c.lnCheck), 0) << errors;
        // H and K are read; F is read first; I is written only; J (not
        // marked) stays.
        EXPECT_EQ(numberAt(tree(), kTreeObject, "NominalVoltage")->getValue64(), voltage);
        EXPECT_EQ(numberAt(tree(), kTreeObject, "TransmittingContacts")->getValue64(), voltage % 7);
        EXPECT_EQ(textAt(tree(), kTreeObject, "MeterConfiguration")->getValue(), "P3A40CPTSCMDO03");
        // BasicCurrent was marked and is 60 in the meter, but its group does not read, so the mark
        // alone brings nothing over.
        EXPECT_EQ(numberAt(tree(), kTreeObject, "BasicCurrent")->getValue64(), 0);
        EXPECT_EQ(numberAt(tree(), kTreeObject, "Frequency")->getValue64(), 0);
    }
}

TEST_F(ServiceConverterRunTest, AMarkedWriteStoresWhatItsGroupsWrite)
{
    ASSERT_EQ(run(0, true), 0) << errors;
    // Both values are taken before the run, because the edits below change the tree and the test
    // must show that the meter kept its own.
    const ByteArray contactsBefore = meterValue("TransmittingContacts");
    const ByteArray frequencyBefore = meterValue("Frequency");
    // Each edit differs from the value set in SetUp, for example 3 contacts against 2. A write
    // that should not happen would therefore change the meter's octets and be noticed.
    const std::pair<const char*, std::int64_t> edits[] = {
        {"NominalVoltage", 400}, {"BasicCurrent", 10}, {"TransmittingContacts", 3}, {"Frequency", 2}};
    for (const auto& [member, value] : edits) {
        numberAt(tree(), kTreeObject, member)->setValue64(value);
        mark(member, 0x10000);
    }
    ASSERT_EQ(run(ParametrisationVisitorFactory::kMarkedItems, false), 0) << errors;
    // H and I are written; K is read only; J is only loaded.
    EXPECT_EQ(meterValue("NominalVoltage"), encodedNumber("NominalVoltage", 400));
    EXPECT_EQ(meterValue("BasicCurrent"), encodedNumber("BasicCurrent", 10));
    EXPECT_EQ(meterValue("TransmittingContacts"), contactsBefore);
    EXPECT_EQ(meterValue("Frequency"), frequencyBefore);
}

TEST_F(ServiceConverterRunTest, WithoutTheClassConverterEveryRunFailsWithError6)
{
    ApplicationObject withTree;
    auto* copy = new DeviceDescription;
    ASSERT_TRUE(copy->createFromLogicalModel("Param21", false));
    withTree.setDeviceDescription(copy, false);
    // The file goes after the second document has its tree and before the first run, so all six
    // combinations of document and kind run without it.
    std::filesystem::remove(data + "CORVELL.cvd");
    // A fresh document reads the association view first.
    ApplicationObject fresh;
    for (ApplicationObject* target : {&fresh, &withTree}) {
        for (int kind : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(kind) + (target == &fresh ? " fresh" : " with tree"));
            // The factory is called directly because run works on application, while this test
            // needs two documents of its own.
            const auto visitor =
                ParametrisationVisitorFactory::create(kind, session, true, kind == 0, false, false, "", nullptr);
            ASSERT_NE(visitor, nullptr);
            EXPECT_EQ(visitor->visit(target, nullptr), int(DeviceDocError::ConverterFileNotFound))
                << visitor->getAllErrorTexts().GetString();
        }
    }
}

} // namespace
} // namespace documentsTest
