#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessRefMAP.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

using RefMapStrategyTest = StrategyTest;

constexpr const char* kTable = "REFMAP:undefined=255|Off=0|On=1|Auto=2:IDN01.VisibleValue.0";

TEST_F(RefMapStrategyTest, ReadsThePartWordAsTheOtherSidesText)
{
    auto map = make(kTable);
    MorivaVisibleString* part = visible("IDN01.VisibleValue.0");
    for (const char* word : {"On", "on"}) {
        part->setValue(word);
        bool ok = false;
        EXPECT_EQ(std::string(map->getString(ok)), "1") << word;
        EXPECT_TRUE(ok);
        ok = false;
        EXPECT_EQ(map->getNumber(ok), 1) << word;
        EXPECT_TRUE(ok);
    }
    part->setValue("Maybe");
    bool ok = false;
    EXPECT_EQ(std::string(map->getString(ok)), "255");
    EXPECT_TRUE(ok);
    ok = false;
    EXPECT_EQ(map->getNumber(ok), 255);
    EXPECT_FALSE(ok);
}

TEST_F(RefMapStrategyTest, WritesTheMatchingWord)
{
    auto map = make(kTable);
    MorivaVisibleString* part = visible("IDN01.VisibleValue.0");
    for (const char* text : {"2", "2.000000", "2.5"}) {
        part->setValue("");
        EXPECT_TRUE(map->setString(text));
        EXPECT_EQ(std::string(part->getValue()), "Auto") << text;
    }
    unmark(part);
    EXPECT_TRUE(map->setString("2"));
    EXPECT_FALSE(marked(part));
    EXPECT_TRUE(map->setString("7"));
    EXPECT_EQ(std::string(part->getValue()), "undefined");
    EXPECT_TRUE(marked(part));
    EXPECT_TRUE(map->setNumber(2));
    EXPECT_EQ(std::string(part->getValue()), "") << "2.000000 is no key of this table";
}

TEST_F(RefMapStrategyTest, LookupsDefaultsAndAnUnboundStrategy)
{
    AccessRefMAP quoted("\"undefined\"=\"255\"|Off=0|Zero=0");
    EXPECT_EQ(std::string(quoted.mapToLeft("0")), "Off");
    EXPECT_EQ(std::string(quoted.mapToRight("zero")), "0");
    EXPECT_EQ(std::string(quoted.mapToLeft("9")), "undefined");
    EXPECT_EQ(quoted.mapToRightNumber("Unknown"), 255);
    EXPECT_EQ(std::string(quoted.mapToLeft("")), "");

    trace->clear();
    AccessRefMAP malformed("nodefaults|Off=0");
    EXPECT_TRUE(trace->has("DefaultValues not initialized"));
    EXPECT_EQ(std::string(malformed.mapToLeft("9")), "");

    auto unbound = make("REFMAP:undefined=255|Off=0");
    ASSERT_NE(unbound, nullptr);
    bool ok = true;
    EXPECT_EQ(std::string(unbound->getString(ok)), "");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace->has("REFMAP get function: No Part or syntax error"));
    EXPECT_FALSE(unbound->setString("0"));
}

} // namespace
