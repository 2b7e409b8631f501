/*
 * Checks the two converters for IEC display and readout lists, which translate between the entry
 * names of a logical list and one-byte codes in an octet string. A REFMAP strategy supplies the
 * code of each name, and display lists add a display time in seconds after each code. The fixture
 * stores the bytes in the logical name of the same list object, and bind() puts the strategies in
 * the order the converters expect. Times come from the texts helper of the logical description, so
 * they must be set there before an update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "lpmconvertercat/converters/IECDisplayListConv.h"
#include "lpmconvertercat/converters/IECReadoutListConv.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

// Names and codes as "name=code", used in both directions. The "undefined" entry is the default: 0
// for an unknown name and "undefined" for an unknown code.
constexpr const char* kCodes = "REFMAP:undefined=0|IMC01=5|IDN01=7|ERT01=1|ERT02=2";

// The logical display list DPL01 and the meter's codes in its logical-name
// octet string; IDN01 shows for 3 s, IMC01 for the default 12 s.
class IECListsTest : public StrategyTest {
protected:
    void SetUp() override
    {
        StrategyTest::SetUp();
        set.setLogicalDescription(left.get());
        left->getHelper()->texts().setDisplayTime("IDN01", 3, false);
        list = dynamic_cast<MorivaArray*>(left->findObjectByName("DPL01")->findAttribute("DisplayList")->getValuePart());
        attribute = left->findObjectByName("DPL01")->findAttribute("DisplayList");
        physical = octets("DPL01.LogicalName.0");
    }
    // Adds the left strategies in their fixed order: codes, the scroll time if wanted, then the
    // list. For IECDisplayListConv the scroll time also decides the direction: with it a line only
    // reads from the meter, without it a line only writes.
    template <class C>
    void bind(WithStrategies<C>& conv, bool withNumber, const CString& name = "DPL01")
    {
        conv.getInfo().setOwner(&set);
        conv.left(make(kCodes, true));
        if (withNumber)
            conv.left(make(("NUM:" + name + ".ScrollTime.0").GetString(), true));
        conv.left(make(("ATTRIBUTE:" + name + ".DisplayList").GetString(), true));
        conv.right(make(("OSTR:" + name + ".LogicalName.0").GetString()));
    }
    void entries(std::initializer_list<const char*> texts) { entries(list, texts); }
    // Takes the list as an argument so that the seventh display list can be filled as well as the
    // fixture's own.
    static void entries(MorivaArray* list, std::initializer_list<const char*> texts)
    {
        list->deleteAllChildren();
        for (const char* text : texts) {
            auto* element = new MorivaVisibleString;
            element->setValue(text);
            list->appendElement(element);
        }
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (int i = 0; i < list->getElementCount(); ++i)
            result.emplace_back(dynamic_cast<MorivaVisibleString*>(list->getElement(i))->getValue().GetString());
        return result;
    }

    DDConverterBase set;
    MorivaArray* list = nullptr;
    MorivaAttribute* attribute = nullptr;
    MorivaOctetString* physical = nullptr;
};

TEST_F(IECListsTest, DisplayListCodesAndTimesBothWaysKeepingThePairCount)
{
    WithStrategies<IECDisplayListConv> write;
    bind(write, false);
    entries({"IMC01", "$IDN01"});
    ASSERT_TRUE(write.updatePhysicalPart()) << trace->all();
    // Pairs of code and seconds: IMC01 is 5 for the default 12 s (0x0C), IDN01 is 7 for its 3 s.
    // The dollar sign in the entry is skipped.
    EXPECT_EQ(physical->getValue(), (ByteArray{0x05, 0x0C, 0x07, 0x03}));

    // Stored lists count (bytes - 2) / 2 pairs: the last pair is not read.
    WithStrategies<IECDisplayListConv> read;
    bind(read, true);
    unmark(attribute->getValuePart());
    ASSERT_TRUE(read.updateLogicalPart()) << trace->all();
    EXPECT_EQ(texts(), (std::vector<std::string>{"IMC01"}));
    // Eight bytes make (8 - 2) / 2 = 3 pairs, so the final 07 03 is left out. The second byte of a
    // pair does not show in the texts.
    physical->setValue({0x01, 0x0C, 0x05, 0x0C, 0x63, 0x0C, 0x07, 0x03});
    ASSERT_TRUE(read.updateLogicalPart());
    // A code without a text reads as the table's default text.
    EXPECT_EQ(texts(), (std::vector<std::string>{"ERT01", "IMC01", "undefined"}));
    EXPECT_TRUE(attribute->isTouched());
}

// The seventh list shows its entries for their second display time.
TEST_F(IECListsTest, TheSeventhDisplayListTakesTheSecondDisplayTimes)
{
    // The last argument selects the second display time. IMC01 has none set and keeps 12 s in both
    // lists.
    left->getHelper()->texts().setDisplayTime("IDN01", 9, true);
    auto* seventh =
        dynamic_cast<MorivaArray*>(left->findObjectByName("DPL07")->findAttribute("DisplayList")->getValuePart());
    ASSERT_NE(seventh, nullptr);
    entries(seventh, {"IMC01", "$IDN01"});
    // Both lists get the same entries, so the different last byte, 3 against 9, can only come from
    // the list's name.
    entries({"IMC01", "$IDN01"});
    for (const auto& [name, times] : {std::pair{"DPL01", ByteArray{0x05, 0x0C, 0x07, 0x03}},
                                      std::pair{"DPL07", ByteArray{0x05, 0x0C, 0x07, 0x09}}}) {
        SCOPED_TRACE(name);
        WithStrategies<IECDisplayListConv> write;
        bind(write, false, name);
        ASSERT_TRUE(write.updatePhysicalPart()) << trace->all();
        EXPECT_EQ(octets((CString(name) + ".LogicalName.0").GetString())->getValue(), times);
    }
}

TEST_F(IECListsTest, DisplayListLinesConvertOneWayEach)
{
    WithStrategies<IECDisplayListConv> read;
    bind(read, true);
    EXPECT_FALSE(read.updatePhysicalPart());
    EXPECT_TRUE(trace->has("IECDisplayList: error: physical or logical strategy"));
    // Both directions fail with the same message; without clearing, the second check would find
    // the first one's line.
    trace->clear();
    WithStrategies<IECDisplayListConv> write;
    bind(write, false);
    EXPECT_FALSE(write.updateLogicalPart());
    EXPECT_TRUE(trace->has("IECDisplayList: error: physical or logical strategy"));

    // Two bytes give no pair, and neither do three, since (3 - 2) / 2 rounds down to 0. The
    // logical list must then stay as it was.
    for (const ByteArray& bad : {ByteArray{5, 12}, ByteArray{5, 12, 7}}) {
        entries({"IMC01"});
        physical->setValue(bad);
        trace->clear();
        EXPECT_FALSE(read.updateLogicalPart());
        EXPECT_TRUE(trace->has("IECDisplayList: error: physical display list is too short"));
        EXPECT_EQ(texts(), (std::vector<std::string>{"IMC01"}));
    }
}

TEST_F(IECListsTest, ReadoutListCodesWithTheClosingZero)
{
    WithStrategies<IECReadoutListConv> conv;
    bind(conv, false);
    entries({"ERT01", "ERT02", "NOTHERE"});
    ASSERT_TRUE(conv.updatePhysicalPart());
    // An entry without a code takes the table's default code.
    EXPECT_EQ(physical->getValue(), (ByteArray{0x01, 0x02, 0x00, 0x00}));

    physical->setValue({0x07, 0x05, 0x00});
    ASSERT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(texts(), (std::vector<std::string>{"IDN01", "IMC01"}));

    // A single byte leaves no room for an entry besides the closing byte, so the read is refused
    // and the earlier texts stay.
    physical->setValue({0x07});
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_TRUE(trace->has("IECReadoutList: error: physical display list is too short"));
    EXPECT_EQ(texts(), (std::vector<std::string>{"IDN01", "IMC01"}));
}

TEST_F(IECListsTest, ReadoutListWithoutItsPartsIsRefused)
{
    WithStrategies<IECReadoutListConv> conv;
    conv.left(make(kCodes, true));
    // The number takes the place where the list should follow the codes, and no list is added at
    // all.
    conv.left(make("NUM:DPL01.ScrollTime.0", true));
    conv.right(make("OSTR:DPL01.LogicalName.0"));
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_TRUE(trace->has("IECReadoutList: error: physical or logical strategy"));
}

} // namespace
