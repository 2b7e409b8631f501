#include <gtest/gtest.h>

#include "lpmconvertercat/framework/DDClassConverter.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaFactory.h"

namespace {

class ClassConverterTest : public ConverterTest {
protected:
    static constexpr const char* kHeader = "Begin_Additional_Declaration\r\nConvDefCount 3\r\n"
                                           "DEFINE_GROUPS \"A\"\r\nEnd_Additional_Declaration\r\n";
    // A named class converter, a keyed one that inherits its command, and
    // one whose key has four values.
    static constexpr const char* kBody =
        "1 Base (Cfg vs. PCfg)\r\n SET NUM:$Cfg$.Frequency.0 vs. NUM:$PCfg$.Frequency.0 end\r\nEndCC\r\n"
        "2 (10000|1|0|0|0 vs. 10000|2|0|0|0) Meter (Cfg vs. PCfg)\r\n Base end\r\n"
        " SET NUM:$Cfg$.SoftwareVersion.0 vs. NUM:$PCfg$.SoftwareVersion.0 end\r\n"
        " SET NUM:$Other$.Measurement.0 vs. NUM:$PCfg$.Measurement.0 end\r\nEndCC\r\n"
        "3 (1|2|3|4 vs. 1|2|3|4|5) Broken (A vs. B) EndCC\r\n"
        "4 Unfinished (A vs. B)\r\n";

    static MorivaObject* makeObject(WORD classId, const char* name)
    {
        MorivaObject* object = MorivaFactory::createObjectForKey(0x1000, MorivaClassKey(classId, 0, 0, true, 0));
        EXPECT_NE(object, nullptr);
        if (object)
            object->setName(name);
        return object;
    }
};

class Progress : public ConverterProgress {
public:
    void setProgressRange(int lower, int upper, int step, bool rescale) override
    {
        range = {lower, upper, step, rescale ? 1 : 0};
    }
    std::vector<int> range;
};

TEST_F(ClassConverterTest, DefinitionsGoIntoTheirMapsAndFaultsAreCounted)
{
    writeConverterFile("Classes.cvd", kHeader, kBody);
    DDClassConverter set;
    Progress progress;
    ASSERT_TRUE(set.readDefinitionFile("Classes", &progress));
    EXPECT_EQ(progress.range, (std::vector<int>{0, 3, 5, 0}));
    EXPECT_TRUE(set.getGroupTable().isDefined("A"));
    ClassConverter* base = set.findByName(" base ");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getCommands().size(), 1u);
    EXPECT_EQ(base->getInfo().getLineNumber(), 10);
    // A manufacturer field of 2 is the flag set, as 1 is.
    const ConverterClassKey key(10000, 0, 0, true, 0);
    ClassConverter* physical = set.findByPhysicalKey(key);
    ClassConverter* logical = set.findByLogicalKey(key);
    ASSERT_NE(physical, nullptr);
    ASSERT_NE(logical, nullptr);
    EXPECT_NE(physical, logical);
    EXPECT_EQ(physical->getCommands().size(), 3u);
    EXPECT_EQ(physical->getCommands().front(), base->getCommands().front());
    EXPECT_EQ(set.findByName("Meter"), nullptr);
    EXPECT_EQ(set.findByName("Unfinished"), nullptr);
    EXPECT_EQ(set.getFailedCount(), 1u);
    EXPECT_TRUE(lines->has("class converter: a class key must consist out of 5 values (ex.: 30052|1|2|3|4)"));
    EXPECT_TRUE(lines->has("class converter instance command: syntax error"));
    EXPECT_TRUE(lines->has("***** 3 class converters successfully instanciated *****"));
    EXPECT_TRUE(lines->has("***** 1 class converters failed to instanciate *****"));
}

TEST_F(ClassConverterTest, ExpansionMakesTwinObjectsAndConverterLines)
{
    writeConverterFile("Classes.cvd", kHeader, kBody);
    auto* physical = new DeviceDescription;
    physical->addObject(makeObject(10000, "CFG01"));
    physical->addObject(makeObject(10002, "DMM01"));
    DeviceDescription logical;
    DDClassConverter set;
    set.setPhysicalDescription(physical);
    set.setLogicalDescription(&logical);
    ASSERT_TRUE(set.readDefinitionFile("Classes"));
    set.expandPhysicalObjects();
    ASSERT_EQ(logical.getObjectCount(), 1);
    EXPECT_EQ(logical.getObject(0)->getName(), "GenericCFG01");
    EXPECT_EQ(logical.getObject(0)->getShortName(), physical->getObject(0)->getShortName());
    EXPECT_TRUE(lines->has("2 SET NUM:GenericCFG01.Frequency.0 vs.  NUM:CFG01.Frequency.0 end"));
    EXPECT_TRUE(lines->has("2 SET NUM:GenericCFG01.SoftwareVersion.0 vs.  NUM:CFG01.SoftwareVersion.0 end"));
    // The placeholder of another parameter yields no line.
    EXPECT_TRUE(lines->has("couldn't replace string \"Other\""));
    EXPECT_FALSE(lines->has("Measurement.0 end"));
    EXPECT_TRUE(lines->has("class converter 2 used to convert physical object number 0"));
    EXPECT_TRUE(lines->has("no class converter found for physical object number 1"));
    // The lines became converters of the set, which carry values across.
    ASSERT_EQ(set.getConverterCount(), 2);
    EXPECT_EQ(set.getConverter(0)->getInfo().getNumber(), 2);
    auto* source = dynamic_cast<MorivaNumValue*>(physical->findPart("CFG01.Frequency.0"));
    ASSERT_NE(source, nullptr);
    source->setValue64(2);
    set.updateLogicalDD();
    auto* twin = dynamic_cast<MorivaNumValue*>(logical.findPart("GenericCFG01.Frequency.0"));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getValue64(), 2);

    // Back the other way: the logical twin gets a physical one without
    // "Generic" in its name.
    auto* emptyPhysical = new DeviceDescription;
    DDClassConverter reverse;
    reverse.setPhysicalDescription(emptyPhysical);
    reverse.setLogicalDescription(&logical);
    ASSERT_TRUE(reverse.readDefinitionFile("Classes"));
    reverse.expandLogicalObjects();
    ASSERT_EQ(emptyPhysical->getObjectCount(), 1);
    EXPECT_EQ(emptyPhysical->getObject(0)->getName(), "CFG01");
}

TEST_F(ClassConverterTest, AMissingFileIsRefused)
{
    DDClassConverter set;
    EXPECT_FALSE(set.readDefinitionFile("NoSuchClasses"));
}

} // namespace
