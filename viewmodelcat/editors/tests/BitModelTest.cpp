#include <gtest/gtest.h>

#include "base/Hint.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/tests/EditorFixture.h"

namespace {

// Bits 3 and 4 follow the event source EVS01, bit 8 the log destination of
// EVS02; bit 20 lies past LENGTH.
constexpr const char* kEvents =
    "TITLE=Events|LENGTH=16|TYPE=ALERT|0=(1) Power up|3=$EVS01!(49) Missing Voltage L1|"
    "4=$EVS01!(50) Missing Voltage L2|5=(51) Missing Voltage L3|8=$EVS02.LogDestination.0!(108) all-phase failure|"
    "9=(9) Daylight Saving[REF]|10=(2) Fixed[RO]|11=(3) Hidden[H0]|20=(99) past the length";

CString bitsWith(std::initializer_list<int> ones, int length = 16)
{
    CString bits(std::string(static_cast<size_t>(length), '0').c_str());
    for (int bit : ones)
        bits.SetAt(bit, '1');
    return bits;
}

class BitModelTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        number("EVS01.State.0")->setValue64(1);
        number("EVS02.State.0")->setValue64(1);
    }
    void notifyChanged(AdvSubject* subject, BitModel& m)
    {
        const Hint hint(NodeModel::kHintValueChanged);
        m.updateWithHint(subject, &hint);
    }
};

TEST_F(BitModelTest, DescriptorsFlagsAndLinks)
{
    std::unique_ptr<Res2ndGenModel> made(
        createSecondGenModel("Bit", *refs("EVT02.EventMask.0!EVT02.EventMaskCopy.0"), kEvents));
    auto* m = dynamic_cast<BitModel*>(made.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->viewTypeCode(), 326);
    ASSERT_EQ(m->getBitCount(), 8);
    EXPECT_EQ(m->getBitMask(), "1001110011110000");
    EXPECT_EQ(m->getBitFlag(10), "[RO]");
    EXPECT_EQ(m->getBitFlag(11), "[H0]");
    EXPECT_EQ(m->getBitFlag(0), "empty");
    EXPECT_EQ(m->getBitFlag(1), "");
    EXPECT_EQ(m->getReferenceBits(), std::vector<int>{9});
    EXPECT_EQ(m->getDescriptorTexts()[5], "9=(9) Daylight Saving");
    EXPECT_EQ(m->findEventBit(108), 8);
    EXPECT_EQ(m->findEventBit(5), -1);
    EXPECT_FALSE(m->isAllPhaseFailureBitSet());

    EXPECT_EQ(m->getBitDescriptor(0), "0=(1) Power up");
    EXPECT_EQ(m->getBitDescriptor(1), "3=(49) Missing Voltage L1");
    EXPECT_EQ(m->getBitDescriptor(4), "8=(108) all-phase failure");
    // A missing source hides its bits; a log destination of 1 hides the bit.
    number("EVS01.State.0")->setValue64(0);
    EXPECT_EQ(m->getBitDescriptor(1), "");
    number("EVS02.LogDestination.0")->setValue64(1);
    EXPECT_EQ(m->getBitDescriptor(4), "");
    EXPECT_EQ(m->getBitDescriptor(8), "");
}

TEST_F(BitModelTest, KeyFieldsAreCountedByKeyAndEquals)
{
    // EXTTYPE without TYPE is one key field, so field 3 is a descriptor.
    auto m = make<BitModel>("EVT02.EventMask.0", "TITLE=t|LENGTH=8|EXTTYPE=other|1=(1) first|2=(2) second");
    EXPECT_EQ(m->getBitCount(), 2);
    // A descriptor that only mentions a key word stays one.
    auto titled = make<BitModel>("EVT02.EventMask.0", "TITLE=t|LENGTH=8|1=(1) TYPE of LINK|2=(4) raw@99999");
    ASSERT_EQ(titled->getBitCount(), 2);
    EXPECT_EQ(titled->getDescriptorTexts()[0], "1=(1) TYPE of LINK");
    // Without the linked library a string number leaves the text before it.
    EXPECT_EQ(titled->getDescriptorTexts()[1], "2=(4) raw");
}

TEST_F(BitModelTest, HexTextAndBitOrder)
{
    text("EVT02.EventMask.0")->setValue("1F");
    auto plain = make<BitModel>("EVT02.EventMask.0", "LENGTH=16|0=(1) a");
    auto reverse = make<BitModel>("EVT02.EventMask.0", "LENGTH=16|TYPE=ReverseOrder|0=(1) a");
    EXPECT_EQ(plain->getValueString(), bitsWith({8, 9, 10, 11, 12}));
    EXPECT_EQ(reverse->getValueString(), bitsWith({3, 4, 5, 6, 7}));
    plain->setValueString(bitsWith({0, 15}));
    EXPECT_EQ(text("EVT02.EventMask.0")->getValue(), "8001");
    reverse->setValueString(bitsWith({0, 15}));
    EXPECT_EQ(text("EVT02.EventMask.0")->getValue(), "8001");
    reverse->setValueString(bitsWith({1}));
    EXPECT_EQ(text("EVT02.EventMask.0")->getValue(), "4000");
    text("EVT02.EventMask.0")->setValue("1G");
    EXPECT_EQ(plain->getValueString(), "");
}

TEST_F(BitModelTest, ReverseOrderMaskIsTurnedBackBeforeWritingOnPQR)
{
    ASSERT_TRUE(dd->getHelper()->isFamilyPQR());
    auto m = make<BitModel>("EVT02.EventMask.0", "LENGTH=16|TYPE=REVERSEORDER|2=(2) fixed[RO]|0=(1) a");
    MorivaVisibleString* mask = text("EVT02.EventMask.0");
    mask->setValue("0001");
    m->prepare(false);
    notifyChanged(mask, *m);
    // Bit 2 counted from the least significant bit: 0x0001 | 0x0004.
    EXPECT_EQ(mask->getValue(), "0005");
    EXPECT_EQ(m->getValueString(), "0000000000000101");
}

TEST_F(BitModelTest, BitRulesForceHideAndClear)
{
    auto m = make<BitModel>("EVT02.EventMask.0!EVT02.EventMaskCopy.0", kEvents);
    MorivaVisibleString* mask = text("EVT02.EventMask.0");
    m->prepare(false);
    number("EVS01.State.0")->setValue64(0);
    m->setValueString(bitsWith({3, 4, 9, 11}));
    notifyChanged(mask, *m);
    // [RO] set, [H0] cleared, the bits of the missing source cleared.
    EXPECT_EQ(m->getValueString(), bitsWith({9, 10}));
    // Bit 9 is mirrored into the copy.
    EXPECT_EQ(text("EVT02.EventMaskCopy.0")->getValue(), "0200");
}

TEST_F(BitModelTest, AllPhaseFailureSwitchesTheMissingVoltageParameters)
{
    identity("B3M40CPTSCMDO030000000000000000000000000", "B33", "");
    auto m = make<BitModel>("EVT02.EventMask.0", kEvents);
    ASSERT_TRUE(m->isAlertMode());
    const char* delays[] = {"EVT02.MissingVoltageDelayL1.0", "EVT02.MissingVoltageDelayL2.0",
                            "EVT02.MissingVoltageDelayL3.0"};
    const char* events[] = {"EVT02.MissingVoltageEventL1.0", "EVT02.MissingVoltageEventL2.0",
                            "EVT02.MissingVoltageEventL3.0"};
    m->setValueString(bitsWith({8}));
    EXPECT_TRUE(m->isAllPhaseFailureBitSet());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(number(delays[i])->getValue64(), 5);
        EXPECT_EQ(number(events[i])->getValue64(), 49 + i);
        EXPECT_EQ(m->getPhaseDelay(i + 1), 5);
    }
    EXPECT_EQ(m->getPhaseDelay(4), BitModel::kNoDelay);
    m->setValueString(bitsWith({}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(number(delays[i])->getValue64(), 0);
        EXPECT_EQ(number(events[i])->getValue64(), 0);
    }
    // Only a phase bit changes while 108 is clear: the event numbers go to 0.
    for (const char* path : events)
        number(path)->setValue64(7);
    m->setValueString(bitsWith({4}));
    for (const char* path : events)
        EXPECT_EQ(number(path)->getValue64(), 0);
    EXPECT_EQ(number(delays[0])->getValue64(), 0);
}

TEST_F(BitModelTest, PrintTextListsTheSetVisibleBits)
{
    auto m = make<BitModel>("EVT02.EventMask.0", kEvents);
    m->setValueString(bitsWith({0, 3, 10, 11}));
    EXPECT_EQ(m->printText(), "Events\n\t(1) Power up\n\t(49) Missing Voltage L1\n\t(2) Fixed");
    EXPECT_EQ(m->getOneLineText(), "Events");
    auto missing = make<BitModel>("IDN01.VisibleValue.0", "LENGTH=8|1=(1) a");
    EXPECT_EQ(missing->getPhaseDelay(1), BitModel::kNoDelay);
}

TEST_F(BitModelTest, LinkedBitsAgainstTheLinkValue)
{
    const char* spec = "LENGTH=8|TYPE=STD_EVT_TRIGGER_APP|LINK=EVT02.LinkMask.0|1=$EVS01[LNK]!(5) signal";
    auto m = make<BitModel>("EVT02.EventMask.0", spec);
    EXPECT_EQ(m->getLinkedBits(), std::vector<int>{1});
    text("EVT02.LinkMask.0")->setValue("02");
    text("EVT02.EventMask.0")->setValue("00");
    EXPECT_FALSE(m->checkRules());
    text("EVT02.EventMask.0")->setValue("02");
    EXPECT_TRUE(m->checkRules());
    text("EVT02.LinkMask.0")->setValue("00");
    EXPECT_TRUE(m->checkRules());
}

TEST_F(BitModelTest, ArrayKindWithOffset)
{
    auto* flags = dynamic_cast<MorivaArray*>(dd->findAttribute("EVT02", "Flags")->getValuePart());
    ASSERT_NE(flags, nullptr);
    auto m = make<BitModel>("EVT02.Flags", "LENGTH=8|ARRAYOFFSET=1|0=(1) a|1=(2) b|2=(3) c");
    m->setValueString("110");
    ASSERT_EQ(flags->getValueCount(), 4);
    EXPECT_EQ(dynamic_cast<MorivaNumValue*>(flags->getElement(1))->getValue64(), 0);
    EXPECT_EQ(dynamic_cast<MorivaNumValue*>(flags->getElement(3))->getValue64(), 1);
    EXPECT_EQ(m->getValueString(), "110");
}

} // namespace
