/*
 * Checks the strategies that read and write numeric parts: plain and optioned NUM, NUMIEC, SERVICE
 * and masked fields. Each test stores or writes a value, then compares the raw part with what the
 * strategy reads, because the two may differ through rounding, byte order or masking. Several
 * cases confirm that a refused write keeps the old value. The rounding rule differs between
 * strategies and part types, so it cannot be assumed from one test to the next.
 */
#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessNumVal.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

using NumericStrategiesTest = StrategyTest;

// Seeds ok with the opposite of the expected result, so a strategy that forgets to set it fails
// the check.
long double read(ElementAccessStrategy& s, bool expectOk = true)
{
    bool ok = !expectOk;
    const long double value = s.getNumber(ok);
    EXPECT_EQ(ok, expectOk);
    return value;
}

TEST_F(NumericStrategiesTest, NumOnTheNullPlaceHolder)
{
    // The NULL placeholder reads as 1, a neutral factor. With LOG the result is 0, the logarithm
    // of 1.
    EXPECT_EQ(read(*make("NUM:NULL")), 1);
    EXPECT_EQ(read(*make("NUM:LOG:NULL")), 0);
    EXPECT_FALSE(make("NUM:NULL")->setNumber(3));
    EXPECT_TRUE(trace->has("NUM set function: part isn't a MorivaNumValue, MorivaBool or MorivaEnum or MorivaVisibleString"));
}

TEST_F(NumericStrategiesTest, LogCountsDecimalDigits)
{
    auto log = make("NUM:LOG:PRV01.TotalRatio.0");
    MorivaNumValue* part = number("PRV01.TotalRatio.0");
    // The result is the base 10 logarithm rounded up, not the number of digits: 100 gives 2, 101
    // would lie above it, and 1000 gives 3 while 1001 gives 4.
    const std::pair<std::int64_t, long double> cases[] = {{1, 0}, {10, 1}, {11, 2}, {100, 2}, {999, 3}, {1000, 3}, {1001, 4}};
    for (const auto& [value, digits] : cases) {
        part->setValue64(value);
        EXPECT_EQ(read(*log), digits) << value;
    }
    // Zero has no logarithm, so the read returns 0 and leaves a message.
    part->setValue64(0);
    bool ok = true;
    EXPECT_EQ(log->getNumber(ok), 0);
    EXPECT_TRUE(trace->has("NUM set function: Argument for log10 must be > 0"));
}

TEST_F(NumericStrategiesTest, WritesRoundHalfAwayFromZero)
{
    auto int8 = make("NUM:INT8:PRV01.MeasurementScaler.0");
    auto plain = make("NUM:PRV01.TotalRatio.0");
    MorivaNumValue* scaler = number("PRV01.MeasurementScaler.0");
    MorivaNumValue* ratio = number("PRV01.TotalRatio.0");
    const std::pair<double, std::int64_t> cases[] = {{2.4, 2}, {2.5, 3}, {-2.3, -2}, {-2.5, -3}, {-2.7, -3}, {7.0, 7}};
    for (const auto& [value, stored] : cases) {
        EXPECT_TRUE(plain->setNumber(value)) << value;
        EXPECT_EQ(ratio->getValue64(), stored) << value;
        EXPECT_TRUE(int8->setNumber(value)) << value;
        EXPECT_EQ(scaler->getValue64(), stored) << value;
    }
    // The INT8 option wraps instead of refusing: 200 - 256 = -56, and the write still reports
    // success.
    EXPECT_TRUE(int8->setNumber(200.0));
    EXPECT_EQ(scaler->getValue64(), -56);
}

TEST_F(NumericStrategiesTest, FailedWritesLeaveThePartAsItWas)
{
    auto enumeration = make("NUM:ERG01,ScalerUnit,1");
    MorivaNumValue* unit = number("ERG01,ScalerUnit,1");
    ASSERT_NE(unit, nullptr);
    unit->setValue64(30);
    unmark(unit);
    // Without INT8 an out of range value is refused. Storing the low byte of 300 would give 300 -
    // 256 = 44, so the old 30 proves that the range is checked before the part is touched.
    EXPECT_FALSE(enumeration->setNumber(300.0));
    EXPECT_EQ(unit->getValue64(), 30) << "300 must not leave 44 behind";
    EXPECT_FALSE(marked(unit));
    EXPECT_TRUE(trace->has("NUM set function: writing of part to NumValue faild (type missmatch or value out of range)"));

    auto flag = make("NUM:CFG01.TestModeWGKEnabled.0");
    EXPECT_TRUE(flag->setNumber(1.0));
    EXPECT_FALSE(flag->setNumber(2.0));
    EXPECT_EQ(number("CFG01.TestModeWGKEnabled.0")->getValue64(), 1);
    EXPECT_FALSE(make("NUM:CFG01.Control.0")->setString("256"));
    EXPECT_EQ(number("CFG01.Control.0")->getValue64(), 0);
    EXPECT_FALSE(make("NUM:CFG01.Control.0")->setString("x"));
    EXPECT_TRUE(trace->has("NUM set String: couldn't convert the string to an INT64"));
}

TEST_F(NumericStrategiesTest, NumTextsAndHexVisibleStrings)
{
    auto num = make("NUM:PRV01.TotalRatio.0");
    EXPECT_TRUE(num->setString("-42"));
    bool ok = false;
    EXPECT_EQ(std::string(num->getString(ok)), "-42");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(marked(rightPart("PRV01.TotalRatio.0")));

    auto hex = make("NUM:HEX:4:IDN01.VisibleValue.0");
    MorivaVisibleString* text = visible("IDN01.VisibleValue.0");
    text->setValue("00FF");
    EXPECT_EQ(read(*hex), 255);
    // 4660 is 0x1234. The option 4 counts bytes, so the text is padded to eight hex digits.
    EXPECT_TRUE(hex->setNumber(4660.0));
    EXPECT_EQ(std::string(text->getValue()), "00001234");
    // On a visible string plain NUM cuts off the fraction, whereas on a numeric part it would
    // round 12.9 to 13.
    EXPECT_TRUE(make("NUM:IDN01.VisibleValue.0")->setNumber(12.9));
    EXPECT_EQ(std::string(text->getValue()), "12");
}

TEST_F(NumericStrategiesTest, ElementIndexGrowsTheArray)
{
    MorivaArray* list = dynamic_cast<MorivaArray*>(right->findAttribute("IDN01", "Num")->getValuePart());
    list->appendElement(list->createElement(right->findAttribute("IDN01", "Num")));
    list->appendElement(list->createElement(right->findAttribute("IDN01", "Num")));
    // The index counts from 0, so writing index 3 needs a fourth element, and the write creates
    // it.
    auto third = make("NUM:3:IDN01.Num");
    ASSERT_TRUE(third->setNumber(9.0));
    ASSERT_EQ(list->getElementCount(), 4);
    EXPECT_EQ(static_cast<MorivaNumValue*>(list->getElement(3))->getValue64(), 9);
    EXPECT_EQ(read(*third), 9);
    // An index far too large is refused before the array grows.
    EXPECT_FALSE(make("NUM:70000:IDN01.Num")->setNumber(1.0));
    EXPECT_EQ(list->getElementCount(), 4);
}

TEST_F(NumericStrategiesTest, NumIecSwapsTheLowBytes)
{
    auto iec = make("NUMIEC:PRV01.TotalRatio.0");
    ASSERT_TRUE(iec->setNumber(4660.0));
    // 4660 is 0x1234 and 13330 is 0x3412. The swap is done on writing only, so reading returns the
    // swapped number.
    EXPECT_EQ(number("PRV01.TotalRatio.0")->getValue64(), 13330);
    EXPECT_EQ(read(*iec), 13330);
    trace->clear();
    EXPECT_FALSE(make("NUMIEC:IDN01.OctetValue.0")->setNumber(1));
    EXPECT_TRUE(trace->has("NUMIEC set  function: part isn't a MorivaNumValue")) << trace->all();
}

TEST_F(NumericStrategiesTest, ServiceAlwaysMarksAndTruncates)
{
    auto service = make("SERVICE:PRV01.TotalRatio.0");
    MorivaNumValue* part = number("PRV01.TotalRatio.0");
    EXPECT_TRUE(service->setNumber(2.7));
    EXPECT_EQ(part->getValue64(), 2);
    // Clearing the mark and writing the stored 2 again shows that SERVICE marks the part even when
    // its value does not change. It can be written but not read.
    unmark(part);
    EXPECT_TRUE(service->setNumber(2.0));
    EXPECT_TRUE(marked(part));
    bool ok = true;
    service->getNumber(ok);
    EXPECT_FALSE(ok);
}

TEST_F(NumericStrategiesTest, MaskedUintReadsAndWritesItsField)
{
    auto field = make("UINTm:0xFF00:PRV01.TotalRatio.0");
    MorivaNumValue* part = number("PRV01.TotalRatio.0");
    part->setValue64(0x11C344);
    // 0x11C344 masked with 0xFF00 and shifted down by eight bits is 0xC3, or 195.
    EXPECT_EQ(read(*field), 195);
    bool ok = false;
    EXPECT_EQ(std::string(field->getString(ok)), "195.000000");
    // 511 needs nine bits but the field has eight, so the field becomes FF while the bits outside
    // the mask, 11 and 44, stay untouched.
    EXPECT_TRUE(field->setNumber(511.0));
    EXPECT_EQ(part->getValue64(), 0x11FF44);
    EXPECT_TRUE(field->setString("2"));
    EXPECT_EQ(part->getValue64(), 0x110244);
    EXPECT_FALSE(field->setString("two"));
    EXPECT_EQ(part->getValue64(), 0x110244);

    // A zero mask is accepted at the build and refused at the write.
    auto zero = make("UINTm:0:PRV01.TotalRatio.0");
    EXPECT_FALSE(zero->setNumber(1));
    EXPECT_TRUE(trace->has("Length of mask is zero; that makes no sense"));
}

} // namespace
