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

TEST_F(LinkedEnumModelExTest, FactoryBuildsTheKind)
{
    std::unique_ptr<Res2ndGenModel> m(
        createSecondGenModel("LinkedEnumModelEx", *refs(kPart), "ENUMVALUES=a,b|TYPE=APPARENT_CALCULATION"));
    ASSERT_NE(dynamic_cast<LinkedEnumModelEx*>(m.get()), nullptr);
    EXPECT_EQ(m->viewTypeCode(), 374);
    EXPECT_TRUE(dynamic_cast<LinkedEnumModelEx*>(m.get())->isApparentCalculation());
}

} // namespace
