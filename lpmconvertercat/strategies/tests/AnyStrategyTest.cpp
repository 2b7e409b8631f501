#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/ToAny.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"

namespace {

class AnyStrategyTest : public StrategyTest {
protected:
    MorivaAny* any() { return dynamic_cast<MorivaAny*>(right->findAttribute("IDN01", "Value")->getValuePart()); }
    MorivaPart* held() { return any()->getValuePart(); }
};

TEST_F(AnyStrategyTest, WritesBuildTheNamedType)
{
    ASSERT_NE(any(), nullptr);
    auto u16 = make("ANY:uint16:IDN01.Value");
    ASSERT_TRUE(u16->setString("0x1F"));
    ASSERT_NE(dynamic_cast<MorivaUInt16*>(held()), nullptr);
    EXPECT_EQ(static_cast<MorivaNumValue*>(held())->getValue64(), 31);
    EXPECT_TRUE(any()->isTouched());
    bool ok = false;
    EXPECT_EQ(u16->getNumber(ok), 31);
    EXPECT_TRUE(ok);

    auto flag = make("ANY:bool:IDN01.Value");
    ASSERT_TRUE(flag->setNumber(0));
    EXPECT_EQ(static_cast<MorivaNumValue*>(held())->getValue64(), 0) << "0 stores false";
    ASSERT_TRUE(flag->setString("00"));
    EXPECT_EQ(static_cast<MorivaNumValue*>(held())->getValue64(), 1);

    auto octets = make("ANY:OctetString:IDN01.Value");
    ASSERT_TRUE(octets->setString("0A0B"));
    EXPECT_EQ(std::string(octets->getString(ok)), "0A0B");
    EXPECT_FALSE(make("ANY:Real:IDN01.Value")->setString("1"));
    EXPECT_TRUE(trace->has("ANY set function: couldn't generate dlms data type : Real with value 1"));
}

TEST_F(AnyStrategyTest, PrefixDummyAndWrappedForms)
{
    auto text = make("ANY:VisibleString:IDN01.Value");
    ASSERT_TRUE(text->setString("ABCD"));
    auto prefix = make("ANY:VisibleString:2:IDN01.Value");
    ASSERT_TRUE(prefix->setString("XY"));
    bool ok = false;
    EXPECT_EQ(std::string(prefix->getString(ok)), "XYCD");

    auto list = make("ANY:VisibleString:STR_LIST 1:IDN01.Value");
    ASSERT_TRUE(text->setString("A|B|C"));
    EXPECT_EQ(std::string(list->getString(ok)), "B");
    EXPECT_TRUE(list->setString("Q"));
    EXPECT_EQ(std::string(text->getString(ok)), "A|Q|C");
    EXPECT_FALSE(list->setNumber(1));

    make("ANY:uint32:IDN01.Value")->setNumber(5);
    unmark(any());
    auto dummy = make("ANY:dummy:IDN01.Value");
    ASSERT_TRUE(dummy->setNumber(7.9));
    EXPECT_EQ(static_cast<MorivaNumValue*>(held())->getValue64(), 7);
    EXPECT_FALSE(dummy->setString("x"));

    auto notAny = make("ANY:uint8:CFG01.Control");
    EXPECT_EQ(std::string(notAny->getString(ok)), "");
    EXPECT_FALSE(ok);
    notAny->markDefined();
    EXPECT_TRUE(trace->has("ANY: attribute isn't a Any"));
}

} // namespace
