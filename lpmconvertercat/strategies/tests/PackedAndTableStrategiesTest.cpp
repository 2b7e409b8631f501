/*
 * Checks strategies that keep numbers inside octet or visible strings, and those that translate
 * numbers through a table. The octet string tests compare single bytes, since the low byte comes
 * first and a mask may cover just part of the string. The table tests set the index parts directly
 * and then read the mapped entry. Many cases concern limits: a mask longer than the string, an
 * index before its start, or a position past the end of a table.
 */
#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessOStrNumber.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

using PackedAndTableStrategiesTest = StrategyTest;

// Same idea as the helper of this name in the numeric tests; the unnamed namespace keeps the two
// from clashing at link time.
long double read(ElementAccessStrategy& s, bool expectOk = true)
{
    bool ok = !expectOk;
    const long double value = s.getNumber(ok);
    EXPECT_EQ(ok, expectOk);
    return value;
}

TEST_F(PackedAndTableStrategiesTest, MaskedOctetStringNumber)
{
    auto field = make("STR_NUMm:0x00FF:IDN01.OctetValue.0");
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    part->setValue({0x34, 0x12});
    // The bytes 34 12 form 0x1234, so the mask 0x00FF selects the first byte.
    EXPECT_EQ(read(*field), 0x34);
    EXPECT_TRUE(field->setNumber(171.0));
    EXPECT_EQ(part->getValue(), (ByteArray{0xAB, 0x12}));
    EXPECT_TRUE(field->setNumber(2.9));
    EXPECT_EQ(part->getValue(), (ByteArray{0x02, 0x12})) << "no rounding";

    auto wide = make("STR_NUMm:0x00FF00:IDN01.OctetValue.0");
    // Writing demands a mask as long as the string, and three bytes do not match two. Reading is
    // more lenient: 0x00FF00 still picks the second byte.
    EXPECT_FALSE(wide->setNumber(1.0));
    EXPECT_EQ(part->getValue(), (ByteArray{0x02, 0x12}));
    EXPECT_TRUE(trace->has("STR_NUMm set function: mask length isn't equal to the length of the MorivaOctetString 0x00FF00: "));
    EXPECT_EQ(read(*wide), 0x12);
}

TEST_F(PackedAndTableStrategiesTest, MaskedIndexedOctetStringNumber)
{
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    part->setValue({0xAA, 0xBB});
    auto indexed = make("STR_NUMmi:0xFFFF:3:IDN01.OctetValue.0");
    // The index names the last byte of the field, so a two-byte mask at index 3 covers bytes 2 and
    // 3. The string grows to four bytes, and 258 (0x0102) is stored as 02 01.
    EXPECT_TRUE(indexed->setNumber(258.0));
    EXPECT_EQ(part->getValue(), (ByteArray{0xAA, 0xBB, 0x02, 0x01}));
    EXPECT_TRUE(marked(part));
    EXPECT_EQ(read(*indexed), 258);
    EXPECT_TRUE(indexed->setNumber(2.5));
    EXPECT_EQ(part->getValue(), (ByteArray{0xAA, 0xBB, 0x03, 0x00})) << "rounded";

    // A two-byte field ending at index 0 would begin at -1, so both directions are refused.
    auto early = make("STR_NUMmi:0xFFFF:0:IDN01.OctetValue.0");
    EXPECT_FALSE(early->setNumber(1));
    read(*early, false);
    EXPECT_TRUE(trace->has("STR_NUMmi set function: mask length out of range: 0xFFFF "));
    EXPECT_TRUE(trace->has("STR_NUMmi get function: mask length out of range: 0xFFFF "));

    auto negative = make("STR_NUMmi:0xFF:-1:IDN01.OctetValue.0");
    EXPECT_FALSE(negative->setNumber(1));
    EXPECT_TRUE(trace->has("STR_NUMmi set function: Index is negative: -1 "));

    auto onText = make("STR_NUMmi:0xFF:0:IDN01.VisibleValue.0");
    bool ok = true;
    EXPECT_EQ(std::string(onText->getString(ok)), "0.000000");
    EXPECT_FALSE(ok);
}

TEST_F(PackedAndTableStrategiesTest, RealWritesWithItsPrecision)
{
    auto real = make("REAL:2:IDN01.VisibleValue.0");
    MorivaVisibleString* text = visible("IDN01.VisibleValue.0");
    text->setValue("12.3456");
    // Precision affects writing alone; reading returns the digits beyond the second decimal as
    // well.
    EXPECT_DOUBLE_EQ(static_cast<double>(read(*real)), 12.3456);
    EXPECT_TRUE(real->setNumber(1.0 / 3.0));
    EXPECT_EQ(std::string(text->getValue()), "0.33");
    // An empty text counts as 0 and succeeds, while "abc" fails.
    text->setValue("");
    EXPECT_EQ(read(*real), 0);
    text->setValue("abc");
    read(*real, false);
    EXPECT_EQ(read(*make("REAL:NULL")), 1);

    auto onOctets = make("REAL:IDN01.OctetValue.0");
    EXPECT_TRUE(onOctets->setNumber(2.5));
    EXPECT_EQ(byteArrayToText(octets("IDN01.OctetValue.0")->getValue()), CString("2.500"));
    EXPECT_EQ(read(*onOctets), 2.5);

    // A precision that is no number never becomes a format.
    AccessOStrNumber bad("%n%s");
    EXPECT_FALSE(bad.hasValidPrecision());
    EXPECT_TRUE(bad.formatValue(1.0).IsEmpty());
    // With no decimals the exact tie 2.5 becomes 2, unlike the NUM writes, which round it to 3.
    EXPECT_EQ(std::string(AccessOStrNumber("0").formatValue(2.5)), "2");
}

TEST_F(PackedAndTableStrategiesTest, StrMapTranslatesByPosition)
{
    // Blanks around the bars are not part of the texts. Positions count from 0, so "Auto" is 2.
    auto map = make("STR_MAP:\"Off\" | \"On\" |\"Auto\":CFG01.Control.0");
    MorivaNumValue* part = number("CFG01.Control.0");
    part->setValue64(2);
    bool ok = false;
    EXPECT_EQ(std::string(map->getString(ok)), "Auto");
    EXPECT_TRUE(ok);
    part->setValue64(3);
    EXPECT_EQ(std::string(map->getString(ok)), "");
    EXPECT_FALSE(ok);

    part->setValue64(0);
    unmark(part);
    EXPECT_TRUE(map->setString("On"));
    EXPECT_EQ(part->getValue64(), 1);
    EXPECT_TRUE(marked(part));
    unmark(part);
    EXPECT_TRUE(map->setString("On"));
    EXPECT_FALSE(marked(part));
    EXPECT_FALSE(map->setString("on")) << "an unknown text fails";
    EXPECT_EQ(part->getValue64(), 1);
    EXPECT_TRUE(trace->has("STR_MAP set function: String isn't a part of STR_MAP"));

    // With a duplicate text the last position wins, hence 2 and not 0.
    EXPECT_TRUE(make("STR_MAP:\"A\"|\"B\"|\"A\":CFG01.Control.0")->setString("A"));
    EXPECT_EQ(part->getValue64(), 2);
    EXPECT_EQ(std::string(make("STR_MAP:\"A\":NULL")->getString(ok)), "");
    EXPECT_TRUE(ok);
    EXPECT_FALSE(map->setNumber(1));
    EXPECT_TRUE(trace->has("not implemented access strategy set or get function"));
}

TEST_F(PackedAndTableStrategiesTest, TwoDimensionalMap)
{
    auto map = make("2D_MAP:3:1:10|11|12|20|21|22:CFG01.Control.0:CFG01.Measurement.0");
    MorivaNumValue* row = number("CFG01.Control.0");
    MorivaNumValue* column = number("CFG01.Measurement.0");
    struct Case {
        int row, column;
        bool ok;
        long double value;
    };
    // The position is row * 3 + column: row 1, column 1 gives 4, which holds 21. Row 2 exceeds the
    // row limit of 1. Column 3 in row 0 gives position 3 and reads 20, but in row 1 it gives 6,
    // past the six entries.
    const Case cases[] = {{1, 1, true, 21}, {1, 2, true, 22}, {2, 0, false, 0}, {0, 3, true, 20}, {1, 3, false, 0}};
    for (const Case& c : cases) {
        row->setValue64(c.row);
        column->setValue64(c.column);
        EXPECT_EQ(read(*map, c.ok), c.value) << c.row << "," << c.column;
    }
    EXPECT_TRUE(trace->has("2D_MAP get function: part 1 enumeration index greater then dimension 1 ( 1 )"));
    // An unreadable dimension does not stop the build; it shows up at the first read.
    read(*make("2D_MAP:x:1:1|2:CFG01.Control.0:CFG01.Measurement.0"), false);
    EXPECT_TRUE(trace->has("2D_MAP get function: Bad dimension values"));
}

} // namespace
