#include <gtest/gtest.h>

#include "viewmodelcat/editors/LinkedEnumModelEx.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/tests/EditorFixture.h"

namespace {

constexpr const char* kPart = "CFG01.Control.0";

class LinkedEnumModelExTest : public EditorFixture {
protected:
    // A P/Q/R designation with one character replaced.
    void pqrWith(int position, char c, const char* version)
    {
        std::string designation = "P3M40CPTSCMDO030000000000000000000000000";
        designation[static_cast<size_t>(position)] = c;
        identity(designation.c_str(), version, "");
    }
    // A classic meter's description of its communication unit: the
    // unit's identity parts then count.
    void communicationUnit()
    {
        number("DMM01.ArticleDefinition.0")->setValue64(1);
        identity("B3M40CPTSCMDO030000000000000000000000000", "B40", "");
    }
    std::unique_ptr<LinkedEnumModelEx> model(const CString& type, const char* values = "a,b,c,d")
    {
        return make<LinkedEnumModelEx>(kPart, ("TITLE=Choice|ENUMVALUES=" + CString(values) + "|TYPE=" + type).GetString());
    }
};

TEST_F(LinkedEnumModelExTest, GroupIndexAndAvailabilityPerSelector)
{
    struct Case {
        const char* meter; // designation character replaced, or a family keyword
        int position;
        char c;
        const char* version;
        const char* type;
        int group;
        bool available;
    } cases[] = {
        {"pqr", 0, 'P', "P05", "INTERFACE_SELECTOR", 1, false},
        {"pqr", 0, 'P', "P04", "INTERFACE_SELECTOR", 0, false},
        {"pqr", 21, '0', "P05", "EXT_DEVICE_SELECTOR", 0, false},
        {"pqr", 21, '4', "P05", "EXT_DEVICE_SELECTOR", 1, true},
        {"pqr", 21, '4', "P04", "EXT_DEVICE_SELECTOR", 0, true},
        {"pqr", 21, '1', "P05", "MODEM_SETTINGS", 0, true},
        {"pqr", 21, '4', "P05", "MODEM_SETTINGS", 2, true},
        {"pqr", 39, 'M', "P05", "COP5", 1, true},
        {"pqr", 39, 'S', "P05", "COP5", 0, true},
        {"pqr", 0, 'P', "P05", "TERMINALCOVER", 0, true},
        {"classic", 0, 'B', "B33", "TERMINALCOVER", 1, true},
        {"classic", 0, 'B', "B40", "COVER_SEAL", 1, true},
        {"classic", 0, 'B', "B33", "COVER_SEAL", 0, true},
        {"classic", 0, 'B', "B41", "ARTICLE_DEFINITION", 1, true},
        {"classic", 0, 'B', "B40", "ARTICLE_DEFINITION", 0, true},
        {"classic", 0, 'B', "B40", "INSTANTANEOUS_RESOLUTION", 0, true},
        {"classic", 0, 'B', "B33", "INSTANTANEOUS_RESOLUTION", 0, false},
        {"pqr", 0, 'P', "P05", "LOAD_REACTIVE", 1, true},
        {"pqr", 0, 'P', "P05", "", 0, true},
    };
    for (const Case& c : cases) {
        if (std::string(c.meter) == "classic")
            identity("B3M40CPTSCMDO030000000000000000000000000", c.version, "");
        else
            pqrWith(c.position, c.c, c.version);
        auto m = model(c.type);
        EXPECT_EQ(m->getGroupIndex(), c.group) << c.type << " " << c.version << " " << c.c;
        EXPECT_EQ(m->evaluateAvailable(), c.available) << c.type << " " << c.version << " " << c.c;
        EXPECT_EQ(m->getValueString(), CString(std::to_string(m->getDisplayIndex()).c_str()) + "|" +
                                           CString(std::to_string(c.group).c_str()));
    }
}

TEST_F(LinkedEnumModelExTest, LoadGroupsFollowSecondaryAndMaximumCurrent)
{
    qj("QJRM0205000p0000", "H03", "2000000000");
    struct Case {
        int secondary;
        int maximumCode;
        int group;
    } cases[] = {{500, 1, 6}, {500, 2, 4}, {100, 1, 3}, {1, 1, 5}};
    for (const Case& c : cases) {
        number("PRV01.SecondaryCurrent.0")->setValue64(c.secondary);
        number("PRV01.MaximumCurrentVelmont.0")->setValue64(c.maximumCode);
        auto m = model("LOAD_ACTIVE", "0,1,2,3,4,5,6");
        EXPECT_EQ(m->getGroupIndex(), c.group) << c.secondary;
        auto both = model("LOAD_ACTIVE,LOAD_REACTIVE", "0,1,2,3,4,5,6");
        EXPECT_EQ(both->getGroupIndex(), 1);
    }
}

TEST_F(LinkedEnumModelExTest, MeterTypeFollowsTheUnitFirmware)
{
    auto m = model("METERTYPE");
    number("CFG02.FirmwareVersion.0")->setValue64(6);
    EXPECT_EQ(m->getGroupIndex(), 2);
    number("CFG02.FirmwareVersion.0")->setValue64(5);
    EXPECT_EQ(m->getGroupIndex(), 1);
    EXPECT_TRUE(m->isAvailable());
}

TEST_F(LinkedEnumModelExTest, DescendingOrderMapsTheDisplayIndex)
{
    auto m = model("ORDER_DESC");
    MorivaNumValue* part = number(kPart);
    part->setValue64(0);
    EXPECT_EQ(m->getValueString(), "3|0");
    m->setValueString("3|0");
    EXPECT_EQ(part->getValue64(), 0);
    m->setValueString("0|0");
    EXPECT_EQ(part->getValue64(), 3);
    EXPECT_EQ(m->getEnumValuesText(), "d,c,b,a");
    EXPECT_EQ(m->getOneLineText(), "Choice = d");
    EXPECT_EQ(m->printText(), "Choice\td");
    // Written with force false, the defaults store 0.
    m->writeDefaultValues(false);
    EXPECT_EQ(part->getValue64(), 0);
}

TEST_F(LinkedEnumModelExTest, ResolutionValuesAndTheirTexts)
{
    identity("B3M40CPTSCMDO030000000000000000000000000", "B40", "");
    auto m = make<LinkedEnumModelEx>("PRV01.InstantaneousScaler.0",
                                     "TITLE=Resolution|ENUMVALUES=0.1,0.01|TYPE=INSTANTANEOUS_RESOLUTION");
    MorivaNumValue* part = number("PRV01.InstantaneousScaler.0");
    part->setValue64(-2);
    EXPECT_EQ(m->getValueString(), "1|0");
    EXPECT_EQ(m->getOneLineText(), "Resolution = 0.01");
    EXPECT_TRUE(m->checkRules());
    m->setValueString("0|0");
    EXPECT_EQ(part->getValue64(), -1);
    part->setValue64(5);
    EXPECT_EQ(m->getOneLineText(), "Resolution");
    EXPECT_FALSE(m->checkRules());
}

TEST_F(LinkedEnumModelExTest, Cop5StoresTwoForZeroAndCorrectsOnPrepare)
{
    MorivaNumValue* part = number(kPart);
    part->setValue64(0);
    auto m = model("COP5", "a,b,c");
    EXPECT_EQ(part->getValue64(), 2);
    EXPECT_EQ(m->getEnumValuesOfGroup(0), "c");
    pqrWith(39, 'M', "P05");
    EXPECT_EQ(m->getEnumValuesOfGroup(m->getGroupIndex()), "b,c");
    part->setValue64(0);
    EXPECT_EQ(part->getValue64(), 0); // checkRules only answers
    EXPECT_TRUE(m->checkRules());
    m->prepare(true);
    EXPECT_EQ(part->getValue64(), 2);
}

TEST_F(LinkedEnumModelExTest, PlainEnumerationOnAClassicMeter)
{
    identity("B3M40CPTSCMDO030000000000000000000000000", "B40", "");
    auto m = model("");
    MorivaNumValue* part = number(kPart);
    part->setValue64(3);
    EXPECT_TRUE(m->checkRules());
    part->setValue64(4);
    EXPECT_FALSE(m->checkRules());
    EXPECT_EQ(part->getValue64(), 4);
    EXPECT_FALSE(m->needsComboBox());
    EXPECT_EQ(m->getGroupSpec(0)->getGroupsText(), "0|1|2|3");
}

TEST_F(LinkedEnumModelExTest, ExternalDeviceDefaultFiles)
{
    pqrWith(21, '1', "P05");
    const std::string folder = path("defs");
    std::filesystem::create_directories(folder);
    setText("ZuraViv", "ExtDeviceDefFilePath", (folder + "/").c_str());
    auto m = make<LinkedEnumModelEx>(kPart, "ENUMVALUES=a,b,c,d,e|TYPE=EXT_DEVICE_SELECTOR|DEF_FILES=none,one,../two,");
    MorivaNumValue* part = number(kPart);
    part->setValue64(1);
    // The first check after construction loads nothing.
    m->prepare(true);
    EXPECT_FALSE(m->hasDefaultFileFailed());
    EXPECT_TRUE(m->checkRules());
    // A change loads the file of the value; a missing one fails the check.
    m->setValueString("0|0");
    EXPECT_TRUE(m->hasDefaultFileFailed());
    EXPECT_FALSE(m->checkRules());
    // A file in the configured folder loads.
    std::filesystem::copy_file(std::string(QUORLA_SOURCE_DIR) + "/testdata/models/Param21.def", folder + "/one.def");
    m->setValueString("1|0");
    EXPECT_FALSE(m->hasDefaultFileFailed());
    EXPECT_TRUE(m->checkRules());
    // A name that leaves the folder is refused.
    m->setValueString("2|0");
    EXPECT_TRUE(m->hasDefaultFileFailed());
    // An empty entry loads nothing.
    m->setValueString("3|0");
    EXPECT_FALSE(m->hasDefaultFileFailed());
    EXPECT_TRUE(m->needsComboBox());
}

// The communication unit's external device follows its firmware and
// hardware id: the group, whether the user may choose, and the value that
// the hardware imposes.
TEST_F(LinkedEnumModelExTest, CommunicationUnitExternalDeviceByFirmwareAndHardware)
{
    struct Case {
        int firmware;
        int hardwareId;
        const char* configurationId;
        std::int64_t external; // part 1
        int group;
        bool available;
        std::int64_t corrected; // the value 4 after the corrections
    };
    const Case cases[] = {
        {3, 3, "D2R1M", 0, 7, false, 0},
        {4, 40, "D2R1", 0, 6, true, 4},
        {11, 6, "D2R1", 0, 2, false, 0},
        {11, 24, "D2R1", 0, 4, false, 2},
        {11, 15, "D2R1", 0, 1, false, 3},
        {11, 30, "D2R1", 0, 1, false, 1},
        {11, 5, "D2R1M", 0, 1, true, 4},
        {11, 5, "D2R1", 0, 0, true, 4},
        {11, 33, "D2R1", 3, 0, false, 5},
        {11, 22, "D2R1", 2, 0, false, 6},
        {11, 22, "D2R1", 1, 0, false, 4},
    };
    communicationUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firmware) + " " + std::to_string(c.hardwareId) + " " + c.configurationId);
        number("CFG02.FirmwareVersion.0")->setValue64(c.firmware);
        number("CFG02.HardwareId.0")->setValue64(c.hardwareId);
        text("CFG02.ConfigurationId.0")->setValue(c.configurationId);
        number("CFG01.TransmittingContacts.0")->setValue64(c.external);
        number(kPart)->setValue64(4);
        auto m = make<LinkedEnumModelEx>("CFG01.Control.0!CFG01.TransmittingContacts.0",
                                         "ENUMVALUES=a,b,c,d,e,f,g|TYPE=CU_EXTERNAL_DEVICE");
        EXPECT_EQ(m->getGroupIndex(), c.group);
        EXPECT_EQ(m->evaluateAvailable(), c.available);
        EXPECT_TRUE(m->isAvailable());
        m->prepare(true);
        EXPECT_EQ(number(kPart)->getValue64(), c.corrected);
    }
    // Basic hardware on an "M" unit needs a device other than the first.
    number("CFG02.HardwareId.0")->setValue64(5);
    text("CFG02.ConfigurationId.0")->setValue("D2R1M");
    number(kPart)->setValue64(0);
    auto m = model("CU_EXTERNAL_DEVICE", "a,b,c,d,e,f,g");
    EXPECT_FALSE(m->checkRules());
    number(kPart)->setValue64(1);
    EXPECT_TRUE(m->checkRules());
}

// Whether the unit is one of the four listed models decides the SIM card
// and print choices; the plate's print switch narrows the print choice.
TEST_F(LinkedEnumModelExTest, SimCardAndPrintFollowTheListedUnitModels)
{
    struct Case {
        const char* facePlate;
        std::int64_t printSwitch;
        std::int64_t value;
        int simGroup;
        std::int64_t simValue;
        int printGroup;
        std::int64_t printValue;
    };
    const Case cases[] = {
        {"CUG2-X", 0, 3, 0, 3, 1, 3},
        {"CUE4", 0, 2, 0, 2, 1, 0},
        {"CUX9", 0, 3, 1, 0, 0, 0},
        {"CUX9", 0, 1, 1, 0, 0, 0},
        {"CUX9", 0, 4, 1, 0, 0, 4},
        {"CUX9", 1, 2, 1, 0, 2, 2},
        {"CUG1", 1, 1, 0, 1, 2, 1},
    };
    communicationUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.facePlate) + " " + std::to_string(c.printSwitch) + " " + std::to_string(c.value));
        text("CFG02.DefValTypeOnFacePlate.0")->setValue(c.facePlate);
        // The list grows to the switch as the model's reference reaches it.
        dynamic_cast<MorivaNumValue*>(refs("PIS01.Num.0.81")->getPart(0))->setValue64(c.printSwitch);
        number(kPart)->setValue64(c.value);
        {
            auto sim = model("SIMCARD", "no,yes,a,b,c");
            EXPECT_EQ(sim->getGroupIndex(), c.simGroup);
            sim->prepare(true);
            EXPECT_EQ(number(kPart)->getValue64(), c.simValue);
        }
        number(kPart)->setValue64(c.value);
        auto print = model("CUPRINT", "a,b,c,d,e,f");
        EXPECT_EQ(print->getGroupIndex(), c.printGroup);
        print->prepare(true);
        EXPECT_EQ(number(kPart)->getValue64(), c.printValue);
    }
}

// The operating mode can be chosen on P06 and later with board code 4 and
// character 20 "4", and shows only with an extension board that has one.
TEST_F(LinkedEnumModelExTest, OperatingModeOnlyOnBoardsThatHaveOne)
{
    struct Case {
        const char* version;
        char char20;
        char board;
        int extensionBoard;
        bool visible;
        bool available;
        std::int64_t corrected;
    };
    const Case cases[] = {
        {"P06", '4', '4', 8, true, true, 2},
        {"P06", '4', '4', 11, true, true, 2},
        {"P06", '4', '4', 5, false, true, 2},
        {"P06", '3', '4', 12, false, false, 0},
        {"P06", '4', '1', 12, false, false, 0},
        {"P05", '4', '4', 8, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.char20 + c.board + " " + std::to_string(c.extensionBoard));
        std::string designation = "P3M40CPTSCMDO030000000000000000000000000";
        designation[20] = c.char20;
        designation[21] = c.board;
        identity(designation.c_str(), c.version, "");
        number("CFG01.ExtensionBoard.0")->setValue64(c.extensionBoard);
        number(kPart)->setValue64(2);
        auto m = model("OPERATING_MODE");
        EXPECT_EQ(m->isVisibleInTree(true), c.visible);
        EXPECT_EQ(m->evaluateAvailable(), c.available);
        m->prepare(true);
        EXPECT_EQ(number(kPart)->getValue64(), c.corrected);
    }
}

TEST_F(LinkedEnumModelExTest, FactoryBuildsTheKind)
{
    std::unique_ptr<Res2ndGenModel> m(
        createSecondGenModel("LinkedEnumModelEx", *refs(kPart), "ENUMVALUES=a,b|TYPE=APPARENT_CALCULATION"));
    ASSERT_NE(dynamic_cast<LinkedEnumModelEx*>(m.get()), nullptr);
    EXPECT_EQ(m->viewTypeCode(), 374);
    EXPECT_TRUE(dynamic_cast<LinkedEnumModelEx*>(m.get())->isApparentCalculation());
}

} // namespace
