#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessOStr.h"
#include "lpmconvertercat/strategies/AccessOStrText.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

using TextStrategiesTest = StrategyTest;

std::string readText(ElementAccessStrategy& s, bool expectOk = true)
{
    bool ok = !expectOk;
    const CString text = s.getString(ok);
    EXPECT_EQ(ok, expectOk);
    return text.GetString();
}

TEST_F(TextStrategiesTest, StrWithSuffixCutsAndAppendsIt)
{
    auto str = make("STR:0D0A:IDN01.OctetValue.0");
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    part->setValue({0x41, 0x42, 0x0D, 0x0A});
    EXPECT_EQ(readText(*str), "AB");
    part->setValue({});
    EXPECT_TRUE(str->setString("AB"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x41, 0x42, 0x0D, 0x0A}));
    EXPECT_TRUE(marked(part));

    auto plain = make("STR:IDN01.OctetValue.0");
    part->setValue({0x41, 0x00, 0x42});
    EXPECT_EQ(readText(*plain), "A");
    EXPECT_FALSE(plain->isNumeric());
    bool ok = true;
    EXPECT_EQ(plain->getNumber(ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace->has("not implemented element access strategy set or get function"));
}

TEST_F(TextStrategiesTest, PasswordModeNeverShowsOrTracesTheSecret)
{
    auto pw = make("STR:pw:IDN01.OctetValue.0");
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    part->setValue({0x53, 0x45, 0x43});
    trace->clear();
    EXPECT_EQ(readText(*pw), "");
    EXPECT_TRUE(pw->setString("s3cr3t"));
    EXPECT_EQ(byteArrayToText(part->getValue()), CString("s3cr3t"));
    EXPECT_TRUE(marked(part));
    unmark(part);
    EXPECT_TRUE(pw->setString("s3cr3t"));
    EXPECT_TRUE(marked(part)) << "a password write marks the part even when unchanged";
    EXPECT_TRUE(pw->setString(""));
    EXPECT_FALSE(part->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED));
    EXPECT_TRUE(part->getValue().empty());
    EXPECT_FALSE(trace->has("s3cr3t")) << trace->all();
    EXPECT_FALSE(trace->has("733363")) << trace->all();
    EXPECT_FALSE(trace->has("534543")) << trace->all();

    auto visiblePw = make("STR:PW:IDN01.VisibleValue.0");
    visible("IDN01.VisibleValue.0")->setValue("hidden");
    EXPECT_EQ(readText(*visiblePw), "");
    EXPECT_TRUE(visiblePw->setString("other"));
    EXPECT_FALSE(trace->has("hidden") || trace->has("other")) << trace->all();
}

TEST_F(TextStrategiesTest, StrFixedLengthNumbersAndArrays)
{
    auto fixed = make("STR:4:32:IDN01.OctetValue.0");
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    EXPECT_TRUE(fixed->setString("AB"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x41, 0x42, 0x20, 0x20}));
    unmark(part);
    EXPECT_TRUE(fixed->setString("AB"));
    EXPECT_TRUE(marked(part)) << "the unfilled value is compared with the filled one";

    auto num = make("STR:CFG01.Control.0");
    MorivaNumValue* control = number("CFG01.Control.0");
    EXPECT_TRUE(num->setString("12"));
    EXPECT_EQ(control->getValue64(), 12);
    EXPECT_TRUE(marked(control));
    unmark(control);
    EXPECT_TRUE(num->setString("12"));
    EXPECT_FALSE(marked(control));
    EXPECT_EQ(readText(*num), "12");
    EXPECT_FALSE(num->setString("twelve"));
    EXPECT_TRUE(trace->has("STR set function: StringValue isn't a NumValue"));
    // 300 does not fit the 8-bit part, which keeps its value.
    EXPECT_FALSE(num->setString("300"));
    EXPECT_EQ(control->getValue64(), 12);

    // On an array the first element is read; writing to it fails.
    auto* list = dynamic_cast<MorivaArray*>(right->findAttribute("PRV01", "String")->getValuePart());
    ASSERT_NE(list, nullptr);
    static_cast<MorivaVisibleString*>(list->getElement(0))->setValue("first");
    auto onArray = make("STR:PRV01.String.0");
    ASSERT_NE(onArray, nullptr);
    ASSERT_EQ(onArray->getPartAt(0), list);
    EXPECT_EQ(readText(*onArray), "first");
    EXPECT_FALSE(onArray->setString("x"));
    EXPECT_TRUE(trace->has("STR set function: part isn't a MorivaOctetString"));
}

TEST_F(TextStrategiesTest, OstrOnOctetStrings)
{
    auto ostr = make("OSTR:IDN01.OctetValue.0");
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    part->setValue({0x01, 0x02});
    EXPECT_EQ(readText(*ostr), "0102");
    EXPECT_TRUE(ostr->setString("0a0B0C"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x0A, 0x0B, 0x0C}));
    // Not hex: fails and keeps the value.
    for (const char* bad : {"123", "0G", "zz11"}) {
        EXPECT_FALSE(ostr->setString(bad)) << bad;
        EXPECT_EQ(part->getValue(), (ByteArray{0x0A, 0x0B, 0x0C})) << bad;
    }

    auto tail4 = make("OSTR:4:0xFF:0xAA:IDN01.OctetValue.0");
    EXPECT_TRUE(tail4->setString("01"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x01, 0xAA, 0xFF, 0xFF}));
    EXPECT_EQ(readText(*tail4), "01");
    auto tail2 = make("OSTR:2:0xFF:0xAA:IDN01.OctetValue.0");
    EXPECT_TRUE(tail2->setString("01"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x01, 0xAA}));
    EXPECT_EQ(readText(*tail2), "01AA");
}

TEST_F(TextStrategiesTest, MostrCountsOnlyTheMaskedBits)
{
    auto mostr = make("MOSTR:2:0:00FF:IDN01.OctetValue.0");
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    part->setValue({0x12, 0x34});
    EXPECT_TRUE(mostr->setString("5634"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x56, 0x34}));
    EXPECT_FALSE(marked(part));
    EXPECT_TRUE(mostr->setString("1235"));
    EXPECT_TRUE(marked(part));

    auto mismatch = make("MOSTR:3:0:00FF:IDN01.OctetValue.0");
    trace->clear();
    EXPECT_TRUE(mismatch->setString("010203"));
    EXPECT_TRUE(trace->has("OSTR set function: string length differs to mask"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x01, 0x02, 0x03}));
}

TEST_F(TextStrategiesTest, OstrOnVisibleStringsKeepsControlCodesAsEscapes)
{
    auto ostr = make("OSTR:IDN01.VisibleValue.0");
    MorivaVisibleString* part = visible("IDN01.VisibleValue.0");
    EXPECT_TRUE(ostr->setString("4142"));
    EXPECT_EQ(std::string(part->getValue()), "AB");
    EXPECT_TRUE(ostr->setString("41000042"));
    EXPECT_EQ(std::string(part->getValue()), "A");
    EXPECT_TRUE(ostr->setString("41420D"));
    EXPECT_EQ(std::string(part->getValue()), "AB<0D>");
    EXPECT_EQ(readText(*ostr), "41420D");
    EXPECT_FALSE(ostr->setString("414"));
    EXPECT_FALSE(ostr->setString("41G2"));
    EXPECT_EQ(std::string(part->getValue()), "AB<0D>");
    EXPECT_EQ(std::string(AccessOStr::decodeEscapes("x<41>y<41><00>")), "xAyA");
}

TEST_F(TextStrategiesTest, ByteArraysIgnoreTheOptions)
{
    auto ostr = make("OSTR:4:0xFF:0xAA:IDN01.OctetValue.0");
    auto* access = dynamic_cast<AccessOStr*>(ostr.get());
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    ASSERT_TRUE(access->setByteArray({1, 2, 3}));
    EXPECT_EQ(part->getValue(), (ByteArray{1, 2, 3}));
    EXPECT_TRUE(marked(part));
    unmark(part);
    EXPECT_TRUE(access->setByteArray({1, 2, 3}));
    EXPECT_FALSE(marked(part));
    ByteArray bytes;
    EXPECT_TRUE(access->getByteArray(bytes));
    EXPECT_EQ(bytes, (ByteArray{1, 2, 3}));
    auto* text = dynamic_cast<AccessOStrText*>(make("STR:IDN01.VisibleValue.0").release());
    EXPECT_FALSE(text->getByteArray(bytes));
    delete text;
}

} // namespace
