/*
 * Checks option groups by building FP_Group trees from declaration text and reading back keys,
 * states and stored settings. load() writes the text to a converter file, opens it and lets a new
 * group read it. The tests then select by keys or set single states, and compare the selection as
 * one text of keys joined by "|". The next load() overwrites the file and replaces the fixture's
 * file object, so each test finishes with one group before it loads another.
 */
#include <gtest/gtest.h>

#include "base/GeneralFileInfo.h"
#include "lpmconvertercat/framework/FP_Group.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"

namespace {

class FP_GroupTest : public ConverterTest {
protected:
    // The group of a file whose declarations are the given pairs.
    std::unique_ptr<FP_Group> load(const std::string& info, const std::string& more = "",
                                   const char* configurationId = "", int level = 255)
    {
        // The info becomes one quoted line, while further declarations follow as they are and must
        // bring their own line ends.
        writeConverterFile("Groups.lpc",
                           "Begin_Additional_Declaration\r\nFP_Group_Info \"" + info + "\"\r\n" + more +
                               "End_Additional_Declaration\r\n",
                           "");
        file = std::make_unique<GeneralFileInfo>((dataFolder + "Groups.lpc").c_str());
        file->setFormatName("Device_Description_Translator_V_1_1");
        EXPECT_TRUE(file->openForReadingDefault());
        auto group = std::make_unique<FP_Group>(configurationId, level);
        EXPECT_TRUE(group->load(file.get()));
        return group;
    }
    // Belongs to the fixture, so the file object outlives load() and stays until the next one.
    std::unique_ptr<GeneralFileInfo> file;
};

TEST_F(FP_GroupTest, ItemsFormATreeWithLinks)
{
    // GA1 and GA2 become children of GA because their keys start with its key; the "#GB" behind
    // GA1 is a link to a required element. GB has no declared text and shows its key instead.
    auto group = load("GA#|GA1#GB|GA2|GB", "GA \"Group A\"\r\n");
    ASSERT_EQ(group->getElementCount(), 2);
    EXPECT_EQ(group->getElement(0)->getKey(), "GA");
    EXPECT_EQ(group->getElement(0)->getText(), "Group A");
    EXPECT_EQ(group->getElement(1)->getText(), "GB");
    ASSERT_EQ(group->getElement(0)->getChildCount(), 2);
    EXPECT_EQ(group->getChildElement(0, 1)->getKey(), "GA2");
    EXPECT_EQ(group->getChildElement(0, 0)->getRequired(), std::vector<FP_GroupElement*>{group->getElement(1)});

    // The link pulls GB in with GA1. GA is missing from the keys because GA2 is still off.
    group->selectByKeys("GA1", 1);
    EXPECT_EQ(group->getSelectedKeys(), "GA1|GB");
    // Links also work backwards: without GB, GA1 cannot stay selected.
    group->findElement("GB")->setState(0);
    EXPECT_EQ(group->getSelectedKeys(), "");
    group->findElement("GA2")->setState(1);
    EXPECT_EQ(group->getElement(0)->computeState(), FP_GroupElement::PARTLY_SELECTED);
    // The unknown key is skipped, and GA takes its children along, which brings in GB through GA1.
    group->selectByKeys("GA|Nothing", 1);
    EXPECT_EQ(group->getSelectedKeys(), "GA|GA1|GA2|GB");
}

TEST_F(FP_GroupTest, AccessLevelAndPatternsFilterElements)
{
    // B asks for level 300, above the 255 given, and is dropped.
    auto restricted = load("A###|B###300|C#", "", "", 255);
    ASSERT_EQ(restricted->getElementCount(), 2);
    EXPECT_EQ(restricted->getElement(1)->getKey(), "C");
    auto filtered = load("A##XY??|A1|B##Z?&Q", "", "XYZW", 255);
    ASSERT_EQ(filtered->getElementCount(), 1);
    EXPECT_EQ(filtered->getElement(0)->getKey(), "B");
}

TEST_F(FP_GroupTest, CircularLinksAndDeepNestingEnd)
{
    auto group = load("A#B|B#A");
    group->selectByKeys("A", 1);
    EXPECT_EQ(group->getSelectedKeys(), "A|B");
    std::string deep;
    std::string key;
    // Each key is the start of the next, so 300 keys make one chain under a single root.
    for (int i = 0; i < 300; ++i) {
        key += "K";
        deep += key + "|";
    }
    auto nested = load(deep);
    EXPECT_EQ(nested->getElementCount(), 1);
    EXPECT_NE(nested->findElement(CString(key.c_str())), nullptr);
}

TEST_F(FP_GroupTest, ElementsReachedAlongManyPathsAreSetOnce)
{
    // A ladder of forty rungs: X<i> requires Y<i> and Z<i>, which both
    // require X<i+1>. Walking every path would take 2^40 steps.
    std::string ladder;
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        const std::string next = "X" + std::to_string(i + 1);
        ladder += "X" + n + "#Y" + n + "&Z" + n + "|Y" + n + "#" + next + "|Z" + n + "#" + next + "|";
    }
    ladder += "X40";
    auto group = load(ladder);
    group->selectByKeys("X0", 1);
    EXPECT_NE(group->findElement("X40")->getState(), 0);
    // Only the link of X0 itself is collected, not Z1 to Z39 further down, and the result starts
    // with the separator.
    EXPECT_EQ(group->getElement(0)->collectRequiredKeys("Z"), "|Z0");
    group->findElement("X40")->setState(0);
    EXPECT_EQ(group->getSelectedKeys(), "");

    // What an element requires is selected, whichever path reaches it first.
    auto partly = load("P#|P1#P2|P2");
    // P hands its own state to its children, but the link from P1 asks for P2 in full.
    partly->getElement(0)->setState(FP_GroupElement::PARTLY_SELECTED);
    EXPECT_EQ(partly->getChildElement(0, 0)->getState(), FP_GroupElement::PARTLY_SELECTED);
    EXPECT_EQ(partly->getChildElement(0, 1)->getState(), FP_GroupElement::SELECTED);
}

TEST_F(FP_GroupTest, SelectionIsKeptInTheSettings)
{
    auto group = load("GA#|GA1|GA2|GB");
    group->selectByKeys("GA1|GB", 1);
    group->persistStates(true);
    auto again = load("GA#|GA1|GA2|GB");
    again->persistStates(false);
    EXPECT_EQ(again->getSelectedKeys(), "GA1|GB");
    // The default 9 tells a missing entry from a stored 1.
    EXPECT_EQ(CAppRegistry().readNumber("FP\\Test\\GA\\GAs", "GA1", 9), 1u);
}

} // namespace
