// The service check of a tree of a meter's association view against the
// meter on the line, by short names: the meter's object list first, then
// its logical device name where the list puts it; the tree's own names are
// never sent, and nothing the meter says goes into the tree.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devicedescriptioncat/DD_ServiceTool.h"
#include "devicedescriptioncat/tests/MeterTestSupport.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

using namespace metertest;
using namespace testing_support;

namespace {

const std::string kAssociation = snElement(0xFA00, 12, 2, "00 00 28 00 00 FF");
const std::string kDeviceName = snElement(0x0100, 1, 0, "00 00 2A 00 00 FF");
const std::string kSite = snElement(0x0400, 1, 0, "00 00 60 01 01 FF");
const std::string kSiteElsewhere = snElement(0x0480, 1, 0, "00 00 60 01 01 FF");
// A visible string "QTM1", "GRX1"; a read refused as object-undefined.
const char* kOwnName = "0A 04 51 54 4D 31";
const char* kOtherName = "0A 04 47 52 58 31";
const ByteArray kRefused = withAnswerHeader(hex("0C 01 01 04"));

class MeterComparisonTest : public MeterTest {
protected:
    // The tree of the list, its device name holding the value given (none:
    // the name was never read).
    std::unique_ptr<DeviceDescription> treeOf(const std::vector<std::string>& list, const char* name)
    {
        ScriptedMeter meter(true);
        meter.stack->answers.push_back(snObjectList(list));
        auto tree = std::make_unique<DeviceDescription>();
        EXPECT_FALSE(tree->createFromAssociationView(&meter.layer, nullptr, false)) << tree->getAllErrorTexts().GetString();
        if (name != nullptr)
            for (int i = 0; i < tree->getObjectCount(); ++i)
                if (tree->getObject(i)->getShortName() == 0x0100) {
                    AXDR_Message encoded(hex(name));
                    AXDR_MessageReader reader(encoded);
                    DLMS_Data value;
                    EXPECT_EQ(value.load(reader), 0);
                    tree->getObject(i)->getAttribute(1)->setFromDlmsData(&value);
                }
        return tree;
    }
};

TEST_F(MeterComparisonTest, TheMeterIsTheTreesOnlyWithItsNameAndItsObjectsAtTheTreesShortNames)
{
    using M = MeterComparison;
    const std::vector<std::string> own = {kAssociation, kDeviceName, kSite};
    struct Case {
        const char* what;
        const char* treeName;
        std::vector<std::string> meterList;
        std::optional<ByteArray> nameAnswer; // none: the name is not read
        M::Outcome outcome;
        M::Difference difference;
        const char* meterName;
        WORD meterBase;
    };
    const Case cases[] = {
        {"the same meter", kOwnName, own, readAnswer(kOwnName), M::SameMeter, M::NoDifference, "QTM1", 0},
        {"another name", kOwnName, own, readAnswer(kOtherName), M::OtherMeter, M::DeviceName, "GRX1", 0},
        {"the name refused", kOwnName, own, kRefused, M::OtherMeter, M::DeviceName, "", 0},
        {"no name listed", kOwnName, {kAssociation, kSite}, std::nullopt, M::OtherMeter, M::DeviceName, "", 0},
        {"an object elsewhere", kOwnName, {kAssociation, kDeviceName, kSiteElsewhere}, readAnswer(kOwnName),
         M::OtherMeter, M::ShortNames, "QTM1", 0x0480},
        {"an object not listed", kOwnName, {kAssociation, kDeviceName}, readAnswer(kOwnName), M::OtherMeter,
         M::ShortNames, "QTM1", 0},
        // A tree that holds no name is told by its short names alone.
        {"a tree without its name", nullptr, own, readAnswer(kOtherName), M::SameMeter, M::NoDifference, "GRX1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DeviceDescription> tree = treeOf(own, c.treeName);
        ScriptedMeter meter(true);
        meter.stack->answers.push_back(snObjectList(c.meterList));
        if (c.nameAnswer)
            meter.stack->answers.push_back(*c.nameAnswer);

        const MeterComparison compared = DD_ServiceTool().compareWithMeter(*tree, &meter.layer);

        EXPECT_EQ(compared.outcome, c.outcome);
        EXPECT_EQ(compared.difference, c.difference);
        EXPECT_TRUE(compared.treeByShortNames);
        EXPECT_TRUE(compared.meterByShortNames);
        EXPECT_EQ(compared.treeName, c.treeName != nullptr ? "QTM1" : "");
        EXPECT_EQ(compared.meterName, c.meterName);
        // The list, then the name at the list's name for it; nothing else.
        std::vector<WORD> read{0xFA08};
        if (c.nameAnswer)
            read.push_back(0x0108);
        EXPECT_EQ(meter.readAddresses(), read);
        if (c.difference == M::ShortNames) {
            EXPECT_EQ(compared.objectName, (ByteArray{0, 0, 0x60, 1, 1, 0xFF}));
            EXPECT_EQ(compared.objectClass, 1);
            EXPECT_EQ(compared.treeBase, 0x0400);
            EXPECT_EQ(compared.meterBase, c.meterBase);
        }
        // The tree takes nothing of the meter.
        EXPECT_EQ(DD_ServiceTool::logicalDeviceNameOf(*tree), c.treeName != nullptr ? "QTM1" : "");
        EXPECT_FALSE(tree->hasError());
    }
}

TEST_F(MeterComparisonTest, AComparisonThatCouldNotBeReadHoldsTheLinesError)
{
    std::unique_ptr<DeviceDescription> tree = treeOf({kAssociation, kDeviceName, kSite}, kOwnName);
    ScriptedMeter meter(true); // no answer comes
    const MeterComparison compared = DD_ServiceTool().compareWithMeter(*tree, &meter.layer);
    EXPECT_EQ(compared.outcome, MeterComparison::NotRead);
    EXPECT_TRUE(tree->hasError());
}

// A name goes into words in quotes when it is plain and short; otherwise
// its octets in hex, so that no control character or format sign passes.
TEST_F(MeterComparisonTest, AMetersTextStandsInWordsOnlyWhenPlain)
{
    EXPECT_EQ(DD_ServiceTool::shownMeterText("QTM0000000012345"), "\"QTM0000000012345\"");
    EXPECT_EQ(DD_ServiceTool::shownMeterText(CString("A\nB%s", 5)), "410A422573");
    std::string longest;
    for (int i = 0; i < 64; ++i)
        longest += "78";
    EXPECT_EQ(DD_ServiceTool::shownMeterText(CString(std::string(65, 'x'))), longest + "...");
}

} // namespace
