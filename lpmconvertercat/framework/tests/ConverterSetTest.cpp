#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "lpmconvertercat/converters/CaptureObjectsConv.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"

namespace {

class ConverterSetTest : public ConverterTest {
protected:
    // 1 plain, 2 selected, 3 without constant source, 4 write-only; all in
    // group "A".
    void makeSet()
    {
        set.getGroupTable().defineGroups("A");
        for (int number = 1; number <= 4; ++number) {
            auto converter = std::make_unique<FakeConverter>(number, number == 4 ? 1 : 0);
            converter->selected = number == 2;
            converter->noConstantSource = number == 3;
            converters.push_back(converter.get());
            set.getGroupTable().addConverter("A", converter.get());
            set.appendConverter(std::move(converter));
        }
    }
    std::set<int> ran(bool physical) const
    {
        std::set<int> numbers;
        for (FakeConverter* converter : converters)
            if ((physical ? converter->physicalRuns : converter->logicalRuns) > 0)
                numbers.insert(converter->getInfo().getNumber());
        return numbers;
    }
    std::set<int> marked() const
    {
        std::set<int> numbers;
        for (FakeConverter* converter : converters)
            if (converter->marks > 0)
                numbers.insert(converter->getInfo().getNumber());
        return numbers;
    }
    void resetCounts()
    {
        for (FakeConverter* converter : converters)
            converter->physicalRuns = converter->logicalRuns = converter->marks = 0;
    }

    DDConverterBase set;
    std::vector<FakeConverter*> converters;
};

struct PhaseCase {
    int phase;
    std::set<int> logical;
    std::set<int> physical;
    std::set<int> groups;
    std::set<int> marking;
};

TEST_F(ConverterSetTest, PhasesAdmitTheConvertersOfTheirRuns)
{
    makeSet();
    const std::vector<PhaseCase> cases{
        {1, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {2, {}, {3}, {}, {}},
        {3, {}, {2}, {2}, {2}},
        {4, {}, {2}, {2}, {2}},
        {5, {2}, {2}, {}, {}},
        {6, {1, 2, 3}, {}, {}, {}},
        {7, {}, {}, {}, {}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.phase);
        setConverterPhase(c.phase);
        resetCounts();
        set.updateLogicalDD();
        EXPECT_EQ(ran(false), c.logical);
        resetCounts();
        set.updatePhysicalDD();
        EXPECT_EQ(ran(true), c.physical);
        resetCounts();
        set.updateGroups("A", false);
        EXPECT_EQ(ran(false), c.groups);
        resetCounts();
        set.updateGroups("A", true);
        EXPECT_EQ(ran(true), c.groups);
        resetCounts();
        set.markPhysicalDD(false);
        EXPECT_EQ(marked(), c.marking);
        EXPECT_FALSE(set.hasError());
    }
}

TEST_F(ConverterSetTest, FailuresAreListedByWholeNumberUpToNine)
{
    struct Case {
        std::vector<int> failing;
        const char* list;
    };
    const std::vector<Case> cases{
        // 1 stands inside 12 as text, and is still a number of its own.
        {{12, 1}, "Converter Number(s) 12,1"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "Converter Number(s) 1,2,3,4,5,6,7,8,9"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "Converter Number(s) 1,2,3,4,5,6,7,8,9..."},
    };
    for (const Case& c : cases) {
        DDConverterBase failing;
        for (int number : c.failing) {
            auto converter = std::make_unique<FakeConverter>(number);
            converter->physicalResult = false;
            failing.appendConverter(std::move(converter));
        }
        failing.updatePhysicalDD();
        EXPECT_EQ(failing.getErrorCode(), DDConverterBase::ERR_PHYSICAL_UPDATE);
        const std::string detail = failing.getDetailText().GetString();
        EXPECT_NE(detail.find(c.list), std::string::npos) << detail;
        EXPECT_EQ(detail.rfind("Number of failed Converter(s): " + std::to_string(c.failing.size()), 0), 0u) << detail;
        EXPECT_EQ(detail.substr(detail.size() - std::string(c.list).size()), c.list);
    }
}

TEST_F(ConverterSetTest, AnInvalidConverterCountsAsFailedAndTheRunGoesOn)
{
    makeSet();
    converters[0]->getInfo().setValid(false);
    set.updateLogicalDD();
    EXPECT_EQ(ran(false), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(set.getErrorCode(), DDConverterBase::ERR_LOGICAL_UPDATE);
    EXPECT_TRUE(lines->has("Converter Number 1 : Invalid Converter (Part pointers removed?)"));
}

TEST_F(ConverterSetTest, GroupUpdateRunsTheGroupsAndStarAndKeepsOnlyWriteOptionsMarked)
{
    makeSet();
    set.updateGroups("A", true);
    EXPECT_TRUE(lines->has("***** Groups \"A|*\" updated *****"));
    EXPECT_TRUE(lines->has("***** 4 physical updates successful *****"));
    // Unmarked first, then only the write-only converter is marked again.
    EXPECT_EQ(marked(), std::set<int>{4});
    EXPECT_EQ(converters[0]->unmarks, 1);
    set.updateGroups("NoSuchGroup", false);
    EXPECT_TRUE(lines->has("ConverterGroupTable: Couldn't find Group <NoSuchGroup> in group list"));
}

TEST_F(ConverterSetTest, SummaryLinesAndCountersReachTheTraceFile)
{
    const std::string traceFile = root + "/converters.trc";
    setTraceSettings(1, 3, traceFile);
    makeSet();
    converters[1]->logicalFlags = 0x10000;
    converters[3]->logicalFlags = 0x10000;
    converters[3]->physicalResult = false;
    set.updateWithSummary(DDConverterBase::SIDE_PHYSICAL, 0x10000, 0, 0x3, CString());
    // The write-only converter withholds bit 0x1; the other keeps both.
    EXPECT_EQ(converters[1]->physicalFlags, 0x3u);
    EXPECT_EQ(converters[3]->physicalFlags, 0x2u);
    EXPECT_EQ(ran(true), (std::set<int>{2, 4}));
    EXPECT_EQ(DDConverterBase::getLoopCounter(DDConverterBase::MainLoopCount), 4u);
    EXPECT_EQ(DDConverterBase::getLoopCounter(DDConverterBase::PFMarkedLoopCount), 2u);
    EXPECT_EQ(DDConverterBase::getLoopCounter(DDConverterBase::PWriteOnlyLoopCount), 1u);
    EXPECT_EQ(DDConverterBase::getLoopCounter(DDConverterBase::PConvertedLoopCount), 2u);
    lines.reset();
    LPMTracer::getSingleton()->deleteInstance();
    const std::string text = readWholeFile(traceFile);
    for (const char* expected :
         {"***** update summary *****\r\n", "***** 1 physical updates successful *****",
          "***** 1 physical updates failed *****", "Converter Number 4 : physical update failed",
          "MainLoopCount              [    4]", "PWriteOnlyLoopCount        [    1]",
          "LSpecialConvertedLoopCount [    0]"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ConverterSetTest, TheFlagDrivenGroupRunListsAConverterOfTwoGroupsOnce)
{
    set.getGroupTable().defineGroups("A|B");
    auto converter = std::make_unique<FakeConverter>(7);
    converter->logicalResult = false;
    set.getGroupTable().addConverter("A", converter.get());
    set.getGroupTable().addConverter("B", converter.get());
    set.appendConverter(std::move(converter));
    set.updateWithSummary(DDConverterBase::SIDE_LOGICAL, 0, 0, 0, "A|B");
    EXPECT_EQ(set.getErrorCode(), DDConverterBase::ERR_LOGICAL_UPDATE);
    const std::string detail = set.getDetailText().GetString();
    EXPECT_NE(detail.find("Number of failed Converter(s): 2"), std::string::npos) << detail;
    EXPECT_NE(detail.find("Converter Number(s) 7"), std::string::npos) << detail;
    EXPECT_EQ(detail.find("7,7"), std::string::npos) << detail;
}

TEST_F(ConverterSetTest, SetFlagsWithholdsTheTransferMarksByOption)
{
    set.getGroupTable().defineGroups("A");
    std::vector<FakeConverter*> byOption;
    for (std::uint8_t option : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{0}}) {
        auto converter = std::make_unique<FakeConverter>(option + 1, option);
        byOption.push_back(converter.get());
        set.getGroupTable().addConverter("A", converter.get());
        set.appendConverter(std::move(converter));
    }
    set.setFlags(DDConverterBase::SIDE_PHYSICAL, 0, 0x3, "A");
    EXPECT_EQ(byOption[0]->physicalFlags, 0x2u);
    EXPECT_EQ(byOption[1]->physicalFlags, 0x1u);
    EXPECT_EQ(byOption[2]->physicalFlags, 0x3u);
    EXPECT_TRUE(lines->has("***** 3 converters of groups \"A\" found *****"));

    set.clearFlags(DDConverterBase::SIDE_PHYSICAL, 0, 0, CString(), true);
    EXPECT_TRUE(lines->has("0 parts cleared"));
    EXPECT_EQ(byOption[2]->physicalFlags, 0x3u);
    set.clearFlags(DDConverterBase::SIDE_PHYSICAL, 0, 0x1, CString(), true);
    EXPECT_EQ(byOption[2]->physicalFlags, 0x2u);

    byOption[0]->logicalFlags = 0x10000;
    byOption[2]->logicalFlags = 0x10000;
    set.getGroupTable().defineGroups("F");
    byOption[0]->setGroupName("F");
    EXPECT_EQ(set.getGroupNames(true), "F|A");
    EXPECT_EQ(set.getGroupNames(false), "A");
}

TEST_F(ConverterSetTest, MarkingForReadAndByGroupsFollowsTheTransferOptions)
{
    makeSet();
    set.markPhysicalDDForRead();
    EXPECT_EQ(marked(), (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(lines->has("3 parts marked"));
    resetCounts();
    set.markPhysicalByGroupsForWrite("A");
    EXPECT_EQ(marked(), std::set<int>{4});
    resetCounts();
    set.markPhysicalByGroupsForRead("A");
    EXPECT_EQ(marked(), (std::set<int>{1, 2, 3}));
}

TEST_F(ConverterSetTest, PhysicalRunsArmTheCaptureCacheAndDropItsCopy)
{
    makeSet();
    CaptureObjectsConv::disarmCache();
    set.updatePhysicalDD();
    EXPECT_TRUE(CaptureObjectsConv::isCacheArmed());
    EXPECT_EQ(CaptureObjectsConv::getCachedCopy(), nullptr);
    CaptureObjectsConv::disarmCache();
}

} // namespace
