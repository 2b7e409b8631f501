#include <gtest/gtest.h>

#include <string>

#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

class TariffStrategiesTest : public StrategyTest {
protected:
    MorivaOctetString* mask(int i) { return octets(("TTF01.TariffMask" + std::to_string(i) + ".0").c_str()); }
    std::string read(ElementAccessStrategy& s)
    {
        bool ok = false;
        const std::string text = s.getString(ok).GetString();
        EXPECT_TRUE(ok);
        return text;
    }
};

TEST_F(TariffStrategiesTest, EveryLayoutPacksWhereItsTableSays)
{
    struct Case {
        const char* element;
        int strings;
        std::size_t share;   // bytes of each string after a write
        const char* value;   // written and read back
        int string;          // where a set bit of the low word lands...
        std::size_t at;      // ...and its byte
        BYTE bits;
    };
    const Case cases[] = {
        {"TARIFF_STR:0:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0", 2, 216, "4294967297", 1, 9, 0x01},
        {"TARIFF_STR:1:3:TTF01.TariffMask1.0:TTF01.TariffMask2.0", 2, 216, "4096", 2, 9 + 1, 0x08},
        {"QJ_TARIFF_STR:9:1:TTF01.TariffMask1.0:TTF01.TariffMask2.0", 2, 240, "1", 1, 10 + 9, 0x02},
        {"OKA_TARIFF_STR:0:7:TTF01.TariffMask1.0", 1, 64, "32768", 1, 15 * 4 + 2, 0x80},
        {"OKA_TARIFF_STR_EX:1:0:TTF01.TariffMask1.0", 1, 96, "2", 1, 6 + 3 + 1, 0x01},
        {"TARSIN_TARIFF_STR:5:TTF01.TariffMask1.0", 1, 16, "128", 1, 7 * 2 + 1, 0x20},
        {"TAV_TARIFF_STR:11:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0:TTF01.TariffMask3.0", 3, 192, "8388608", 3,
         (23 * 24 + 11 + 12) - 384, 0x01},
        {"TAV_TARIFF_STR_EX:0:2:TTF01.TariffMask1.0:TTF01.TariffMask2.0:TTF01.TariffMask3.0:TTF01.TariffMask4.0", 4, 160,
         "2147483648", 4, (31 * 20 + 10) - 480, 0x04},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 4; ++i)
            mask(i)->setValue(ByteArray());
        auto tariff = make(c.element);
        ASSERT_NE(tariff, nullptr) << c.element << "\n" << trace->all();
        ASSERT_TRUE(tariff->setString(c.value)) << c.element;
        for (int i = 1; i <= c.strings; ++i)
            EXPECT_EQ(mask(i)->getValue().size(), c.share) << c.element << " string " << i;
        const ByteArray& landed = mask(c.string)->getValue();
        ASSERT_LT(c.at, landed.size()) << c.element;
        EXPECT_EQ(landed[c.at], c.bits) << c.element;
        int setBytes = 0;
        for (int i = 1; i <= c.strings; ++i)
            for (BYTE b : mask(i)->getValue())
                setBytes += b != 0;
        EXPECT_EQ(setBytes, std::string(c.value) == "4294967297" ? 2 : 1) << c.element;
        EXPECT_EQ(read(*tariff), c.value) << c.element;
    }
}

TEST_F(TariffStrategiesTest, OnlyTheSelectedBitChangesAndAnUnchangedWriteMarksNothing)
{
    ByteArray first(216, 0xFE);
    first[9] = 0x00;
    mask(1)->setValue(first);
    mask(2)->setValue(ByteArray(216, 0x11));
    auto tariff = make("TARIFF_STR:0:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0");
    ASSERT_NE(tariff, nullptr);
    EXPECT_EQ(read(*tariff), "72040001868656640") << "0xFFF000 in both words: entries 12-23 in the second string";
    ASSERT_TRUE(tariff->setString("4294967297"));
    EXPECT_EQ(mask(1)->getValue()[0], 0xFF);
    EXPECT_EQ(mask(1)->getValue()[9], 0x01);
    EXPECT_EQ(mask(1)->getValue()[18], 0xFE);
    EXPECT_EQ(mask(2)->getValue()[0], 0x10) << "entry 12, first half: cleared";
    EXPECT_EQ(mask(2)->getValue()[1], 0x11) << "other bytes untouched";
    EXPECT_TRUE(marked(mask(1)));
    EXPECT_TRUE(marked(mask(2)));

    unmark(mask(1));
    unmark(mask(2));
    trace->clear();
    ASSERT_TRUE(tariff->setString("4294967297"));
    EXPECT_FALSE(marked(mask(1)));
    EXPECT_FALSE(marked(mask(2)));
    EXPECT_FALSE(trace->has("ASW_Defined flag set"));
    EXPECT_TRUE(trace->has("TARIFF_STR set function: Initial value and mask: \t"));
    EXPECT_TRUE(trace->has("TARIFF_STR set function: New value ext and mask: \t"));

    ASSERT_TRUE(tariff->setString("not a number"));
    EXPECT_EQ(read(*tariff), "0");
    EXPECT_EQ(mask(1)->getValue()[0], 0xFE);
}

TEST_F(TariffStrategiesTest, TarsinReadsItsSixteenOctetString)
{
    ByteArray ten(10, 0xFF);
    mask(1)->setValue(ten);
    auto tarsin = make("TARSIN_TARIFF_STR:0:TTF01.TariffMask1.0");
    ASSERT_NE(tarsin, nullptr);
    ASSERT_TRUE(tarsin->setString("4294967296"));
    ByteArray expected(16, 0);
    expected[0] = 0x01;
    EXPECT_EQ(mask(1)->getValue(), expected) << "a short string is replaced by sixteen zero bytes";
    EXPECT_TRUE(trace->has("TARSIN_TARIFF_STR set function: ASW_Defined flag set"));
    EXPECT_EQ(read(*tarsin), "4294967296");
}

TEST_F(TariffStrategiesTest, FailuresWriteNothing)
{
    auto oka = make("OKA_TARIFF_STR:2:0:TTF01.TariffMask1.0");
    ASSERT_NE(oka, nullptr) << "no range test for the offset";
    mask(1)->setValue(ByteArray(3, 0xAA));
    EXPECT_FALSE(oka->setString("65535"));
    EXPECT_EQ(mask(1)->getValue(), ByteArray(3, 0xAA));
    EXPECT_TRUE(trace->has("out of range"));

    auto onText = make("OKA_TARIFF_STR:0:0:IDN01.VisibleValue.0");
    ASSERT_NE(onText, nullptr);
    EXPECT_FALSE(onText->setString("1"));
    EXPECT_TRUE(trace->has("TARIFF_STR set function: Couldn't access octet strings"));
    bool ok = true;
    EXPECT_EQ(std::string(onText->getString(ok)), "0");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(onText->setNumber(1));

    struct Rejected {
        const char* element;
        const char* error;
    };
    const Rejected rejected[] = {
        {"TARIFF_STR:9:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0", "TARIFF_STR: Try to access a element out of range"},
        {"TAV_TARIFF_STR:12:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0:TTF01.TariffMask3.0",
         "TAV_TARIFF_STR: Try to access a element out of range"},
        {"TAV_TARIFF_STR_EX:10:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0:TTF01.TariffMask3.0:TTF01.TariffMask4.0",
         "TAV_TARIFF_STR_EX: Try to access a element out of range"},
        {"TARIFF_STR:x:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0", "TARIFF_STR: Syntax error"},
        {"OKA_TARIFF_STR:0:0:TTF01.TariffMask1.0:X", "TARSIN_TARIFF_STR: Syntax error"},
        {"TARSIN_TARIFF_STR:y:TTF01.TariffMask1.0", "TARSIN_TARIFF_STR: Syntax error"},
        {"TARIFF_STR:0:0:TTF01.TariffMask1.0:NOPE.X.0", "Bad right part: NOPE.X.0"},
    };
    for (const Rejected& r : rejected) {
        trace->clear();
        EXPECT_EQ(make(r.element), nullptr) << r.element;
        EXPECT_TRUE(trace->has(r.error)) << r.element << "\n" << trace->all();
    }
}

} // namespace
