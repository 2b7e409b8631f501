/*
 * Checks two converters that turn texts such as "ERT01-2" into a class id, a logical name and an
 * attribute index, and back. The class comes from an AccessRefMAP table, the logical name from the
 * DynamicName of the logical object and the index from the number after the hyphen. One converter
 * fills a single structure, the other an array of entries. The fixture's builders add the
 * strategies in a fixed order: the table, then the text or list, then an optional minimum count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "lpmconvertercat/converters/MonitoredValueConv.h"
#include "lpmconvertercat/converters/ProfileMAPConv.h"
#include "lpmconvertercat/strategies/AccessRefMAP.h"
#include "lpmconvertercat/strategies/FromConst.h"
#include "lpmconvertercat/tests/ProfileTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// A name may match by its letters or in full: ERT01 gets 3 from ERT, while ERT02 has its own entry
// and gets 33.
constexpr const char* kTable = "undefined=0|ERT=3|MDR=4|CLK=8|ERT02=33";

// Objects of the logical side carry their logical names as DynamicName:
// ERT01 and IVV01 share one, to show a name that two objects carry.
class ObjectMapTest : public ProfileTest {
protected:
    // The base SetUp has to come first because dynamicName already looks parts up in left.
    void SetUp() override
    {
        ProfileTest::SetUp();
        dynamicName("ERT01", "0100010800FF");
        dynamicName("ERT02", "0100020800FF");
        dynamicName("MDR01", "0100010600FF");
        dynamicName("IVV01", "0100010800FF");
    }
    // The assertion leaves just this helper, so the remaining names are still set. GoogleTest then
    // skips the test body, because SetUp recorded a fatal failure.
    void dynamicName(const char* object, const char* text)
    {
        auto* part = dynamic_cast<MorivaVisibleString*>(left->findPartByIndex(object, "DynamicName", 0));
        ASSERT_NE(part, nullptr) << object;
        part->setValue(text);
    }
    MorivaStructure* definition() { return dynamic_cast<MorivaStructure*>(physicalAttribute("LIM01", "MonitoredValue")->getValuePart()); }
    MorivaVisibleString* monitoredText() { return dynamic_cast<MorivaVisibleString*>(left->findPartByIndex("DMC01", "MonitoredValue", 0)); }
    std::unique_ptr<Built<MonitoredValueConv>> monitor()
    {
        auto conv = std::make_unique<Built<MonitoredValueConv>>();
        own(*conv);
        conv->left(new AccessRefMAP(kTable));
        conv->left(logical("STR:DMC01.MonitoredValue.0"));
        conv->right(make("ATTRIBUTE:LIM01.MonitoredValue"));
        return conv;
    }
    // Puts the three members into one string, such as "3 0100010800FF 2", so that a single
    // comparison covers them.
    std::string definitionText()
    {
        MorivaStructure* d = definition();
        return std::to_string(member<MorivaNumValue>(d, "class_id")->getValue64()) + " " +
               hex(member<MorivaOctetString>(d, "LogicalName")->getValue()) + " " +
               std::to_string(member<MorivaNumValue>(d, "attribute_Index")->getValue64());
    }
    MorivaArray* names() { return dynamic_cast<MorivaArray*>(logicalAttribute("LDP01", "CaptureObjectList")->getValuePart()); }
    // Replaces the list. The elements are created from the array's own member type, as the
    // converter expects visible strings in it.
    void setNames(std::initializer_list<const char*> texts)
    {
        names()->deleteAllChildren();
        for (const char* text : texts) {
            auto* name = dynamic_cast<MorivaVisibleString*>(names()->createElement(names()->getMember()));
            name->setValue(text);
            names()->appendElement(name);
        }
    }
    // The default of -1 adds no third strategy. From 0 upwards the number is passed as a constant
    // that sets the smallest number of entries.
    std::unique_ptr<Built<ProfileMAPConv>> profileMap(int minimum = -1)
    {
        auto conv = std::make_unique<Built<ProfileMAPConv>>();
        own(*conv);
        conv->left(new AccessRefMAP(kTable));
        conv->left(logical("ATTRIBUTE:LDP01.CaptureObjectList"));
        if (minimum >= 0)
            conv->left(new FromConst(minimum, ""));
        conv->right(make("ATTRIBUTE:LDP01.CaptureObjects"));
        return conv;
    }
    std::vector<std::string> entries()
    {
        std::vector<std::string> out;
        MorivaArray* array = physicalArray("LDP01", "CaptureObjects");
        for (int i = 0; i < array->getElementCount(); ++i) {
            MorivaPart* e = array->getElement(i);
            out.push_back(std::to_string(member<MorivaNumValue>(e, "class_id")->getValue64()) + " " +
                          hex(member<MorivaOctetString>(e, "LogicalName")->getValue()) + " " +
                          std::to_string(member<MorivaNumValue>(e, "attribute_Index")->getValue64()));
        }
        return out;
    }
    std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        for (int i = 0; i < names()->getElementCount(); ++i)
            out.emplace_back(dynamic_cast<MorivaVisibleString*>(names()->getElement(i))->getValue().GetString());
        return out;
    }
};

TEST_F(ObjectMapTest, MonitoredValueBothWays)
{
    struct Case {
        const char* text;
        const char* physical;
        const char* readBack;
    };
    // An empty text and an unknown object both write class 0, six 0xFF octets and index 0, which
    // reads back as the empty text. "XYZ01-2" therefore doesn't survive the round trip, and its
    // index 2 is dropped too.
    const Case cases[] = {
        {"ERT01-2", "3 0100010800FF 2", "ERT01-2"},
        {"MDR01-5", "4 0100010600FF 5", "MDR01-5"},
        {"", "0 FFFFFFFFFFFF 0", ""},
        {"XYZ01-2", "0 FFFFFFFFFFFF 0", ""}, // no table entry: the default class 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto conv = monitor();
        monitoredText()->setValue(c.text);
        ASSERT_TRUE(conv->updatePhysicalPart()) << trace->all();
        EXPECT_EQ(definitionText(), c.physical);
        monitoredText()->setValue("something else");
        ASSERT_TRUE(conv->updateLogicalPart());
        EXPECT_EQ(std::string(monitoredText()->getValue()), c.readBack);
    }
}

TEST_F(ObjectMapTest, MonitoredValueMarksOnlyWhatChanged)
{
    auto conv = monitor();
    monitoredText()->setValue("ERT01-2");
    ASSERT_TRUE(conv->updatePhysicalPart());
    // Clears the marks of the first write, so that what is seen next comes from the repeated
    // update.
    unmark(definition());
    ASSERT_TRUE(conv->updatePhysicalPart());
    EXPECT_FALSE(definition()->isTouched()) << "unchanged values";
    // Just the index differs, so class_id keeps its clean flag, while the structure as a whole is
    // still marked for writing.
    monitoredText()->setValue("ERT01-3");
    ASSERT_TRUE(conv->updatePhysicalPart());
    EXPECT_TRUE(member<MorivaPart>(definition(), "attribute_Index")->hasFlagsDeep(MorivaPartFlags::P_MODIFIED));
    EXPECT_FALSE(member<MorivaPart>(definition(), "class_id")->hasFlagsDeep(MorivaPartFlags::P_MODIFIED));
    EXPECT_TRUE(definition()->isTouched()) << "the whole definition is written";

    // Without a hyphen and number the index is -1 and the update is refused before any member
    // changes: the 3 from "ERT01-3" is still there.
    monitoredText()->setValue("ERT01");
    EXPECT_FALSE(conv->updatePhysicalPart()) << "no attribute index";
    EXPECT_EQ(definitionText(), "3 0100010800FF 3");
    EXPECT_TRUE(trace->has("AttrIndex: -1"));

    // A logical name no logical object carries reads as nothing to do.
    member<MorivaOctetString>(definition(), "LogicalName")->setValue({1, 2, 3, 4, 5, 0xFF});
    monitoredText()->setValue("kept");
    EXPECT_TRUE(conv->updateLogicalPart());
    EXPECT_EQ(std::string(monitoredText()->getValue()), "kept");

    // Given only the table, the converter lacks the text and the right side. Both sides are
    // checked before it gives up, so both messages appear.
    Built<MonitoredValueConv> bad;
    own(bad);
    bad.left(new AccessRefMAP(kTable));
    EXPECT_FALSE(bad.updatePhysicalPart());
    EXPECT_TRUE(trace->has("MonitoredValueConv bad left strategy (expect RefMAP and STR)"));
    EXPECT_TRUE(trace->has("MonitoredValueConv bad right strategy (expect ATTRIBUTE)"));
}

TEST_F(ObjectMapTest, ProfileMapPadsAndNeverShortens)
{
    MorivaArray* array = physicalArray("LDP01", "CaptureObjects");
    // Five old entries against three names: the two left over are overwritten with zeros, not
    // removed. Their logical name is six 0x00 octets, unlike the 0xFF octets of an undefined
    // monitored value.
    for (int i = 0; i < 5; ++i)
        capture(array, 1, {1, 2, 3, 4, 5, 6}, 2);
    setNames({"ERT01-2", "MDR01-5", "ERT02-2"});
    auto conv = profileMap();
    ASSERT_TRUE(conv->updatePhysicalPart()) << trace->all();
    const std::vector<std::string> expected{"3 0100010800FF 2", "4 0100010600FF 5", "33 0100020800FF 2",
                                            "0 000000000000 0", "0 000000000000 0"};
    EXPECT_EQ(entries(), expected) << "ERT02 takes its class from its base-name entry";
    EXPECT_TRUE(physicalAttribute("LDP01", "CaptureObjects")->isTouched());

    // A minimum above the present five entries makes the array grow: three names and five zero
    // entries give 8.
    auto eight = profileMap(8);
    ASSERT_TRUE(eight->updatePhysicalPart());
    EXPECT_EQ(entries().size(), 8u);
    EXPECT_EQ(eight->getMinimumEntryCount(), 8);
}

TEST_F(ObjectMapTest, ProfileMapGoesOnAfterABadEntry)
{
    // "ERT01" has no index and is skipped without leaving a gap, so "MDR01-5" lands in the second
    // entry. The call still returns false, although the good entries have been written.
    setNames({"ERT01-2", "ERT01", "MDR01-5"});
    // An element of another type at the end of the list is a second kind of error, reported with
    // its own message.
    auto* notText = new MorivaUInt8;
    names()->appendElement(notText);
    auto conv = profileMap();
    EXPECT_FALSE(conv->updatePhysicalPart());
    EXPECT_EQ(entries(), (std::vector<std::string>{"3 0100010800FF 2", "4 0100010600FF 5"}));
    EXPECT_TRUE(trace->has("ProfileMAPConv invalid conversion Values: ClassId: 3  LogName: >0100010800FF<   AttrIndex: -1"));
    EXPECT_TRUE(trace->has("ProfileMAPConv bad left part (expect array of visible strings)"));
}

TEST_F(ObjectMapTest, ProfileMapReadsOneTextPerObjectCarryingTheName)
{
    // One entry can give several texts or none. The first name belongs to ERT01 and IVV01 and
    // gives two, the second gives one, and the name made of nines matches no object. The list is
    // replaced, so "old" goes.
    MorivaArray* array = physicalArray("LDP01", "CaptureObjects");
    capture(array, 3, {1, 0, 1, 8, 0, 0xFF}, 2);
    capture(array, 4, {1, 0, 1, 6, 0, 0xFF}, 5);
    capture(array, 1, {9, 9, 9, 9, 9, 9}, 2);
    setNames({"old"});
    auto conv = profileMap();
    ASSERT_TRUE(conv->updateLogicalPart());
    EXPECT_EQ(texts(), (std::vector<std::string>{"ERT01-2", "IVV01-2", "MDR01-5"}));
    // The lookup returns every matching object name with a comma after each, the last one
    // included.
    EXPECT_EQ(std::string(left->getHelper()->texts().findObjectsByDynamicName("0100010800FF")), "ERT01,IVV01,");
}

} // namespace
